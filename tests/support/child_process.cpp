#include "support/child_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kReplyVariable = "ZNR_FRESH_REPLY_FD";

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

// A child's standard output and error go into a pipe that a thread of this process drains, and are passed
// on to this process's own once the child has ended: a file-size limit set for the child never meets the
// test's output, which may be a file already past it.
class ChildOutput
{
public:
    ChildOutput()
    {
        if (pipe2(m_output, O_CLOEXEC) != 0 || pipe2(m_stop, O_CLOEXEC) != 0) {
            m_open = false;
        }
    }
    ChildOutput(const ChildOutput&) = delete;
    ChildOutput& operator=(const ChildOutput&) = delete;
    // Once the child has ended: what it wrote is in the pipe, though a process it left may still hold it.
    ~ChildOutput()
    {
        if (m_drain.joinable()) {
            (void)!write(m_stop[1], "", 1);
            m_drain.join();
        }
        for (const int fd : {m_output[0], m_output[1], m_stop[0], m_stop[1]}) {
            if (fd >= 0) {
                close(fd);
            }
        }
        std::cerr << m_text << std::flush;
    }

    // In the child, also between fork and exec: only calls that are safe there.
    bool TakeOver() const { return m_open && dup2(m_output[1], 1) == 1 && dup2(m_output[1], 2) == 2; }

    // In this process once the child was started.
    void Drain()
    {
        close(m_output[1]);
        m_output[1] = -1;
        if (m_open) {
            m_drain = std::thread([this] { ReadToEnd(); });
        }
    }

private:
    void ReadToEnd()
    {
        pollfd watched[2] = {{m_output[0], POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        for (;;) {
            if (poll(watched, 2, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return;
            }
            if (watched[1].revents != 0) {
                fcntl(m_output[0], F_SETFL, O_NONBLOCK);
            }
            if (!(watched[0].revents != 0 && ReadSome()) && (watched[0].revents | watched[1].revents) != 0) {
                return;
            }
        }
    }

    // False at the pipe's end, or when nothing more is there to read without waiting.
    bool ReadSome()
    {
        char buffer[4096];
        const ssize_t n = read(m_output[0], buffer, sizeof buffer);
        if (n > 0) {
            m_text.append(buffer, std::size_t(n));
        }
        return n > 0 || (n < 0 && errno == EINTR);
    }

    int m_output[2] = {-1, -1};
    int m_stop[2] = {-1, -1};
    bool m_open = true;
    std::string m_text;
    std::thread m_drain;
};

[[noreturn]] void ReplyAndExit(int fd, const std::function<std::string()>& call)
{
    std::string text;
    try {
        text = call();
    } catch (...) {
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
    return int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, 1 << 30));
}

// Waits until fd is readable; false at the deadline.
bool ReadableBefore(int fd, ChildDeadline deadline)
{
    pollfd watched{fd, POLLIN, 0};
    for (;;) {
        const int n = poll(&watched, 1, MillisecondsTo(deadline));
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
    const bool read = ReadBefore(fd, text, deadline);
    close(fd);
    const std::optional<int> status = EndChildBefore(child, read ? deadline : ChildDeadline());
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        return std::nullopt;
    }
    return text;
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void ExecFresh(const std::vector<char*>& arguments, const std::vector<char*>& environment,
                            int replyFd, const ChildOutput& output, rlim_t fileSizeLimit)
{
    rlimit limit{};
    if (!output.TakeOver() || fcntl(replyFd, F_SETFD, 0) != 0 || getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        _exit(126);
    }
    limit.rlim_cur = fileSizeLimit;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        _exit(126);
    }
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
    ChildOutput output;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (!output.TakeOver()) {
            _exit(126);
        }
        ReplyAndExit(pipeEnds[1], call);
    }
    output.Drain();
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
    ChildOutput output;
    const pid_t child = fork();
    if (child == 0) {
        if (!output.TakeOver()) {
            _exit(126);
        }
        ReplyAndExit(-1, [&] {
            call();
            return std::string();
        });
    }
    output.Drain();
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
    std::vector<char*> environment{reply.data()};
    for (char** variable = environ; *variable; ++variable) {
        environment.push_back(*variable);
    }
    environment.push_back(nullptr);
    ChildOutput output;
    const pid_t child = fork();
    if (child == 0) {
        ExecFresh(arguments, environment, pipeEnds[1], output, fileSizeLimit);
    }
    output.Drain();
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
    while (!(enough && enough(text))) {
        if (!ReadableBefore(fd, deadline)) {
            return false;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EINTR)) {
            break;
        }
        text.append(buffer, std::size_t(std::max<ssize_t>(n, 0)));
    }
    return true;
}

std::optional<int> EndChildBefore(pid_t child, ChildDeadline deadline)
{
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
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return ended ? std::optional<int>(status) : std::nullopt;
}
