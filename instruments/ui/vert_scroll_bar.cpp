/*
 * Couples a Qt scroll bar to scroll data in the Windows form. The kept data rules: SetScrollInfo
 * merges into it and copies the result to the Qt bar. A user action travels the other way, as a
 * code to the window's handler, which may set a new position; the bar then takes the kept
 * position.
 */
#include "instruments/ui/vert_scroll_bar.h"

#include "channels/ui/base_wnd.h"
#include "shell/system_metrics.h"

#include <QEvent>
#include <QSignalBlocker>
#include <algorithm>

CVertScrollBar::CVertScrollBar(CBaseWnd* window, ScrollHandler onScroll)
    : QScrollBar(Qt::Vertical, window), m_window(window), m_onScroll(std::move(onScroll))
{
    hide();
    connect(this, &QAbstractSlider::actionTriggered, this, &CVertScrollBar::OnAction);
    // The bar is a plain child at a fixed place, so it watches the window for resizes to stay at
    // the right edge.
    window->installEventFilter(this);
    Place();
}

void CVertScrollBar::SetScrollInfo(const SCROLLINFO& info)
{
    m_info = MergeScrollInfo(m_info, info);
    Apply();
}

void CVertScrollBar::SetPosition(int position)
{
    SetScrollInfo(MakeScrollInfo(-1, -1, -1, position));
}

void CVertScrollBar::Apply()
{
    // Keeps changes made by the program from sending the bar's signals as if the user had moved
    // it.
    const QSignalBlocker blocker(this);
    const int page = std::max(int(m_info.page), 1);
    // The Windows maximum is the last row, Qt's is the last top row. Rows 0 to 99 with a page of
    // 25 give 99 - 25 + 1 = 75. A page longer than the range leaves just the minimum.
    setRange(m_info.minimum, std::max(m_info.minimum, m_info.maximum - page + 1));
    setPageStep(page);
    setSingleStep(1);
    setValue(m_info.position);
    setEnabled(m_info.maximum - m_info.minimum + 1 > int(m_info.page));
}

void CVertScrollBar::ShowBar(bool show)
{
    const unsigned style = m_window->GetStyle();
    m_window->SetStyle(show ? style | CBaseWnd::WS_VSCROLL : style & ~CBaseWnd::WS_VSCROLL);
    setVisible(show);
    Place();
}

bool CVertScrollBar::IsBarShown() const
{
    return (m_window->GetStyle() & CBaseWnd::WS_VSCROLL) != 0;
}

void CVertScrollBar::Scroll(int code)
{
    // Qt has already moved the slider position when it reports an action, so this passes the
    // position the user asked for.
    m_onScroll(code, sliderPosition());
    // Replaces Qt's own step by the position the handler left in m_info; if the handler set none,
    // the bar goes back.
    setSliderPosition(m_info.position);
}

void CVertScrollBar::OnAction(int action)
{
    Scroll(ScrollCodeOfAction(action));
}

bool CVertScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Resize) {
        Place();
    }
    return QScrollBar::eventFilter(watched, event);
}

void CVertScrollBar::Place()
{
    const int width = GetSystemMetrics().vScrollWidth;
    setGeometry(m_window->width() - width, 0, width, m_window->height());
}
