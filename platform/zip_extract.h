#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// What an archive may unpack to. The bounds are sizes, never times, so an archive is refused or taken
// the same on a loaded machine as on an idle one.
struct ZipLimits
{
    std::uint64_t maxEntryBytes = 4ull << 30;
    std::uint64_t maxTotalBytes = 16ull << 30;
    std::uint64_t maxEntries = 100000;
    // Unpacked bytes per packed byte: text packs to a tenth or so, a bomb to a thousandth. Entries
    // under ratioFreeBytes are not held to it, as tiny files pack unevenly; the archive as a whole is,
    // against its own size, once it unpacks to more than that.
    std::uint64_t maxRatio = 100;
    std::uint64_t ratioFreeBytes = 1ull << 20;
};

// A zipped minute holds one minute of one recorder: its log and the pictures and sounds beside it.
// No real minute comes near these sizes.
inline constexpr std::uint64_t kMinuteEntryBytes = 64ull << 20;
inline constexpr std::uint64_t kMinuteTotalBytes = 256ull << 20;
inline constexpr ZipLimits kMinuteArchiveLimits{kMinuteEntryBytes, kMinuteTotalBytes, 10000};

struct ZipResult
{
    bool ok = false;
    std::string error; // what went wrong, naming the entry where one is to blame
    std::uint64_t files = 0;
};

// Extracts every entry of the archive into the target folder, overwriting and keeping file times.
// No entry may leave the folder: "..", absolute names and links are refused before anything is
// written, and so is an archive whose directory says that an entry or the whole passes the limits or
// needs more than the target's file system has free (GetDiskSpace). The limits and the free space
// hold for the bytes actually unpacked too; a partly written file is removed when extraction fails.
ZipResult ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& target,
                     const ZipLimits& limits = {});

// The first bytes, at most maxBytes, of the archive's first entry whose name in lower case is
// lowerName; nothing is written to disk. False when the archive cannot be read or has no such entry.
bool ReadZipEntryStart(const std::filesystem::path& archive, const std::string& lowerName,
                       std::size_t maxBytes, std::string& data);
