// Full screen's floating bars stay where the user left them, under an X server of the test's own with a
// window manager, over restarts of the program and entries into full screen: only a bar that would
// leave the screen or cover another shown bar moves, to the nearest free place; a hidden bar is
// neither moved nor counted.
#include "platform/message_box.h"
#include "shell/frame/command_map.h"
#include "shell/frame/ext_dlg_bar.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/full_screen_under_x.h"
#include "support/child_process.h"
#include "support/expect_message_boxes.h"
#include "support/wait_until.h"

#include <QDeadlineTimer>
#include <QMoveEvent>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFullScreenCommand = CMainFrame::kFullScreenCommand;
constexpr int kViewBar = CMainFrame::kFullScreenViewToolBarId;
constexpr int kPlaybackBar = CMainFrame::kPlaybackToolBarId;
constexpr int kGraphBar = CMainFrame::kGraphToolBarId;
constexpr int kRulerBar = CMainFrame::kRulerBarId;
constexpr int kAudioBar = CMainFrame::kAudioBarId;
constexpr const char* kEntersUnderX = "KeptPlacesUnderX.EntersOnTheKeptLayout";
// What the parent asks of a start: an entry for each bar named ("59424,59427,"), the window manager
// slow to frame that bar; and the places the user gives the bars on the first entry, if any.
constexpr const char* kToldVariable = "ZNR_KEPT_TOLD";
constexpr const char* kArrangeVariable = "ZNR_KEPT_ARRANGE";
// How long the window manager is held at most: generous, CI may be loaded.
constexpr int kHoldBoundMs = 10000;
// How often an entry is tried until the window manager is held while it frames the bar.
constexpr int kAttempts = 3;
constexpr const char* kNotTold = ", the bar shown before it could be told";

// Where openbox puts the frame it makes for a window, before it moves the frame to the window's place.
const QPoint kFreshFrame(0, 0);

// A window manager slow to frame a bar, as a loaded machine makes it: once it has put the bar's window
// in its frame and before it shows it, it is stopped, and the bar is told that it lies where that
// frame lies then, as openbox tells a program that asks meanwhile, and never again once the frame is
// in place. It goes on once the program has taken that in.
class SlowFramingWindowManager : public QObject
{
public:
    SlowFramingWindowManager(QWidget& bar, const XConnection& x, pid_t windowManager)
        : m_bar(bar), m_x(x), m_windowManager(windowManager)
    {
        bar.installEventFilter(this);
    }
    ~SlowFramingWindowManager() override
    {
        m_bar.removeEventFilter(this);
        Resume();
    }
    SlowFramingWindowManager(const SlowFramingWindowManager&) = delete;
    SlowFramingWindowManager& operator=(const SlowFramingWindowManager&) = delete;

    // After the entry: the program reads its events until it has been told, then the window manager
    // goes on. False when the bar was shown before it could be told.
    bool Resume()
    {
        const bool told = m_told && WaitUntil([this] { return m_heard; }, kHoldBoundMs);
        m_stop.reset();
        return told;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto window = std::uint32_t(m_bar.internalWinId());
        if (event->type() == QEvent::ShowToParent && m_bar.isWindow() && window != 0 && !m_stop) {
            Hold(window);
        } else if (event->type() == QEvent::Move && event->spontaneous() &&
                   static_cast<QMoveEvent*>(event)->pos() == kFreshFrame) {
            m_heard = true;
        }
        return false;
    }

private:
    void Hold(std::uint32_t window)
    {
        const QDeadlineTimer deadline(kHoldBoundMs);
        bool takenIn = false;
        while (!(takenIn = m_x.IsTakenIn(window)) && !deadline.hasExpired()) {
        }
        if (!takenIn) {
            return;
        }
        m_stop.emplace(m_windowManager, m_x, kHoldBoundMs);
        if (!m_stop->Holds() || m_x.IsShown(window)) {
            Resume();
            return;
        }
        m_x.TellPlace(window, kFreshFrame);
        m_told = true;
    }

    QWidget& m_bar;
    const XConnection& m_x;
    const pid_t m_windowManager;
    std::optional<WindowManagerStop> m_stop;
    bool m_told = false;
    bool m_heard = false;
};

CControlBar& Bar(const CMainFrame& frame, int id)
{
    return *frame.findChild<CControlBar*>(QString::number(id));
}

// Each floating bar's place, e.g. "59424 1288,302 308x52 shown", or "... hidden", one a line, in the
// order of the frame's bars; a shown bar that lies elsewhere on the screen says where.
std::string Places(const CMainFrame& frame, const XConnection& x)
{
    std::string places;
    for (CControlBar* bar : frame.GetBars()) {
        if (!bar->isFloating()) {
            continue;
        }
        places += bar->objectName().toStdString() + " " + Text(bar->GetFloatingFrame()->Place()) +
                  (bar->isVisible() ? " shown" : " hidden");
        const std::optional<QPoint> real = x.PlaceOf(WindowOf(*bar));
        if (bar->isVisible() && real != bar->pos()) {
            places += " but on the screen at " + (real ? Text(QRect(*real, QSize())) : "none");
        }
        places += "\n";
    }
    return places;
}

// The user's places, e.g. "59424 100 300;59429 100 330 hidden": each bar is shown, or hidden where it says
// so, with its button on the "View" toolbar, and once the window manager shows it, the user puts it
// there.
void Arrange(CMainFrame& frame, const XConnection& x, const std::string& places)
{
    std::vector<std::pair<CControlBar*, QPoint>> moves;
    std::istringstream bars(places);
    for (std::string item; std::getline(bars, item, ';');) {
        std::istringstream fields(item);
        int id = 0;
        QPoint at;
        std::string hidden;
        fields >> id >> at.rx() >> at.ry() >> hidden;
        if (Bar(frame, id).isVisible() == (hidden == "hidden")) {
            frame.OnCommand(id);
        }
        moves.emplace_back(&Bar(frame, id), at);
    }
    WaitUntil(
        [&] {
            return std::all_of(moves.begin(), moves.end(), [&x](const auto& move) {
                return move.first->isHidden() || x.IsShown(WindowOf(*move.first));
            });
        },
        kHoldBoundMs);
    for (const auto& [bar, at] : moves) {
        bar->move(at);
    }
}

// Runs only in the fresh processes that the tests below start on their X server: the program on the
// kept layout enters full screen as often as asked, with a window manager slow to frame the bar named
// for each entry, and replies each entry's places; it ends in full screen, No to saving the VDB.
TEST(KeptPlacesUnderX, EntersOnTheKeptLayout)
{
    if (!InFreshProcess()) {
        GTEST_SKIP() << "runs in a fresh process of its own for KeptPlaces";
    }
    ProgramOnSample program;
    ASSERT_TRUE(FreshProgramsUnderX::Start(program));
    CMainFrame& frame = *program.frame;
    const XConnection x;
    ASSERT_TRUE(x.IsOpen());
    std::istringstream told(std::getenv(kToldVariable));
    const auto settled = [&] {
        for (CControlBar* bar : frame.GetBars()) {
            const std::uint32_t window = WindowOf(*bar);
            if (bar->isFloating() && bar->isVisible() &&
                (!x.IsShown(window) || x.PlaceOf(window) != bar->pos())) {
                return false;
            }
        }
        return true;
    };
    std::string reply;
    std::string id;
    for (int entry = 1; std::getline(told, id, ','); ++entry) {
        // An entry whose bar the window manager showed before it could be held is done again.
        for (int attempt = 1; attempt <= kAttempts; ++attempt) {
            if (frame.IsFullScreen()) {
                frame.OnCommand(kFullScreenCommand);
                ASSERT_FALSE(frame.IsFullScreen());
            }
            SlowFramingWindowManager slow(*Bar(frame, std::stoi(id)).GetFloatingFrame(), x,
                                          FreshProgramsUnderX::WindowManager());
            frame.OnCommand(kFullScreenCommand);
            const bool heard = slow.Resume();
            ASSERT_TRUE(frame.IsFullScreen());
            if (entry == 1 && std::getenv(kArrangeVariable)) {
                Arrange(frame, x, std::getenv(kArrangeVariable));
            }
            WaitUntil(settled, kHoldBoundMs);
            reply += "entry " + std::to_string(entry) + (heard ? "" : kNotTold) + "\n" + Places(frame, x);
            if (heard) {
                break;
            }
        }
    }
    const ExpectMessageBoxes expect;
    program.boxes.answers = {IDNO};
    frame.GetCommands().Execute(CMainFrame::kExitCommand);
    ReplyToParent(reply);
}

// One entry's places by bar.
using Layout = std::map<int, std::string>;

struct Entry
{
    int number = 0;
    // The window manager was held while it framed the entry's bar, and told the bar where it was.
    bool told = false;
    Layout places;
};

// Each entry a reply names, in order.
std::vector<Entry> Entries(const std::string& reply)
{
    std::vector<Entry> entries;
    std::istringstream lines(reply);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("entry ")) {
            entries.push_back({std::stoi(line.substr(6)), !line.ends_with(kNotTold), {}});
        } else if (!entries.empty()) {
            entries.back().places[std::stoi(line)] = line;
        }
    }
    return entries;
}

QRect RectOf(const std::string& place)
{
    std::istringstream fields(place);
    int id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    char separator = 0;
    fields >> id >> x >> separator >> y >> width >> separator >> height;
    return {x, y, width, height};
}

bool IsShown(const std::string& place)
{
    return place.ends_with(" shown");
}

// The bridge sample imported, with its full-screen layout on one screen of 1600 x 1000 as the user left
// it; the program then started afresh on it under a window manager, as often as the test asks.
class KeptPlaces : public testing::Test
{
protected:
    static constexpr QSize kScreen{1600, 1000};

    void SetUp() override
    {
        if (const std::string missing = XSession::MissingPrograms(); !missing.empty()) {
            GTEST_SKIP() << missing
                         << " not installed: no X server with a window manager to run the program on";
        }
        ASSERT_TRUE(bridge.StartAndImport());
    }

    // The program started afresh on the layout kept so far, with an entry for each bar `told` names,
    // the window manager slow to frame that bar, and `arrange` the user's places on the first entry:
    // every entry's places, those done again included. On a loaded machine the window manager may
    // frame a bar before it can be held; the entry is done again, a few times at most.
    std::vector<Entry> Start(const std::vector<int>& told, const std::string& arrange = {})
    {
        if (!programs) {
            bridge.program.Stop();
            programs.emplace(kScreen, bridge.program.environment.Path("profile.ini"), bridge.vdbPath);
            EXPECT_TRUE(programs->IsRunning()) << "Xvfb and openbox did not come up";
        }
        std::string bars;
        for (const int id : told) {
            bars += std::to_string(id) + ",";
        }
        const ScopedVariable toldVariable(kToldVariable, bars);
        std::optional<ScopedVariable> arrangeVariable;
        if (!arrange.empty()) {
            arrangeVariable.emplace(kArrangeVariable, arrange);
        }
        const std::optional<std::string> reply = programs->Run(kEntersUnderX);
        EXPECT_TRUE(reply) << "the program ended";
        const std::vector<Entry> entries = Entries(reply.value_or(""));
        EXPECT_FALSE(entries.empty()) << reply.value_or("");
        return entries;
    }

    BridgeSample bridge;
    std::optional<FreshProgramsUnderX> programs;
};

// The layout kept by full screen on two spanned monitors of 3200 x 1000, the bars on the right half and
// the Time Ruler partly off it; the program started afresh on one monitor again and again, entering
// twice each time, with a window manager slow to frame one bar or another: the first entry fits the
// bars to the screen, whole and apart, and every later entry finds each bar exactly there.
TEST_F(KeptPlaces, EveryShownBarStaysWhereItWasFittedOnceOverRestartsAndEntries)
{
    {
        CMainFrame& frame = *bridge.program.frame;
        const Screen screen({3200, 1000});
        ASSERT_NO_FATAL_FAILURE(EnterWithBarsShown(frame));
        frame.GetToolBar(kViewBar)->move(2100, 100);
        frame.GetToolBar(kPlaybackBar)->move(2300, 300);
        frame.GetToolBar(kGraphBar)->move(2000, 700);
        frame.GetRulerBar()->move(2671, 855);
        frame.OnCommand(kFullScreenCommand);
        ASSERT_FALSE(frame.IsFullScreen());
    }
    const int told[] = {kPlaybackBar, kRulerBar, kGraphBar, kViewBar};
    std::optional<Layout> fitted;
    // Entries after which the program saved what a slow window manager told a bar.
    int toldBeforeLater = 0;
    for (int start = 1; start <= 6; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const std::vector<Entry> entries = Start({told[(2 * start) % 4], told[(2 * start + 1) % 4]});
        if (entries.empty()) {
            return;
        }
        if (!fitted) {
            fitted = entries.front().places;
            for (const auto& [id, place] : *fitted) {
                if (IsShown(place)) {
                    EXPECT_TRUE(QRect(QPoint(0, 0), kScreen).contains(RectOf(place))) << place;
                    for (const auto& [other, otherPlace] : *fitted) {
                        EXPECT_TRUE(other == id || !IsShown(otherPlace) ||
                                    !RectOf(place).intersects(RectOf(otherPlace)))
                            << place << " meets " << otherPlace;
                    }
                }
            }
        }
        for (const Entry& entry : entries) {
            EXPECT_EQ(entry.places, *fitted) << "entry " << entry.number;
            toldBeforeLater += entry.told && (start < 6 || &entry != &entries.back());
        }
    }
    EXPECT_GT(toldBeforeLater, 0) << "the window manager was never held while it framed a bar";
}

// On one screen the user puts the "View" toolbar in the screen's corner, and hides the Graph bar where
// it covers both the Playback bar above and the Time Ruler below it: after each restart and entry the
// shown bars are where the user left them, the hidden bar too.
TEST_F(KeptPlaces, AHiddenBarIsNeitherMovedNorCounted)
{
    const std::string arranged = std::to_string(kViewBar) + " 0 0;" + std::to_string(kPlaybackBar) +
                                 " 100 300;" + std::to_string(kRulerBar) + " 100 360;" +
                                 std::to_string(kGraphBar) + " 100 330 hidden";
    const std::vector<Entry> arranging = Start({kViewBar}, arranged);
    ASSERT_FALSE(arranging.empty());
    const Layout& left = arranging.back().places;
    ASSERT_FALSE(IsShown(left.at(kGraphBar))) << left.at(kGraphBar);
    ASSERT_FALSE(IsShown(left.at(kAudioBar))) << left.at(kAudioBar);
    const QRect graph = RectOf(left.at(kGraphBar));
    ASSERT_TRUE(graph.intersects(RectOf(left.at(kPlaybackBar))) &&
                graph.intersects(RectOf(left.at(kRulerBar))))
        << "the hidden bar covers neither";
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        for (const Entry& entry : Start({kRulerBar, kPlaybackBar})) {
            EXPECT_EQ(entry.places, left) << "entry " << entry.number;
        }
    }
}

// The Time Ruler left over the Playback bar at the foot of the screen: there is no room below that
// bar, so the ruler goes to the free place nearest its own, just above it, not to the first free one
// found (the top of the screen); the other bars stay.
TEST_F(KeptPlaces, ABarThatMustMoveTakesTheNearestFreePlace)
{
    const std::string arranged = std::to_string(kViewBar) + " 100 100;" + std::to_string(kGraphBar) +
                                 " 100 200;" + std::to_string(kPlaybackBar) + " 800 940;" +
                                 std::to_string(kRulerBar) + " 700 946";
    const std::vector<Entry> entries = Start({kViewBar, kGraphBar, kPlaybackBar}, arranged);
    ASSERT_FALSE(entries.empty());
    const Layout& left = entries.front().places;
    const QRect playback = RectOf(left.at(kPlaybackBar));
    QRect ruler = RectOf(left.at(kRulerBar));
    ASSERT_TRUE(ruler.intersects(playback)) << left.at(kRulerBar);
    ruler.moveBottom(playback.top() - 1);
    Layout moved = left;
    moved[kRulerBar] = std::to_string(kRulerBar) + " " + Text(ruler) + " shown";
    for (const Entry& entry : entries) {
        EXPECT_EQ(entry.places, entry.number == 1 ? left : moved) << "entry " << entry.number;
    }
}

} // namespace
