/*
 * Holds the middle level of the source tree: a sub owns its indexes, points back to its main
 * source and finds things by a linear search in insertion order. Full names are built upward by
 * asking the parent for its part, while Write goes down, nesting the indexes inside the sub's
 * block.
 */
#include "events/src_sub.h"

#include "core/text_utils.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_text.h"

CSSrc::CSSrc(int number, CMSrc* parent, const std::string& name)
    : m_number(number), m_name(QuoteSafe(name)), m_parent(parent)
{}

CSSrc::~CSSrc() = default;

void CSSrc::SetName(const std::string& name)
{
    m_name = QuoteSafe(name);
}

void CSSrc::SetComment(const std::string& comment)
{
    m_comment = QuoteSafe(comment);
}

std::string CSSrc::GetFullName(bool showNumber, bool showName, bool withMain) const
{
    std::string text;
    if (withMain) {
        // The main's part obeys the same flags: main 2 "Radio" and sub 3 "Left" give "[2] Radio ::
        // [3] Left".
        text = m_parent->GetName(showNumber, showName) + " :: ";
    }
    if (showNumber && showName) {
        AppendFormat(text, "[%d] %s", m_number, m_name.c_str());
    } else if (showNumber) {
        AppendFormat(text, "[%d]", m_number);
    } else {
        text += m_name;
    }
    return text;
}

CISrc* CSSrc::FindIndex(int number) const
{
    for (const auto& index : m_indexes) {
        if (index->GetNumber() == number) {
            return index.get();
        }
    }
    return nullptr;
}

CESrc* CSSrc::FindEventSource(int eventType, int index) const
{
    // The search goes on past an index that has the number but lacks the type, so a later index of
    // the same number can still supply it; FindIndex stops at the first.
    for (const auto& element : m_indexes) {
        if (element->GetNumber() == index) {
            if (CESrc* source = element->FindEventSource(eventType)) {
                return source;
            }
        }
    }
    return nullptr;
}

CISrc* CSSrc::AddIndex(std::unique_ptr<CISrc> index)
{
    m_indexes.push_back(std::move(index));
    return m_indexes.back().get();
}

void CSSrc::Write(std::string& out) const
{
    AppendFormat(out, "    SUB (%s) = {\n      NAME = \"%s\"\n", FileInt(m_number).c_str(), m_name.c_str());
    if (!m_comment.empty()) {
        AppendFormat(out, "      COMMENT = \"%s\"\n", m_comment.c_str());
    }
    for (const auto& index : m_indexes) {
        index->Write(out);
    }
    out += "    }\n";
}
