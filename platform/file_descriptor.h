#pragma once

#include <unistd.h>
#include <utility>

// An open file descriptor of the system's, closed when it goes.
class CFileDescriptor
{
public:
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

    // Negative when the open failed.
    int Get() const { return m_fd; }
    // Closes it now: a file system may tell a failed write only here.
    bool Close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};
