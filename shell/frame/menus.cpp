/*
 * Builds, searches, copies and pops up menus whose actions carry a command number in a dynamic
 * property. SetCommandId and GetCommandId are the access to that property here, so searching,
 * copying and running a chosen item all rest on the number and not on the text.
 */
#include "shell/frame/menus.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <algorithm>

namespace {

constexpr const char* kCommandIdProperty = "commandId";

} // namespace

void SetCommandId(QAction* action, int id)
{
    action->setProperty(kCommandIdProperty, id);
}

int GetCommandId(const QAction* action)
{
    // An action that never got the property yields an invalid variant, which converts to 0, the
    // same as a null action.
    return action ? action->property(kCommandIdProperty).toInt() : 0;
}

void AppendMenuEntries(QMenu* menu, const MenuEntry* first, const MenuEntry* last)
{
    for (const MenuEntry* entry = first; entry != last; ++entry) {
        if (entry->id == 0) {
            menu->addSeparator();
        } else {
            SetCommandId(menu->addAction(QString::fromLatin1(entry->text)), entry->id);
        }
    }
}

QAction* FindCommandItem(const QMenu* menu, int id)
{
    const QList<QAction*> actions = menu->actions();
    const auto it = std::find_if(actions.begin(), actions.end(), [id](const QAction* a) {
        // Separators read as number 0 and would otherwise match a search for 0. Submenus are not
        // searched.
        return !a->isSeparator() && GetCommandId(a) == id;
    });
    return it == actions.end() ? nullptr : *it;
}

int CopyMenuItems(QMenu* target, const QMenu* source, bool emptyTarget)
{
    if (!target || !source) {
        return 0;
    }
    if (emptyTarget) {
        target->clear();
    }
    const QList<QAction*> items = source->actions();
    for (const QAction* item : items) {
        if (item->isSeparator()) {
            target->addSeparator();
        } else if (const QMenu* submenu = item->menu()) {
            QMenu* copy = target->addMenu(item->text());
            CopyMenuItems(copy, submenu, true);
        } else {
            SetCommandId(target->addAction(item->text()), GetCommandId(item));
        }
    }
    // Only this level is counted: two plain items and a submenu of five give 3.
    return int(items.size());
}

int TrackButtonMenu(QWidget* window, bool send, bool post)
{
    // A cross cast from the widget to an unrelated interface; it gives null when the window does
    // not implement it.
    auto* owner = dynamic_cast<ISystemMenuOwner*>(window);
    QMenu* menu = owner ? owner->GetSystemMenu() : nullptr;
    if (!menu) {
        return 0;
    }
    // exec() blocks until the menu closes and returns null when nothing was chosen, which becomes
    // command 0.
    const int command = GetCommandId(menu->exec(window->mapToGlobal(window->contentsRect().topLeft())));
    if (command != 0 && send) {
        owner->OnSysCommand(command);
    }
    if (command != 0 && post) {
        // The owner is the same object as the window, so it may be used only while this pointer is
        // still set.
        QPointer<QWidget> alive(window);
        QTimer::singleShot(0, window, [alive, owner, command] {
            if (alive) {
                owner->OnSysCommand(command);
            }
        });
    }
    return command;
}
