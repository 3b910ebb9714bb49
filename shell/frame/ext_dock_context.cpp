/*
 * Follows a dock bar through a mouse drag, holding an event loader suspended while it lasts. A
 * filter on the bar notices the press and starts the drag once the pointer has moved far enough; a
 * second filter, on the whole application, then watches for whatever cancels it. Each way a drag
 * ends while the bar lives goes through EndDrag, which clears the drag's state, puts the bar back
 * on a cancel and resumes the loader last. The outline is redrawn from the bar's own moves and
 * resizes.
 */
#include "shell/frame/ext_dock_context.h"

#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "shell/frame/control_bar.h"
#include "shell/frame/ext_mini_dock_frame_wnd.h"

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QRubberBand>

CExtDockContext::CExtDockContext(QDockWidget* bar) : QObject(bar), m_bar(bar)
{
    bar->installEventFilter(this);
}

// The outline has no parent widget, so nothing else would delete it. A bar destroyed in the middle
// of a drag never reaches EndDrag, so the loader is resumed here instead.
CExtDockContext::~CExtDockContext()
{
    delete m_outline;
    if (m_tracking) {
        qApp->removeEventFilter(this);
        if (m_suspended) {
            m_suspended->Suspend(false);
        }
    }
}

// Returning true swallows the event, which happens just for the key or press that cancelled a
// drag. The bar's own events are only observed and go on to the dock widget.
bool CExtDockContext::eventFilter(QObject* watched, QEvent* event)
{
    // While a drag runs the filter sees every event of the program, the bar's own twice.
    if (m_tracking && OnApplicationEvent(event)) {
        return true;
    }
    if (watched == m_bar) {
        OnBarEvent(event);
    }
    return false;
}

void CExtDockContext::OnBarEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && !m_tracking) {
            m_pressed = true;
            m_pressAt = mouse->globalPosition().toPoint();
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both axes: with a start distance of 10, a move by 6 across
        // and 4 down starts the drag.
        if (m_pressed && !m_tracking && (mouse->buttons() & Qt::LeftButton) &&
            (mouse->globalPosition().toPoint() - m_pressAt).manhattanLength() >=
                QApplication::startDragDistance()) {
            StartDrag();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_pressed = false;
            if (m_tracking) {
                EndDrag(false);
            }
        }
        break;
    // Forgetting the press keeps small moves after a double click from starting a drag.
    case QEvent::MouseButtonDblClick:
        m_pressed = false;
        break;
    case QEvent::Move:
    case QEvent::Resize:
        ShowOutline();
        break;
    default:
        break;
    }
}

bool CExtDockContext::OnApplicationEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            EndDrag(true);
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            EndDrag(true);
            return true;
        }
        return false;
    case QEvent::ApplicationStateChange:
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive) {
            EndDrag(true);
        }
        return false;
    default:
        return false;
    }
}

// The filter runs before the bar handles the move, so the layout and position saved here do not
// yet contain anything that move does.
void CExtDockContext::StartDrag()
{
    m_tracking = true;
    IZennorith* root = GetZennorith();
    m_suspended = root ? root->GetEventLoader() : nullptr;
    if (m_suspended) {
        m_suspended->Suspend(true);
    }
    if (auto* frame = qobject_cast<QMainWindow*>(m_bar->parentWidget())) {
        m_layoutBefore = frame->saveState();
    }
    // Empty for a docked bar, which tells EndDrag that there is no floating position to restore.
    m_floatingBefore = m_bar->isFloating() ? std::optional(m_bar->pos()) : std::nullopt;
    // Escape or a right press may be sent to any widget, so the whole application is filtered
    // until EndDrag.
    qApp->installEventFilter(this);
    ShowOutline();
}

void CExtDockContext::ShowOutline()
{
    const auto* bar = qobject_cast<CControlBar*>(m_bar);
    if (!m_tracking || !bar || !bar->isFloating()) {
        if (m_outline) {
            m_outline->hide();
        }
        return;
    }
    if (!m_outline) {
        m_outline = new QRubberBand(QRubberBand::Rectangle);
    }
    m_outline->setGeometry(bar->GetFloatingFrame()->Place());
    m_outline->show();
}

// The flags are cleared and the application filter removed first: the release sent below passes
// through this object's filter on the bar again and must not end the drag a second time.
void CExtDockContext::EndDrag(bool cancel)
{
    m_tracking = false;
    m_pressed = false;
    qApp->removeEventFilter(this);
    if (cancel) {
        // The bar's own drag ends with a release; then the bar goes back.
        const QPoint at = m_bar->mapFromGlobal(QCursor::pos());
        QMouseEvent release(QEvent::MouseButtonRelease, at, QCursor::pos(), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(m_bar, &release);
        if (auto* frame = qobject_cast<QMainWindow*>(m_bar->parentWidget());
            frame && !m_layoutBefore.isEmpty()) {
            frame->restoreState(m_layoutBefore);
        }
        // The stored layout would fit the bar to the screen: it goes back exactly where it was.
        if (m_floatingBefore && m_bar->isFloating()) {
            m_bar->move(*m_floatingBefore);
        }
    }
    m_layoutBefore.clear();
    delete std::exchange(m_outline, nullptr);
    // The dock widget ends its own drag after this: a bar let go outside the docks shows in its frame
    // where it was let go, not placed anew.
    if (const auto* bar = qobject_cast<CControlBar*>(m_bar)) {
        // HoldsBar stays true until the queued call runs, so the floating frame's Sync leaves the
        // bar alone meanwhile. With this object as the call's context, the call is dropped if the
        // object is destroyed first.
        m_dropping = true;
        QMetaObject::invokeMethod(
            this,
            [this, bar] {
                m_dropping = false;
                bar->GetFloatingFrame()->Sync();
            },
            Qt::QueuedConnection);
    }
    if (m_suspended) {
        IEventLoader* loader = m_suspended;
        // Cleared before the call, so that anything the call sets off finds no loader left to
        // resume.
        m_suspended = nullptr;
        loader->Suspend(false);
    }
}
