#pragma once

#include <deque>
#include <string>
#include <vector>

// One line of a text window, as shown (tabs already replaced).
struct CStringExInfo
{
    std::string text;
    bool selected = false;
};

// The lines of one text window, oldest first, with their selection. A deque gives every index at
// once, so a paint loop over the visible lines needs no cache of the last position.
class CTextLineBuffer
{
public:
    void RemoveAll();
    // The selected count drops when the removed line was selected; nothing without lines.
    void RemoveOldest();
    // A new unselected line.
    void Append(std::string text);
    // Null for a negative index or one past the end.
    const CStringExInfo* GetAt(int index) const;
    int GetCount() const { return int(m_lines.size()); }
    int GetSelectedCount() const { return m_selectedCount; }
    void SelectAll(bool select);
    // Lines first..last that exist, either order of the ends.
    void SelectRange(int first, int last, bool select);
    // "\n" followed by the line, for every selected line in order.
    std::string GetSelectedText() const;
    // Appends the text of every line, oldest first.
    void ExportLines(std::vector<std::string>& lines) const;
    // Appends every string as an unselected line.
    void ImportLines(const std::vector<std::string>& lines);
    // The lines are the program's own messages, which may name files, rather than recorded texts.
    void SetMessageLines(bool messages) { m_messageLines = messages; }
    bool HoldsMessageLines() const { return m_messageLines; }

private:
    std::deque<CStringExInfo> m_lines;
    int m_selectedCount = 0;
    bool m_messageLines = false;
};
