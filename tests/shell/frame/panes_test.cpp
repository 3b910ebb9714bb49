/*
 * Drives the main frame's panes: desktops over strips of tabs, one column normally and two while
 * the frame is split. The tests act on the frame itself, on the channel list whose page calls
 * reach the frame, or through mouse events, and then read back tab texts, highlights, active pages
 * and the calls the loader recorded. Page numbers and tab indexes are separate throughout, with
 * GetPageTab and GetTabPage translating between them. Column 1 exists only between a split and an
 * unsplit, so whatever reads it has to split first.
 */
#include "shell/frame/command_map.h"
#include "shell/frame/znr_splitter.h"
#include "shell/pane_test_support.h"
#include "shell/scroll_info.h"

#include <QScrollBar>
#include <QSplitterHandle>
#include <QTabBar>

namespace {

class Panes : public PaneTest
{
protected:
    // GetPane gives null for a column that does not exist, and this does not check for it, so
    // column 1 may be asked for only while the frame is split.
    QTabBar* Tabs(int column) const { return frame->GetPane(column)->GetTabStrip(); }
    std::vector<QString> Texts(int column) const
    {
        std::vector<QString> texts;
        for (int i = 0; i < Tabs(column)->count(); ++i) {
            texts.push_back(Tabs(column)->tabText(i));
        }
        return texts;
    }
    // Which tabs of a strip are highlighted, as a string of 0 and 1.
    std::string Highlights(int column) const
    {
        std::string flags;
        for (int i = 0; i < Tabs(column)->count(); ++i) {
            // The highlight is asked of the pane and not taken from the strip's currentIndex, so
            // tests can check the two apart. With three tabs and the second one highlighted the
            // result is "010".
            flags += frame->GetPane(column)->IsTabHighlighted(i) ? '1' : '0';
        }
        return flags;
    }
    // Takes a tab index, not a page number. The point comes from the strip's own layout, so the
    // tab must exist.
    void ClickTab(int column, int tab)
    {
        QTabBar* tabs = Tabs(column);
        SendMouse(*tabs, QEvent::MouseButtonPress, tabs->tabRect(tab).center());
        SendMouse(*tabs, QEvent::MouseButtonRelease, tabs->tabRect(tab).center());
    }
    // Twins as the channel list pairs them: each left channel followed by its right one.
    std::vector<CChannel*> Twins(const std::vector<std::string>& names)
    {
        // Only the left channels are returned: {"Gyro", "Log"} makes four channels and gives back
        // two. The order of the Make calls is what puts a right channel directly after its left
        // one.
        std::vector<CChannel*> left;
        for (const std::string& name : names) {
            left.push_back(Make("VIEWS", name, 0));
            Make("VIEWS", name, 1);
        }
        return left;
    }
};

TEST_F(Panes, ColumnIsADesktopOverAHiddenStripOfTabs)
{
    // The channels make their windows through the main frame for its lifetime.
    EXPECT_EQ(GetChannelWindows(), frame.get());
    CSubMainView* pane = frame->GetPane(0);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(frame->GetPane(1), nullptr);
    EXPECT_EQ(frame->GetPaneView(1), nullptr);
    QTabBar* tabs = pane->GetTabStrip();
    EXPECT_EQ(tabs->objectName(), "1364");
    EXPECT_FALSE(tabs->isVisible());
    // The strip takes the bottom 22 pixels, and the desktop leaves them free even while the strip
    // is hidden. Showing the tabs therefore does not have to resize the desktop.
    EXPECT_EQ(tabs->geometry(), QRect(0, pane->height() - 22, pane->width(), 22));
    EXPECT_EQ(pane->GetDesktop()->geometry(), QRect(0, 0, pane->width(), pane->height() - 22));

    frame->ShowPanes(true);
    EXPECT_TRUE(tabs->isVisible());
    frame->ShowPanes(false);
    EXPECT_FALSE(tabs->isVisible());

    // Where no window is, the desktop is grey.
    const QImage desktop = pane->GetDesktop()->grab().toImage();
    EXPECT_EQ(desktop.pixelColor(5, 5), QColor(128, 128, 128));
}

TEST_F(Panes, PagesTakeTheSmallestFreeTabAndTheEleventhFails)
{
    for (int page = 0; page < 10; ++page) {
        EXPECT_TRUE(frame->AddPage(page, "P" + std::to_string(page))) << page;
    }
    // All ten tabs are taken, so this call fails, and the count and last text below show that the
    // strip stayed as it was.
    EXPECT_FALSE(frame->AddPage(3, "P3 again"));
    EXPECT_EQ(Tabs(0)->count(), 10);
    EXPECT_EQ(Tabs(0)->tabText(9), "P9");

    frame->RemoveAllPages();
    EXPECT_EQ(Tabs(0)->count(), 0);
    // Both lookups answer -1 when there is nothing to translate.
    EXPECT_EQ(frame->GetPageTab(0), -1);
    EXPECT_EQ(frame->GetTabPage(0), -1);
}

TEST_F(Panes, SelectingAPageHighlightsItsTabAloneAndAPageWithoutATabChangesNothing)
{
    // Page 2 is left out so that page numbers and tab indexes part: page 3 lands on tab 2.
    for (const int page : {0, 1, 3}) {
        ASSERT_TRUE(frame->AddPage(page, "Page " + std::to_string(page)));
    }
    EXPECT_EQ(frame->GetPageTab(0), 0);
    EXPECT_EQ(frame->GetPageTab(1), 1);
    EXPECT_EQ(frame->GetPageTab(3), 2);
    EXPECT_EQ(frame->GetTabPage(2), 3);

    // The arguments are the page for the left and for the right column. Page 3 is translated to
    // tab 2, hence "001"; with one column the second argument has no strip to act on.
    frame->SelectPages(3, 0);
    EXPECT_EQ(Tabs(0)->currentIndex(), 2);
    EXPECT_EQ(Highlights(0), "001");

    // Page 2 has no tab, so the strip keeps its current tab and its highlight instead of losing
    // them.
    frame->SelectPages(2, 0);
    EXPECT_EQ(Tabs(0)->currentIndex(), 2);
    EXPECT_EQ(Highlights(0), "001");
}

TEST_F(Panes, RemovingAPageShiftsTheTabsAfterItInBothStrips)
{
    // The split comes first so that both strips exist when the pages are added and removed.
    frame->OnSplit();
    for (const int page : {0, 1, 2, 3}) {
        ASSERT_TRUE(frame->AddPage(page, "Page " + std::to_string(page)));
    }
    EXPECT_FALSE(frame->RemovePage(7));
    EXPECT_TRUE(frame->RemovePage(2));
    for (const int column : {0, 1}) {
        EXPECT_EQ(Texts(column), (std::vector<QString>{"Page 0", "Page 1", "Page 3"})) << column;
    }
    // The tabs now hold pages 0, 1 and 3. Tab 2, which held the removed page, gives page 3, and
    // tab 3 is past the end and gives -1.
    EXPECT_EQ(frame->GetTabPage(2), 3);
    EXPECT_EQ(frame->GetTabPage(3), -1);
    // The page of a tab keeps its tab; the removed page has none.
    EXPECT_EQ(frame->GetPageTab(3), 2);
    EXPECT_EQ(frame->GetPageTab(1), 1);
    EXPECT_EQ(frame->GetPageTab(2), -1);
    frame->SelectPages(3, 3);
    EXPECT_EQ(Highlights(0), "001");
    EXPECT_EQ(Highlights(1), "001");
    // The freed tab is the next one taken.
    EXPECT_TRUE(frame->AddPage(5, "Page 5"));
    // Three tabs are in use, so page 5 gets tab 3, whatever its own number is.
    EXPECT_EQ(frame->GetPageTab(5), 3);
}

TEST_F(Panes, ThePageCallsOfTheRootsServicesReachTheTabs)
{
    // These calls go to the channel list, not to the frame. Page 2 becomes the second tab because
    // page 1 is not set.
    ASSERT_TRUE(list->SetPage(0, "Bridge"));
    ASSERT_TRUE(list->SetPage(2, "Engine"));
    EXPECT_EQ(Texts(0), (std::vector<QString>{"Bridge", "Engine"}));
    // A rebuild must end with the same tabs, none of them doubled, and with the active page 0
    // highlighted.
    list->RebuildPages();
    EXPECT_EQ(Texts(0), (std::vector<QString>{"Bridge", "Engine"}));
    EXPECT_EQ(Highlights(0), "10");
    EXPECT_TRUE(list->RemovePage(0));
    EXPECT_EQ(Texts(0), (std::vector<QString>{"Engine"}));
}

TEST_F(Panes, ClickingTheTabOfAPageInUseSwitchesThePaneWithPlaybackStoppedAround)
{
    ASSERT_TRUE(list->SetPage(0, "Bridge"));
    ASSERT_TRUE(list->SetPage(1, "Engine"));
    // Added on the frame alone, so page 5 has a tab, at index 2, without being a page in use for
    // the list. The second click below depends on that difference.
    ASSERT_TRUE(frame->AddPage(5, "Unused"));
    frame->ShowPanes(true);
    CChannel* channel = Make("VIEWS", "Gyro");
    ASSERT_NE(Open(channel), nullptr);
    loader.playing = true;
    // Cleared after the window is opened, so that only calls caused by the click are compared.
    loader.calls.clear();

    ClickTab(0, 1);
    EXPECT_EQ(list->GetActivePage(0), 1);
    // The channel was opened on page 0, so it loses its window when the pane goes to page 1, and
    // gets one again when page 0 comes back.
    EXPECT_FALSE(channel->HasWindow());
    EXPECT_EQ(Highlights(0), "010");
    EXPECT_EQ(loader.Operations(), (std::vector<std::string>{"Stop(0)", "Play(0)"}));

    // A page that is not in use: only the highlight moves.
    loader.calls.clear();
    ClickTab(0, 2);
    EXPECT_EQ(list->GetActivePage(0), 1);
    EXPECT_EQ(Highlights(0), "001");
    // Playback is stopped and started again even though the active page stays 1.
    EXPECT_EQ(loader.Operations(), (std::vector<std::string>{"Stop(0)", "Play(0)"}));

    // Back to the first page: the window opens again; nothing plays, so nothing stops.
    loader.playing = false;
    loader.calls.clear();
    ClickTab(0, 0);
    EXPECT_EQ(list->GetActivePage(0), 0);
    EXPECT_TRUE(channel->HasWindow());
    EXPECT_TRUE(loader.Operations().empty());
}

TEST_F(Panes, SplitShowsTheActivePageOnTheRightAndRaisesTheActiveWindowsFrame)
{
    ASSERT_TRUE(list->SetPage(0, "Bridge"));
    const std::vector<CChannel*> left = Twins({"Gyro", "Log"});
    CChildWnd* gyro = Open(left[0]);
    CChildWnd* log = Open(left[1]);
    ASSERT_TRUE(gyro && log);
    // The gyro, opened first, is clicked up: the desktop's active window, on top of the log.
    SendMouse(*gyro, QEvent::MouseButtonPress, gyro->GetCaptionRect().center());
    SendMouse(*gyro, QEvent::MouseButtonRelease, gyro->GetCaptionRect().center());
    // Checked before the split: without the gyro on top and active here, the comparisons after the
    // split would prove nothing about raising it.
    ASSERT_EQ(frame->GetPaneView(0)->TopDataWindow(), gyro);
    ASSERT_EQ(frame->GetPaneView(0)->GetActiveFrame(), gyro);
    CCommandMap& commands = frame->GetCommands();
    frame->UpdateCommandUI();
    EXPECT_TRUE(commands.Find(CMainFrame::kSplitCommand)->isEnabled());
    EXPECT_FALSE(commands.Find(CMainFrame::kSplitCommand)->isChecked());

    // Copied before the command, because the split gives the channels new frames. The old gyro and
    // log pointers must not be used after it; the new frame is fetched from the channel.
    const QRect gyroPlace = gyro->geometry();
    EXPECT_TRUE(frame->OnCommand(CMainFrame::kSplitCommand));
    ASSERT_TRUE(frame->IsSplit());
    EXPECT_FALSE(frame->IsRightPaneActive());
    // The left pane shows its page again, with new frames where the old ones were.
    auto* top = static_cast<CChildWnd*>(left[0]->GetFrame());
    EXPECT_EQ(frame->GetPaneView(0)->TopDataWindow(), top);
    EXPECT_EQ(frame->GetPaneView(0)->GetActiveFrame(), top);
    EXPECT_EQ(top->geometry(), gyroPlace);
    EXPECT_TRUE(commands.Find(CMainFrame::kSplitCommand)->isChecked());
    // The twins show their windows on the right desktop, and both strips show the pages.
    EXPECT_EQ(frame->GetPaneView(1)->DataWindows().size(), 2u);
    EXPECT_EQ(Texts(1), (std::vector<QString>{"Bridge"}));
    EXPECT_TRUE(Tabs(0)->isVisible());
    EXPECT_TRUE(Tabs(1)->isVisible());
    // Each desktop scrolls over the screen's width.
    for (const int column : {0, 1}) {
        CSubMainView* pane = frame->GetPane(column);
        EXPECT_TRUE(pane->HasScrollBar());
        // The limit is the part of 1020 pixels (1024 - 6 + 2) that the desktop does not show. A
        // desktop 500 pixels wide could scroll by 520. The two columns may differ in width, so the
        // limit is worked out for each from its own desktop.
        EXPECT_EQ(pane->GetScrollBar()->maximum(), 1024 - 2 * 3 + 2 - pane->GetDesktop()->width()) << column;
    }

    // OnSplit toggles: called on a split frame it goes back to one column. The left windows stay
    // open and the scroll bar goes.
    frame->OnSplit();
    EXPECT_FALSE(frame->IsSplit());
    EXPECT_FALSE(frame->GetPane(0)->HasScrollBar());
    EXPECT_EQ(frame->GetPaneView(0)->DataWindows().size(), 2u);
}

TEST_F(Panes, SplitWithoutADataWindowRaisesNothing)
{
    ASSERT_TRUE(list->SetPage(0, "Bridge"));
    // No window is open, so there is no active frame to raise, and the split has to work without
    // one.
    frame->OnSplit();
    EXPECT_TRUE(frame->IsSplit());
    EXPECT_EQ(frame->GetPaneView(0)->TopDataWindow(), nullptr);
    EXPECT_EQ(frame->GetPaneView(1)->TopDataWindow(), nullptr);
}

TEST_F(Panes, SplitNeedsAnOpenVdb)
{
    vdb.open = false;
    frame->UpdateCommandUI();
    QAction* split = frame->GetCommands().Find(CMainFrame::kSplitCommand);
    EXPECT_FALSE(split->isEnabled());
    EXPECT_FALSE(split->isChecked());
}

TEST_F(Panes, DraggingTheSplitBarToAnEdgeLeavesAColumnOfAHundredPixels)
{
    frame->SplitAt(400);
    ASSERT_TRUE(frame->IsSplit());
    EXPECT_EQ(frame->GetSplitWidth(), 400);
    CZnrSplitter* splitter = frame->GetSplitter();
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    // Drags the bar to an x given in the splitter's coordinates. The handle moves along with the
    // drag, so its local position is worked out again from the global point for the move and for
    // the release; a position kept from the press would be off by the distance moved.
    const auto drag = [&](int toX) {
        const QPoint start = handle->mapToGlobal(grip);
        SendMouse(*handle, QEvent::MouseButtonPress, grip, start);
        const QPoint end(splitter->mapToGlobal(QPoint(toX, 0)).x(), start.y());
        SendMouse(*handle, QEvent::MouseMove, handle->mapFromGlobal(end), end);
        SendMouse(*handle, QEvent::MouseButtonRelease, handle->mapFromGlobal(end), end);
    };
    drag(0);
    EXPECT_TRUE(frame->IsSplit());
    EXPECT_EQ(frame->GetSplitWidth(), 100);

    // Here the right column is the one that keeps 100 pixels: with a client width of 1000 the
    // split width would be 900.
    drag(splitter->width());
    EXPECT_TRUE(frame->IsSplit());
    EXPECT_EQ(frame->GetSplitWidth(), frame->GetClientWidth() - 100);

    // A split window is not split again; the frame alone goes back to one column.
    frame->SplitAt(300);
    // The 300 is ignored because the frame is already split, so the width left by the last drag
    // stands.
    EXPECT_EQ(frame->GetSplitWidth(), frame->GetClientWidth() - 100);
    frame->Unsplit();
    EXPECT_FALSE(frame->IsSplit());
    EXPECT_EQ(frame->GetSplitWidth(), 0);
}

TEST_F(Panes, ScrollLinesStopShortOfTheLimitPagesAndEndsReachIt)
{
    // One scroll request and the position it must give. The thumb value counts only for the two
    // thumb codes.
    struct Case
    {
        int code;
        int current;
        int thumb;
        int expected;
    };
    // A range of 0 to 95 pages by 95 / 5 + 1 = 20 pixels.
    const Case cases[] = {
        {SB_LINERIGHT, 93, 0, 94},  {SB_LINERIGHT, 94, 0, 94},     {SB_LINELEFT, 1, 0, 0},
        {SB_LINELEFT, 0, 0, 0},     {SB_PAGERIGHT, 50, 0, 70},     {SB_PAGERIGHT, 80, 0, 95},
        {SB_PAGERIGHT, 95, 0, 95},  {SB_PAGELEFT, 50, 0, 30},      {SB_PAGELEFT, 10, 0, 0},
        {SB_THUMBTRACK, 5, 33, 33}, {SB_THUMBPOSITION, 5, 60, 60}, {SB_LEFT, 40, 0, 0},
        {SB_RIGHT, 40, 0, 95},      {SB_ENDSCROLL, 40, 0, 40},
    };
    for (const Case& c : cases) {
        // The arguments after the code are the lower and upper limit, the current position and the
        // thumb. A page from 50 gives 50 + 20 = 70, while one from 80 would give 100 and is held
        // at 95. A line from 93 gives 94, but from 94 it stays, one short of the limit.
        EXPECT_EQ(ComputeHScrollPos(c.code, 0, 95, c.current, c.thumb), c.expected)
            << c.code << " from " << c.current;
    }
}

TEST_F(Panes, ScrollingASplitDesktopSlidesItsWindows)
{
    frame->OnSplit();
    CChildWnd* child = Open(Make("VIEWS", "Gyro"));
    ASSERT_NE(child, nullptr);
    CSubMainView* pane = frame->GetPane(0);
    // The range is set by hand so that a page is 95 / 5 + 1 = 20 pixels, whatever width the
    // desktop has.
    pane->SetScrollRange(95, true);
    const QPoint start = child->pos();
    pane->OnHScroll(SB_PAGERIGHT, 0);
    EXPECT_EQ(pane->GetScrollBar()->value(), 20);
    // Windows move against the bar: 20 to the right on the bar puts them 20 further left.
    EXPECT_EQ(child->pos(), start - QPoint(20, 0));
    // The bar's own buttons step as the pane says.
    pane->GetScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(pane->GetScrollBar()->value(), 21);
    EXPECT_EQ(child->pos(), start - QPoint(21, 0));
    frame->Unsplit();
    // Unsplitting takes the whole offset of 21 back, so the window lies where it was opened.
    EXPECT_EQ(child->pos(), start);
}

TEST_F(Panes, APaneShowingAPageThatGoesBacksToPageZero)
{
    for (const int page : {0, 1, 2}) {
        ASSERT_TRUE(list->SetPage(page, "Page " + std::to_string(page)));
    }
    frame->OnSplit();
    // The right pane shows page 2, the active left one page 1.
    frame->SetActivePaneIndex(1);
    // ResetPageChannels works on the active pane, so the active index is set before each of the
    // two calls. The left pane is done last and so remains the active one, as a later check
    // expects.
    list->ResetPageChannels(2);
    frame->SetActivePaneIndex(0);
    list->ResetPageChannels(1);
    frame->SelectPages(1, 2);

    // Neither pane shows page 0, so nothing changes.
    frame->ResetPaneIfShowingPage(0);
    EXPECT_EQ(list->GetActivePage(0), 1);
    EXPECT_EQ(list->GetActivePage(1), 2);

    // Only the right pane shows page 2. It goes to page 0 although it is not the active pane, and
    // the left pane stays active.
    frame->ResetPaneIfShowingPage(2);
    EXPECT_EQ(list->GetActivePage(0), 1);
    EXPECT_EQ(list->GetActivePage(1), 0);
    EXPECT_EQ(Highlights(1), "100");
    EXPECT_EQ(Tabs(1)->currentIndex(), 0);
    EXPECT_FALSE(frame->IsRightPaneActive());

    frame->ResetPaneIfShowingPage(1);
    EXPECT_EQ(list->GetActivePage(0), 0);
    EXPECT_EQ(Highlights(0), "100");
}

TEST_F(Panes, WalksGoFromTheTopDownAndOnToTheSecondDesktop)
{
    frame->OnSplit();
    CChildWnd* a = Open(Make("VIEWS", "A"));
    CChildWnd* b = Open(Make("VIEWS", "B"));
    // The last argument puts C in the second column. B is opened after A and so lies on top of the
    // left desktop.
    CChildWnd* c = Open(Make("VIEWS", "C", 1));
    ASSERT_TRUE(a && b && c);
    CMainView* desktop = frame->GetPaneView(0);
    // False starts a walk at the top window and true goes on from the last one returned, with null
    // at the end. The position is kept between calls, so their order matters.
    EXPECT_EQ(desktop->NextDataWindow(false), b);
    EXPECT_EQ(desktop->NextDataWindow(true), a);
    EXPECT_EQ(desktop->NextDataWindow(true), nullptr);
    EXPECT_EQ(frame->NextFrameChild(false), b);
    EXPECT_EQ(frame->NextFrameChild(true), a);
    // The frame's walk does not end with the left desktop: after A it goes on to C in the second
    // column.
    EXPECT_EQ(frame->NextFrameChild(true), c);
    EXPECT_EQ(frame->NextFrameChild(true), nullptr);
    // The active data window is the top one of the active pane, so it changes from B to C when the
    // pane index does.
    EXPECT_EQ(frame->GetActiveDataWindow(), b);
    frame->SetActivePaneIndex(1);
    EXPECT_TRUE(frame->IsRightPaneActive());
    EXPECT_EQ(frame->GetActiveDataWindow(), c);
    // A click on the left desktop makes its pane the active one, and so does a click in a window.
    SendMouse(*desktop, QEvent::MouseButtonPress, QPoint(desktop->width() - 2, desktop->height() - 2));
    EXPECT_FALSE(frame->IsRightPaneActive());
    SendMouse(*c->GetView(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
    EXPECT_TRUE(frame->IsRightPaneActive());
    frame->SetActivePaneIndex(0);

    // The command goes to the desktop's top window.
    desktop->ForwardCommand(35001);
    EXPECT_EQ(ViewOf(b)->commands, (std::vector<int>{35001}));
    EXPECT_TRUE(ViewOf(a)->commands.empty());
}

TEST_F(Panes, UnsplitClosesTheWindowsOfTheSecondColumn)
{
    frame->OnSplit();
    CChannel* right = Make("VIEWS", "Right", 1);
    ASSERT_NE(Open(right), nullptr);
    EXPECT_EQ(frame->GetDataWindowCount(), 1);
    // The window goes but the channel stays, so the pointer is still good for the calls below.
    frame->Unsplit();
    EXPECT_FALSE(right->HasWindow());
    EXPECT_EQ(frame->GetDataWindowCount(), 0);
    // Without a second column, its channels get no frame.
    EXPECT_EQ(Open(right), nullptr);
}

} // namespace
