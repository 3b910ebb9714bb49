#include "platform/disk_space.h"

#include <cerrno>
#include <sys/statvfs.h>

namespace fs = std::filesystem;

bool GetDiskSpace(const fs::path& path, DiskSpace& space)
{
    if (!path.is_absolute()) {
        errno = EINVAL;
        return false;
    }
    fs::path existing = path.lexically_normal();
    std::error_code ec;
    while (!fs::exists(existing, ec) && existing.has_relative_path()) {
        existing = existing.parent_path();
    }
    struct statvfs info
    {
    };
    if (statvfs(existing.c_str(), &info) != 0) {
        return false;
    }
    space.blockBytes = info.f_frsize;
    space.totalBytes = std::uint64_t(info.f_blocks) * info.f_frsize;
    space.freeBytes = std::uint64_t(info.f_bavail) * info.f_frsize;
    return true;
}
