#pragma once

#include <string>
#include <vector>

class IEventTypes;
class IndEventList;

// One chosen event type of the selector: the type's name and its index names joined by ",".
struct ChosenEventType
{
    std::string name;
    std::string indexText;
};

// What the event-type selector edits, without its widgets: the registered types by value-kind tab and
// the ordered list of chosen types, each chosen once.
class CEventTypeSelection
{
public:
    explicit CEventTypeSelection(const IEventTypes& types) : m_types(types) {}

    // One tab per value kind, then "All".
    int GetTabCount() const;
    // The tab's text: the value kind's code, or "All".
    std::string GetTabText(int tab) const;
    // The registered types (by number) of the value kind, or all of them on the last tab.
    std::vector<int> TypesOfTab(int tab) const;

    void Load(const IndEventList& list);
    const std::vector<ChosenEventType>& Rows() const { return m_rows; }
    // Appends the type with no index names unless a row has exactly that name; the new row, or -1.
    int Add(const std::string& name);
    void Remove(int row);
    // The row one place up or down; its new place (the same at either end).
    int MoveUp(int row);
    int MoveDown(int row);
    void SetIndexText(int row, const std::string& text);
    // The list gets the rows whose type the registry still knows, in order.
    void Store(IndEventList& list) const;

private:
    const IEventTypes& m_types;
    std::vector<ChosenEventType> m_rows;
};
