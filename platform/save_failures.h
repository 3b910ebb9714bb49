#pragma once

#include <string>
#include <vector>

// One failed save is one message. While a CSaveFailures lives (the outermost one of the thread gathers
// for the ones inside it), each file that could not be saved is noted here rather than shown, so that
// the caller shows one box naming every file and its cause; a note made while none lives is shown at
// once. Notes that nobody took are shown as one box when the outermost one ends.
class CSaveFailures
{
public:
    CSaveFailures();
    ~CSaveFailures();
    CSaveFailures(const CSaveFailures&) = delete;
    CSaveFailures& operator=(const CSaveFailures&) = delete;

    // A failure in the system's words, "Unable to save \"<path>\"\n<cause>" and the like.
    static void Note(const std::string& failure);
    // The failures this one gathered so far, one after the other, which it then no longer shows; empty
    // when none, or when an outer one gathers.
    std::string Take();

private:
    CSaveFailures* m_outer;
    std::vector<std::string> m_failures;
};
