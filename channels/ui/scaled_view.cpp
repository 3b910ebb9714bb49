/*
 * Keeps a window's last usable size in m_stored and offers it as the preferred size. Resizes
 * replace it through OnSize, and a zoom step resets it.
 */
#include "channels/ui/scaled_view.h"

#include "shell/frame/child_wnd.h"
#include "shell/frame/sys_command.h"

#include <QResizeEvent>

// Written as numbers because a virtual call made here would not reach a derived class's defaults.
CScaledView::CScaledView(QWidget* frame) : CBaseWnd(frame), m_stored(600, 400) {}

bool CScaledView::SupportsSysCommand(int command) const
{
    switch (command & ~0xF) {
    case SC_SIZE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_RESTORE:
    case kScZoomUp:
    case kScZoomDown:
    case kScFullScreen:
    case kScCaption:
        return true;
    default:
        return false;
    }
}

QSize CScaledView::GetPreferredSize() const
{
    return m_stored;
}

void CScaledView::SetSizeIndex(int sizeIndex)
{
    // The page keeps the level, so that whoever steps it sees where it stands.
    CBaseWnd::SetSizeIndex(sizeIndex);
    m_stored = QSize(GetDefaultWidth(), GetDefaultHeight());
}

void CScaledView::OnSize(int cx, int cy)
{
    if (cx == 0 || cy == 0) {
        const int index = GetSizeIndex();
        m_stored = QSize(GetDefaultWidth() * index, GetDefaultHeight() * index);
        return;
    }
    RecalcLayout();
    if (CChildWnd* frame = GetFrame()) {
        frame->RefreshFrame();
    }
    // With a default of 600 x 400, a width of 199 is stored as 600 and 200 is kept; for the height
    // the limit is 100.
    m_stored.setWidth(cx < GetDefaultWidth() / 3 ? GetDefaultWidth() : cx);
    m_stored.setHeight(cy < GetDefaultHeight() / 4 ? GetDefaultHeight() : cy);
}

void CScaledView::resizeEvent(QResizeEvent* event)
{
    CBaseWnd::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}
