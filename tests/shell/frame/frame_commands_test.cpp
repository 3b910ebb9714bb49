/*
 * Drives the menus and commands of data windows opened on a pane, using fake views and scripted
 * dialogs in place of real ones. A test opens a channel in a chosen kind, sends a command to its
 * frame or through the pane, then reads the outcome from menu entries, from the calls the fakes
 * record, or from the data handed to a dialog. The fixture's script, dialog answers and list of
 * unavailable dialogs are shared with the code under test, so they have to be set before the step
 * that consults them.
 */
#include "core/cmd_ui.h"
#include "shell/frame/main_view.h"
#include "shell/frame/menus.h"
#include "shell/frame/sys_command.h"
#include "shell/pane_test_support.h"

#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <array>

namespace {

// Adds two helpers to the pane fixture: one opens a window of a given kind, the other flattens a
// menu into values that can be compared whole, so that a wrong order, text, check mark or greying
// fails the same assertion.
class FrameCommands : public PaneTest
{
protected:
    // The frame of a VIEWS channel shown in the kind.
    CChildWnd* OpenAs(const char* key)
    {
        // The key serves both as the channel's key and as the name of the kind. The kind is
        // written to page 0 before Open, because the window is made from what the page holds at
        // that moment.
        CChannel* channel = Make("VIEWS", key);
        channel->GetPage(0).viewKind = Kind(key);
        return Open(channel);
    }
    // One menu item reduced to what the tests compare. The stream operator lets a failed assertion
    // print it, with the two flags as adjacent digits: "32811 Caption 11" is checked and enabled.
    struct Entry
    {
        int id;
        QString text;
        bool checked;
        bool enabled;
        friend bool operator==(const Entry&, const Entry&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Entry& e)
        {
            return out << e.id << " " << e.text.toStdString() << " " << e.checked << e.enabled;
        }
    };
    static std::vector<Entry> Entries(const QMenu& menu)
    {
        std::vector<Entry> entries;
        for (const QAction* action : menu.actions()) {
            // A separator becomes a fixed entry with id 0 and no text, whatever its action holds,
            // so expected lists can write it as {0, {}, false, true}.
            entries.push_back(action->isSeparator() ? Entry{0, {}, false, true}
                                                    : Entry{GetCommandId(action), action->text(),
                                                            action->isChecked(), action->isEnabled()});
        }
        return entries;
    }
};

TEST_F(FrameCommands, TheFramesMenuIsMenu164AndTheKindsTheTypeCanShow)
{
    // Set before the window is opened, so that its full screen and caption commands are there when
    // the menu is filled.
    script.sysCommands = {kScFullScreen, kScCaption};
    CChildWnd* child = OpenAs("TEXT");
    ASSERT_NE(child, nullptr);
    QMenu menu;
    // This item is missing from the expected list below, which shows that filling replaces the old
    // contents of a menu instead of appending to them.
    menu.addAction("left over");
    EXPECT_TRUE(child->FillFrameMenu(&menu, false));
    const int first = CChildWnd::kFirstViewClassItem;
    // Kind items are numbered from this base by kind index, so their ids follow the registered
    // kinds, while the commands above them have fixed ids. The current kind, Text, is checked and
    // greyed since choosing it would change nothing.
    EXPECT_EQ(Entries(menu),
              (std::vector<Entry>{{32815, "Full screen", false, true},
                                  {32811, "Caption", true, true},
                                  {32855, "Properties...", false, true},
                                  {0, {}, false, true},
                                  {first + Kind("PICTURE"), "Picture", false, true},
                                  {first + Kind("GRAPH"), "Graph", false, true},
                                  {first + Kind("TEXT"), "Text", true, false},
                                  {first + Kind("MULTY_G"), "Multy channels graph view", false, true},
                                  {first + Kind("MAP"), "Map", false, true}}));

    // In full screen the item is checked; a type with one kind lists that one, checked and grayed.
    child->OnSysCommand(kScFullScreen);
    ASSERT_TRUE(frame->IsFullScreen());
    child->FillFrameMenu(&menu, false);
    EXPECT_TRUE(Entries(menu)[0].checked);
    frame->SetFullScreen(5);
    CChildWnd* camera = Open(Make("PICTURES", "Camera"), false);
    ASSERT_NE(camera, nullptr);
    camera->FillFrameMenu(&menu, false);
    const std::vector<Entry> entries = Entries(menu);
    // Three commands, the separator and a single kind make five. The size is asserted first
    // because entries[4] is read below.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_FALSE(entries[1].checked);
    EXPECT_EQ(entries[4], (Entry{first + Kind("PICTURE"), "Picture", true, false}));
}

// A kind whose window the program cannot make yet is in no list; once its factory is registered it
// is offered everywhere at once.
TEST_F(FrameCommands, AKindWithoutAFactoryIsOfferedNowhereUntilItHasOne)
{
    CChildWnd* child = OpenAs("TEXT");
    ASSERT_NE(child, nullptr);
    const int map = CChildWnd::kFirstViewClassItem + Kind("MAP");
    // Reads the three places that offer the Map kind: the context menu, the window's system menu
    // and the main frame's "View class" popup. Each has its own id for the kind. The menus are
    // brought up to date on each call, so the same lambda can be used before and after a factory
    // changes.
    const auto listed = [&] {
        QMenu context;
        child->FillFrameMenu(&context, false);
        child->RefreshFrame();
        QMenu* viewClass =
            frame->menuBar()->actions()[1]->menu()->actions()[CMainFrame::kViewClassPosition]->menu();
        // The popup's items are brought up to date when it is about to open, so the test makes
        // that call itself before reading them.
        frame->OnInitMenuPopup(viewClass, CMainFrame::kViewClassPosition, false);
        // Offered: an item that can be chosen.
        const auto has = [](const QMenu& menu, int id) {
            const QList<QAction*> items = menu.actions();
            return std::any_of(items.begin(), items.end(),
                               [id](const QAction* a) { return GetCommandId(a) == id && a->isEnabled(); });
        };
        return std::array<bool, 3>{has(context, map),
                                   has(*child->GetSystemMenu(), ViewClassCommand(Kind("MAP"))),
                                   has(*viewClass, CMainFrame::kFirstViewClassCommand + Kind("MAP"))};
    };
    EXPECT_EQ(listed(), (std::array<bool, 3>{true, true, true}));
    // An empty factory takes away the means to make a Map window while the kind itself stays
    // known, so Kind("MAP") still gives an index.
    root.viewClasses.SetViewFactory("MAP", {});
    child->RefreshFrame();
    EXPECT_FALSE(child->CanChangeViewClass(Kind("MAP")));
    EXPECT_EQ(listed(), (std::array<bool, 3>{false, false, false}));
    // The command is sent directly, past the menus: the window must refuse it as well and stay a
    // Text window.
    child->OnCommand(map);
    EXPECT_EQ(child->GetView()->GetViewClassIndex(), Kind("TEXT"));
    // A window opened now has no such item at all.
    CChildWnd* other = OpenAs("GRAPH");
    ASSERT_NE(other, nullptr);
    const QList<QAction*> items = other->GetSystemMenu()->actions();
    const int mapItem = ViewClassCommand(Kind("MAP"));
    // Looks for the id alone, ignoring the enabled state, so a greyed item would fail here
    // although the lambda above would accept it as not offered.
    EXPECT_TRUE(std::none_of(items.begin(), items.end(),
                             [mapItem](const QAction* a) { return GetCommandId(a) == mapItem; }));
    // The window opened last lies in front, so the first one is brought back to the top before its
    // lists are compared with the main frame's popup.
    child->RaiseToTop();
    Factory<FakeMapWnd>("MAP");
    EXPECT_EQ(listed(), (std::array<bool, 3>{true, true, true}));
}

// The items the frame carries out through a dialog are greyed while the program lacks the dialog.
TEST_F(FrameCommands, ContextMenuItemsWhoseDialogIsMissingAreGreyed)
{
    script.sysCommands = {kScCaption};
    CChildWnd* child = OpenAs("TEXT");
    ASSERT_NE(child, nullptr);
    // Builds a new menu for each question, so a change to the unavailable dialogs shows at once.
    // An id that is not in the menu also gives false, which is why the item is first seen enabled.
    const auto enabled = [&](int id) {
        const std::unique_ptr<QMenu> menu = child->BuildContextMenu();
        for (const QAction* item : menu->actions()) {
            if (GetCommandId(item) == id) {
                return item->isEnabled();
            }
        }
        return false;
    };
    EXPECT_TRUE(enabled(CChildWnd::kPropertiesItem));
    dialogs.unavailable = {187};
    EXPECT_FALSE(enabled(CChildWnd::kPropertiesItem));
    EXPECT_TRUE(enabled(CChildWnd::kCaptionItem));
}

// Ctrl+F6 (the system's next-window command) brings the next data window of the desktop up and
// sends the top one to the bottom; with Shift the bottom one comes up.
TEST_F(FrameCommands, TheNextWindowCommandStepsThroughTheDesktop)
{
    CChildWnd* first = OpenAs("TEXT");
    CChildWnd* second = OpenAs("GRAPH");
    CChildWnd* third = OpenAs("PICTURE");
    ASSERT_TRUE(first && second && third);
    CMainView* desktop = frame->GetPaneView(0);
    // DataWindows lists from top to bottom, so the window opened last comes first.
    ASSERT_EQ(desktop->DataWindows(), (std::vector<CChildWnd*>{third, second, first}));
    third->OnSysCommand(SC_NEXTWINDOW);
    EXPECT_EQ(desktop->DataWindows(), (std::vector<CChildWnd*>{second, first, third}));
    EXPECT_EQ(desktop->GetActiveFrame(), second);
    SendKey(*second, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(desktop->DataWindows(), (std::vector<CChildWnd*>{first, third, second}));
    // With Shift the bottom window comes up: {first, third, second} becomes {second, first,
    // third}. Without it the top one goes to the bottom, as in the two steps before.
    SendKey(*first, Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(desktop->DataWindows(), (std::vector<CChildWnd*>{second, first, third}));
    EXPECT_EQ(desktop->GetActiveFrame(), second);
}

TEST_F(FrameCommands, TheContextMenuIsShownOnlyWhenTheWindowAddsItsShare)
{
    CChildWnd* child = OpenAs("TEXT");
    ASSERT_NE(child, nullptr);
    const std::unique_ptr<QMenu> menu = child->BuildContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().back()->text(), "Window's own");
    // The view now declines to add its items, and the result is no menu at all, not one holding
    // just the frame's items.
    ViewOf(child)->script.contextMenu = false;
    EXPECT_EQ(child->BuildContextMenu(), nullptr);
}

TEST_F(FrameCommands, EveryCommandReachesTheDataWindowOnceAndKindCommandsChangeTheKind)
{
    CChildWnd* child = OpenAs("TEXT");
    ASSERT_NE(child, nullptr);
    // Kept to compare identity: the same pointer afterwards means the view was not rebuilt, even
    // by the command for the kind it already shows.
    const CBaseWnd* text = child->GetView();
    for (const int id :
         {35000, 34999, CChildWnd::kFirstViewClassItem + Kind("TEXT"), 32913, 32917, 32878, 36000}) {
        child->OnCommand(id);
    }
    EXPECT_EQ(child->GetView(), text);
    // The fake view records each command it gets. The ids appear once each and in the order sent,
    // including those the frame also acts on itself.
    EXPECT_EQ(ViewOf(child)->commands,
              (std::vector<int>{35000, 34999, CChildWnd::kFirstViewClassItem + Kind("TEXT"), 32913, 32917,
                                32878, 36000}));
    // A kind the type can show replaces the window; one it cannot show does not.
    child->OnCommand(CChildWnd::kFirstViewClassItem + Kind("CONNING"));
    EXPECT_EQ(child->GetView(), text);
    child->OnCommand(CChildWnd::kFirstViewClassItem + Kind("GRAPH"));
    EXPECT_NE(dynamic_cast<FakeGraphWnd*>(child->GetView()), nullptr);
    // The kinds of the main frame's "View class" popup come the same way.
    frame->GetPaneView(0)->ForwardCommand(CChildWnd::kFirstViewClassItem + Kind("PICTURE"));
    EXPECT_EQ(child->GetView()->GetViewClassIndex(), Kind("PICTURE"));
}

TEST_F(FrameCommands, CaptionFullScreenAndPropertiesGoToTheFrameAndTheChannel)
{
    script.sysCommands = {kScFullScreen, kScCaption};
    CChildWnd* child = OpenAs("TEXT");
    ASSERT_NE(child, nullptr);
    child->OnCommand(CChildWnd::kCaptionItem);
    EXPECT_FALSE(child->GetCaptionFlag());
    // The same item enters and leaves full screen, so it is sent twice.
    child->OnCommand(CChildWnd::kFullScreenItem);
    EXPECT_TRUE(frame->IsFullScreen());
    child->OnCommand(CChildWnd::kFullScreenItem);
    EXPECT_FALSE(frame->IsFullScreen());
    child->OnCommand(CChildWnd::kPropertiesItem);
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"ChannelProperties"}));
    EXPECT_EQ(dialogs.Given<CChannel*>(0), child->GetChannel());
}

TEST_F(FrameCommands, PropertiesIsOfferedOnlyWhileTheProgramHasTheChannelSheet)
{
    dialogs.unavailable.insert(187);
    CChildWnd* child = OpenAs("TEXT");
    ASSERT_NE(child, nullptr);
    QMenu menu;
    ASSERT_TRUE(child->FillFrameMenu(&menu, false));
    const std::vector<Entry> entries = Entries(menu);
    // The item keeps its place and is greyed, not left out, so the positions of the entries after
    // it do not shift.
    EXPECT_EQ(entries[2], (Entry{32855, "Properties...", false, false}));
    // Sent despite the greyed item: the command itself must not reach a dialog either.
    child->OnCommand(CChildWnd::kPropertiesItem);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_FALSE(child->GetChannel()->EditProperties());
}

TEST_F(FrameCommands, YAxisRangeEditsTheSelectedTraceOfAMultiTraceGraph)
{
    CChildWnd* child = OpenAs("MULTY_G");
    ASSERT_NE(child, nullptr);
    auto* graph = dynamic_cast<FakeMultyGraphWnd*>(child->GetView());
    ASSERT_NE(graph, nullptr);
    // The two traces have different ranges, so an edit that reached the wrong one would show.
    graph->traces.emplace(1, FakeGraphTrace(0, 10));
    graph->traces.emplace(2, FakeGraphTrace(-5, 5));
    graph->currentKey = 2;

    dialogs.Answer(IDCANCEL);
    child->OnCommand(CChildWnd::kYAxisRange);
    EXPECT_EQ(graph->traces.at(2).low, -5);
    EXPECT_TRUE(graph->calls.empty());

    dialogs.Answer(IDOK, DlgYAxeRangeData{-50, 50});
    child->OnCommand(CChildWnd::kYAxisRange);
    ASSERT_EQ(dialogs.calls, (std::vector<std::string>{"YAxeRange", "YAxeRange"}));
    // Index 1 is the second dialog. It is offered -5 to 5, the selected trace's current range,
    // which also shows that the cancelled answer was dropped.
    EXPECT_EQ(dialogs.Given<DlgYAxeRangeData>(1).low, -5);
    EXPECT_EQ(dialogs.Given<DlgYAxeRangeData>(1).high, 5);
    EXPECT_EQ(graph->traces.at(2).low, -50);
    EXPECT_EQ(graph->traces.at(2).high, 50);
    EXPECT_EQ(graph->traces.at(1).high, 10);
    // The multi-trace window is not asked as a plain graph.
    EXPECT_EQ(graph->calls, (std::vector<std::string>{"layout", "axis-from:2"}));
}

TEST_F(FrameCommands, YAxisRangeSetsAGraphsRangeAndLeavesOtherWindowsAlone)
{
    CChildWnd* text = OpenAs("TEXT");
    CChildWnd* plot = OpenAs("GRAPH");
    ASSERT_TRUE(text && plot);
    // A text window has no axis range, so no dialog opens, and the answer queued below is left for
    // the graph.
    text->OnCommand(CChildWnd::kYAxisRange);
    EXPECT_TRUE(dialogs.calls.empty());

    dialogs.Answer(IDOK, DlgYAxeRangeData{1, 2});
    plot->OnCommand(CChildWnd::kYAxisRange);
    EXPECT_EQ(dialogs.Given<DlgYAxeRangeData>(0).low, -100);
    EXPECT_EQ(dialogs.Given<DlgYAxeRangeData>(0).high, 100);
    EXPECT_EQ(dynamic_cast<FakeGraphWnd*>(plot->GetView())->calls, (std::vector<std::string>{"extend:1,2"}));
}

TEST_F(FrameCommands, BufferSizeAsksWithTheWindowsOwnTitleAndCancelKeepsIt)
{
    CChildWnd* text = OpenAs("TEXT");
    CChildWnd* plot = OpenAs("GRAPH");
    CChildWnd* camera = OpenAs("PICTURE");
    ASSERT_TRUE(text && plot && camera);
    auto* lines = dynamic_cast<FakeTextWnd*>(text->GetView());
    auto* samples = dynamic_cast<FakeGraphWnd*>(plot->GetView());

    // The cancelled answer carries 7, a value unlike the current 200, so taking it over by mistake
    // would be noticed.
    dialogs.Answer(IDCANCEL, DlgBuffSizeData{"", 7});
    text->OnCommand(CChildWnd::kBufferSize);
    EXPECT_EQ(dialogs.Given<DlgBuffSizeData>(0).caption, "Strings buffer size");
    EXPECT_EQ(dialogs.Given<DlgBuffSizeData>(0).value, 200);
    EXPECT_EQ(lines->bufferSize, 200);
    EXPECT_TRUE(lines->calls.empty());

    dialogs.Answer(IDOK, DlgBuffSizeData{"", 500});
    text->OnCommand(CChildWnd::kBufferSize);
    EXPECT_EQ(lines->calls, (std::vector<std::string>{"buffer:500"}));

    dialogs.Answer(IDOK, DlgBuffSizeData{"", 800});
    plot->OnCommand(CChildWnd::kBufferSize);
    EXPECT_EQ(dialogs.Given<DlgBuffSizeData>(2).caption, "Graph values buffer size");
    EXPECT_EQ(dialogs.Given<DlgBuffSizeData>(2).value, 5000);
    EXPECT_EQ(samples->calls, (std::vector<std::string>{"buffer:800"}));

    // A picture window has no buffer size: the count of dialogs stays at the three asked for by
    // the text window and the graph.
    camera->OnCommand(CChildWnd::kBufferSize);
    EXPECT_EQ(dialogs.calls.size(), 3u);
}

TEST_F(FrameCommands, ClearBufferAndRangeGoToTheWindowsThatHaveThem)
{
    CChildWnd* text = OpenAs("TEXT");
    CChildWnd* plot = OpenAs("GRAPH");
    CChildWnd* map = OpenAs("MAP");
    ASSERT_TRUE(text && plot && map);
    // Both commands go to all three windows. The single recorded call of each therefore also shows
    // that it ignored the command not meant for it.
    for (CChildWnd* child : {text, plot, map}) {
        child->OnCommand(CChildWnd::kClearBuffer);
        child->OnCommand(CChildWnd::kMapRange);
    }
    EXPECT_EQ(dynamic_cast<FakeTextWnd*>(text->GetView())->calls, (std::vector<std::string>{"reset"}));
    EXPECT_EQ(dynamic_cast<FakeGraphWnd*>(plot->GetView())->calls, (std::vector<std::string>{"clear"}));
    EXPECT_EQ(dynamic_cast<FakeMapWnd*>(map->GetView())->ranges, 1);
}

TEST_F(FrameCommands, TheWindowCommandsOfThePaneViewFollowTheFrame)
{
    script.sysCommands = {kScZoomUp, kScZoomDown, kScCaption};
    CChildWnd* child = OpenAs("PICTURE");
    ASSERT_NE(child, nullptr);
    // Size index 1 is the lower end here: zooming down is disabled and up enabled. The steps below
    // then go from 1 to 2 and back to 1.
    child->GetChannel()->GetPageState().sizeIndex = 1;
    CCmdUI down;
    child->OnUpdateZoomDown(down);
    EXPECT_FALSE(down.enabled);
    CCmdUI up;
    child->OnUpdateZoomUp(up);
    EXPECT_TRUE(up.enabled);
    child->SendZoomUp();
    EXPECT_EQ(child->GetZoomLevel(), 2);
    child->SendZoomDown();
    EXPECT_EQ(child->GetZoomLevel(), 1);
    // The graph toolbar's updates are the window's; the base window disables them.
    for (const int id : {32878, 32944, 32941, 32943, 32953, 32951, 32949, 32952}) {
        CCmdUI state;
        // Enabled beforehand, so that a false afterwards can come only from the update handler and
        // not from the initial state.
        state.Enable();
        child->OnUpdateGraphCommand(id, state);
        EXPECT_FALSE(state.enabled) << id;
    }
}

} // namespace
