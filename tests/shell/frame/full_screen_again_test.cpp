// Full screen entered again on a screen other than the one its floating bars were kept on.
#include "shell/bridge_sample.h"
#include "shell/frame/control_bar.h"
#include "shell/frame/ext_dlg_bar.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/frame_margins.h"
#include "shell/frame/main_frame.h"
#include "shell/system_metrics.h"
#include "support/ui/program_on_sample.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kImportCommand = 32788;
constexpr int kFullScreenCommand = CMainFrame::kFullScreenCommand;
// The bars the full-screen "View" toolbar shows and hides.
constexpr int kBarCommands[] = {CMainFrame::kRulerBarId, CMainFrame::kPlaybackToolBarId,
                                CMainFrame::kGraphToolBarId};

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The program's screen for as long as it lives.
class Screen
{
public:
    explicit Screen(QSize size) { Use(size); }
    ~Screen() { ResetSystemMetrics(); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    static void Use(QSize size)
    {
        SYSTEM_METRICS metrics = GetSystemMetrics();
        metrics.screenWidth = size.width();
        metrics.screenHeight = size.height();
        SetSystemMetrics(metrics);
    }
};

// The program with its own dialogs on the bridge sample, imported with File > Import.
struct BridgeSample
{
    bool StartAndImport()
    {
        program.programDialogs = &dialogs;
        if (!program.Start()) {
            return false;
        }
        dialogs.SetOwner(program.frame);
        program.frame->OnCommand(kImportCommand);
        return program.root->GetVdb() && program.root->GetVdb()->IsOpen();
    }

    ProgramDialogs dialogs{[this](DlgDatabaseImportData& data) {
        const bool imported = ImportBridgeSample(*program.root, data);
        vdbPath = data.location + "/Bridge";
        return imported;
    }};
    // What File > "Open VDB ..." opens the imported VDB by.
    std::string vdbPath;
    ProgramOnSample program;
};

// Full screen with the Time Ruler, Playback and Graph bars shown, as the "View" toolbar shows them.
void EnterWithBarsShown(CMainFrame& frame)
{
    frame.OnCommand(kFullScreenCommand);
    ASSERT_TRUE(frame.IsFullScreen());
    for (const int command : kBarCommands) {
        if (frame.findChild<CControlBar*>(QString::number(command))->isHidden()) {
            frame.OnCommand(command);
        }
    }
}

// Each shown floating bar, in the frame a window manager puts around it.
std::vector<std::pair<CControlBar*, QRect>> ShownFloatingFrames(const CMainFrame& frame)
{
    std::vector<std::pair<CControlBar*, QRect>> frames;
    for (CControlBar* bar : frame.GetBars()) {
        if (bar->isFloating() && bar->isVisible()) {
            frames.emplace_back(bar, bar->geometry().marginsAdded(FrameMargins(*bar)));
        }
    }
    return frames;
}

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

} // namespace
