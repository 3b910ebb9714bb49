/*
 * Keeps the list of ways a copy may move its bytes, and lets a scoped object swap that list and
 * the hook run before the target opens. Both stand in globals without a lock, so a swap must not
 * meet a running copy.
 */
#include "platform/copy_ways.h"

#include <algorithm>
#include <cerrno>
#include <sys/sendfile.h>
#include <unistd.h>
#include <utility>

namespace {

ssize_t CopyRange(int in, int out, std::size_t count)
{
    return ::copy_file_range(in, nullptr, out, nullptr, count, 0);
}

ssize_t SendFile(int in, int out, std::size_t count)
{
    // sendfile takes the target first, unlike copy_file_range. The null offset makes it read from
    // the source's own position and move it on.
    return ::sendfile(out, in, nullptr, count);
}

// A write that takes nothing would be tried for ever: it counts as a full disk, as elsewhere.
ssize_t ReadWrite(int in, int out, std::size_t count)
{
    char buffer[65536];
    const ssize_t read = ::read(in, buffer, std::min(count, sizeof buffer));
    // The source has already moved past the whole block, so all of it must go out: of 100 bytes
    // read with 60 taken, the next write starts at byte 60.
    for (ssize_t written = 0; read > 0 && written < read;) {
        const ssize_t n = ::write(out, buffer + written, std::size_t(read - written));
        if (n == 0) {
            errno = ENOSPC;
        }
        if (n <= 0 && !(n < 0 && errno == EINTR)) {
            return -1;
        }
        // An interrupted write gives -1, which must count as nothing written before the next try.
        written += std::max<ssize_t>(n, 0);
    }
    return read;
}

constexpr CCopyWays::Way kSystemWays[] = {&CopyRange, &SendFile, &ReadWrite};

std::span<const CCopyWays::Way> g_current = kSystemWays;
CCopyWays::BeforeTargetOpen g_beforeTargetOpen = nullptr;

} // namespace

std::span<const CCopyWays::Way> CCopyWays::System()
{
    return kSystemWays;
}

std::span<const CCopyWays::Way> CCopyWays::Current()
{
    return g_current;
}

void CCopyWays::TargetOpens(const char* target)
{
    if (g_beforeTargetOpen) {
        g_beforeTargetOpen(target);
    }
}

// Each object puts back what it found, so nested ones must end in reverse order.
CCopyWays::CCopyWays(std::span<const Way> ways, BeforeTargetOpen beforeTargetOpen)
    : m_saved(std::exchange(g_current, ways)),
      m_savedBeforeTargetOpen(std::exchange(g_beforeTargetOpen, beforeTargetOpen))
{}

CCopyWays::~CCopyWays()
{
    g_current = m_saved;
    g_beforeTargetOpen = m_savedBeforeTargetOpen;
}
