#pragma once

// What the full-screen tests share: a screen of the test's choosing for the program's placement, the
// bridge sample imported, and the program started afresh, again and again, on an X server of the
// test's own with a window manager, on the profile the test kept.
#include "shell/bridge_sample.h"
#include "shell/frame/control_bar.h"
#include "shell/frame/main_frame.h"
#include "support/ui/program_on_sample.h"
#include "support/ui/x_session.h"

#include <QRect>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

std::string Text(const QRect& r);

// The program's screen for as long as it lives.
class Screen
{
public:
    explicit Screen(QSize size) { Use(size); }
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    static void Use(QSize size);
};

// A variable of this process's environment, for as long as it lives.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const std::string& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

// The program with its own dialogs on the bridge sample, imported with File > Import.
struct BridgeSample
{
    bool StartAndImport();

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
void EnterWithBarsShown(CMainFrame& frame);

// Each shown floating bar, in its floating frame.
std::vector<std::pair<CControlBar*, QRect>> ShownFloatingFrames(const CMainFrame& frame);
// The window a floating bar shows in on the X server: its floating frame's.
std::uint32_t WindowOf(const CControlBar& bar);

// An X server of the test's own with a window manager, on which cases of this test program run in
// fresh processes of their own, each the program on the profile and VDB given.
class FreshProgramsUnderX
{
public:
    FreshProgramsUnderX(QSize screen, const std::string& profile, const std::string& vdb);
    FreshProgramsUnderX(const FreshProgramsUnderX&) = delete;
    FreshProgramsUnderX& operator=(const FreshProgramsUnderX&) = delete;

    bool IsRunning() const { return m_session.IsRunning(); }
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
