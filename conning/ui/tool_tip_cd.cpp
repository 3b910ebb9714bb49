/*
 * Turns mouse positions into a delayed popup that closes by itself. RelayEvent matches the point
 * against the list of areas and starts the delay; a timer then calls Poll, which compares clock
 * readings to decide on Show and later Hide. The timer only drives the polling, while elapsed time
 * is measured on the clock passed in. Create has to run before anything can appear, since it makes
 * both popup and timer.
 */
#include "conning/ui/tool_tip_cd.h"

#include "platform/clock.h"
#include "platform/codepage.h"
#include "shell/colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace {

// The cursor's height less 11: the popup stands below the cursor.
constexpr int kCursorHeight = 32;
constexpr int kBorder = 1;
constexpr int kPollMilliseconds = 50;

} // namespace

// The popup: a bordered window that never takes the focus and draws the current text centred.
class CToolTipCD::Popup : public QWidget
{
public:
    Popup(QWidget* owner, const QFont& font)
        : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowTitle("Hello!");
        setFont(font);
    }

    QString text;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), GetSysColor(COLOR_INFOBK));
        painter.setPen(GetSysColor(COLOR_WINDOWTEXT));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(GetSysColor(COLOR_INFOTEXT));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
};

CToolTipCD::CToolTipCD(QWidget* owner, const IClock& clock)
    : m_owner(owner), m_clock(clock), m_font(QToolTip::font()), m_verticalOffset(kCursorHeight - 11)
{}

CToolTipCD::~CToolTipCD() = default;

bool CToolTipCD::Create()
{
    m_popup = std::make_unique<Popup>(m_owner, m_font);
    m_popup->hide();
    m_timer = new QTimer(m_popup.get());
    m_timer->setInterval(kPollMilliseconds);
    QObject::connect(m_timer, &QTimer::timeout, m_popup.get(), [this] { Poll(); });
    m_shown = false;
    m_delayRunning = false;
    return true;
}

bool CToolTipCD::AddTool(int key, const QRect& rect, const std::string& text)
{
    m_areas.push_back({key, rect, text});
    return true;
}

void CToolTipCD::RemoveTool(int key)
{
    const auto it =
        std::find_if(m_areas.begin(), m_areas.end(), [&](const DATA_TT& a) { return a.key == key; });
    if (it != m_areas.end()) {
        m_areas.erase(it);
    }
}

void CToolTipCD::SetToolText(const std::string& text, int key)
{
    const auto it =
        std::find_if(m_areas.begin(), m_areas.end(), [&](const DATA_TT& a) { return a.key == key; });
    if (it != m_areas.end()) {
        it->text = text;
    }
}

void CToolTipCD::RemoveAllTools()
{
    m_areas.clear();
}

void CToolTipCD::RelayEvent(QPoint point, bool leftButtonDown)
{
    m_mouse = point;
    m_mouseInside = true;
    if (leftButtonDown) {
        Hide();
    }
    // Movement inside the current area neither restarts the delay nor reopens a popup hidden by a
    // click or by the time limit; the mouse has to reach a point outside the area first.
    if (m_lastArea.contains(point)) {
        return;
    }
    // Areas are searched in the order they were added, so where two overlap the earlier one wins.
    const auto it = std::find_if(m_areas.begin(), m_areas.end(),
                                 [&](const DATA_TT& a) { return a.rect.contains(point); });
    // Hide also clears m_text and the delay flag, so it has to run before the new text and delay
    // are set.
    Hide();
    if (it == m_areas.end()) {
        m_lastArea = QRect();
        return;
    }
    m_text = it->text;
    m_lastArea = it->rect;
    m_delayRunning = true;
    m_delayStart = m_clock.Steady();
    StartTimer();
}

void CToolTipCD::MouseLeft()
{
    m_mouseInside = false;
}

void CToolTipCD::StartTimer()
{
    if (m_timer && !m_timer->isActive()) {
        m_timer->start();
    }
}

void CToolTipCD::Poll()
{
    const std::chrono::milliseconds now = m_clock.Steady();
    // The limit is 30 ticks of 100 ms: a popup shown at 2000 ms is hidden by the first poll at or
    // after 5000 ms, or sooner once the mouse has left.
    if (m_delayRunning && now - m_delayStart >= kDelay) {
        m_delayRunning = false;
        Show();
    } else if (m_shown && (!m_mouseInside || now - m_shownAt >= kWatchTick * kWatchTicks)) {
        Hide();
    }
}

void CToolTipCD::Show()
{
    m_delayRunning = false;
    if (!m_mouseInside || !m_popup) {
        return;
    }
    const QFontMetrics metrics(m_font);
    const QString text = FromCp1252(m_text);
    const QSize size(metrics.horizontalAdvance(text) + 2 * kBorder + 2, metrics.height() + 2 * kBorder + 2);
    // m_mouse follows each relayed event, so the popup opens where the mouse is when the delay
    // ends, not where it entered the area.
    const QPoint at = m_owner->mapToGlobal(m_mouse) + QPoint(0, m_verticalOffset);
    m_popup->text = text;
    m_popup->setGeometry(QRect(at, size));
    m_popup->show();
    m_popup->update();
    m_shown = true;
    m_shownAt = m_clock.Steady();
    // Hide stops the timer, so a direct call to Show must restart it for the popup to be closed in
    // time.
    StartTimer();
}

void CToolTipCD::Hide()
{
    m_text.clear();
    if (m_popup) {
        m_popup->hide();
        m_popup->text.clear();
    }
    m_shown = false;
    m_delayRunning = false;
    if (m_timer) {
        m_timer->stop();
    }
}

QRect CToolTipCD::GetPopupGeometry() const
{
    return m_popup && m_shown ? m_popup->geometry() : QRect();
}
