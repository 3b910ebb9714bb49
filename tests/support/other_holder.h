#pragma once

#include "platform/file_lock.h"

#include <cerrno>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

// Another process that holds the lock file until the object ends.
class OtherHolder
{
public:
    explicit OtherHolder(const std::filesystem::path& file)
    {
        int ready[2];
        if (pipe(ready) != 0 || pipe(m_hold) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            close(m_hold[1]);
            CFileLock lock;
            const char held = lock.Take(file) == CFileLock::Result::Held ? 'y' : 'n';
            char end = 0;
            if (write(ready[1], &held, 1) == 1) {
                while (read(m_hold[0], &end, 1) < 0 && errno == EINTR) {
                }
            }
            _exit(0);
        }
        close(ready[1]);
        close(m_hold[0]);
        char held = 0;
        while (read(ready[0], &held, 1) < 0 && errno == EINTR) {
        }
        m_held = held == 'y';
        close(ready[0]);
    }
    ~OtherHolder()
    {
        close(m_hold[1]);
        int status = 0;
        while (m_pid > 0 && waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    OtherHolder(const OtherHolder&) = delete;
    OtherHolder& operator=(const OtherHolder&) = delete;

    bool Held() const { return m_held; }
    long Pid() const { return long(m_pid); }

private:
    int m_hold[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_held = false;
};
