#include "platform/file_copy.h"

#include "platform/file_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <iterator>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code Errno()
{
    return {errno, std::generic_category()};
}

// Each moves at most `count` bytes on from both files' positions: the bytes moved, 0 at the source's
// end, or -1 with errno.
using Way = ssize_t (*)(int in, int out, std::size_t count);

ssize_t CopyRange(int in, int out, std::size_t count)
{
    return ::copy_file_range(in, nullptr, out, nullptr, count, 0);
}

ssize_t SendFile(int in, int out, std::size_t count)
{
    return ::sendfile(out, in, nullptr, count);
}

ssize_t ReadWrite(int in, int out, std::size_t count)
{
    char buffer[65536];
    const ssize_t read = ::read(in, buffer, std::min(count, sizeof buffer));
    for (ssize_t written = 0; read > 0 && written < read;) {
        const ssize_t n = ::write(out, buffer + written, std::size_t(read - written));
        if (n < 0 && errno != EINTR) {
            return -1;
        }
        written += std::max<ssize_t>(n, 0);
    }
    return read;
}

// The kernel's ways first, which copy without a trip through this process. A way that fails before
// it moved a byte (not there, not for this pair of files) hands over to the next; the last one's
// failure, or that of a way that had begun, is the cause.
std::error_code CopyBytes(int in, int out, std::uint64_t size)
{
    constexpr Way kWays[] = {&CopyRange, &SendFile, &ReadWrite};
    std::uint64_t done = 0;
    for (std::size_t way = 0; way < std::size(kWays); ++way) {
        const bool last = way + 1 == std::size(kWays);
        const std::uint64_t start = done;
        while (done < size) {
            const ssize_t n =
                kWays[way](in, out, std::size_t(std::min<std::uint64_t>(size - done, 1U << 30)));
            if (n > 0) {
                done += std::uint64_t(n);
                continue;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (done > start || last) {
                // 0: the source ended early.
                return n == 0 ? std::error_code() : Errno();
            }
            break;
        }
        if (done == size) {
            return {};
        }
    }
    return {};
}

} // namespace

std::error_code CopyWritableFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    struct stat source
    {
    };
    struct stat target
    {
    };
    if (::stat(from.c_str(), &source) != 0) {
        return Errno();
    }
    const bool replaced = ::stat(to.c_str(), &target) == 0;
    if (!replaced && errno != ENOENT && errno != ENOTDIR) {
        return Errno();
    }
    if (!S_ISREG(source.st_mode) || (replaced && !S_ISREG(target.st_mode))) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    if (replaced && target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
        return std::make_error_code(std::errc::file_exists);
    }
    const CFileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) {
        return Errno();
    }
    CFileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IWUSR));
    if (out.Get() < 0) {
        return Errno();
    }
    if (::fchmod(out.Get(), (source.st_mode & 07777) | S_IWUSR) != 0) {
        return Errno();
    }
    if (const std::error_code error = CopyBytes(in.Get(), out.Get(), std::uint64_t(source.st_size))) {
        return error;
    }
    return out.Close() ? std::error_code() : Errno();
}
