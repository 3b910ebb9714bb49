// The bars' buttons show what can be done now. Once the program has handled an input, a command or a
// dialog's closing and waits, every button of the Playback bar is as the menus show it: after each
// playback dialog opened from its button and closed by OK, Escape or its close box, and after the ruler
// bar's range buttons, with the Playback bar docked, floating and in full screen; and Start plays.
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
#include "support/ui/program_on_sample.h"
#include "support/wait_until.h"

#include <QAction>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr int kRewind = 32778;
constexpr int kStart = 32776;
constexpr int kStop = 32779;
constexpr int kForward = 32777;
constexpr int kFastSlow = 32782;
constexpr int kStepMode = 32853;
constexpr int kPlayToFile = 32935;
constexpr int kSetTime = 32794;
constexpr int kFind = 32793;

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

// A way of closing a dialog.
struct Way
{
    const char* name;
    std::function<void(QDialog& dialog)> close;
};

void ClickButton(QDialog& dialog, int id)
{
    auto* button = dialog.findChild<QPushButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

const Way kEscape{.name = "Escape", .close = [](QDialog& d) { SendKey(d, Qt::Key_Escape); }};
const Way kCloseBox{.name = "CloseBox", .close = [](QDialog& d) { d.close(); }};
// A modal dialog's ways; OK comes first, so that it is the one that acts.
const Way kModalWays[] = {
    {.name = "Ok", .close = [](QDialog& d) { ClickButton(d, kIdOk); }},
    kEscape,
    kCloseBox,
};
// Find's: its Close button, Escape, its close box.
const Way kFindWays[] = {
    {.name = "Close", .close = [](QDialog& d) { ClickButton(d, kIdCancel); }},
    kEscape,
    kCloseBox,
};

class BarsAlive : public testing::TestWithParam<Placement>, public ProgramOnSample
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(StartAndImportSample());
        bar = frame->GetToolBar(CMainFrame::kPlaybackToolBarId);
        ASSERT_NE(bar, nullptr);
        GetParam().apply(*frame);
        Idle();
        ASSERT_TRUE(bar->isVisible());
        ASSERT_EQ(Buttons(), AsTheMenusShowThem());
    }
    void TearDown() override { Stop(); }

    // Lets the program handle what is pending and wait for the next input, as between two clicks.
    static void Idle()
    {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // What the Playback bar's buttons show: "command:enabled,checked" each.
    Lines Buttons() const
    {
        Lines shown;
        for (const int command : bar->GetButtonCommands()) {
            if (const QAction* action = frame->GetCommands().Find(command); action && command != 0) {
                const QWidget* button = bar->GetToolBar()->widgetForAction(const_cast<QAction*>(action));
                const auto* tool = qobject_cast<const QToolButton*>(button);
                shown.push_back(std::to_string(command) + ":" + (button->isEnabled() ? "on" : "off") +
                                (tool && tool->isChecked() ? ",down" : ""));
            }
        }
        return shown;
    }
    // What they show once a menu is opened, which asks every command's state.
    Lines AsTheMenusShowThem() const
    {
        frame->UpdateCommandUI();
        return Buttons();
    }
    static void MouseClick(QWidget& button)
    {
        const QPoint middle = button.rect().center();
        SendMouse(button, QEvent::MouseButtonPress, middle);
        SendMouse(button, QEvent::MouseButtonRelease, middle);
    }
    bool Enabled(int command) const { return frame->GetCommands().Action(command)->isEnabled(); }
    // Clicks the command's button on the Playback bar, as the user does.
    void Click(int command)
    {
        QAction* action = frame->GetCommands().Action(command);
        QWidget* button = bar->GetToolBar()->widgetForAction(action);
        ASSERT_NE(button, nullptr) << command;
        ASSERT_TRUE(button->isEnabled()) << command;
        MouseClick(*button);
    }
    void ClickRulerButton(int id)
    {
        auto* button = qobject_cast<CExtButton*>(frame->GetRulerBar()->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        MouseClick(*button);
    }
    CTimeValue Time() const { return root->GetEventLoader()->GetTimeB(); }

    CExtToolBar* bar = nullptr;
};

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

// Find, a box of its own beside the main window, closed each way: Find's button comes up again, the
// playback's buttons come on, and Start plays.
TEST_P(BarsAlive, AfterFindClosesEachWayTheButtonsAreCurrentAndStartPlays)
{
    for (const Way& way : kFindWays) {
        SCOPED_TRACE(way.name);
        Click(kFind);
        Idle();
        auto* find = dynamic_cast<CDlgFind*>(app->GetFindDialog());
        ASSERT_NE(find, nullptr);
        ASSERT_TRUE(find->isVisible());
        EXPECT_EQ(Buttons(), AsTheMenusShowThem());
        ASSERT_FALSE(Enabled(kStart));
        way.close(*find);
        Idle();
        EXPECT_FALSE(find->isVisible());
        EXPECT_EQ(Buttons(), AsTheMenusShowThem());

        Idle();
        const CTimeValue before = Time();
        Click(kStart);
        Tick(10);
        EXPECT_GT(Time(), before);
        Click(kStop);
        Idle();
        EXPECT_EQ(Buttons(), AsTheMenusShowThem());
    }
}

// The modal playback dialogs opened from their buttons, each closed each way.
TEST_P(BarsAlive, AfterEachModalPlaybackDialogClosesTheButtonsAreCurrent)
{
    const std::string report = environment.Path("report.txt");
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
            SCOPED_TRACE(std::to_string(dialog.command) + " " + way.name);
            // The mode commands act only outside their mode.
            frame->OnCommand(32781);
            Idle();
            CModalScript script;
            const bool ok = way.name == std::string("Ok");
            script.Then(QString::number(dialog.dialog), [&](QDialog& d) {
                if (ok && dialog.fill) {
                    dialog.fill(d);
                }
                way.close(d);
            });
            if (ok && dialog.command == kPlayToFile) {
                script.Then(QString::number(CDlgReportModeContinue::kDialogId),
                            [](QDialog& d) { d.accept(); });
            }
            Click(dialog.command);
            ASSERT_TRUE(WaitUntil([&script] { return script.Done(); }));
            Idle();
            EXPECT_EQ(Buttons(), AsTheMenusShowThem());
        }
    }
}

// The ruler bar's range buttons move the visible interval, which Rewind and Forward follow.
TEST_P(BarsAlive, AfterTheRulersRangeButtonsTheButtonsAreCurrent)
{
    CRuler& ruler = *frame->GetRuler();
    const CTimeValue start = ruler.Model().GetDataStart();
    ruler.SetVisibleRange(start + CTimeValue::FromMilliseconds(std::int64_t(60000)),
                          start + CTimeValue::FromMilliseconds(std::int64_t(180000)), 3);
    Idle();
    Click(kRewind);
    Idle();
    EXPECT_EQ(Buttons(), AsTheMenusShowThem());
    EXPECT_FALSE(Enabled(kRewind));
    ASSERT_TRUE(Enabled(kForward));
    ClickRulerButton(CMainFrame::kWholeRangeButton);
    Idle();
    EXPECT_EQ(Buttons(), AsTheMenusShowThem());
    EXPECT_FALSE(Enabled(kForward));
    ClickRulerButton(CMainFrame::kHalveRangeButton);
    Idle();
    EXPECT_EQ(Buttons(), AsTheMenusShowThem());
    ClickRulerButton(CMainFrame::kDoubleRangeButton);
    Idle();
    EXPECT_EQ(Buttons(), AsTheMenusShowThem());
}

INSTANTIATE_TEST_SUITE_P(Bars, BarsAlive, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<Placement>& info) { return info.param.name; });

} // namespace
