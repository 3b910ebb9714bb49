#pragma once

class QAction;
class QMenu;
class QWidget;

// Every menu item carries its command number.
void SetCommandId(QAction* action, int id);
// 0 for an item without one.
int GetCommandId(const QAction* action);

// One item of a fixed menu: its command number and text; command 0 is a separator.
struct MenuEntry
{
    int id;
    const char* text;
};

// Appends the entries from `first` up to `last` to `menu`.
void AppendMenuEntries(QMenu* menu, const MenuEntry* first, const MenuEntry* last);
// The item of `menu` that carries command `id`; nullptr when none does.
QAction* FindCommandItem(const QMenu* menu, int id);

// Appends a copy of every item of `source` to `target`, emptied first when `emptyTarget` is set:
// separators, items with their text and command number (not their check or enable state), and
// submenus copied in full. The number of items of `source`; 0 when either menu is missing.
int CopyMenuItems(QMenu* target, const QMenu* source, bool emptyTarget);

// A window with a system menu, whose commands it carries out as system commands.
class ISystemMenuOwner
{
public:
    virtual QMenu* GetSystemMenu() = 0;
    virtual void OnSysCommand(int command) = 0;

protected:
    ~ISystemMenuOwner() = default;
};

// Pops up the window's system menu at the top-left corner of its client area and returns the
// chosen command (0 for none). With `send` the window carries the command out at once, with `post`
// after the current event. 0 without a menu when the window has no system menu.
int TrackButtonMenu(QWidget* window, bool send, bool post);
