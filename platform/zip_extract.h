#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

struct ZipLimits
{
    std::chrono::milliseconds timeLimit{10000};
    std::uint64_t maxEntryBytes = 4ull << 30;
    std::uint64_t maxTotalBytes = 16ull << 30;
    std::uint64_t maxEntries = 100000;
};

struct ZipResult
{
    bool ok = false;
    std::string error; // what went wrong, naming the entry where one is to blame
    std::uint64_t files = 0;
};

// Extracts every entry of the archive into the target folder, overwriting and keeping file times.
// No entry may leave the folder: "..", absolute names and links are refused before anything is
// written. A partly written file is removed when extraction fails.
ZipResult ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& target,
                     const ZipLimits& limits = {});

// The first bytes, at most maxBytes, of the archive's first entry whose name in lower case is
// lowerName; nothing is written to disk. False when the archive cannot be read or has no such entry.
bool ReadZipEntryStart(const std::filesystem::path& archive, const std::string& lowerName,
                       std::size_t maxBytes, std::string& data);
