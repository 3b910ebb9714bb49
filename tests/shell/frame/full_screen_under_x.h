#pragma once

// What the full-screen tests share: a screen of the test's choosing for the program's placement, the
// bridge sample imported, and the program started afresh, again and again, on an X server of the
// test's own with a window manager, on the profile the test kept (support/ui/fresh_programs_under_x.h).
#include "shell/bridge_sample.h"
#include "shell/frame/control_bar.h"
#include "shell/frame/main_frame.h"
#include "support/ui/fresh_programs_under_x.h"
#include "support/ui/program_on_sample.h"

#include <QRect>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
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

// The bridge sample imported; the program then started afresh on its layout, on a screen of the size
// given under a window manager, as often as the test asks: each start runs the case `tries` (see
// TryUnderX), told its step in the variable given.
class BridgeSampleUnderX : public testing::Test
{
protected:
    BridgeSampleUnderX(QSize screen, const char* tries, const char* stepVariable)
        : m_screen(screen), m_tries(tries), m_stepVariable(stepVariable)
    {}
    void SetUp() override;

    // What the case replied to `step`.
    std::string Start(const std::string& step);
    // The following starts run under this window manager, on an X server of their own.
    bool UseWindowManager(XWindowManager manager);

    BridgeSample bridge;

private:
    QSize m_screen;
    const char* m_tries;
    const char* m_stepVariable;
    std::optional<FreshProgramsUnderX> m_programs;
};

// In the fresh process a BridgeSampleUnderX start runs: the program on the kept layout, with its own
// dialogs and windows, replies what `step` returns; it ends with No to saving the VDB, its bars' layout
// stored.
void TryUnderX(const std::function<std::string(CMainFrame&, const XConnection&)>& step);

// The window's X window.
std::uint32_t Id(const QWidget& window);
// The main window shown and framed: the program knows where it lies on the X server.
bool ShownAtItsPlace(const CMainFrame& frame, const XConnection& x);

// The static graph window opened from the Graph bar, the first source ticked in its range dialog.
void OpenStaticGraph(CMainFrame& frame);

// Full screen with the Time Ruler, Playback and Graph bars shown, as the "View" toolbar shows them.
void EnterWithBarsShown(CMainFrame& frame);

// Each shown floating bar, in its floating frame.
std::vector<std::pair<CControlBar*, QRect>> ShownFloatingFrames(const CMainFrame& frame);
// The window a floating bar shows in on the X server: its floating frame's.
std::uint32_t WindowOf(const CControlBar& bar);
