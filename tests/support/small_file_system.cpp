/*
 * Gives a test a disk that can really run full. MountSmallFileSystem moves the process into its
 * own mount namespace, makes the mounts private and only then mounts the tmpfs; LeaveFree can then
 * fill it to a chosen remainder. The namespace change lasts for the rest of the process.
 */
#include "support/small_file_system.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

bool WriteProcFile(const char* path, const std::string& text)
{
    std::ofstream file(path);
    // The flush makes the kernel's refusal show in the stream state, which would otherwise be lost
    // when the file closes.
    return static_cast<bool>(file << text << std::flush);
}

// Unprivileged, the process becomes root of a user namespace of its own, which may mount a tmpfs.
bool OwnMountNamespace()
{
    // The ids are read before unshare, because inside a new user namespace they show as unmapped
    // until the maps are written.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid == 0) {
        return unshare(CLONE_NEWNS) == 0;
    }
    // An unprivileged process may write gid_map only after setgroups is denied. "0 1000 1" maps
    // root inside to id 1000 outside, for one id.
    return unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && WriteProcFile("/proc/self/setgroups", "deny") &&
           WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

std::string Why(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

std::string MountSmallFileSystem(const std::filesystem::path& folder, std::size_t bytes)
{
    if (!OwnMountNamespace()) {
        return Why("no mount namespace of its own");
    }
    // Mounts made from here on stay in this namespace, whatever the system's propagation.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return Why("mounts not made private");
    }
    const std::string options = "size=" + std::to_string(bytes);
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        return Why("no tmpfs mounted");
    }
    return {};
}

bool LeaveFree(const std::filesystem::path& file, std::uint64_t bytes)
{
    struct statvfs info
    {
    };
    // Asks the parent folder, as the file need not exist yet. The comparison also keeps the
    // unsigned subtraction below from wrapping: 256 free blocks of 4096 bytes with 4096 to leave
    // give a file of 1044480 bytes.
    if (statvfs(file.parent_path().c_str(), &info) != 0 || info.f_bavail * info.f_frsize < bytes) {
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    return static_cast<bool>(out << std::string(info.f_bavail * info.f_frsize - bytes, '\0') << std::flush);
}
