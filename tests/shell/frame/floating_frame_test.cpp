// A floating bar lives in a floating frame of the program's own, under an X server of the test's own with
// a window manager, handled the user's way through the server's input: a double click on a bar's gripper
// floats it, a drag on its frame's caption moves it, a double click there docks it again. Each time the
// frame shows once, painted, above the main window and clear of the other bars; its place is the one
// the program gave it or the user dragged it to, over restarts and over full screen entered and left.
#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "shell/colors.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/full_screen_under_x.h"
#include "support/child_process.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QDialog>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kTriesUnderX = "FloatingFrameUnderX.Tries";
// What the parent asks of a start: "rounds N", "float", "restart", "full screen", "drag home" or
// "click then escape".
constexpr const char* kStepVariable = "ZNR_FRAME_STEP";
constexpr int kFindCommand = 32793;
constexpr std::uint32_t kEscapeKey = 0xff1b;
constexpr int kRounds = 10;
constexpr int kRestarts = 20;
constexpr int kBusyLoops = 6;
// How long the window manager is given to show, move or withdraw a window: generous, CI may be loaded.
constexpr int kWindowManagerBoundMs = 15000;
const QSize kScreen(1600, 1000);
// Where the rounds drag each bar: clear of the docked bars, over the main window's desktop.
const QPoint kDraggedTo(600, 600);
const QPoint kCaptionDrag(60, 40);

// Processes that keep the machine's cores busy while they live, as other work on a loaded machine does.
class BusyLoops
{
public:
    explicit BusyLoops(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                // Bounded however the test ends.
                alarm(600);
                for (volatile unsigned long spin = 0;; spin = spin + 1) {
                }
            }
            m_loops.push_back(pid);
        }
    }
    ~BusyLoops()
    {
        for (const pid_t pid : m_loops) {
            if (pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

private:
    std::vector<pid_t> m_loops;
};

// `window` lies above `under` in the window manager's stack.
bool Above(const XConnection& x, std::uint32_t window, std::uint32_t under)
{
    const std::vector<std::uint32_t> stack = x.Stacking();
    const auto top = std::find(stack.begin(), stack.end(), window);
    return top != stack.end() && std::find(stack.begin(), top, under) != top;
}

QRect ScreenRect(const QWidget& widget)
{
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

QPoint CaptionPoint(const CControlBar& bar)
{
    return bar.pos() +
           QPoint(bar.GetFloatingFrame()->width() / 3, bar.GetFloatingFrame()->CaptionHeight() / 2 + 2);
}

// Every bar the frame shows, docked or floating.
std::vector<CControlBar*> ShownBars(const CMainFrame& frame)
{
    std::vector<CControlBar*> shown;
    for (CControlBar* bar : frame.GetBars()) {
        if (!bar->isHidden()) {
            shown.push_back(bar);
        }
    }
    return shown;
}

// The docked bar shows on the screen as it draws itself where it now lies, not as it or another bar
// lay there before the bars moved: its gripper and its first buttons, left of the marks the main window
// draws on its separators.
bool ShowsAsDrawn(const CMainFrame& frame, CControlBar& bar)
{
    constexpr int kLeftPart = 100;
    const QRect place(bar.mapTo(&frame, QPoint(0, 0)), QSize(std::min(bar.width(), kLeftPart), bar.height()));
    const QImage shown = frame.screen()
                             ->grabWindow(frame.winId(), place.x(), place.y(), place.width(), place.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    return shown == bar.window()->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
}

// The frame shows its caption's colour in the caption's padding, either side of its title: a compositing
// manager darkens the side that touches a neighbour with that neighbour's shadow.
bool ShowsCaption(const CExtMiniDockFrameWnd& floating)
{
    const QImage shown = floating.screen()->grabWindow(floating.winId()).toImage();
    const QRect caption = floating.CaptionRect();
    const int right = floating.HasCloseBox() ? floating.CloseBoxRect().left() - 1 : caption.right() - 1;
    const int y = caption.center().y();
    return !shown.isNull() && std::ranges::any_of(std::array{caption.left() + 1, right}, [&](int x) {
        return shown.valid(x, y) && QColor(shown.pixel(x, y)) == GetSysColor(COLOR_ACTIVECAPTION);
    });
}

// What is wrong with the floating bar as the server shows it; empty when it shows in its frame at its
// place, painted with its caption, above the main window, clear of its caption and menu and of every
// other shown bar, and the docked bars show as they now lie.
std::string FaultsOf(const CMainFrame& frame, const CControlBar& bar, const XConnection& x)
{
    const CExtMiniDockFrameWnd& floating = *bar.GetFloatingFrame();
    const std::uint32_t window = WindowOf(bar);
    if (!bar.isFloating()) {
        return " not floating";
    }
    if (!x.IsShown(window)) {
        return " not shown";
    }
    std::string faults;
    const std::optional<QPoint> real = x.PlaceOf(window);
    if (real != bar.pos()) {
        faults += " at " + (real ? Text(QRect(*real, QSize())) : "none") + " for " + Text(floating.Place());
    }
    if (bar.pos() == QPoint(0, 0)) {
        faults += " at 0,0";
    }
    if (!ShowsCaption(floating)) {
        faults += " unpainted";
    }
    if (!Above(x, window, Id(frame))) {
        faults += " below the main window";
    }
    const QRect menu(frame.menuBar()->mapToGlobal(QPoint(0, 0)), frame.menuBar()->size());
    if (floating.Place().intersects(QRect(frame.frameGeometry().topLeft(), menu.bottomRight()))) {
        faults += " over the menu";
    }
    for (CControlBar* other : ShownBars(frame)) {
        const QRect otherRect = other->isFloating() ? other->GetFloatingFrame()->Place() : ScreenRect(*other);
        if (other != &bar && otherRect.intersects(floating.Place())) {
            faults += " over " + other->windowTitle().toStdString();
        }
        if (!other->isFloating() && !ShowsAsDrawn(frame, *other)) {
            faults += " " + other->windowTitle().toStdString() + " shown stale";
        }
    }
    return faults;
}

// Waits until the floating bar shows without fault; its faults when the bound passed first.
std::string Settled(const CMainFrame& frame, const CControlBar& bar, const XConnection& x)
{
    WaitUntil([&] { return FaultsOf(frame, bar, x).empty(); }, kWindowManagerBoundMs);
    return FaultsOf(frame, bar, x);
}

// The mouse buttons' events the program's widgets get while it lives, for a fault's message: what the
// server's input became.
class ButtonEvents : public QObject
{
public:
    ButtonEvents() { qApp->installEventFilter(this); }
    ~ButtonEvents() override { qApp->removeEventFilter(this); }
    ButtonEvents(const ButtonEvents&) = delete;
    ButtonEvents& operator=(const ButtonEvents&) = delete;

    const std::string& Text() const { return m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        static const std::map<QEvent::Type, const char*> kNames = {{QEvent::MouseButtonPress, "press"},
                                                                   {QEvent::MouseButtonRelease, "release"},
                                                                   {QEvent::MouseButtonDblClick, "double"}};
        const auto name = kNames.find(event->type());
        if (name != kNames.end() && watched->isWidgetType()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->globalPosition().toPoint();
            m_text += std::string(" ") + name->second + " " + watched->metaObject()->className() + " " +
                      std::to_string(at.x()) + "," + std::to_string(at.y()) + " t" +
                      std::to_string(mouse->timestamp()) + ";";
        }
        return false;
    }

private:
    std::string m_text;
};

// The docked bar floated with a double click on its gripper.
std::string FloatByGripper(const CMainFrame& frame, CControlBar& bar, const XConnection& x)
{
    // The user clicks the gripper where it shows, once the docked bars stand where they now lie.
    const bool drawn = WaitUntil([&] { return ShowsAsDrawn(frame, bar); }, kWindowManagerBoundMs);
    const QPoint at = ScreenRect(*bar.GetGripper()).center();
    const ButtonEvents events;
    x.DoubleClick(at);
    if (!WaitUntil([&] { return bar.isFloating(); }, kWindowManagerBoundMs)) {
        return " not floating after a double click at " + Text(QRect(at, QSize())) + " on " +
               Text(ScreenRect(bar)) + (drawn ? "" : " drawn stale") + " in " + Text(frame.geometry()) +
               ", the program got:" + events.Text();
    }
    return Settled(frame, bar, x);
}

// The floating bar dragged by its caption to `wanted`: it lies exactly there.
std::string DragCaption(const CMainFrame& frame, CControlBar& bar, const XConnection& x, QPoint wanted)
{
    const QPoint by = wanted - bar.pos();
    x.Drag(CaptionPoint(bar), CaptionPoint(bar) + by);
    WaitUntil([&] { return bar.pos() == wanted; }, kWindowManagerBoundMs);
    const std::string faults = Settled(frame, bar, x);
    return bar.pos() == wanted ? faults
                               : faults + " dragged to " + Text(QRect(bar.pos(), QSize())) + " for " +
                                     Text(QRect(wanted, QSize()));
}

// The floating bar docked again with a double click on its caption: its frame goes.
std::string DockByCaption(CControlBar& bar, const XConnection& x)
{
    const ButtonEvents events;
    x.DoubleClick(CaptionPoint(bar));
    const bool docked =
        WaitUntil([&] { return !bar.isFloating() && !x.IsShown(WindowOf(bar)); }, kWindowManagerBoundMs);
    return docked             ? ""
           : bar.isFloating() ? " not docked, the program got:" + events.Text()
                              : " its frame still shown";
}

// Every docked bar shown floated, dragged and docked again, `rounds` times: a line for each round,
// "ok" or what went wrong with which bar, up to the first round that went wrong.
std::string Rounds(const CMainFrame& frame, const XConnection& x, int rounds)
{
    std::string reply;
    // Each bar's frame as it first floated: the one window it floats in ever after.
    std::map<const CControlBar*, std::pair<const QWidget*, std::uint32_t>> frames;
    for (int round = 1; round <= rounds; ++round) {
        std::string faults;
        for (CControlBar* bar : ShownBars(frame)) {
            const QPoint to = kDraggedTo + (round % 2 ? kCaptionDrag : QPoint());
            const std::string title = " " + bar->windowTitle().toStdString() + ":";
            const std::string floated = FloatByGripper(frame, *bar, x);
            const auto first = frames.try_emplace(bar, bar->GetFloatingFrame(), WindowOf(*bar)).first->second;
            if (!floated.empty()) {
                faults += title + " floated" + floated;
            } else if (first !=
                       std::pair<const QWidget*, std::uint32_t>(bar->GetFloatingFrame(), WindowOf(*bar))) {
                faults += title + " floated in another window";
            } else if (const std::string dragged = DragCaption(frame, *bar, x, to); !dragged.empty()) {
                faults += title + " dragged" + dragged;
            } else if (x.ActiveWindow() != Id(frame)) {
                faults += title + " the main window not active after the drag";
            } else if (const std::string docked = DockByCaption(*bar, x); !docked.empty()) {
                faults += title + docked;
            }
            if (bar->isFloating()) {
                bar->setFloating(false);
            }
        }
        if (x.ActiveWindow() != Id(frame)) {
            faults += " the main window not active";
        }
        reply += "round " + std::to_string(round) + (faults.empty() ? ": ok" : ":" + faults) + "\n";
        // A fault waits out its bound at each bar: one round shows it.
        if (!faults.empty()) {
            break;
        }
    }
    return reply;
}

// Each floating bar's place as the server shows it, "59424 300,400 shown" a line.
std::string Places(const CMainFrame& frame, const XConnection& x)
{
    std::string places;
    for (CControlBar* bar : frame.GetBars()) {
        if (bar->isFloating() && !bar->isHidden()) {
            const std::string faults = Settled(frame, *bar, x);
            places += bar->objectName().toStdString() + " " + Text(QRect(bar->pos(), QSize())) +
                      (faults.empty() ? " shown" : faults) + "\n";
        }
    }
    return places;
}

// Every docked bar shown floated with a double click and dragged by its caption to a place of its own,
// one under the other over the main window's desktop, below the docked bars: their places.
std::string Float(const CMainFrame& frame, const XConnection& x)
{
    std::string faults;
    int placed = 0;
    // The desktop grows as bars leave their docks: the places are taken from where it starts, clear of
    // the sides a drop would dock on.
    const QPoint first = frame.centralWidget()->mapToGlobal(QPoint(120, 10));
    for (CControlBar* bar : ShownBars(frame)) {
        if (const std::string floated = FloatByGripper(frame, *bar, x); !floated.empty()) {
            faults += bar->windowTitle().toStdString() + " floated" + floated + "\n";
            continue;
        }
        const QPoint at = first + QPoint(0, 56 * placed);
        ++placed;
        if (const std::string dragged = DragCaption(frame, *bar, x, at); !dragged.empty()) {
            faults += bar->windowTitle().toStdString() + " dragged" + dragged + "\n";
        }
    }
    return faults + Places(frame, x);
}

// Find open beside the active main window, full screen entered and left: the floating bars' places
// after, and whether the main window stayed the active one.
std::string FullScreenWithFind(CMainFrame& frame, const XConnection& x)
{
    const std::string before = Places(frame, x);
    frame.OnCommand(kFindCommand);
    const QWidget* find = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(window) && window->isVisible() && !window->isModal()) {
            find = window;
        }
    }
    if (!find || !WaitUntil([&] { return x.IsShown(Id(*find)); }, kWindowManagerBoundMs)) {
        return "no Find box\n";
    }
    x.Activate(Id(frame));
    if (!WaitUntil([&] { return x.ActiveWindow() == Id(frame); }, kWindowManagerBoundMs)) {
        return "the main window never active\n";
    }
    std::string reply;
    const CControlBar& view = *frame.GetToolBar(CMainFrame::kFullScreenViewToolBarId);
    frame.OnCommand(CMainFrame::kFullScreenCommand);
    if (!frame.IsFullScreen()) {
        return "no full screen\n";
    }
    // Once the full-screen layout shows, the window manager has had its say on what is active.
    Settled(frame, view, x);
    if (x.ActiveWindow() != Id(frame)) {
        reply += "entering made another window active\n";
    }
    frame.OnCommand(CMainFrame::kFullScreenCommand);
    const std::string after = Places(frame, x);
    if (x.ActiveWindow() != Id(frame)) {
        reply += "leaving made another window active\n";
    }
    return reply + (after == before ? "kept\n" : "before:\n" + before + "after:\n" + after);
}

// Whether playback is suspended, as the open VDB's event loader says.
bool Suspended()
{
    const IEventLoader* loader = GetZennorith()->GetEventLoader();
    return loader && loader->IsSuspended();
}

// A docked bar on the main window's top side, other than `except`; null when there is none.
const CControlBar* DockedOnTop(const CMainFrame& frame, const CControlBar* except)
{
    for (const CControlBar* bar : ShownBars(frame)) {
        if (bar != except && !bar->isFloating() &&
            frame.dockWidgetArea(const_cast<CControlBar*>(bar)) == Qt::TopDockWidgetArea) {
            return bar;
        }
    }
    return nullptr;
}

// During playback, the Playback bar floated, then dragged by its caption onto the main window's top side,
// held there:
// Escape puts it back where it floated; dragged there again and let go, it docks there. What became
// of playback and the bar, a line each.
std::string DragHome(CMainFrame& frame, const XConnection& x)
{
    CControlBar& bar = *frame.GetToolBar(CMainFrame::kPlaybackToolBarId);
    if (const std::string floated = FloatByGripper(frame, bar, x); !floated.empty()) {
        return "floated" + floated + "\n";
    }
    const CControlBar* onTop = DockedOnTop(frame, &bar);
    if (!onTop) {
        return "no bar docked on the top side\n";
    }
    const QPoint topSide = ScreenRect(*onTop).center();
    const QPoint home = bar.pos();
    frame.OnCommand(CMainFrame::kStartCommand);
    const IEventLoader* loader = GetZennorith()->GetEventLoader();
    if (!loader || !loader->IsPlaying()) {
        return "no playback\n";
    }
    std::string reply;
    x.Hold(CaptionPoint(bar), topSide);
    reply += WaitUntil(Suspended, kWindowManagerBoundMs) ? "suspended during the drag\n" : "not suspended\n";
    x.Type(kEscapeKey);
    x.Release();
    const bool back = WaitUntil(
        [&] {
            return bar.isFloating() && bar.pos() == home && x.PlaceOf(WindowOf(bar)) == home &&
                   x.IsShown(WindowOf(bar));
        },
        kWindowManagerBoundMs);
    reply += back ? "put back by Escape\n"
                  : "after Escape at " + Text(QRect(bar.pos(), QSize())) +
                        (bar.isFloating() ? "" : " docked") + "\n";
    reply +=
        WaitUntil([] { return !Suspended(); }, kWindowManagerBoundMs) ? "resumed\n" : "still suspended\n";
    x.Hold(CaptionPoint(bar), ScreenRect(*onTop).center());
    reply += WaitUntil(Suspended, kWindowManagerBoundMs) ? "suspended during the drag\n" : "not suspended\n";
    x.Release();
    const bool docked = WaitUntil(
        [&] {
            return !bar.isFloating() && frame.dockWidgetArea(&bar) == Qt::TopDockWidgetArea &&
                   !x.IsShown(WindowOf(bar));
        },
        kWindowManagerBoundMs);
    reply += docked ? "docked on the top side\n"
                    : std::string(bar.isFloating() ? "still floating\n" : "docked elsewhere\n");
    reply +=
        WaitUntil([] { return !Suspended(); }, kWindowManagerBoundMs) ? "resumed\n" : "still suspended\n";
    frame.OnCommand(CMainFrame::kStopCommand);
    return reply;
}

// Full screen with the main window active: a click on the floating Playback bar's caption, one on its
// Stop button, then Escape leaves full screen; which window was active after each click.
std::string ClickThenEscape(CMainFrame& frame, const XConnection& x)
{
    EnterWithBarsShown(frame);
    CExtToolBar& bar = *frame.GetToolBar(CMainFrame::kPlaybackToolBarId);
    if (const std::string faults = Settled(frame, bar, x); !faults.empty()) {
        return "the Playback bar" + faults + "\n";
    }
    x.Activate(Id(frame));
    if (!WaitUntil([&] { return x.ActiveWindow() == Id(frame); }, kWindowManagerBoundMs)) {
        return "the main window never active\n";
    }
    const std::vector<int> commands = bar.GetButtonCommands();
    const auto stop = std::find(commands.begin(), commands.end(), CMainFrame::kStopCommand);
    if (stop == commands.end()) {
        return "no Stop button\n";
    }
    const QWidget* button =
        bar.GetToolBar()->widgetForAction(bar.GetToolBar()->actions().at(stop - commands.begin()));
    std::string reply;
    for (const QPoint at : {CaptionPoint(bar), ScreenRect(*button).center()}) {
        x.Click(at);
        x.Answers(kWindowManagerBoundMs);
        // Once the frame shows settled again, the window manager has had its say on the click.
        Settled(frame, bar, x);
        reply += x.ActiveWindow() == Id(frame) ? "main window active\n" : "another window active\n";
    }
    x.Type(kEscapeKey);
    return reply + (WaitUntil([&] { return !frame.IsFullScreen(); }, kWindowManagerBoundMs)
                        ? "left full screen\n"
                        : "still full screen\n");
}

// Runs only in the fresh processes that the tests below start on their X server.
TEST(FloatingFrameUnderX, Tries)
{
    if (!InFreshProcess()) {
        GTEST_SKIP() << "runs in a fresh process of its own for FloatingFrame";
    }
    TryUnderX([](CMainFrame& frame, const XConnection& x) -> std::string {
        // Shown and framed: the program knows where its window lies.
        if (!ShownAtItsPlace(frame, x)) {
            return "the main window was not shown at its place\n";
        }
        const std::string step = std::getenv(kStepVariable);
        if (step.starts_with("rounds ")) {
            return Rounds(frame, x, std::stoi(step.substr(7)));
        }
        if (step == "float") {
            return Float(frame, x);
        }
        if (step == "restart") {
            return Places(frame, x);
        }
        if (step == "drag home") {
            return DragHome(frame, x);
        }
        if (step == "click then escape") {
            return ClickThenEscape(frame, x);
        }
        return step == "full screen" ? FullScreenWithFind(frame, x) : std::string();
    });
}

// The bridge sample imported; the program then started afresh on its layout on a screen of 1600 x 1000
// under a window manager, as often as the test asks.
class FloatingFrame : public BridgeSampleUnderX
{
protected:
    FloatingFrame() : BridgeSampleUnderX(kScreen, kTriesUnderX, kStepVariable) {}

    // At least `count` lines of places, each of a bar shown there without fault.
    static bool AllShown(const std::string& places, int count)
    {
        std::istringstream lines(places);
        int shown = 0;
        for (std::string line; std::getline(lines, line); ++shown) {
            if (!line.ends_with(" shown")) {
                return false;
            }
        }
        return shown >= count;
    }

    static std::string RoundsOk(int rounds)
    {
        std::string ok;
        for (int round = 1; round <= rounds; ++round) {
            ok += "round " + std::to_string(round) + ": ok\n";
        }
        return ok;
    }
};

// Each bar the main window shows, floated with a double click on its gripper, dragged by its caption and
// docked with a double click there, round after round, half of them on a busy machine.
TEST_F(FloatingFrame, EachShownBarFloatsMovesAndDocksTheUsersWay)
{
    EXPECT_EQ(Start("rounds " + std::to_string(kRounds)), RoundsOk(kRounds));
    const BusyLoops busy(kBusyLoops);
    EXPECT_EQ(Start("rounds " + std::to_string(kRounds)), RoundsOk(kRounds)) << "beside busy loops";
}

// Every bar floated and dragged to a place of its own: each restart shows each one there, to the pixel.
TEST_F(FloatingFrame, FloatedBarsShowAtTheirPlacesAfterEveryRestart)
{
    const std::string floated = Start("float");
    ASSERT_TRUE(AllShown(floated, 4)) << floated;
    for (int start = 1; start <= kRestarts; ++start) {
        EXPECT_EQ(Start("restart"), floated) << "restart " << start;
    }
}

// Find open over the floated bars: full screen entered and left from the main window gives the normal
// layout's bars back at their places, and the main window stays the active one.
TEST_F(FloatingFrame, FullScreenInAndOutWithFindOpenKeepsPlacesAndTheActiveWindow)
{
    const std::string floated = Start("float");
    ASSERT_TRUE(AllShown(floated, 4)) << floated;
    EXPECT_EQ(Start("full screen"), "kept\n");
}

// A floating bar dragged by its caption onto the main window's top side, the user's way: playback is
// suspended while it moves; Escape puts it back where it floated; let go there, it docks there.
TEST_F(FloatingFrame, CaptionDragHomeDocksOnTheTopSideAndEscapePutsItBack)
{
    EXPECT_EQ(Start("drag home"), "suspended during the drag\nput back by Escape\nresumed\n"
                                  "suspended during the drag\ndocked on the top side\nresumed\n");
}

// Clicks on a floating bar leave the main window active: Escape then leaves full screen. Managers differ
// in whom they give the focus, and a drag home must pass through each.
TEST_F(FloatingFrame, ClicksOnAFloatingBarLeaveTheMainWindowsKeys)
{
    const std::pair<XWindowManager, const char*> managers[] = {{XWindowManager::kOpenbox, "openbox"},
                                                               {XWindowManager::kXfwm4, "xfwm4"},
                                                               {XWindowManager::kMetacity, "metacity"}};
    for (const auto& [manager, name] : managers) {
        if (const std::string missing = XSession::MissingPrograms(manager); !missing.empty()) {
            ADD_FAILURE() << missing << " not installed: no X server with " << name;
            continue;
        }
        SCOPED_TRACE(name);
        ASSERT_TRUE(UseWindowManager(manager)) << "Xvfb and " << name << " did not come up";
        EXPECT_EQ(Start("click then escape"), "main window active\nmain window active\nleft full screen\n");
        if (manager != XWindowManager::kOpenbox) {
            EXPECT_EQ(Start("drag home"), "suspended during the drag\nput back by Escape\nresumed\n"
                                          "suspended during the drag\ndocked on the top side\nresumed\n");
        }
    }
}

} // namespace
