// The bars' buttons show what can be done now. Once the program has handled an input, a command or a
// dialog's closing and waits, every button of the Playback bar is as the menus show it, with the
// Playback bar docked, floating and in full screen: after the ruler bar's range buttons, and, on an X
// server of the test's own with a window manager, where a window's closing reaches the program as it
// does on the user's desktop, after Find is closed by its Close button, Escape or its close box (and
// Start plays then), and after each playback dialog opened from its button is closed by OK, Escape or
// its close box.
#include "core/ievent_loader.h"
#include "dialogs/modal_script.h"
#include "dialogs/playback/dlg_fast_mode_factor.h"
#include "dialogs/playback/dlg_find.h"
#include "dialogs/playback/dlg_report_mode_continue.h"
#include "dialogs/playback/dlg_report_mode_start.h"
#include "dialogs/playback/dlg_step_mode_start.h"
#include "dialogs/playback/dlg_time_pos.h"
#include "shell/app/zennorith_app.h"
#include "shell/control_test_support.h"
#include "shell/controls/ext_button.h"
#include "shell/frame/command_map.h"
#include "shell/frame/ext_dlg_bar.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/main_frame.h"
#include "shell/ruler/ruler.h"
#include "support/child_process.h"
#include "support/ui/fresh_programs_under_x.h"
#include "support/ui/program_on_sample.h"
#include "support/wait_until.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr int kRewind = 32778;
constexpr int kStart = 32776;
constexpr int kStop = 32779;
constexpr int kForward = 32777;
constexpr int kNormalMode = 32781;
constexpr int kFastSlow = 32782;
constexpr int kStepMode = 32853;
constexpr int kPlayToFile = 32935;
constexpr int kSetTime = 32794;
constexpr int kFind = 32793;

constexpr const char* kClosesUnderX = "BarsAliveUnderX.ClosesTheDialogs";
// What the parent asks of the fresh program: where the Playback bar lies, and which dialogs it closes.
constexpr const char* kPlacementVariable = "ZNR_BARS_ALIVE_PLACEMENT";
constexpr const char* kDialogsVariable = "ZNR_BARS_ALIVE_DIALOGS";
constexpr const char* kFindDialogs = "find";
constexpr const char* kModalDialogs = "modal";
// The X server's screen, room for the main window and the dialogs beside it.
constexpr QSize kScreen(1280, 1024);
// How long the window manager is given to show, activate or close a window: generous, CI may be loaded.
constexpr int kWindowManagerBoundMs = 10000;
// The X key symbol of Escape.
constexpr std::uint32_t kEscapeKey = 0xff1b;

// Where the Playback bar lies.
struct Placement
{
    const char* name;
    std::function<void(CMainFrame& frame)> apply;
};

void PrintTo(const Placement& placement, std::ostream* out)
{
    *out << placement.name;
}

const Placement kPlacements[] = {
    {.name = "Docked", .apply = [](CMainFrame&) {}},
    {.name = "Floating",
     .apply = [](CMainFrame& frame) { frame.GetToolBar(CMainFrame::kPlaybackToolBarId)->setFloating(true); }},
    {.name = "FullScreen",
     .apply =
         [](CMainFrame& frame) {
             frame.OnCommand(CMainFrame::kFullScreenCommand);
             if (frame.GetToolBar(CMainFrame::kPlaybackToolBarId)->isHidden()) {
                 frame.OnCommand(CMainFrame::kPlaybackToolBarId);
             }
         }},
};

// Lets the program handle what is pending and wait for the next input, as between two clicks.
void Idle()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

CExtToolBar& PlaybackBar(const CMainFrame& frame)
{
    return *frame.GetToolBar(CMainFrame::kPlaybackToolBarId);
}

// What the Playback bar's buttons show: "command:enabled,checked" each.
Lines Buttons(CMainFrame& frame)
{
    CExtToolBar& bar = PlaybackBar(frame);
    Lines shown;
    for (const int command : bar.GetButtonCommands()) {
        if (QAction* action = frame.GetCommands().Find(command); action && command != 0) {
            const QWidget* button = bar.GetToolBar()->widgetForAction(action);
            const auto* tool = qobject_cast<const QToolButton*>(button);
            shown.push_back(std::to_string(command) + ":" + (button->isEnabled() ? "on" : "off") +
                            (tool && tool->isChecked() ? ",down" : ""));
        }
    }
    return shown;
}

// What they show once a menu is opened, which asks every command's state.
Lines AsTheMenusShowThem(CMainFrame& frame)
{
    frame.UpdateCommandUI();
    return Buttons(frame);
}

// "current" when the buttons show what the menus show, else the buttons that do not, e.g.
// "32776:off for 32776:on".
std::string Currency(CMainFrame& frame)
{
    const Lines shown = Buttons(frame);
    const Lines due = AsTheMenusShowThem(frame);
    std::string stale;
    for (std::size_t i = 0; i < shown.size() && i < due.size(); ++i) {
        if (shown[i] != due[i]) {
            stale += (stale.empty() ? "" : ", ") + shown[i] + " for " + due[i];
        }
    }
    return shown.size() != due.size() ? "other buttons" : stale.empty() ? "current" : stale;
}

void MouseClick(QWidget& button)
{
    const QPoint middle = button.rect().center();
    SendMouse(button, QEvent::MouseButtonPress, middle);
    SendMouse(button, QEvent::MouseButtonRelease, middle);
}

bool Enabled(CMainFrame& frame, int command)
{
    return frame.GetCommands().Action(command)->isEnabled();
}

QWidget& ButtonOf(CMainFrame& frame, int command)
{
    return *PlaybackBar(frame).GetToolBar()->widgetForAction(frame.GetCommands().Action(command));
}

// Clicks the command's button on the Playback bar, as the user does; false when it cannot be clicked.
bool Click(CMainFrame& frame, int command)
{
    QWidget& button = ButtonOf(frame, command);
    if (!button.isEnabled()) {
        return false;
    }
    MouseClick(button);
    return true;
}

std::uint32_t Id(const QWidget& window)
{
    return std::uint32_t(window.internalWinId());
}

// The window manager shows the window, and the program has learnt that it is exposed.
bool Shown(const XConnection& x, const QWidget& window)
{
    return x.IsShown(Id(window)) && window.windowHandle() && window.windowHandle()->isExposed();
}

// The user clicks the widget's middle on the X server, once the window manager shows its window: where
// the server shows it, which the program may learn only later.
void ClickOnScreen(const XConnection& x, const QWidget& widget)
{
    const QWidget& window = *widget.window();
    ASSERT_TRUE(WaitUntil([&] { return Shown(x, window); }, kWindowManagerBoundMs))
        << window.objectName().toStdString() << " not shown";
    x.Click(x.PlaceOf(Id(window)).value_or(QPoint()) + widget.mapTo(&window, widget.rect().center()));
}

// The user clicks the command's button on the Playback bar; false when it cannot be clicked.
bool ClickOnScreen(const XConnection& x, CMainFrame& frame, int command)
{
    const QWidget& button = ButtonOf(frame, command);
    if (!button.isEnabled()) {
        return false;
    }
    ClickOnScreen(x, button);
    return true;
}

// A way the user closes a dialog shown on the X server.
struct Way
{
    const char* name;
    std::function<void(QDialog& dialog, const XConnection& x)> close;
};

void ClickButton(QDialog& dialog, const XConnection& x, int id)
{
    const auto* button = dialog.findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    ClickOnScreen(x, *button);
}

const Way kEscape{
    .name = "Escape", .close = [](QDialog& d, const XConnection& x) {
        x.Activate(Id(d));
        ASSERT_TRUE(WaitUntil([&] { return x.ActiveWindow() == Id(d) && QApplication::activeWindow() == &d; },
                              kWindowManagerBoundMs))
            << "not active";
        x.Type(kEscapeKey);
    }};
const Way kCloseBox{.name = "CloseBox", .close = [](QDialog& d, const XConnection& x) {
                        ASSERT_TRUE(WaitUntil([&] { return Shown(x, d); }, kWindowManagerBoundMs))
                            << "not shown";
                        const std::optional<QPoint> box = x.CloseBoxOf(Id(d));
                        ASSERT_TRUE(box) << "no close box";
                        x.Click(*box);
                    }};
// A modal dialog's ways; OK comes first, so that it is the one that acts.
const Way kModalWays[] = {
    {.name = "Ok", .close = [](QDialog& d, const XConnection& x) { ClickButton(d, x, kIdOk); }},
    kEscape,
    kCloseBox,
};
// Find's: its Close button, Escape, its close box.
const Way kFindWays[] = {
    {.name = "Close", .close = [](QDialog& d, const XConnection& x) { ClickButton(d, x, kIdCancel); }},
    kEscape,
    kCloseBox,
};

// Find, a box of its own beside the main window, closed each way: a line for each, e.g. "Escape: opened
// current, closed current, Start plays, stopped current".
void CloseFind(ProgramOnSample& program, const XConnection& x, std::string& reply)
{
    CMainFrame& frame = *program.frame;
    const IEventLoader& loader = *program.root->GetEventLoader();
    auto* find = dynamic_cast<CDlgFind*>(program.app->GetFindDialog());
    ASSERT_NE(find, nullptr);
    for (const Way& way : kFindWays) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(ClickOnScreen(x, frame, kFind));
        ASSERT_TRUE(WaitUntil([find] { return find->isVisible(); }));
        Idle();
        reply += std::string(way.name) + ": opened " + Currency(frame);
        ASSERT_FALSE(Enabled(frame, kStart));
        ASSERT_NO_FATAL_FAILURE(way.close(*find, x));
        ASSERT_TRUE(
            WaitUntil([&] { return find->isHidden() && !x.IsShown(Id(*find)); }, kWindowManagerBoundMs))
            << "Find not closed";
        Idle();
        reply += ", closed " + Currency(frame);

        const CTimeValue before = loader.GetTimeB();
        ASSERT_TRUE(ClickOnScreen(x, frame, kStart));
        ASSERT_TRUE(WaitUntil([&] { return loader.IsPlaying(); }));
        program.Tick(10);
        reply += loader.GetTimeB() > before ? ", Start plays" : ", Start stays";
        ASSERT_TRUE(ClickOnScreen(x, frame, kStop));
        ASSERT_TRUE(WaitUntil([&] { return !loader.IsPlaying(); }));
        Idle();
        reply += ", stopped " + Currency(frame) + "\n";
    }
}

// The modal playback dialogs opened from their buttons, each closed each way: a line for each, e.g.
// "32794 Escape: current".
void CloseModals(ProgramOnSample& program, const XConnection& x, std::string& reply)
{
    CMainFrame& frame = *program.frame;
    const std::string report = program.environment.Path("report.txt");
    const struct
    {
        int command;
        int dialog;
        // What OK needs before it.
        std::function<void(QDialog&)> fill;
    } dialogs[] = {
        {kSetTime, CDlgTimePos::kDialogId, {}},
        {kFastSlow, CDlgFastModeFactor::kDialogId, {}},
        {kStepMode, CDlgStepModeStart::kDialogId, {}},
        {kPlayToFile, CDlgReportModeStart::kDialogId,
         [&report](QDialog& d) {
             ASSERT_NO_FATAL_FAILURE(TickHeadingSentence(d));
             d.findChild<QLineEdit*>("1204")->setText(QString::fromStdString(report));
         }},
    };
    for (const auto& dialog : dialogs) {
        for (const Way& way : kModalWays) {
            const std::string name = std::to_string(dialog.command) + " " + way.name;
            SCOPED_TRACE(name);
            // The mode commands act only outside their mode.
            frame.OnCommand(kNormalMode);
            Idle();
            CModalScript script;
            const bool ok = way.name == std::string("Ok");
            script.Then(QString::number(dialog.dialog), [&](QDialog& d) {
                if (ok && dialog.fill) {
                    dialog.fill(d);
                }
                way.close(d, x);
            });
            if (ok && dialog.command == kPlayToFile) {
                script.Then(QString::number(CDlgReportModeContinue::kDialogId),
                            [&x](QDialog& d) { ClickButton(d, x, kIdOk); });
            }
            ASSERT_TRUE(ClickOnScreen(x, frame, dialog.command));
            ASSERT_TRUE(WaitUntil([&] { return script.Done() && !QApplication::activeModalWidget(); },
                                  kWindowManagerBoundMs))
                << "not closed";
            Idle();
            reply += name + ": " + Currency(frame) + "\n";
        }
    }
}

// Runs only in the fresh processes that the tests below start on their X server: the program with its
// own dialogs on the imported sample, its Playback bar placed as the parent says, closes the dialogs
// the parent names each way and replies what the buttons showed.
TEST(BarsAliveUnderX, ClosesTheDialogs)
{
    if (!InFreshProcess()) {
        GTEST_SKIP() << "runs in a fresh process of its own for BarsAlive";
    }
    ProgramOnSample program;
    program.programDialogs = &program.sampleDialogs;
    ASSERT_TRUE(FreshProgramsUnderX::Start(program));
    CMainFrame& frame = *program.frame;
    const XConnection x;
    ASSERT_TRUE(x.IsOpen());
    const std::string placement = std::getenv(kPlacementVariable);
    for (const Placement& each : kPlacements) {
        if (placement == each.name) {
            each.apply(frame);
        }
    }
    // Where its buttons show: in the main window, or floating in a frame of its own.
    const QWidget& bar = *PlaybackBar(frame).GetContent()->window();
    ASSERT_TRUE(WaitUntil([&] { return Shown(x, frame) && Shown(x, bar); }, kWindowManagerBoundMs));
    Idle();
    std::string reply = "placed: " + Currency(frame) + "\n";
    if (std::getenv(kDialogsVariable) == std::string(kFindDialogs)) {
        ASSERT_NO_FATAL_FAILURE(CloseFind(program, x, reply));
    } else {
        ASSERT_NO_FATAL_FAILURE(CloseModals(program, x, reply));
    }
    ReplyToParent(reply);
}

// The sample imported; the program then started afresh on it under a window manager, with the
// Playback bar placed as the case's parameter says.
class BarsAliveUnderAWindowManager : public testing::TestWithParam<Placement>
{
protected:
    void SetUp() override
    {
        if (const std::string missing = XSession::MissingPrograms(); !missing.empty()) {
            GTEST_SKIP() << missing
                         << " not installed: no X server with a window manager to run the program on";
        }
        ASSERT_TRUE(sample.StartAndImportSample());
        sample.Stop();
        programs.emplace(kScreen, sample.environment.Path("profile.ini"), sample.importedPath);
        ASSERT_TRUE(programs->IsRunning()) << "Xvfb and openbox did not come up";
    }

    // What the fresh program replied once it closed the dialogs named.
    std::string Close(const char* dialogs)
    {
        const ScopedVariable placement(kPlacementVariable, GetParam().name);
        const ScopedVariable which(kDialogsVariable, dialogs);
        return programs->Run(kClosesUnderX).value_or("the program ended");
    }

    ProgramOnSample sample;
    std::optional<FreshProgramsUnderX> programs;
};

// Find closed each way: Find's button comes up again, the playback's buttons come on, and Start plays.
TEST_P(BarsAliveUnderAWindowManager, AfterFindClosesEachWayTheButtonsAreCurrentAndStartPlays)
{
    std::string expected = "placed: current\n";
    for (const Way& way : kFindWays) {
        expected +=
            std::string(way.name) + ": opened current, closed current, Start plays, stopped current\n";
    }
    EXPECT_EQ(Close(kFindDialogs), expected);
}

// Each modal playback dialog closed each way.
TEST_P(BarsAliveUnderAWindowManager, AfterEachModalPlaybackDialogClosesTheButtonsAreCurrent)
{
    std::string expected = "placed: current\n";
    for (const int command : {kSetTime, kFastSlow, kStepMode, kPlayToFile}) {
        for (const Way& way : kModalWays) {
            expected += std::to_string(command) + " " + way.name + ": current\n";
        }
    }
    EXPECT_EQ(Close(kModalDialogs), expected);
}

INSTANTIATE_TEST_SUITE_P(, BarsAliveUnderAWindowManager, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<Placement>& info) { return info.param.name; });

// The program on the imported sample, offscreen, with the Playback bar placed as the case's parameter
// says.
class BarsAlive : public testing::TestWithParam<Placement>, public ProgramOnSample
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(StartAndImportSample());
        GetParam().apply(*frame);
        Idle();
        ASSERT_TRUE(PlaybackBar(*frame).isVisible());
        ASSERT_EQ(Buttons(*frame), AsTheMenusShowThem(*frame));
    }
    void TearDown() override { Stop(); }

    void ClickRulerButton(int id)
    {
        auto* button = qobject_cast<CExtButton*>(frame->GetRulerBar()->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        MouseClick(*button);
    }
};

// The ruler bar's range buttons move the visible interval, which Rewind and Forward follow.
TEST_P(BarsAlive, AfterTheRulersRangeButtonsTheButtonsAreCurrent)
{
    CRuler& ruler = *frame->GetRuler();
    const CTimeValue start = ruler.Model().GetDataStart();
    ruler.SetVisibleRange(start + CTimeValue::FromMilliseconds(std::int64_t(60000)),
                          start + CTimeValue::FromMilliseconds(std::int64_t(180000)), 3);
    Idle();
    ASSERT_TRUE(Click(*frame, kRewind));
    Idle();
    EXPECT_EQ(Buttons(*frame), AsTheMenusShowThem(*frame));
    EXPECT_FALSE(Enabled(*frame, kRewind));
    ASSERT_TRUE(Enabled(*frame, kForward));
    ClickRulerButton(CMainFrame::kWholeRangeButton);
    Idle();
    EXPECT_EQ(Buttons(*frame), AsTheMenusShowThem(*frame));
    // The whole range shown, Forward still takes the cursor from the start to the recording's end.
    EXPECT_TRUE(Enabled(*frame, kForward));
    ClickRulerButton(CMainFrame::kHalveRangeButton);
    Idle();
    EXPECT_EQ(Buttons(*frame), AsTheMenusShowThem(*frame));
    ClickRulerButton(CMainFrame::kDoubleRangeButton);
    Idle();
    EXPECT_EQ(Buttons(*frame), AsTheMenusShowThem(*frame));
}

INSTANTIATE_TEST_SUITE_P(, BarsAlive, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<Placement>& info) { return info.param.name; });

} // namespace
