/*
 * Keeps the index names of one event type as an ordered vector, parsed from text by IndEvent and
 * joined again by GetText. Row arguments out of range change nothing. The row to select after a
 * change is found by name and not by position, so among repeated names it can be an earlier one.
 */
#include "dialogs/properties/event_index_selection.h"

#include "conning/ind_event.h"

#include <algorithm>
#include <utility>

CEventIndexSelection::CEventIndexSelection(const std::string& indexText)
    : m_names(IndEvent(0, indexText).GetIndexNames())
{}

int CEventIndexSelection::InitialSelection() const
{
    if (m_names.empty()) {
        return -1;
    }
    // The last name begins with itself, so the search always finds a row. With "AB", "C", "A" it
    // gives 0, because "AB" begins with "A".
    const std::string& last = m_names.back();
    const auto found = std::find_if(m_names.begin(), m_names.end(),
                                    [&](const std::string& name) { return name.starts_with(last); });
    return int(found - m_names.begin());
}

int CEventIndexSelection::Add(const std::string& name)
{
    m_names.push_back(name);
    return FirstEqual(name);
}

void CEventIndexSelection::Remove(int row)
{
    if (row >= 0 && row < int(m_names.size())) {
        m_names.erase(m_names.begin() + row);
    }
}

int CEventIndexSelection::MoveUp(int row)
{
    if (row <= 0 || row >= int(m_names.size())) {
        return row;
    }
    std::swap(m_names[std::size_t(row)], m_names[std::size_t(row - 1)]);
    // With A, B, A, moving row 2 up gives A, A, B and returns 0, not 1: the first A is the one
    // selected.
    return FirstEqual(m_names[std::size_t(row - 1)]);
}

int CEventIndexSelection::MoveDown(int row)
{
    if (row < 0 || row + 1 >= int(m_names.size())) {
        return row;
    }
    std::swap(m_names[std::size_t(row)], m_names[std::size_t(row + 1)]);
    return FirstEqual(m_names[std::size_t(row + 1)]);
}

std::string CEventIndexSelection::GetText() const
{
    std::string text;
    for (const std::string& name : m_names) {
        for (const char c : name) {
            // Blanks and tabs inside a name go too, so "A B" is written as "AB".
            if (c != ' ' && c != '\t') {
                text += c;
            }
        }
        text += ',';
    }
    // Each name added a comma after itself and the last one is surplus. An empty list has none,
    // and pop_back on an empty string is undefined.
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

int CEventIndexSelection::FirstEqual(const std::string& name) const
{
    return int(std::find(m_names.begin(), m_names.end(), name) - m_names.begin());
}
