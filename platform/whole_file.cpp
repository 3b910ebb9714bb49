#include "platform/whole_file.h"

#include "platform/path_text.h"

#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, int& error)
{
    bytes.clear();
    errno = 0;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = errno != 0 ? errno : EIO;
        return false;
    }
    char buffer[16384];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        bytes.append(buffer, n);
    }
    if (std::ferror(file.get())) {
        error = errno != 0 ? errno : EIO;
        bytes.clear();
        return false;
    }
    error = 0;
    return true;
}

bool ReplaceWholeFile(const std::filesystem::path& path, std::string_view bytes, int& error)
{
    QSaveFile file(PathText(path));
    const auto size = qint64(bytes.size());
    errno = 0;
    // Qt's buffer hides a failed write until the flush, and a commit would not look at the flush's failure.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.flush()) {
        errno = 0;
        if (file.commit()) {
            error = 0;
            return true;
        }
    }
    // The file, if still open, is dropped unwritten when it goes.
    error = errno != 0 ? errno : EIO;
    return false;
}

std::filesystem::path MakeFolderBeside(const std::filesystem::path& place, int& error)
{
    // Made as any new folder is, with the permissions the user's mask leaves.
    const std::string stem = place.string() + ".part" + std::to_string(getpid()) + "-";
    for (int attempt = 0;; ++attempt) {
        std::string name = stem + std::to_string(attempt);
        if (mkdir(name.c_str(), 0777) == 0) {
            error = 0;
            return name;
        }
        if (errno != EEXIST) {
            error = errno;
            return {};
        }
    }
}

bool PutFolderInPlace(const std::filesystem::path& folder, const std::filesystem::path& place, int& error)
{
    struct stat standing
    {
    };
    const bool occupied = lstat(place.c_str(), &standing) == 0;
    if (!occupied && errno != ENOENT) {
        error = errno;
        return false;
    }
    if (occupied && !S_ISDIR(standing.st_mode)) {
        error = ENOTDIR;
        return false;
    }
    const unsigned how = occupied ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, place.c_str(), how) != 0) {
        error = errno;
        return false;
    }
    error = 0;
    if (occupied) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return true;
}
