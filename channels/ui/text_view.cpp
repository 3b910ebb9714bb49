/*
 * Collects event text as lines in a bounded list and draws the part in view. OnEvent turns data
 * events into lines and hands commands to HandleCommand; AddLine drops the oldest line at the
 * limit, scrolls to the end and repaints at once or later. The scroll state lives in m_vInfo and
 * m_hInfo, and the Qt bars are only set from it, so drawing, hit testing and selection go by the
 * stored positions even while the vertical bar is hidden. Lines added silently are laid out at the
 * next RedrawNow.
 */
#include "channels/ui/text_view.h"

#include "core/event_types.h"
#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "core/page_view_data.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "platform/codepage.h"
#include "platform/path_text.h"
#include "shell/colors.h"
#include "shell/frame/menus.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int kDelayedRepaintMs = 1000;
constexpr int kAutoScrollMs = 50;
constexpr int kAutoScrollStepMs = 100;
constexpr double kRepaintThrottleMs = 250.0;
constexpr int kHorizontalRange = 4999;

// The repaint throttle of the playback mode in milliseconds of event time; 0 repaints every line.
double ThrottleMs()
{
    const IEventLoader* loader = EventLoader();
    if (!loader) {
        return 0.0;
    }
    if (loader->GetMode() == IEventLoader::kModeNormal) {
        return kRepaintThrottleMs;
    }
    if (loader->GetMode() == IEventLoader::kModeFastSlow) {
        const double factor = double(loader->GetFactorPercent()) / 100.0;
        // Fast playback stretches the limit so that the real pause between repaints stays about
        // the same: at 400 percent it is 1000 ms of event time. Slow playback keeps 250.
        return factor > 1.0 ? kRepaintThrottleMs * factor : kRepaintThrottleMs;
    }
    return 0.0;
}

// Only data reaches the lines: playback commands and a picture loaded ahead are no recorded lines.
bool IsDataEvent(const CEvent& event)
{
    return event.command == UPDATE || event.command == UPDATE_NON_SHOW || event.command == POS;
}

std::string ExpandTabs(const std::string& text)
{
    if (text.find('\t') == std::string::npos) {
        return text;
    }
    std::string expanded;
    // A tab grows the text by three characters, so this leaves room for four of them.
    expanded.reserve(text.size() + 12);
    for (const char c : text) {
        if (c == '\t') {
            // Four spaces whatever the column, so the text after a tab is not aligned to tab
            // stops.
            expanded += "    ";
        } else {
            expanded += c;
        }
    }
    return expanded;
}

QAction* AddMenuItem(QMenu* menu, const char* text, int id, bool enabled)
{
    QAction* action = menu->addAction(QString::fromLatin1(text));
    SetCommandId(action, id);
    action->setEnabled(enabled);
    return action;
}

} // namespace

CTextView::CTextView(QWidget* frame)
    : CScaledView(frame), m_delayedRepaint(new QTimer(this)), m_autoScroll(new QTimer(this)),
      m_vBar(new QScrollBar(Qt::Vertical, this)), m_hBar(new QScrollBar(Qt::Horizontal, this))
{
    SetStyle(GetStyle() | WS_HSCROLL | WS_VSCROLL);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (const QFont* font = GetSharedFont(1, 1, false)) {
        m_font = *font;
    }
    // The height is a divisor in the page and hit calculations, so it must not be 0.
    m_lineHeight = std::max(1, QFontMetrics(m_font).height());
    const IEventLoader* loader = EventLoader();
    // During playback the view follows the newest line, and the vertical bar stays hidden until
    // STOP_PLAY.
    m_scrollBarShown = !(loader && loader->IsPlaying());
    m_vBar->setVisible(m_scrollBarShown);
    m_vBar->setFocusPolicy(Qt::NoFocus);
    m_hBar->setFocusPolicy(Qt::NoFocus);
    m_vInfo.mask = m_hInfo.mask = SCROLLINFO::SIF_DISABLENOSCROLL;
    ApplyToBar(true);
    ApplyToBar(false);
    // actionTriggered comes before the bar takes its new value, which lets OnBarAction replace the
    // position; valueChanged would come too late for that.
    connect(m_vBar, &QScrollBar::actionTriggered, this, [this](int action) { OnBarAction(true, action); });
    connect(m_hBar, &QScrollBar::actionTriggered, this, [this](int action) { OnBarAction(false, action); });
    m_delayedRepaint->setSingleShot(true);
    m_delayedRepaint->setInterval(kDelayedRepaintMs);
    connect(m_delayedRepaint, &QTimer::timeout, this, &CTextView::OnDelayedRepaint);
    m_autoScroll->setInterval(kAutoScrollMs);
    connect(m_autoScroll, &QTimer::timeout, this, &CTextView::OnAutoScrollTimer);
    LayoutBars();
}

CTextView::~CTextView()
{
    // A channel that keeps the window's lines takes them while they still exist.
    Destroy();
}

bool CTextView::IsDelayedRepaintRunning() const
{
    return m_delayedRepaint->isActive();
}

// ---- Events ----

std::string CTextView::TimePrefix(CTimeValue time)
{
    return time.IsValid() ? "<" + time.Format(CTimeValue::kHmsMs) + "> " : std::string();
}

void CTextView::OnEvent(CEvent* event)
{
    CBaseWnd::OnEvent(event);
    if (IsDataEvent(*event)) {
        const int type = event->address.eventType;
        IZennorith* root = GetZennorith();
        IEventTypes* types = root ? root->GetEventTypes() : nullptr;
        // Records of a string type show their value alone, without time or source. The index is
        // checked against the table first, and type 0 goes to the other branch, where it gets no
        // source prefix.
        if (types && type > 0 && type < types->GetCount() && types->GetRecordIntB(type) == VALUE_STR &&
            event->HasValue()) {
            if (std::string text = event->GetValueText(); !text.empty()) {
                AddLine(text, event->time, event->command == UPDATE_NON_SHOW);
            }
        } else {
            // Main source 3 and subsource 1 give "[3,1] " in front of the data.
            const std::string prefix =
                type != 0 ? StringFormat("[%d,%d] ", event->address.mainSource, event->address.subSource)
                          : std::string();
            AddEventLine(event, prefix);
        }
    }
    HandleCommand(event);
}

void CTextView::AddEventLine(CEvent* event, const std::string& prefix)
{
    const char* data = event->GetData();
    if (!IsDataEvent(*event) || data == nullptr || *data == '\0') {
        return;
    }
    std::string line = TimePrefix(event->time) + prefix + data;
    // The events decoded from one recorded line carry its text: a window bound to several of them
    // shows the line once.
    if (event->GetRawText() == m_lastRawText && line == m_lastLine) {
        return;
    }
    // Raw text and finished line are remembered together, since both must match for a line to be
    // dropped: an equal line from another recording entry is still shown.
    m_lastRawText = event->GetRawText();
    m_lastLine = line;
    AddLine(line, event->time, event->command == UPDATE_NON_SHOW);
}

void CTextView::HandleCommand(const CEvent* event)
{
    switch (event->command) {
    case START_PLAY:
        ShowVerticalBar(false);
        break;
    case SHOW:
        RedrawNow();
        break;
    case STOP_PLAY: {
        ShowVerticalBar(true);
        m_linesPerPage = GetClientRect().height() / m_lineHeight;
        const int count = m_lines.GetCount();
        // SetScrollInfoChecked drops a call that changes nothing. With 40 lines the maximum first
        // goes to 139 and then to 39, so the second call is a change and reaches the bar.
        SetScrollInfoChecked(true, MakeScrollInfo(0, count + 99, -1, 0));
        SetScrollInfoChecked(true, MakeScrollInfo(0, count - 1, m_linesPerPage, count - m_linesPerPage));
        RedrawNow();
        break;
    }
    case RESET:
    case JUMP:
        ResetScroll();
        RedrawNow();
        break;
    default:
        break;
    }
}

void CTextView::AddLine(const std::string& text, CTimeValue time, bool silent)
{
    // One line leaves for each one added, which holds the list at its limit; a lowered limit is
    // dealt with in SetBufferSize.
    if (m_lines.GetCount() >= GetBufferSize()) {
        m_lines.RemoveOldest();
    }
    m_lines.Append(ExpandTabs(text));
    if (silent) {
        // Laid out and drawn once, with the SHOW that follows.
        m_followPending = true;
        return;
    }
    SetVerticalFollowing();

    bool repaintNow = true;
    // The throttle counts event time, not clock time. With a limit of 250 and the last repaint at
    // 10.000 s, a line at 10.100 waits and one at 10.250 is drawn. A time before the last repaint,
    // as after a jump back, is drawn at once.
    if (time >= m_lastRepaintTime) {
        const double limit = ThrottleMs();
        if (limit > 0.0 && double((time - m_lastRepaintTime).Milliseconds()) < limit) {
            m_repaintPending = true;
            repaintNow = false;
        }
    }
    if (repaintNow) {
        m_lastRepaintTime = time;
        RedrawNow();
    }
    // A running timer is not restarted; otherwise a steady flow of lines would keep putting the
    // late repaint off.
    if (m_repaintPending && !m_delayedRepaint->isActive()) {
        m_delayedRepaint->start();
    }
}

void CTextView::SetVerticalFollowing()
{
    const int count = m_lines.GetCount();
    const int position = count - m_linesPerPage;
    SetScrollInfoChecked(true, MakeScrollInfo(0, count - 1, m_linesPerPage, position < 1 ? 0 : position));
}

void CTextView::ResetScroll()
{
    m_lines.RemoveAll();
    // Forgotten with the lines, or the first line after a reset could be taken for a repetition
    // and dropped.
    m_lastRawText = nullptr;
    m_lastLine.clear();
    SetScrollInfoChecked(true, MakeScrollInfo(0, 0, -1, 0));
    // The lines that fill the list again show from their start, not where the old ones were read.
    SetScrollInfoChecked(false, MakeScrollInfo(-1, -1, -1, 0));
    repaint();
}

int CTextView::GetBufferSize() const
{
    // The page's setting goes first; the window's own value counts only while it has no page.
    const PAGE_VIEW_DATA* page = GetPageState();
    return page ? page->settings.text.maxLines : m_ownBufferSize;
}

void CTextView::SetBufferSize(int lines)
{
    // Trimmed from the old end, so the newest lines survive. A negative limit is treated as 0 here
    // and empties the list.
    while (m_lines.GetCount() > std::max(lines, 0)) {
        m_lines.RemoveOldest();
    }
    if (PAGE_VIEW_DATA* page = GetPageState()) {
        page->settings.text.maxLines = lines;
    } else {
        m_ownBufferSize = lines;
    }
    const int count = m_lines.GetCount();
    SetScrollInfoChecked(true, MakeScrollInfo(0, std::max(count - 1, 0), m_linesPerPage, -1));
    repaint();
}

void CTextView::RecalcLayout()
{
    if (const PAGE_VIEW_DATA* page = GetPageState()) {
        const TextViewSettings& text = page->settings.text;
        if (const QFont* font = GetSharedFont(text.fontFaceIndex, text.fontHeightIndex, false)) {
            m_font = *font;
        }
    }
    // The order matters: the font gives the line height, and that together with the client area
    // gives the lines per page, from which the scroll range follows.
    m_lineHeight = std::max(1, QFontMetrics(m_font).height());
    LayoutBars();
    const QRect client = GetClientRect();
    // Rounded down to whole lines; a line cut off at the bottom is left to paintEvent.
    m_linesPerPage = client.height() / m_lineHeight;
    SetScrollInfoChecked(true, MakeScrollInfo(0, m_lines.GetCount() - 1, m_linesPerPage, -1));
    SetScrollInfoChecked(false, MakeScrollInfo(0, kHorizontalRange, client.width(), -1));
    // Called with the limit in force, this trims the list if the page's setting was lowered, and
    // repaints.
    SetBufferSize(GetBufferSize());
}

// ---- Scroll bars ----

QRect CTextView::GetClientRect() const
{
    // A hidden vertical bar gives its width to the text, while the horizontal bar takes its height
    // at all times.
    const int barWidth = m_scrollBarShown ? m_vBar->sizeHint().width() : 0;
    const int barHeight = m_hBar->sizeHint().height();
    return QRect(0, 0, std::max(0, width() - barWidth), std::max(0, height() - barHeight));
}

void CTextView::LayoutBars()
{
    const QRect client = GetClientRect();
    // QRect::bottom() is the last row inside the rectangle, so the bar starts one below it;
    // right() works the same way.
    m_hBar->setGeometry(0, client.bottom() + 1, client.width(), height() - client.height());
    m_vBar->setGeometry(client.right() + 1, 0, width() - client.width(), client.height());
}

bool CTextView::SetScrollInfoChecked(bool vertical, const SCROLLINFO& info)
{
    SCROLLINFO& bar = vertical ? m_vInfo : m_hInfo;
    const SCROLLINFO next = MergeScrollInfo(bar, info);
    // Compared after merging, so a partial change counts only if it alters the stored state. The
    // result tells the caller whether it did.
    if (next.minimum == bar.minimum && next.maximum == bar.maximum && next.page == bar.page &&
        next.position == bar.position) {
        return false;
    }
    bar = next;
    // A hidden bar takes its data up when it is shown again.
    if (!vertical || m_scrollBarShown) {
        ApplyToBar(vertical);
    }
    return true;
}

void CTextView::ApplyToBar(bool vertical)
{
    const SCROLLINFO& info = vertical ? m_vInfo : m_hInfo;
    QScrollBar* bar = vertical ? m_vBar : m_hBar;
    const QSignalBlocker blocker(bar);
    const int page = std::max(int(info.page), 1);
    // The stored maximum is the last line, but Qt's is the last start position: 0 to 119 with a
    // page of 30 becomes 0 to 90.
    bar->setRange(info.minimum, std::max(info.minimum, info.maximum - page + 1));
    bar->setPageStep(page);
    // Qt's own line step moves nothing; OnVScroll and OnHScroll work the new position out from the
    // scroll code.
    bar->setSingleStep(0);
    bar->setValue(info.position);
    // Not needed: disabled, never hidden.
    bar->setEnabled(info.maximum - info.minimum + 1 > int(info.page));
}

void CTextView::ShowVerticalBar(bool show)
{
    m_scrollBarShown = show;
    m_vBar->setVisible(show);
    if (show) {
        ApplyToBar(true);
    }
    LayoutBars();
    // Showing or hiding the vertical bar changes the client width, which is the page of the
    // horizontal bar.
    SetScrollInfoChecked(false, MakeScrollInfo(0, kHorizontalRange, GetClientRect().width(), -1));
}

void CTextView::OnBarAction(bool vertical, int action)
{
    QScrollBar* bar = vertical ? m_vBar : m_hBar;
    const int code = ScrollCodeOfAction(action);
    if (vertical) {
        OnVScroll(code, bar->sliderPosition());
    } else {
        OnHScroll(code, bar->sliderPosition());
    }
    // The bar moves to where the window put it, not where the slider would have gone.
    bar->setSliderPosition((vertical ? m_vInfo : m_hInfo).position);
}

void CTextView::OnVScroll(int code, int trackPosition)
{
    // A scroll also brings up lines held back by the throttle; the flag itself is cleared in
    // paintEvent.
    if (m_repaintPending) {
        update();
    }
    const int count = m_lines.GetCount();
    const int position =
        std::max(0, ComputeScrollPos(code, trackPosition, count - 1, m_linesPerPage, m_vInfo.position, 0));
    if (position != m_vInfo.position) {
        SetScrollInfoChecked(true, MakeScrollInfo(0, count - 1, m_linesPerPage, position));
        update();
    }
    BringFrameToTop();
}

void CTextView::OnHScroll(int code, int trackPosition)
{
    if (m_repaintPending) {
        m_repaintPending = false;
        update();
    }
    const int position = std::max(
        0, ComputeScrollPos(code, trackPosition, m_hInfo.maximum, int(m_hInfo.page), m_hInfo.position, 0));
    if (position != m_hInfo.position) {
        SetScrollInfoChecked(false, MakeScrollInfo(-1, -1, -1, position));
        update();
    }
}

// ---- Drawing ----

void CTextView::RedrawNow()
{
    // The scroll position for silently added lines is set here, once for the whole batch and
    // before it is drawn.
    if (m_followPending) {
        m_followPending = false;
        SetVerticalFollowing();
    }
    ++m_immediateRedraws;
    // repaint() draws before it returns, whereas update() would only queue the drawing.
    repaint();
}

void CTextView::OnDelayedRepaint()
{
    // Another paint may have shown the waiting lines in the meantime; it cleared the flag, and
    // nothing is left to do.
    if (m_repaintPending) {
        repaint();
    }
}

int CTextView::FirstDrawnLine() const
{
    // The stored position can lie beyond a list that has shrunk, so it is limited to the line
    // count.
    return std::min(m_lines.GetCount(), m_vInfo.position);
}

QRect CTextView::GetLineRect(int index) const
{
    // The same range and geometry as in paintEvent; the two have to be changed together. A line
    // outside the drawn range gives an empty rectangle.
    const int first = FirstDrawnLine();
    const int last = std::min(m_lines.GetCount(), first + m_linesPerPage + 1);
    const CStringExInfo* line = m_lines.GetAt(index);
    if (!line || index < first || index > last) {
        return {};
    }
    const int width = QFontMetrics(m_font).horizontalAdvance(Shown(line->text));
    return QRect(-m_hInfo.position, (index - first) * m_lineHeight, width, m_lineHeight);
}

void CTextView::paintEvent(QPaintEvent*)
{
    // Any paint shows the list as it stands, so nothing is waiting after it, whatever caused it.
    m_repaintPending = false;
    const PAGE_VIEW_DATA* page = GetPageState();
    const TextViewSettings settings = page ? page->settings.text : TextViewSettings();
    const QColor background = ToQColor(settings.background);
    const QColor text = ToQColor(settings.text);
    QPainter painter(this);
    const QRect client = GetClientRect();
    // The corner between the two bars.
    painter.fillRect(QRect(client.right() + 1, client.bottom() + 1, width(), height()), palette().window());
    painter.setClipRect(client);
    painter.fillRect(client, background);
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    const int first = FirstDrawnLine();
    // Reaches past the whole lines that fit, so that a partly visible line at the bottom is drawn
    // too. The clip cuts it off, and GetAt ends the loop after the last line.
    const int last = std::min(m_lines.GetCount(), first + m_linesPerPage + 1);
    for (int i = first; i <= last; ++i) {
        const CStringExInfo* line = m_lines.GetAt(i);
        if (!line) {
            break;
        }
        const QString shown = Shown(line->text);
        // The cell is as wide as its text, so a selected line is highlighted only that far.
        // Scrolling right moves it to a negative left edge.
        const QRect cell(-m_hInfo.position, (i - first) * m_lineHeight, metrics.horizontalAdvance(shown),
                         m_lineHeight);
        painter.fillRect(cell, line->selected ? text : background);
        painter.setPen(line->selected ? background : text);
        // drawText takes the baseline, which lies the font's ascent below the top of the cell.
        painter.drawText(cell.left(), cell.top() + metrics.ascent(), shown);
    }
}

void CTextView::resizeEvent(QResizeEvent* event)
{
    // OnSize returns before laying out when a side is 0, so the bars are placed here for that case
    // as well.
    LayoutBars();
    CScaledView::resizeEvent(event);
}

// ---- Selection ----

int CTextView::LineFromPoint(QPoint point) const
{
    return point.y() / m_lineHeight + FirstDrawnLine();
}

void CTextView::mousePressEvent(QMouseEvent* event)
{
    CScaledView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        // The anchor is a line index and not a point, so it holds its place while the view scrolls
        // under the mouse.
        m_selectionAnchor = LineFromPoint(event->position().toPoint());
        m_selecting = true;
        m_lines.SelectAll(false);
        m_lastMousePosition = event->position().toPoint();
        // A mouse at rest sends no move events; the timer repeats the last position so that
        // scrolling goes on.
        m_autoScroll->start();
        repaint();
    }
}

void CTextView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_selecting) {
        CScaledView::mouseMoveEvent(event);
        return;
    }
    SelectTo(event->position().toPoint());
}

void CTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_selecting || event->button() != Qt::LeftButton) {
        CScaledView::mouseReleaseEvent(event);
        return;
    }
    const int current = LineFromPoint(event->position().toPoint());
    m_lines.SelectAll(false);
    // The anchor may lie above or below the mouse, so the two are put in order first.
    m_lines.SelectRange(std::min(m_selectionAnchor, current), std::max(m_selectionAnchor, current), true);
    m_selecting = false;
    m_autoScroll->stop();
    repaint();
}

void CTextView::OnAutoScrollTimer()
{
    if (m_selecting) {
        SelectTo(m_lastMousePosition);
    }
}

void CTextView::SelectTo(QPoint point)
{
    const int current = LineFromPoint(point);
    // Built anew from the anchor on each move; otherwise lines would stay selected when the mouse
    // goes back towards it.
    m_lines.SelectAll(false);
    m_lines.SelectRange(std::min(m_selectionAnchor, current), std::max(m_selectionAnchor, current), true);
    update();
    m_lastMousePosition = point;
    const int first = FirstDrawnLine();
    const int count = m_lines.GetCount();
    int step = 0;
    if (current <= first && first != 0) {
        step = -1;
    } else if (current >= first + m_linesPerPage + 1 && count >= first + m_linesPerPage + 1) {
        step = 1;
    }
    // One line at most every 100 ms, without ever blocking the user-interface thread.
    if (step == 0 || (m_lastAutoScrollStep.isValid() && m_lastAutoScrollStep.elapsed() < kAutoScrollStepMs)) {
        return;
    }
    m_lastAutoScrollStep.start();
    SetScrollInfoChecked(true, MakeScrollInfo(0, count - 1, m_linesPerPage, m_vInfo.position + step));
    BringFrameToTop();
    update();
}

// ---- Commands ----

bool CTextView::BuildContextMenu(QMenu* menu, bool)
{
    // Separates these entries from ones already in the menu; an empty menu gets no leading line.
    if (!menu->actions().isEmpty()) {
        menu->addSeparator();
    }
    const int selected = m_lines.GetSelectedCount();
    AddMenuItem(menu, "&Clear", 32845, true);
    AddMenuItem(menu, "Buffer size...", 32846, true);
    AddMenuItem(menu, "Setup &Filter", kSetupFilter, false);
    menu->addSeparator();
    // Greyed out once the whole list is selected, and also when the list is empty, as both counts
    // are then 0.
    AddMenuItem(menu, "Select &All", kSelectAll, selected != m_lines.GetCount());
    AddMenuItem(menu, "&Deselect", kDeselect, selected != 0);
    AddMenuItem(menu, "co&Py Selection", kCopySelection, selected != 0);
    return true;
}

bool CTextView::OnCommand(int id)
{
    switch (id) {
    case kSelectAll:
        OnSelectAll();
        return true;
    case kDeselect:
        OnDeselect();
        return true;
    case kCopySelection:
        OnCopySelection();
        return true;
    default:
        return false;
    }
}

void CTextView::OnSelectAll()
{
    m_lines.SelectAll(true);
    repaint();
}

void CTextView::OnDeselect()
{
    m_lines.SelectAll(false);
    repaint();
}

QString CTextView::Shown(const std::string& text) const
{
    // The list knows which encoding its lines have; drawing, measuring and copying come through
    // here and so agree.
    return m_lines.HoldsMessageLines() ? FromMessageText(text) : FromCp1252(text);
}

void CTextView::OnCopySelection()
{
    const std::string text = m_lines.GetSelectedText();
    // An empty selection leaves the clipboard's contents as they are.
    if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard && !text.empty()) {
        clipboard->setText(Shown(text));
    }
}
