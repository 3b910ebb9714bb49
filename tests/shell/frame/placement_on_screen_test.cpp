#include "platform/profile.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/sys_command.h"
#include "shell/frame/window_placement.h"
#include "shell/geometry.h"
#include "shell/pane_test_support.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kPlacement = CMainFrame::kPlacementSection;

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

WINDOWPLACEMENT Stored(const QRect& normal, std::uint32_t showCmd = WINDOWPLACEMENT::SW_SHOWNORMAL)
{
    WINDOWPLACEMENT placement;
    placement.flags = 2;
    placement.showCmd = showCmd;
    placement.ptMinPosition = {-32000, -32000};
    placement.ptMaxPosition = {5, 6};
    placement.rcNormalPosition = ToRect(normal);
    return placement;
}

void Store(const WINDOWPLACEMENT& placement)
{
    CProfile::WriteBinary(kPlacement, "WindowPlacement", WindowPlacementBytes(placement));
    CProfile::WriteInt(kPlacement, "FullScreen", 0);
}

// The main frame's kept place on a 1024 x 768 screen; its frame, before the window system frames it,
// takes 4 pixels at the sides and the bottom and 22 at the top.
class PlacementOnScreen : public PaneTest
{
protected:
    // The frame as the program starts it: the kept place restored, then shown.
    static void Start(CMainFrame& started)
    {
        EXPECT_TRUE(started.RestorePlacement(kPlacement));
        started.show();
        QApplication::processEvents();
    }
    void UseScreen(QSize size, std::vector<QRect> workAreas = {})
    {
        SYSTEM_METRICS metrics = GetSystemMetrics();
        metrics.screenWidth = size.width();
        metrics.screenHeight = size.height();
        metrics.workAreas = std::move(workAreas);
        SetSystemMetrics(metrics);
    }
};

// A place kept on a larger desktop: the frame comes on the screen whole, moved the least way and made
// smaller only where it is larger than the screen; a place whole on the screen stays. The stored record
// is left as it was.
TEST_F(PlacementOnScreen, AKeptPlaceOffTheScreenComesOnItWhole)
{
    const struct
    {
        const char* name;
        QRect kept;
        QRect shown;
    } cases[] = {
        {"right of", {700, 100, 800, 600}, {220, 100, 800, 600}},
        {"below", {100, 300, 800, 600}, {100, 164, 800, 600}},
        {"right of and below", {288, 157, 1024, 700}, {4, 64, 1016, 700}},
        {"wholly off right and below", {2000, 1500, 800, 600}, {220, 164, 800, 600}},
        {"wholly off left and above", {-3000, -2000, 800, 600}, {4, 22, 800, 600}},
        {"larger", {288, 157, 1600, 1000}, {4, 22, 1016, 742}},
        {"on it", {30, 40, 800, 600}, {30, 40, 800, 600}},
        // Framed thinner than the guess before framing, as at a larger scale, in the top left corner.
        {"on it in the corner", {2, 10, 800, 600}, {2, 10, 800, 600}},
    };
    const QRect screen(0, 0, 1024, 768);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(Stored(c.kept));
        const QByteArray stored = CProfile::GetBinary(kPlacement, "WindowPlacement");
        CMainFrame started;
        Start(started);
        EXPECT_EQ(started.geometry(), c.shown) << Text(started.geometry());
        EXPECT_TRUE(screen.contains(started.frameGeometry())) << Text(started.frameGeometry());
        EXPECT_EQ(CProfile::GetBinary(kPlacement, "WindowPlacement"), stored);
    }
}

// Saved again, as a close does, the record keeps every field but the place, which is where the frame
// now lies.
TEST_F(PlacementOnScreen, SavedAgainTheRecordKeepsItsFieldsWithThePlaceShown)
{
    Store(Stored({2000, 1500, 800, 600}));
    CMainFrame started;
    Start(started);
    ASSERT_TRUE(started.SavePlacement(kPlacement));
    const std::optional<WINDOWPLACEMENT> saved =
        ReadWindowPlacement(CProfile::GetBinary(kPlacement, "WindowPlacement"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, Stored({220, 164, 800, 600}));
}

// A maximised frame stays maximised; restored, it lies on the screen.
TEST_F(PlacementOnScreen, AMaximisedFrameStaysMaximised)
{
    const WINDOWPLACEMENT maximised = Stored({2000, 1500, 1600, 1000}, WINDOWPLACEMENT::SW_SHOWMAXIMIZED);
    Store(maximised);
    CMainFrame started;
    Start(started);
    EXPECT_TRUE(started.isMaximized());
    EXPECT_EQ(started.normalGeometry(), QRect(4, 22, 1016, 742)) << Text(started.normalGeometry());
    EXPECT_EQ(CProfile::GetBinary(kPlacement, "WindowPlacement"), WindowPlacementBytes(maximised));
}

// The frame comes on the screen that it lies on most, within what that screen leaves to windows; off
// every screen, on the first one.
TEST_F(PlacementOnScreen, TheFrameComesOnTheWorkAreaOfItsOwnScreen)
{
    const QRect primary(0, 0, 1024, 740);
    const QRect second(1024, 0, 1280, 1024);
    UseScreen({1024, 768}, {primary, second});
    const struct
    {
        const char* name;
        QRect kept;
        QRect shown;
    } cases[] = {
        {"on the second", {1100, 100, 800, 600}, {1100, 100, 800, 600}},
        {"mostly on the second", {900, 800, 800, 600}, {1028, 420, 800, 600}},
        {"off the second's right", {2200, 100, 800, 600}, {1500, 100, 800, 600}},
        {"above the first", {100, -900, 800, 600}, {100, 22, 800, 600}},
        {"off both", {5000, 5000, 800, 600}, {220, 136, 800, 600}},
        {"larger than the first", {-10, -10, 1100, 800}, {4, 22, 1016, 714}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(Stored(c.kept));
        CMainFrame started;
        Start(started);
        EXPECT_EQ(started.geometry(), c.shown) << Text(started.geometry());
    }
}

// Full screen left on a smaller screen than the one it was entered on: the normal place kept on entering
// comes back on the screen.
TEST_F(PlacementOnScreen, LeavingFullScreenPutsTheFrameOnTheScreen)
{
    script.sysCommands = {kScFullScreen};
    UseScreen({1600, 1000});
    ASSERT_NE(Open(Make("PICTURES", "Camera")), nullptr);
    frame->setGeometry(288, 157, 1024, 700);
    frame->SetFullScreen(4);
    ASSERT_TRUE(frame->IsFullScreen());

    UseScreen({1024, 768});
    frame->SetFullScreen(5);
    ASSERT_FALSE(frame->IsFullScreen());
    QApplication::processEvents();
    const QRect screen(0, 0, 1024, 768);
    EXPECT_TRUE(screen.contains(frame->frameGeometry())) << Text(frame->frameGeometry());
    EXPECT_EQ(frame->geometry().height(), 700);
}

} // namespace
