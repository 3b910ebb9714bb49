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
    // Runs between the check of what has the target's name and the target's opening, where another
    // program may put something else in its place.
    using BeforeTargetOpen = void (*)(const char* target);

    // copy_file_range, sendfile, then read and write.
    static std::span<const Way> System();
    // The ways every copy takes now.
    static std::span<const Way> Current();
    // Where the copy is about to open its target: runs the hook a test set, if any.
    static void TargetOpens(const char* target);

    // While it lives every copy takes these ways instead, so a test can make one stop early, and runs
    // `beforeTargetOpen`, so a test can put something in the target's place. Made and ended while no
    // copy runs.
    explicit CCopyWays(std::span<const Way> ways, BeforeTargetOpen beforeTargetOpen = nullptr);
    ~CCopyWays();
    CCopyWays(const CCopyWays&) = delete;
    CCopyWays& operator=(const CCopyWays&) = delete;

private:
    std::span<const Way> m_saved;
    BeforeTargetOpen m_savedBeforeTargetOpen;
};
