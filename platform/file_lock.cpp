/*
 * Takes and drops a write lock on a whole file with fcntl, the open descriptor itself being the
 * sign that the lock is held. Take opens or makes the file, checks what it opened and then tries
 * the lock; a failure after the open closes the descriptor again. Release closes it too, and with
 * that the kernel drops the lock.
 */
#include "platform/file_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

flock WholeFile(short type)
{
    // Start and length stay zero; a zero length reaches to the end however far the file grows, so
    // an empty file can be locked.
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

} // namespace

CFileLock::~CFileLock()
{
    Release();
}

CFileLock::Result CFileLock::Take(const std::filesystem::path& file)
{
    if (m_fd >= 0) {
        return Result::Held;
    }
    m_holder = 0;
    m_error = 0;
    int fd = -1;
    do {
        fd = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_error = errno;
        return Result::Failed;
    }
    // A FIFO or a device in its place is no lock file.
    struct stat status = {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        m_error = kNotAFile;
        close(fd);
        return Result::Failed;
    }
    // A holder that ends between the two calls leaves the lock free, so it is tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        flock lock = WholeFile(F_WRLCK);
        if (fcntl(fd, F_SETLK, &lock) == 0) {
            m_fd = fd;
            return Result::Held;
        }
        if (errno != EACCES && errno != EAGAIN) {
            break;
        }
        // F_GETLK overwrites this with the lock in the way, or sets the type to F_UNLCK when there
        // is none.
        flock holder = WholeFile(F_WRLCK);
        if (fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK) {
            m_holder = long(holder.l_pid);
            close(fd);
            return Result::HeldElsewhere;
        }
    }
    // Kept before close, which may change errno.
    m_error = errno;
    close(fd);
    return Result::Failed;
}

std::string CFileLock::GetErrorText() const
{
    return m_error == kNotAFile ? std::string("not a file") : std::string(std::strerror(m_error));
}

void CFileLock::Release()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}
