#pragma once

#include <filesystem>
#include <string>

// A lock that one process at a time holds on a file, as the kernel's record lock: it goes with its
// process, so a holder that died leaves none behind and the next one takes the file over. The file is
// made empty once and never written, so taking and leaving the lock changes no byte of its folder.
// The process opens the file nowhere else: closing any other descriptor of it would let the lock go.
class CFileLock
{
public:
    enum class Result
    {
        Held,          // this process holds the lock now
        HeldElsewhere, // another process holds it: GetHolder names it
        Failed         // the file could not be made, opened or locked: GetError tells why (ELOOP for a link)
    };
    // GetError's value for a folder entry of another kind than a file (a FIFO, a device).
    static constexpr int kNotAFile = -1;

    CFileLock() = default;
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // Takes the lock of the file, making the file when it is missing, as the umask makes any other (so
    // that every user who may write its folder may hold it); a link is never followed.
    // Taking it again while held keeps it.
    Result Take(const std::filesystem::path& file);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    // The process that held the lock when Take last found it held elsewhere.
    long GetHolder() const { return m_holder; }
    int GetError() const { return m_error; }
    // Why Take failed, as a user reads it.
    std::string GetErrorText() const;

private:
    int m_fd = -1;
    long m_holder = 0;
    int m_error = 0;
};
