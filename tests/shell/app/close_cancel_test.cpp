#include "dialogs/modal_script.h"
#include "dialogs/playback/dlg_fast_mode_factor.h"
#include "shell/bridge_sample.h"
#include "shell/colors.h"
#include "shell/frame/ext_tool_bar.h"
#include "support/expect_message_boxes.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <functional>
#include <utility>

namespace {

constexpr int kStartCommand = 32776;
constexpr int kStopCommand = 32779;
constexpr int kModeOptionsCommand = 32859;

// The program on the bridge sample, playing; what the user sees of it is read before any menu is
// opened, so that only the program's own refreshes count.
class PlayingProgram : public BridgeProgram
{
protected:
    void StartPlaying()
    {
        Action(kStartCommand)->trigger();
        ASSERT_TRUE(Tick(20));
        ASSERT_EQ(ModePane().second, RGB(255, 0, 0));
        ASSERT_FALSE(ButtonEnabled(kStartCommand));
        ASSERT_TRUE(ButtonEnabled(kStopCommand));
        m_stoodAt = Loader()->GetTimeB();
    }
    // Playback stopped where it stood, and the mode pane, the Playback toolbar and the Playback
    // menu all say so; started again, it plays on from there.
    void ExpectStoppedAndShown()
    {
        EXPECT_FALSE(Playing());
        EXPECT_FALSE(Tick(10));
        EXPECT_EQ(Loader()->GetTimeB(), m_stoodAt);
        EXPECT_EQ(ModePane().second, GetSysColorRef(COLOR_MENUTEXT));
        EXPECT_TRUE(ButtonEnabled(kStartCommand));
        EXPECT_FALSE(ButtonEnabled(kStopCommand));
        QMenu* playback = PlaybackMenu();
        ASSERT_NE(playback, nullptr);
        emit playback->aboutToShow();
        EXPECT_TRUE(Action(kStartCommand)->isEnabled());
        EXPECT_FALSE(Action(kStopCommand)->isEnabled());

        Action(kStartCommand)->trigger();
        EXPECT_TRUE(Tick(10));
        EXPECT_GT(Loader()->GetTimeB(), m_stoodAt);
        EXPECT_EQ(ModePane().second, RGB(255, 0, 0));
    }
    std::pair<std::string, COLORREF> ModePane() const
    {
        COLORREF background = 0;
        COLORREF colour = 0;
        frame->GetStatusBar()->GetPaneColors(4, background, colour);
        return {PaneText(4), colour};
    }
    bool ButtonEnabled(int command) const
    {
        const QToolBar* bar = frame->GetToolBar(CMainFrame::kPlaybackToolBarId)->GetToolBar();
        const QWidget* button = bar->widgetForAction(Action(command));
        return button && button->isEnabled();
    }
    QMenu* PlaybackMenu() const
    {
        for (QAction* item : frame->menuBar()->actions()) {
            if (item->text() == "&Playback") {
                return item->menu();
            }
        }
        return nullptr;
    }

private:
    CTimeValue m_stoodAt;
};

using CloseCancel = PlayingProgram;

// Closing while playing stops playback to ask "Save current VDB configuration?"; Cancel keeps the
// program and its VDB, stopped, whether the close came from File > Exit or from the window's own
// close.
TEST_F(CloseCancel, LeavesTheProgramStoppedWithEveryIndicatorSayingSo)
{
    const ExpectMessageBoxes expectBoxes;
    const std::pair<const char*, std::function<void()>> closes[] = {
        {"File > Exit", [this] { Action(CMainFrame::kExitCommand)->trigger(); }},
        {"the window's close", [this] { EXPECT_FALSE(frame->close()); }},
    };
    for (const auto& [way, close] : closes) {
        SCOPED_TRACE(way);
        StartPlaying();
        ASSERT_FALSE(HasFatalFailure());
        boxes.boxes.clear();
        boxes.answers = {IDCANCEL};
        close();
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "Save current VDB configuration?");
        EXPECT_TRUE(frame->isVisible());
        EXPECT_TRUE(IsOpen());
        EXPECT_EQ(PaneText(4), "Normal mode");
        ExpectStoppedAndShown();
        Action(kStopCommand)->trigger();
    }
}

using ModeOptionsCancel = PlayingProgram;

// "Playback mode options" stops playback to show the factor; Cancel there leaves it stopped, and
// shown so.
TEST_F(ModeOptionsCancel, LeavesPlaybackStoppedWithEveryIndicatorSayingSo)
{
    Loader()->SetMode(IEventLoader::kModeFastSlow, nullptr, 2.0);
    StartPlaying();
    ASSERT_FALSE(HasFatalFailure());
    CModalScript script;
    script.Then(QString::number(CDlgFastModeFactor::kDialogId), [](QDialog& dialog) { dialog.reject(); });
    Action(kModeOptionsCommand)->trigger();
    EXPECT_TRUE(script.Done());
    ExpectStoppedAndShown();
}

} // namespace
