#include "platform/disk_space.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The file system of the path's nearest existing parent; false for a relative path or without an
// answer.
bool StatNearest(const fs::path& path, struct statvfs& info)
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
    return statvfs(existing.c_str(), &info) == 0;
}

} // namespace

bool GetDiskSpace(const fs::path& path, DiskSpace& space)
{
    struct statvfs info
    {
    };
    if (!StatNearest(path, info)) {
        return false;
    }
    space.blockBytes = info.f_frsize;
    space.totalBytes = std::uint64_t(info.f_blocks) * info.f_frsize;
    space.freeBytes = std::uint64_t(info.f_bavail) * info.f_frsize;
    return true;
}

bool IsReadOnlyMount(const fs::path& path)
{
    struct statvfs info
    {
    };
    return StatNearest(path, info) && (info.f_flag & ST_RDONLY) != 0;
}

std::string WhyFolderCannotBeWritten(const fs::path& folder)
{
    struct statvfs info
    {
    };
    if (statvfs(folder.c_str(), &info) != 0) {
        return std::generic_category().message(errno);
    }
    if ((info.f_flag & ST_RDONLY) != 0) {
        return std::generic_category().message(EROFS);
    }
    const int file = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (file >= 0) {
        // Made without a byte, the file is no proof of room: a full file system refuses the byte.
        const bool written = write(file, "", 1) == 1;
        const int error = errno;
        close(file);
        return written ? std::string() : std::generic_category().message(error);
    }
    const int error = errno;
    // A file system without unnamed files: its permissions answer instead.
    if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL) {
        return std::generic_category().message(error);
    }
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return std::generic_category().message(errno);
    }
    return info.f_bavail == 0 ? std::generic_category().message(ENOSPC) : std::string();
}
