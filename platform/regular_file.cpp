/*
 * Opens files for reading and checks their kind on the open descriptor, so that the file checked
 * is the one read even if the path changes meanwhile.
 */
#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const std::filesystem::path& path, int& error, struct stat* opened)
{
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat own
    {
    };
    struct stat& status = opened ? *opened : own;
    // A failed fstat reports its own errno; a folder or device that opened well gives EINVAL.
    error = ::fstat(fd, &status) != 0 ? errno : S_ISREG(status.st_mode) ? 0 : EINVAL;
    if (error != 0) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FilePtr OpenRegularStream(const std::filesystem::path& path, int& error)
{
    const int fd = OpenRegularFile(path, error);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        // fdopen takes the descriptor over only on success, so it is closed here, after errno is
        // saved from what close may do to it.
        error = errno;
        ::close(fd);
    }
    return FilePtr(file);
}
