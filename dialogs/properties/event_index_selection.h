#pragma once

#include <string>
#include <vector>

// The ordered index names the event-index selector edits, without its widgets. A name may be chosen
// twice; after a change the first row equal to the changed one is the one to select.
class CEventIndexSelection
{
public:
    // The names of a comma-separated text; blanks and empty names are dropped.
    explicit CEventIndexSelection(const std::string& indexText = {});

    const std::vector<std::string>& Names() const { return m_names; }
    // The row to select on opening: the first that begins with the last name; -1 for none.
    int InitialSelection() const;
    // Appends the name (empty or repeated alike); the first row equal to it.
    int Add(const std::string& name);
    void Remove(int row);
    // Moves the row one place; the first row equal to the moved name.
    int MoveUp(int row);
    int MoveDown(int row);
    // The names joined by ",", without blanks.
    std::string GetText() const;

private:
    int FirstEqual(const std::string& name) const;

    std::vector<std::string> m_names;
};
