/*
 * Sends menu commands by their numeric ids to the main frame and checks what reaches the VDB, the
 * playback loader, the dialogs and the channels, which AppTest supplies mostly as scripted fakes.
 * A test sets a state, queues the answers that dialogs and message boxes will give, calls
 * OnCommand, and then reads the recorded calls and the data the dialogs were shown. One
 * parameterised test compares the whole command table with a rule for each row in many states; the
 * other tests follow single commands. The fixtures build on each other, adding an event source,
 * private playback clocks and real export channels.
 */
#include "channels/ch_exp_msg.h"
#include "channels/ch_log.h"
#include "core/event_types.h"
#include "core/vdr_module.h"
#include "events/src_event.h"
#include "events/time_index_table.h"
#include "shell/app_test_support.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/ruler/ruler.h"
#include "support/expect_message_boxes.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <functional>

namespace {

using Strings = std::vector<std::string>;

constexpr int kNormal = IEventLoader::kModeNormal;
constexpr int kFastSlow = IEventLoader::kModeFastSlow;
constexpr int kStep = IEventLoader::kModeStep;

// A module whose command states the test scripts; it records the ids it is asked about and given.
class CommandModule final : public CVdrModule
{
public:
    bool Init(IZennorith*) override { return true; }
    const char* GetName() const override { return "COMMANDS"; }
    std::string GetConfigFiles() const override { return {}; }
    void OnCommand(int id) override { commands.push_back(id); }
    void OnUpdateCommandUI(int id, CCmdUI& state) override
    {
        // Recorded because the id a module is asked about can differ from the id in the menu.
        asked.push_back(id);
        state.Enable(enables);
        state.SetCheck(checks);
    }

    bool enables = true;
    bool checks = false;
    std::vector<int> commands;
    std::vector<int> asked;
};

// The dialog may not exist at all, exist out of sight, or be on screen. The command rules tell the
// three apart.
enum Find
{
    kFindMissing,
    kFindHidden,
    kFindShown
};

// Absent means that no module is registered; in the other two cases the same module is registered
// and answers yes or no.
enum Modules
{
    kModulesAbsent,
    kModulesEnabling,
    kModulesDisabling
};

// The defaults are the base case: an open VDB, stopped, in normal mode, with one channel, a hidden
// Find dialog and willing modules. States() fills the first five members by position, so their
// order matters.
struct State
{
    bool open = true;
    bool playing = false;
    int mode = kNormal;
    Find find = kFindHidden;
    bool channels = true;
    bool rightPane = false;
    bool staticWindow = false;
    bool errorsWindow = false;
    Modules modules = kModulesEnabling;
};

// Goes into the failure message, so that a failing row names its state. A new member of State has
// to be added here to be seen.
std::string Describe(const State& s)
{
    return "open=" + std::to_string(s.open) + " playing=" + std::to_string(s.playing) +
           " mode=" + std::to_string(s.mode) + " find=" + std::to_string(int(s.find)) +
           " channels=" + std::to_string(s.channels) + " right=" + std::to_string(s.rightPane) +
           " static=" + std::to_string(s.staticWindow) + " errors=" + std::to_string(s.errorsWindow) +
           " modules=" + std::to_string(int(s.modules));
}

// The rule of a row of the command tables: enabled, and checked where the row has a check mark.
struct Row
{
    int id;
    std::function<bool(const State&)> enabled;
    std::function<bool(const State&)> checked;
};

// Only a hidden Find dialog passes. A missing one fails just like one on screen.
bool Ready(const State& s)
{
    return s.find == kFindHidden;
}
// Stricter than kOpenStopped below, which leaves the Find dialog out of account.
bool Stopped(const State& s)
{
    return s.open && !s.playing && Ready(s);
}
// Does not look at the VDB, so the module commands must follow their module even while no VDB is
// open.
bool Module(const State& s)
{
    return s.modules == kModulesEnabling;
}
const auto kNever = [](const State&) { return false; };
const auto kAlways = [](const State&) { return true; };
const auto kOpen = [](const State& s) { return s.open; };
const auto kClosed = [](const State& s) { return !s.open; };
const auto kOpenStopped = [](const State& s) { return s.open && !s.playing; };

// Both rules of a row are checked in every state, so a command without a check mark carries kNever
// rather than nothing. Example, 32853: open, stopped, normal mode, with a channel and a hidden
// Find dialog, it is enabled and unchecked; in step mode it is disabled and checked.
std::vector<Row> Rows()
{
    std::vector<Row> rows = {
        // VDB and configuration.
        {32788, kClosed, kNever},
        {32784, kClosed, kNever},
        {32787, kOpen, kNever},
        {32851, kClosed, kNever},
        {32844, kOpenStopped, kNever},
        {32971, kOpenStopped, kNever},
        {32986, kOpenStopped, kNever},
        {32980, kOpenStopped, kNever},
        {32908, kClosed, kNever},
        {32870, kClosed, kNever},
        // Playback, view and modules. The ruler's visible range lies inside the data.
        {32778, Stopped, kNever},
        {32774, [](const State& s) { return Stopped(s) && s.mode == kStep; }, kNever},
        {32776, Stopped, kNever},
        {32779, [](const State& s) { return s.open && s.playing; }, kNever},
        {32777, Stopped, kNever},
        {32782, [](const State& s) { return Stopped(s) && s.mode != kFastSlow; },
         [](const State& s) { return s.mode == kFastSlow; }},
        {32781, [](const State& s) { return Stopped(s) && s.mode != kNormal; },
         [](const State& s) { return s.mode == kNormal; }},
        {32853, [](const State& s) { return Stopped(s) && s.mode != kStep && s.channels; },
         [](const State& s) { return s.mode == kStep; }},
        {32935, [](const State& s) { return Stopped(s) && s.channels; }, kNever},
        {32957, kOpen, kNever},
        {32959, kOpen, kNever},
        {32794, kOpen, kNever},
        {32857, kOpen, kNever},
        // Find acts only on a Find dialog.
        {32793, [](const State& s) { return s.open && !s.playing && s.channels && s.find != kFindMissing; },
         [](const State& s) { return s.find == kFindShown; }},
        {32859, [](const State& s) { return s.open && (s.mode == kFastSlow || s.mode == kStep); }, kNever},
        {32976, kOpen, kNever},
        {32829, kOpen, kNever},
        {32854, [](const State& s) { return s.open && s.channels && Ready(s) && !s.rightPane; },
         [](const State& s) { return s.staticWindow; }},
        {32912, kOpen, [](const State& s) { return s.errorsWindow; }},
        {32856, kOpen, kNever},
        // Shows the recorder's "vdrexport.txt", which no VDB of these states holds.
        {32925, kNever, kNever},
        {32922, kAlways, kAlways},
        {32923, kAlways, kNever},
        {32966, kOpen, kNever},
        {32967, kOpen, kNever},
        {32958, kOpen, kNever},
        {32955, kAlways, kNever},
        {32960, kAlways, kNever},
        {57664, kAlways, kNever},
        {57670, kNever, kNever},
    };
    for (const int id : {32700, 32701, 32933, 32702, 32982, 32972}) {
        rows.push_back({id, Module, kNever});
    }
    // No state here has a recent entry in the popup.
    for (int n = 0; n < 8; ++n) {
        rows.push_back({36000 + n, kNever, kNever});
    }
    return rows;
}

// Every state the rows are checked in: each combination of the common conditions, and the rarer
// ones on their own.
std::vector<State> States()
{
    std::vector<State> states;
    // 2 x 2 x 3 x 3 x 2 = 72 combinations, among them ones that use would hardly produce, such as
    // playing with a closed VDB. The five states added after the loops make 77.
    for (const bool open : {false, true}) {
        for (const bool playing : {false, true}) {
            for (const int mode : {kNormal, kFastSlow, kStep}) {
                for (const Find find : {kFindMissing, kFindHidden, kFindShown}) {
                    for (const bool channels : {false, true}) {
                        states.push_back({open, playing, mode, find, channels});
                    }
                }
            }
        }
    }
    // From here on, each state changes one member of the default, so that a failure points at that
    // condition.
    State s;
    s.rightPane = true;
    states.push_back(s);
    s = State{};
    s.staticWindow = true;
    states.push_back(s);
    s = State{};
    s.errorsWindow = true;
    states.push_back(s);
    // kModulesEnabling is the default and is therefore covered by all the states above.
    for (const Modules modules : {kModulesAbsent, kModulesDisabling}) {
        s = State{};
        s.modules = modules;
        states.push_back(s);
    }
    return states;
}

class AppCommands : public AppTest
{
protected:
    // The data runs from 0 to 600 s with 100 to 200 s visible, which leaves room to move both
    // ways. The cursor stands in the middle, at 150 s. Later expectations rely on these numbers.
    void SetUp() override
    {
        AppTest::SetUp();
        CRuler* ruler = frame->GetRuler();
        ruler->SetDataRange(T(0), T(600000), 1);
        ruler->SetVisibleRange(T(100000), T(200000), 1);
        ruler->SetPosition(T(150000), 1);
    }
    static CTimeValue T(int64_t ms) { return CTimeValue::FromMilliseconds(ms); }

    // Brings the frame into the given state: first everything is taken down, then windows and
    // channels are made, and the plain flags are set last because making things needs some of them
    // at other values. The order of the steps matters.
    void Apply(const State& s)
    {
        // Only an open VDB closes, and the Find dialog with it.
        vdb.open = true;
        loader.playing = false;
        app->CloseVdb(CZennorithApp::kCloseDiscard);
        if (frame->IsSplit()) {
            frame->Unsplit();
        }
        list->RemoveAll();
        // Cleared with the list, so that no special channel of an earlier state is taken for one
        // of this state.
        channels->staticChannel = nullptr;
        channels->errorChannel = nullptr;
        if (s.find != kFindMissing) {
            // Opening through the command is what creates the Find dialog, hidden at first.
            // Without it the dialog is missing.
            OpenThroughCommand();
            if (s.find == kFindShown) {
                app->GetFindDialog()->show();
            }
        }
        // Only the flag is changed. A real close would take the Find dialog away, and the states
        // with a closed VDB and an existing dialog could not be set up.
        vdb.open = s.open;
        if (s.channels) {
            Make("one");
        }
        if (s.staticWindow) {
            channels->staticChannel = Make("graph");
            channels->staticChannel->ShowWindow(true);
        }
        if (s.errorsWindow) {
            channels->errorChannel = Make("errors");
            channels->errorChannel->ShowWindow(true);
        }
        if (s.rightPane) {
            // The split is made with the VDB marked open; the flag gets its requested value back
            // right after.
            vdb.open = true;
            frame->OnSplit();
            frame->SetActivePaneIndex(1);
        }
        vdb.open = s.open;
        loader.playing = s.playing;
        loader.mode = s.mode;
        root.modules.clear();
        if (s.modules != kModulesAbsent) {
            module.enables = s.modules == kModulesEnabling;
            // One module stands in under all three names, so a single flag decides for all the
            // module commands.
            for (const char* name : {"RETYPER", "AZIPOD", "DEMOMAKER"}) {
                root.modules[name] = &module;
            }
        }
        // The table test reads the menu actions directly, so they have to be brought up to date
        // here.
        frame->UpdateCommandUI();
    }

    CommandModule module;
};

// Each state once, with every row of both command tables checked in it.
class AppCommandTable : public AppCommands, public testing::WithParamInterface<State>
{
};

TEST_P(AppCommandTable, EveryRowEnabledAndCheckedByItsRule)
{
    const State& state = GetParam();
    Apply(state);
    for (const Row& row : Rows()) {
        QAction* action = Action(row.id);
        EXPECT_EQ(action->isEnabled(), row.enabled(state)) << row.id << " " << Describe(state);
        EXPECT_EQ(action->isChecked(), row.checked(state)) << row.id << " " << Describe(state);
    }
}

// Each state becomes a test of its own with a new fixture, so a failure in one leaves the others
// unaffected.
INSTANTIATE_TEST_SUITE_P(AppCommands, AppCommandTable, testing::ValuesIn(States()));

TEST_F(AppCommands, ModuleCommandsReachTheirModuleByName)
{
    root.modules["DEMOMAKER"] = &module;
    root.modules["RETYPER"] = &module;
    for (const int id : {32982, 32702, 32700}) {
        frame->OnCommand(id);
    }
    // Menu id 32982 reaches its module as 32971, because 32971 in the menu is a different command
    // with a row of its own in the table. The other ids pass unchanged.
    EXPECT_EQ(module.commands, (std::vector<int>{32971, 32702, 32700}));
    module.asked.clear();
    frame->UpdateCommandUI();
    // The same translation applies when the menu asks for the state of the command: the module
    // must be asked about 32971 and not about 32982.
    EXPECT_NE(std::find(module.asked.begin(), module.asked.end(), 32971), module.asked.end());
    EXPECT_EQ(std::find(module.asked.begin(), module.asked.end(), 32982), module.asked.end());
}

TEST_F(AppCommands, RewindAndForwardShiftTheRangeByItsWidthWithinTheData)
{
    struct Case
    {
        int command;
        int64_t visibleStart, visibleEnd, position;
        int64_t newStart, newEnd, newPosition;
    };
    // The range and the cursor both move by the visible width, 100000, but stop at the data's ends
    // independently. Rewinding 50000..150000 with the cursor at 140000 moves the range by only
    // 50000, to 0..100000, while the cursor goes the full way to 40000. At the far end, 590000 +
    // 100000 is held at 600000.
    const Case cases[] = {
        {32778, 100000, 200000, 150000, 0, 100000, 50000},
        {32778, 0, 100000, 50000, 0, 100000, 0},
        {32778, 50000, 150000, 140000, 0, 100000, 40000},
        {32777, 100000, 200000, 150000, 200000, 300000, 250000},
        {32777, 450000, 550000, 500000, 500000, 600000, 600000},
        {32777, 500000, 600000, 590000, 500000, 600000, 600000},
    };
    OpenThroughCommand();
    CRuler* ruler = frame->GetRuler();
    for (const Case& c : cases) {
        ruler->SetVisibleRange(T(c.visibleStart), T(c.visibleEnd), 1);
        ruler->SetPosition(T(c.position), 1);
        // Emptied after the ruler is set up, so that the jump found below comes from the command.
        loader.calls.clear();
        frame->OnCommand(c.command);
        EXPECT_EQ(ruler->GetVisibleStart(), T(c.newStart)) << c.command << " " << c.visibleStart;
        EXPECT_EQ(ruler->GetVisibleEnd(), T(c.newEnd)) << c.command << " " << c.visibleStart;
        EXPECT_EQ(ruler->GetPosition(), T(c.newPosition)) << c.command << " " << c.visibleStart;
        // The move reaches playback as a jump.
        const Strings log = Log();
        EXPECT_NE(std::find(log.begin(), log.end(), "SendJump(" + std::to_string(c.newPosition) + ")"),
                  log.end());
    }
}

TEST_F(AppCommands, TheTimeDialogsJumpAndTheVisibleIntervalKeepsTheCursorInside)
{
    OpenThroughCommand();
    CRuler* ruler = frame->GetRuler();
    DlgTimePosData chosen;
    chosen.time = T(345000);
    // Queued before the command, which takes the answer when it opens its dialog.
    dialogs.Answer(IDOK, chosen);
    frame->OnCommand(32794);
    EXPECT_EQ(ruler->GetPosition(), T(345000));
    // The dialog was shown the cursor's old place, the 150000 from SetUp, not the time chosen in
    // it.
    EXPECT_EQ(dialogs.Given<DlgTimePosData>(dialogs.given.size() - 1).position, T(150000));

    struct Case
    {
        int64_t position, start, end, expected;
    };
    // A cursor before the new range goes to its start, one after the range goes to 0.7 of its
    // width, about 270000 here, and one inside stays. The middle value is computed with
    // TimeValueInterpolate so that rounding cannot make the test fail.
    const Case cases[] = {
        {150000, 200000, 300000, 200000},
        {500000, 200000, 300000, TimeValueInterpolate(T(200000), T(300000), 0.7).Milliseconds()},
        {250000, 200000, 300000, 250000}};
    for (const Case& c : cases) {
        ruler->SetPosition(T(c.position), 1);
        DlgTimeRangeData range;
        range.rangeStart = T(c.start);
        range.rangeEnd = T(c.end);
        dialogs.Answer(IDOK, range);
        frame->OnCommand(32857);
        EXPECT_EQ(ruler->GetVisibleStart(), T(c.start));
        EXPECT_EQ(ruler->GetVisibleEnd(), T(c.end));
        EXPECT_EQ(ruler->GetPosition(), T(c.expected)) << c.position;
    }
}

TEST_F(AppCommands, ModeDialogsSetTheModeWithTheirValues)
{
    OpenThroughCommand();
    CChannel* channel = Make("one");
    // The loader keeps the factor in percent while the dialog works with the plain factor, so 250
    // must be shown as 2.5.
    loader.factorPercent = 250;
    dialogs.Answer(IDOK, DlgFastModeFactorData{0.5});
    frame->OnCommand(32782);
    EXPECT_EQ(dialogs.Given<DlgFastModeFactorData>(dialogs.given.size() - 1).factor, 2.5);
    EXPECT_EQ(Log().back(), "SetMode(2,-,0.5)");

    DlgStepModeStartData step;
    // With choice 0 the step is a time: the 7 seconds go to the loader as the value, and the dash
    // says that no source is given.
    step.choice = 0;
    step.stepSeconds = 7;
    dialogs.Answer(IDOK, step);
    frame->OnCommand(32853);
    EXPECT_EQ(Log().back(), "SetMode(4,-,7)");
    EXPECT_EQ(dialogs.Given<DlgStepModeStartData>(dialogs.given.size() - 1).choice, 0);
    (void)channel;

    // A cancelled dialog must leave playback alone, so not one call may reach the loader.
    dialogs.Answer(IDCANCEL);
    loader.calls.clear();
    frame->OnCommand(32782);
    EXPECT_TRUE(Log().empty());
}

TEST_F(AppCommands, TheViewClassPopupListsTheKindsTheChannelOffersWithTheCurrentOneCheckedAndGreyed)
{
    // The type names the three kinds of view it offers, and the popup below must list just these.
    RegisterChannelType(root.channelTypes, {"KINDS", "Kinds", {}, 0, {"GRAPH", "STRINGS", "MESSAGES"}});
    root.channelTypes.Finalise();
    for (const char* key : {"STRINGS", "MESSAGES"}) {
        root.viewClasses.SetViewFactory(key, [this](CChannel*, int, QWidget* parent) -> QWidget* {
            return new TestDataWnd(parent, script);
        });
    }
    OpenThroughCommand();
    SOURCES none;
    CChannel* channel = list->CreateChannel("KINDS", none, "k", {}, {}, {}, nullptr, 0, -1);
    ASSERT_NE(channel, nullptr);
    // Set before the window is shown, so that it opens as kind 5.
    channel->GetPageState().viewKind = 5;
    channel->ShowWindow(true);
    ASSERT_NE(frame->GetActiveDataWindow(), nullptr);

    QMenu* view = frame->menuBar()->actions()[1]->menu();
    QMenu* viewClass = view->actions()[CMainFrame::kViewClassPosition]->menu();
    // The popup is filled again each time it opens. The second round shows that the entries are
    // replaced and not added a second time.
    for (int round = 0; round < 2; ++round) {
        frame->OnInitMenuPopup(viewClass, CMainFrame::kViewClassPosition, false);
        std::vector<std::tuple<int, bool, bool>> items;
        for (QAction* item : viewClass->actions()) {
            items.emplace_back(GetCommandId(item), item->isChecked(), item->isEnabled());
        }
        // The items are id, checked and enabled. An id is 34000 plus the kind of view, so kind 5
        // is 34005; as the current kind it is checked and cannot be chosen again.
        EXPECT_EQ(items, (std::vector<std::tuple<int, bool, bool>>{
                             {34002, false, true}, {34005, true, false}, {34007, false, true}}))
            << round;
    }
    frame->OnInitMenuPopup(view, 1, false);
    EXPECT_TRUE(view->actions()[CMainFrame::kViewClassPosition]->isEnabled());
    EXPECT_FALSE(view->actions()[CMainFrame::kConfigFilesPosition]->isEnabled());

    // The range goes to the active window's frame, which changes the window's kind.
    EXPECT_TRUE(frame->OnCommand(34007));
    EXPECT_EQ(channel->GetPageState().viewKind, 7);
}

TEST_F(AppCommands, ConfigurationFilesOpenReadOnlyInOneViewerEachUntilTheVdbCloses)
{
    const std::string directory = environment.Path("second") + "/";
    std::filesystem::create_directories(directory);
    // The recorder's media name their files without regard to case.
    std::filesystem::create_directories(directory + "XTRACFG");
    for (const char* name :
         {"vdrexport.txt", "psaebar-config.txt", "VdrConfig.TXT", "XTRACFG/VdrCalibr.txt"}) {
        std::FILE* file = std::fopen((directory + name).c_str(), "wb");
        // Mixes the three line endings on purpose. The viewer must show each of them as one plain
        // newline.
        std::fputs("first line\r\nsecond\rthird\n", file);
        std::fclose(file);
    }
    vdb.secondDirectory = directory;
    // The modules' list is separated by semicolons and uses backslashes and its own letter case.
    // Two of the four names have no file on disk and must not appear in the menu.
    root.modulesText = "pxovqconfig.txt;psaebar-config.txt;xtracfg\\vdrcalibr.txt;xtracfg\\dauconfig.txt;";
    OpenThroughCommand();
    std::vector<std::string> names;
    for (const CFGFILE_DATA& entry : frame->GetConfigFiles()) {
        names.push_back(entry.name);
    }
    // The names are spelled as on disk, not as in the list. The two files that no module named
    // come first, and the modules' files follow in list order.
    EXPECT_EQ(names,
              (Strings{"vdrexport.txt", "VdrConfig.TXT", "psaebar-config.txt", "XTRACFG/VdrCalibr.txt"}));

    QMenu* view = frame->menuBar()->actions()[1]->menu();
    QMenu* files = view->actions()[CMainFrame::kConfigFilesPosition]->menu();
    frame->OnInitMenuPopup(files, CMainFrame::kConfigFilesPosition, false);
    ASSERT_EQ(files->actions().size(), 4);
    // The id is 37000 plus the index in the list, so the third file has 37002.
    EXPECT_EQ(GetCommandId(files->actions()[2]), 37002);
    EXPECT_EQ(files->actions()[2]->text(), "psaebar-config.txt");

    EXPECT_TRUE(frame->OnCommand(37002));
    CConfigFileViewer* viewer = frame->GetConfigFiles()[2].viewer;
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isReadOnly());
    EXPECT_EQ(viewer->toPlainText(), "first line\nsecond\nthird\n");
    // Viewing changes nothing of the recorder's files.
    for (const char* name : {"psaebar-config.txt", "vdrexport.txt"}) {
        EXPECT_NE(std::filesystem::status(directory + name).permissions() &
                      std::filesystem::perms::owner_write,
                  std::filesystem::perms::none)
            << name;
    }
    // Hiding does not end a viewer: the same command must show the same object again instead of
    // making a second one.
    viewer->hide();
    EXPECT_TRUE(frame->OnCommand(37002));
    EXPECT_EQ(frame->GetConfigFiles()[2].viewer, viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(frame->findChildren<CConfigFileViewer*>().size(), 1);
    // The index 99 lies past the end of the list. The command counts as handled but opens nothing,
    // which the count of viewers further down confirms.
    EXPECT_TRUE(frame->OnCommand(37099));
    // A module's file in a folder of the recorder's is viewed from there.
    EXPECT_TRUE(frame->OnCommand(37003));
    ASSERT_NE(frame->GetConfigFiles()[3].viewer, nullptr);
    EXPECT_EQ(frame->GetConfigFiles()[3].viewer->toPlainText(), "first line\nsecond\nthird\n");
    frame->GetConfigFiles()[3].viewer->hide();

    // View > "Vdrexport.txt..." shows the recorder's description in the same viewers.
    ASSERT_TRUE(Enabled(32925));
    EXPECT_TRUE(frame->OnCommand(32925));
    ASSERT_NE(frame->GetConfigFiles()[0].viewer, nullptr);
    EXPECT_TRUE(frame->GetConfigFiles()[0].viewer->isVisible());
    // Three files have been viewed, 37002, 37003 and the description, with one viewer each.
    EXPECT_EQ(frame->findChildren<CConfigFileViewer*>().size(), 3);

    // QPointer becomes null when its object is destroyed, so it can tell a deleted viewer from a
    // hidden one after the close.
    const QPointer<CConfigFileViewer> watched(viewer);
    ASSERT_TRUE(app->CloseVdb(CZennorithApp::kCloseDiscard));
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(frame->GetConfigFiles().empty());
}

TEST_F(AppCommands, CloseAsksAndCancelKeepsTheVdbTheFindDialogAndStopsPlayback)
{
    const ExpectMessageBoxes expectBoxes;
    app->GetRecentFileList()->Add("/store/x/x");
    // Without an open VDB there is nothing to ask and the close succeeds. The recent file list is
    // written to the profile all the same.
    EXPECT_TRUE(app->CloseVdb(CZennorithApp::kCloseAsk));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(CProfile::GetString(CZennorithApp::kRecentFileSection, "File1", ""), "/store/x/x");

    OpenThroughCommand();
    loader.playing = true;
    // Playback stops before the question is put, so it stays stopped after Cancel, while the VDB
    // and the Find dialog remain.
    boxes.answers = {IDCANCEL};
    EXPECT_FALSE(app->CloseVdb(CZennorithApp::kCloseAsk));
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_EQ(boxes.boxes[0].caption, "Close");
    EXPECT_EQ(boxes.boxes[0].text, "Save current VDB configuration?");
    EXPECT_TRUE(vdb.open);
    EXPECT_FALSE(loader.playing);
    EXPECT_NE(app->GetFindDialog(), nullptr);

    // A failed save is reported but does not hold up the close: the result is true and the VDB is
    // gone.
    boxes.answers = {IDYES};
    vdb.saveSucceeds = false;
    EXPECT_TRUE(app->CloseVdb(CZennorithApp::kCloseAsk));
    EXPECT_EQ(vdb.saves, 1);
    EXPECT_EQ(boxes.boxes.back().text, "Error when saving VDB configuration");
    EXPECT_FALSE(vdb.open);
    EXPECT_EQ(app->GetFindDialog(), nullptr);
}

TEST_F(AppCommands, SaveAsClosesWithoutAQuestionAndOpensTheCopyAsTheFirstRecentEntry)
{
    OpenThroughCommand("Alpha");
    // Drops the boxes from opening, so that the check below covers the save alone.
    boxes.boxes.clear();
    DlgDatabaseSaveAsData copy{"/store/copy", "/data/copy", "Copy", "copied", "id-copy"};
    dialogs.Answer(IDOK, copy);
    frame->OnCommand(32986);
    EXPECT_TRUE(boxes.boxes.empty());
    // The VDB that was open is closed without saving its configuration; the dialog's values are
    // then used to open the copy.
    EXPECT_EQ(vdb.saves, 0);
    EXPECT_EQ(vdb.closes, 1);
    EXPECT_TRUE(vdb.open);
    // The five fields arrive in the order of the dialog data, with a bar between them. The recent
    // entry joins just the first and the third: /store/copy/Copy.
    EXPECT_EQ(vdb.identity, "/store/copy|/data/copy|Copy|copied|id-copy");
    EXPECT_EQ((*app->GetRecentFileList())[0], "/store/copy/Copy");
    EXPECT_NE(app->GetFindDialog(), nullptr);
}

TEST_F(AppCommands, ImportWarnsOnceARunOfEachRecorderConfigurationThenOpensTiled)
{
    const ExpectMessageBoxes expectBoxes;
    CTimeIndexTable table(nullptr, nullptr);
    // One configuration number a minute. The first two minutes form one run, and the return to 1
    // after the 2 starts a new one, so three lines are expected and not two.
    const int numbers[] = {1, 1, 2, 1};
    std::vector<CTimeIndexEntry> entries;
    for (int i = 0; i < 4; ++i) {
        // Each entry covers a whole minute and ends one millisecond before the next begins. A
        // joined run therefore reads from 0 to 119999.
        entries.push_back({T(int64_t(i) * 60000), T(int64_t(i) * 60000 + 59999), std::uint32_t(i + 1),
                           std::uint32_t(numbers[i])});
    }
    table.BuildFromDirectories(entries);
    root.timeTable = &table;
    // Number 1 is made the current configuration and 2 is noted as foreign, which gives the import
    // something to warn about.
    root.dispatcher.SetConfigNumber(1);
    root.dispatcher.NoteForeignConfiguration(2);
    dialogs.Answer(IDOK, DlgDatabaseImportData{"/store/new", "New"});
    loader.calls.clear();
    EXPECT_TRUE(app->ImportVdrData());
    ASSERT_FALSE(boxes.boxes.empty());
    const std::string expected = "Data recorded with different VDR configurations found:\n" +
                                 T(0).Format(17) + " ... " + T(119999).Format(17) + "  config 1\n" +
                                 T(120000).Format(17) + " ... " + T(179999).Format(17) + "  config 2\n" +
                                 T(180000).Format(17) + " ... " + T(239999).Format(17) + "  config 1\n";
    EXPECT_EQ(boxes.boxes[0].text, expected);
    EXPECT_TRUE(vdb.open);
    EXPECT_EQ(vdb.saves, 2);
    EXPECT_EQ((*app->GetRecentFileList())[0], "/store/new/New");
    EXPECT_NE(app->GetFindDialog(), nullptr);
    const Strings log = loader.calls;
    const auto from = std::find(log.begin(), log.end(), "OpenDefaultWindows");
    ASSERT_NE(from, log.end());
    // After the default windows, each of the four pages is reset in turn, and then page 0 once
    // more at the end.
    EXPECT_EQ(Strings(from + 1, from + 6),
              (Strings{"ResetPageChannels(0)", "ResetPageChannels(1)", "ResetPageChannels(2)",
                       "ResetPageChannels(3)", "ResetPageChannels(0)"}));
}

TEST_F(AppCommands, ImportOverAnOpenVdbEndsWhenTheCloseIsCancelled)
{
    const ExpectMessageBoxes expectBoxes;
    OpenThroughCommand();
    // Forgets the dialogs from opening. The check below then shows that a cancelled close ends the
    // import before its own dialog appears.
    dialogs.calls.clear();
    boxes.answers = {IDCANCEL};
    EXPECT_FALSE(app->ImportVdrData());
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(vdb.open);
}

TEST_F(AppCommands, TheGraphWindowAsksBeforeClosingALoadedGraphAndLoadsTheChosenRange)
{
    const ExpectMessageBoxes expectBoxes;
    OpenThroughCommand();
    // The channel writes into the loader's own list, so the test sees the calls of both in one
    // order: the range is loaded before the window is shown.
    RecordingChannel graph(loader.calls);
    channels->staticChannel = &graph;
    DlgRangeData range;
    range.rangeStart = T(1000);
    range.rangeEnd = T(5000);
    dialogs.Answer(IDOK, range);
    loader.calls.clear();
    frame->OnCommand(32854);
    EXPECT_EQ(Log(), (Strings{"LoadRange(1000,5000)", "ShowWindow(1)"}));
    // The dialog is offered a start one millisecond after the visible start of 100000.
    EXPECT_EQ(dialogs.Given<DlgRangeData>(dialogs.given.size() - 1).rangeStart, T(100001));

    // The graph now holds data, so the command asks first. After No, nothing is loaded or shown.
    boxes.answers = {IDNO};
    loader.calls.clear();
    frame->OnCommand(32854);
    EXPECT_EQ(boxes.boxes.back().text, "Graph window on other page will be closed.\nContinue?");
    EXPECT_TRUE(Log().empty());
}

} // namespace

namespace {

class AppCommandsBySource : public AppCommands
{
protected:
    // The order is fixed: the event type must be registered and finalised before its name can be
    // looked up for the address, and the address is needed to get the source. If the source is
    // missing, the fatal check keeps the test body from running.
    void SetUp() override
    {
        AppCommands::SetUp();
        CEventTypeRecord heading;
        heading.name = "HDG_TH";
        heading.description = "True heading";
        heading.channelType = root.channelTypes.FindType("VIEWS");
        root.eventTypes.Register(heading, false);
        root.eventTypes.Finalise();
        address = {1, 0, 0, root.eventTypes.FindByName("HDG_TH")};
        source = root.dispatcher.GetOrCreateEventSource(address);
        ASSERT_NE(source, nullptr);
        OpenThroughCommand();
    }
    // Makes a channel bound to the fixture's source on the given pane. Its window stays closed
    // until something shows it, and the step mode test depends on that.
    CChannel* Bound(const std::string& name, int pane)
    {
        SOURCES sources;
        sources.AddTail(address);
        return list->CreateChannel("VIEWS", sources, name, {}, {}, {}, nullptr, pane, -1);
    }

    CSourceAddress address;
    CESrc* source = nullptr;
};

TEST_F(AppCommandsBySource,
       StepModeBySourceStartsFromTheActiveWindowsSourceAndOpensItsChannelsOnTheActivePane)
{
    CChannel* shown = Bound("shown", 0);
    shown->ShowWindow(true);
    CChannel* left = Bound("left", 0);
    CChannel* right = Bound("right", 1);
    DlgStepModeStartData chosen;
    // Choice 1 steps by source instead of by time, so the loader gets the source and a step value
    // of 0.
    chosen.choice = 1;
    chosen.selectedSource = source;
    dialogs.Answer(IDOK, chosen);
    frame->OnCommand(32853);
    const auto& given = dialogs.Given<DlgStepModeStartData>(dialogs.given.size() - 1);
    // The dialog starts with the source of the active window's channel, while its choice still
    // stands at 0.
    EXPECT_EQ(given.initialSource, source);
    EXPECT_EQ(given.choice, 0);
    EXPECT_EQ(Log().back(), "SetMode(4,source,0)");
    // The window opens although the test did not show it: its channel has the chosen source and
    // lies on the active pane. The one on pane 1 has the same source but stays closed.
    EXPECT_TRUE(left->IsWindowOpen());
    EXPECT_FALSE(right->IsWindowOpen());
}

TEST_F(AppCommandsBySource, TheStepModeIndicatorNamesTheSource)
{
    loader.mode = kStep;
    loader.stepSource = source;
    frame->UpdateModeIndicator();
    std::string text;
    frame->GetStatusBar()->GetPaneText(4, text);
    EXPECT_EQ(text, "Step mode (" + source->GetFullName(true, true, true, true, true, true) + ")");
    // Guards the check above, which would also pass if the full name were empty.
    EXPECT_NE(text, "Step mode ()");
}

TEST_F(AppCommandsBySource, CreateChannelBindsTheChosenSourcesAndMarksTheChannelHandMade)
{
    DlgCreateChannelData chosen;
    chosen.channelType = root.channelTypes.FindType("VIEWS");
    chosen.name = "Made";
    chosen.events = {source};
    dialogs.Answer(IDOK, chosen);
    loader.calls.clear();
    frame->OnCommand(32966);
    EXPECT_EQ(Log(), Strings{"CreateChannel(VIEWS,Made,1)"});
    ChannelPosition position = list->GetHeadPosition();
    CChannel* made = list->GetNext(position);
    ASSERT_NE(made, nullptr);
    // The mark sets a channel made through this command apart from others. Its only source must be
    // the one chosen in the dialog.
    EXPECT_TRUE(made->IsHandmade());
    EXPECT_EQ(made->GetEvents(), std::vector<CESrc*>{source});

    // The inner braces make a list holding this one channel. The command removes it, so "made"
    // must not be used afterwards.
    DlgDeleteChannelData doomed{{made}};
    dialogs.Answer(IDOK, doomed);
    frame->OnCommand(32967);
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(AppCommands, PaneViewCommandsGoToTheTopmostDataWindowAndAreDisabledWithoutOne)
{
    OpenThroughCommand();
    // With no data window open there is nothing for these commands to act on, so all six are
    // disabled.
    for (const int id : {32809, 32810, 32811, 32815, 32878, 32952}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    script.sysCommands = {0x1000, 0x1010, 0x1080, 0x1070};
    CChannel* channel = Make("one");
    channel->GetPageState().captionShown = true;
    channel->ShowWindow(true);
    auto* window = dynamic_cast<TestDataWnd*>(frame->GetActiveDataWindow()->GetView());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Enabled(32811));
    // The check mark mirrors the caption flag set above, and the command switches that flag off.
    EXPECT_TRUE(Checked(32811));
    frame->OnCommand(32811);
    EXPECT_FALSE(frame->GetActiveDataWindow()->GetCaptionFlag());
    // Not carried out by the frame itself: the command arrives at the view inside the window.
    frame->OnCommand(32952);
    EXPECT_EQ(window->commands.back(), 32952);

    EXPECT_TRUE(Enabled(32815));
    EXPECT_FALSE(Checked(32815));
    // Full screen is not offered while the frame is split, and comes back once the split is gone.
    frame->OnSplit();
    EXPECT_FALSE(Enabled(32815));
    frame->Unsplit();
    frame->OnCommand(32815);
    EXPECT_TRUE(frame->IsFullScreen());
    // In full screen the command has to stay enabled and checked, since the same command leads
    // back out.
    EXPECT_TRUE(Enabled(32815));
    EXPECT_TRUE(Checked(32815));
    frame->OnCommand(32815);
    EXPECT_FALSE(frame->IsFullScreen());
}

} // namespace

namespace {

// The private playback clock a command makes: what it was asked goes to the test when it goes.
class PrivateLoader final : public FakeEventLoader
{
public:
    // Only a reference is kept, so the list must outlive the loader. It belongs to the fixture,
    // while the loader lasts for one command.
    explicit PrivateLoader(std::vector<std::string>& sink) : m_sink(sink) {}
    // By the time a test can look, the loader no longer exists, so its record is handed over here.
    // The closing "destroyed" also proves that the command let go of it before returning.
    ~PrivateLoader() override
    {
        const std::vector<std::string> operations = Operations();
        m_sink.insert(m_sink.end(), operations.begin(), operations.end());
        m_sink.emplace_back("destroyed");
    }

private:
    std::vector<std::string>& m_sink;
};

class AppCommandsOverRanges : public AppCommands
{
protected:
    void SetUp() override
    {
        AppCommands::SetUp();
        OpenThroughCommand();
        Make("one");
        channels->exportChannel = &output;
        // Replaces the way commands obtain their private loader. The factory outlasts the fixture
        // and captures it, which is why TearDown has to reset it.
        SetEventLoaderFactory(
            [this](IZennorith*, IVdb*) { return std::make_unique<PrivateLoader>(privateCalls); });
    }
    void TearDown() override
    {
        SetEventLoaderFactory({});
        AppCommands::TearDown();
    }

    // Declared before output because members are built in this order and output is given this
    // list. A list of its own also keeps the channel's entries out of the loader's calls.
    std::vector<std::string> outputLog;
    RecordingChannel output{outputLog};
    Strings privateCalls;
};

TEST_F(AppCommandsOverRanges, PlayToFilePlaysTheChosenRangeThroughAPrivateClock)
{
    DlgReportModeStartData range;
    range.rangeStart = T(1000);
    range.rangeEnd = T(9000);
    dialogs.Answer(IDOK, range);
    // The command opens two dialogs one after the other, so two answers are queued in the same
    // order.
    dialogs.Answer(IDOK, DlgReportModeContinueData{});
    loader.calls.clear();
    frame->OnCommand(32935);
    // The first two entries come from opening the VDB in SetUp. The range dialog is therefore
    // number 2, counting from 0, which is the index used below.
    EXPECT_EQ(dialogs.calls, (Strings{"Database", "CreateFind", "ReportModeStart", "ReportModeContinue"}));
    // The data starts at 0, and the dialog's lower bound lies one millisecond after it.
    EXPECT_EQ(dialogs.Given<DlgReportModeStartData>(2).boundsStart, T(1));
    EXPECT_EQ(privateCalls, (Strings{"Init", "PlayToFile(1000,9000,channel)", "destroyed"}));
    // The main playback stays untouched; all the work went to the private clock.
    EXPECT_TRUE(Log().empty());

    privateCalls.clear();
    dialogs.Answer(IDOK, range);
    dialogs.Answer(IDCANCEL);
    frame->OnCommand(32935);
    // Cancelling the second dialog ends the command before any private loader exists, so not even
    // "destroyed" is recorded.
    EXPECT_TRUE(privateCalls.empty());
}

// The real logging and export channels: their settings go into the dialogs and what the dialogs
// chose comes back into them.
class AppCommandSettings : public AppCommandsOverRanges
{
protected:
    void SetUp() override
    {
        AppCommandsOverRanges::SetUp();
        // Takes the recording channel out again, so that the commands find the real channels
        // registered below.
        channels->exportChannel = nullptr;
        RegisterChannelType(root.channelTypes, {"LOG", "Logging", {}, 0, {}, 0, 0, CChLog::Create});
        RegisterChannelType(root.channelTypes, {"EXPNMEA", "Nmea", {}, 0, {}, 0, 0, CChExpMsg::Create});
        RegisterChannelType(root.channelTypes, {"EXPUNSUP", "Unsup", {}, 0, {}, 0, 0, CChExpMsg::Create});
        CEventTypeRecord heading;
        heading.name = "HDG_TH";
        heading.channelType = root.channelTypes.FindType("VIEWS");
        root.eventTypes.Register(heading, false);
        root.eventTypes.Finalise();
        source = root.dispatcher.GetOrCreateEventSource({1, 0, 0, root.eventTypes.FindByName("HDG_TH")});
        ASSERT_NE(source, nullptr);
        SOURCES none;
        // The cast gives null if the type did not create a CChLog, and the check after it stops
        // the test before the pointer is used.
        log = dynamic_cast<CChLog*>(list->CreateChannel("LOG", none, "log", {}, {}, {}, nullptr, 0, -1));
        ASSERT_NE(log, nullptr);
    }

    CESrc* source = nullptr;
    CChLog* log = nullptr;
};

TEST_F(AppCommandSettings, PlayToFileShowsTheLogChannelsSettingsAndKeepsWhatTheDialogsChose)
{
    // Each value differs from the one chosen below, so the test can tell what was shown from what
    // was kept.
    log->SetReportSettings({"/reports/first.txt", false, 5, 1});
    DlgReportModeStartData start;
    start.rangeStart = T(1000);
    start.rangeEnd = T(9000);
    start.events = {source};
    start.fileName = "/reports/second.txt";
    start.useLocale = true;
    start.stepSeconds = 7;
    dialogs.Answer(IDOK, start);
    dialogs.Answer(IDOK, DlgReportModeContinueData{{source}, 0});
    frame->OnCommand(32935);
    // The command opened two dialogs, so the range dialog is the last but one and the formatting
    // dialog the last.
    const auto& shown = dialogs.Given<DlgReportModeStartData>(dialogs.given.size() - 2);
    EXPECT_EQ(shown.fileName, "/reports/first.txt");
    EXPECT_FALSE(shown.useLocale);
    EXPECT_EQ(shown.stepSeconds, 5);
    EXPECT_EQ(dialogs.Given<DlgReportModeContinueData>(dialogs.given.size() - 1).reportMode, 1);
    const ReportSettings kept = log->GetReportSettings();
    EXPECT_EQ(kept.fileName, "/reports/second.txt");
    EXPECT_TRUE(kept.useLocale);
    EXPECT_EQ(kept.stepSeconds, 7);
    EXPECT_EQ(kept.reportMode, 0);
    // The 7 seconds become an interval of 7000 ms.
    EXPECT_EQ(log->GetReportInterval(), T(7000));
    EXPECT_EQ(log->GetFlushInterval(), T(60000));
    EXPECT_EQ(log->GetEvents(), std::vector<CESrc*>{source});
    // The binding is known on both sides: the channel lists the source, and the source knows the
    // channel.
    EXPECT_TRUE(source->HasChannel(log));

    // Cancelled in "Report formatting": the first dialog's choice stays, the mode stays.
    start.stepSeconds = 3;
    dialogs.Answer(IDOK, start);
    dialogs.Answer(IDCANCEL);
    frame->OnCommand(32935);
    EXPECT_EQ(log->GetReportSettings().stepSeconds, 3);
    EXPECT_EQ(log->GetReportSettings().reportMode, 0);
}

TEST_F(AppCommandSettings, TextExportsShowAndKeepTheirChannelsSettings)
{
    SOURCES none;
    for (const auto& [id, type] : {std::pair{32957, "EXPNMEA"}, std::pair{32959, "EXPUNSUP"}}) {
        auto* channel =
            dynamic_cast<CChExpMsg*>(list->CreateChannel(type, none, type, {}, {}, {}, nullptr, 0, -1));
        ASSERT_NE(channel, nullptr);
        // These settings must appear in the dialog. The answer further down reverses or changes
        // them, so an old value that survives the command is noticed.
        ExportSettings before;
        before.fileName = "/out/#DEFAULT#";
        before.options.filterOn = true;
        before.options.filterText = "HDT";
        before.options.separatorKind = 2;
        before.options.addChecksum = true;
        channel->SetExportSettings(before);

        // Some fields have other names in the channel's options: replaceCommas becomes
        // splitFields, dateTime becomes dateTimeColumns and dollar becomes addDollar. The filter
        // switch and the checksum are left off and must replace the earlier on.
        DlgExportData chosen;
        chosen.events = {source};
        chosen.fileName = "/out/chosen.txt";
        chosen.filterText = "GGA";
        chosen.useLocale = true;
        chosen.channelColumns = true;
        chosen.separator = 1;
        chosen.replaceCommas = true;
        chosen.dateTime = true;
        chosen.dollar = true;
        chosen.timeOffset = true;
        dialogs.Answer(IDOK, chosen);
        frame->OnCommand(id);
        const auto& shown = dialogs.Given<DlgExportData>(dialogs.given.size() - 1);
        EXPECT_EQ(shown.fileName, "/out/#DEFAULT#") << id;
        EXPECT_TRUE(shown.filterOn) << id;
        EXPECT_EQ(shown.filterText, "HDT") << id;
        EXPECT_EQ(shown.separator, 2) << id;
        EXPECT_TRUE(shown.checksum) << id;
        // Not switched on in the settings above, so the dialog must show it off.
        EXPECT_FALSE(shown.dateTime) << id;

        const ExportSettings after = channel->GetExportSettings();
        EXPECT_EQ(after.fileName, "/out/chosen.txt") << id;
        EXPECT_FALSE(after.options.filterOn) << id;
        EXPECT_EQ(after.options.filterText, "GGA") << id;
        EXPECT_TRUE(after.options.useLocale && after.options.channelColumns && after.options.splitFields &&
                    after.options.dateTimeColumns && after.options.addDollar &&
                    after.options.timeOffsetColumn)
            << id;
        EXPECT_FALSE(after.options.addChecksum) << id;
        EXPECT_EQ(after.options.separatorKind, 1) << id;
        EXPECT_EQ(channel->GetEvents(), std::vector<CESrc*>{source}) << id;
    }
}

TEST_F(AppCommandSettings, TheGraphWindowKeepsTheSourcesChosenInItsDialog)
{
    RecordingChannel graph(loader.calls);
    channels->staticChannel = &graph;
    DlgRangeData chosen;
    chosen.rangeStart = T(1000);
    chosen.rangeEnd = T(5000);
    chosen.events = {source};
    dialogs.Answer(IDOK, chosen);
    frame->OnCommand(32854);
    EXPECT_EQ(graph.GetEvents(), std::vector<CESrc*>{source});
    EXPECT_TRUE(source->HasChannel(&graph));
    // Taking the events from the channel must also remove it from the source, which outlives this
    // local channel.
    graph.SetEvents({});
    EXPECT_FALSE(source->HasChannel(&graph));
}

TEST_F(AppCommandsOverRanges, TextExportsRunThroughTheirChannelWithAPrivateClock)
{
    for (const int id : {32957, 32959}) {
        DlgExportData range;
        range.rangeStart = T(2000);
        range.rangeEnd = T(4000);
        dialogs.Answer(IDOK, range);
        // Emptied for each command, so that each must make and destroy a private loader of its
        // own.
        privateCalls.clear();
        frame->OnCommand(id);
        EXPECT_EQ(privateCalls, (Strings{"Init", "ExportAsText(2000,4000,channel)", "destroyed"})) << id;
    }
    // The last two dialogs show that the commands differ in theirs: 32957 opens ExportNmea2 and
    // 32959 opens ExportMessage.
    EXPECT_EQ(dialogs.calls.back(), "ExportMessage");
    EXPECT_EQ(dialogs.calls[dialogs.calls.size() - 2], "ExportNmea2");
}

} // namespace

namespace {

TEST_F(AppCommands, CommandsWhoseDialogTheProgramLacksStayDisabled)
{
    // Takes all dialogs away. A command that needs one must then be disabled, even where the state
    // of the VDB would allow it.
    SetDialogs(nullptr);
    for (const int id : {32788, 32784, 32851, 32870, 57664, 32955}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    // These two do without a dialog and so keep their usual state, here with the VDB still closed.
    EXPECT_TRUE(Enabled(32908));
    EXPECT_TRUE(Enabled(32922));
    // Set by hand, since opening through the command needs a dialog. The ids below would be
    // enabled now if their dialogs existed.
    vdb.open = true;
    for (const int id : {32844, 32986, 32980, 32794, 32857, 32976, 32966}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    EXPECT_TRUE(Enabled(32787));
    EXPECT_TRUE(Enabled(32971));
    SetDialogs(&dialogs);
    // The command is back as soon as the dialogs are, so availability is looked up each time and
    // not remembered.
    EXPECT_TRUE(Enabled(32844));

    // One dialog missing disables its commands alone.
    OpenThroughCommand();
    Make("one");
    dialogs.unavailable = {198};
    // In step mode 32782 would be enabled, so its being off is due to dialog 198 alone. 32859
    // stays on here and goes off in fast/slow mode, so it needs that dialog only there.
    loader.mode = kStep;
    EXPECT_FALSE(Enabled(32782));
    EXPECT_TRUE(Enabled(32781));
    EXPECT_TRUE(Enabled(32859));
    loader.mode = kFastSlow;
    EXPECT_FALSE(Enabled(32859));
}

} // namespace
