/*
 * Keeps a text window's lines and a running count of the selected ones, so that asking for the
 * count needs no walk over the lines. Each method that changes a selected flag or removes lines
 * has to adjust m_selectedCount with it.
 */
#include "channels/text_line_buffer.h"

#include <algorithm>

void CTextLineBuffer::RemoveAll()
{
    m_lines.clear();
    m_selectedCount = 0;
}

void CTextLineBuffer::RemoveOldest()
{
    if (m_lines.empty()) {
        return;
    }
    if (m_lines.front().selected) {
        --m_selectedCount;
    }
    m_lines.pop_front();
}

void CTextLineBuffer::Append(std::string text)
{
    m_lines.push_back({std::move(text), false});
}

// The pointer stays good while lines are appended or others are removed from the front, and ends
// with its own line.
const CStringExInfo* CTextLineBuffer::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? &m_lines[std::size_t(index)] : nullptr;
}

void CTextLineBuffer::SelectAll(bool select)
{
    for (CStringExInfo& line : m_lines) {
        line.selected = select;
    }
    m_selectedCount = select ? GetCount() : 0;
}

void CTextLineBuffer::SelectRange(int first, int last, bool select)
{
    if (first > last) {
        std::swap(first, last);
    }
    // With 4 lines, a range given as 5 to 2 becomes 2 to 3. On an empty buffer last is -1 and the
    // loop does not run.
    first = std::max(first, 0);
    last = std::min(last, GetCount() - 1);
    for (int i = first; i <= last; ++i) {
        CStringExInfo& line = m_lines[std::size_t(i)];
        // Only a line whose state really changes moves the count; selecting a selected line again
        // would otherwise count it twice.
        if (line.selected != select) {
            line.selected = select;
            m_selectedCount += select ? 1 : -1;
        }
    }
}

std::string CTextLineBuffer::GetSelectedText() const
{
    std::string text;
    for (const CStringExInfo& line : m_lines) {
        if (line.selected) {
            text += '\n';
            text += line.text;
        }
    }
    return text;
}

void CTextLineBuffer::ExportLines(std::vector<std::string>& lines) const
{
    for (const CStringExInfo& line : m_lines) {
        lines.push_back(line.text);
    }
}

void CTextLineBuffer::ImportLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        Append(line);
    }
}
