#pragma once

#include <functional>

// Runs the thread's events until the condition holds; false when it still does not after the bound.
// The bound only keeps a broken test from hanging: no test waits for a time of its own.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);
