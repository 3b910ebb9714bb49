/*
 * Drives CChildWnd frames through the commands, mouse events and menus a user would reach them by,
 * and checks geometry, menu contents, full screen and the state kept in the channel's page. A test
 * fills the fixture's script with what the fake windows support, makes a channel, opens it in a
 * pane and sends commands to the frame that comes back. The script has to be filled before the
 * window is opened, since the system menu and the border follow from it. Results are read from
 * three sides: the frame itself, the fake view that records what it was told, and the channel,
 * which outlives the frame and carries zoom level, kind, caption and placement to the next
 * opening.
 */
#include "core/cmd_ui.h"
#include "platform/profile.h"
#include "shell/frame/ext_dlg_bar.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/menus.h"
#include "shell/frame/sys_command.h"
#include "shell/geometry.h"
#include "shell/pane_test_support.h"
#include "support/wait_until.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <optional>

namespace {

// Every system command the test windows may offer.
const std::set<int> kAllCommands = {SC_SIZE,       SC_MINIMIZE, SC_MAXIMIZE,    SC_RESTORE,
                                    kScZoomUp,     kScZoomDown, kScZoomMax,     kScZoomMin,
                                    kScFullScreen, kScCaption,  kScSecondScreen};

// Adds menu readers to the pane fixture. MenuIds and Item look at a menu object as it stands,
// while the two Shown helpers return the enabled state of an item in a menu brought up or built
// for that look.
class ChildWnd : public PaneTest
{
protected:
    // Turns a menu into a list that can be compared in one go. A separator that carries a command
    // id is listed by that id and a plain one as 0, so kScSeparator and the platform's own
    // separator stay distinguishable in the expected lists.
    std::vector<int> MenuIds(const QMenu* menu) const
    {
        std::vector<int> ids;
        for (const QAction* action : menu->actions()) {
            ids.push_back(action->isSeparator() ? (GetCommandId(action) ? GetCommandId(action) : 0)
                                                : GetCommandId(action));
        }
        return ids;
    }
    // Separators are passed over even when they carry an id, so looking for kScSeparator gives
    // nullptr. Callers that dereference the result at once depend on the item being in the menu.
    const QAction* Item(const QMenu* menu, int id) const
    {
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator() && GetCommandId(action) == id) {
                return action;
            }
        }
        return nullptr;
    }
    // Whether the item is enabled as the frame's system menu shows it; nullopt without such an item.
    std::optional<bool> ShownInSystemMenu(CChildWnd& child, int id) const
    {
        std::optional<bool> enabled;
        // The look goes with the menu: a menu that never came up leaves nothing behind.
        const QObject scope;
        // Queued before the menu is opened, because TrackButtonMenu returns after the menu is
        // closed and the look must happen from the event loop that runs meanwhile. The lambda
        // writes to a local by reference, so it must not run after this call has returned; the
        // scope object's end cancels it.
        QTimer::singleShot(0, &scope, [this, &enabled, id] {
            auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!shown) {
                return;
            }
            if (const QAction* item = Item(shown, id)) {
                enabled = item->isEnabled();
            }
            // Closed whether or not the item was found, since an open menu would keep
            // TrackButtonMenu from returning.
            shown->close();
        });
        TrackButtonMenu(&child, false, false);
        return enabled;
    }
    // Reads the menu without showing it. The menu is deleted on return, so the state is copied out
    // instead of handing back the action. A window without a context menu and a menu without the
    // item both give nullopt.
    std::optional<bool> ShownInContextMenu(CChildWnd& child, int id) const
    {
        const std::unique_ptr<QMenu> menu = child.BuildContextMenu();
        const QAction* item = menu ? Item(menu.get(), id) : nullptr;
        return item ? std::optional<bool>(item->isEnabled()) : std::nullopt;
    }
};

TEST_F(ChildWnd, NewFramesOfAPageStepDownAndRightAndStartAgainPastThreeHundred)
{
    // A page that holds every step whole: a new window is fitted into a smaller one.
    frame->resize(1400, 1100);
    std::vector<QPoint> places;
    for (int i = 0; i < 18; ++i) {
        CChildWnd* child = Open(Make("VIEWS", "W" + std::to_string(i)));
        ASSERT_NE(child, nullptr) << i;
        places.push_back(child->pos());
    }
    EXPECT_EQ(places[0], QPoint(0, 0));
    EXPECT_EQ(places[1], QPoint(18, 18));
    // 16 x 18 = 288 has not passed 300, so this is the last place before the steps start again.
    EXPECT_EQ(places[16], QPoint(288, 288));
    // 17 x 18 = 306 passed 300.
    EXPECT_EQ(places[17], QPoint(0, 0));
    EXPECT_EQ(frame->GetDataWindowCount(), 18);
    // Each page keeps its own next place.
    EXPECT_EQ(frame->GetPaneView(0)->GetNextWindowPos(0), QPoint(18, 18));
    // The eighteenth window took (0, 0), which moved page 0 on to (18, 18). Page 1 has had no
    // window and still begins at the origin.
    EXPECT_EQ(frame->GetPaneView(0)->GetNextWindowPos(1), QPoint(0, 0));
}

// With a sizing border the width is 200 + 2 x (4 + 2) = 212 and the height 100 + 12 + 18 = 130;
// without the caption the height falls to 112. The client begins at 4 + 2 = 6 across and 6 + 18 =
// 24 down. The fixed border gives 200 + 2 x (3 + 2) = 210, 100 + 10 + 18 = 128 and a client at (5,
// 23).
TEST_F(ChildWnd, FrameSizeIsThePreferredSizeWithBordersEdgesAndCaption)
{
    struct Case
    {
        const char* type;
        bool caption;
        QSize frameSize;
        QRect client;
        bool sizable;
    };
    // Preferred 200 x 100; a sizing border of 4, a fixed one of 3, edges of 2, a caption of 18.
    const Case cases[] = {
        {"VIEWS", true, {212, 130}, {6, 24, 200, 100}, true},
        {"VIEWS", false, {212, 112}, {6, 6, 200, 100}, true},
        // The composite display has no sizing border.
        {"COMPOSITE", true, {210, 128}, {5, 23, 200, 100}, false},
    };
    for (const Case& c : cases) {
        CChildWnd* child = Open(Make(c.type, c.type), c.caption);
        ASSERT_NE(child, nullptr) << c.type;
        EXPECT_EQ(child->size(), c.frameSize) << c.type << c.caption;
        EXPECT_EQ(child->CalcFrameSize(), c.frameSize) << c.type << c.caption;
        EXPECT_EQ(child->GetClientRect(), c.client) << c.type << c.caption;
        EXPECT_EQ(child->GetView()->geometry(), c.client) << c.type << c.caption;
        EXPECT_EQ(child->IsSizable(), c.sizable) << c.type;
        // Compared with the whole mask, so that a style holding just part of the caption bits does
        // not pass for a captioned one.
        EXPECT_EQ((child->GetStyle() & CChildWnd::WS_CAPTION) == CChildWnd::WS_CAPTION, c.caption) << c.type;
        EXPECT_EQ(child->objectName(), "59648");
        // Two of the rows share type and name, so the window is closed before the next row opens
        // its own.
        child->GetChannel()->CloseWindow();
    }
}

TEST_F(ChildWnd, OneCopyOfThePlatformSystemMenuLivesFromTheFirstFrameToTheLast)
{
    // The copy is reached through the class and shared by its frames, so this check also requires
    // that no frame from an earlier test is still alive.
    EXPECT_EQ(CChildWnd::GetPristineMenu(), nullptr);
    CChannel* first = Make("VIEWS", "First");
    CChannel* second = Make("VIEWS", "Second");
    ASSERT_NE(Open(first), nullptr);
    const QMenu* pristine = CChildWnd::GetPristineMenu();
    ASSERT_NE(pristine, nullptr);
    EXPECT_EQ(MenuIds(pristine),
              (std::vector<int>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE}));
    ASSERT_NE(Open(second), nullptr);
    // The same pointer shows that the second frame took up the existing copy instead of making
    // another.
    EXPECT_EQ(CChildWnd::GetPristineMenu(), pristine);
    first->CloseWindow();
    // One frame is left, and the copy must outlast the frame that caused it to be made.
    EXPECT_EQ(CChildWnd::GetPristineMenu(), pristine);
    second->CloseWindow();
    EXPECT_EQ(CChildWnd::GetPristineMenu(), nullptr);
    ASSERT_NE(Open(first), nullptr);
    // Only the existence of a copy is checked here, as a new menu may well be allocated at the
    // address of the deleted one.
    EXPECT_NE(CChildWnd::GetPristineMenu(), nullptr);
}

TEST_F(ChildWnd, SystemMenuHoldsWhatTheWindowSupportsAndTheKindsOfTheChannelsType)
{
    script.sysCommands = {SC_SIZE, SC_MINIMIZE, kScZoomUp, kScZoomDown, kScFullScreen, kScCaption};
    CChildWnd* child = Open(Make("VIEWS", "Gyro"));
    ASSERT_NE(child, nullptr);
    const QMenu* menu = child->GetSystemMenu();
    const int text = Kind("TEXT");
    const int graph = Kind("GRAPH");
    const int multi = Kind("MULTY_G");
    const int picture = Kind("PICTURE");
    const int map = Kind("MAP");
    // Restore, Move and Close stay although the script does not name them, while Maximize, equally
    // unnamed, is dropped. One kScSeparator opens the added commands and the other the kinds; the
    // 0 is the platform's separator before Close. The kinds come in the order of the channel's
    // type, not in the order they are looked up above.
    EXPECT_EQ(MenuIds(menu),
              (std::vector<int>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, kScSeparator, kScZoomUp,
                                kScZoomDown, kScFullScreen, kScCaption, 0, SC_CLOSE, kScSeparator,
                                ViewClassCommand(picture), ViewClassCommand(graph), ViewClassCommand(text),
                                ViewClassCommand(multi), ViewClassCommand(map)}));
    EXPECT_EQ(Item(menu, kScZoomUp)->text(), "Zoom &up");
    EXPECT_EQ(Item(menu, kScCaption)->text(), "Ca&ption");
    EXPECT_EQ(Item(menu, ViewClassCommand(multi))->text(), "Multy channels graph view");
    // The current kind is checked and grayed.
    EXPECT_TRUE(Item(menu, ViewClassCommand(text))->isChecked());
    EXPECT_FALSE(Item(menu, ViewClassCommand(text))->isEnabled());
    EXPECT_TRUE(Item(menu, ViewClassCommand(graph))->isEnabled());

    // The checks below go on using the menu pointer and the items taken from it before, so a
    // refresh has to update the existing menu and not replace it.
    child->RefreshFrame();
    // Size and Move are grayed while the frame is normal; the caption is checked.
    EXPECT_FALSE(Item(menu, SC_SIZE)->isEnabled());
    EXPECT_FALSE(Item(menu, SC_MOVE)->isEnabled());
    EXPECT_TRUE(Item(menu, kScCaption)->isChecked());
    EXPECT_FALSE(Item(menu, kScFullScreen)->isChecked());

    // A type with one kind lists that kind alone; a window without SC_SIZE loses Size and the border.
    script.sysCommands = {};
    CChildWnd* picturesChild = Open(Make("PICTURES", "Camera"));
    ASSERT_NE(picturesChild, nullptr);
    // With no extra commands the first kScSeparator is still there, directly before the platform's
    // separator.
    EXPECT_EQ(MenuIds(picturesChild->GetSystemMenu()),
              (std::vector<int>{SC_RESTORE, SC_MOVE, kScSeparator, 0, SC_CLOSE, kScSeparator,
                                ViewClassCommand(picture)}));
}

TEST_F(ChildWnd, CommandsApplyByZoomLevelCaptionAndShowState)
{
    script.sysCommands = kAllCommands;
    CChannel* camera = Make("PICTURES", "Camera");
    CChildWnd* child = Open(camera);
    ASSERT_NE(child, nullptr);
    struct Case
    {
        int level;
        bool up, max, down, min;
    };
    // Levels run from 1 to 7. At 1 there is nothing to step down to, at 7 nothing to step up to,
    // and 3 lies between with all four steps open.
    const Case cases[] = {
        {1, true, true, false, false}, {3, true, true, true, true}, {7, false, false, true, true}};
    for (const Case& c : cases) {
        // The level is written straight into the page state, without a zoom command. The answers
        // must therefore come from the channel's current level and not from one remembered when
        // the window was opened.
        camera->GetPageState().sizeIndex = c.level;
        EXPECT_EQ(child->CanDoCommand(kScZoomUp), c.up) << c.level;
        EXPECT_EQ(child->CanDoCommand(kScZoomMax), c.max) << c.level;
        EXPECT_EQ(child->CanDoCommand(kScZoomDown), c.down) << c.level;
        EXPECT_EQ(child->CanDoCommand(kScZoomMin), c.min) << c.level;
    }
    struct Next
    {
        int level;
        int id;
        int expected;
    };
    // Steps past either end stay where they are: up from 7 gives 7 and down from 1 gives 1. A
    // command that is no zoom step, such as kScCaption, gives back the current level.
    const Next steps[] = {{3, kScZoomUp, 4}, {3, kScZoomDown, 2}, {3, kScZoomMax, 7}, {3, kScZoomMin, 1},
                          {7, kScZoomUp, 7}, {1, kScZoomDown, 1}, {3, kScCaption, 3}};
    for (const Next& step : steps) {
        camera->GetPageState().sizeIndex = step.level;
        EXPECT_EQ(child->NextZoomLevel(step.id), step.expected) << step.level << " " << step.id;
    }
    camera->GetPageState().sizeIndex = 3;
    for (const int id : {kScFullScreen, kScCaption, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
        EXPECT_TRUE(child->CanDoCommand(id)) << id;
    }
    // Being in the supported set is not enough: the second screen is listed there and still
    // refused. SC_CLOSE is not in the set, so the answer is false, though OnSysCommand does close
    // a frame with it.
    EXPECT_FALSE(child->CanDoCommand(kScSecondScreen));
    EXPECT_FALSE(child->CanDoCommand(SC_CLOSE));
    // Without a caption the frame cannot be minimised, maximised or restored.
    child->DoCommand(kScCaption);
    EXPECT_FALSE(camera->GetCaptionFlag());
    for (const int id : {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
        EXPECT_FALSE(child->CanDoCommand(id)) << id;
    }
    // The command is sent past the menu, so the frame itself has to refuse it; a grayed item alone
    // would not stop it.
    child->OnSysCommand(SC_MAXIMIZE);
    EXPECT_FALSE(child->IsMaximized());

    // Text windows have no zoom steps; nothing is offered that the window does not support.
    CChildWnd* text = Open(Make("VIEWS", "Text"));
    ASSERT_NE(text, nullptr);
    // The script still supports every command at this point, so the refusal comes from the kind of
    // window.
    EXPECT_FALSE(text->CanDoCommand(kScZoomUp));
    script.sysCommands = {};
    CChildWnd* plain = Open(Make("PICTURES", "Plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->CanDoCommand(kScFullScreen));
}

// The fake view's size is the preferred size times the level: 20 x 10 at level 3 is 60 x 30, at
// level 7 it is 140 x 70. The frame adds 12 to the width and 30 to the height.
TEST_F(ChildWnd, ZoomMaxFromThreeGoesToSevenAndARefusedLevelTogglesFullScreenInstead)
{
    script.sysCommands = kAllCommands;
    script.scaledBySizeIndex = true;
    script.preferredSize = QSize(20, 10);
    script.refusedSizeIndexes = {4};
    CChannel* camera = Make("PICTURES", "Camera");
    // Set on the page before opening, so the frame is fitted to level 3 from the start.
    camera->GetPage(0).sizeIndex = 3;
    CChildWnd* child = Open(camera);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->size(), QSize(60 + 12, 30 + 30));

    // Level 4 is refused, yet Max succeeds, because it asks for 7 directly. Going up one level at
    // a time would have stopped at 4.
    child->OnSysCommand(kScZoomMax);
    EXPECT_EQ(camera->GetPageState().sizeIndex, 7);
    EXPECT_EQ(ViewOf(child)->sizeIndexes, (std::vector<int>{7}));
    EXPECT_EQ(child->size(), QSize(140 + 12, 70 + 30));

    // Puts the level back without a zoom command, which adds nothing to the view's recorded
    // levels; FitToView then brings the frame to the size for level 3.
    camera->GetPageState().sizeIndex = 3;
    child->FitToView();
    const QRect before = child->geometry();
    child->OnSysCommand(kScZoomUp);
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_EQ(camera->GetPageState().sizeIndex, 3);
    // The refused 4 is not recorded, so the list still holds the 7 from the earlier Max.
    EXPECT_EQ(ViewOf(child)->sizeIndexes, (std::vector<int>{7}));
    frame->SetFullScreen(5);
    EXPECT_FALSE(frame->IsFullScreen());
    // The detour through full screen must leave no trace in the frame's position or size.
    EXPECT_EQ(child->geometry(), before);
}

// The full screen a refused zoom step turns to shows the window zoomed, though another lies on top.
TEST_F(ChildWnd, ARefusedZoomStepShowsItsOwnWindowFullScreen)
{
    script.sysCommands = kAllCommands;
    script.refusedSizeIndexes = {4};
    CChannel* camera = Make("PICTURES", "Camera");
    camera->GetPage(0).sizeIndex = 3;
    CChildWnd* child = Open(camera);
    // Opened second, so it lies on top. The zoom step below goes to the covered window, which
    // makes it visible whether full screen takes the sender or just the topmost window.
    CChildWnd* radar = Open(Make("PICTURES", "Radar"));
    ASSERT_TRUE(child && radar);
    CMainView* desktop = frame->GetPaneView(0);
    ASSERT_EQ(desktop->TopDataWindow(), radar);

    child->OnSysCommand(kScZoomUp);
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_EQ(desktop->TopDataWindow(), child);
    EXPECT_TRUE(child->IsFullScreenLook());
    EXPECT_FALSE(radar->IsFullScreenLook());
}

// "Second screen" is offered, grey, as View > Second Screen: the main frame's second screen does
// nothing, so the command leaves the window below the other.
TEST_F(ChildWnd, SecondScreenIsGreyAndLeavesTheWindowsAsTheyWere)
{
    script.sysCommands = kAllCommands;
    CChildWnd* child = Open(Make("PICTURES", "Camera"));
    CChildWnd* radar = Open(Make("PICTURES", "Radar"));
    ASSERT_TRUE(child && radar);
    CMainView* desktop = frame->GetPaneView(0);
    ASSERT_EQ(desktop->TopDataWindow(), radar);
    const QRect before = child->geometry();

    // The expected value is false and not nullopt: the item has to be present and gray, not left
    // out.
    EXPECT_EQ(ShownInSystemMenu(*child, kScSecondScreen), std::optional<bool>(false));
    // Sent directly, as a gray item cannot be chosen from the menu. The command must do nothing by
    // itself, including raising the window.
    child->OnSysCommand(kScSecondScreen);
    EXPECT_EQ(desktop->TopDataWindow(), radar);
    EXPECT_EQ(child->geometry(), before);
    EXPECT_FALSE(frame->IsFullScreen());
}

// "Full screen" and "Caption" of a window's own menus are offered where they act: as View > Full Screen,
// full screen only for a window that can show it and never while the frame is split; the caption not
// for a maximised window.
TEST_F(ChildWnd, TheWindowsMenusOfferFullScreenAndCaptionWhereTheyAct)
{
    // What is done to the frame or window after opening and before the two menus are looked at.
    enum class Step
    {
        none,
        split,
        fullScreen,
        maximise
    };
    // Lacks full screen and maximise, so its context menu shows full screen gray while its system
    // menu has no such item.
    const std::set<int> readout = {kScZoomUp, kScZoomDown, kScCaption, SC_MINIMIZE, SC_RESTORE};
    const std::set<int> picture = {kScFullScreen, kScCaption, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE};
    // One row gives a window's commands, the state it is brought to and what the menus then show.
    // For full screen the two menus may differ: false is a gray item, nullopt a missing one. The
    // caption item must agree in both, so one value serves for them.
    const struct
    {
        const char* name;
        std::set<int> commands;
        Step step;
        std::optional<bool> fullScreenInContext;
        std::optional<bool> fullScreenInSystem;
        bool caption;
    } cases[] = {
        {"a picture", picture, Step::none, true, true, true},
        {"a readout", readout, Step::none, false, std::nullopt, true},
        {"a picture beside another pane", picture, Step::split, false, false, true},
        {"a picture in full screen", picture, Step::fullScreen, true, true, false},
        {"a maximised picture", picture, Step::maximise, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.sysCommands = c.commands;
        CChannel* channel = Make("PICTURES", c.name);
        CChildWnd* child = Open(channel);
        ASSERT_NE(child, nullptr);
        switch (c.step) {
        case Step::split:
            frame->OnSplit();
            break;
        case Step::fullScreen:
            child->OnSysCommand(kScFullScreen);
            ASSERT_TRUE(frame->IsFullScreen());
            break;
        case Step::maximise:
            child->OnSysCommand(SC_MAXIMIZE);
            ASSERT_TRUE(child->IsMaximized());
            break;
        case Step::none:
            break;
        }
        EXPECT_EQ(ShownInContextMenu(*child, CChildWnd::kFullScreenItem), c.fullScreenInContext);
        EXPECT_EQ(ShownInSystemMenu(*child, kScFullScreen), c.fullScreenInSystem);
        EXPECT_EQ(ShownInContextMenu(*child, CChildWnd::kCaptionItem), c.caption);
        EXPECT_EQ(ShownInSystemMenu(*child, kScCaption), c.caption);
        // Both calls run for every row, whatever its step was. The rows share one frame, and a
        // split or a full screen left over would change what the next window's menus offer.
        frame->SetFullScreen(5);
        frame->Unsplit();
        channel->CloseWindow();
    }
}

TEST_F(ChildWnd, MinimiseMaximiseAndRestoreMoveTheFrameAndItsWindow)
{
    script.sysCommands = kAllCommands;
    CChildWnd* child = Open(Make("PICTURES", "Camera"));
    ASSERT_NE(child, nullptr);
    child->move(30, 40);
    const QRect normal = child->geometry();
    CMainView* desktop = frame->GetPaneView(0);

    child->OnSysCommand(SC_MAXIMIZE);
    EXPECT_TRUE(child->IsMaximized());
    // The sizing border of 4 is pushed out of sight on all four sides, hence the start at -4 and
    // the 8 added to width and height.
    EXPECT_EQ(child->geometry(), QRect(-4, -4, desktop->width() + 8, desktop->height() + 8));
    EXPECT_EQ(child->GetView()->geometry(), child->GetClientRect());
    EXPECT_EQ(child->GetPlacement().showCmd, CChildWnd::SW_SHOWMAXIMIZED);
    // While the frame is maximised its placement keeps the normal position, which is what Restore
    // goes back to.
    EXPECT_EQ(child->GetPlacement().left, 30);
    // A maximised frame follows its desktop.
    frame->resize(frame->width() - 100, frame->height());
    // Lets pending layout and resize events run, so that the desktop has its new width before the
    // frame is compared with it.
    QApplication::processEvents();
    EXPECT_EQ(child->width(), desktop->width() + 8);

    child->OnSysCommand(SC_RESTORE);
    EXPECT_FALSE(child->IsMinimizedOrMaximized());
    EXPECT_EQ(child->geometry(), normal);

    child->OnSysCommand(SC_MINIMIZE);
    EXPECT_TRUE(child->IsMinimized());
    EXPECT_FALSE(child->GetView()->isVisible());
    // QRect::bottom() is the last row inside the rectangle, so a frame resting on the lower edge
    // ends at height - 1.
    EXPECT_EQ(child->geometry().bottom(), desktop->height() - 1);
    // Nothing drags or zooms a minimised frame; a double click on its caption restores it.
    EXPECT_FALSE(child->BeginTrack(QPoint(0, 0)));
    EXPECT_FALSE(child->CanDoCommand(kScZoomUp));
    SendMouse(*child, QEvent::MouseButtonDblClick, child->GetCaptionRect().center());
    EXPECT_FALSE(child->IsMinimized());
    EXPECT_TRUE(child->GetView()->isVisible());
    EXPECT_EQ(child->geometry(), normal);
}

TEST_F(ChildWnd, KindsChangeFromTheSystemMenuWithPlaybackSuspendedAndFromTheContextMenuWithout)
{
    CChannel* channel = Make("VIEWS", "Gyro");
    CChildWnd* child = Open(channel);
    ASSERT_NE(child, nullptr);
    // A QPointer turns null when its object is deleted, which lets the test see that the old view
    // is really gone and not merely hidden.
    const QPointer<CBaseWnd> text = child->GetView();
    loader.playing = true;
    // Cleared so that calls recorded while the window was opened do not mix with those of the
    // change.
    loader.calls.clear();

    child->OnSysCommand(ViewClassCommand(Kind("GRAPH")));
    // The pair must be complete and in this order: playback left suspended after the change would
    // not go on.
    EXPECT_EQ(loader.Operations(), (std::vector<std::string>{"Suspend(1)", "Suspend(0)"}));
    EXPECT_TRUE(text.isNull());
    ASSERT_NE(dynamic_cast<FakeGraphWnd*>(child->GetView()), nullptr);
    EXPECT_EQ(channel->GetPageState().viewKind, Kind("GRAPH"));
    EXPECT_EQ(child->GetView()->geometry(), child->GetClientRect());
    EXPECT_TRUE(Item(child->GetSystemMenu(), ViewClassCommand(Kind("GRAPH")))->isChecked());

    loader.calls.clear();
    // Context menu items are numbered by adding the kind to kFirstViewClassItem. This route must
    // change the kind without touching playback, even though it is running.
    child->OnCommand(CChildWnd::kFirstViewClassItem + Kind("MULTY_G"));
    EXPECT_TRUE(loader.Operations().empty());
    EXPECT_NE(dynamic_cast<FakeMultyGraphWnd*>(child->GetView()), nullptr);

    // The current kind and a kind the type cannot show change nothing.
    const CBaseWnd* current = child->GetView();
    loader.calls.clear();
    EXPECT_FALSE(child->ChangeViewClass(Kind("MULTY_G")));
    EXPECT_FALSE(child->ChangeViewClass(Kind("CONNING")));
    child->OnSysCommand(ViewClassCommand(Kind("CONNING")));
    // With kinds numbered from 0, the count is the first number out of range, so the command must
    // check it before looking up a kind.
    child->OnSysCommand(ViewClassCommand(root.viewClasses.GetCount()));
    EXPECT_EQ(child->GetView(), current);
    // A change that is turned down must not suspend playback even briefly.
    EXPECT_TRUE(loader.Operations().empty());
}

TEST_F(ChildWnd, AKindWhoseWindowCannotBeMadeLeavesTheOldWindowWorking)
{
    CChannel* channel = Make("VIEWS", "Gyro");
    CChildWnd* child = Open(channel);
    ASSERT_NE(child, nullptr);
    CBaseWnd* text = child->GetView();
    // Refusal starts after the first window was made, so the failure falls in the middle of
    // replacing a working view.
    refuseWindows = true;
    EXPECT_FALSE(child->ChangeViewClass(Kind("GRAPH")));
    EXPECT_EQ(child->GetView(), text);
    EXPECT_EQ(channel->GetPageState().viewKind, Kind("TEXT"));
    // Whatever a change switches off while it swaps views has to be switched on again when it
    // fails. The page state must keep the old kind too, or the next opening would make the window
    // that was refused.
    EXPECT_TRUE(child->isEnabled());
    EXPECT_TRUE(text->isEnabled());
    EXPECT_TRUE(text->updatesEnabled());
    EXPECT_TRUE(text->isVisible());
    // The frame still carries events to it.
    channel->PostCommand(RESET);
    // The list holds RESET alone, so the failed change sent the view no event of its own.
    EXPECT_EQ(ViewOf(child)->events, (std::vector<int>{RESET}));
}

TEST_F(ChildWnd, AFrameWhoseWindowCannotBeMadeIsNeverUsed)
{
    refuseWindows = true;
    CChannel* channel = Make("VIEWS", "Gyro");
    EXPECT_EQ(Open(channel), nullptr);
    EXPECT_FALSE(channel->HasWindow());
    EXPECT_TRUE(frame->GetPaneView(0)->DataWindows().empty());
    EXPECT_EQ(frame->GetDataWindowCount(), 0);
    // A failed frame must not keep the shared menu alive, as no later close would release it.
    EXPECT_EQ(CChildWnd::GetPristineMenu(), nullptr);
    // The next page place is not taken either.
    EXPECT_EQ(frame->GetPaneView(0)->GetNextWindowPos(0), QPoint(0, 0));

    // Nor is it counted among the windows that exist.
    refuseWindows = false;
    CChildWnd* other = Open(Make("VIEWS", "Log"));
    ASSERT_NE(other, nullptr);
    // The same failure is repeated with a live window beside it, to see that cleaning up removes
    // the failed frame alone and leaves the other in the count and in the pane's list.
    refuseWindows = true;
    EXPECT_EQ(Open(channel), nullptr);
    EXPECT_EQ(frame->GetDataWindowCount(), 1);
    EXPECT_EQ(frame->GetPaneView(0)->DataWindows(), (std::vector<CChildWnd*>{other}));
}

TEST_F(ChildWnd, JumpsReachOnlyGraphWindows)
{
    CChannel* textChannel = Make("VIEWS", "Text");
    CChannel* graphChannel = Make("VIEWS", "Graph");
    // The kind stored in the page before opening decides which view is made; the other channel
    // keeps its type's usual text view.
    graphChannel->GetPage(0).viewKind = Kind("GRAPH");
    CChildWnd* text = Open(textChannel);
    CChildWnd* graph = Open(graphChannel);
    ASSERT_TRUE(text && graph);
    for (CChannel* channel : {textChannel, graphChannel}) {
        channel->PostCommand(START_PLAY);
        channel->JumpTo(CTimeValue::FromMilliseconds(int64_t(1000)));
    }
    // START_PLAY arrives, so the text view is connected and the absent JUMP is a choice by kind,
    // not a lost event.
    EXPECT_EQ(ViewOf(text)->events, (std::vector<int>{START_PLAY}));
    EXPECT_EQ(ViewOf(graph)->events, (std::vector<int>{START_PLAY, JUMP}));
}

TEST_F(ChildWnd, ClosingStoresThePlacementForTheNextOpening)
{
    CChannel* channel = Make("VIEWS", "Gyro");
    CChildWnd* child = Open(channel);
    ASSERT_NE(child, nullptr);
    child->move(40, 30);
    EXPECT_TRUE(channel->CloseWindow());
    EXPECT_EQ(frame->GetDataWindowCount(), 0);
    EXPECT_EQ(frame->GetPaneView(0)->GetActiveFrame(), nullptr);
    const PAGE_VIEW_DATA& page = channel->GetPageState();
    EXPECT_TRUE(page.placementValid);
    EXPECT_EQ(page.placement.left, 40);
    EXPECT_EQ(page.placement.top, 30);
    // Right and bottom are stored as position plus size, 40 + 212 = 252 and 30 + 130 = 160, one
    // more than QRect::right() and bottom() would give.
    EXPECT_EQ(page.placement.right, 40 + 212);
    EXPECT_EQ(page.placement.bottom, 30 + 130);
    EXPECT_EQ(page.placement.showCmd, CChildWnd::SW_SHOWNORMAL);

    child = Open(channel);
    ASSERT_NE(child, nullptr);
    // The stored placement wins over the page's next place, which had moved on to (18, 18) when
    // the first window was opened.
    EXPECT_EQ(child->pos(), QPoint(40, 30));
    EXPECT_TRUE(child->isVisible());
    EXPECT_EQ(frame->GetPaneView(0)->GetActiveFrame(), child);

    // The close command destroys the frame, and the channel lets go of it.
    child->OnSysCommand(SC_CLOSE);
    EXPECT_FALSE(channel->HasWindow());
    EXPECT_EQ(frame->GetDataWindowCount(), 0);
}

// The size that is kept is the view's 200 x 100. The frame gives up or takes back the 18 of the
// caption, going from 130 to 112 and back.
TEST_F(ChildWnd, TheCaptionCommandKeepsTheWindowsSize)
{
    script.sysCommands = {SC_SIZE, kScCaption};
    CChannel* channel = Make("VIEWS", "Gyro");
    CChildWnd* child = Open(channel);
    ASSERT_NE(child, nullptr);
    child->DoCommand(kScCaption);
    EXPECT_FALSE(channel->GetCaptionFlag());
    EXPECT_EQ(child->size(), QSize(212, 112));
    EXPECT_EQ(child->GetView()->size(), QSize(200, 100));
    EXPECT_TRUE(child->GetExStyle() & CChildWnd::WS_EX_DLGMODALFRAME);
    // The second way to the same toggle, which must end in the same state as the command.
    child->SendCaptionToggle();
    EXPECT_TRUE(channel->GetCaptionFlag());
    EXPECT_EQ(child->size(), QSize(212, 130));
    EXPECT_EQ(child->GetView()->size(), QSize(200, 100));
    CCmdUI state;
    child->OnUpdateCaption(state);
    EXPECT_TRUE(state.checked);
    EXPECT_TRUE(state.enabled);
}

TEST_F(ChildWnd, FullScreenFollowsTheActiveWindowAndComesBackToWhereItWas)
{
    script.sysCommands = {SC_SIZE, kScFullScreen, kScCaption};
    // A known geometry to compare with after full screen. The events are processed so that it is
    // in force before the window is opened and its position noted.
    frame->setGeometry(50, 60, 900, 650);
    QApplication::processEvents();
    CChannel* channel = Make("VIEWS", "Gyro");
    // Opened without a caption, so that the caption full screen turns on for the frame can be told
    // from the channel's own setting, which has to stay off.
    CChildWnd* child = Open(channel, false);
    ASSERT_NE(child, nullptr);
    child->move(20, 10);
    const QRect normal = child->geometry();

    child->OnSysCommand(kScFullScreen);
    ASSERT_TRUE(frame->IsFullScreen());
    QApplication::processEvents();
    EXPECT_FALSE(frame->menuBar()->isVisible());
    EXPECT_FALSE(frame->GetStatusBar()->isVisible());
    EXPECT_TRUE(frame->GetRulerBar()->isFloating());
    EXPECT_FALSE(frame->GetRulerBar()->isVisible());
    EXPECT_TRUE(frame->GetToolBar(CMainFrame::kFullScreenViewToolBarId)->isVisible());
    EXPECT_TRUE(frame->isFullScreen());
    EXPECT_EQ(frame->geometry(), frame->screen()->geometry());
    // The default of -1 tells a stored 0 from an entry that was never written.
    EXPECT_EQ(CProfile::GetInt(CMainFrame::kPlacementSection, "FullScreen", -1), 0);
    // The window fills its desktop without caption or border, its caption switched on for the while;
    // its channel keeps the caption as it is outside full screen.
    EXPECT_TRUE(child->IsMaximized());
    EXPECT_TRUE(child->IsFullScreenLook());
    EXPECT_TRUE(child->GetCaptionFlag());
    EXPECT_FALSE(channel->GetCaptionFlag());
    EXPECT_EQ(child->GetStyle() & (CChildWnd::WS_CAPTION | CChildWnd::WS_THICKFRAME), 0u);
    EXPECT_EQ(child->geometry(), frame->GetPaneView(0)->rect());
    EXPECT_EQ(child->GetView()->geometry(), child->rect());
    EXPECT_EQ(ViewOf(child)->captionModes, (std::vector<bool>{true}));
    // A frame that fills the screen has no border to drag, so tracking must not start.
    EXPECT_FALSE(child->BeginTrack(QPoint(0, 0)));

    // Esc leaves it.
    SendKey(*child->GetView(), Qt::Key_Escape);
    ASSERT_FALSE(frame->IsFullScreen());
    QApplication::processEvents();
    EXPECT_TRUE(frame->menuBar()->isVisible());
    EXPECT_TRUE(frame->GetStatusBar()->isVisible());
    EXPECT_FALSE(frame->GetRulerBar()->isFloating());
    EXPECT_EQ(frame->geometry(), QRect(50, 60, 900, 650));
    EXPECT_FALSE(child->IsMinimizedOrMaximized());
    EXPECT_FALSE(child->IsFullScreenLook());
    EXPECT_FALSE(channel->GetCaptionFlag());
    EXPECT_EQ(child->geometry(), normal);
    // The exact list also fixes the number of notices: one on entering and two on leaving, both of
    // the latter false.
    EXPECT_EQ(ViewOf(child)->captionModes, (std::vector<bool>{true, false, false}));

    // Closing the last window ends full screen; the channel keeps the window as it is outside it.
    child->OnSysCommand(kScFullScreen);
    ASSERT_TRUE(frame->IsFullScreen());
    // Closed while still in full screen. The placement must be taken from the window's normal
    // state, or the next opening would come up maximised over the desktop.
    channel->CloseWindow();
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_TRUE(frame->menuBar()->isVisible());
    EXPECT_FALSE(channel->GetCaptionFlag());
    const WindowPlacement& kept = channel->GetPageState().placement;
    EXPECT_EQ(kept.showCmd, CChildWnd::SW_SHOWNORMAL);
    EXPECT_EQ(ToQRect({kept.left, kept.top, kept.right, kept.bottom}), normal);
}

// The floating "View" toolbar of full screen is a window of its own: what it shows on the screen
// is its buttons, and they act.
TEST_F(ChildWnd, TheFullScreenToolBarIsPaintedAndItsButtonsAct)
{
    script.sysCommands = {kScFullScreen};
    CChildWnd* child = Open(Make("VIEWS", "Gyro"));
    ASSERT_NE(child, nullptr);
    child->OnSysCommand(kScFullScreen);
    ASSERT_TRUE(frame->IsFullScreen());
    CExtToolBar* bar = frame->GetToolBar(CMainFrame::kFullScreenViewToolBarId);
    QWidget* floating = bar->GetFloatingFrame();
    // Until the window is exposed the screen holds nothing of it to compare, so the test waits
    // before taking pictures.
    ASSERT_TRUE(
        WaitUntil([floating] { return floating->windowHandle() && floating->windowHandle()->isExposed(); }));
    EXPECT_TRUE(bar->isFloating());
    EXPECT_EQ(bar->GetButtonCommands(), (std::vector<int>{32815, 0, 59427, 59424, 59429}));
    const auto onScreen = [floating] {
        return floating->screen()
            ->grabWindow(floating->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // What the widget draws when asked is the model for what the screen must show. Both pictures
    // are converted to the same format without alpha, so the comparison comes down to the pixels.
    const QImage drawn = floating->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Painting on the screen may lag behind exposure, so the screen is grabbed again until it
    // matches or the time runs out.
    EXPECT_TRUE(WaitUntil([&] { return onScreen() == drawn; }, 5000));
    QToolBar* buttons = bar->GetToolBar();
    for (QAction* action : buttons->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        auto* button = qobject_cast<QToolButton*>(buttons->widgetForAction(action));
        ASSERT_NE(button, nullptr) << GetCommandId(action);
        EXPECT_TRUE(button->isVisible() && button->isEnabled()) << GetCommandId(action);
        // Mapped into the floating frame's coordinates to find a button that counts as visible but
        // is cut off by the frame's edge.
        const QRect inFrame(button->mapTo(floating, QPoint(0, 0)), button->size());
        EXPECT_TRUE(floating->rect().contains(inFrame)) << GetCommandId(action);
    }

    // Its bar buttons show and hide the floating bars; its first leaves full screen.
    auto* playback = static_cast<QToolButton*>(buttons->widgetForAction(buttons->actions()[3]));
    // The separator counts as an action, so index 3 above is 59424 in the command list, the bar
    // read here. Its state is noted first because the button toggles it, whichever way it stood.
    const bool playbackShown = frame->GetToolBar(59424)->isVisible();
    playback->click();
    EXPECT_NE(frame->GetToolBar(59424)->isVisible(), playbackShown);
    // Left to the end, since it closes the full screen the toolbar belongs to.
    static_cast<QToolButton*>(buttons->widgetForAction(buttons->actions()[0]))->click();
    EXPECT_FALSE(frame->IsFullScreen());
}

TEST_F(ChildWnd, FullScreenIsRefusedWhileTheRightPaneIsActive)
{
    // The window supports full screen, so the refusal below can only come from the state of the
    // frame.
    script.sysCommands = {kScFullScreen};
    // Split before opening, as the window goes into the pane with index 1.
    frame->OnSplit();
    CChildWnd* child = Open(Make("VIEWS", "Right", 1));
    ASSERT_NE(child, nullptr);
    frame->SetActivePaneIndex(1);
    child->OnSysCommand(kScFullScreen);
    EXPECT_FALSE(frame->IsFullScreen());
}

TEST_F(ChildWnd, AChangeOfKindKeepsFullScreenOnlyForPictureGraphAndTextWindows)
{
    script.sysCommands = {SC_SIZE, kScFullScreen};
    CChannel* channel = Make("VIEWS", "Gyro");
    CChildWnd* child = Open(channel);
    ASSERT_NE(child, nullptr);
    child->OnSysCommand(kScFullScreen);
    ASSERT_TRUE(frame->IsFullScreen());
    EXPECT_TRUE(child->ChangeViewClass(Kind("GRAPH")));
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_TRUE(child->IsFullScreenLook());
    // The change of kind still succeeds and returns true; what it gives up is full screen, and the
    // frame and the window must both leave it.
    EXPECT_TRUE(child->ChangeViewClass(Kind("MULTY_G")));
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_FALSE(child->IsFullScreenLook());
}

TEST_F(ChildWnd, ASettingsChangeFitsEveryFrameAgain)
{
    CChildWnd* left = Open(Make("VIEWS", "Left"));
    frame->OnSplit();
    CChildWnd* right = Open(Make("VIEWS", "Right", 1));
    ASSERT_TRUE(left && right);
    SYSTEM_METRICS metrics = GetSystemMetrics();
    // The caption grows from 18 to 24, so the frame's height becomes 130 + 6 = 136 and its width
    // stays 212. The caption starts inside the border of 4 and is 212 - 8 = 204 wide.
    metrics.captionHeight = 24;
    SetSystemMetrics(metrics);
    // Called after the new metrics are set, because the frames are fitted with the values in force
    // at that moment. One window in each pane shows that both are reached.
    frame->OnSettingChange();
    for (CChildWnd* child : {left, right}) {
        EXPECT_EQ(child->size(), QSize(212, 136));
        EXPECT_EQ(child->GetCaptionRect(), QRect(4, 4, 204, 24));
    }
}

TEST_F(ChildWnd, SizeLimitsAreTheWindowsPlusTheFramesNonClientSize)
{
    CChildWnd* child = Open(Make("VIEWS", "Gyro"));
    ASSERT_NE(child, nullptr);
    CBaseWnd* view = child->GetView();
    // A fixed height is lower and upper limit at once: 50 + 30 = 80 appears in both sizes. For the
    // width 40 + 12 = 52 and 300 + 12 = 312.
    view->SetFixedHeight(50);
    view->SetMaxWidth(300);
    view->SetMinWidth(40);
    CChildWnd::MinMaxInfo info = child->GetMinMaxInfo();
    EXPECT_EQ(info.maxPosition, QPoint(-4, -4));
    EXPECT_EQ(info.minTrackSize, QSize(52, 80));
    EXPECT_EQ(info.maxTrackSize, QSize(312, 80));
    // Sizing by the right border stops at the largest width.
    const QPoint edge(child->width() - 2, child->height() / 2);
    // The press lies 2 pixels inside the right edge, within the sizing border of 4. The drag asks
    // for 212 + 500 = 712, far enough for the limit of 312 to be what stops it.
    SendMouse(*child, QEvent::MouseButtonPress, edge);
    SendMouse(*child, QEvent::MouseMove, edge + QPoint(500, 0));
    SendMouse(*child, QEvent::MouseButtonRelease, edge + QPoint(500, 0));
    EXPECT_EQ(child->width(), 312);
    EXPECT_EQ(view->width(), 300);
    // In full screen look there is no border to push off the desktop, so the position is (0, 0),
    // and the view's own minimum of 40 no longer counts.
    child->SetFullScreenLook(true);
    info = child->GetMinMaxInfo();
    EXPECT_EQ(info.maxPosition, QPoint(0, 0));
    EXPECT_EQ(info.minTrackSize, QSize(0, 0));
}

} // namespace
