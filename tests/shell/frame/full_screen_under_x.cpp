#include "shell/frame/full_screen_under_x.h"

#include "core/ivdb.h"
#include "platform/profile.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/system_metrics.h"
#include "support/child_process.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr int kImportCommand = 32788;
// The bars the full-screen "View" toolbar shows and hides.
constexpr int kBarCommands[] = {CMainFrame::kRulerBarId, CMainFrame::kPlaybackToolBarId,
                                CMainFrame::kGraphToolBarId};
// What the parent gives the program it starts afresh: the kept profile, and the VDB to open.
constexpr const char* kProfileVariable = "ZNR_FULL_SCREEN_PROFILE";
constexpr const char* kVdbVariable = "ZNR_FULL_SCREEN_VDB";
constexpr const char* kWindowManagerVariable = "ZNR_FULL_SCREEN_WINDOW_MANAGER";

} // namespace

std::string Text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

Screen::~Screen()
{
    ResetSystemMetrics();
}

void Screen::Use(QSize size)
{
    SYSTEM_METRICS metrics = GetSystemMetrics();
    metrics.screenWidth = size.width();
    metrics.screenHeight = size.height();
    SetSystemMetrics(metrics);
}

ScopedVariable::ScopedVariable(const char* name, const std::string& value) : m_name(name)
{
    if (const char* previous = std::getenv(name)) {
        m_previous = previous;
    }
    setenv(name, value.c_str(), 1);
}

ScopedVariable::~ScopedVariable()
{
    if (m_previous) {
        setenv(m_name, m_previous->c_str(), 1);
    } else {
        unsetenv(m_name);
    }
}

bool BridgeSample::StartAndImport()
{
    program.programDialogs = &dialogs;
    if (!program.Start()) {
        return false;
    }
    dialogs.SetOwner(program.frame);
    program.frame->OnCommand(kImportCommand);
    return program.root->GetVdb() && program.root->GetVdb()->IsOpen();
}

void EnterWithBarsShown(CMainFrame& frame)
{
    frame.OnCommand(CMainFrame::kFullScreenCommand);
    ASSERT_TRUE(frame.IsFullScreen());
    for (const int command : kBarCommands) {
        if (frame.findChild<CControlBar*>(QString::number(command))->isHidden()) {
            frame.OnCommand(command);
        }
    }
}

std::vector<std::pair<CControlBar*, QRect>> ShownFloatingFrames(const CMainFrame& frame)
{
    std::vector<std::pair<CControlBar*, QRect>> frames;
    for (CControlBar* bar : frame.GetBars()) {
        if (bar->isFloating() && bar->GetFloatingFrame()->isVisible()) {
            frames.emplace_back(bar, bar->GetFloatingFrame()->geometry());
        }
    }
    return frames;
}

std::uint32_t WindowOf(const CControlBar& bar)
{
    return std::uint32_t(bar.GetFloatingFrame()->internalWinId());
}

FreshProgramsUnderX::FreshProgramsUnderX(QSize screen, const std::string& profile, const std::string& vdb)
    : m_session(screen), m_display("DISPLAY", m_session.Display()), m_platform("QT_QPA_PLATFORM", "xcb"),
      m_profile(kProfileVariable, profile), m_vdb(kVdbVariable, vdb),
      m_windowManager(kWindowManagerVariable, std::to_string(m_session.WindowManager()))
{}

std::optional<std::string> FreshProgramsUnderX::Run(const std::string& name) const
{
    const std::optional<std::string> reply = RunCaseInFreshProcess(name);
    // A program that ended while it held the window manager did not let it go.
    kill(m_session.WindowManager(), SIGCONT);
    return reply;
}

bool FreshProgramsUnderX::Start(ProgramOnSample& program)
{
    CProfile::UseFile(std::getenv(kProfileVariable));
    return program.Start() && program.app->OpenVdbByPath(std::getenv(kVdbVariable));
}

pid_t FreshProgramsUnderX::WindowManager()
{
    return pid_t(std::atoi(std::getenv(kWindowManagerVariable)));
}
