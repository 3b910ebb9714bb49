/*
 * Holds the chosen event types as rows of name and index text, and tells which registered types
 * belong on a tab. Load turns the type numbers of an event list into names, the edits work on the
 * rows, and Store finds the numbers again by name. The registry is kept by reference and has to
 * outlive the object. Row arguments out of range change nothing.
 */
#include "dialogs/properties/event_type_selection.h"

#include "conning/ind_event.h"
#include "core/event_types.h"

#include <algorithm>
#include <utility>

int CEventTypeSelection::GetTabCount() const
{
    // The extra tab is "All", right after the value kinds: with 4 kinds there are 5 tabs, and tab
    // 4 is "All".
    return m_types.GetValueKindCount() + 1;
}

std::string CEventTypeSelection::GetTabText(int tab) const
{
    const char* code = tab < m_types.GetValueKindCount() ? m_types.GetValueKindCode(tab) : nullptr;
    return code ? code : "All";
}

std::vector<int> CEventTypeSelection::TypesOfTab(int tab) const
{
    // Numbers the registry keeps empty (its first, cleared entries) are no type.
    std::vector<int> types;
    const bool all = tab == m_types.GetValueKindCount();
    for (int type = 0; type < m_types.GetCount(); ++type) {
        // A tab's index is also the number of its value kind, so the two are compared directly.
        if (m_types.GetName(type) && (all || m_types.GetRecordIntB(type) == tab)) {
            types.push_back(type);
        }
    }
    return types;
}

void CEventTypeSelection::Load(const IndEventList& list)
{
    m_rows.clear();
    for (const IndEvent& event : list) {
        // A type number without a name becomes a row with an empty name, keeping its index text.
        // Rows are taken as they come, without the check for repeats that Add makes.
        const char* name = m_types.GetName(event.GetEventType());
        m_rows.push_back({name ? name : "", event.GetIndexText()});
    }
}

int CEventTypeSelection::Add(const std::string& name)
{
    if (std::any_of(m_rows.begin(), m_rows.end(),
                    [&](const ChosenEventType& row) { return row.name == name; })) {
        return -1;
    }
    m_rows.push_back({name, ""});
    return int(m_rows.size()) - 1;
}

void CEventTypeSelection::Remove(int row)
{
    if (row >= 0 && row < int(m_rows.size())) {
        m_rows.erase(m_rows.begin() + row);
    }
}

int CEventTypeSelection::MoveUp(int row)
{
    if (row <= 0 || row >= int(m_rows.size())) {
        return row;
    }
    std::swap(m_rows[std::size_t(row)], m_rows[std::size_t(row - 1)]);
    // The new place is known from the swap, so no search by name is needed.
    return row - 1;
}

int CEventTypeSelection::MoveDown(int row)
{
    if (row < 0 || row + 1 >= int(m_rows.size())) {
        return row;
    }
    std::swap(m_rows[std::size_t(row)], m_rows[std::size_t(row + 1)]);
    return row + 1;
}

void CEventTypeSelection::SetIndexText(int row, const std::string& text)
{
    if (row >= 0 && row < int(m_rows.size())) {
        m_rows[std::size_t(row)].indexText = text;
    }
}

void CEventTypeSelection::Store(IndEventList& list) const
{
    // Emptying the list first makes the rows replace its contents instead of adding to them. A
    // name for which FindByName gives 0 is left out.
    list.RemoveAll();
    for (const ChosenEventType& row : m_rows) {
        if (const int type = m_types.FindByName(row.name); type != 0) {
            list.Add(type, row.indexText);
        }
    }
}
