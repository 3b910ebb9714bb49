/*
 * Makes or reuses a temporary folder named after the user's id, and falls back to a random name
 * beside it when that one cannot be used. Each call that falls back makes another folder.
 */
#include "platform/user_temp_directory.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool IsPrivateFolderOfOurs(const std::string& path)
{
    struct stat info
    {
    };
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
        return false;
    }
    // Looser bits on a folder of ours are tightened: 0755 becomes 0700.
    return (info.st_mode & 0777) == 0700 || chmod(path.c_str(), 0700) == 0;
}

} // namespace

std::string MakeUserTempDirectory()
{
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
        return {};
    }
    const std::string wanted = (base / ("zennorith-" + std::to_string(getuid()))).string();
    // EEXIST says only that something has the name, so the check below decides.
    if (mkdir(wanted.c_str(), 0700) == 0 || errno == EEXIST) {
        if (IsPrivateFolderOfOurs(wanted)) {
            return wanted;
        }
    }
    std::string pattern = wanted + "-XXXXXX";
    // mkdtemp overwrites the six X in place, so it needs a writable, NUL-ended copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}
