/*
 * Exercises window arranging at three depths: the placement helpers on bare rectangles and flags,
 * TileWindows on an in-memory target that logs zoom and resize requests, and the frame's tile and
 * cascade commands on real child windows. The frame tests mostly move opened windows to a known
 * spot, arrange them, then read the positions back in opening order. Enabled states are read after
 * UpdateCommandUI, which brings the actions up to date with the active pane.
 */
#include "shell/frame/arrange_windows.h"
#include "shell/frame/command_map.h"
#include "shell/frame/sys_command.h"
#include "shell/pane_test_support.h"
#include "support/expect_message_boxes.h"

#include <QAction>

namespace {

// Windows of a base size times their zoom level, with every zoom step logged.
class FakeTileTarget : public ITileTarget
{
public:
    struct Window
    {
        // The size at level 1; GetRect multiplies it by the level, so a zoom changes the reported
        // size at once. The tests fill this struct by position, so the field order matters.
        QSize base;
        int level = 1;
        bool sizable = true;
        QPoint position;
    };

    int GetCount() const override { return int(windows.size()); }
    QRect GetRect(int window) const override
    {
        const Window& w = windows[std::size_t(window)];
        return {w.position, w.base * w.level};
    }
    int GetZoomLevel(int window) const override { return windows[std::size_t(window)].level; }
    void SetZoomLevel(int window, int level) override
    {
        // Logged before the check, so an ignored request still counts as a step.
        zooms.push_back(level);
        if (!ignoresLevels) {
            windows[std::size_t(window)].level = level;
        }
    }
    bool IsSizable(int window) const override { return windows[std::size_t(window)].sizable; }
    void MoveTo(int window, QPoint position) override { windows[std::size_t(window)].position = position; }
    void Resize(int window, QSize size) override
    {
        Window& w = windows[std::size_t(window)];
        // The asked size is divided back to level 1 and loses the remainder: 100 wide at level 3
        // is stored as 33 and reads back as 99.
        w.base = QSize(size.width() / w.level, size.height() / w.level);
        resizes.push_back(size);
    }

    std::vector<Window> windows;
    std::vector<int> zooms;
    std::vector<QSize> resizes;
    // A window that does not keep the level it is given.
    bool ignoresLevels = false;
};

class ArrangeWindows : public PaneTest
{
protected:
    std::vector<CChildWnd*> OpenMany(int count)
    {
        std::vector<CChildWnd*> frames;
        for (int i = 0; i < count; ++i) {
            // A null from Open stays in the list, so the callers check every frame before use. The
            // index is the opening order, which is also the stacking order from the bottom up.
            frames.push_back(Open(Make("VIEWS", "W" + std::to_string(i))));
        }
        return frames;
    }
    static std::vector<QPoint> Places(const std::vector<CChildWnd*>& frames)
    {
        std::vector<QPoint> places;
        for (const CChildWnd* child : frames) {
            places.push_back(child->pos());
        }
        return places;
    }
};

TEST_F(ArrangeWindows, TheWidestUnplacedWindowComesFirst)
{
    const std::vector<QRect> rects = {{0, 0, 100, 50}, {0, 0, 120, 40}, {0, 0, 120, 60}, {0, 0, 120, 60}};
    const std::vector<bool> none(4, false);
    // Either flag list takes a window out of the choice. Width decides first, then height (120 x
    // 60 beats 120 x 40), then the lower index; with no window left the answer is -1.
    EXPECT_EQ(PickWidestWindow(none, rects, none), 2);
    EXPECT_EQ(PickWidestWindow({false, false, true, false}, rects, none), 3);
    EXPECT_EQ(PickWidestWindow(none, rects, {false, true, true, true}), 0);
    EXPECT_EQ(PickWidestWindow({true, true, false, false}, rects, {false, false, true, true}), -1);
}

TEST_F(ArrangeWindows, TheLeftEdgeIsTheRightmostPlacedWindowInTheBand)
{
    // Placed: A at (0, 0) 100 x 100, B at (0, 100) 150 x 100; C is the 50 high candidate.
    const std::vector<QRect> rects = {{0, 0, 100, 100}, {0, 100, 150, 100}, {0, 0, 80, 50}};
    const std::vector<bool> placed = {true, true, false};
    struct Case
    {
        int y;
        int below;
        int above;
    };
    // The band is as high as the candidate, 50, and runs down or up from y. At 60 the lower band,
    // 60 to 110, meets A and B and gives B's right edge, 150; the upper one, 10 to 60, meets only
    // A and gives 100. Touching is not meeting: at 200 the lower band starts where B ends and
    // gives 0.
    const Case cases[] = {{0, 100, 0},     {60, 150, 100}, {100, 150, 100}, {120, 150, 150},
                          {199, 150, 150}, {200, 0, 150},  {250, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TileLeftBelow(placed, rects, c.y, 2), c.below) << c.y;
        EXPECT_EQ(TileLeftAbove(placed, rects, c.y, 2), c.above) << c.y;
    }
}

TEST_F(ArrangeWindows, EqualWindowsFillDownThenUpThenDown)
{
    FakeTileTarget target;
    for (int i = 0; i < 6; ++i) {
        target.windows.push_back({{100, 100}, 1, true, {500, 500}});
    }
    TileWindows(target, QRect(0, 0, 400, 250));
    // A column of 250 holds two windows. The outer columns have their tops at 0 and 100; the
    // middle one is filled from the bottom, so its tops are 49 and 149 and its lower end is at
    // 249.
    const std::vector<QPoint> expected = {{0, 0}, {0, 100}, {100, 49}, {200, 100}, {200, 0}, {100, 149}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(target.windows[std::size_t(i)].position, expected[std::size_t(i)]) << i;
    }
    EXPECT_TRUE(target.zooms.empty());
}

TEST_F(ArrangeWindows, ATooWideWindowStepsDownAndEndsInTheCornerAfterOneSizeReset)
{
    FakeTileTarget target;
    target.windows.push_back({{500, 50}, 3, true, {40, 40}});
    TileWindows(target, QRect(0, 0, 300, 250));
    // A base of 500 is 1500, 1000 and 500 wide at levels 3, 2 and 1, all above 300, hence the
    // first 2, 1. The size reset brings the second run; the window without a sizing border below
    // gets one run only. Zooms and resizes are logged apart, so their relative order is not
    // checked.
    EXPECT_EQ(target.zooms, (std::vector<int>{2, 1, 2, 1}));
    EXPECT_EQ(target.windows[0].position, QPoint(0, 0));
    EXPECT_EQ(target.windows[0].level, 1);
    // Still too wide at level 1, a sizable window is made as wide as the desktop.
    EXPECT_EQ(target.resizes, (std::vector<QSize>{{300, 50}}));

    // Without a sizing border there is no reset, and the window keeps its size.
    target.zooms.clear();
    target.resizes.clear();
    target.windows[0] = {{500, 50}, 2, false, {40, 40}};
    TileWindows(target, QRect(0, 0, 300, 250));
    EXPECT_EQ(target.zooms, (std::vector<int>{1}));
    EXPECT_EQ(target.windows[0].position, QPoint(0, 0));
    EXPECT_TRUE(target.resizes.empty());
}

// A window that does not keep the level it is given cannot hold the run: every arranging loop is
// bounded, and the window still ends inside the desktop.
TEST_F(ArrangeWindows, AWindowThatIgnoresItsLevelStillLetsTheRunEnd)
{
    FakeTileTarget target;
    target.ignoresLevels = true;
    target.windows.push_back({{250, 60}, 3, true, {40, 40}});
    target.windows.push_back({{100, 60}, 2, true, {0, 0}});
    TileWindows(target, QRect(0, 0, 300, 250));
    // A ceiling that shows the loops stop, not an expected count. Resize still works here: asked
    // for 300 at level 3, a window stores a base of 100. The containment check below takes each
    // window alone and does not look for overlap.
    EXPECT_LE(target.zooms.size(), 100U);
    for (const FakeTileTarget::Window& window : target.windows) {
        EXPECT_TRUE(QRect(0, 0, 300, 250).contains(QRect(window.position, window.base * window.level)));
    }
}

TEST_F(ArrangeWindows, AWindowThatFitsNowhereLowersItsLevelOrGoesToTheCorner)
{
    FakeTileTarget target;
    target.windows.push_back({{100, 150}, 2, true, {40, 40}});
    TileWindows(target, QRect(0, 0, 400, 250));
    // 300 high at level 2, 150 at level 1: placed at the top.
    EXPECT_EQ(target.zooms, (std::vector<int>{1}));
    EXPECT_EQ(target.windows[0].position, QPoint(0, 0));

    target.zooms.clear();
    // Taller than the desktop and already at level 1, so there is no lower level to try.
    target.windows[0] = {{100, 400}, 1, true, {40, 40}};
    TileWindows(target, QRect(0, 0, 400, 250));
    EXPECT_TRUE(target.zooms.empty());
    EXPECT_EQ(target.windows[0].position, QPoint(0, 0));
}

TEST_F(ArrangeWindows, CascadeStepsByTheCaptionHeightAndWrapsPastThreeHundred)
{
    // A coordinate of 300 is still allowed: 282 + 18 stays, while 288 + 18 = 306 goes back to the
    // corner.
    EXPECT_EQ(NextCascadePosition(QPoint(0, 0), 18), QPoint(18, 18));
    EXPECT_EQ(NextCascadePosition(QPoint(282, 282), 18), QPoint(300, 300));
    EXPECT_EQ(NextCascadePosition(QPoint(288, 288), 18), QPoint(0, 0));

    // Eighteen windows are the fewest that show the wrap: the seventeenth lands on 16 x 18 = 288,
    // and the next step would pass 300.
    const std::vector<CChildWnd*> frames = OpenMany(18);
    for (CChildWnd* child : frames) {
        ASSERT_NE(child, nullptr);
        child->move(400, 10);
    }
    // The first opened lies lowest: it goes to the corner, and the order stays.
    EXPECT_TRUE(frame->CascadeDataWindows());
    const std::vector<QPoint> places = Places(frames);
    EXPECT_EQ(places[0], QPoint(0, 0));
    EXPECT_EQ(places[1], QPoint(18, 18));
    EXPECT_EQ(places[16], QPoint(288, 288));
    EXPECT_EQ(places[17], QPoint(0, 0));
    EXPECT_EQ(frame->GetPaneView(0)->TopDataWindow(), frames[17]);
}

TEST_F(ArrangeWindows, TheQuestionComesFirstAndCancelMovesNothing)
{
    const ExpectMessageBoxes expectBoxes;
    const std::vector<CChildWnd*> frames = OpenMany(3);
    for (CChildWnd* child : frames) {
        ASSERT_NE(child, nullptr);
        child->move(400, 300);
    }
    frame->UpdateCommandUI();
    ASSERT_TRUE(frame->GetCommands().Find(CMainFrame::kCascadeCommand)->isEnabled());
    // One answer for each command. OnCommand returns true after a cancel as well, so only the
    // unchanged positions show that nothing was arranged.
    boxes.answers = {IDCANCEL, IDCANCEL};
    EXPECT_TRUE(frame->OnCommand(CMainFrame::kCascadeCommand));
    EXPECT_TRUE(frame->OnCommand(CMainFrame::kTileCommand));
    EXPECT_EQ(Places(frames), (std::vector<QPoint>(3, QPoint(400, 300))));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, "Save current VDB configuration before arranging windows?");
    EXPECT_EQ(boxes.boxes[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes.boxes[0].buttons, MessageButtons::YesNoCancel);

    // Yes saves first; a failed save is told, and the windows are arranged all the same.
    boxes.answers = {IDYES};
    EXPECT_TRUE(frame->OnCommand(CMainFrame::kCascadeCommand));
    // The boxes add up over the test: two cancelled questions, the question answered with Yes,
    // then the save error at index 3.
    ASSERT_EQ(boxes.boxes.size(), 4u);
    EXPECT_EQ(boxes.boxes[3].text, "Error when saving VDB configuration");
    EXPECT_EQ(Places(frames), (std::vector<QPoint>{{0, 0}, {18, 18}, {36, 36}}));
}

// A root whose store the user left to another program.
struct StoreLeftRoot : FakeRoot
{
    bool HoldsStore() override { return false; }
    bool IsStoreLeft() const override { return true; }
};

// Where the store is left to another program nothing can be saved: arranging neither asks nor saves.
TEST_F(ArrangeWindows, AStoreLeftToAnotherProgramIsArrangedWithoutTheQuestion)
{
    const std::vector<CChildWnd*> frames = OpenMany(3);
    for (CChildWnd* child : frames) {
        ASSERT_NE(child, nullptr);
        child->move(400, 300);
    }
    StoreLeftRoot left;
    left.vdb = &vdb;
    left.eventLoader = &loader;
    left.userInterface = &services;
    // The local root borrows the fixture's objects and has to be swapped out before it goes out of
    // scope. The check in between is an EXPECT, which carries on after a failure; an ASSERT would
    // return early and skip the swap.
    SetZennorith(&left);
    EXPECT_TRUE(frame->OnCommand(CMainFrame::kCascadeCommand));
    SetZennorith(&root);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(Places(frames), (std::vector<QPoint>{{0, 0}, {18, 18}, {36, 36}}));
}

TEST_F(ArrangeWindows, TileTakesTheCaptionsOffAndPacksTheWindowsWithoutOverlap)
{
    const std::vector<CChildWnd*> frames = OpenMany(8);
    for (CChildWnd* child : frames) {
        ASSERT_NE(child, nullptr);
    }
    EXPECT_TRUE(frame->TileDataWindows(true));
    // Calling TileDataWindows directly asks nothing; the save question comes with the command.
    EXPECT_TRUE(boxes.boxes.empty());
    const QRect desktop = frame->GetPaneView(0)->rect();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_FALSE(frames[i]->GetCaptionFlag()) << i;
        EXPECT_TRUE(frames[i]->isVisible()) << i;
        // The height is the usual 130 less the 18 of the caption; the width is unchanged.
        EXPECT_EQ(frames[i]->size(), QSize(212, 112)) << i;
        EXPECT_TRUE(desktop.contains(frames[i]->geometry())) << i;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(frames[i]->geometry().intersects(frames[j]->geometry())) << i << " " << j;
        }
    }
    // Of equal windows the top one comes first.
    EXPECT_EQ(frames[7]->pos(), QPoint(0, 0));
    EXPECT_EQ(frames[6]->pos(), QPoint(0, 112));
}

TEST_F(ArrangeWindows, MinimisedAndMaximisedWindowsStayWhereTheyAre)
{
    script.sysCommands = {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE};
    const std::vector<CChildWnd*> frames = OpenMany(3);
    for (CChildWnd* child : frames) {
        ASSERT_NE(child, nullptr);
        child->move(300, 200);
    }
    frames[0]->OnSysCommand(SC_MINIMIZE);
    frames[1]->OnSysCommand(SC_MAXIMIZE);
    const QRect minimised = frames[0]->geometry();
    const QRect maximised = frames[1]->geometry();
    // False cascades and true tiles. The third window is the only one free to move, so it takes
    // the corner in both passes.
    for (const bool tile : {false, true}) {
        EXPECT_TRUE(tile ? frame->TileDataWindows(true) : frame->CascadeDataWindows());
        EXPECT_TRUE(frames[0]->IsMinimized()) << tile;
        EXPECT_TRUE(frames[1]->IsMaximized()) << tile;
        EXPECT_EQ(frames[0]->geometry(), minimised) << tile;
        EXPECT_EQ(frames[1]->geometry(), maximised) << tile;
        EXPECT_EQ(frames[2]->pos(), QPoint(0, 0)) << tile;
    }
}

TEST_F(ArrangeWindows, NothingToArrangeOnTheActivePaneDisablesBoth)
{
    frame->UpdateCommandUI();
    CCommandMap& commands = frame->GetCommands();
    EXPECT_FALSE(commands.Find(CMainFrame::kCascadeCommand)->isEnabled());
    EXPECT_FALSE(commands.Find(CMainFrame::kTileCommand)->isEnabled());
    EXPECT_FALSE(frame->CascadeDataWindows());
    EXPECT_FALSE(frame->TileDataWindows(true));

    ASSERT_NE(Open(Make("VIEWS", "Left")), nullptr);
    // The window stays on pane 0, so with the empty pane 1 active there is nothing to arrange,
    // although the frame still holds a window.
    frame->OnSplit();
    frame->SetActivePaneIndex(1);
    frame->UpdateCommandUI();
    EXPECT_FALSE(commands.Find(CMainFrame::kTileCommand)->isEnabled());
    frame->SetActivePaneIndex(0);
    frame->UpdateCommandUI();
    EXPECT_TRUE(commands.Find(CMainFrame::kTileCommand)->isEnabled());
    EXPECT_TRUE(commands.Find(CMainFrame::kCascadeCommand)->isEnabled());
}

} // namespace
