#pragma once

#include <cstdint>
#include <filesystem>

// What a folder holds, counted over all its subfolders.
struct DIRECTORY_SCAN
{
    std::int64_t files = 0;
    std::int64_t folders = 0;
    std::uint64_t bytes = 0;
    std::uint64_t allocatedBytes = 0; // each file's size rounded up to whole clusters
};

// Walks the folder: every file is counted, whatever its name; folders whose names begin with "."
// are passed over, and so is every symbolic link. A folder that cannot be read adds nothing.
// False, with nothing counted, for a cluster size of 0.
bool ScanDirectory(const std::filesystem::path& folder, DIRECTORY_SCAN& scan, std::uint64_t clusterSize);
