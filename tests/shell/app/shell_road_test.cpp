/*
 * Runs the program on the imported sample and works it through its own menu and toolbar actions,
 * with the dialogs and message box answers scripted. One fixture serves every test here, under
 * several alias names that only group the tests in the test runner's output. A test imports first,
 * since playback, data windows and configuration files need an open VDB, and sets a dialog's or
 * box's answer before triggering the command that asks. Where the program reacts through its event
 * loop, the test settles or waits before it looks.
 */
#include "channels/ch_error.h"
#include "channels/channel.h"
#include "channels/ui/text_view.h"
#include "core/channel_types.h"
#include "core/view_classes.h"
#include "platform/profile.h"
#include "shell/colors.h"
#include "shell/controls/color_edit.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"
#include "shell/frame/sys_command.h"
#include "shell/program_road.h"
#include "shell/ruler/ruler.h"
#include "support/expect_message_boxes.h"
#include "support/ui/fake_dialogs.h"
#include "support/wait_until.h"

#include <QMenuBar>

namespace {

// The program's road with scripted dialogs whose import dialog copies the sample into the store.
class ScriptedRoad : public ProgramRoad
{
protected:
    // Nested in the fixture so that it can reach the fixture's protected members: the import it
    // performs leaves its path in importedPath, where the tests read it.
    class ImportingDialogs final : public FakeDialogs
    {
    public:
        explicit ImportingDialogs(ScriptedRoad& road) : m_road(road) {}
        int DatabaseImport(DlgDatabaseImportData& data) override
        {
            calls.emplace_back("DatabaseImport");
            m_road.importedPath = m_road.ImportSampleIntoStore(&data);
            // An empty path means that nothing was imported and is answered as Cancel, so the
            // program does not go on as if it had a new VDB.
            return m_road.importedPath.empty() ? IDCANCEL : IDOK;
        }

    private:
        ScriptedRoad& m_road;
    };

    void SetUp() override
    {
        ProgramRoad::SetUp();
        // The dialogs are handed over as the program starts, so even its first question meets the
        // script and not a real dialog that would wait for a user.
        StartProgram(&dialogs);
    }
    // File > "Import VDR data ..." as the user chooses it.
    void ImportThroughTheMenu()
    {
        ASSERT_TRUE(Action(32788)->isEnabled());
        Action(32788)->trigger();
        ASSERT_TRUE(IsOpen());
        ASSERT_FALSE(importedPath.empty());
    }
    CChannel* ErrorChannel() const { return Channels()->GetErrorChannel(); }
    // The channels' windows of kind TEXT on the page shown, up to `count` of them.
    std::vector<CChildWnd*> OpenTextWindows(int count)
    {
        const int text = root->GetViewClasses()->FindByKey("TEXT");
        std::vector<CChildWnd*> opened;
        ChannelPosition position = Channels()->GetHeadPosition();
        while (CChannel* channel = Channels()->GetNext(position)) {
            if (int(opened.size()) == count) {
                break;
            }
            // Only channels of pane 0 that offer the TEXT kind are touched; the others keep the
            // windows the import gave them.
            if (channel->GetPane() != 0 || !CChildWnd::IsKindOffered(*channel, text)) {
                continue;
            }
            // The old window goes before the kind is changed and the new one comes after it, so
            // that the window opened is of the TEXT kind whatever the channel showed before.
            channel->ShowWindow(false);
            channel->GetPageState().viewKind = text;
            channel->ShowWindow(true);
            // A channel that got no child window is passed over, so the result can be shorter than
            // count, or empty; callers check its size before they index it.
            if (auto* window = dynamic_cast<CChildWnd*>(channel->GetFrame())) {
                opened.push_back(window);
            }
        }
        // As the program's event loop runs before the user's next step.
        Settle();
        return opened;
    }

    // Built before importedPath, which is declared after it. That is fine as the constructor only
    // binds the reference; it must not read the fixture's other members.
    ImportingDialogs dialogs{*this};
    std::string importedPath;
};

using TileRoad = ScriptedRoad;

// A text window is wider than a pane of the split desktop: tiling lowers its zoom level, which the
// page keeps, and sizes what still reaches out into the pane.
TEST_F(TileRoad, SplitThenTileReturnsWithEveryTextWindowInsideItsPane)
{
    const ExpectMessageBoxes expectBoxes;
    ImportThroughTheMenu();
    ASSERT_GE(OpenTextWindows(3).size(), 2U);
    Action(CMainFrame::kSplitCommand)->trigger();
    ASSERT_TRUE(frame->IsSplit());
    // The split shows the page again, in windows of its own.
    CMainView* desktop = frame->GetPaneView(0);
    // A window's geometry is relative to its parent, so the pane is taken from 0,0 and not from
    // where the desktop lies in the frame.
    const QRect pane(QPoint(0, 0), desktop->size());
    // Asked for after the split, because the windows OpenTextWindows returned are not the ones
    // shown now.
    const std::vector<CChildWnd*> windows = desktop->DataWindows();
    ASSERT_GE(windows.size(), 2U);
    // Without a window wider than its pane the checks below would hold even if tiling never
    // lowered a zoom level.
    ASSERT_TRUE(std::any_of(windows.begin(), windows.end(), [&pane](const CChildWnd* window) {
        return window->width() > pane.width();
    })) << "the road needs a window wider than its pane";

    boxes.answers = {IDNO};
    Action(CMainFrame::kTileCommand)->trigger();
    const std::vector<CChildWnd*> tiled = desktop->DataWindows();
    ASSERT_FALSE(tiled.empty());
    for (const CChildWnd* window : tiled) {
        EXPECT_TRUE(pane.contains(window->geometry()))
            << window->windowTitle().toStdString() << " at " << window->geometry().x() << ","
            << window->geometry().y() << " " << window->width() << "x" << window->height();
        EXPECT_EQ(window->GetZoomLevel(), 1);
    }
    // Counts the boxes of the whole test: the import and the split raise none, and tiling asks
    // once, however many windows it changes.
    EXPECT_EQ(boxes.boxes.size(), 1U);
}

using CommandStates = ScriptedRoad;

TEST_F(CommandStates, AtTheEndOfTheDataStartAndStopAreOffAndRewindOnWithoutAMenuOpening)
{
    ImportThroughTheMenu();
    ASSERT_TRUE(Action(32776)->isEnabled());
    Action(32776)->trigger();
    // The states are read straight after the trigger, with no refresh by the test, so the program
    // itself has to keep them current.
    EXPECT_FALSE(Action(32776)->isEnabled());
    EXPECT_TRUE(Action(32779)->isEnabled());
    // Three minutes of data, and a margin.
    TickUntilStopped(2400);
    ASSERT_FALSE(Playing());
    // Nothing is left to play: only Rewind acts.
    EXPECT_FALSE(Action(32776)->isEnabled());
    EXPECT_FALSE(Action(32779)->isEnabled());
    EXPECT_TRUE(Action(32778)->isEnabled());
    // Step mode can still be chosen at the end of the data, as it does not depend on anything
    // being left to play.
    EXPECT_TRUE(Action(32853)->isEnabled());
    EXPECT_EQ(PaneText(4), "Normal mode");
}

// Rewind lands on the recording's first record and is grey there: after rewinding from the end, and in
// step mode, where Back at the first record has nothing to move and is grey as well.
TEST_F(CommandStates, RewindIsGreyAtTheFirstRecordInBothModes)
{
    constexpr int kStart = 32776;
    constexpr int kBack = 32774;
    constexpr int kRewind = 32778;
    constexpr int kStepMode = 32853;
    // Refreshes the states before reading one. This test is about where Rewind and Back are grey,
    // not about when the program refreshes them.
    const auto enabled = [this](int id) {
        frame->UpdateCommandUI();
        return Action(id)->isEnabled();
    };
    ImportThroughTheMenu();
    const CRulerModel& ruler = frame->GetRuler()->Model();
    // The first record's time is worked out from the data start and is what the loader must return
    // to; the ruler's visible range is compared with the data start itself.
    const CTimeValue first = CRulerModel::FirstRecordTime(ruler.GetDataStart());
    const std::string firstShown = first.Format(CTimeValue::kDate | CTimeValue::kHms);
    EXPECT_FALSE(enabled(kRewind)) << "opened at the first record";
    // Shows 50 seconds of the three minutes, so that one Rewind from the end does not reach the
    // start and the loop below has to pass through places where Rewind is still enabled.
    frame->GetRuler()->SetVisibleRange(
        ruler.GetDataStart(), ruler.GetDataStart() + CTimeValue::FromMilliseconds(std::int64_t(50000)), 3);
    Action(kStart)->trigger();
    TickUntilStopped(2400);
    ASSERT_FALSE(Playing());
    int rewinds = 0;
    // The limit of 20 ends the loop should Rewind never turn grey; the check after the loop then
    // fails instead of the test hanging.
    for (; rewinds < 20 && enabled(kRewind); ++rewinds) {
        Action(kRewind)->trigger();
        Settle();
    }
    EXPECT_GT(rewinds, 1);
    EXPECT_FALSE(enabled(kRewind));
    EXPECT_EQ(Loader()->GetTimeB(), first);
    EXPECT_EQ(ruler.GetVisibleStart(), ruler.GetDataStart());
    EXPECT_EQ(frame->GetTimeEdit()->text().toStdString(), firstShown);

    // Choosing step mode opens a dialog inside the trigger, so its answer has to be in place
    // first.
    dialogs.Answer(IDOK, DlgStepModeStartData{0, 1, nullptr, nullptr});
    Action(kStepMode)->trigger();
    ASSERT_EQ(Loader()->GetMode(), IEventLoader::kModeStep);
    EXPECT_FALSE(enabled(kBack)) << "nothing lies before the first record";
    EXPECT_FALSE(enabled(kRewind));
    // In step mode Start moves on from the first record, which gives Back a place to return from.
    // One Back then has to land exactly on the first record again, with both commands grey.
    Action(kStart)->trigger();
    Settle();
    ASSERT_GT(Loader()->GetTimeB(), first);
    ASSERT_TRUE(enabled(kBack));
    Action(kBack)->trigger();
    Settle();
    EXPECT_EQ(Loader()->GetTimeB(), first);
    EXPECT_FALSE(enabled(kBack));
    EXPECT_FALSE(enabled(kRewind));
    EXPECT_EQ(frame->GetTimeEdit()->text().toStdString(), firstShown);
}

TEST_F(CommandStates, OpeningAVdbNamesTheModeInTheModePane)
{
    const ExpectMessageBoxes expectBoxes;
    ImportThroughTheMenu();
    boxes.answers = {IDNO};
    Action(32787)->trigger();
    ASSERT_FALSE(IsOpen());
    EXPECT_EQ(PaneText(4), "No database is opened");
    EXPECT_TRUE(Action(32784)->isEnabled());

    // File > "Open VDB ...", then the same VDB from the recent list.
    const std::size_t slash = importedPath.find_last_of('/');
    const IVdbList* list = root->GetVdbList();
    VdbPosition row = list->GetHeadPosition();
    ASSERT_NE(row, nullptr);
    // The path ends in the VDB's name, so what stands before the last slash is its directory; the
    // data directory and identifier come from the list's head row.
    dialogs.Answer(IDOK, DlgDatabaseData{"Sample", "three minutes", importedPath.substr(0, slash),
                                         list->GetDataDirectory(row), list->GetIdentifier(row)});
    Action(32784)->trigger();
    // On failure the text of the last message box is printed, if there was one, since it is likely
    // to say why the VDB did not open.
    ASSERT_TRUE(IsOpen()) << (boxes.boxes.empty() ? "" : boxes.boxes.back().text);
    EXPECT_EQ(PaneText(4), "Normal mode");
    EXPECT_TRUE(Action(32776)->isEnabled());
    EXPECT_FALSE(Action(32784)->isEnabled());

    boxes.answers = {IDNO};
    Action(32787)->trigger();
    QMenu recent;
    int firstId = 0;
    // Fills a menu of the test's own, so the entry is reached without opening the File menu.
    // firstId receives the id of the first entry.
    app->FillRecentVdbMenu(&recent, firstId);
    ASSERT_EQ(firstId, 36000);
    recent.actions().front()->trigger();
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(PaneText(4), "Normal mode");
    EXPECT_TRUE(Action(32776)->isEnabled());
}

// The View toolbar follows the top data window of the active pane as it changes.
TEST_F(CommandStates, TheViewButtonsFollowTheTopWindow)
{
    ImportThroughTheMenu();
    // Closes what the import laid out, so that the pane starts without a top window and the View
    // commands are off.
    for (CChildWnd* window : frame->GetPaneView(0)->DataWindows()) {
        window->OnSysCommand(SC_CLOSE);
    }
    Settle();
    EXPECT_FALSE(Action(CMainFrame::kCaptionCommand)->isEnabled());
    EXPECT_FALSE(Action(CMainFrame::kShrinkWindowCommand)->isEnabled());

    const std::vector<CChildWnd*> windows = OpenTextWindows(2);
    ASSERT_EQ(windows.size(), 2U);
    // The toolbar catches up with the top window through the event loop, so its states are waited
    // for and not read at once.
    EXPECT_TRUE(WaitUntil([&] { return Action(CMainFrame::kCaptionCommand)->isEnabled(); }));
    // "Caption" is checked while the top window shows its caption.
    windows[0]->ShowCaption(true);
    // One window with a caption and one without make the check mark tell which of the two is on
    // top.
    windows[1]->ShowCaption(false);
    QAction* caption = Action(CMainFrame::kCaptionCommand);
    windows[0]->RaiseToTop();
    EXPECT_TRUE(WaitUntil([&] { return caption->isChecked(); }));
    windows[1]->RaiseToTop();
    EXPECT_TRUE(WaitUntil([&] { return !caption->isChecked(); }));
    // Back to the first window: the mark has to return as well as go.
    windows[0]->RaiseToTop();
    EXPECT_TRUE(WaitUntil([&] { return caption->isChecked(); }));

    for (CChildWnd* window : frame->GetPaneView(0)->DataWindows()) {
        window->OnSysCommand(SC_CLOSE);
    }
    EXPECT_TRUE(WaitUntil([&] { return !Action(CMainFrame::kCaptionCommand)->isEnabled(); }));
}

using FullScreenClose = ScriptedRoad;

// The VDB toolbar stays at hand in full screen: closing the VDB there brings the normal layout back.
TEST_F(FullScreenClose, ClosingTheVdbInFullScreenLeavesIt)
{
    const ExpectMessageBoxes expectBoxes;
    ImportThroughTheMenu();
    ASSERT_FALSE(OpenTextWindows(1).empty());
    Action(CMainFrame::kFullScreenCommand)->trigger();
    ASSERT_TRUE(frame->IsFullScreen());
    EXPECT_FALSE(frame->menuBar()->isVisible());

    boxes.answers = {IDNO};
    Action(32787)->trigger();
    ASSERT_FALSE(IsOpen());
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_TRUE(frame->menuBar()->isVisible());
    EXPECT_TRUE(frame->GetStatusBar()->isVisible());
    // The toolbars come back along with the menu bar and status bar, and the command's check mark
    // is cleared although the command itself was not used to leave.
    EXPECT_TRUE(frame->GetToolBar(CMainFrame::kVdbToolBarId)->isVisible());
    EXPECT_FALSE(Action(CMainFrame::kFullScreenCommand)->isChecked());
}

TEST_F(FullScreenClose, EscTheCommandAndTheLastWindowsCloseEachLeaveFullScreen)
{
    ImportThroughTheMenu();
    const std::vector<CChildWnd*> windows = OpenTextWindows(1);
    ASSERT_FALSE(windows.empty());
    Action(CMainFrame::kFullScreenCommand)->trigger();
    ASSERT_TRUE(frame->IsFullScreen());
    // Each way out starts from full screen anew, and the state is asserted before it, so a way
    // that fails cannot hide behind the one before.
    SendKey(*frame, Qt::Key_Escape);
    EXPECT_FALSE(frame->IsFullScreen());

    Action(CMainFrame::kFullScreenCommand)->trigger();
    ASSERT_TRUE(frame->IsFullScreen());
    Action(CMainFrame::kFullScreenCommand)->trigger();
    EXPECT_FALSE(frame->IsFullScreen());

    Action(CMainFrame::kFullScreenCommand)->trigger();
    ASSERT_TRUE(frame->IsFullScreen());
    for (CChildWnd* window : frame->GetPaneView(0)->DataWindows()) {
        window->OnSysCommand(SC_CLOSE);
    }
    // Read without settling: closing the last data window leaves full screen within the close
    // itself.
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_TRUE(frame->menuBar()->isVisible());
}

// The frame's own close keeps full screen, so that it is stored.
TEST_F(FullScreenClose, TheProgramClosedInFullScreenStoresIt)
{
    const ExpectMessageBoxes expectBoxes;
    ImportThroughTheMenu();
    ASSERT_FALSE(OpenTextWindows(1).empty());
    Action(CMainFrame::kFullScreenCommand)->trigger();
    ASSERT_TRUE(frame->IsFullScreen());
    boxes.answers = {IDNO};
    EXPECT_TRUE(frame->close());
    // The default of -1 tells a missing entry from a stored 0, so only a value really written as 1
    // passes.
    EXPECT_EQ(CProfile::GetInt(CMainFrame::kPlacementSection, "FullScreen", -1), 1);
}

using ConfigurationFiles = ScriptedRoad;

// Right after an import the recording's configuration files are offered, and viewing one changes
// nothing of it.
TEST_F(ConfigurationFiles, AreOfferedAfterAnImportAndViewedWithoutAChange)
{
    ImportThroughTheMenu();
    const int index = frame->FindConfigFile("vdrexport.txt");
    ASSERT_GE(index, 0);
    QMenu* view = frame->menuBar()->actions()[1]->menu();
    // Sends what the menu sends as it opens, which brings the configuration files' submenu up to
    // date before its state is read.
    frame->OnInitMenuPopup(view, 1, false);
    EXPECT_TRUE(view->actions()[CMainFrame::kConfigFilesPosition]->isEnabled());
    ASSERT_TRUE(Action(32925)->isEnabled());
    const std::string path =
        root->GetVdb()->GetSecondDirectoryPath() + frame->GetConfigFiles()[std::size_t(index)].name;
    // Taken before the viewer opens, so that a change of the file's permissions made for viewing
    // would show in the comparison below.
    const std::filesystem::perms before = std::filesystem::status(path).permissions();
    Action(32925)->trigger();
    EXPECT_NE(frame->GetConfigFiles()[std::size_t(index)].viewer, nullptr);
    EXPECT_EQ(std::filesystem::status(path).permissions(), before);
}

using ErrorWindowLines = ScriptedRoad;

// Thirty seconds of the sample: one line in the System errors window for each error counted.
TEST_F(ErrorWindowLines, TheWindowHoldsAsManyLinesAsThePaneCounts)
{
    ImportThroughTheMenu();
    auto* errors = dynamic_cast<CChError*>(ErrorChannel());
    ASSERT_NE(errors, nullptr);
    // Opened before playback starts, so that the window is there for the first error counted.
    Action(32912)->trigger();
    ASSERT_TRUE(errors->IsWindowOpen());
    auto* window = dynamic_cast<CChildWnd*>(errors->GetFrame());
    ASSERT_NE(window, nullptr);
    auto* view = qobject_cast<CTextView*>(window->GetView());
    ASSERT_NE(view, nullptr);

    Action(32776)->trigger();
    ASSERT_TRUE(Tick(300));
    // Stopped before counting, so that the pane, the window and the channel are compared at one
    // moment.
    Action(32779)->trigger();
    int counted = 0;
    ASSERT_TRUE(frame->GetStatusBar()->GetPaneValue(5, counted));
    // At least 25 errors are asked for, as equal counts of zero would prove nothing.
    EXPECT_GE(counted, 25);
    const CTextLineBuffer& lines = view->GetLineBuffer();
    EXPECT_EQ(lines.GetCount(), counted);
    EXPECT_EQ(errors->GetErrorCount(), counted);
    // Starts at 1 to compare each line with the one before it; an error written twice in a row
    // would show here.
    for (int line = 1; line < lines.GetCount(); ++line) {
        EXPECT_NE(lines.GetAt(line)->text, lines.GetAt(line - 1)->text) << line;
    }
}

} // namespace
