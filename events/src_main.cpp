/*
 * Holds the top level of the source tree: a main source owns its subs and searches them in the
 * order they were added. Event source lookups and writing pass down to the subs in turn. Names go
 * through QuoteSafe because Write puts them between double quotes.
 */
#include "events/src_main.h"

#include "core/text_utils.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_sub.h"
#include "events/src_text.h"

CMSrc::CMSrc(int number, const std::string& name, const CDispatcher* owner)
    : m_number(number), m_name(number == kInternalNumber ? kInternalName : QuoteSafe(name)), m_owner(owner)
{}

// Defaulted here, where CSSrc is complete, since the list's unique_ptrs must be able to delete it.
CMSrc::~CMSrc() = default;

void CMSrc::SetName(const std::string& name)
{
    m_name = QuoteSafe(name);
}

std::string CMSrc::GetName(bool showNumber, bool showName) const
{
    if (m_number == kInternalNumber) {
        return kInternalName;
    }
    std::string text;
    if (showNumber && showName) {
        AppendFormat(text, "[%d] %s", m_number, m_name.c_str());
    } else if (showNumber) {
        AppendFormat(text, "[%d]", m_number);
    } else {
        text = m_name;
    }
    return text;
}

CSSrc* CMSrc::FindSub(int number) const
{
    for (const auto& sub : m_subs) {
        if (sub->GetNumber() == number) {
            return sub.get();
        }
    }
    return nullptr;
}

// The first sub with a match wins, so an index number used in several subs yields the earliest
// added.
CESrc* CMSrc::FindEventSource(int eventType, int index) const
{
    for (const auto& sub : m_subs) {
        if (CESrc* source = sub->FindEventSource(eventType, index)) {
            return source;
        }
    }
    return nullptr;
}

CSSrc* CMSrc::AddSub(std::unique_ptr<CSSrc> sub)
{
    m_subs.push_back(std::move(sub));
    return m_subs.back().get();
}

void CMSrc::Write(std::string& out) const
{
    AppendFormat(out, "  MAIN (%s) = {\n    NAME = \"%s\"\n", FileInt(m_number).c_str(), m_name.c_str());
    for (const auto& sub : m_subs) {
        sub->Write(out);
    }
    out += "  }\n";
}
