#pragma once

#include <csignal>
#include <sys/resource.h>

// Lets the process write files of at most the given size while it lives (RLIMIT_FSIZE), so a test
// can make writes fail as on a full disk: a write past the limit fails with EFBIG instead of raising
// SIGXFSZ. Check Applied() before relying on it.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Applied() const { return m_applied; }

private:
    rlimit m_saved{};
    struct sigaction m_savedAction
    {
    };
    bool m_applied = false;
};
