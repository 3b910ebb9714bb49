#include "platform/file_copy.h"

#include "platform/copy_ways.h"
#include "platform/file_descriptor.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::error_code Errno()
{
    return {errno, std::generic_category()};
}

class CChangedSourceCategory final : public std::error_category
{
public:
    const char* name() const noexcept override { return "file copy"; }
    std::string message(int) const override { return "The source file changed while it was copied"; }
};

std::error_code SourceChanged()
{
    static const CChangedSourceCategory category;
    return {1, category};
}

// The way is not there, or not for this pair of files.
bool HandsOver(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Each way goes on from the files' positions where the one before stopped. A way that ends early (some
// file systems stop a kernel way mid-file), is not for these files, or fails before it moved a byte
// hands over to the next; the last way's end or failure, or another failure of a way that had begun, is
// the cause.
std::error_code CopyBytes(int in, int out, std::uint64_t size)
{
    std::uint64_t done = 0;
    std::error_code cause = SourceChanged();
    for (const CCopyWays::Way way : CCopyWays::Current()) {
        const std::uint64_t start = done;
        while (done < size) {
            const ssize_t n = way(in, out, std::size_t(std::min<std::uint64_t>(size - done, 1U << 30)));
            if (n > 0) {
                done += std::uint64_t(n);
                continue;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            cause = n == 0 ? SourceChanged() : Errno();
            if (n < 0 && done > start && !HandsOver(errno)) {
                return cause;
            }
            break;
        }
        if (done == size) {
            return {};
        }
    }
    return cause;
}

// EINVAL when the target is no regular file, EEXIST when it is the source.
std::error_code RefusedTarget(const struct stat& source, const struct stat& target)
{
    if (!S_ISREG(target.st_mode)) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    if (target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
        return std::make_error_code(std::errc::file_exists);
    }
    return {};
}

// What has the target's name, not followed through a link, before anything is opened or made.
std::error_code RefusedTargetName(const std::filesystem::path& to, const struct stat& source)
{
    struct stat target
    {
    };
    if (::lstat(to.c_str(), &target) == 0) {
        return RefusedTarget(source, target);
    }
    return errno == ENOENT || errno == ENOTDIR ? std::error_code() : Errno();
}

// The opened target is emptied only once it is known to be a regular file other than the source, and
// given the source's permissions and its owner's right to write.
std::error_code PrepareTarget(int out, const struct stat& source)
{
    struct stat target
    {
    };
    if (::fstat(out, &target) != 0) {
        return Errno();
    }
    if (const std::error_code refused = RefusedTarget(source, target)) {
        return refused;
    }
    if ((target.st_size != 0 && ::ftruncate(out, 0) != 0) || ::fcntl(out, F_SETFL, 0) != 0 ||
        ::fchmod(out, (source.st_mode & 07777) | S_IWUSR) != 0) {
        return Errno();
    }
    return {};
}

} // namespace

std::error_code CopyWritableFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    struct stat source
    {
    };
    int openError = 0;
    const CFileDescriptor in(OpenRegularFile(from, openError, &source));
    if (in.Get() < 0) {
        return {openError, std::generic_category()};
    }
    if (const std::error_code refused = RefusedTargetName(to, source)) {
        return refused;
    }
    CCopyWays::TargetOpens(to.c_str());
    // Never through a link; a FIFO put in the target's place meanwhile does not block.
    CFileDescriptor out(
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IWUSR));
    if (out.Get() < 0) {
        return Errno();
    }
    if (const std::error_code error = PrepareTarget(out.Get(), source)) {
        return error;
    }
    if (const std::error_code error = CopyBytes(in.Get(), out.Get(), std::uint64_t(source.st_size))) {
        return error;
    }
    return out.Close() ? std::error_code() : Errno();
}
