#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class CESrc;
class QTreeWidget;

// An entry of a list: its text and what it stands for (never 0).
struct ListEntry
{
    QString text;
    quintptr data = 0;
};

// An entry naming an event source by its full name.
ListEntry SourceEntry(CESrc* source);

// Follows a list's single selection in the order of a list's item notifications: the entry that lost
// the selection first (its controls disabled, then committed), then the new one (its controls
// enabled, then loaded); selecting the same entry again does neither. An entry is known by what it
// stands for.
class CListSelection : public QObject
{
public:
    struct Steps
    {
        std::function<void(bool enable)> enable;
        std::function<void(quintptr data)> commit;
        std::function<void(quintptr data)> load;
    };

    CListSelection(QTreeWidget& list, Steps steps);

    // What the selected entry stands for; 0 for none.
    quintptr Selected() const { return m_selected; }
    // Shows the entries in place of the list's items. The entry selected before is forgotten, not
    // left: emptying the list unselects nothing that could still be committed.
    void Fill(const std::vector<ListEntry>& entries);

private:
    void OnSelectionChanged();

    QTreeWidget& m_list;
    Steps m_steps;
    quintptr m_selected = 0;
};
