#include "support/child_process.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void ReplyAndExit(int fd, const std::function<std::string()>& call)
{
    std::string text;
    try {
        text = call();
    } catch (...) {
        _exit(3);
    }
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            _exit(2);
        }
        done += std::size_t(n);
    }
    // Without the parent's exit handlers: the child's end is the parent's business.
    _exit(0);
}

} // namespace

std::optional<std::string> RunInChildProcess(const std::function<std::string()>& call)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        ReplyAndExit(pipeEnds[1], call);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n = 0; child > 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) {
            text.append(buffer, std::size_t(n));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return text;
}
