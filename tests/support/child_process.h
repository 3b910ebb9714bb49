#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>

// How long a test's child process may run: generous, since CI may run on two loaded cores.
inline constexpr std::chrono::milliseconds kChildBound = std::chrono::minutes(2);

using ChildDeadline = std::chrono::steady_clock::time_point;

// Runs the call in a child process of its own (fork), so that what it changes of the process (a
// resource limit, a signal's handling) ends with the child. The text the call returned; nothing when
// the child did not end normally. A child still running after `bound` is killed, and the running test
// fails saying so. A fork carries none of the parent's threads: once this process has painted, a call
// that paints may wait for ever on painting threads the child lacks, so the whole program runs in
// RunCaseInFreshProcess instead.
std::optional<std::string> RunInChildProcess(const std::function<std::string()>& call,
                                             std::chrono::milliseconds bound = kChildBound);

// Runs the call in a child process of its own (fork) to its end: the child's wait status, to tell how
// it ended (killed by a signal, say); nothing when it overran `bound` and was killed as above.
std::optional<int> EndOfChildProcess(const std::function<void()>& call,
                                     std::chrono::milliseconds bound = kChildBound);

// Runs the case `name` ("Suite.Case") of this test program alone in a fresh process (exec) under the
// given file-size limit, with SIGXFSZ at its default as a shell leaves it. The text the case handed to
// ReplyToParent; nothing when the process did not end normally. Bounded as RunInChildProcess.
std::optional<std::string> RunCaseInFreshProcess(const std::string& name,
                                                 rlim_t fileSizeLimit = RLIM_INFINITY,
                                                 std::chrono::milliseconds bound = kChildBound);
// Whether this process is one that RunCaseInFreshProcess started.
bool InFreshProcess();
void ReplyToParent(const std::string& text);

// For a test's own child: reads what it writes to `fd` until `enough` holds of all read so far or the
// pipe ends; false when the deadline came first.
bool ReadBefore(int fd, std::string& text, ChildDeadline deadline,
                const std::function<bool(const std::string&)>& enough = {});
// Waits for the child's end: its wait status. A child still running at the deadline is killed, and the
// running test fails saying so; nothing then.
std::optional<int> EndChildBefore(pid_t child, ChildDeadline deadline);
