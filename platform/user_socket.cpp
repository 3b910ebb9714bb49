/*
 * Picks the folder for a local socket, and checks who owns a socket file and who runs the process
 * at the other end. The two checks stand apart, one on a path and one on a connected descriptor,
 * so neither replaces the other.
 */
#include "platform/user_socket.h"

#include "platform/user_temp_directory.h"

#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder of the user's that nobody else may enter, as the runtime folder must be.
bool IsPrivateFolder(const char* path)
{
    struct stat info
    {
    };
    // lstat does not follow a link, so a link to a private folder fails. Mode 0700 passes; 0750
    // does not, as 0750 & 077 leaves 050.
    return path && path[0] == '/' && lstat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

} // namespace

std::string UserSocketPath(const std::string& name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = IsPrivateFolder(runtime) ? std::string(runtime) : MakeUserTempDirectory();
    return folder.empty() ? std::string() : folder + "/" + name;
}

bool IsSocketOfUser(const std::string& path, uid_t user)
{
    struct stat info
    {
    };
    return lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == user;
}

bool IsPeerOfUser(int descriptor, uid_t user)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return descriptor >= 0 && getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == user;
}
