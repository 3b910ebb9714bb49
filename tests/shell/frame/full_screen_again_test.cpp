// Full screen entered again on a screen other than the one its floating bars were kept on: offscreen,
// and under an X server of the test's own with a window manager, after restarts of the program.
#include "shell/frame/ext_dlg_bar.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/full_screen_under_x.h"
#include "support/child_process.h"
#include "support/wait_until.h"

#include <QDeadlineTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kFullScreenCommand = CMainFrame::kFullScreenCommand;
constexpr const char* kEntersUnderX = "FullScreenAgainUnderX.EntersTwiceOnTheKeptLayout";
constexpr int kStarts = 12;
// How long the program is held for the window manager at most: generous, CI may be loaded.
constexpr int kSettleBoundMs = 10000;

// A window manager held while it takes the bar in, as a loaded machine may hold it, and a program slow
// after it hides the bar: once the window manager has put the bar's window in a frame of its own, it
// is stopped until the program hides the bar again or has done with entering; after the hide, the
// program goes on only when the window manager has shown the window or let it go.
class HeldWindowManager : public QObject
{
public:
    HeldWindowManager(QWidget& window, const XConnection& x, pid_t windowManager)
        : m_bar(window), m_x(x), m_windowManager(windowManager)
    {
        window.installEventFilter(this);
    }
    ~HeldWindowManager() override
    {
        m_bar.removeEventFilter(this);
        Resume();
    }
    HeldWindowManager(const HeldWindowManager&) = delete;
    HeldWindowManager& operator=(const HeldWindowManager&) = delete;

    void Resume() { m_stop.reset(); }

protected:
    // Without the program's events: the program is held where it is.
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto window = std::uint32_t(m_bar.internalWinId());
        if (!m_bar.isWindow() || window == 0) {
            return false;
        }
        if (event->type() == QEvent::ShowToParent && !m_stop) {
            Hold(window);
        } else if (event->type() == QEvent::HideToParent) {
            Resume();
            const QDeadlineTimer deadline(kSettleBoundMs);
            while (!m_x.IsShown(window) && m_x.IsTakenIn(window) && !deadline.hasExpired()) {
            }
        }
        return false;
    }

private:
    void Hold(std::uint32_t window)
    {
        const QDeadlineTimer deadline(kSettleBoundMs);
        while (!m_x.IsTakenIn(window) && !deadline.hasExpired()) {
        }
        if (m_x.IsShown(window) || !m_x.IsTakenIn(window)) {
            return;
        }
        m_stop.emplace(m_windowManager, m_x, kSettleBoundMs);
        if (!m_stop->Holds()) {
            m_stop.reset();
        }
    }

    QWidget& m_bar;
    const XConnection& m_x;
    const pid_t m_windowManager;
    std::optional<WindowManagerStop> m_stop;
};

// The full-screen layout kept on two spanned monitors of 3200 x 1000, with the Time Ruler partly off
// the right edge and the Graph bar above it, entered again on smaller screens: every bar lies whole on
// the screen and none covers another.
TEST(FullScreenAgain, FloatingBarsKeptOnALargerScreenNeitherLeaveNorCoverEachOther)
{
    for (const QSize size : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        BridgeSample bridge;
        ASSERT_TRUE(bridge.StartAndImport());
        CMainFrame& frame = *bridge.program.frame;
        const Screen screen({3200, 1000});
        ASSERT_NO_FATAL_FAILURE(EnterWithBarsShown(frame));
        frame.GetRulerBar()->move(2671, 855);
        frame.GetToolBar(CMainFrame::kGraphToolBarId)->move(2000, 700);
        frame.OnCommand(kFullScreenCommand);
        ASSERT_FALSE(frame.IsFullScreen());

        Screen::Use(size);
        frame.OnCommand(kFullScreenCommand);
        ASSERT_TRUE(frame.IsFullScreen());
        const std::vector<std::pair<CControlBar*, QRect>> frames = ShownFloatingFrames(frame);
        ASSERT_EQ(frames.size(), 4u);
        for (const auto& [bar, place] : frames) {
            SCOPED_TRACE(bar->windowTitle().toStdString() + " " + Text(place));
            EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(place));
            for (const auto& [other, otherPlace] : frames) {
                EXPECT_TRUE(bar == other || !place.intersects(otherPlace))
                    << other->windowTitle().toStdString() << " " << Text(otherPlace);
            }
        }
    }
}

// Runs only in the fresh processes that the test below starts on its X server: the program on the kept
// layout enters full screen twice and says each time which of the floating bars it shows the window
// manager does not show.
TEST(FullScreenAgainUnderX, EntersTwiceOnTheKeptLayout)
{
    if (!InFreshProcess()) {
        GTEST_SKIP() << "runs in a fresh process of its own for FullScreenAgain";
    }
    ProgramOnSample program;
    ASSERT_TRUE(FreshProgramsUnderX::Start(program));
    CMainFrame& frame = *program.frame;
    CExtToolBar& view = *frame.GetToolBar(CMainFrame::kFullScreenViewToolBarId);
    const XConnection x;
    ASSERT_TRUE(x.IsOpen());
    HeldWindowManager held(*view.GetFloatingFrame(), x, FreshProgramsUnderX::WindowManager());
    std::string reply;
    for (int entry = 1; entry <= 2; ++entry) {
        frame.OnCommand(kFullScreenCommand);
        held.Resume();
        ASSERT_TRUE(frame.IsFullScreen());
        ASSERT_TRUE(view.isVisible());
        std::vector<CControlBar*> shown;
        for (CControlBar* bar : frame.GetBars()) {
            if (bar->isFloating() && bar->isVisible()) {
                shown.push_back(bar);
            }
        }
        const auto unshown = [&] {
            std::string titles;
            for (const CControlBar* bar : shown) {
                if (!x.IsShown(WindowOf(*bar))) {
                    titles += " \"" + bar->windowTitle().toStdString() + "\"";
                }
            }
            return titles;
        };
        WaitUntil([&] { return unshown().empty(); });
        const std::string withdrawn = unshown();
        reply += "entry " + std::to_string(entry) +
                 (withdrawn.empty() ? ": every bar shown\n" : ": not shown:" + withdrawn + "\n");
        if (!withdrawn.empty()) {
            break;
        }
        frame.OnCommand(kFullScreenCommand);
        ASSERT_FALSE(frame.IsFullScreen());
    }
    ReplyToParent(reply);
}

// The layout kept by full screen on two spanned monitors of 3200 x 1000, with the bars on the right
// half; the program started afresh again and again on one monitor of 1600 x 1000 under a window
// manager that is held while it takes the "View" toolbar in: that toolbar, which cannot be closed in
// full screen, and every other bar the program shows, are shown by the window manager on every entry.
TEST(FullScreenAgain, TheViewToolBarIsShownOnEveryEntryAfterRestartsUnderAWindowManager)
{
    if (const std::string missing = XSession::MissingPrograms(); !missing.empty()) {
        GTEST_SKIP() << missing << " not installed: no X server with a window manager to run the program on";
    }
    BridgeSample bridge;
    ASSERT_TRUE(bridge.StartAndImport());
    {
        CMainFrame& frame = *bridge.program.frame;
        const Screen screen({3200, 1000});
        ASSERT_NO_FATAL_FAILURE(EnterWithBarsShown(frame));
        frame.GetToolBar(CMainFrame::kFullScreenViewToolBarId)->move(2100, 100);
        frame.GetToolBar(CMainFrame::kPlaybackToolBarId)->move(2300, 300);
        frame.GetToolBar(CMainFrame::kGraphToolBarId)->move(2000, 700);
        frame.GetRulerBar()->move(2671, 855);
        frame.OnCommand(kFullScreenCommand);
        ASSERT_FALSE(frame.IsFullScreen());
    }
    bridge.program.Stop();
    const std::string kept = bridge.program.environment.Path("profile.ini");
    const std::string profile = bridge.program.environment.Path("started.ini");

    const FreshProgramsUnderX programs({1600, 1000}, profile, bridge.vdbPath);
    ASSERT_TRUE(programs.IsRunning()) << "Xvfb and openbox did not come up";
    for (int start = 1; start <= kStarts; ++start) {
        std::filesystem::copy_file(kept, profile, std::filesystem::copy_options::overwrite_existing);
        const std::optional<std::string> reply = programs.Run(kEntersUnderX);
        ASSERT_TRUE(reply) << "start " << start << ": the program ended";
        ASSERT_EQ(*reply, "entry 1: every bar shown\nentry 2: every bar shown\n") << "start " << start;
    }
}

} // namespace
