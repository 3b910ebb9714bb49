#include "platform/file_copy.h"

#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Refusal
{
    long call;
    int error;
};

// Makes the calls fail with their errno for the rest of the process's life, as a kernel or a container
// without them does; false when the process may not filter its calls.
bool RefuseSystemCalls(const std::vector<Refusal>& refusals)
{
    std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const Refusal& refusal : refusals) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(refusal.call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | std::uint32_t(refusal.error)));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

std::string Patterned(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = char(i * 7 + i / 251);
    }
    return bytes;
}

std::string Cause(const std::error_code& error)
{
    return error ? error.message() : "copied";
}

// Each way copies a file larger than one step of it; a copy cut short by a file-size limit, before its
// first byte, far past it or a few bytes before its end, says why, and a file exactly at the limit is
// copied whole.
TEST(FileCopy, EveryWayCopiesEveryByteAndACopyCutShortSaysWhy)
{
    QTemporaryDir dir;
    const fs::path from = fs::path(dir.path().toStdString()) / "from";
    const fs::path to = fs::path(dir.path().toStdString()) / "to";
    const std::string bytes = Patterned(300000);
    WriteFileBytes(from, bytes);
    struct Case
    {
        const char* what;
        std::vector<Refusal> refused;
    };
    const Case cases[] = {
        {"the kernel's first way", {}},
        {"without copy_file_range", {{SYS_copy_file_range, ENOSYS}}},
        {"by reads and writes", {{SYS_copy_file_range, EXDEV}, {SYS_sendfile, EINVAL}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> reply = RunInChildProcess([&] {
            if (!RefuseSystemCalls(c.refused)) {
                return std::string("cannot refuse calls: ") + std::strerror(errno);
            }
            std::string text = Cause(CopyWritableFile(from, to));
            text += ReadFileBytes(to) == bytes ? " whole" : " not whole";
            for (const rlim_t limit :
                 {rlim_t(bytes.size()), rlim_t(bytes.size() - 5), rlim_t(100000), rlim_t(0)}) {
                const FileSizeLimit applied(limit);
                text += "; " + std::to_string(limit) + ": " +
                        (applied.Applied() ? Cause(CopyWritableFile(from, to)) : "no limit");
            }
            return text;
        });
        ASSERT_TRUE(reply);
        if (reply->starts_with("cannot refuse calls: ")) {
            GTEST_SKIP() << *reply;
        }
        EXPECT_EQ(*reply, "copied whole; 300000: copied; 299995: File too large; 100000: File too large; 0: "
                          "File too large");
    }
}

// The target is replaced whole and left writable with the source's other permissions; what is no
// regular file, or the source itself, is refused and left as it was.
TEST(FileCopy, ReplacesTheTargetAndRefusesWhatIsNoRegularFile)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    WriteFileBytes(root / "from", "new");
    fs::permissions(root / "from", fs::perms::owner_read | fs::perms::group_read);
    WriteFileBytes(root / "to", "an older and longer file");
    ASSERT_EQ(CopyWritableFile(root / "from", root / "to"), std::error_code());
    EXPECT_EQ(ReadFileBytes(root / "to"), "new");
    EXPECT_EQ(fs::status(root / "to").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    fs::create_directory(root / "folder");
    ASSERT_EQ(mkfifo((root / "fifo").c_str(), 0600), 0);
    fs::create_symlink(root / "from", root / "link");
    struct Case
    {
        fs::path from;
        fs::path to;
        std::errc error;
    };
    const Case cases[] = {
        {root / "from", root / "from", std::errc::file_exists},
        {root / "from", root / "link", std::errc::file_exists},
        {root / "from", root / "folder", std::errc::invalid_argument},
        {root / "fifo", root / "copy", std::errc::invalid_argument},
        {root / "folder", root / "copy", std::errc::invalid_argument},
        {root / "missing", root / "copy", std::errc::no_such_file_or_directory},
        {root / "from", root / "missing/copy", std::errc::no_such_file_or_directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.string() + " to " + c.to.string());
        EXPECT_EQ(CopyWritableFile(c.from, c.to), std::make_error_code(c.error));
    }
    EXPECT_EQ(ReadFileBytes(root / "from"), "new");
    EXPECT_FALSE(fs::exists(root / "copy"));
}

} // namespace
