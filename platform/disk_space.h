#pragma once

#include <cstdint>
#include <filesystem>

struct DiskSpace
{
    std::uint64_t totalBytes = 0;
    std::uint64_t freeBytes = 0; // what an unprivileged caller may still use
    std::uint64_t blockBytes = 0;
};

// The space of the file system that holds the path, asked of the path's nearest existing parent, so a
// directory that is yet to be made can be asked about. False for a relative path or when the system
// gives no answer.
bool GetDiskSpace(const std::filesystem::path& path, DiskSpace& space);

// True when the file system that holds the path (asked as GetDiskSpace asks) is mounted read-only.
bool IsReadOnlyMount(const std::filesystem::path& path);
