#include "platform/file_copy.h"

#include "support/child_process.h"
#include "support/cut_copy_ways.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"

#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Refusal
{
    long call;
    int error;
};

// Filters the process's calls for the rest of its life; false when it may not.
bool FilterSystemCalls(std::vector<sock_filter> filter)
{
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Makes the calls fail with their errno, as a kernel or a container without them does.
bool RefuseSystemCalls(const std::vector<Refusal>& refusals)
{
    std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const Refusal& refusal : refusals) {
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(refusal.call), 0, 1));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | std::uint32_t(refusal.error)));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    return FilterSystemCalls(std::move(filter));
}

// Makes every write of exactly `count` bytes return 0 without writing.
bool WriteReturnsNothing(std::uint32_t count)
{
    return FilterSystemCalls({
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_write, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, count, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    });
}

#ifdef __x86_64__
// Marks the handler's own writes, which the filter lets through.
constexpr std::uint32_t kUntrapped = 0x7a6e72;
std::atomic<int> g_trappedWrites{0};

// The first trapped write is interrupted before it wrote a byte, as by a signal; the others are made.
void InterruptFirstWrite(int, siginfo_t*, void* context)
{
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    if (g_trappedWrites++ == 0) {
        registers[REG_RAX] = -EINTR;
        return;
    }
    const int saved = errno;
    const long n =
        syscall(SYS_write, registers[REG_RDI], registers[REG_RSI], registers[REG_RDX], 0, 0, kUntrapped);
    registers[REG_RAX] = n < 0 ? -errno : n;
    errno = saved;
}

// Hands every write of exactly `count` bytes to InterruptFirstWrite.
bool InterruptFirstWriteOf(std::uint32_t count)
{
    struct sigaction action
    {
    };
    action.sa_sigaction = &InterruptFirstWrite;
    action.sa_flags = SA_SIGINFO;
    return sigaction(SIGSYS, &action, nullptr) == 0 &&
           FilterSystemCalls({
               BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
               BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_write, 0, 5),
               BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
               BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, count, 0, 3),
               BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[5])),
               BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kUntrapped, 1, 0),
               BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
               BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
           });
}
#endif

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
// regular file (a link in the target's place too: it is not followed), or the source itself, is refused
// and left as it was.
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
    // With a writer on the FIFO only the check of the file's type keeps the copy from taking it.
    const int writer = open((root / "fifo").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    fs::create_symlink(root / "from", root / "link");
    WriteFileBytes(root / "other", "other");
    fs::create_symlink(root / "other", root / "other link");
    struct Case
    {
        fs::path from;
        fs::path to;
        std::errc error;
    };
    const Case cases[] = {
        {root / "from", root / "from", std::errc::file_exists},
        {root / "from", root / "link", std::errc::invalid_argument},
        {root / "from", root / "other link", std::errc::invalid_argument},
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
    close(writer);
    EXPECT_EQ(ReadFileBytes(root / "from"), "new");
    EXPECT_EQ(ReadFileBytes(root / "other"), "other");
    EXPECT_FALSE(fs::exists(root / "copy"));
}

// Every other call of the way is interrupted by a signal before it moved a byte.
template <std::size_t kWay> ssize_t Interrupted(int in, int out, std::size_t count)
{
    static bool interrupt = false;
    interrupt = !interrupt;
    if (interrupt) {
        errno = EINTR;
        return -1;
    }
    return CCopyWays::System()[kWay](in, out, count);
}

// An interrupted call is made again: the copy goes on with the same way and ends whole.
TEST(FileCopy, AnInterruptedCallIsMadeAgain)
{
    QTemporaryDir dir;
    const fs::path from = fs::path(dir.path().toStdString()) / "from";
    const fs::path to = fs::path(dir.path().toStdString()) / "to";
    const std::string bytes = Patterned(300000);
    WriteFileBytes(from, bytes);
    const std::vector<CCopyWays::Way> cases[] = {
        {&Interrupted<0>},
        {&Interrupted<1>},
        {&Interrupted<2>},
    };
    for (const std::vector<CCopyWays::Way>& ways : cases) {
        SCOPED_TRACE(&ways - cases);
        const CCopyWays taken(ways);
        fs::remove(to);
        EXPECT_EQ(Cause(CopyWritableFile(from, to)), "copied");
        EXPECT_EQ(ReadFileBytes(to), bytes);
    }
}

// What another program may put in the target's place between the check of its name and its opening.
void PutLinkToOther(const char* target)
{
    EXPECT_EQ(symlink("other", target), 0);
}

void PutLinkToSource(const char* target)
{
    EXPECT_EQ(symlink("from", target), 0);
}

void PutSourcesOtherName(const char* target)
{
    EXPECT_EQ(link((fs::path(target).parent_path() / "from").c_str(), target), 0);
}

int g_fifoReader = -1;

void PutFifoWithAReader(const char* target)
{
    EXPECT_EQ(mkfifo(target, 0600), 0);
    g_fifoReader = open(target, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// The opened target is checked again: a link put in its place is not followed, and neither the source
// under another name nor a FIFO is written; the files the link or name lead to are left as they were.
TEST(FileCopy, WhatTakesTheTargetsPlaceAfterItsCheckIsRefused)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    struct Case
    {
        const char* what;
        CCopyWays::BeforeTargetOpen put;
        std::errc error;
    };
    const Case cases[] = {
        {"a link to another file", &PutLinkToOther, std::errc::too_many_symbolic_link_levels},
        {"a link to the source", &PutLinkToSource, std::errc::too_many_symbolic_link_levels},
        {"the source's other name", &PutSourcesOtherName, std::errc::file_exists},
        {"a FIFO with a reader", &PutFifoWithAReader, std::errc::invalid_argument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(root / "from", "source");
        WriteFileBytes(root / "other", "other");
        fs::remove(root / "to");
        {
            const CCopyWays taken(CCopyWays::System(), c.put);
            EXPECT_EQ(CopyWritableFile(root / "from", root / "to"), std::make_error_code(c.error));
        }
        close(std::exchange(g_fifoReader, -1));
        EXPECT_EQ(ReadFileBytes(root / "from"), "source");
        EXPECT_EQ(ReadFileBytes(root / "other"), "other");
    }
}

class CopyCutShort : public testing::Test
{
protected:
    void SetUp() override { WriteFileBytes(from, bytes); }

    // The copy's cause and whether the target holds the source's bytes.
    std::string Copied()
    {
        const std::string cause = Cause(CopyWritableFile(from, to));
        return cause + (ReadFileBytes(to) == bytes ? ", whole" : ", not whole");
    }

    QTemporaryDir dir;
    const fs::path from = fs::path(dir.path().toStdString()) / "from";
    const fs::path to = fs::path(dir.path().toStdString()) / "to";
    const std::string bytes = Patterned(300000);
};

// A way that ends early or is not for these files hands over to the next, which goes on from where the
// copy stands, so no byte is doubled or skipped; when the last way ends early too the copy says the
// file changed, and another failure of a way that had begun is the cause.
TEST_F(CopyCutShort, EachWayGoesOnWhereTheCopyStandsOrTheCopySaysWhy)
{
    using Way = CCopyWays::Way;
    const std::string whole = "copied, whole";
    const std::string changed = "The source file changed while it was copied, not whole";
    const std::string failed = std::string(std::strerror(EIO)) + ", not whole";
    struct Case
    {
        const char* what;
        std::vector<Way> ways;
        std::string outcome;
    };
    const Case cases[] = {
        {"copy_file_range ends after 4 KiB", {&CutWay<0, 4096>, &CutWay<1>, &CutWay<2>}, whole},
        {"both kernel ways end early", {&CutWay<0, 4096>, &CutWay<1, 100000>, &CutWay<2>}, whole},
        {"sendfile ends early", {&CutWay<0, 0, ENOSYS>, &CutWay<1, 4096>, &CutWay<2>}, whole},
        {"across devices, then sendfile not for these files",
         {&CutWay<0, 4096, EXDEV>, &CutWay<1, 100000, EINVAL>, &CutWay<2>},
         whole},
        {"no longer there, then unsupported",
         {&CutWay<0, 4096, ENOSYS>, &CutWay<1, 100000, EOPNOTSUPP>, &CutWay<2>},
         whole},
        {"every way ends after 4 KiB", {&CutWay<0, 4096>, &CutWay<1, 4096>, &CutWay<2, 4096>}, changed},
        {"reads and writes end early", {&CutWay<0, 4096>, &CutWay<1, 100000>, &CutWay<2, 200000>}, changed},
        {"copy_file_range fails after 4 KiB", {&CutWay<0, 4096, EIO>, &CutWay<1>, &CutWay<2>}, failed},
        {"reads and writes fail after some bytes",
         {&CutWay<0, 0, ENOSYS>, &CutWay<1, 0, EINVAL>, &CutWay<2, 70000, EIO>},
         failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CCopyWays taken(c.ways);
        EXPECT_EQ(Copied(), c.outcome);
    }
}

// The source loses its end while the copy runs: every way meets the new end early.
ssize_t TruncatingSendFile(int in, int out, std::size_t count)
{
    if (::truncate(("/proc/self/fd/" + std::to_string(in)).c_str(), 10000) != 0) {
        return -1;
    }
    return CCopyWays::System()[1](in, out, count);
}

TEST_F(CopyCutShort, ASourceTruncatedDuringTheCopyFails)
{
    const CCopyWays::Way ways[] = {&CutWay<0, 4096>, &TruncatingSendFile, &CutWay<2>};
    const CCopyWays taken(ways);
    EXPECT_EQ(Copied(), "The source file changed while it was copied, not whole");
    EXPECT_EQ(fs::file_size(to), 10000U);
    EXPECT_TRUE(bytes.starts_with(ReadFileBytes(to)));
}

// A FIFO without a writer in the source's place: the copy neither waits for one nor reads it.
TEST_F(CopyCutShort, AFifoInTheSourcesPlaceFailsAtOnce)
{
    fs::remove(from);
    ASSERT_EQ(mkfifo(from.c_str(), 0600), 0);
    const std::optional<std::string> reply = RunInChildProcess([&] {
        alarm(30);
        return Cause(CopyWritableFile(from, to));
    });
    ASSERT_TRUE(reply) << "the copy waited for a writer";
    EXPECT_EQ(*reply, std::strerror(EINVAL));
    EXPECT_FALSE(fs::exists(to));
}

// A write interrupted before it wrote a byte is made again: no bytes read for it are lost.
TEST_F(CopyCutShort, AnInterruptedWriteIsMadeAgain)
{
#ifdef __x86_64__
    const std::optional<std::string> reply = RunInChildProcess([&] {
        const CCopyWays::Way ways[] = {&CutWay<2>};
        const CCopyWays taken(ways);
        if (!InterruptFirstWriteOf(65536)) {
            return std::string("cannot filter calls: ") + std::strerror(errno);
        }
        const std::string copied = Copied();
        return copied + (g_trappedWrites > 1 ? ", interrupted" : ", not interrupted");
    });
    ASSERT_TRUE(reply);
    if (reply->starts_with("cannot filter calls: ")) {
        GTEST_SKIP() << *reply;
    }
    EXPECT_EQ(*reply, "copied, whole, interrupted");
#else
    GTEST_SKIP() << "the interruption is made on x86-64 only";
#endif
}

// A write that takes nothing (seen from the kernel as a write of 0 bytes) ends the copy as a full disk
// does rather than being tried for ever.
TEST_F(CopyCutShort, AWriteThatTakesNothingEndsTheCopy)
{
    const std::optional<std::string> reply = RunInChildProcess([&] {
        alarm(30);
        const CCopyWays::Way ways[] = {&CutWay<2>};
        const CCopyWays taken(ways);
        if (!WriteReturnsNothing(65536)) {
            return std::string("cannot filter calls: ") + std::strerror(errno);
        }
        return Cause(CopyWritableFile(from, to));
    });
    ASSERT_TRUE(reply) << "the copy kept writing";
    if (reply->starts_with("cannot filter calls: ")) {
        GTEST_SKIP() << *reply;
    }
    EXPECT_EQ(*reply, std::strerror(ENOSPC));
}

} // namespace
