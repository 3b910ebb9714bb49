/*
 * Checks that enabled commands have an effect a user can notice. The program's state is written
 * out as text before and after a command runs, and two equal texts mean that it did nothing. A
 * restoring step comes before each command, since the previous one may have closed, moved or
 * started something. While a command runs, a timer closes modal windows and records them, so a
 * dialog counts as an effect and cannot hold up the test. The same comparison serves the commands
 * registered with the frame and the items of a text window's context menu.
 */
#include "channels/channel.h"
#include "channels/ui/text_view.h"
#include "core/view_classes.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/control_bar.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/main_view.h"
#include "shell/frame/my_bar.h"
#include "shell/frame/sub_main_view.h"
#include "shell/program_road.h"
#include "shell/ruler/ruler.h"
#include "support/expect_message_boxes.h"

#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <tuple>

namespace {

// Everything of the program a user can see or find afterwards, as text: a command that changes
// none of it did nothing.
std::string Seen(CMainFrame& frame, IZennorith& root, const std::vector<std::string>& opened,
                 std::size_t boxes)
{
    std::ostringstream seen;
    seen << "dialogs " << opened.size() << " boxes " << boxes << "\n";
    // The flags follow the id directly: an enabled, checked command 32776 gives "32776ec ", a
    // disabled, unchecked one "32776 ". A command that only toggles its own check mark therefore
    // still changes the text.
    for (const int id : frame.GetCommands().GetIds()) {
        const QAction* action = frame.GetCommands().Find(id);
        seen << id << (action->isEnabled() ? "e" : "") << (action->isChecked() ? "c" : "") << " ";
    }
    seen << "\n";
    // Pane 0 is left out, so a change to that pane alone does not count as an effect.
    for (int pane = 1; pane < frame.GetStatusBar()->GetPaneCount(); ++pane) {
        std::string text;
        COLORREF background = 0;
        COLORREF colour = 0;
        int value = 0;
        frame.GetStatusBar()->GetPaneText(pane, text);
        frame.GetStatusBar()->GetPaneColors(pane, background, colour);
        frame.GetStatusBar()->GetPaneValue(pane, value);
        seen << text << "/" << background << "/" << colour << "/" << value << " ";
    }
    const CRulerModel& ruler = frame.GetRuler()->Model();
    seen << "\nruler " << ruler.GetVisibleStart().Milliseconds() << " "
         << ruler.GetVisibleEnd().Milliseconds() << " " << ruler.GetPosition().Milliseconds() << " "
         << ruler.GetDataEnd().Milliseconds() << "\n";
    const QRect geometry = frame.geometry();
    seen << "frame " << frame.windowTitle().toStdString() << " " << frame.IsFullScreen() << frame.IsSplit()
         << frame.IsRightPaneActive() << " " << geometry.x() << "," << geometry.y() << "," << geometry.width()
         << "," << geometry.height() << " visible " << frame.isVisible() << "\n";
    for (CControlBar* bar : frame.GetBars()) {
        seen << bar->isVisible() << bar->isFloating();
    }
    seen << frame.GetStatusBar()->isVisible() << "\n";
    // Passing false starts the walk over the child windows and true continues it, until null ends
    // it.
    for (CChildWnd* window = frame.NextFrameChild(false); window; window = frame.NextFrameChild(true)) {
        const QRect place = window->geometry();
        seen << window->windowTitle().toStdString() << " " << place.x() << "," << place.y() << ","
             << place.width() << "," << place.height() << " " << window->isVisible()
             << window->GetCaptionFlag() << window->IsMaximized() << window->IsMinimized() << " level "
             << window->GetZoomLevel();
        if (const CBaseWnd* view = window->GetView()) {
            seen << " kind " << view->GetViewClassIndex();
        }
        // Selecting or clearing lines may change nothing else here, so a text window also reports
        // its line counts.
        if (const auto* text = qobject_cast<const CTextView*>(window->GetView())) {
            seen << " lines " << text->GetLineBuffer().GetCount() << " selected "
                 << text->GetLineBuffer().GetSelectedCount();
        }
        seen << "\n";
    }
    // Catches windows that are not modal, which the closing timer leaves alone. The frame is
    // skipped because it has its own line above.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != &frame && widget->isVisible()) {
            seen << "window " << widget->metaObject()->className() << " "
                 << widget->windowTitle().toStdString() << "\n";
        }
    }
    seen << "clipboard " << QApplication::clipboard()->text().toStdString() << "\n";
    const IVdb* vdb = root.GetVdb();
    const IEventLoader* loader = root.GetEventLoader();
    // Without a VDB or a loader the flags read 0 and so does the mode, so the text can be taken in
    // a closed program too.
    seen << "vdb " << (vdb && vdb->IsOpen()) << " playing " << (loader && loader->IsPlaying()) << " mode "
         << (loader ? loader->GetMode() : 0) << "\n";
    // What a command writes is found afterwards in the VDB's directory.
    if (vdb && vdb->IsOpen()) {
        // With an error code, a directory that cannot be opened yields no entries instead of
        // throwing. The write time is included so that rewriting an existing file shows even when
        // no name is added.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(vdb->GetDirectoryPath(), error)) {
            seen << entry.path().filename().string() << " "
                 << entry.last_write_time(error).time_since_epoch().count() << "\n";
        }
    }
    return seen.str();
}

// With the program's own dialogs: every command that is enabled, in a closed and in an open VDB,
// and every enabled item of a text window's context menu does something a user sees, or opens a
// dialog (which the test closes at once).
class DeadCommands : public ProgramRoad
{
protected:
    void SetUp() override
    {
        ProgramRoad::SetUp();
        StartProgram(nullptr);
        sample = ImportSampleIntoStore();
        ASSERT_FALSE(sample.empty());
        // Opened once, the sample is a recent VDB.
        ASSERT_TRUE(app->OpenVdbByPath(sample));
        app->CloseVdb(CZennorithApp::kCloseDiscard);
        // Whatever modal window a command opens is seen and closed.
        QObject::connect(&m_closer, &QTimer::timeout, [this] {
            // One modal window is handled per tick; if closing it brings up another, a later tick
            // takes that one.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened.push_back(modal->metaObject()->className());
                if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                    // Rejecting ends the dialog as Cancel would, so the command goes on along its
                    // cancelled path.
                    dialog->reject();
                } else {
                    modal->close();
                }
            }
        });
        m_closer.setInterval(10);
    }
    void Closed()
    {
        if (frame->IsFullScreen()) {
            frame->SetFullScreen(5);
        }
        app->CloseVdb(CZennorithApp::kCloseDiscard);
        Settle();
    }
    // The sample open and stopped, one pane, normal layout, a text window on top.
    void OpenStopped()
    {
        // A VDB that is already open stays open, so what earlier commands did to its windows
        // carries over; the steps below put back only playback, full screen, the split and the
        // bars.
        if (!IsOpen()) {
            ASSERT_TRUE(app->OpenVdbByPath(sample));
        }
        if (Playing()) {
            Action(32779)->trigger();
        }
        if (frame->IsFullScreen()) {
            frame->SetFullScreen(5);
        }
        frame->Unsplit();
        for (CControlBar* bar : frame->GetBars()) {
            bar->setVisible(bar != frame->GetTextBar() &&
                            bar != frame->GetToolBar(CMainFrame::kFullScreenViewToolBarId));
        }
        frame->GetStatusBar()->show();
        // An active data window left by an earlier command is kept as it is.
        if (!frame->GetActiveDataWindow()) {
            TextWindow();
        }
        Settle();
    }
    // Returns the error channel's window, opened if need be and raised, or null when there is no
    // such channel or its frame is not a CChildWnd.
    CChildWnd* TextWindow()
    {
        CChannel* errors = Channels()->GetErrorChannel();
        if (!errors) {
            return nullptr;
        }
        if (!errors->IsWindowOpen()) {
            errors->ShowWindow(true);
        }
        auto* window = dynamic_cast<CChildWnd*>(errors->GetFrame());
        if (window) {
            window->RaiseToTop();
        }
        return window;
    }
    // Runs the command as a user would; false when it left everything as it was.
    bool Acts(const std::function<void()>& run)
    {
        // The dialogs recorded so far are part of the snapshot, so a command whose sole effect is
        // a dialog differs by its count, for example "dialogs 3" before and "dialogs 4" after.
        const std::string before = Seen(*frame, *root, opened, boxes.boxes.size());
        // The timer must run before the command does: a modal dialog keeps run() from returning
        // until something closes it, and the timer still fires in the dialog's own event loop.
        m_closer.start();
        run();
        Settle();
        m_closer.stop();
        return Seen(*frame, *root, opened, boxes.boxes.size()) != before;
    }
    // Tries each registered command from the state that restore sets up, leaving the ids in last
    // to the end.
    void Sweep(const std::function<void()>& restore, const std::vector<int>& last)
    {
        std::vector<int> ids = frame->GetCommands().GetIds();
        // The partition is stable, so both groups keep their registered order: ids 5, 32787, 7
        // with 32787 in last become 5, 7, 32787.
        std::stable_partition(ids.begin(), ids.end(), [&last](int id) {
            return std::find(last.begin(), last.end(), id) == last.end();
        });
        for (const int id : ids) {
            restore();
            // The menu is refilled after every restore and lives until the command has run.
            QMenu recent;
            int first = 0;
            app->FillRecentVdbMenu(&recent, first);
            // The enabled state must be refreshed after restoring, or the check below would judge
            // the command by the state its predecessor left.
            frame->UpdateCommandUI();
            if (!Action(id)->isEnabled()) {
                continue;
            }
            // Counts only enabled commands. The tests demand a minimum, as a sweep that skipped
            // everything would otherwise pass.
            ++tried;
            EXPECT_TRUE(Acts([this, id] { Action(id)->trigger(); }))
                << id << " \"" << Action(id)->text().toStdString() << "\" does nothing";
        }
    }

    std::string sample;
    // Class names of the modal windows closed so far. The list only grows, so its size is enough
    // to show that a new one came.
    std::vector<std::string> opened;
    int tried = 0;

private:
    QTimer m_closer;
};

TEST_F(DeadCommands, EveryEnabledCommandWithoutAVdbActs)
{
    const ExpectMessageBoxes expectBoxes;
    Sweep([this] { Closed(); }, {CMainFrame::kExitCommand});
    EXPECT_GE(tried, 5);
}

TEST_F(DeadCommands, EveryEnabledCommandWithTheSampleOpenActs)
{
    const ExpectMessageBoxes expectBoxes;
    // A question answered No wherever one comes.
    boxes.answers = std::deque<int>(200, IDNO);
    // These two run after all the others, so whatever they close or end cannot affect the rest of
    // the sweep.
    Sweep([this] { OpenStopped(); }, {32787, CMainFrame::kExitCommand});
    EXPECT_GE(tried, 20);
    // Shows that the timer did meet modal windows during the sweep.
    EXPECT_FALSE(opened.empty());
}

TEST_F(DeadCommands, EveryEnabledItemOfATextWindowsContextMenuActs)
{
    // The return type is spelled out because the lambda returns both nullptr and a pointer, from
    // which no common type is deduced.
    const ExpectMessageBoxes expectBoxes;
    // The System errors window with lines, the first of them selected, on top.
    const auto prepared = [this]() -> CChildWnd* {
        OpenStopped();
        CChildWnd* window = TextWindow();
        auto* text = window ? qobject_cast<CTextView*>(window->GetView()) : nullptr;
        if (!text) {
            return nullptr;
        }
        // With fewer than two lines, a short playback is run to bring some in, then stopped again.
        if (text->GetLineBuffer().GetCount() < 2) {
            Action(32776)->trigger();
            Tick(50);
            Action(32779)->trigger();
        }
        // The old selection is cleared first, so that what the previous item selected does not add
        // to the first line.
        text->GetLineBuffer().SelectAll(false);
        text->GetLineBuffer().SelectRange(0, 0, true);
        Settle();
        return window;
    };
    CChildWnd* window = prepared();
    ASSERT_NE(window, nullptr);
    const std::unique_ptr<QMenu> menu = window->BuildContextMenu();
    ASSERT_NE(menu, nullptr);
    // Only ids are kept from this menu, since its items and even the window may not outlast the
    // commands run below.
    std::vector<int> ids;
    for (const QAction* item : menu->actions()) {
        if (!item->isSeparator() && item->isEnabled()) {
            ids.push_back(GetCommandId(item));
        }
    }
    EXPECT_GE(ids.size(), 5U);
    for (const int id : ids) {
        CChildWnd* shown = prepared();
        ASSERT_NE(shown, nullptr);
        // The menu is built anew from the prepared window, and the item must be there and enabled
        // again; otherwise the preparation did not bring back the state in which the ids were
        // collected.
        const std::unique_ptr<QMenu> fresh = shown->BuildContextMenu();
        const QList<QAction*> items = fresh->actions();
        const auto found = std::find_if(items.begin(), items.end(),
                                        [id](const QAction* item) { return GetCommandId(item) == id; });
        ASSERT_NE(found, items.end()) << id;
        ASSERT_TRUE((*found)->isEnabled()) << id;
        // The command goes straight to the window instead of through the menu item; the menu stays
        // alive because the failure message reads the item's text.
        EXPECT_TRUE(Acts([shown, id] { shown->OnCommand(id); }))
            << id << " \"" << (*found)->text().toStdString() << "\" does nothing";
    }
}

} // namespace
