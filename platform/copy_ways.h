#pragma once

#include <cstddef>
#include <span>
#include <sys/types.h>

// The ways a file copy moves its bytes, in the order it tries them: the kernel's first, which copy
// without a trip through this process, then reads and writes. Only the copy and its tests use these.
class CCopyWays
{
public:
    // Moves at most `count` bytes on from both files' positions: the bytes moved, 0 when it moved none
    // (the source's end, or a file system that stops the way there), or -1 with errno.
    using Way = ssize_t (*)(int in, int out, std::size_t count);

    // copy_file_range, sendfile, then read and write.
    static std::span<const Way> System();
    // The ways every copy takes now.
    static std::span<const Way> Current();

    // While it lives every copy takes these ways instead, so a test can make one stop early. Made and
    // ended while no copy runs.
    explicit CCopyWays(std::span<const Way> ways);
    ~CCopyWays();
    CCopyWays(const CCopyWays&) = delete;
    CCopyWays& operator=(const CCopyWays&) = delete;

private:
    std::span<const Way> m_saved;
};
