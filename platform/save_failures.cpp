/*
 * Gathers the failure texts of a thread in its outermost CSaveFailures, which g_gathering points
 * to. Inner objects register nothing, so their lists stay empty and their destructors show
 * nothing.
 */
#include "platform/save_failures.h"

#include "platform/message_box.h"

#include <algorithm>

namespace {

thread_local CSaveFailures* g_gathering = nullptr;

} // namespace

CSaveFailures::CSaveFailures() : m_outer(g_gathering)
{
    if (!m_outer) {
        g_gathering = this;
    }
}

CSaveFailures::~CSaveFailures()
{
    if (m_outer) {
        return;
    }
    // Cleared before the box appears, so that a later note is not added to an object being
    // destroyed.
    g_gathering = nullptr;
    if (const std::string text = Take(); !text.empty()) {
        AppMessageBox(text, MessageIcon::Error);
    }
}

void CSaveFailures::Note(const std::string& failure)
{
    if (!g_gathering) {
        AppMessageBox(failure, MessageIcon::Error);
        return;
    }
    std::vector<std::string>& failures = g_gathering->m_failures;
    // The same text is kept once, at its first place.
    if (std::find(failures.begin(), failures.end(), failure) == failures.end()) {
        failures.push_back(failure);
    }
}

std::string CSaveFailures::Take()
{
    std::string text;
    for (const std::string& failure : m_failures) {
        text += (text.empty() ? "" : "\n") + failure;
    }
    m_failures.clear();
    return text;
}
