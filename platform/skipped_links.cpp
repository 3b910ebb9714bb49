/*
 * Gathers the links a thread skipped in its outermost CSkippedLinks, which g_gathering points to,
 * and builds the texts that report them. Inner objects stay empty, since Note writes to the
 * registered one.
 */
#include "platform/skipped_links.h"

#include "platform/message_box.h"

namespace {

thread_local CSkippedLinks* g_gathering = nullptr;
const char* const kNotFollowed = "Symbolic links are not followed in recorder data or in the database store:";

} // namespace

CSkippedLinks::CSkippedLinks() : m_outer(g_gathering)
{
    if (!m_outer) {
        g_gathering = this;
    }
}

CSkippedLinks::~CSkippedLinks()
{
    if (m_outer) {
        return;
    }
    // Unregistered before the box is shown, so that later notes do not reach a dying object.
    g_gathering = nullptr;
    // Paths fetched with TakePaths are gone from the set, so they raise no box here.
    if (!m_paths.empty()) {
        ErrorBox(Text(m_paths));
    }
}

void CSkippedLinks::Note(const std::filesystem::path& link)
{
    if (g_gathering) {
        g_gathering->m_paths.insert(link.string());
    } else {
        ErrorBox(Text({link.string()}));
    }
}

std::string CSkippedLinks::Text(const std::set<std::string>& paths)
{
    std::string text = kNotFollowed;
    // The set gives the paths in sorted order, not in the order they were met.
    for (const std::string& path : paths) {
        text += "\nskipped the link \"" + path + "\"";
    }
    return text;
}

std::string CSkippedLinks::RefusedText(const std::filesystem::path& link)
{
    return std::string(kNotFollowed) + "\n\"" + link.string() +
           "\" is a link, so nothing is read or written there.";
}
