// Floating bars and tool windows stay above the main window, under an X server of the test's own with a
// window manager: after the program starts again on a layout with a floated bar, after clicks on the
// main window and in the tool window. A floated toolbar floats at the size of its buttons, and leaving
// full screen gives the normal layout's floating bars back as they were.
#include "dialogs/properties/dlg_legend_ex.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/full_screen_under_x.h"
#include "support/child_process.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QDialog>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kTriesUnderX = "FloatingOnTopUnderX.Tries";
// What the parent asks of a start: "float", "restart", "legend" or "full screen".
constexpr const char* kStepVariable = "ZNR_ON_TOP_STEP";
constexpr int kLegendCommand = 32878;
// How long the window manager is given to take a window in or bring one up: generous, CI may be loaded.
constexpr int kWindowManagerBoundMs = 10000;
const QPoint kFloatedAt(300, 300);

// `window` lies above `under` in the window manager's stack.
bool Above(const XConnection& x, const QWidget& window, const QWidget& under)
{
    const std::vector<std::uint32_t> stack = x.Stacking();
    const auto top = std::find(stack.begin(), stack.end(), Id(window));
    return top != stack.end() && std::find(stack.begin(), top, Id(under)) != top;
}

// "above" once the window manager shows `window` above the main window, with `active` the active window
// when given; else "below" when the bound has passed.
std::string Placed(const XConnection& x, const QWidget& window, const CMainFrame& frame,
                   const QWidget* active = nullptr)
{
    const bool above = WaitUntil(
        [&] {
            return x.IsShown(Id(window)) && x.IsShown(Id(frame)) &&
                   (!active || x.ActiveWindow() == Id(*active)) && Above(x, window, frame);
        },
        kWindowManagerBoundMs);
    return above ? "above" : "below";
}

// The user clicks `clicked`: it is active, and the window manager has brought it up.
std::string AfterClick(const XConnection& x, const QWidget& clicked, const QWidget& window,
                       const CMainFrame& frame)
{
    x.Activate(Id(clicked));
    return Placed(x, window, frame, &clicked);
}

std::string Size(const CControlBar& bar)
{
    const QWidget& buttons = *bar.GetContent();
    return buttons.size() == buttons.sizeHint()
               ? "its buttons'"
               : Text(QRect(QPoint(), buttons.size())) + " for " + Text(QRect(QPoint(), buttons.sizeHint()));
}

const QWidget& FrameOf(const CControlBar& bar)
{
    return *bar.GetFloatingFrame();
}

CControlBar& Bar(const CMainFrame& frame, int id)
{
    return *frame.findChild<CControlBar*>(QString::number(id));
}

// The bar floated, then put at `at` as the user drags it.
void FloatAt(CControlBar& bar, QPoint at = kFloatedAt)
{
    bar.setFloating(true);
    bar.move(at);
}

std::string Float(CMainFrame& frame, const XConnection& x)
{
    CControlBar& graph = Bar(frame, CMainFrame::kGraphToolBarId);
    FloatAt(graph);
    return "floated " + Placed(x, FrameOf(graph), frame) + ", at " + Size(graph) + " size\n";
}

std::string Restart(CMainFrame& frame, const XConnection& x)
{
    CControlBar& graph = Bar(frame, CMainFrame::kGraphToolBarId);
    if (!graph.isFloating()) {
        return "docked\n";
    }
    return "started " + Placed(x, FrameOf(graph), frame) + ", clicked " +
           AfterClick(x, frame, FrameOf(graph), frame) + ", at " + Size(graph) + " size\n";
}

std::string Legend(CMainFrame& frame, const XConnection& x)
{
    OpenStaticGraph(frame);
    CDlgLegendEx* legend = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        legend = legend ? legend : qobject_cast<CDlgLegendEx*>(window);
    }
    if (!legend) {
        return "no legend\n";
    }
    frame.OnCommand(kLegendCommand);
    if (!legend->isVisible()) {
        return "legend not shown\n";
    }
    return "shown " + Placed(x, *legend, frame) + ", clicked in " + AfterClick(x, *legend, *legend, frame) +
           ", main clicked " + AfterClick(x, frame, *legend, frame) + "\n";
}

// Two bars floated apart outside full screen, then full screen entered and left: "kept" once both show
// at their places again, else where they are when the bound has passed.
std::string FullScreen(CMainFrame& frame, const XConnection& x)
{
    const std::vector<std::pair<CControlBar*, QPoint>> bars = {
        {&Bar(frame, CMainFrame::kGraphToolBarId), kFloatedAt},
        {&Bar(frame, CMainFrame::kPlaybackToolBarId), kFloatedAt + QPoint(0, 100)}};
    for (const auto& [bar, at] : bars) {
        FloatAt(*bar, at);
    }
    const auto kept = [&] {
        return std::all_of(bars.begin(), bars.end(), [&x](const auto& placed) {
            const auto& [bar, at] = placed;
            return x.IsShown(WindowOf(*bar)) && x.PlaceOf(WindowOf(*bar)) == at && bar->pos() == at;
        });
    };
    const auto places = [&] {
        std::string text;
        for (const auto& placed : bars) {
            const std::optional<QPoint> real = x.PlaceOf(WindowOf(*placed.first));
            text += Text(placed.first->GetFloatingFrame()->Place()) + " on the screen at " +
                    (real ? Text(QRect(*real, QSize())) : "none") + "; ";
        }
        return text;
    };
    if (!WaitUntil(kept, kWindowManagerBoundMs)) {
        return "floated at " + places() + "\n";
    }
    frame.OnCommand(CMainFrame::kFullScreenCommand);
    if (!frame.IsFullScreen()) {
        return "no full screen\n";
    }
    frame.OnCommand(CMainFrame::kFullScreenCommand);
    return WaitUntil(kept, kWindowManagerBoundMs) ? "kept\n" : "moved to " + places() + "\n";
}

// Runs only in the fresh processes that the tests below start on their X server.
TEST(FloatingOnTopUnderX, Tries)
{
    if (!InFreshProcess()) {
        GTEST_SKIP() << "runs in a fresh process of its own for FloatingOnTop";
    }
    TryUnderX([](CMainFrame& frame, const XConnection& x) -> std::string {
        const std::string step = std::getenv(kStepVariable);
        if (step == "float") {
            return Float(frame, x);
        }
        if (step == "restart") {
            return Restart(frame, x);
        }
        if (step == "legend") {
            return Legend(frame, x);
        }
        return step == "full screen" ? FullScreen(frame, x) : std::string();
    });
}

// The bridge sample imported; the program then started afresh on its layout on a screen of 1024 x 768
// under a window manager, as often as the test asks.
class FloatingOnTop : public BridgeSampleUnderX
{
protected:
    FloatingOnTop() : BridgeSampleUnderX(QSize(1024, 768), kTriesUnderX, kStepVariable) {}
};

// The Graph bar floated over the main window, the layout stored, and the program started again twice:
// each time the bar shows above the main window, and stays there when the main window is clicked.
TEST_F(FloatingOnTop, AFloatedBarStaysAboveTheMainWindowAfterRestartsAndClicks)
{
    EXPECT_EQ(Start("float"), "floated above, at its buttons' size\n");
    for (int start = 2; start <= 3; ++start) {
        EXPECT_EQ(Start("restart"), "started above, clicked above, at its buttons' size\n")
            << "start " << start;
    }
}

// The static graph's legend, shown with the Graph bar's Legend button, stays above the main window when
// it is clicked, and when the main window is.
TEST_F(FloatingOnTop, TheLegendStaysAboveTheMainWindow)
{
    EXPECT_EQ(Start("legend"), "shown above, clicked in above, main clicked above\n");
}

// Bars floated in the normal layout come back at their places when full screen is left.
TEST_F(FloatingOnTop, LeavingFullScreenGivesTheNormalLayoutsBarsBackAsTheyWere)
{
    EXPECT_EQ(Start("full screen"), "kept\n");
}

} // namespace
