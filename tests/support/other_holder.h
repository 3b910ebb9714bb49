/*
 * Forks a child that takes the lock and keeps it until the parent lets go. Two pipes join them:
 * one carries the child's one-byte answer, the other carries no data and signals by being closed.
 * The constructor waits for the answer or the time bound, so Held() is settled when it returns.
 */
#pragma once

#include "platform/file_lock.h"
#include "support/child_process.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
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
            // With its own copy of the write end open, the child would never see the pipe end.
            close(m_hold[1]);
            CFileLock lock;
            const char held = lock.Take(file) == CFileLock::Result::Held ? 'y' : 'n';
            char end = 0;
            if (write(ready[1], &held, 1) == 1) {
                // Blocks until the parent closes its end; only an interrupted read is repeated.
                while (read(m_hold[0], &end, 1) < 0 && errno == EINTR) {
                }
            }
            _exit(0);
        }
        close(ready[1]);
        close(m_hold[0]);
        std::string held;
        ReadBefore(ready[0], held, std::chrono::steady_clock::now() + kChildBound,
                   [](const std::string& read) { return !read.empty(); });
        m_held = held == "y";
        close(ready[0]);
    }
    ~OtherHolder()
    {
        // This ends the child's read, so it must come before the wait for its exit.
        close(m_hold[1]);
        if (m_pid > 0) {
            EndChildBefore(m_pid, std::chrono::steady_clock::now() + kChildBound);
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
