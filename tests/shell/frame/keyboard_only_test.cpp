// The program worked with the keyboard alone, on the bridge sample: the context-menu keys open the active
// data window's context menu at the window, and the page keys move between the pages as between a tab
// widget's, around the ends.
#include "channels/ui/base_wnd.h"
#include "shell/bridge_sample.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// A menu as it came up: its items' command ids and where it showed.
struct ShownMenu
{
    std::vector<int> items;
    QPoint at;
};

std::vector<int> ItemsOf(const QMenu& menu)
{
    std::vector<int> items;
    for (const QAction* action : menu.actions()) {
        items.push_back(action->isSeparator() ? 0 : GetCommandId(action));
    }
    return items;
}

class KeyboardOnly : public BridgeProgram
{
protected:
    // The key as the window system hands it to the main window: to the widget with the focus, and on
    // to its parents while none takes it.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(frame->windowHandle(), &event);
        Settle();
    }

    // The menu that `bringUp` brings up, closed again with Escape; nothing when none came up.
    std::optional<ShownMenu> MenuOf(const std::function<void()>& bringUp)
    {
        std::optional<ShownMenu> shown;
        // The look goes with the menu: a menu that never came up leaves nothing behind.
        const QObject scope;
        QTimer::singleShot(0, &scope, [&shown] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                return;
            }
            shown = ShownMenu{ItemsOf(*menu), menu->pos()};
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(menu, &escape);
        });
        bringUp();
        return shown;
    }

    // A left click into the window's inside, as the user makes it the one worked with.
    void ClickInto(CChildWnd& window)
    {
        QWidget& view = *window.GetView();
        SendMouse(view, QEvent::MouseButtonPress, view.rect().center());
        SendMouse(view, QEvent::MouseButtonRelease, view.rect().center());
        Settle();
    }

    QTabBar& Tabs() const { return *frame->GetPane(0)->GetTabStrip(); }
    // The page the main pane shows and the tab highlighted, "page 1 tab 1".
    std::string Shown() const
    {
        int highlighted = -1;
        for (int tab = 0; tab < Tabs().count(); ++tab) {
            if (frame->GetPane(0)->IsTabHighlighted(tab)) {
                highlighted = tab;
            }
        }
        return "page " + std::to_string(root->GetChannelsList()->GetActivePage(0)) + " tab " +
               std::to_string(highlighted);
    }
    std::string ShownTab(int tab) const
    {
        return "page " + std::to_string(frame->GetTabPage(tab)) + " tab " + std::to_string(tab);
    }
};

// Shift+F10, the Menu key and the platform's keyboard context-menu event each open the context menu of
// the window clicked into last, once, at that window's top left corner, wherever the focus lies in the
// main window; with every window closed they open none.
TEST_F(KeyboardOnly, TheContextMenuKeysOpenTheActiveWindowsMenuAtTheWindow)
{
    const std::vector<CChildWnd*> windows = frame->GetPaneView(0)->DataWindows();
    ASSERT_GE(windows.size(), 2u);
    const auto keys = [this](int trigger) {
        switch (trigger) {
        case 0:
            Press(Qt::Key_F10, Qt::ShiftModifier);
            break;
        case 1:
            Press(Qt::Key_Menu);
            break;
        default: {
            QWidget* focus = frame->focusWidget() ? frame->focusWidget() : frame;
            QContextMenuEvent event(QContextMenuEvent::Keyboard, focus->rect().center(),
                                    focus->mapToGlobal(focus->rect().center()));
            QApplication::sendEvent(focus, &event);
            Settle();
        }
        }
    };
    for (CChildWnd* window : {windows[1], windows[0]}) {
        ClickInto(*window);
        ASSERT_EQ(frame->GetActiveDataWindow(), window);
        const std::unique_ptr<QMenu> own = window->BuildContextMenu();
        ASSERT_NE(own, nullptr);
        const QPoint corner = window->GetView()->mapToGlobal(QPoint(0, 0));
        for (QWidget* focus : {static_cast<QWidget*>(window->GetView()), static_cast<QWidget*>(frame)}) {
            focus->setFocus();
            for (int trigger = 0; trigger < 3; ++trigger) {
                SCOPED_TRACE("trigger " + std::to_string(trigger) + ", the focus on " +
                             focus->metaObject()->className());
                const std::optional<ShownMenu> shown = MenuOf([&] { keys(trigger); });
                ASSERT_TRUE(shown.has_value()) << "no menu";
                EXPECT_EQ(shown->items, ItemsOf(*own));
                EXPECT_EQ(shown->at, corner);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a second menu";
            }
        }
    }
}

// Ctrl+PgDn and Ctrl+Tab show the next page, Ctrl+PgUp and Ctrl+Shift+Tab the one before, around the ends,
// as a click on its tab shows it.
TEST_F(KeyboardOnly, ThePageKeysMoveBetweenThePagesAroundTheEnds)
{
    const int count = Tabs().count();
    ASSERT_GE(count, 3);
    Tabs().setCurrentIndex(0);
    Settle();
    ASSERT_EQ(Shown(), ShownTab(0));
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int step;
    } keys[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, 1},
        {Qt::Key_Tab, Qt::ControlModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, -1},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE("key " + std::to_string(key.key));
        int tab = 0;
        for (int press = 0; press <= count; ++press) {
            Press(key.key, key.modifiers);
            tab = (tab + key.step + count) % count;
            EXPECT_EQ(Shown(), ShownTab(tab)) << "press " << press;
        }
        Tabs().setCurrentIndex(0);
        Settle();
    }
}

} // namespace
