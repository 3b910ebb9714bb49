/*
 * Owns the event sources of one index element, finds them by type or channel, builds the element's
 * display name and writes its block of the sources file. Sources enter through AddEventSource and
 * leave through DetachEventSource, which hands ownership back to the caller.
 */
#include "events/src_index.h"

#include "core/text_utils.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/src_text.h"

#include <algorithm>

CISrc::CISrc(int number, CSSrc* parent) : m_number(number), m_parent(parent) {}

CISrc::~CISrc() = default;

void CISrc::SetName(const std::string& name)
{
    m_name = QuoteSafe(name);
}

std::string CISrc::GetFullName(bool showNumber, bool showName, bool withMain, bool withSub)
{
    // Element 0 adds no name of its own: its sub or main stands for it, or "default" when neither
    // is asked for.
    if (m_number == 0) {
        if (withSub) {
            return m_parent->GetFullName(showNumber, showName, withMain);
        }
        return withMain ? m_parent->GetParent()->GetName(showNumber, showName) : "default";
    }
    if (m_name.empty()) {
        if (const CDispatcher* owner = m_parent->GetParent()->GetOwner()) {
            // The text is kept in m_name, so the lookup is not repeated once it gave one, and
            // Write then puts it out as NAME.
            m_name = QuoteSafe(owner->GetIndexText(m_number));
        }
    }
    std::string own = m_name;
    if (own.empty()) {
        // Number 7 without any name shows as "[7]".
        AppendFormat(own, "[%d]", m_number);
    }
    if (withSub) {
        return m_parent->GetFullName(showNumber, showName, withMain) + " :: " + own;
    }
    if (withMain) {
        return m_parent->GetParent()->GetName(showNumber, showName) + " :: " + own;
    }
    return own;
}

CESrc* CISrc::FindEventSource(int eventType) const
{
    const int at = FindEventSourcePosition(eventType);
    return at < 0 ? nullptr : m_eventSources[std::size_t(at)].get();
}

int CISrc::FindEventSourcePosition(int eventType) const
{
    for (std::size_t i = 0; i < m_eventSources.size(); ++i) {
        if (m_eventSources[i]->GetEventType() == eventType) {
            return int(i);
        }
    }
    return -1;
}

CESrc* CISrc::FindEventSourceWithChannel(const ISourceChannel* channel) const
{
    for (const auto& source : m_eventSources) {
        if (source->HasChannel(channel)) {
            return source.get();
        }
    }
    return nullptr;
}

CESrc* CISrc::AddEventSource(std::unique_ptr<CESrc> source)
{
    // The source must not be null, as the searches dereference the entries. The returned pointer
    // survives later additions, because a growing vector moves only the owning pointers.
    m_eventSources.push_back(std::move(source));
    return m_eventSources.back().get();
}

std::unique_ptr<CESrc> CISrc::DetachEventSource(const CESrc* source)
{
    const auto it = std::find_if(m_eventSources.begin(), m_eventSources.end(),
                                 [source](const auto& own) { return own.get() == source; });
    if (it == m_eventSources.end()) {
        return nullptr;
    }
    // Moved out before the erase, which would otherwise destroy the source. Its parent pointer
    // still names this element.
    std::unique_ptr<CESrc> taken = std::move(*it);
    m_eventSources.erase(it);
    return taken;
}

void CISrc::Write(std::string& out) const
{
    // An element made by a lookup alone carries nothing worth keeping.
    if (m_name.empty() && m_eventSources.empty()) {
        return;
    }
    AppendFormat(out, "      INDEX (%s) = {\n", FileInt(m_number).c_str());
    if (!m_name.empty()) {
        AppendFormat(out, "        NAME = \"%s\"\n", m_name.c_str());
    }
    for (const auto& source : m_eventSources) {
        source->Write(out);
    }
    out += "      }\n";
}
