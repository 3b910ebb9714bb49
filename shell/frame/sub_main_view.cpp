/*
 * Arranges a pane's desktop, tab strip and scroll bar, and passes what the user does on the last
 * two to the main frame and the desktop. Inserting, removing and selecting tabs from code runs
 * with the strip's signals blocked, so OnTabSelChange is not triggered by it. A scroll action is
 * translated to a scroll code, ComputeHScrollPos turns that into a position, and OnHScroll moves
 * both the bar and the desktop's contents. LayOut depends on the size, the scroll style and the
 * full-screen flag, and has to run after a change to one of them.
 */
#include "shell/frame/sub_main_view.h"

#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "shell/colors.h"
#include "shell/dialog_units.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/main_view.h"
#include "shell/scroll_info.h"
#include "shell/system_metrics.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>

int ComputeHScrollPos(int code, int minimum, int limit, int current, int thumbPosition)
{
    // A range of 0 to 100 gives a page of 21; from 90 a page right is cut to 100, and from 10 a
    // page left is cut to 0. An empty range still gives a page of 1.
    const int page = (limit - minimum) / 5 + 1;
    switch (code) {
    case SB_LINELEFT:
        return current > minimum ? current - 1 : current;
    case SB_LINERIGHT:
        return current < limit - 1 ? current + 1 : current;
    case SB_PAGELEFT:
        return current > minimum ? std::max(minimum, current - page) : current;
    case SB_PAGERIGHT:
        return current < limit ? std::min(limit, current + page) : current;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return thumbPosition;
    case SB_LEFT:
        return minimum;
    case SB_RIGHT:
        return limit;
    default:
        return current;
    }
}

CSubMainView::CSubMainView(CMainFrame* mainFrame, QWidget* parent)
    : QWidget(parent), m_mainFrame(mainFrame), m_desktop(new CMainView(mainFrame, this)),
      m_tabs(new QTabBar(this)), m_scrollBar(new QScrollBar(Qt::Horizontal, this))
{
    setMinimumSize(10, 10);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(grey);

    m_tabs->setObjectName(QString::number(kTabStripId));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFont(DialogFont("MS Sans Serif", 8));
    m_tabs->hide();
    connect(m_tabs, &QTabBar::currentChanged, this, &CSubMainView::OnTabSelChange);

    m_scrollBar->setRange(0, 0);
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::actionTriggered, this, &CSubMainView::OnScrollAction);
    LayOut();
}

void CSubMainView::resizeEvent(QResizeEvent* event)
{
    LayOut();
    QWidget::resizeEvent(event);
    if (HasScrollBar()) {
        // The range is what the desktop cannot show of the split area: an area 1000 wide and a
        // desktop 400 wide give 0 to 600. The position is kept.
        SetScrollRange(m_mainFrame->GetSplitRect().width() - m_desktop->width(), false);
    }
}

void CSubMainView::LayOut()
{
    // The bar takes its height off the bottom first, then the strip. In a pane 400 high with a bar
    // of 17, the desktop gets 361 rows, the tabs start at 361 and the bar at 383.
    const int bar = HasScrollBar() ? GetSystemMetrics().vScrollWidth : 0;
    const int cx = width();
    const int cy = height() - bar;
    const int strip = m_fullScreen ? 0 : kTabStripHeight;
    // A pane may be as low as 10 pixels, less than the strip alone, so the height is held at 0 or
    // more.
    m_desktop->setGeometry(0, 0, cx, std::max(0, cy - strip));
    m_tabs->setGeometry(0, cy - strip, cx, strip);
    m_scrollBar->setGeometry(0, cy, cx, bar);
}

void CSubMainView::ShowTabs(bool show)
{
    // The wish is kept apart from the actual visibility, so that leaving full screen brings the
    // tabs back only if they were shown before.
    m_tabsShown = show;
    m_tabs->setVisible(show && !m_fullScreen);
}

void CSubMainView::SetFullScreenLayout(bool full)
{
    // Set first, since both calls below read it.
    m_fullScreen = full;
    ShowTabs(m_tabsShown);
    LayOut();
}

void CSubMainView::InsertTab(int tab, const QString& caption)
{
    const QSignalBlocker quiet(m_tabs);
    // The tab data holds the highlight flag; a new tab starts without it. The index insertTab
    // returns is used because Qt appends when the given one is out of range.
    m_tabs->setTabData(m_tabs->insertTab(tab, caption), false);
}

void CSubMainView::ShiftTab(int tab)
{
    if (tab > 0 && tab < m_tabs->count()) {
        // Only the text is copied: with tabs A, B, C, shifting tab 1 gives B, B, C. Highlights
        // stay where they are, and tab 0 has no place to move to.
        m_tabs->setTabText(tab - 1, m_tabs->tabText(tab));
    }
}

void CSubMainView::DeleteTab(int tab)
{
    // Removing the current tab makes Qt select another one, which would otherwise be reported as a
    // user's choice.
    const QSignalBlocker quiet(m_tabs);
    m_tabs->removeTab(tab);
}

void CSubMainView::RemoveAllTabs()
{
    const QSignalBlocker quiet(m_tabs);
    while (m_tabs->count() > 0) {
        m_tabs->removeTab(0);
    }
}

void CSubMainView::SelectTab(int tab)
{
    {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(tab);
    }
    HighlightOnly(tab);
}

void CSubMainView::HighlightOnly(int tab)
{
    // An index outside the strip clears the highlight of all tabs.
    for (int i = 0; i < m_tabs->count(); ++i) {
        const bool on = i == tab;
        m_tabs->setTabData(i, on);
        // An invalid colour hands the text back to the palette's own colour.
        m_tabs->setTabTextColor(i, on ? GetSysColor(COLOR_HIGHLIGHT) : QColor());
    }
}

bool CSubMainView::IsTabHighlighted(int tab) const
{
    return tab >= 0 && tab < m_tabs->count() && m_tabs->tabData(tab).toBool();
}

int CSubMainView::GetSelectedTab() const
{
    return m_tabs->currentIndex();
}

void CSubMainView::OnTabSelChange()
{
    // A click in a pane makes it the active one before the click is handled.
    m_mainFrame->ActivatePaneOf(this);
    m_mainFrame->OnTabSelChange(this);
}

void CSubMainView::ResetIfShowingPage(int page, int paneIndex)
{
    IZennorith* root = GetZennorith();
    IVdbChannelsList* list = root ? root->GetChannelsList() : nullptr;
    // Without a channel list, or when the pane shows another page, nothing changes.
    if (!list || list->GetActivePage(paneIndex) != page) {
        return;
    }
    // The channel list switches the active pane: this one is made active for the switch.
    const bool wasRight = m_mainFrame->IsRightPaneActive();
    m_mainFrame->SetActivePaneIndex(paneIndex);
    list->ResetPageChannels(0);
    // The pane that was active before gets its place back, whichever one was reset.
    m_mainFrame->SetActivePaneIndex(wasRight ? 1 : 0);
    SelectTab(0);
}

void CSubMainView::SetScrollStyle(bool on)
{
    m_scrollStyle = on;
    m_scrollBar->setVisible(on);
    if (!on) {
        m_scrollPosition = 0;
        m_scrollBar->setRange(0, 0);
    }
    LayOut();
}

bool CSubMainView::HasScrollBar() const
{
    return m_scrollStyle;
}

void CSubMainView::SetScrollRange(int maximum, bool resetPosition)
{
    const QSignalBlocker quiet(m_scrollBar);
    // A desktop wider than the split area would give a negative maximum; it becomes 0, which
    // leaves nothing to scroll.
    m_scrollBar->setRange(0, std::max(0, maximum));
    m_scrollBar->setPageStep(0);
    if (resetPosition) {
        // Slides the contents right by the whole distance they had been moved left, so this must
        // come before the position is zeroed.
        m_desktop->scroll(m_scrollPosition, 0);
        m_scrollPosition = 0;
        m_scrollBar->setValue(0);
    }
}

void CSubMainView::OnHScroll(int code, int thumbPosition)
{
    const int current = m_scrollPosition;
    const int wanted =
        ComputeHScrollPos(code, m_scrollBar->minimum(), m_scrollBar->maximum(), current, thumbPosition);
    {
        // Moving the slider from code must not come back through OnScrollAction.
        const QSignalBlocker quiet(m_scrollBar);
        m_scrollBar->setSliderPosition(wanted);
        m_scrollBar->setValue(wanted);
    }
    // Read back because the bar confines the value to its range: 700 wanted in a range up to 600
    // becomes 600.
    m_scrollPosition = m_scrollBar->value();
    // The contents move against the bar: from 100 to 150 they shift by -50, to the left.
    m_desktop->scroll(current - m_scrollPosition, 0);
}

void CSubMainView::OnScrollAction(int action)
{
    int code = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINELEFT;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINERIGHT;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGELEFT;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGERIGHT;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_LEFT;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_RIGHT;
        break;
    case QAbstractSlider::SliderMove:
        code = SB_THUMBTRACK;
        break;
    default:
        return;
    }
    // Qt has already moved the slider, but not the value, when it reports the action. The slider's
    // position therefore serves the thumb code, while the other steps are reckoned from
    // m_scrollPosition.
    const int thumb = m_scrollBar->sliderPosition();
    OnHScroll(code, thumb);
    // The bar applies its own step after this: it lands where the pane put it.
    m_scrollBar->setSliderPosition(m_scrollPosition);
}
