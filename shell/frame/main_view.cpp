/*
 * Ties the active frame and the order of the data windows to the stacking order of the view's
 * child widgets. Each child that is added gets this view as its event filter; a change of
 * stacking, showing or hiding seen there is sent on as FramesChanged, which asks the main frame
 * for a command update. ChildrenTopDown turns Qt's child list into a top-first list, and
 * activation, the window walk and resizing are all built on it.
 */
#include "shell/frame/main_view.h"

#include "shell/frame/child_wnd.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/sub_main_view.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <algorithm>

CMainView::CMainView(CMainFrame* mainFrame, CSubMainView* pane)
    : QWidget(pane), m_mainFrame(mainFrame), m_pane(pane)
{
    // Where no data window lies the grey shows.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(grey);
    connect(this, &CMainView::FramesChanged, mainFrame, &CMainFrame::RequestCommandUpdate);
}

void CMainView::childEvent(QChildEvent* event)
{
    // A child can be added while its constructor is still running, so only a plain QObject call is
    // made on it here.
    if (event->added()) {
        event->child()->installEventFilter(this);
    }
    if (event->added() || event->removed()) {
        emit FramesChanged();
    }
    QWidget::childEvent(event);
}

bool CMainView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // A frame sent to the back gets this event too; the comparison with the top window keeps it
    // from being activated.
    case QEvent::ZOrderChange:
        // A frame that comes up to the top becomes the active one, as the window system's child
        // activation made it.
        if (auto* frame = qobject_cast<CChildWnd*>(watched); frame && frame == TopDataWindow()) {
            frame->Activate();
        }
        emit FramesChanged();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        emit FramesChanged();
        break;
    default:
        break;
    }
    // The base filter returns false, so the frame still receives the event itself.
    return QWidget::eventFilter(watched, event);
}

void CMainView::SetActiveFrame(CChildWnd* frame)
{
    m_activeFrame = frame;
}

CChildWnd* CMainView::GetActiveFrame() const
{
    // The QPointer turns null when the frame is destroyed, so callers must expect null.
    return m_activeFrame;
}

void CMainView::ClearActiveFrame(CChildWnd* frame)
{
    if (m_activeFrame != frame) {
        return;
    }
    m_activeFrame = nullptr;
    // The window commands go on to the top frame that stays: it shows so.
    for (QWidget* child : ChildrenTopDown()) {
        // The frame being cleared may still be a child of the desktop, hence the test against it.
        if (auto* next = qobject_cast<CChildWnd*>(child); next && next != frame) {
            next->Activate();
            return;
        }
    }
}

QList<QWidget*> CMainView::ChildrenTopDown() const
{
    QList<QWidget*> widgets;
    // Qt keeps children bottom first, as raise() moves a widget to the end of the list; children
    // A, B, C come out as C, B, A. Top-level windows that merely have this view as parent are left
    // out.
    for (QObject* child : children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow()) {
            widgets.prepend(widget);
        }
    }
    return widgets;
}

CChildWnd* CMainView::NextDataWindow(bool next)
{
    const QList<QWidget*> widgets = ChildrenTopDown();
    QWidget* found = nullptr;
    if (!next) {
        found = widgets.isEmpty() ? nullptr : widgets.front();
    } else if (m_walkCursor) {
        const qsizetype at = widgets.indexOf(m_walkCursor.data());
        // A last child that was destroyed or has left the desktop ends the walk instead of
        // restarting it.
        found = at >= 0 && at + 1 < widgets.size() ? widgets[at + 1] : nullptr;
    }
    // There is one cursor per view, so starting a second walk inside a running one makes the first
    // lose its place.
    m_walkCursor = found;
    return qobject_cast<CChildWnd*>(found);
}

std::vector<CChildWnd*> CMainView::DataWindows()
{
    std::vector<CChildWnd*> frames;
    for (CChildWnd* frame = NextDataWindow(false); frame; frame = NextDataWindow(true)) {
        frames.push_back(frame);
    }
    return frames;
}

CChildWnd* CMainView::TopDataWindow() const
{
    const QList<QWidget*> widgets = ChildrenTopDown();
    return widgets.isEmpty() ? nullptr : qobject_cast<CChildWnd*>(widgets.front());
}

QPoint CMainView::GetNextWindowPos(int page) const
{
    // Pages 0 to 9 have a slot; another page reads as (0, 0), and storing to it is ignored.
    return page >= 0 && page < int(m_nextPositions.size()) ? m_nextPositions[std::size_t(page)] : QPoint();
}

void CMainView::SetNextWindowPos(int page, QPoint position)
{
    if (page >= 0 && page < int(m_nextPositions.size())) {
        m_nextPositions[std::size_t(page)] = position;
    }
}

void CMainView::ForwardCommand(int id)
{
    if (CChildWnd* frame = GetActiveFrame()) {
        // Only the low 16 bits go on: 0x18003 arrives as 0x8003.
        frame->OnCommand(id & 0xFFFF);
    }
}

void CMainView::mousePressEvent(QMouseEvent* event)
{
    m_mainFrame->ActivatePaneOf(m_pane);
    QWidget::mousePressEvent(event);
}

void CMainView::resizeEvent(QResizeEvent* event)
{
    // A maximised frame keeps covering its desktop.
    for (QWidget* child : ChildrenTopDown()) {
        if (auto* frame = qobject_cast<CChildWnd*>(child); frame && frame->IsMaximized()) {
            frame->ShowMaximized();
        }
    }
    QWidget::resizeEvent(event);
}
