#pragma once

#include "support/ui/program_on_sample.h"
#include "support/ui/scoped_variable.h"
#include "support/ui/x_session.h"

#include <QSize>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// An X server of the test's own with a window manager, on which cases of this test program run in
// fresh processes of their own, each the program on the profile and VDB given.
class FreshProgramsUnderX
{
public:
    FreshProgramsUnderX(QSize screen, const std::string& profile, const std::string& vdb,
                        XWindowManager manager = XWindowManager::kOpenbox);
    FreshProgramsUnderX(const FreshProgramsUnderX&) = delete;
    FreshProgramsUnderX& operator=(const FreshProgramsUnderX&) = delete;

    bool IsRunning() const { return m_session.IsRunning(); }
    // The monitors of the session's screen (XSession::SetMonitors).
    bool SetMonitors(const std::vector<QRect>& monitors) { return m_session.SetMonitors(monitors); }
    // What the case ("Suite.Case") replied; nothing when its process did not end normally. The window
    // manager goes on whatever the case left it in.
    std::optional<std::string> Run(const std::string& name) const;

    // In the fresh process: the program started on the profile given, with the VDB given open.
    static bool Start(ProgramOnSample& program);
    // In the fresh process: the window manager's process.
    static pid_t WindowManager();

private:
    XSession m_session;
    ScopedVariable m_display;
    ScopedVariable m_platform;
    ScopedVariable m_profile;
    ScopedVariable m_vdb;
    ScopedVariable m_windowManager;
};
