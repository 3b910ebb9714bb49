#include "channels/ui/picture_view.h"
#include "shell/bridge_sample.h"
#include "shell/colors.h"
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

    // A left click where the user sees the window's inside: the first point of a coarse grid over its
    // data window that no other window covers.
    void ClickOnTheScreen(CChildWnd& window)
    {
        QWidget& view = *window.GetView();
        for (int y = view.height() / 8; y < view.height(); y += view.height() / 4) {
            for (int x = view.width() / 8; x < view.width(); x += view.width() / 4) {
                QWidget* under = Desktop()->childAt(view.mapTo(Desktop(), QPoint(x, y)));
                if (under && (under == &view || view.isAncestorOf(under))) {
                    const QPoint at = under->mapFrom(&view, QPoint(x, y));
                    SendMouse(*under, QEvent::MouseButtonPress, at);
                    SendMouse(*under, QEvent::MouseButtonRelease, at);
                    Settle();
                    return;
                }
            }
        }
        ADD_FAILURE() << "no part of the window shows";
    }

    // A command of the menu bar as the user chooses it; false when it is grey.
    bool Trigger(int id)
    {
        frame->UpdateCommandUI();
        QAction* action = Action(id);
        if (!action->isEnabled()) {
            return false;
        }
        action->trigger();
        Settle();
        return true;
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

// The Navigation page as the user works through it: a click on a window's inside highlights that window
// (its border in the active caption's colour, every other one's in the inactive border's) and View >
// Caption and View > Grow Window then act on it.
TEST_F(WindowMenuTarget, TheHighlightedWindowIsTheOneClickedAndTheViewMenusTarget)
{
    constexpr int kNavigationPage = 1;
    ShowPage(kNavigationPage);
    CMainView& desktop = *Desktop();
    const std::vector<CChildWnd*> windows = desktop.DataWindows();
    ASSERT_GE(windows.size(), 2u);
    // The outer ring of a border is drawn lighter than the border's colour.
    const auto light = [](int index) {
        const COLORREF c = GetSysColorRef(index);
        return QColor(255 - (255 - GetRValue(c)) / 2, 255 - (255 - GetGValue(c)) / 2,
                      255 - (255 - GetBValue(c)) / 2);
    };
    const QColor active = light(COLOR_ACTIVECAPTION);
    const QColor inactive = light(COLOR_INACTIVEBORDER);
    ASSERT_NE(active, inactive);
    // The titles of the desktop's windows highlighted on the screen.
    const auto highlighted = [&] {
        std::vector<std::string> shown;
        for (CChildWnd* window : desktop.DataWindows()) {
            const QColor border = window->grab().toImage().pixelColor(0, window->height() / 2);
            EXPECT_TRUE(border == active || border == inactive) << border.name().toStdString();
            if (border == active) {
                shown.push_back(window->windowTitle().toStdString());
            }
        }
        return shown;
    };
    const auto zooms = [&] {
        std::vector<int> levels;
        for (CChildWnd* window : windows) {
            levels.push_back(window->GetZoomLevel());
        }
        return levels;
    };
    int grownWindows = 0;
    // From the bottom of the stack up, so that every click goes to a window that is not highlighted.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        CChildWnd* window = *it;
        const std::string title = window->windowTitle().toStdString();
        SCOPED_TRACE(title);
        ASSERT_EQ(highlighted().size(), 1u);
        ClickOnTheScreen(*window);
        EXPECT_EQ(highlighted(), std::vector<std::string>{title});

        ASSERT_TRUE(Trigger(CMainFrame::kCaptionCommand));
        EXPECT_TRUE(window->GetCaptionFlag());
        // Most of the caption shows the active caption's colour; the rest is icon, title and close box.
        const QImage captioned = window->grab().toImage();
        const QRect caption = window->GetCaptionRect();
        int captionColoured = 0;
        for (int y = caption.top(); y <= caption.bottom(); ++y) {
            for (int x = caption.left(); x <= caption.right(); ++x) {
                captionColoured += captioned.pixelColor(x, y) == GetSysColor(COLOR_ACTIVECAPTION) ? 1 : 0;
            }
        }
        EXPECT_GT(captionColoured, caption.width() * caption.height() / 2);
        ASSERT_TRUE(Trigger(CMainFrame::kCaptionCommand));
        EXPECT_FALSE(window->GetCaptionFlag());

        std::vector<int> grown = zooms();
        const std::size_t at =
            std::size_t(std::find(windows.begin(), windows.end(), window) - windows.begin());
        ++grown[at];
        if (Trigger(CMainFrame::kGrowWindowCommand)) {
            EXPECT_EQ(zooms(), grown);
            ASSERT_TRUE(Trigger(CMainFrame::kShrinkWindowCommand));
            ++grownWindows;
        }
        EXPECT_EQ(highlighted(), std::vector<std::string>{title});
    }
    EXPECT_GT(grownWindows, 0);

    // Closed, the highlighted window hands the highlight and the commands on to the top one of the others.
    windows.front()->OnSysCommand(SC_CLOSE);
    Settle();
    CChildWnd* top = desktop.TopDataWindow();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(highlighted(), std::vector<std::string>{top->windowTitle().toStdString()});
    ASSERT_TRUE(Trigger(CMainFrame::kCaptionCommand));
    EXPECT_TRUE(top->GetCaptionFlag());
}

} // namespace
