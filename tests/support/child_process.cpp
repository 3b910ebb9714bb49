/*
 * Runs test code in a forked child and brings back either the text it wrote to a pipe or its wait
 * status. The deadline is taken before the fork, so reading the reply and waiting for the end
 * share one bound. RunInChildProcess and EndOfChildProcess go on in the copied process;
 * RunCaseInFreshProcess executes the test program again and passes the pipe's descriptor in an
 * environment variable, which InFreshProcess and ReplyToParent look up there. The parent reads to
 * the pipe's end first and then reaps the child in EndChildBefore.
 */
#include "support/child_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kReplyVariable = "ZNR_FRESH_REPLY_FD";

// A pipe may take part of the text, so the loop goes on from what was written. Zero bytes written
// counts as failure, or the loop might never end. Empty text succeeds without touching fd.
bool WriteAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

[[noreturn]] void ReplyAndExit(int fd, const std::function<std::string()>& call)
{
    std::string text;
    try {
        text = call();
    } catch (...) {
        // An exception must not unwind into the parent's copied stack frames, where the child
        // would go on running the test. Any status but 0 makes ReplyOf drop the text.
        _exit(3);
    }
    if (!WriteAll(fd, text)) {
        _exit(2);
    }
    // Without the parent's exit handlers: the child's end is the parent's business.
    _exit(0);
}

// What poll may wait for the deadline, rounded up so that it never wakes early for ever.
int MillisecondsTo(ChildDeadline deadline)
{
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A passed deadline gives 0, so poll looks once without waiting; a negative number would make
    // it wait without end. The upper clamp keeps the count within int.
    return int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 1 << 30));
}

// Waits until fd is readable; false at the deadline.
bool ReadableBefore(int fd, ChildDeadline deadline)
{
    pollfd watched{fd, POLLIN, 0};
    for (;;) {
        const int n = poll(&watched, 1, MillisecondsTo(deadline));
        // A poll error counts as readable too, as does a hang-up, since revents is not looked at:
        // the read that follows then reports the error or the end. After EINTR the time left is
        // worked out anew.
        if (n > 0 || (n < 0 && errno != EINTR)) {
            return true;
        }
        if (n == 0) {
            return false;
        }
    }
}

std::optional<std::string> ReplyOf(pid_t child, int fd, ChildDeadline deadline)
{
    std::string text;
    // Reading comes before waiting: a child whose reply overfills the pipe blocks in write and
    // could not end until someone reads.
    const bool read = ReadBefore(fd, text, deadline);
    close(fd);
    // After a read that ran out of time the deadline is the clock's epoch, long past, so the child
    // is killed at once unless it has already ended.
    const std::optional<int> status = EndChildBefore(child, read ? deadline : ChildDeadline());
    // Text from a child that crashed or exited with another status is dropped, even if it arrived
    // whole.
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        return std::nullopt;
    }
    return text;
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void ExecFresh(const std::vector<char*>& arguments, const std::vector<char*>& environment,
                            int replyFd, rlim_t fileSizeLimit)
{
    // The limit is the case's, not its output's: a log file already past it would end the child at its
    // first line. A terminal or a pipe still shows what the case writes.
    for (const int output : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat status;
        if (fileSizeLimit != RLIM_INFINITY && fstat(output, &status) == 0 && S_ISREG(status.st_mode)) {
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet < 0 || dup2(quiet, output) < 0) {
                _exit(126);
            }
            close(quiet);
        }
    }
    rlimit limit{};
    // Clearing the descriptor flags takes close-on-exec off the reply end, so it outlives execve;
    // the read end keeps the flag and closes there.
    if (fcntl(replyFd, F_SETFD, 0) != 0 || getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        _exit(126);
    }
    // The hard limit stays as inherited. A soft limit above it makes setrlimit fail, and the child
    // ends with 126.
    limit.rlim_cur = fileSizeLimit;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        _exit(126);
    }
    // An ignored signal stays ignored across execve, so the default has to be restored here.
    signal(SIGXFSZ, SIG_DFL);
    execve(arguments[0], arguments.data(), environment.data());
    _exit(127);
}

} // namespace

std::optional<std::string> RunInChildProcess(const std::function<std::string()>& call,
                                             std::chrono::milliseconds bound)
{
    const ChildDeadline deadline = std::chrono::steady_clock::now() + bound;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        ReplyAndExit(pipeEnds[1], call);
    }
    // The parent's copy of the write end must go, or the read would never see the pipe end.
    // Closing it before the fork check also covers a failed fork.
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }
    return ReplyOf(child, pipeEnds[0], deadline);
}

std::optional<int> EndOfChildProcess(const std::function<void()>& call, std::chrono::milliseconds bound)
{
    const ChildDeadline deadline = std::chrono::steady_clock::now() + bound;
    const pid_t child = fork();
    if (child == 0) {
        // The empty text means that descriptor -1 is never written to: a call that returns gives
        // exit status 0, one that throws gives 3.
        ReplyAndExit(-1, [&] {
            call();
            return std::string();
        });
    }
    return child < 0 ? std::nullopt : EndChildBefore(child, deadline);
}

std::optional<std::string> RunCaseInFreshProcess(const std::string& name, rlim_t fileSizeLimit,
                                                 std::chrono::milliseconds bound)
{
    const ChildDeadline deadline = std::chrono::steady_clock::now() + bound;
    std::error_code error;
    std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    int pipeEnds[2];
    if (error || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    std::string filter = "--gtest_filter=" + name;
    std::string brief = "--gtest_brief=1";
    std::string reply = std::string(kReplyVariable) + "=" + std::to_string(pipeEnds[1]);
    const std::vector<char*> arguments{program.data(), filter.data(), brief.data(), nullptr};
    // Strings and arrays are built before the fork, because a child forked from a threaded process
    // must not allocate. The reply variable stands first, so getenv finds it before an inherited
    // one of the same name.
    std::vector<char*> environment{reply.data()};
    for (char** variable = environ; *variable; ++variable) {
        environment.push_back(*variable);
    }
    environment.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        ExecFresh(arguments, environment, pipeEnds[1], fileSizeLimit);
    }
    close(pipeEnds[1]);
    if (child < 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }
    return ReplyOf(child, pipeEnds[0], deadline);
}

bool InFreshProcess()
{
    return std::getenv(kReplyVariable) != nullptr;
}

void ReplyToParent(const std::string& text)
{
    const char* fd = std::getenv(kReplyVariable);
    EXPECT_TRUE(fd && WriteAll(std::atoi(fd), text)) << "no parent to reply to";
}

bool ReadBefore(int fd, std::string& text, ChildDeadline deadline,
                const std::function<bool(const std::string&)>& enough)
{
    char buffer[4096];
    // The test comes before the read, so text that already suffices returns without waiting. New
    // bytes are appended to what the caller passed in.
    while (!(enough && enough(text))) {
        if (!ReadableBefore(fd, deadline)) {
            return false;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EINTR)) {
            break;
        }
        // An interrupted read gives -1, which appends nothing, and the loop tries again.
        text.append(buffer, std::size_t(std::max<ssize_t>(n, 0)));
    }
    return true;
}

std::optional<int> EndChildBefore(pid_t child, ChildDeadline deadline)
{
    // A pidfd turns readable when its process ends, so the wait can share poll and the deadline
    // with the pipe. Without one, the child is killed as if it had overrun.
    const int watch = int(syscall(SYS_pidfd_open, child, 0));
    const bool ended = watch >= 0 && ReadableBefore(watch, deadline);
    if (watch >= 0) {
        close(watch);
    }
    if (!ended) {
        kill(child, SIGKILL);
        ADD_FAILURE() << "the child process " << child << " overran its bound and was killed";
    }
    int status = 0;
    // The child is reaped on both paths, so no zombie stays behind; after a kill its status is not
    // handed on.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return ended ? std::optional<int>(status) : std::nullopt;
}
