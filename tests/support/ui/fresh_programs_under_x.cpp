#include "support/ui/fresh_programs_under_x.h"

#include "platform/profile.h"
#include "shell/app/zennorith_app.h"
#include "support/child_process.h"

#include <csignal>
#include <cstdlib>

namespace {

// What the parent gives the program it starts afresh: the kept profile, and the VDB to open.
constexpr const char* kProfileVariable = "ZNR_UNDER_X_PROFILE";
constexpr const char* kVdbVariable = "ZNR_UNDER_X_VDB";
constexpr const char* kWindowManagerVariable = "ZNR_UNDER_X_WINDOW_MANAGER";

} // namespace

FreshProgramsUnderX::FreshProgramsUnderX(QSize screen, const std::string& profile, const std::string& vdb,
                                         XWindowManager manager)
    : m_session(screen, manager), m_display("DISPLAY", m_session.Display()),
      m_platform("QT_QPA_PLATFORM", "xcb"), m_profile(kProfileVariable, profile), m_vdb(kVdbVariable, vdb),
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
