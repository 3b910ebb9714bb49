// The desktops users run the program on, under X servers of the test's own and the user's way (XTest):
// two monitors on one X screen, either of them the primary one, with the main window on each; window
// managers that take a window mapped at the screen's size for a maximised one; a Wayland session.
#include "dialogs/properties/dlg_legend_ex.h"
#include "shell/controls/color_edit.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/ext_dlg_bar.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/full_screen_under_x.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"
#include "shell/frame_test_support.h"
#include "shell/system_metrics.h"
#include "support/child_process.h"
#include "support/test_root.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kTriesUnderX = "DesktopsUnderX.Tries";
// What the parent asks of a start: "float X,Y TX,TY" (the main window moved to X,Y, the VDB bar floated
// and dragged to TX,TY), "place", "ruler", "full screen" or "window".
constexpr const char* kStepVariable = "ZNR_DESKTOP_STEP";
constexpr int kFindCommand = 32793;
constexpr int kLegendCommand = 32878;
constexpr int kErrorPane = 5;
constexpr int kErrors = 3;
// How long the window manager is given to show, move or raise a window: generous, CI may be loaded.
constexpr int kWindowManagerBoundMs = 15000;
const QSize kMainSize(1000, 500);
// Where the main window lies before full screen.
const QRect kBeforeFullScreen(QPoint(200, 150), QSize(1024, 700));

std::string Point(QPoint p)
{
    return std::to_string(p.x()) + "," + std::to_string(p.y());
}

QPoint ParsePoint(const std::string& text)
{
    return {std::stoi(text), std::stoi(text.substr(text.find(',') + 1))};
}

QRect ScreenRect(const QWidget& widget)
{
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

// The monitor that holds most of `rect`, as the window system tells the program; empty when none does.
QRect MonitorHolding(const QRect& rect)
{
    QRect holding;
    qint64 most = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(rect);
        if (qint64(common.width()) * common.height() > most) {
            most = qint64(common.width()) * common.height();
            holding = screen->geometry();
        }
    }
    return holding;
}

// `window` lies above `under` in the window manager's stack.
bool Above(const XConnection& x, const QWidget& window, const QWidget& under)
{
    const std::vector<std::uint32_t> stack = x.Stacking();
    const auto top = std::find(stack.begin(), stack.end(), Id(window));
    return top != stack.end() && std::find(stack.begin(), top, Id(under)) != top;
}

// What is wrong with the floating bar as the server shows it: empty when its frame shows at its place,
// whole on `monitor`, clear of the main window's caption and menu and of every other shown bar.
std::string FaultsOf(const CMainFrame& frame, const CControlBar& bar, const XConnection& x,
                     const QRect& monitor)
{
    if (!bar.isFloating()) {
        return " not floating";
    }
    const QRect place = bar.GetFloatingFrame()->Place();
    if (!x.IsShown(WindowOf(bar)) || x.PlaceOf(WindowOf(bar)) != place.topLeft()) {
        return " not shown at " + Text(place);
    }
    std::string faults;
    if (!monitor.contains(place)) {
        faults += " " + Text(place) + " not whole on the monitor " + Text(monitor);
    }
    const QRect menu(frame.menuBar()->mapToGlobal(QPoint(0, 0)), frame.menuBar()->size());
    if (frame.menuBar()->isVisible() &&
        place.intersects(QRect(frame.frameGeometry().topLeft(), menu.bottomRight()))) {
        faults += " over the menu";
    }
    for (CControlBar* other : frame.GetBars()) {
        const QRect otherPlace =
            other->isFloating() ? other->GetFloatingFrame()->Place() : ScreenRect(*other);
        if (other != &bar && !other->isHidden() && otherPlace.intersects(place)) {
            faults += " over " + other->windowTitle().toStdString();
        }
    }
    return faults;
}

std::string Settled(const CMainFrame& frame, const CControlBar& bar, const XConnection& x,
                    const QRect& monitor)
{
    WaitUntil([&] { return FaultsOf(frame, bar, x, monitor).empty(); }, kWindowManagerBoundMs);
    return FaultsOf(frame, bar, x, monitor);
}

// The main window put at `geometry`, as the user leaves it there: false when the window manager did not.
bool PutMainWindow(CMainFrame& frame, const XConnection& x, const QRect& geometry)
{
    frame.setWindowState(Qt::WindowNoState);
    frame.setGeometry(geometry);
    return WaitUntil(
        [&] {
            return x.IsShown(Id(frame)) && x.PlaceOf(Id(frame)) == geometry.topLeft() &&
                   frame.geometry() == geometry;
        },
        kWindowManagerBoundMs);
}

// The docked bar floated with a double click on its gripper: its faults on the main window's monitor.
std::string FloatByGripper(const CMainFrame& frame, CControlBar& bar, const XConnection& x)
{
    const QPoint at = ScreenRect(*bar.GetGripper()).center();
    x.DoubleClick(at);
    if (!WaitUntil([&] { return bar.isFloating(); }, kWindowManagerBoundMs)) {
        return " not floating after a double click at " + Point(at);
    }
    return Settled(frame, bar, x, MonitorHolding(frame.frameGeometry()));
}

// The floating bar dragged by its caption to `wanted`: its faults there.
std::string DragCaption(const CMainFrame& frame, CControlBar& bar, const XConnection& x, QPoint wanted)
{
    const QPoint caption(bar.GetFloatingFrame()->width() / 3,
                         bar.GetFloatingFrame()->CaptionHeight() / 2 + 2);
    x.Drag(bar.pos() + caption, wanted + caption);
    WaitUntil([&] { return bar.pos() == wanted; }, kWindowManagerBoundMs);
    const std::string faults =
        Settled(frame, bar, x, MonitorHolding(QRect(wanted, bar.GetFloatingFrame()->size())));
    return bar.pos() == wanted ? faults : faults + " dragged to " + Point(bar.pos());
}

std::string Float(CMainFrame& frame, const XConnection& x, const std::string& places)
{
    std::istringstream words(places);
    std::string main;
    std::string to;
    words >> main >> to;
    if (!PutMainWindow(frame, x, QRect(ParsePoint(main), kMainSize))) {
        return "the main window not put at " + main + "\n";
    }
    CControlBar& bar = *frame.GetToolBar(CMainFrame::kVdbToolBarId);
    if (const std::string floated = FloatByGripper(frame, bar, x); !floated.empty()) {
        return "floated" + floated + "\n";
    }
    const std::string dragged = DragCaption(frame, bar, x, ParsePoint(to));
    return "at " + Point(bar.pos()) + dragged + "\n";
}

// Where the VDB bar shows after a start, and whether that is on the main window's monitor.
std::string Place(const CMainFrame& frame, const XConnection& x)
{
    const CControlBar& bar = *frame.GetToolBar(CMainFrame::kVdbToolBarId);
    const QRect monitor = MonitorHolding(bar.GetFloatingFrame()->Place());
    const std::string faults = Settled(frame, bar, x, monitor);
    const bool home = !monitor.isEmpty() && monitor == MonitorHolding(frame.frameGeometry());
    return "at " + Point(bar.pos()) + faults + (home ? ", on the main window's monitor" : "") + "\n";
}

// The Time Ruler floated with a double click on its gripper: whole on the main window's monitor, its time
// field within it.
std::string Ruler(const CMainFrame& frame, const XConnection& x)
{
    const std::string faults = FloatByGripper(frame, *frame.GetRulerBar(), x);
    const QRect time = ScreenRect(*frame.GetTimeEdit());
    const bool timeShown = frame.GetRulerBar()->GetFloatingFrame()->Place().contains(time);
    return "floated" + faults + (timeShown ? "" : " time field at " + Text(time)) + "\n";
}

const QWidget* FindBox()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(window) && !qobject_cast<CDlgLegendEx*>(window) && window->isVisible() &&
            !window->isModal()) {
            return window;
        }
    }
    return nullptr;
}

const QWidget* Legend(CMainFrame& frame)
{
    OpenStaticGraph(frame);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<CDlgLegendEx*>(window)) {
            frame.OnCommand(kLegendCommand);
            return window->isVisible() ? window : nullptr;
        }
    }
    return nullptr;
}

// What is wrong with the main window and its own windows: the main window not at `geometry` or in
// another state than `state`, an owned window not above it or not at its place.
std::string Faults(const CMainFrame& frame, const XConnection& x, const QRect& geometry,
                   Qt::WindowStates state, const std::vector<std::pair<const QWidget*, QPoint>>& owned)
{
    std::string faults;
    if (frame.geometry() != geometry || x.PlaceOf(Id(frame)) != geometry.topLeft()) {
        faults += " main window at " + Text(frame.geometry()) + " for " + Text(geometry);
    }
    if (frame.windowState() != state) {
        faults += " main window in state " + std::to_string(int(frame.windowState()));
    }
    for (const std::string& wm : x.StatesOf(Id(frame))) {
        if (wm.starts_with("_NET_WM_STATE_MAXIMIZED")) {
            faults += " " + wm;
        }
    }
    for (const auto& [window, place] : owned) {
        const std::string name = window->metaObject()->className();
        if (!x.IsShown(Id(*window)) || !Above(x, *window, frame)) {
            faults += " " + name + " not above the main window";
        }
        if (x.PlaceOf(Id(*window)) != place) {
            faults += " " + name + " moved from " + Point(place);
        }
    }
    return faults;
}

// Find and a graph's legend open over the main window, the error pane counting errors: full screen
// entered and left. "kept" when the main window covered its screen in full screen and came back to its
// place, size and state after it, with Find and the legend above it at their places all the while and
// the error count as it was.
std::string FullScreen(CMainFrame& frame, const XConnection& x)
{
    if (!PutMainWindow(frame, x, kBeforeFullScreen)) {
        return "the main window not put at " + Text(kBeforeFullScreen) + "\n";
    }
    frame.SetErrorCount(kErrors, true);
    const QWidget* legend = Legend(frame);
    frame.OnCommand(kFindCommand);
    const QWidget* find = FindBox();
    if (!legend || !find) {
        return legend ? "no Find box\n" : "no legend\n";
    }
    std::vector<std::pair<const QWidget*, QPoint>> owned;
    const auto shownAbove = [&] {
        return std::all_of(owned.begin(), owned.end(), [&](const auto& window) {
            return x.IsShown(Id(*window.first)) && Above(x, *window.first, frame);
        });
    };
    owned = {{find, QPoint()}, {legend, QPoint()}};
    if (!WaitUntil(shownAbove, kWindowManagerBoundMs)) {
        return "Find and the legend not above the main window before full screen\n";
    }
    for (auto& [window, place] : owned) {
        place = *x.PlaceOf(Id(*window));
    }
    std::string reply;
    frame.OnCommand(CMainFrame::kFullScreenCommand);
    if (!frame.IsFullScreen()) {
        return "no full screen\n";
    }
    const QRect screen = frame.screen()->geometry();
    WaitUntil([&] { return Faults(frame, x, screen, Qt::WindowFullScreen, owned).empty(); },
              kWindowManagerBoundMs);
    if (const std::string faults = Faults(frame, x, screen, Qt::WindowFullScreen, owned); !faults.empty()) {
        reply += "in full screen:" + faults + "\n";
    }
    frame.OnCommand(CMainFrame::kFullScreenCommand);
    WaitUntil([&] { return Faults(frame, x, kBeforeFullScreen, Qt::WindowNoState, owned).empty(); },
              kWindowManagerBoundMs);
    if (const std::string faults = Faults(frame, x, kBeforeFullScreen, Qt::WindowNoState, owned);
        !faults.empty()) {
        reply += "after full screen:" + faults + "\n";
    }
    int errors = -1;
    frame.GetStatusBar()->GetPaneValue(kErrorPane, errors);
    if (errors != kErrors) {
        reply += "error count " + std::to_string(errors) + "\n";
    }
    return reply.empty() ? "kept\n" : reply;
}

// Where the Playback bar is dragged to float in the normal layout, clear of the main window, and in
// full screen, clear of the bars floating there.
const QPoint kNormalPlace(1250, 300);
const QPoint kFullScreenPlace(700, 500);
constexpr int kRoundTrips = 5;

// What is wrong as the window manager shows the main window in `state` with Find open: the main window
// not at `geometry` or not the active window, the Playback bar not floating at `place`.
std::string TripFaults(const CMainFrame& frame, const XConnection& x, const QRect& geometry,
                       Qt::WindowStates state, std::optional<QPoint> place)
{
    std::string faults;
    if (frame.windowState() != state || frame.geometry() != geometry ||
        x.PlaceOf(Id(frame)) != geometry.topLeft()) {
        faults += " main window at " + Text(frame.geometry()) + " in state " +
                  std::to_string(int(frame.windowState())) + " for " + Text(geometry);
        for (const std::string& wm : x.StatesOf(Id(frame))) {
            faults += " " + wm;
        }
    }
    if (const std::uint32_t active = x.ActiveWindow(); active != Id(frame)) {
        const QWidget* find = FindBox();
        faults +=
            find && active == Id(*find) ? " Find active" : " window " + std::to_string(active) + " active";
    }
    const CControlBar& bar = *frame.GetToolBar(CMainFrame::kPlaybackToolBarId);
    if (place && (!bar.isFloating() || bar.pos() != *place || !x.IsShown(WindowOf(bar)) ||
                  x.PlaceOf(WindowOf(bar)) != *place)) {
        const std::optional<QPoint> shown = x.PlaceOf(WindowOf(bar));
        faults += " Playback bar at " + Point(bar.pos()) + " shown at " + (shown ? Point(*shown) : "none") +
                  (bar.isFloating() ? "" : " docked") + " for " + Point(*place);
    }
    return faults;
}

// The main window in `state` as the window manager shows it, with Find open and the Playback bar at
// `place`: what is wrong once it settled.
std::string TripSettled(const CMainFrame& frame, const XConnection& x, const QRect& geometry,
                        Qt::WindowStates state, std::optional<QPoint> place = {})
{
    const auto settled = [&] { return TripFaults(frame, x, geometry, state, place).empty(); };
    WaitUntil(settled, kWindowManagerBoundMs);
    // The user's next step comes once the program took in all the window manager did.
    QGuiApplication::sync();
    WaitUntil(settled, kWindowManagerBoundMs);
    return TripFaults(frame, x, geometry, state, place);
}

// The Playback bar floated and dragged to a place of its own in the normal layout and in full screen,
// Find opened and the main window made active: full screen entered and left from the main window
// `kRoundTrips` times. A line for each toggle that left the main window elsewhere, another window
// active, or the bar elsewhere than at its place for the layout; then the main window maximised and
// restored by the window manager. "kept" when all held.
std::string FullScreenRounds(CMainFrame& frame, const XConnection& x)
{
    if (!PutMainWindow(frame, x, kBeforeFullScreen)) {
        return "the main window not put at " + Text(kBeforeFullScreen) + "\n";
    }
    CControlBar& bar = *frame.GetToolBar(CMainFrame::kPlaybackToolBarId);
    if (const std::string floated = FloatByGripper(frame, bar, x); !floated.empty()) {
        return "floated" + floated + "\n";
    }
    if (const std::string dragged = DragCaption(frame, bar, x, kNormalPlace); !dragged.empty()) {
        return "dragged" + dragged + "\n";
    }
    frame.OnCommand(kFindCommand);
    const QWidget* find = FindBox();
    if (!find || !WaitUntil([&] { return x.IsShown(Id(*find)); }, kWindowManagerBoundMs)) {
        return "no Find box\n";
    }
    x.Activate(Id(frame));
    if (!WaitUntil([&] { return x.ActiveWindow() == Id(frame) && frame.isActiveWindow(); },
                   kWindowManagerBoundMs)) {
        return "the main window never active\n";
    }
    EnterWithBarsShown(frame);
    const QRect screen = frame.screen()->geometry();
    if (const std::string in = TripSettled(frame, x, screen, Qt::WindowFullScreen); !in.empty()) {
        return "entering 1:" + in + "\n";
    }
    if (const std::string dragged = DragCaption(frame, bar, x, kFullScreenPlace); !dragged.empty()) {
        return "dragged in full screen" + dragged + "\n";
    }
    // The press of the drag leaves the activation where it was; the test keeps the main window active.
    x.Activate(Id(frame));
    if (!WaitUntil([&] { return x.ActiveWindow() == Id(frame) && frame.isActiveWindow(); },
                   kWindowManagerBoundMs)) {
        return "the main window never active in full screen\n";
    }
    const auto toggled = [&](const std::string& what, const QRect& geometry, Qt::WindowStates state,
                             QPoint place) {
        frame.OnCommand(CMainFrame::kFullScreenCommand);
        const std::string faults = TripSettled(frame, x, geometry, state, place);
        return faults.empty() ? faults : what + ":" + faults + "\n";
    };
    std::string reply;
    // A fault waits out its bound: the first one shows it.
    for (int trip = 1; trip <= kRoundTrips && reply.empty(); ++trip) {
        reply =
            toggled("leaving " + std::to_string(trip), kBeforeFullScreen, Qt::WindowNoState, kNormalPlace);
        if (reply.empty() && trip < kRoundTrips) {
            reply = toggled("entering " + std::to_string(trip + 1), screen, Qt::WindowFullScreen,
                            kFullScreenPlace);
        }
    }
    if (!reply.empty()) {
        return reply;
    }
    frame.setWindowState(Qt::WindowMaximized);
    WaitUntil([&] { return frame.isMaximized() && frame.geometry() != kBeforeFullScreen; },
              kWindowManagerBoundMs);
    frame.setWindowState(Qt::WindowNoState);
    if (const std::string restored =
            TripSettled(frame, x, kBeforeFullScreen, Qt::WindowNoState, kNormalPlace);
        !restored.empty()) {
        reply += "restored after maximised:" + restored + "\n";
    }
    return reply.empty() ? "kept\n" : reply;
}

// The main window shown maximised by the window manager, wider than its normal size.
bool Maximised(const CMainFrame& frame, const XConnection& x)
{
    return frame.isMaximized() && frame.geometry().width() > kBeforeFullScreen.width() &&
           x.PlaceOf(Id(frame)) == frame.geometry().topLeft();
}

// The main window maximised by the user from its place: "maximised" once the window manager shows it so.
std::string Maximise(CMainFrame& frame, const XConnection& x)
{
    if (!PutMainWindow(frame, x, kBeforeFullScreen)) {
        return "the main window not put at " + Text(kBeforeFullScreen) + "\n";
    }
    frame.setWindowState(Qt::WindowMaximized);
    return WaitUntil([&] { return Maximised(frame, x); }, kWindowManagerBoundMs) ? "maximised\n"
                                                                                 : "not maximised\n";
}

// The main window maximised, as it started or from its place, full screen entered and left: maximised
// again, and the window manager's restore brings it back to its place and size. "kept" when all held.
std::string MaximisedFullScreen(CMainFrame& frame, const XConnection& x)
{
    const auto maximised = [&] { return Maximised(frame, x); };
    // Not started maximised, the user maximises it from its place.
    if (!frame.isMaximized()) {
        if (const std::string reply = Maximise(frame, x); reply != "maximised\n") {
            return reply;
        }
    }
    if (!WaitUntil(maximised, kWindowManagerBoundMs)) {
        return "not maximised\n";
    }
    const QRect whole = frame.geometry();
    frame.OnCommand(CMainFrame::kFullScreenCommand);
    const QRect screen = frame.screen()->geometry();
    std::string reply;
    if (!WaitUntil([&] { return frame.isFullScreen() && frame.geometry() == screen; },
                   kWindowManagerBoundMs)) {
        reply += "in full screen at " + Text(frame.geometry()) + "\n";
    }
    frame.OnCommand(CMainFrame::kFullScreenCommand);
    if (!WaitUntil([&] { return maximised() && frame.geometry() == whole; }, kWindowManagerBoundMs)) {
        reply += "after full screen at " + Text(frame.geometry()) + " in state " +
                 std::to_string(int(frame.windowState())) + "\n";
    }
    frame.setWindowState(Qt::WindowNoState);
    const auto restored = [&] {
        return frame.windowState() == Qt::WindowNoState && frame.geometry() == kBeforeFullScreen &&
               x.PlaceOf(Id(frame)) == kBeforeFullScreen.topLeft();
    };
    if (!WaitUntil(restored, kWindowManagerBoundMs)) {
        reply += "restored at " + Text(frame.geometry()) + "\n";
    }
    return reply.empty() ? "kept\n" : reply;
}

// The main window as the start left it.
std::string Window(const CMainFrame& frame, const XConnection& x)
{
    WaitUntil([&] { return x.IsShown(Id(frame)) && x.PlaceOf(Id(frame)) == frame.geometry().topLeft(); },
              kWindowManagerBoundMs);
    std::string states;
    for (const std::string& wm : x.StatesOf(Id(frame))) {
        if (wm.starts_with("_NET_WM_STATE_MAXIMIZED") || wm == "_NET_WM_STATE_FULLSCREEN") {
            states += " " + wm;
        }
    }
    return Text(frame.geometry()) + (frame.windowState() == Qt::WindowNoState ? " normal" : " not normal") +
           states + "\n";
}

// Runs only in the fresh processes that the tests below start on their X servers.
TEST(DesktopsUnderX, Tries)
{
    if (!InFreshProcess()) {
        GTEST_SKIP() << "runs in a fresh process of its own for Desktops";
    }
    TryUnderX([](CMainFrame& frame, const XConnection& x) -> std::string {
        if (!ShownAtItsPlace(frame, x)) {
            return "the main window was not shown at its place\n";
        }
        const std::string step = std::getenv(kStepVariable);
        if (step.starts_with("float ")) {
            return Float(frame, x, step.substr(6));
        }
        const std::map<std::string, std::function<std::string(CMainFrame&, const XConnection&)>> steps{
            {"place", Place},
            {"ruler", Ruler},
            {"full screen", FullScreen},
            {"full screen rounds", FullScreenRounds},
            {"maximise", Maximise},
            {"maximised full screen", MaximisedFullScreen},
            {"window", Window},
        };
        const auto found = steps.find(step);
        return found == steps.end() ? std::string() : found->second(frame, x);
    });
}

// The bridge sample imported once; the program then started afresh on a copy of its layout.
class Desktops : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string missing = XSession::MissingPrograms(); !missing.empty()) {
            GTEST_SKIP() << missing << " not installed: no X server with a window manager";
        }
        if (QStandardPaths::findExecutable("xrandr").isEmpty()) {
            GTEST_SKIP() << "xrandr not installed: no monitors to set";
        }
        ASSERT_TRUE(bridge.StartAndImport());
        bridge.program.Stop();
    }

    // An X server of the size given with the window manager given, on which the program starts afresh.
    FreshProgramsUnderX& Programs(QSize screen, XWindowManager manager = XWindowManager::kOpenbox)
    {
        m_programs.reset();
        Reset();
        return m_programs.emplace(screen, Profile(), bridge.vdbPath, manager);
    }

    // The layout as the import left it.
    void Reset()
    {
        std::filesystem::copy_file(bridge.program.environment.Path("profile.ini"), Profile(),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    std::string Start(const std::string& step, const char* tries = kTriesUnderX)
    {
        const ScopedVariable stepVariable(kStepVariable, step);
        return m_programs->Run(tries).value_or("the program ended");
    }

    std::string Profile() const { return bridge.program.environment.Path("started.ini"); }

    BridgeSample bridge;

private:
    std::optional<FreshProgramsUnderX> m_programs;
};

// One X screen of 3200 x 1000 shown by two monitors, the primary one on the left or on the right (the
// left one then 1600 x 600), the main window on each: the VDB bar floated from it comes loose on the
// main window's monitor, clear of the shown bars; dragged to the other monitor, it shows there to the
// pixel after a restart; with that monitor gone, the next start brings it onto the main window's.
TEST_F(Desktops, ABarComesLooseOnTheMainWindowsMonitorAndKeepsItsPlaceOnAnyMonitor)
{
    const QRect left(0, 0, 1600, 1000);
    const QRect right(1600, 0, 1600, 1000);
    const QRect lowLeft(0, 0, 1600, 600);
    const struct
    {
        std::vector<QRect> monitors;
        QRect main;
        QPoint to;
    } cases[] = {
        {{left, right}, right, {300, 400}},
        {{left, right}, left, {2387, 696}},
        {{right, lowLeft}, right, {300, 300}},
        {{right, lowLeft}, lowLeft, {2387, 696}},
    };
    FreshProgramsUnderX& programs = Programs({3200, 1000});
    ASSERT_TRUE(programs.IsRunning()) << "Xvfb and openbox did not come up";
    for (const auto& c : cases) {
        SCOPED_TRACE("primary " + Text(c.monitors.front()) + ", main window on " + Text(c.main));
        Reset();
        ASSERT_TRUE(programs.SetMonitors(c.monitors));
        const std::string at = "at " + Point(c.to) + "\n";
        ASSERT_EQ(Start("float " + Point(c.main.topLeft() + QPoint(100, 40)) + " " + Point(c.to)), at);
        EXPECT_EQ(Start("place"), at);
        ASSERT_TRUE(programs.SetMonitors({c.main}));
        const std::string moved = Start("place");
        EXPECT_TRUE(moved.ends_with(", on the main window's monitor\n")) << moved;
    }
}

// The Time Ruler, wider than a screen of 640 x 480, floated there: its frame is fitted to the screen.
TEST_F(Desktops, ABarWiderThanItsScreenIsFittedToIt)
{
    ASSERT_TRUE(Programs({640, 480}).IsRunning()) << "Xvfb and openbox did not come up";
    EXPECT_EQ(Start("ruler"), "floated\n");
}

// Full screen in and out with Find and a legend open, under each window manager: the main window comes
// back to its place, size and state, not maximised, and is stored so at Exit; what it owns stays above
// it at its place; the error count stays. Toggled from the active main window with Find open, again and
// again, the main window stays the active one and a floating bar takes its place for each layout; the
// window manager's restore after full screen, from a normal or a maximised window, maximised as it
// started or by the user, gives the place and size before.
TEST_F(Desktops, FullScreenInAndOutKeepsTheMainWindowAndWhatItOwnsUnderEachWindowManager)
{
    const std::pair<XWindowManager, const char*> managers[] = {{XWindowManager::kOpenbox, "openbox"},
                                                               {XWindowManager::kXfwm4, "xfwm4"},
                                                               {XWindowManager::kMetacity, "metacity"},
                                                               {XWindowManager::kKWin, "KWin"}};
    for (const auto& [manager, name] : managers) {
        if (const std::string missing = XSession::MissingPrograms(manager); !missing.empty()) {
            GTEST_SKIP() << missing << " not installed: no X server with " << name;
        }
    }
    for (const auto& [manager, name] : managers) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Programs({1600, 1000}, manager).IsRunning()) << "Xvfb and " << name << " did not come up";
        EXPECT_EQ(Start("full screen"), "kept\n");
        EXPECT_EQ(Start("window"), Text(kBeforeFullScreen) + " normal\n");
        Reset();
        EXPECT_EQ(Start("full screen rounds"), "kept\n");
        Reset();
        EXPECT_EQ(Start("maximised full screen"), "kept\n");
        Reset();
        ASSERT_EQ(Start("maximise"), "maximised\n");
        EXPECT_EQ(Start("maximised full screen"), "kept\n") << "started maximised";
    }
}

// The main frame offscreen on a desktop of the test's screens, the first the primary one.
class PlacedOnScreens : public FrameTest
{
protected:
    static void UseScreens(const std::vector<QRect>& screens)
    {
        SYSTEM_METRICS metrics = GetSystemMetrics();
        metrics.screenWidth = screens.front().width();
        metrics.screenHeight = screens.front().height();
        metrics.workAreas = screens;
        SetSystemMetrics(metrics);
    }
};

// Two screens side by side, the primary one on the left, the main window on the right one: a bar that
// comes loose lands on the right one; a place on the left one is kept when the bars are placed again,
// as at a start; with the left one gone, the bar comes onto the main window's screen, clear of its
// caption and menu.
TEST_F(PlacedOnScreens, ABarIsPlacedOnTheScreenThatHoldsItsPlaceElseOnTheMainWindows)
{
    const QRect left(0, 0, 1600, 1000);
    const QRect right(1600, 0, 1600, 1000);
    UseScreens({left, right});
    CMainFrame frame;
    frame.setGeometry(1700, 60, 1000, 500);
    frame.show();
    QApplication::processEvents();
    CControlBar& bar = *frame.GetToolBar(CMainFrame::kVdbToolBarId);
    const QRect menu(frame.frameGeometry().topLeft(),
                     frame.menuBar()->mapToGlobal(QPoint(0, 0)) +
                         QPoint(frame.menuBar()->width(), frame.menuBar()->height()));

    bar.setFloating(true);
    EXPECT_TRUE(right.contains(bar.GetFloatingFrame()->Place())) << Text(bar.GetFloatingFrame()->Place());
    bar.move(300, 400);
    frame.PlaceFloatingBars();
    EXPECT_EQ(bar.pos(), QPoint(300, 400));

    UseScreens({right});
    frame.PlaceFloatingBars();
    const QRect moved = bar.GetFloatingFrame()->Place();
    EXPECT_TRUE(right.contains(moved)) << Text(moved);
    EXPECT_FALSE(moved.intersects(menu)) << Text(moved);
}

// ---- Screens that change while the program runs, a bar astride two monitors, a small screen, a scale ----

constexpr const char* kScreensUnderX = "ScreensUnderX.Tries";
const QRect kLeftMonitor(0, 0, 1600, 1000);
const QRect kRightMonitor(1600, 0, 1600, 1000);
const QSize kScreen(1600, 1000);
// How long the program may take to follow a screen that came or went, once it is told.
constexpr int kScreenChangeBoundMs = 1000;
// A panel taller than the space the windows leave below them.
constexpr int kPanelHeight = 200;

// Where the main window, the VDB bar and Find lie as the program has them, and whether the server shows
// each there.
struct Places
{
    QRect main;
    QRect bar;
    QRect find;
};

Places PlacesOf(const CMainFrame& frame, const QWidget& find)
{
    return {frame.frameGeometry(), frame.GetToolBar(CMainFrame::kVdbToolBarId)->GetFloatingFrame()->Place(),
            find.frameGeometry()};
}

bool ShownAtPlaces(const CMainFrame& frame, const QWidget& find, const XConnection& x)
{
    const CControlBar& bar = *frame.GetToolBar(CMainFrame::kVdbToolBarId);
    return x.PlaceOf(Id(frame)) == frame.geometry().topLeft() &&
           x.PlaceOf(WindowOf(bar)) == bar.GetFloatingFrame()->Place().topLeft() &&
           x.PlaceOf(Id(find)) == find.geometry().topLeft();
}

// Each of them not whole on `monitor`.
std::string NotWholeOn(const QRect& monitor, const Places& places)
{
    std::string faults;
    for (const auto& [name, place] :
         {std::pair{"main window", places.main}, {"VDB bar", places.bar}, {"Find", places.find}}) {
        if (!monitor.contains(place)) {
            faults += std::string(" ") + name + " at " + Text(place);
        }
    }
    return faults;
}

// The docked bar floated, as a double click on its gripper floats it, and shown at its place: false when
// the server does not show it.
bool Floated(CControlBar& bar, const XConnection& x)
{
    bar.setFloating(true);
    return WaitUntil(
        [&] {
            return x.IsShown(WindowOf(bar)) &&
                   x.PlaceOf(WindowOf(bar)) == bar.GetFloatingFrame()->Place().topLeft();
        },
        kWindowManagerBoundMs);
}

// Where the main window, the VDB bar and Find are put before the desktop changes.
struct Arrangement
{
    QPoint main;
    QPoint bar;
    QPoint find;
};

// The main window put at its place, the VDB bar floated and dragged to its own and Find opened at its
// own, each shown there by the server: what went wrong, empty when nothing did.
std::string Arrange(CMainFrame& frame, const XConnection& x, const Arrangement& places, QWidget*& find)
{
    if (!PutMainWindow(frame, x, QRect(places.main, kMainSize))) {
        return "the main window not put at " + Point(places.main) + "\n";
    }
    CControlBar& bar = *frame.GetToolBar(CMainFrame::kVdbToolBarId);
    if (!Floated(bar, x)) {
        return "the VDB bar not shown floating\n";
    }
    if (const std::string dragged = DragCaption(frame, bar, x, places.bar); !dragged.empty()) {
        return "dragged" + dragged + "\n";
    }
    frame.OnCommand(kFindCommand);
    find = const_cast<QWidget*>(FindBox());
    if (!find) {
        return "no Find box\n";
    }
    find->move(places.find);
    return WaitUntil([&] { return x.IsShown(Id(*find)) && ShownAtPlaces(frame, *find, x); },
                     kWindowManagerBoundMs)
               ? std::string()
               : "Find not shown at its place\n";
}

// The main window, the VDB bar floated and Find put on the right monitor; that monitor removed, then
// added again: within a second of being told of the removal the program has each whole on the left
// one, and the server shows it there; the monitor added moves none of them.
std::string Unplug(CMainFrame& frame, const XConnection& x)
{
    QWidget* find = nullptr;
    if (const std::string faults =
            Arrange(frame, x, {QPoint(1700, 100), QPoint(2900, 700), QPoint(2300, 650)}, find);
        !faults.empty()) {
        return faults;
    }
    if (!RunXrandr({"--delmonitor", XSession::MonitorName(1)})) {
        return "xrandr did not remove the monitor\n";
    }
    std::string reply;
    // The second counts from when the window system tells the program, however loaded the machine.
    if (!WaitUntil([] { return QGuiApplication::screens().size() == 1; }, kWindowManagerBoundMs)) {
        reply +=
            "removed: the program sees " + std::to_string(QGuiApplication::screens().size()) + " screens\n";
    } else if (!WaitUntil([&] { return NotWholeOn(kLeftMonitor, PlacesOf(frame, *find)).empty(); },
                          kScreenChangeBoundMs)) {
        reply += "removed:" + NotWholeOn(kLeftMonitor, PlacesOf(frame, *find)) + "\n";
    } else if (!WaitUntil([&] { return ShownAtPlaces(frame, *find, x); }, kWindowManagerBoundMs)) {
        reply += "removed: not shown at the program's places\n";
    }
    const Places before = PlacesOf(frame, *find);
    if (!RunXrandr(
            {"--setmonitor", XSession::MonitorName(1), XSession::MonitorGeometry(kRightMonitor), "none"})) {
        return reply + "xrandr did not add the monitor\n";
    }
    WaitUntil([] { return QGuiApplication::screens().size() == 2; }, kWindowManagerBoundMs);
    // The screens' signals handled, and what they asked for.
    QApplication::processEvents();
    QApplication::processEvents();
    const Places after = PlacesOf(frame, *find);
    if (QGuiApplication::screens().size() != 2) {
        reply +=
            "added: the program sees " + std::to_string(QGuiApplication::screens().size()) + " screens\n";
    } else if (after.main != before.main || after.bar != before.bar || after.find != before.find) {
        reply += "added: moved to" + NotWholeOn({}, after) + "\n";
    }
    return reply.empty() ? "whole\n" : reply;
}

// The main window, the VDB bar floated and Find near the screen's bottom; a panel then put along that
// edge, taller than the space below them: within a second of being told of the smaller work area the
// program has each whole in it, and the server shows it there.
std::string Panel(CMainFrame& frame, const XConnection& x)
{
    const QRect screen(QPoint(0, 0), kScreen);
    const QRect area = screen.adjusted(0, 0, 0, -kPanelHeight);
    QWidget* find = nullptr;
    if (const std::string faults =
            Arrange(frame, x, {QPoint(300, 440), QPoint(900, 930), QPoint(60, 800)}, find);
        !faults.empty()) {
        return faults;
    }
    x.AddPanel(screen, kPanelHeight);
    // The second counts from when the window system tells the program, however loaded the machine.
    if (!WaitUntil([&] { return frame.screen()->availableGeometry() == area; }, kWindowManagerBoundMs)) {
        return "the program's work area is " + Text(frame.screen()->availableGeometry()) + "\n";
    }
    if (!WaitUntil([&] { return NotWholeOn(area, PlacesOf(frame, *find)).empty(); }, kScreenChangeBoundMs)) {
        return "outside the work area:" + NotWholeOn(area, PlacesOf(frame, *find)) + "\n";
    }
    return WaitUntil([&] { return ShownAtPlaces(frame, *find, x); }, kWindowManagerBoundMs)
               ? "whole\n"
               : "not shown at the program's places\n";
}

// The main window on the left monitor, the VDB bar floated and dragged so that `percent` of its width
// lies on the left monitor and the rest on the right one: where it was let go and its size.
std::string Astride(CMainFrame& frame, const XConnection& x, int percent)
{
    if (!PutMainWindow(frame, x, QRect(QPoint(100, 40), kMainSize))) {
        return "the main window not put\n";
    }
    CControlBar& bar = *frame.GetToolBar(CMainFrame::kVdbToolBarId);
    if (!Floated(bar, x)) {
        return "the VDB bar not shown floating\n";
    }
    const QSize size = bar.GetFloatingFrame()->size();
    const QPoint wanted(kRightMonitor.left() - size.width() * percent / 100, 400);
    const QPoint caption(size.width() / 3, bar.GetFloatingFrame()->CaptionHeight() / 2 + 2);
    x.Drag(bar.pos() + caption, wanted + caption);
    WaitUntil([&] { return bar.pos() == wanted && x.PlaceOf(WindowOf(bar)) == wanted; },
              kWindowManagerBoundMs);
    return "at " + Point(bar.pos()) + " " + std::to_string(size.width()) + "\n";
}

// A start on a screen without a kept place: the main window, its page tabs and status bar whole in the
// work area, and a new data window whole in the page.
std::string Fresh(CMainFrame& frame, const XConnection& x)
{
    const QRect area = frame.screen()->availableGeometry();
    std::string faults;
    const auto inside = [&](const char* name, const QRect& place, const QRect& within) {
        if (!within.contains(place)) {
            faults += std::string(" ") + name + " at " + Text(place) + " outside " + Text(within);
        }
    };
    WaitUntil([&] { return x.IsShown(Id(frame)) && frame.frameGeometry() != frame.geometry(); },
              kWindowManagerBoundMs);
    inside("main window", frame.frameGeometry(), area);
    inside("page tabs", ScreenRect(*frame.GetPane(0)->GetTabStrip()), area);
    inside("status bar", ScreenRect(*frame.GetStatusBar()), area);
    OpenStaticGraph(frame);
    const CChildWnd* window = frame.GetActiveDataWindow();
    if (!window) {
        return "no data window\n";
    }
    inside("data window", ScreenRect(*window), ScreenRect(*frame.GetPaneView(0)));
    return faults.empty() ? "inside\n" : faults + "\n";
}

// The main window shown and framed where the program has it, within a pixel of the device's: its place
// and the scale it is drawn at.
std::string Framed(const CMainFrame& frame, const XConnection& x)
{
    WaitUntil(
        [&] {
            const std::optional<QPoint> shown = x.PlaceOf(Id(frame));
            const int scale = int(frame.devicePixelRatio());
            return x.IsShown(Id(frame)) && frame.frameGeometry() != frame.geometry() && shown &&
                   (*shown - frame.geometry().topLeft() * scale).manhattanLength() <= 2 * scale;
        },
        kWindowManagerBoundMs);
    return Text(frame.geometry()) + " at scale " + std::to_string(int(frame.devicePixelRatio())) + "\n";
}

// The main window moved by the user with its frame into the screen's top left corner.
std::string Corner(CMainFrame& frame, const XConnection& x)
{
    Framed(frame, x);
    frame.move(0, 0);
    WaitUntil([&] { return frame.frameGeometry().topLeft() == QPoint(0, 0); }, kWindowManagerBoundMs);
    return Framed(frame, x);
}

// Runs only in the fresh processes that the tests below start on their X servers.
TEST(ScreensUnderX, Tries)
{
    if (!InFreshProcess()) {
        GTEST_SKIP() << "runs in a fresh process of its own for Desktops";
    }
    TryUnderX([](CMainFrame& frame, const XConnection& x) -> std::string {
        const std::string step = std::getenv(kStepVariable);
        if (step == "unplug") {
            return ShownAtItsPlace(frame, x) ? Unplug(frame, x) : "not shown at its place\n";
        }
        if (step.starts_with("astride ")) {
            return ShownAtItsPlace(frame, x) ? Astride(frame, x, std::stoi(step.substr(8))) : "not shown\n";
        }
        if (step == "fresh") {
            return Fresh(frame, x);
        }
        if (step == "panel") {
            return ShownAtItsPlace(frame, x) ? Panel(frame, x) : "not shown at its place\n";
        }
        return step == "corner" ? Corner(frame, x) : Framed(frame, x);
    });
}

// Two monitors, the main window, a floating bar and Find on the right one: the right monitor removed
// while the program runs, each comes whole onto the left one within a second; the monitor added again
// moves none of them.
TEST_F(Desktops, AMonitorRemovedOrAddedWhileTheProgramRunsLeavesEachWindowWholeOnAMonitor)
{
    FreshProgramsUnderX& programs = Programs({3200, 1000});
    ASSERT_TRUE(programs.IsRunning()) << "Xvfb and openbox did not come up";
    ASSERT_TRUE(programs.SetMonitors({kLeftMonitor, kRightMonitor}));
    EXPECT_EQ(Start("unplug", kScreensUnderX), "whole\n");
}

// A panel put along the screen's bottom while the program runs: the main window, a floating bar and Find
// that it would cover come whole into the work area left within a second.
TEST_F(Desktops, APanelAddedWhileTheProgramRunsLeavesEachWindowWholeInTheWorkArea)
{
    ASSERT_TRUE(Programs(kScreen).IsRunning()) << "Xvfb and openbox did not come up";
    EXPECT_EQ(Start("panel", kScreensUnderX), "whole\n");
}

// The VDB bar left astride the border of two monitors comes, at the next start, onto the monitor that
// holds most of it, moved no further than that takes; one left whole on a monitor at the border stays
// to the pixel.
TEST_F(Desktops, ABarLeftAstrideTwoMonitorsComesOntoTheOneHoldingMostOfIt)
{
    FreshProgramsUnderX& programs = Programs({3200, 1000});
    ASSERT_TRUE(programs.IsRunning()) << "Xvfb and openbox did not come up";
    ASSERT_TRUE(programs.SetMonitors({kLeftMonitor, kRightMonitor}));
    // The share of the bar's width on the left monitor.
    for (const int percent : {25, 75, 0, 100}) {
        SCOPED_TRACE(std::to_string(percent) + "% on the left monitor");
        Reset();
        const std::string left = Start("astride " + std::to_string(percent), kScreensUnderX);
        ASSERT_TRUE(left.starts_with("at ")) << left;
        const QPoint at = ParsePoint(left.substr(3));
        const int width = std::stoi(left.substr(left.rfind(' ') + 1));
        ASSERT_EQ(at.x(), kRightMonitor.left() - width * percent / 100) << left;
        const int pulled = percent <= 50 ? kRightMonitor.left() : kRightMonitor.left() - width;
        std::string placed = Start("place");
        if (const size_t home = placed.find(", on the main window's monitor"); home != std::string::npos) {
            placed.erase(home, placed.size() - 1 - home);
        }
        EXPECT_EQ(placed, "at " + Point({pulled, at.y()}) + "\n");
    }
}

// The first start on a screen of 1024 x 600: the main window, its page tabs and status bar are whole on
// the screen, and a new data window whole in the page.
TEST_F(Desktops, AFirstStartOnASmallScreenShowsTheWholeWindow)
{
    ASSERT_TRUE(Programs({1024, 600}).IsRunning()) << "Xvfb and openbox did not come up";
    QSettings(QString::fromStdString(Profile()), QSettings::IniFormat).remove("KOLT/Windows");
    EXPECT_EQ(Start("fresh", kScreensUnderX), "inside\n");
}

// At 96 and 192 dots an inch (Xft.dpi), the main window moved into the screen's top left corner is
// where it was after the next start.
TEST_F(Desktops, TheMainWindowKeepsItsPlaceAtEachScale)
{
    for (const int dpi : {192, 96}) {
        SCOPED_TRACE("Xft.dpi " + std::to_string(dpi));
        ASSERT_TRUE(Programs({1600, 1000}).IsRunning()) << "Xvfb and openbox did not come up";
        XConnection().SetResources("Xft.dpi:\t" + std::to_string(dpi) + "\n");
        const std::string corner = Start("corner", kScreensUnderX);
        EXPECT_TRUE(corner.ends_with(" at scale " + std::to_string(dpi / 96) + "\n")) << corner;
        EXPECT_EQ(Start("where", kScreensUnderX), corner);
    }
}

// Two screens side by side: a bar kept astride their border comes onto the one that holds most of it,
// no further than that takes; one kept whole on the right one stays there to the pixel.
TEST_F(PlacedOnScreens, ABarKeptAstrideComesOntoTheScreenHoldingMostOfIt)
{
    const QRect left(0, 0, 1600, 1000);
    const QRect right(1600, 0, 1600, 1000);
    UseScreens({left, right});
    int width = 0;
    {
        CMainFrame frame;
        frame.setGeometry(100, 60, 1000, 500);
        frame.show();
        QApplication::processEvents();
        frame.GetToolBar(CMainFrame::kVdbToolBarId)->setFloating(true);
        width = frame.GetToolBar(CMainFrame::kVdbToolBarId)->GetFloatingFrame()->width();
    }
    const struct
    {
        QPoint kept;
        QPoint shown;
    } cases[] = {
        {{1600 - width / 4, 400}, {1600, 400}},
        {{1600 - width * 3 / 4, 400}, {1600 - width, 400}},
        {{1600, 400}, {1600, 400}},
        {{2387, 696}, {2387, 696}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Point(c.kept));
        {
            CMainFrame frame;
            frame.setGeometry(100, 60, 1000, 500);
            frame.show();
            QApplication::processEvents();
            CControlBar& bar = *frame.GetToolBar(CMainFrame::kVdbToolBarId);
            bar.setFloating(true);
            bar.move(c.kept);
            frame.SaveBarState(CMainFrame::kBarsSection);
        }
        CMainFrame frame;
        frame.setGeometry(100, 60, 1000, 500);
        frame.show();
        QApplication::processEvents();
        EXPECT_EQ(frame.GetToolBar(CMainFrame::kVdbToolBarId)->pos(), c.shown);
    }
}

// The right one of two screens gone: the main window, a window it owns and a floating bar on it come
// whole onto the left one; a bar whole on the left one stays.
TEST_F(PlacedOnScreens, WindowsOnAScreenThatWentComeWholeOntoOneThatRemains)
{
    const QRect left(0, 0, 1600, 1000);
    const QRect right(1600, 0, 1600, 1000);
    UseScreens({left, right});
    CMainFrame frame;
    frame.setGeometry(1700, 60, 1000, 500);
    frame.show();
    QDialog owned(&frame);
    owned.setGeometry(2900, 700, 300, 200);
    owned.show();
    QApplication::processEvents();
    CControlBar& onRight = *frame.GetToolBar(CMainFrame::kVdbToolBarId);
    onRight.setFloating(true);
    onRight.move(3100, 600);
    CControlBar& onLeft = *frame.GetToolBar(CMainFrame::kGraphToolBarId);
    onLeft.setFloating(true);
    onLeft.move(200, 700);
    frame.PlaceFloatingBars();

    UseScreens({left});
    frame.OnScreensChanged();
    EXPECT_TRUE(left.contains(frame.frameGeometry())) << Text(frame.frameGeometry());
    EXPECT_TRUE(left.contains(owned.frameGeometry())) << Text(owned.frameGeometry());
    EXPECT_TRUE(left.contains(onRight.GetFloatingFrame()->Place()))
        << Text(onRight.GetFloatingFrame()->Place());
    EXPECT_EQ(onLeft.pos(), QPoint(200, 700));
}

// On a screen of 1024 x 600, smaller than the main window's first size, a start without a kept place
// opens the window with its frame whole on the screen.
TEST_F(PlacedOnScreens, AFirstStartFitsTheMainWindowToASmallScreen)
{
    const QRect screen(0, 0, 1024, 600);
    UseScreens({screen});
    CMainFrame frame;
    EXPECT_FALSE(frame.RestorePlacement(CMainFrame::kPlacementSection));
    frame.show();
    QApplication::processEvents();
    const SYSTEM_METRICS& metrics = GetSystemMetrics();
    const QSize framed =
        frame.size() + QSize(2 * metrics.frameWidth, 2 * metrics.frameHeight + metrics.captionHeight);
    EXPECT_TRUE(framed.width() <= screen.width() && framed.height() <= screen.height())
        << Text(frame.geometry());
}

// The main frame offscreen, its toolbars docked where a drag leaves them.
class SideDocks : public FrameTest
{
};

// Each toolbar docked on each side of the main window: along the left and right sides it stands with its
// buttons in a column and its gripper across its top, across the top and bottom it lies with its gripper
// at its left; where the side is long enough, every button shows whole inside the bar. Floated from a
// side, it lies across again.
TEST_F(SideDocks, AToolbarDockedOnEachSideLiesAlongItWithEveryButtonShown)
{
    CMainFrame frame;
    frame.setGeometry(100, 30, 1000, 700);
    frame.show();
    QApplication::processEvents();
    const std::pair<Qt::DockWidgetArea, const char*> sides[] = {{Qt::LeftDockWidgetArea, "left"},
                                                                {Qt::RightDockWidgetArea, "right"},
                                                                {Qt::BottomDockWidgetArea, "bottom"},
                                                                {Qt::TopDockWidgetArea, "top"}};
    for (const int id : {CMainFrame::kVdbToolBarId, CMainFrame::kPlaybackToolBarId,
                         CMainFrame::kViewToolBarId, CMainFrame::kGraphToolBarId}) {
        CExtToolBar& bar = *frame.GetToolBar(id);
        bar.show();
        for (const auto& [side, name] : sides) {
            SCOPED_TRACE(bar.windowTitle().toStdString() + " on the " + name + " side");
            const bool along = side == Qt::LeftDockWidgetArea || side == Qt::RightDockWidgetArea;
            // In a column or row of its own, as the program docks its bars.
            frame.addDockWidget(side, &bar, along ? Qt::Horizontal : Qt::Vertical);
            QApplication::processEvents();
            EXPECT_EQ(bar.GetToolBar()->orientation(), along ? Qt::Vertical : Qt::Horizontal);
            EXPECT_EQ(bar.height() > bar.width(), along) << Text(bar.geometry());
            const QWidget& gripper = *bar.GetGripper();
            EXPECT_EQ(gripper.width() > gripper.height(), along) << Text(gripper.geometry());
            for (QAction* action : bar.GetToolBar()->actions()) {
                const QWidget* button = bar.GetToolBar()->widgetForAction(action);
                if (action->isSeparator() || !button) {
                    continue;
                }
                const QRect place(button->mapTo(&bar, QPoint(0, 0)), button->size());
                EXPECT_TRUE(button->isVisible() && bar.rect().contains(place))
                    << action->text().toStdString() << " at " << Text(place) << " in " << Text(bar.rect());
            }
            if (along) {
                bar.setFloating(true);
                QApplication::processEvents();
                EXPECT_EQ(bar.GetToolBar()->orientation(), Qt::Horizontal);
                EXPECT_EQ(bar.GetContent()->size(), bar.GetContent()->sizeHint());
                bar.setFloating(false);
            }
        }
    }
}

// Asked to end, and ended when it does not.
void End(QProcess& process)
{
    process.terminate();
    const auto ended = [&] { return process.state() == QProcess::NotRunning; };
    if (!WaitUntil(ended)) {
        process.kill();
        WaitUntil(ended);
    }
}

// A Wayland compositor of the test's own, without a screen (weston's headless backend).
class HeadlessWeston
{
public:
    explicit HeadlessWeston(const QString& runtime) : m_socket("znr-desktops-" + QString::number(getpid()))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtime);
        environment.insert("XDG_CONFIG_HOME", runtime + "/config");
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStandardPaths::findExecutable("weston"),
                        {"--backend=headless-backend.so", "--socket=" + m_socket, "--idle-time=0"});
        m_running =
            m_process.waitForStarted(60000) && WaitUntil([&] {
                return QFile::exists(runtime + "/" + m_socket) || m_process.state() != QProcess::Running;
            }) &&
            m_process.state() == QProcess::Running;
    }
    ~HeadlessWeston() { End(m_process); }
    HeadlessWeston(const HeadlessWeston&) = delete;
    HeadlessWeston& operator=(const HeadlessWeston&) = delete;

    bool IsRunning() const { return m_running; }
    const QString& Socket() const { return m_socket; }

private:
    QString m_socket;
    QProcess m_process;
    bool m_running = false;
};

// The real program on a Wayland desktop, on a profile of nothing: its environment the test's, with
// neither a platform of the user's nor an X server, but those given.
class ProgramOnWayland : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString plugin =
            QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so";
        if (QStandardPaths::findExecutable("weston").isEmpty() || !QFile::exists(plugin)) {
            GTEST_SKIP() << "weston or Qt's Wayland plugin not installed: no Wayland desktop";
        }
        ASSERT_TRUE(m_home.isValid());
        QDir().mkpath(Runtime());
        QFile::setPermissions(Runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_weston.emplace(Runtime());
        ASSERT_TRUE(m_weston->IsRunning()) << "weston did not come up";
    }
    void TearDown() override { End(m_program); }

    void Start(const std::string& display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("DISPLAY");
        if (!display.empty()) {
            environment.insert("DISPLAY", QString::fromStdString(display));
        }
        environment.insert("WAYLAND_DISPLAY", m_weston->Socket());
        environment.insert("XDG_SESSION_TYPE", "wayland");
        environment.insert("HOME", m_home.path());
        environment.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        environment.insert("XDG_DATA_HOME", m_home.filePath("data"));
        environment.insert("XDG_CACHE_HOME", m_home.filePath("cache"));
        environment.insert("XDG_RUNTIME_DIR", Runtime());
        environment.insert("TMPDIR", m_home.path());
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        m_program.start(ZNR_PROGRAM, {});
        ASSERT_TRUE(m_program.waitForStarted(60000));
    }

    // Up and running once it set up its folders in the empty profile, however loaded the machine.
    bool IsUp()
    {
        const QString settings = m_home.filePath("config/Velmorant/Zennorith.ini");
        WaitUntil([&] { return QFile::exists(settings) || m_program.state() != QProcess::Running; });
        return QFile::exists(settings) && m_program.state() == QProcess::Running;
    }

    QString Runtime() const { return m_home.filePath("run"); }
    std::string Socket() const { return m_weston->Socket().toStdString(); }

    QProcess m_program;

private:
    QTemporaryDir m_home;
    std::optional<HeadlessWeston> m_weston;
};

// With an X server beside the compositor, as XWayland is, the program's main window shows on the X server.
TEST_F(ProgramOnWayland, RunsThroughTheDesktopsXServer)
{
    if (const std::string missing = XSession::MissingPrograms(); !missing.empty()) {
        GTEST_SKIP() << missing << " not installed: no X server";
    }
    const XSession session({1024, 768});
    ASSERT_TRUE(session.IsRunning()) << "Xvfb and openbox did not come up";
    ASSERT_NO_FATAL_FAILURE(Start(session.Display()));
    const XConnection x(session.Display());
    EXPECT_TRUE(WaitUntil([&] { return !x.Stacking().empty() || m_program.state() != QProcess::Running; }) &&
                !x.Stacking().empty())
        << "no window on the X server: " << m_program.readAll().toStdString();
}

// Where no X server answers, the program starts on Wayland.
TEST_F(ProgramOnWayland, StartsOnWaylandWhereNoXServerAnswers)
{
    ASSERT_NO_FATAL_FAILURE(Start({}));
    EXPECT_TRUE(IsUp()) << m_program.readAll().toStdString();
}

// Runs only in the fresh process that the test below starts on its compositor: a layout kept with the
// VDB bar floating, then the main window made on it as at a start.
TEST(WaylandAlone, Tries)
{
    if (!InFreshProcess()) {
        GTEST_SKIP() << "runs in a fresh process of its own for ProgramOnWayland";
    }
    const TestRootEnvironment environment;
    {
        CMainFrame before;
        before.GetToolBar(CMainFrame::kVdbToolBarId)->setFloating(true);
        before.SaveBarState(CMainFrame::kBarsSection);
    }
    CMainFrame frame;
    frame.show();
    const CControlBar& bar = *frame.GetToolBar(CMainFrame::kVdbToolBarId);
    ReplyToParent(QGuiApplication::platformName().toStdString() +
                  (bar.isFloating() ? " floating" : " docked") +
                  (bar.isVisible() && frame.dockWidgetArea(frame.GetToolBar(CMainFrame::kVdbToolBarId)) ==
                                          Qt::TopDockWidgetArea
                       ? " on top\n"
                       : "\n"));
}

// On Wayland alone, where the compositor places every window, a bar kept floating opens docked: the
// compositor would put it anywhere, over the menu bar as often as not.
TEST_F(ProgramOnWayland, ABarKeptFloatingOpensDockedOnWaylandAlone)
{
    const ScopedVariable platform("QT_QPA_PLATFORM", "wayland");
    const ScopedVariable display("WAYLAND_DISPLAY", Socket());
    const ScopedVariable runtime("XDG_RUNTIME_DIR", Runtime().toStdString());
    EXPECT_EQ(RunCaseInFreshProcess("WaylandAlone.Tries").value_or("the program ended"),
              "wayland docked on top\n");
}

} // namespace
