/*
 * Keeps a list of texts and paints the one at the current index, with a variant that finds the
 * index by looking up a character. The text count has to be set before the texts, because a text
 * for a slot that doesn't exist is dropped.
 */
#include "instruments/ui/list_indicator.h"

CListIndicator::CListIndicator(int count, bool small) : CIndicator(small)
{
    SetCount(count);
}

void CListIndicator::SetCount(int count)
{
    // Replaces the whole list, so texts set earlier are lost, while m_index stays as it was. A
    // negative count gives an empty list.
    m_texts.assign(std::size_t(std::max(count, 0)), std::string());
}

void CListIndicator::SetItemText(int item, const std::string& text)
{
    if (item >= 0 && item < GetCount()) {
        m_texts[std::size_t(item)] = text;
    }
}

void CListIndicator::SetIndex(int item)
{
    m_index = item;
    ClearMarks();
}

QSize CListIndicator::Measure(CDC& dc, int)
{
    const SmallFont small(dc, IsSmall());
    QSize largest(0, 0);
    for (const std::string& text : m_texts) {
        largest = largest.expandedTo(dc.GetTextExtent(text));
    }
    return StoreSize(largest);
}

std::string CListIndicator::ContentText() const
{
    return m_index >= 0 && m_index < GetCount() ? m_texts[std::size_t(m_index)] : std::string();
}

void CListIndicator::DrawContent(CDC& dc, int)
{
    // The cell is erased before the index is checked, so an index outside the list leaves a blank
    // cell, not the previous text.
    Erase(dc);
    if (m_index >= 0 && m_index < GetCount()) {
        const SmallFont small(dc, IsSmall());
        dc.TextOut(GetPosition(), m_texts[std::size_t(m_index)]);
    }
}

CStateIndicator::CStateIndicator(int states, bool small) : CListIndicator(states + 1, small) {}

void CStateIndicator::SetCodes(const std::string& codes, const std::vector<std::string>& texts)
{
    m_codes = codes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SetItemText(int(i), texts[i]);
    }
}

void CStateIndicator::SetState(char code)
{
    // The position in m_codes doubles as the text index: with codes "AV", 'V' is found at 1 and
    // picks the second text.
    const std::size_t item = m_codes.find(code);
    if (item == std::string::npos) {
        SetOutOfRange();
    } else {
        SetIndex(int(item));
    }
}

void C2StateIndicator::SetStates(char code0, char code1, const std::string& text0, const std::string& text1)
{
    SetCodes({code0, code1}, {text0, text1});
}

void C3StateIndicator::SetStates(char code0, char code1, char code2, const std::string& text0,
                                 const std::string& text1, const std::string& text2)
{
    SetCodes({code0, code1, code2}, {text0, text1, text2});
}
