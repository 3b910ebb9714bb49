#include "channels/ui/base_wnd.h"

#include "channels/channel.h"
#include "core/cmd_ui.h"
#include "shell/child_wnd.h"
#include "shell/main_frame.h"
#include "shell/sys_command.h"

#include <QMouseEvent>

namespace {

// The main frame's Full Screen command, which leaves full screen.
constexpr int kFullScreenCommand = 32815;

} // namespace

CBaseWnd::CBaseWnd(QWidget* frame) : QWidget(frame), m_frame(qobject_cast<CChildWnd*>(frame))
{
    if (CChannel* channel = GetChannel()) {
        channel->AttachView(this);
        m_attached = true;
    }
}

CBaseWnd::~CBaseWnd()
{
    if (CChannel* channel = m_attached ? GetChannel() : nullptr) {
        channel->DetachView(this);
    }
}

CChannel* CBaseWnd::GetChannel() const
{
    return m_frame ? m_frame->GetChannel() : nullptr;
}

PAGE_VIEW_DATA* CBaseWnd::GetPageState() const
{
    CChannel* channel = GetChannel();
    return channel ? &channel->GetPageState() : nullptr;
}

bool CBaseWnd::SupportsSysCommand(int) const
{
    return false;
}

bool CBaseWnd::CanSetSizeIndex(int) const
{
    return true;
}

void CBaseWnd::OnCaptionModeChanged(bool) {}

QSize CBaseWnd::GetPreferredSize() const
{
    return size();
}

bool CBaseWnd::BuildContextMenu(QMenu*, bool)
{
    return true;
}

bool CBaseWnd::HandlesMouse() const
{
    return false;
}

void CBaseWnd::OnEvent(CEvent*) {}

void CBaseWnd::SetSizeIndex(int sizeIndex)
{
    if (PAGE_VIEW_DATA* page = GetPageState()) {
        page->sizeIndex = sizeIndex;
    }
}

void CBaseWnd::RecalcLayout() {}

bool CBaseWnd::OnCommand(int)
{
    return false;
}

void CBaseWnd::OnUpdateLegend(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateDefaultMode(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateMeasureMode(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateZoom(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateLayers(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateActualSize(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateVerticalActualSize(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::OnUpdateGraphSetup(CCmdUI& state)
{
    state.Enable(false);
}

void CBaseWnd::BringFrameToTop()
{
    if (m_frame) {
        m_frame->raise();
    }
}

// The window's own mouse handling stays with the window: it never reaches the frame as a press on
// the frame's border or caption.
void CBaseWnd::mousePressEvent(QMouseEvent* event)
{
    if (m_frame) {
        m_frame->ActivatePane();
    }
    if (event->button() == Qt::LeftButton) {
        BringFrameToTop();
        const bool fullScreen = m_frame && m_frame->GetMainFrame()->IsFullScreen();
        if (m_frame && !(event->modifiers() & Qt::ControlModifier) && !HandlesMouse() && !fullScreen) {
            m_frame->BeginTrack(event->globalPosition().toPoint());
        }
    }
    event->accept();
}

void CBaseWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_frame && m_frame->IsMoving()) {
        m_frame->TrackTo(event->globalPosition().toPoint());
    }
    event->accept();
}

void CBaseWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_frame && m_frame->IsMoving() && event->button() == Qt::LeftButton) {
        m_frame->EndTrack(event->globalPosition().toPoint());
    }
    event->accept();
}

void CBaseWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_frame) {
        if (m_frame->GetMainFrame()->IsFullScreen()) {
            m_frame->GetMainFrame()->OnCommand(kFullScreenCommand);
        } else {
            m_frame->DoCommand(kScCaption);
        }
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
