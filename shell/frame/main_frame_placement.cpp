#include "shell/frame/main_frame.h"

#include "channels/ui/base_wnd.h"
#include "platform/profile.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame/ext_tool_bar.h"
#include "shell/frame/frame_margins.h"
#include "shell/frame/main_view.h"
#include "shell/geometry.h"
#include "shell/system_metrics.h"

#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <optional>

bool CMainFrame::SavePlacement(const std::string& section)
{
    CProfile::WriteInt(section, "FullScreen", m_fullScreen ? 1 : 0);
    if (m_fullScreen) {
        return true;
    }
    WINDOWPLACEMENT placement = m_placement.value_or(WINDOWPLACEMENT{});
    placement.length = WINDOWPLACEMENT::kSize;
    placement.showCmd = isMaximized()   ? WINDOWPLACEMENT::SW_SHOWMAXIMIZED
                        : isMinimized() ? WINDOWPLACEMENT::SW_SHOWMINIMIZED
                                        : WINDOWPLACEMENT::SW_SHOWNORMAL;
    // A window shown maximised at once may not know its normal rectangle: it keeps the stored one.
    if (const QRect normal = normalGeometry(); normal.isValid()) {
        placement.rcNormalPosition = ToRect(normal);
    }
    m_placement = placement;
    CProfile::WriteBinary(section, "WindowPlacement", WindowPlacementBytes(placement));
    return true;
}

bool CMainFrame::RestorePlacement(const std::string& section)
{
    const std::optional<WINDOWPLACEMENT> placement =
        ReadWindowPlacement(CProfile::GetBinary(section, "WindowPlacement"));
    if (!placement) {
        return false;
    }
    m_placement = placement;
    // Shown, a window maximised again keeps with the window manager the normal place it had before: a
    // normal place set now would pass for the maximised one (KWin) and be what un-maximising gives.
    if (!isVisible() || placement->showCmd != WINDOWPLACEMENT::SW_SHOWMAXIMIZED) {
        setWindowState(Qt::WindowNoState);
        setGeometry(OnScreen(ToQRect(placement->rcNormalPosition)));
    }
    if (placement->showCmd == WINDOWPLACEMENT::SW_SHOWMAXIMIZED) {
        setWindowState(Qt::WindowMaximized);
    } else if (placement->showCmd == WINDOWPLACEMENT::SW_SHOWMINIMIZED) {
        setWindowState(Qt::WindowMinimized);
    }
    const int fullScreen = CProfile::GetInt(section, "FullScreen", 1234);
    if (fullScreen == 1234) {
        return false;
    }
    if (fullScreen != 0) {
        SetFullScreen(4);
    }
    return true;
}

// A place kept from a larger or another desktop: the whole frame lies on the screen it opens on.
QRect CMainFrame::OnScreen(const QRect& geometry) const
{
    // Before the window manager frames the window its frame is a guess, wider than the frame drawn at a
    // larger scale: a kept place whose window lies whole on a screen stays.
    const bool framed = frameGeometry() != this->geometry();
    if (const std::optional<QRect> screen = WorkAreaHolding(geometry);
        !framed && screen && screen->contains(geometry)) {
        return geometry;
    }
    const QMargins margins = FrameMargins(*this);
    const QRect frame = geometry.marginsAdded(margins);
    return FittedWithin(frame, WorkAreaFor(frame)).marginsRemoved(margins);
}

void CMainFrame::SetFullScreen(int op)
{
    if (IsRightPaneActive()) {
        return;
    }
    bool wanted = false;
    switch (op & 0xF) {
    case 4:
        wanted = true;
        break;
    case 5:
        wanted = false;
        break;
    case 6:
        wanted = !m_fullScreen;
        break;
    default:
        return;
    }
    CChildWnd* frame = GetActiveDataWindow();
    // Full screen follows a data window; leaving it needs none, so that it is never a trap.
    if (wanted == m_fullScreen || (!frame && wanted)) {
        return;
    }
    KeepActivation(isActiveWindow());
    setUpdatesEnabled(false);
    if (frame) {
        frame->SetStyle(frame->GetStyle() | CChildWnd::WS_MINIMIZEBOX | CChildWnd::WS_MAXIMIZEBOX);
    }
    if (wanted) {
        EnterFullScreen();
    } else {
        LeaveFullScreen();
    }
    if (frame) {
        SetDataWindowFullScreen(frame, wanted);
    }
    setUpdatesEnabled(true);
    update();
    UpdateCommandUI();
}

void CMainFrame::SetDataWindowFullScreen(CChildWnd* frame, bool on)
{
    frame->setUpdatesEnabled(false);
    frame->SetStyle(frame->GetStyle() | CChildWnd::WS_MINIMIZEBOX | CChildWnd::WS_MAXIMIZEBOX);
    if (on) {
        // The active frame may lie under others.
        frame->raise();
        frame->BeginFullScreen();
        m_fullScreenRect = frame->geometry();
        m_fullScreenWasMaximized = frame->IsMaximized();
        if (m_fullScreenWasMaximized) {
            frame->ShowRestored();
        }
        frame->SetFullScreenLook(true);
        frame->ShowMaximized();
    } else {
        frame->SetStyle(frame->GetStyle() | CChildWnd::WS_CAPTION);
        frame->ShowRestored();
        frame->SetFullScreenLook(false);
        frame->SetStyle(frame->GetStyle() | CChildWnd::WS_CAPTION);
        if (m_fullScreenWasMaximized) {
            frame->ShowMaximized();
        }
        frame->SetFullScreenLook(false);
        frame->SetExStyle(frame->GetExStyle() & ~unsigned(CChildWnd::WS_EX_TOPMOST));
        if (!m_fullScreenWasMaximized) {
            frame->setGeometry(m_fullScreenRect);
        }
        frame->EndFullScreen();
    }
    frame->setUpdatesEnabled(true);
}

void CMainFrame::OnSettingChange()
{
    std::vector<CChildWnd*> frames;
    for (CChildWnd* frame = NextFrameChild(false); frame; frame = NextFrameChild(true)) {
        frames.push_back(frame);
    }
    for (CChildWnd* frame : frames) {
        frame->LayoutCaption();
        frame->FitToView();
    }
    update();
}

void CMainFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        OnSettingChange();
    }
    if (event->type() == QEvent::ActivationChange && !m_activationKeptFrom.empty() && !isActiveWindow()) {
        QWidget* now = QApplication::activeWindow();
        if (now && std::find(m_activationKeptFrom.begin(), m_activationKeptFrom.end(), now) !=
                       m_activationKeptFrom.end()) {
            m_activationKeptFrom = {now};
            // A click that activated the window comes after the activation: it is let through first.
            QTimer::singleShot(0, this, &CMainFrame::TakeActivationBack);
        } else {
            KeepActivation(false);
        }
    }
    QMainWindow::changeEvent(event);
}

void CMainFrame::KeepActivation(bool keep)
{
    const bool kept = !m_activationKeptFrom.empty();
    m_activationKeptFrom.clear();
    if (keep) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != this && window->isVisible() && !window->isModal() && window->parentWidget() &&
                window->parentWidget()->window() == this) {
                m_activationKeptFrom.emplace_back(window);
            }
        }
    }
    if (kept && m_activationKeptFrom.empty()) {
        qApp->removeEventFilter(this);
    } else if (!kept && !m_activationKeptFrom.empty()) {
        qApp->installEventFilter(this);
    }
}

void CMainFrame::TakeActivationBack()
{
    if (!m_activationKeptFrom.empty() && m_activationKeptFrom.front() &&
        m_activationKeptFrom.front()->isActiveWindow()) {
        activateWindow();
    }
    KeepActivation(false);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // From the user's next press on, where the activation goes is his.
    if (event->spontaneous() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        KeepActivation(false);
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::EnterFullScreen()
{
    menuBar()->hide();
    SaveBarState(kBarsSection);
    SavePlacement(kPlacementSection);
    // The window system's own full screen of the one main window: what it owns keeps it as owner.
    setWindowState(Qt::WindowFullScreen);
    ShowPanesFullScreen(true);
    m_fullScreen = true;
    {
        const CExtMiniDockFrameWnd::CHold hold;
        DockBarsFullScreen();
        LoadBarState(kFullScreenBarsSection);
        // The kept layout shows or hides each bar as it was stored; this one cannot be closed here.
        m_fullScreenViewToolBar->show();
        m_fullScreenViewToolBar->SetClosable(false);
    }
    PlaceFloatingBars();
    RaiseOwnedWindows();
}

void CMainFrame::LeaveFullScreen()
{
    // The full-screen layout is kept as the user left it.
    SaveBarState(kFullScreenBarsSection);
    m_fullScreen = false;
    RestorePlacement(kPlacementSection);
    ShowPanesFullScreen(false);
    menuBar()->show();
    {
        const CExtMiniDockFrameWnd::CHold hold;
        DockBarsNormal();
        LoadBarState(kBarsSection);
        m_fullScreenViewToolBar->SetClosable(true);
    }
    PlaceFloatingBars();
    RaiseOwnedWindows();
}

void CMainFrame::RaiseOwnedWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && window->parentWidget() &&
            window->parentWidget()->window() == this) {
            window->raise();
        }
    }
}

void CMainFrame::setVisible(bool visible)
{
    // Nobody changes the frame's window style: another's change is undone before it shows.
    if (visible && !m_styleGuard && m_created && windowFlags() != m_style) {
        m_styleGuard = true;
        setWindowFlags(m_style);
        m_styleGuard = false;
    }
    const bool mapping = visible && !isVisible();
    QMainWindow::setVisible(visible);
    if (mapping && m_created && !m_styleGuard) {
        // The floating frames wait for the main window: the window manager keeps a tool window above its
        // owner when it takes the tool window in after the owner. The docked bars stand now, and a
        // floating bar restored over one of them moves clear of it.
        PlaceFloatingBars();
    }
}
