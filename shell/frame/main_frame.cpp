/*
 * Builds the main window and keeps its commands, bars, panes and full-screen state in step. The
 * constructor sets up the command map before the menus and bars, and registers the frame with the
 * global accessors last; the destructor takes those registrations back first. Command states are
 * refreshed before the event loop waits, when a menu opens and on request. Commands for data
 * windows look up the active window when they run, so no window pointer is kept between calls. A
 * count of data windows decides when full screen ends by itself, and m_closing suspends that rule
 * while the frame closes.
 */
#include "shell/frame/main_frame.h"

#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "dialogs/properties/channel_properties.h"
#include "shell/channel_page_factories.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/command_map.h"
#include "shell/frame/ext_dlg_bar.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/frame_margins.h"
#include "shell/frame/iaudio_bar.h"
#include "shell/frame/main_menu.h"
#include "shell/frame/main_view.h"
#include "shell/frame/my_bar.h"
#include "shell/frame/sub_main_view.h"
#include "shell/frame/znr_splitter.h"
#include "shell/ruler/ruler.h"
#include "shell/system_metrics.h"

#include "channels/ui/base_wnd.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>
#include <utility>

namespace {

constexpr int kScFullScreen = 0x1070;

// Shift+F10 and the Menu key, the platform's keys for a context menu.
bool IsContextMenuKey(const QKeyEvent& event)
{
    // Qt adds KeypadModifier to keys from the keypad; without the mask they would not compare
    // equal to the plain modifiers.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// The pages a key moves on, as between a tab widget's pages: Ctrl+PgDn and Ctrl+Tab one on,
// Ctrl+PgUp and Ctrl+Shift+Tab one back; 0 for any other key.
int PageStepOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (event.key()) {
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
            return 1;
        case Qt::Key_PageUp:
        case Qt::Key_Backtab:
            return -1;
        default:
            return 0;
        }
    }
    // Qt usually reports Shift+Tab as Key_Backtab, but both codes are accepted here.
    const bool backTab = event.key() == Qt::Key_Backtab || event.key() == Qt::Key_Tab;
    return modifiers == (Qt::ControlModifier | Qt::ShiftModifier) && backTab ? -1 : 0;
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent), m_commands(std::make_unique<CCommandMap>()),
      m_channelProperties(std::make_unique<CChannelProperties>())
{
    RegisterChannelPages(*m_channelProperties);
    setDockOptions(AllowNestedDocks);
    m_splitter = new CZnrSplitter(this);
    setCentralWidget(m_splitter);
    CreateCommands();
    FillMenuBar(menuBar(), MainMenuItems(), *m_commands);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
    }
    ConnectPopups();
    // Without its bars the frame stops here: m_created is not set, and the frame is not registered
    // with any of the accessors below.
    if (!CreateBars()) {
        return;
    }
    DockBarsNormal();
    // The default docking comes first, so that the stored state is applied on top of it.
    LoadBarState(kBarsSection);
    m_rulerBar->OnInitialUpdate();
    m_viewToolBar->SetClosable(true);
    UpdateModeIndicator();
    // This follows LoadBarState, so the text bar starts hidden whatever the stored state says.
    m_textBar->hide();
    ShowPanes(false);
    // The first size, before a place is kept: the frame fits the screen it opens on.
    resize(QSize(1024, 700).boundedTo(WorkAreaFor(frameGeometry()).size().shrunkBy(FrameMargins(*this))));
    m_style = windowFlags();
    UpdateCommandUI();
    // Whatever an input, a command or a closing dialog changed, every bar shows what can be done
    // before the program waits again. A modal dialog's loop leaves the frame alone, as its commands
    // are out of reach then and their state may be half made.
    m_idleUpdate =
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (!QApplication::activeModalWidget()) {
                UpdateCommandUI();
            }
        });
    m_created = true;
    FollowScreens();
    SetChannelWindows(this);
    SetChannelStatus(this);
    SetPlaybackDisplay(this);
    SetChannelProperties(m_channelProperties.get());
}

CMainFrame::~CMainFrame()
{
    // Qt would cut this connection only in QObject's destructor, after m_commands is gone, so it
    // has to be cut here.
    disconnect(m_idleUpdate);
    // Each accessor is cleared only while it still points here, so an object registered later
    // keeps its place.
    if (GetChannelStatus() == this) {
        SetChannelStatus(nullptr);
    }
    if (GetPlaybackDisplay() == this) {
        SetPlaybackDisplay(nullptr);
    }
    if (GetChannelWindows() == this) {
        SetChannelWindows(nullptr);
    }
    if (GetChannelProperties() == m_channelProperties.get()) {
        SetChannelProperties(nullptr);
    }
    // The data windows go while the frame is whole, and none of them is counted as a close.
    m_closing = true;
    const QList<CChildWnd*> frames = findChildren<CChildWnd*>();
    qDeleteAll(frames);
    // The bars and menus go after the commands; what they still signal must not reach the frame.
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
    }
    CloseWaitBox();
    // The loop relies on SetWaitCursor(false) lowering m_waitCursors at each call.
    while (m_waitCursors > 0) {
        SetWaitCursor(false);
    }
}

void CMainFrame::CreateCommands()
{
    // `bar` is a function and not a pointer, because the commands are created before CreateBars
    // has made the bars. The member is read when the command runs or is updated, and a null bar
    // shows as unchecked.
    const auto toggle = [this](int id, auto bar) {
        m_commands->SetHandler(
            id, [this, bar] { ToggleBar(bar()); },
            [bar](CCmdUI& state) { state.SetCheck(bar() && !bar()->isHidden()); });
    };
    toggle(kVdbToolBarId, [this]() -> QWidget* { return m_vdbToolBar; });
    toggle(kPlaybackToolBarId, [this]() -> QWidget* { return m_playbackToolBar; });
    toggle(kRulerBarId, [this]() -> QWidget* { return m_rulerBar; });
    toggle(kViewToolBarId, [this]() -> QWidget* { return m_viewToolBar; });
    toggle(kGraphToolBarId, [this]() -> QWidget* { return m_graphToolBar; });
    toggle(kAudioBarId, [this]() -> QWidget* { return m_audioBar; });
    toggle(kStatusBarId, [this]() -> QWidget* { return m_statusBar; });
    // Exit takes the same way as the window's close button, through closeEvent, so m_closeVdb can
    // still refuse it.
    m_commands->SetHandler(kExitCommand, [this] { close(); });
    m_commands->SetHandler(
        kSecondScreenCommand, [this] { OnSecondScreen(); },
        [this](CCmdUI& state) { state.Enable(CanSecondScreen()); });
    m_commands->SetHandler(
        kToggleMyBarCommand, [this] { ToggleBar(m_textBar); }, [](CCmdUI& state) { state.Enable(false); });
    m_commands->SetHandler(
        kSplitCommand, [this] { OnSplit(); },
        [this](CCmdUI& state) {
            const bool open = OpenVdb() != nullptr;
            state.Enable(open);
            state.SetCheck(open && IsSplit());
        });
    const auto anyDataWindow = [this](CCmdUI& state) {
        const CSubMainView* pane = ActivePane();
        state.Enable(pane && pane->GetDesktop()->TopDataWindow());
    };
    m_commands->SetHandler(
        kCascadeCommand, [this] { OnCascade(); }, anyDataWindow);
    m_commands->SetHandler(
        kTileCommand, [this] { OnTile(); }, anyDataWindow);
    CreatePaneViewCommands();
    // The ruler bar's buttons; each acts only where it shows another range.
    const struct
    {
        int id;
        double factor;
    } zooms[] = {{kWholeRangeButton, -1.0}, {kDoubleRangeButton, 2.0}, {kHalveRangeButton, 0.5}};
    for (const auto& zoom : zooms) {
        // The factor is captured by value, since the `zooms` array is gone by the time a handler
        // runs.
        m_commands->SetHandler(
            zoom.id,
            [this, factor = zoom.factor] {
                if (m_ruler) {
                    m_ruler->Model().Zoom(factor);
                }
            },
            [this, factor = zoom.factor](CCmdUI& state) {
                state.Enable(m_ruler && m_ruler->Model().ZoomChanges(factor));
            });
    }
    m_commands->SetHandler(
        kLeaveFullScreenCommand,
        [this] {
            if (IsFullScreen()) {
                SetFullScreen(5);
            }
        },
        [this](CCmdUI& state) { state.Enable(IsFullScreen()); });
}

void CMainFrame::CreatePaneViewCommands()
{
    // Each goes to the active data window of the active pane; without one it is disabled.
    const auto top = [this] { return GetActiveDataWindow(); };
    const auto disabled = [](CCmdUI& state) { state.Enable(false); };
    const struct
    {
        int id;
        void (CChildWnd::*send)();
        void (CChildWnd::*update)(CCmdUI&) const;
    } windowCommands[] = {{kShrinkWindowCommand, &CChildWnd::SendZoomDown, &CChildWnd::OnUpdateZoomDown},
                          {kGrowWindowCommand, &CChildWnd::SendZoomUp, &CChildWnd::OnUpdateZoomUp},
                          {kCaptionCommand, &CChildWnd::SendCaptionToggle, &CChildWnd::OnUpdateCaption}};
    // Each row pairs the method that carries out a command with the one that reports its state.
    // Both member pointers are copied into the lambdas, as the table is local.
    for (const auto& command : windowCommands) {
        m_commands->SetHandler(
            command.id,
            [top, send = command.send] {
                if (CChildWnd* frame = top()) {
                    (frame->*send)();
                }
            },
            [top, disabled, update = command.update](CCmdUI& state) {
                if (const CChildWnd* frame = top()) {
                    (frame->*update)(state);
                } else {
                    disabled(state);
                }
            });
    }
    m_commands->SetHandler(
        kFullScreenCommand,
        [this, top] {
            // Without an active window full screen cannot be entered, but it can still be left.
            if (!top() && !m_fullScreen) {
                return;
            }
            SetFullScreen(6);
            // The active window is looked up again after the switch, so the one refreshed is the
            // one active then.
            if (CChildWnd* frame = top()) {
                frame->RefreshFrame();
            }
        },
        [this, top](CCmdUI& state) {
            if (IsSplit()) {
                state.Enable(false);
                return;
            }
            const CChildWnd* frame = top();
            state.SetCheck(m_fullScreen);
            // In full screen the command stays enabled, so that there is a way back. Entering
            // needs a counted data window and the active window's consent.
            state.Enable(m_fullScreen ||
                         (m_dataWindowCount >= 1 && frame && frame->CanDoCommand(kScFullScreen)));
        });
    for (const int id : {32878, 32944, 32941, 32943, 32953, 32951, 32949, 32952}) {
        m_commands->SetHandler(
            id,
            [this, id] {
                // The command goes to the active pane's desktop, 0 for the left pane and 1 for the
                // right, while its state comes from the active data window.
                if (CMainView* desktop = GetPaneView(IsRightPaneActive() ? 1 : 0)) {
                    desktop->ForwardCommand(id);
                }
            },
            [top, disabled, id](CCmdUI& state) {
                if (const CChildWnd* frame = top()) {
                    frame->OnUpdateGraphCommand(id, state);
                } else {
                    disabled(state);
                }
            });
    }
}

void CMainFrame::keyPressEvent(QKeyEvent* event)
{
    // Esc leaves full screen, when nobody before the frame took it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && IsFullScreen()) {
        OnCommand(kLeaveFullScreenCommand);
        return;
    }
    // Both helpers return false when they have nothing to act on, and the key then goes on to
    // QMainWindow.
    if (IsContextMenuKey(*event) && OpenActiveWindowMenu()) {
        return;
    }
    if (const int step = PageStepOf(*event); step != 0 && StepPage(step)) {
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool CMainFrame::OpenActiveWindowMenu()
{
    CChildWnd* window = GetActiveDataWindow();
    if (!window) {
        return false;
    }
    window->ShowContextMenu(window->KeyMenuPlace());
    return true;
}

bool CMainFrame::StepPage(int step)
{
    const CSubMainView* pane = ActivePane();
    QTabBar* tabs = pane ? pane->GetTabStrip() : nullptr;
    if (!tabs || !tabs->isVisible() || tabs->count() < 2) {
        return false;
    }
    // Adding the count keeps the left side from going negative, as % would keep the sign: with 3
    // pages, index 0 and step -1 give (0 - 1 + 3) % 3 = 2, the last page.
    tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
    return true;
}

void CMainFrame::ToggleBar(QWidget* bar)
{
    if (bar) {
        // isHidden tells the bar's own state. isVisible is also false while the frame itself is
        // not shown, and the toggle would then show a bar it should hide.
        bar->setVisible(bar->isHidden());
    }
}

void CMainFrame::UpdateCommandUI()
{
    // Any direct update also settles a pending request: the timer already queued finds the flag
    // cleared and does nothing.
    m_commandUpdatePending = false;
    m_commands->Update();
}

void CMainFrame::RequestCommandUpdate()
{
    // However many requests come in before the event loop runs again, they share one update. With
    // `this` as its context, the timer call is dropped if the frame is destroyed first.
    if (m_commandUpdatePending) {
        return;
    }
    m_commandUpdatePending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_commandUpdatePending) {
            UpdateCommandUI();
        }
    });
}

CChildWnd* CMainFrame::GetActiveDataWindow() const
{
    const CSubMainView* pane = ActivePane();
    return pane ? pane->GetDesktop()->GetActiveFrame() : nullptr;
}

// Walks the data windows of the left pane and then, when split, of the right one.
// m_childCursorColumn keeps the pane between calls, so a walk must start with `next` false. With A
// and B on the left and C on the right, the calls false, true, true, true give A, B, C and null.
CChildWnd* CMainFrame::NextFrameChild(bool next)
{
    CChildWnd* frame = nullptr;
    if (!next) {
        m_childCursorColumn = 0;
        frame = GetPaneView(0) ? GetPaneView(0)->NextDataWindow(false) : nullptr;
    } else if (CMainView* desktop = GetPaneView(m_childCursorColumn)) {
        frame = desktop->NextDataWindow(true);
    }
    // This also covers an empty left pane on the first call, which then goes straight to the right
    // pane's first window.
    if (!frame && m_childCursorColumn == 0 && IsSplit()) {
        m_childCursorColumn = 1;
        frame = GetPaneView(1)->NextDataWindow(false);
    }
    return frame;
}

void CMainFrame::OnDataWindowCreated()
{
    ++m_dataWindowCount;
}

void CMainFrame::OnDataWindowDestroyed()
{
    if (m_dataWindowCount > 0) {
        --m_dataWindowCount;
    }
    // Whatever closed the last window (the window itself, a page switch, the close of the VDB), the
    // frame leaves full screen; only its own close keeps it, to be stored.
    if (m_dataWindowCount == 0 && m_fullScreen && !m_closing) {
        // Painting is held back until the bars and panes are back in place, so the steps between
        // do not show.
        setUpdatesEnabled(false);
        LeaveFullScreen();
        setUpdatesEnabled(true);
        update();
        // The refresh waits for the event loop, so the state callbacks do not run inside the
        // destruction that led here.
        RequestCommandUpdate();
    }
}

void CMainFrame::SecondScreen(int op)
{
    if (op == 6) {
        OnSecondScreen();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Set before m_closeVdb runs, as closing the VDB can destroy the last data window, and
    // OnDataWindowDestroyed would then leave full screen before its bar state is saved.
    m_closing = true;
    if (OpenVdb()) {
        if (IsSecondScreen()) {
            SecondScreen(6);
        }
        if (m_closeVdb && !m_closeVdb(0)) {
            // The close was refused and the frame lives on, so closing the last data window must
            // end full screen again.
            m_closing = false;
            event->ignore();
            return;
        }
    }
    SaveBarState(m_fullScreen ? kFullScreenBarsSection : kBarsSection);
    SavePlacement(kPlacementSection);
    // An accepted close only hides a widget unless it is set to delete itself, so the flag does
    // not stay set; the destructor sets it anew.
    m_closing = false;
    event->accept();
}

// Only kind 3 gets items; any other kind returns an empty menu. The menu has the frame as its
// parent, but the caller's pointer deletes it, which also removes it from the frame's children.
std::unique_ptr<QMenu> CMainFrame::BuildContextMenu(int kind)
{
    auto menu = std::make_unique<QMenu>(this);
    if (kind == 3) {
        FillMenu(menu.get(), BarsMenuItems(), *m_commands);
        // The constructor connects aboutToShow only for the menus of the menu bar, so the states
        // of this one are refreshed here.
        UpdateCommandUI();
    }
    return menu;
}

void CMainFrame::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu asked for by key belongs to the active data window; the bars menu opens only when
    // there is none.
    if (event->reason() == QContextMenuEvent::Keyboard && OpenActiveWindowMenu()) {
        return;
    }
    if (m_statusBar->geometry().contains(event->pos())) {
        event->ignore();
        return;
    }
    const std::unique_ptr<QMenu> menu = BuildContextMenu(3);
    // exec returns once the menu has closed, so the menu outlives its use.
    menu->exec(event->globalPos());
}

bool CMainFrame::event(QEvent* event)
{
    // Nobody but SetTitle changes the caption.
    if (event->type() == QEvent::WindowTitleChange && !m_titleGuard && windowTitle() != m_title) {
        // setWindowTitle sends another WindowTitleChange before it returns, and the guard lets
        // that nested one pass.
        m_titleGuard = true;
        setWindowTitle(m_title);
        m_titleGuard = false;
    }
    const bool left =
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (left && event->type() == QEvent::MouseButtonPress) {
        // A press the window layout takes for itself, without the plain mouse handling, grabs a
        // separator between the docked bars: sizing them suspends playback as dragging does.
        m_plainPress = false;
        // If the layout does not take the press, this call reaches mousePressEvent, which sets
        // m_plainPress. A flag still false afterwards means a separator was grabbed.
        const bool handled = QMainWindow::event(event);
        if (!m_plainPress && !m_separatorSuspended) {
            m_separatorSuspended = EventLoader();
            if (m_separatorSuspended) {
                m_separatorSuspended->Suspend(true);
            }
        }
        return handled;
    }
    // Presses of the left button have returned above, so this is the release that ends the drag.
    if (left && m_separatorSuspended) {
        const bool handled = QMainWindow::event(event);
        // The layout handles the release first, then playback resumes. The member is cleared
        // before Suspend(false) runs, so an event arriving during that call cannot resume a second
        // time.
        std::exchange(m_separatorSuspended, nullptr)->Suspend(false);
        return handled;
    }
    return QMainWindow::event(event);
}

void CMainFrame::mousePressEvent(QMouseEvent* event)
{
    // event() reads this flag as soon as QMainWindow::event returns, so it must be set here for
    // every press that arrives.
    m_plainPress = true;
    QMainWindow::mousePressEvent(event);
}
