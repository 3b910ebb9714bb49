#include "channels/ui/picture_view.h"
#include "shell/bridge_sample.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_view.h"
#include "shell/frame/menus.h"
#include "shell/frame/sub_main_view.h"
#include "shell/frame/sys_command.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// What of a window the frame's commands change.
struct Look
{
    bool caption;
    int zoom;
    QRect geometry;

    friend bool operator==(const Look&, const Look&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Look& look)
    {
        const QRect& g = look.geometry;
        return out << "caption " << look.caption << " zoom " << look.zoom << " at " << g.x() << "," << g.y()
                   << " " << g.width() << "x" << g.height();
    }
};

Look LookOf(const CChildWnd& window)
{
    return {window.GetCaptionFlag(), window.GetZoomLevel(), window.geometry()};
}

// A window's own menus, as the user brings them up on it.
enum class Menu
{
    context,
    system
};

// The bridge sample's Video page with its two picture windows, the second of them clicked into last.
class WindowMenuTarget : public BridgeProgram
{
protected:
    void SetUp() override
    {
        BridgeProgram::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        std::vector<CChildWnd*> pictures;
        for (CChildWnd* window : Desktop()->DataWindows()) {
            if (dynamic_cast<CPictureView*>(window->GetView())) {
                pictures.push_back(window);
            }
        }
        ASSERT_EQ(pictures.size(), 2u);
        first = pictures[1];
        second = pictures[0];
    }

    CMainView* Desktop() const { return frame->GetPaneView(0); }

    // A left click into the window, as the user makes it the one worked with.
    void ClickInto(CChildWnd& window)
    {
        QWidget& view = *window.GetView();
        SendMouse(view, QEvent::MouseButtonPress, view.rect().center());
        SendMouse(view, QEvent::MouseButtonRelease, view.rect().center());
        Settle();
    }

    // Brings up the window's menu and hands its items to `pick` while it shows; the item `pick` returns
    // is chosen, none closes the menu.
    void WithMenu(CChildWnd& window, Menu menu, const std::function<QAction*(const QList<QAction*>&)>& pick)
    {
        // The look goes with the menu: a menu that never came up leaves nothing behind.
        const QObject scope;
        QTimer::singleShot(0, &scope, [&pick] {
            auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!shown) {
                return;
            }
            QAction* chosen = pick(shown->actions());
            if (chosen) {
                shown->setActiveAction(chosen);
            }
            QKeyEvent key(QEvent::KeyPress, chosen ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(shown, &key);
        });
        if (menu == Menu::system) {
            TrackButtonMenu(&window, true, false);
        } else {
            // The right button pressed in the window, as the platform turns it into the context menu.
            QWidget& view = *window.GetView();
            const QPoint inside = view.rect().center();
            SendMouse(view, QEvent::MouseButtonPress, inside, Qt::RightButton);
            QContextMenuEvent event(QContextMenuEvent::Mouse, inside, view.mapToGlobal(inside));
            QApplication::sendEvent(&view, &event);
            SendMouse(view, QEvent::MouseButtonRelease, inside, Qt::RightButton);
        }
        Settle();
    }

    // Brings up the window's menu and chooses the item of that text; false when no menu came up or it
    // had no such item enabled.
    bool Choose(CChildWnd& window, Menu menu, const QString& item)
    {
        bool chosen = false;
        WithMenu(window, menu, [&chosen, &item](const QList<QAction*>& actions) -> QAction* {
            const auto it = std::find_if(actions.begin(), actions.end(), [&item](const QAction* action) {
                return action->text() == item && action->isEnabled();
            });
            chosen = it != actions.end();
            return chosen ? *it : nullptr;
        });
        return chosen;
    }

    // Whether the window's menu shows the item of that text enabled; nullopt when it has no such item.
    std::optional<bool> Offers(CChildWnd& window, Menu menu, const QString& item)
    {
        std::optional<bool> enabled;
        WithMenu(window, menu, [&enabled, &item](const QList<QAction*>& actions) -> QAction* {
            for (const QAction* action : actions) {
                if (action->text() == item) {
                    enabled = action->isEnabled();
                }
            }
            return nullptr;
        });
        return enabled;
    }

    void ShowPage(int page)
    {
        frame->GetPane(0)->GetTabStrip()->setCurrentIndex(frame->GetPageTab(page));
        Settle();
    }

    // In full screen the main frame covers the screen, the window its whole desktop and its picture the
    // window's inside, where the desktop shows the picture's own pixels.
    void ExpectFillsTheScreen(CChildWnd& window)
    {
        EXPECT_TRUE(frame->IsFullScreen());
        EXPECT_TRUE(frame->isFullScreen());
        EXPECT_EQ(frame->geometry(), frame->screen()->geometry());
        CMainView* desktop = Desktop();
        EXPECT_EQ(desktop->TopDataWindow(), &window);
        EXPECT_TRUE(window.IsFullScreenLook());
        EXPECT_EQ(window.geometry(), desktop->rect());
        EXPECT_EQ(window.GetView()->geometry(), window.GetClientRect());
        const QImage seen = desktop->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage own = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect picture = window.GetClientRect();
        EXPECT_EQ(own.copy(picture), seen.copy(picture));
    }

    CChildWnd* first = nullptr;
    CChildWnd* second = nullptr;
};

// The same on a desktop of two monitors side by side, where the pictures offer "Second screen".
class WindowMenuTargetTwoMonitors : public WindowMenuTarget
{
protected:
    QSize ScreenSize() const override { return {2048, 768}; }
};

// "Full screen" of a window's own menu shows that window, not the one clicked into last, and the same
// item of its menu brings the page back as it was.
TEST_F(WindowMenuTarget, FullScreenShowsTheWindowWhoseMenuItIs)
{
    const std::pair<Menu, const char*> items[] = {{Menu::context, "Full screen"},
                                                  {Menu::system, "&Full screen"}};
    for (const auto& [menu, item] : items) {
        SCOPED_TRACE(item);
        ClickInto(*second);
        ASSERT_EQ(Desktop()->TopDataWindow(), second);
        const Look firstBefore = LookOf(*first);
        const Look secondBefore = LookOf(*second);

        ASSERT_TRUE(Choose(*first, menu, item));
        ExpectFillsTheScreen(*first);
        EXPECT_FALSE(second->IsFullScreenLook());
        EXPECT_EQ(LookOf(*second), secondBefore);

        ASSERT_TRUE(Choose(*first, menu, item));
        EXPECT_FALSE(frame->IsFullScreen());
        EXPECT_FALSE(first->IsFullScreenLook());
        EXPECT_EQ(LookOf(*first), firstBefore);
        EXPECT_EQ(LookOf(*second), secondBefore);
    }
}

// The caption and the zoom steps of a window's menu change that window alone.
TEST_F(WindowMenuTarget, CaptionAndZoomStepsChangeTheWindowWhoseMenuItIs)
{
    const struct
    {
        Menu menu;
        const char* item;
        bool captionToggled;
        int zoomBy;
    } items[] = {{Menu::context, "Caption", true, 0},
                 {Menu::system, "Ca&ption", true, 0},
                 {Menu::system, "Zoom &up", false, 1},
                 {Menu::system, "Zoom &down", false, -1}};
    for (const auto& c : items) {
        SCOPED_TRACE(c.item);
        ClickInto(*second);
        ASSERT_EQ(Desktop()->TopDataWindow(), second);
        const Look firstBefore = LookOf(*first);
        const Look secondBefore = LookOf(*second);

        ASSERT_TRUE(Choose(*first, c.menu, c.item));
        EXPECT_EQ(first->GetCaptionFlag(), firstBefore.caption != c.captionToggled);
        EXPECT_EQ(first->GetZoomLevel(), firstBefore.zoom + c.zoomBy);
        EXPECT_NE(first->size(), firstBefore.geometry.size());
        EXPECT_EQ(LookOf(*second), secondBefore);
        EXPECT_FALSE(frame->IsFullScreen());
    }
}

// "Second screen" of a window's system menu is grey, as View > Second Screen is: the main frame's second
// screen does nothing. The system command leaves every window as it was, the one on top included.
TEST_F(WindowMenuTargetTwoMonitors, SecondScreenIsGreyAsInTheViewMenu)
{
    ClickInto(*second);
    ASSERT_EQ(Desktop()->TopDataWindow(), second);
    const Look firstBefore = LookOf(*first);
    const Look secondBefore = LookOf(*second);

    frame->UpdateCommandUI();
    EXPECT_FALSE(frame->GetCommands().Action(CMainFrame::kSecondScreenCommand)->isEnabled());
    EXPECT_EQ(Offers(*first, Menu::system, "&Second screen"), std::optional<bool>(false));
    first->OnSysCommand(kScSecondScreen);
    Settle();
    EXPECT_EQ(Desktop()->TopDataWindow(), second);
    EXPECT_EQ(LookOf(*first), firstBefore);
    EXPECT_EQ(LookOf(*second), secondBefore);
    EXPECT_FALSE(frame->IsFullScreen());
}

// The readouts of the Navigation page and the conning display of the Composite page cannot go full
// screen: their context menu greys "Full screen" as View > Full Screen does for them, and their system
// menu has no such item. The pictures of the Video page offer it in every menu.
TEST_F(WindowMenuTarget, FullScreenIsOfferedInAWindowsMenusOnlyWhereItActs)
{
    constexpr int kNavigationPage = 1;
    constexpr int kCompositePage = 3;
    const struct
    {
        int page;
        bool fullScreen;
    } pages[] = {{kNavigationPage, false}, {kCompositePage, false}, {0, true}};
    for (const auto& c : pages) {
        SCOPED_TRACE(c.page);
        ShowPage(c.page);
        const std::vector<CChildWnd*> windows = Desktop()->DataWindows();
        ASSERT_FALSE(windows.empty());
        for (CChildWnd* window : windows) {
            ClickInto(*window);
            frame->UpdateCommandUI();
            EXPECT_EQ(Action(CMainFrame::kFullScreenCommand)->isEnabled(), c.fullScreen);
            EXPECT_EQ(Offers(*window, Menu::context, "Full screen"), std::optional<bool>(c.fullScreen));
            EXPECT_EQ(Offers(*window, Menu::system, "&Full screen"),
                      c.fullScreen ? std::optional<bool>(true) : std::nullopt);
            EXPECT_EQ(Choose(*window, Menu::context, "Full screen"), c.fullScreen);
            EXPECT_EQ(frame->IsFullScreen(), c.fullScreen);
            frame->SetFullScreen(5);
        }
    }
}

} // namespace
