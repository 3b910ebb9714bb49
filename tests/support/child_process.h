#pragma once

#include <functional>
#include <optional>
#include <string>

// Runs the call in a child process of its own (fork), so that what it changes of the process (a
// resource limit, a signal's handling) ends with the child. The text the call returned; nothing when
// the child did not end normally.
std::optional<std::string> RunInChildProcess(const std::function<std::string()>& call);
