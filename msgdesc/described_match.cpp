/*
 * Matches one sentence and walks the message's scan items twice over the same numbered captures.
 * The constructor's walk pairs items with capture texts and joins the top-level index; Emit's walk
 * then makes the events, with m_capture as the shared cursor of its nested calls. Both walks must
 * count captures alike, or texts would land on the wrong items.
 */
#include "msgdesc/described_match.h"

#include "msgdesc/mp_message.h"
#include "msgdesc/pcre_pattern.h"

#include <cstring>

CDescribedMatch::CDescribedMatch(CMP_Message& message, const char* sentence) : m_message(message)
{
    CPcrePattern* expression = message.GetExpression();
    const int result = expression != nullptr && expression->IsCompiled()
                           ? expression->Match(sentence, std::strlen(sentence))
                           : 0;
    if (result <= 0) {
        return;
    }
    m_captures = CPcrePattern::GetSubstrings();
    // The match result counts the whole match as group 0: a result of 4 leaves groups 1 to 3, so
    // m_groups is 3.
    m_groups = result - 1;
    if (m_captures != nullptr) {
        Collect();
    }
}

CDescribedMatch::~CDescribedMatch()
{
    if (m_captures != nullptr) {
        pcre2_substring_list_free(const_cast<PCRE2_SPTR*>(m_captures));
    }
}

void CDescribedMatch::Collect()
{
    int capture = 0;
    const auto add = [&](CMP_Scan& item) {
        ++capture;
        m_values.push_back({&item, static_cast<CMP_Scan_Field&>(item).GetField(), Capture(capture)});
    };
    for (const auto& item : m_message.GetScans()) {
        if (capture >= m_groups) {
            break;
        }
        if (item->GetKind() == CMP_Scan::kRepeat) {
            const auto& repeat = static_cast<const CMP_Scan_Repeat&>(*item);
            // With 2 capturing items, 3 turns at most and 4 groups, turns 0 and 1 take captures 1
            // to 4 and turn 2 does not start.
            for (int turn = 0; turn < repeat.GetGreatest() && capture < m_groups; ++turn) {
                for (const auto& inner : repeat.GetItems()) {
                    if (inner->IsCapturing() && capture < m_groups) {
                        add(*inner);
                    }
                }
            }
        } else if (item->IsCapturing()) {
            add(*item);
            // INDEX items inside a repeat are left out here; they belong to their turn and are
            // joined by TurnIndex.
            if (item->GetKind() == CMP_Scan::kIndex) {
                m_index += m_index.empty() ? "" : "~";
                m_index += Capture(capture);
            }
        }
    }
}

void CDescribedMatch::Emit(CEventQueue& queue, CEvent* parent, CDispatcher* dispatcher)
{
    if (!IsMatched()) {
        return;
    }
    const FieldEmission emission{queue, parent, dispatcher, m_values};
    m_capture = 0;
    m_position = 0;
    // m_index is complete before the first event, so a field that stands ahead of the INDEX item
    // gets it as well.
    EmitItems(emission, m_message.GetScans(), m_index);
    for (CMP_Scan_Virtual* computed : m_message.GetVirtuals()) {
        computed->Extract(emission, m_index);
    }
}

void CDescribedMatch::EmitItems(const FieldEmission& emission,
                                const std::vector<std::unique_ptr<CMP_Scan>>& items, const std::string& index)
{
    for (const auto& item : items) {
        if (m_capture >= m_groups) {
            break;
        }
        if (item->GetKind() == CMP_Scan::kRepeat) {
            EmitRepeat(emission, static_cast<const CMP_Scan_Repeat&>(*item), index);
        } else {
            EmitItem(emission, *item, index);
        }
    }
}

void CDescribedMatch::EmitItem(const FieldEmission& emission, CMP_Scan& item, const std::string& index)
{
    if (!item.IsCapturing()) {
        return;
    }
    // Both counters move even for an empty text, which makes no event: the next item must still
    // find its own capture and its entry in m_values.
    const char* text = Capture(++m_capture);
    const std::size_t position = m_position++;
    switch (item.GetKind()) {
    case CMP_Scan::kField:
    case CMP_Scan::kBitField:
        if (*text != '\0') {
            static_cast<CMP_Scan_Field&>(item).Extract(emission, text, index, position);
        }
        break;
    case CMP_Scan::kIndex:
        item.SetValue(text);
        break;
    default:
        break;
    }
}

void CDescribedMatch::EmitRepeat(const FieldEmission& emission, const CMP_Scan_Repeat& repeat,
                                 const std::string& index)
{
    for (int turn = 0; turn < repeat.GetGreatest() && m_capture < m_groups; ++turn) {
        std::string turnIndex = TurnIndex(repeat);
        // A turn without index text is numbered from 0: under the index "7" the third turn becomes
        // "7~2", while a captured "15" gives "7~15".
        if (turnIndex.empty()) {
            turnIndex = std::to_string(turn);
        }
        if (!index.empty()) {
            turnIndex = index + "~" + turnIndex;
        }
        EmitItems(emission, repeat.GetItems(), turnIndex);
    }
}

// Looks ahead over the turn's captures with a copy of m_capture, because fields may stand before
// the INDEX item and the real cursor must stay at the turn's start.
std::string CDescribedMatch::TurnIndex(const CMP_Scan_Repeat& repeat) const
{
    std::string index;
    int capture = m_capture;
    for (const auto& inner : repeat.GetItems()) {
        if (!inner->IsCapturing()) {
            continue;
        }
        if (capture >= m_groups) {
            break;
        }
        ++capture;
        if (inner->GetKind() == CMP_Scan::kIndex) {
            index += index.empty() ? "" : "~";
            index += Capture(capture);
        }
    }
    return index;
}
