/*
 * Brings the main window and the windows it owns back onto a screen after the desktop changes.
 * FollowScreens ties the screen signals to RequestScreensPlacement, which gathers a burst of them
 * into one run of OnScreensChanged from the event loop.
 */
#include "shell/frame/main_frame.h"

#include "shell/frame/ext_mini_dock_frame_wnd.h"
#include "shell/frame/frame_margins.h"
#include "shell/geometry.h"
#include "shell/system_metrics.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <utility>

void CMainFrame::FollowScreens()
{
    const auto follow = [this](const QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &CMainFrame::RequestScreensPlacement);
        connect(screen, &QScreen::availableGeometryChanged, this, &CMainFrame::RequestScreensPlacement);
    };
    for (const QScreen* screen : QGuiApplication::screens()) {
        follow(screen);
    }
    // A screen added later has signals of its own, so it is followed before the placement is
    // requested.
    connect(qApp, &QGuiApplication::screenAdded, this, [this, follow](const QScreen* screen) {
        follow(screen);
        RequestScreensPlacement();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &CMainFrame::RequestScreensPlacement);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &CMainFrame::RequestScreensPlacement);
}

void CMainFrame::RequestScreensPlacement()
{
    // A change comes as several signals, some while the application's list of screens is still the old.
    if (!std::exchange(m_screensPlacementPending, true)) {
        QTimer::singleShot(0, this, [this] {
            // Cleared before the work, so that a change arriving during it is queued anew instead
            // of dropped.
            m_screensPlacementPending = false;
            OnScreensChanged();
        });
    }
}

void CMainFrame::OnScreensChanged()
{
    DesktopChanged();
    if (!isVisible()) {
        return;
    }
    // A maximized, minimized or full-screen main window keeps its geometry; only a normal one is
    // moved.
    if (windowState() == Qt::WindowNoState) {
        if (const QRect placed = OnScreen(geometry()); placed != geometry()) {
            setGeometry(placed);
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && window->windowType() != Qt::Popup &&
            !qobject_cast<CExtMiniDockFrameWnd*>(window) && window->parentWidget() &&
            window->parentWidget()->window() == this) {
            // The window is fitted with its frame, then set without it, as setGeometry takes the
            // inner rectangle. Floating bars are left to PlaceFloatingBars.
            const QMargins margins = FrameMargins(*window);
            const QRect frame = window->geometry().marginsAdded(margins);
            const QRect placed = FittedWithin(frame, WorkAreaHolding(frame).value_or(HomeScreen()));
            if (placed != frame) {
                window->setGeometry(placed.marginsRemoved(margins));
            }
        }
    }
    PlaceFloatingBars();
}
