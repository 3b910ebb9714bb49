#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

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

// Why no file can be made in the folder: its file system is mounted read-only or full, or a file made
// there without a name (which leaves nothing behind, not even a changed folder time) is refused or takes
// no byte; empty when one can. The probe asks with the caller's own rights, so it answers for root too.
std::string WhyFolderCannotBeWritten(const std::filesystem::path& folder);
