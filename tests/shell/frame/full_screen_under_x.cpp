/*
 * Runs the full-screen tests' program in two ways: inside the test process on pretended screen
 * metrics, and in fresh processes on a real X server. The fixture imports the sample in process,
 * stops that program, then hands its profile and VDB path to the processes it starts. Each such
 * process goes through TryUnderX, whose reply string comes back as the result of Start. The
 * remaining functions drive the full-screen bars and report their frames and X windows.
 */
#include "shell/frame/full_screen_under_x.h"

#include "core/ivdb.h"
#include "platform/message_box.h"
#include "shell/frame/command_map.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/system_metrics.h"
#include "support/child_process.h"
#include "support/expect_message_boxes.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

constexpr int kImportCommand = 32788;
constexpr int kGraphWindowCommand = 32854;
constexpr const char* kRangeDialog = "228";
constexpr const char* kSourceTree = "1070";
// The bars the full-screen "View" toolbar shows and hides.
constexpr int kBarCommands[] = {CMainFrame::kRulerBarId, CMainFrame::kPlaybackToolBarId,
                                CMainFrame::kGraphToolBarId};

} // namespace

std::string Text(const QRect& r)
{
    // QRect(10, 20, 300, 40) gives "10,20 300x40".
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Nothing is saved on construction, so a Screen inside another does not bring back the outer one's
// size.
Screen::~Screen()
{
    ResetSystemMetrics();
}

void Screen::Use(QSize size)
{
    SYSTEM_METRICS metrics = GetSystemMetrics();
    metrics.screenWidth = size.width();
    metrics.screenHeight = size.height();
    metrics.workAreas = {QRect(QPoint(0, 0), size)};
    SetSystemMetrics(metrics);
}

bool BridgeSample::StartAndImport()
{
    // The dialogs go in before the start, but their owner can be set only after it, when the frame
    // exists.
    program.programDialogs = &dialogs;
    if (!program.Start()) {
        return false;
    }
    dialogs.SetOwner(program.frame);
    program.frame->OnCommand(kImportCommand);
    // The command returns no outcome, so an open VDB is the sign that the import worked.
    return program.root->GetVdb() && program.root->GetVdb()->IsOpen();
}

void BridgeSampleUnderX::SetUp()
{
    if (const std::string missing = XSession::MissingPrograms(); !missing.empty()) {
        GTEST_SKIP() << missing << " not installed: no X server with a window manager to run the program on";
    }
    ASSERT_TRUE(bridge.StartAndImport());
    bridge.program.Stop();
    m_programs.emplace(m_screen, bridge.program.environment.Path("profile.ini"), bridge.vdbPath);
    ASSERT_TRUE(m_programs->IsRunning()) << "Xvfb and openbox did not come up";
}

bool BridgeSampleUnderX::UseWindowManager(XWindowManager manager)
{
    m_programs.reset();
    // The profile is not copied: whatever one start stores in it, the next one finds, under
    // another window manager too.
    m_programs.emplace(m_screen, bridge.program.environment.Path("profile.ini"), bridge.vdbPath, manager);
    return m_programs->IsRunning();
}

std::string BridgeSampleUnderX::Start(const std::string& step)
{
    // Must outlive Run, so that the process started inherits the step.
    const ScopedVariable stepVariable(m_stepVariable, step);
    return m_programs->Run(m_tries).value_or("the program ended");
}

std::uint32_t Id(const QWidget& window)
{
    return std::uint32_t(window.internalWinId());
}

bool ShownAtItsPlace(const CMainFrame& frame, const XConnection& x)
{
    // As long as a window manager may take on a loaded machine.
    constexpr int kBoundMs = 15000;
    // Being shown is not enough: the X server's position must also match the one Qt believes in.
    return WaitUntil(
        [&] { return x.IsShown(Id(frame)) && x.PlaceOf(Id(frame)) == frame.mapToGlobal(QPoint()); },
        kBoundMs);
}

void TryUnderX(const std::function<std::string(CMainFrame&, const XConnection&)>& step)
{
    ProgramDialogs dialogs{[](DlgDatabaseImportData&) { return false; }};
    ProgramOnSample program;
    program.programDialogs = &dialogs;
    program.ownWindows = true;
    ASSERT_TRUE(FreshProgramsUnderX::Start(program));
    CMainFrame& frame = *program.frame;
    dialogs.SetOwner(&frame);
    const XConnection x;
    ASSERT_TRUE(x.IsOpen());
    const std::string reply = step(frame, x);
    const ExpectMessageBoxes expect;
    program.boxes.answers = {IDNO};
    frame.GetCommands().Execute(CMainFrame::kExitCommand);
    // Sent after the exit command, so a program that dies while closing gives no reply.
    ReplyToParent(reply);
}

void OpenStaticGraph(CMainFrame& frame)
{
    // The command below blocks in the modal dialog's own event loop, so the timer that answers it
    // must already be running.
    QTimer taker;
    QObject::connect(&taker, &QTimer::timeout, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->objectName() == kRangeDialog) {
            if (auto* sources = dialog->findChild<QTreeWidget*>(kSourceTree)) {
                for (QTreeWidgetItemIterator it(sources); *it; ++it) {
                    // Rows without a check state cannot be ticked and are passed over.
                    if ((*it)->data(0, Qt::CheckStateRole).isValid()) {
                        (*it)->setCheckState(0, Qt::Checked);
                        break;
                    }
                }
            }
            // Accepted even when nothing was ticked; otherwise the command would never return.
            dialog->accept();
        }
    });
    taker.start(10);
    frame.OnCommand(kGraphWindowCommand);
}

void EnterWithBarsShown(CMainFrame& frame)
{
    frame.OnCommand(CMainFrame::kFullScreenCommand);
    ASSERT_TRUE(frame.IsFullScreen());
    for (const int command : kBarCommands) {
        // The command toggles, so sending it for a bar already shown would hide it.
        if (frame.findChild<CControlBar*>(QString::number(command))->isHidden()) {
            frame.OnCommand(command);
        }
    }
}

std::vector<std::pair<CControlBar*, QRect>> ShownFloatingFrames(const CMainFrame& frame)
{
    std::vector<std::pair<CControlBar*, QRect>> frames;
    for (CControlBar* bar : frame.GetBars()) {
        // The floating frame is asked for only once the bar is known to float.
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
