/*
 * Keeps three images: a background with the frame and scales, a trend with the chart alone, and
 * the indicator's bitmap, which ShowTrend puts together from the other two. Create builds them and
 * derives the pixels per second and per unit from the record. During play OnEvent just stores a
 * value and its time; Advance, run by the tick, turns elapsed clock time into whole columns,
 * scrolls the trend and draws at its newest edge. The last two values, m_head and the fraction in
 * m_step carry the chart from one tick to the next. OnPlayStart sets the times that Advance
 * measures from.
 */
#include "conning/ui/graph_ind.h"

#include "conning/layout_styles.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_kind_creators.h"
#include "conning/ui/indicator_conventions.h"
#include "conning/ui/indicator_drawing.h"
#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/ievent_loader.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "shell/colors.h"
#include "shell/geometry.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Numbers stand in a box this far either side of their tick.
constexpr int kNumberReach = 10;

// The record's timeScaleUnit is matched against name; seconds feeds the scroll speed and text is
// the unit label for a record that gives none.
struct TimeUnit
{
    const char* name;
    double seconds;
    const char* text;
};

constexpr TimeUnit kTimeUnits[] = {
    {"TS_WEEKS", 604800, "w"}, {"TS_DAYS", 86400, "d"}, {"TS_HOURS", 3600, "h"}, {"TS_MINUTES", 60, "min"}};

// An unknown or empty name counts as seconds, so the factor is at least 1 and BuildScales can
// divide by it.
TimeUnit TimeUnitOf(const std::string& name)
{
    for (const TimeUnit& unit : kTimeUnits) {
        if (name == unit.name) {
            return unit;
        }
    }
    return {"TS_SECONDS", 1, "sec"};
}

// Rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(double value)
{
    return TruncToInt(value < 0 ? value - 0.5 : value + 0.5);
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

// One clock shared by the graphs that were given no other; being static, it outlasts the call, so
// the constructor can keep its address.
const IClock& SystemClock()
{
    static const CSystemClock clock;
    return clock;
}

// Whether the scale's tick i of n carries a number: the first, every digit step and the last.
bool Numbered(int i, int steps, int digitStep)
{
    return i == 0 || i == steps || (digitStep > 0 && i % digitStep == 0);
}

} // namespace

CGraphInd::CGraphInd(CConningDisplay& display, const ConningBlockHead& head)
    : CRecordIndicator<GRAPH_PROPERTIES>(display, head), m_clock(&SystemClock())
{
    // The interval only sets how often Advance runs; how far the chart moves comes from the clock.
    m_timer.setInterval(1000);
    // The callback captures this; the timer is a member, so the connection ends with the graph.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { OnTimerTick(kTickTimer); });
}

void CGraphInd::Register()
{
    SetConningKindCreator(kKindGraph, KindCreator<CGraphInd, GRAPH_PROPERTIES>());
}

bool CGraphInd::Create(const GRAPH_PROPERTIES& record)
{
    m_record = record;
    // Widened before the product: 3,000,000 seconds make 3,000,000,000 ms, more than a 32-bit int
    // holds.
    m_timeoutMs = std::int64_t(m_record.timeoutData) * 1000;
    m_font = IndicatorFont(GetDisplay(), m_record.font);
    m_previous = kNoValue;
    SetLastValue(kNoValue);
    // The order matters from here: the adjusted record and the font must be ready before drawing,
    // and BuildScales paints onto the picture BuildBackground makes.
    ApplyProperties();
    BuildBackground();
    BuildScales();
    return true;
}

void CGraphInd::ApplyProperties()
{
    if (m_record.horzUnit.empty()) {
        m_record.horzUnit = TimeUnitOf(m_record.timeScaleUnit).text;
    }
    // In this mode the picture is dropped, so BuildBackground passes on an empty one with the
    // colour.
    if (m_record.backgroundMode == 1) {
        m_record.bitmap.clear();
    }
}

// Starts the picture afresh, which wipes earlier scales, so BuildScales has to follow. The painter
// ends with the method, which lets BuildScales open its own on the same image.
void CGraphInd::BuildBackground()
{
    m_background = IndicatorBackground(*this, m_record.backgroundColour, m_record.bitmap);
    QPainter painter(&m_background);
    if (m_record.border == 1) {
        DrawFrame(painter, m_background.rect(), Qt::black);
    }
}

void CGraphInd::BuildScales()
{
    // Numbers are measured in the window's own font, as the layout was made.
    const QFontMetrics metrics(QGuiApplication::font());
    const auto widest = [&](int a, int b) {
        return std::max(metrics.horizontalAdvance(QString::number(a)),
                        metrics.horizontalAdvance(QString::number(b)));
    };
    const RECT client = ToRect(GetClientRect());
    const int marker = MarkerLength();
    // A number is centred on its tick, so half of it sticks out at the scale's end: a widest
    // number of 40 pixels needs 40 / 2 + 2 = 22.
    m_horzLabelWidth = widest(m_record.horzMax, m_record.horzMin) / 2 + 2;
    m_horzLabelHeight = metrics.height();
    RECT h = client;
    h.left += m_horzLabelWidth;
    h.right -= m_horzLabelWidth;
    if (m_record.horzAlign == 1) {
        h.bottom = h.top + m_horzLabelHeight + marker + 1;
    } else {
        h.top = h.bottom - m_horzLabelHeight - 1 - marker;
    }
    m_vertLabelWidth = widest(m_record.vertMax, m_record.vertMin);
    m_vertLabelHeight = metrics.height() / 2 + 2;
    RECT v = client;
    v.top += m_vertLabelHeight;
    v.bottom -= m_vertLabelHeight;
    if (m_record.vertAlign == 1) {
        v.right = v.left + m_vertLabelWidth + marker + 5;
    } else {
        v.left = v.right - m_vertLabelWidth - 5 - marker;
    }
    // Each scale is now cut short by the other's thickness. With a client height of 100, a label
    // height of 12 and a marker of 5, a bottom time scale has h.top = 100 - 12 - 1 - 5 = 82 and a
    // height of 18, so v.bottom = 83: the trend's last row, 82, is the one the ticks start from.
    if (m_record.horzAlign == 1) {
        v.top = client.top + Height(h);
    } else {
        v.bottom = client.bottom - Height(h) + 1;
    }
    if (m_record.vertAlign == 1) {
        h.left = client.left + Width(v);
    } else {
        h.right = client.right - Width(v) + 1;
    }
    m_horz = h;
    m_vert = v;
    m_trendRect = {h.left, v.top, h.right, v.bottom};
    // At least 1 by 1, since a QImage without area is null and cannot be painted on; a small
    // indicator may leave the trend no room.
    m_trend = QImage(std::max(1, Width(m_trendRect)), std::max(1, Height(m_trendRect)), QImage::Format_RGB32);
    m_trend.fill(ToQColor(m_record.trendBackgroundColour));
    const double timeSpan = std::abs(RangeSpan(m_record.horzMin, m_record.horzMax));
    const double valueSpan = std::abs(RangeSpan(m_record.vertMin, m_record.vertMax));
    // Without a span or steps a scale has no size per second or per unit: the chart stays still.
    const bool timed = timeSpan != 0 && m_record.horzSteps > 0;
    const bool valued = valueSpan != 0 && m_record.vertSteps > 0;
    // A trend 300 pixels wide over a span of 10 in TS_MINUTES gives 300 / (10 * 60) = 0.5, one
    // column every two seconds.
    m_pixelsPerSecond =
        timed ? Width(m_trendRect) / (timeSpan * TimeUnitOf(m_record.timeScaleUnit).seconds) : 0.0;
    m_pixelsPerUnit = valued ? Height(m_trendRect) / valueSpan : 0.0;
    QPainter painter(&m_background);
    DrawHorzScale(painter);
    DrawVertScale(painter);
    // Painting ends before ShowTrend copies the picture into the bitmap.
    painter.end();
    ShowTrend();
}

// Works in two passes: the ticks are drawn and their numbers measured first, then PlaceHorzUnit
// clears the labels the unit would touch, and the labels still left are drawn.
void CGraphInd::DrawHorzScale(QPainter& painter)
{
    m_horzTicks.clear();
    const RECT& h = m_horz;
    const int steps = DrawnSteps(m_record.horzSteps, Width(h));
    const int marker = MarkerLength();
    const QColor colour = ToQColor(m_record.scaleColour);
    const bool top = m_record.horzAlign == 1;
    const int from = top ? h.bottom : h.top;
    const QRect numbers = top ? QRect(QPoint(0, 0), QPoint(0, h.bottom - marker - 2))
                              : QRect(QPoint(0, h.top + marker + 2), QPoint(0, GetClientRect().height() - 1));
    const int numberFlags = DT_SINGLELINE | DT_NOCLIP | (top ? DT_BOTTOM : DT_TOP);
    const int qtFlags = Qt::TextSingleLine | Qt::TextDontClip | (top ? Qt::AlignBottom : Qt::AlignTop);
    // Measures with the font and device the text is drawn with, so the rectangles PlaceHorzUnit
    // compares fit the drawing.
    const QFontMetrics metrics(m_font, painter.device());
    const auto numberBox = [&](int x) {
        return QRect(x - kNumberReach, numbers.top(), 2 * kNumberReach, numbers.height());
    };
    if (steps > 0 && m_record.horzMax != m_record.horzMin) {
        const double stepWidth = double(Width(h)) / steps;
        const double valueStep = RangeSpan(m_record.horzMin, m_record.horzMax) / steps;
        for (int i = 0; i <= steps; ++i) {
            // The right edge is exclusive, so the last tick goes one pixel before it: 100 pixels
            // in 4 steps put ticks at 0, 25, 50, 75 and 99 from h.left.
            const int x = i == steps ? h.right - 1 : h.left + Round(i * stepWidth);
            DrawLineTo(painter, {x, from}, {x, top ? from - marker : from + marker}, colour);
            Tick tick{x, {}, {}};
            if (Numbered(i, steps, m_record.horzDigitStep)) {
                tick.label = ScaleNumber(m_record.horzMin + i * valueStep);
                tick.text =
                    metrics.boundingRect(numberBox(x), qtFlags | Qt::AlignHCenter, FromCp1252(tick.label));
            }
            m_horzTicks.push_back(tick);
        }
    }
    PlaceHorzUnit(metrics, numbers, qtFlags);
    for (const Tick& tick : m_horzTicks) {
        if (!tick.label.empty()) {
            DrawIndicatorText(painter, numberBox(tick.position), tick.label, numberFlags | DT_CENTER, m_font,
                              m_record.scaleColour);
        }
    }
    DrawIndicatorText(painter, m_horzUnitRect, m_record.horzUnit, numberFlags | DT_LEFT, m_font,
                      m_record.scaleColour);
}

void CGraphInd::PlaceHorzUnit(const QFontMetrics& metrics, const QRect& numbers, int qtFlags)
{
    const bool right = m_record.vertAlign == 1;
    const QString unit = FromCp1252(m_record.horzUnit);
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    const QRect size =
        metrics.boundingRect(QRect(0, numbers.top(), 0, numbers.height()), qtFlags | Qt::AlignLeft, unit);
    // The unit stands on the side away from the value scale, a blank clear of the number at that end.
    int left = right ? m_horz.right - m_horzLabelWidth - size.width() : m_horz.left + m_horzLabelWidth;
    const Tick* end = nullptr;
    // With the last number starting at 280, a blank of 4 and a unit 10 wide, left becomes 280 - 4
    // - 10 = 266. Without ticks the estimate from the label width stands.
    if (!m_horzTicks.empty()) {
        end = right ? &m_horzTicks.back() : &m_horzTicks.front();
        left = right ? end->text.left() - blank - size.width() : end->text.right() + 1 + blank;
    }
    // The measured rectangle need not start at 0, so the shift is taken from its own left edge.
    m_horzUnitRect = size.translated(left - size.left(), 0);
    if (unit.isEmpty()) {
        return;
    }
    const QRect clear = m_horzUnitRect.adjusted(-blank, 0, blank, 0);
    for (Tick& tick : m_horzTicks) {
        // The end number is the anchor and stays; another one within a blank of the unit loses its
        // label but keeps its tick.
        if (&tick != end && tick.text.intersects(clear)) {
            tick.label.clear();
            tick.text = QRect();
        }
    }
}

void CGraphInd::DrawVertScale(QPainter& painter)
{
    m_vertTicks.clear();
    const RECT& v = m_vert;
    const int steps = DrawnSteps(m_record.vertSteps, Height(v));
    const int marker = MarkerLength();
    const QColor colour = ToQColor(m_record.scaleColour);
    const bool left = m_record.vertAlign == 1;
    const int from = left ? v.right : v.left;
    const int width = GetClientRect().width();
    const int edge = left ? v.right - marker - 4 : v.left + marker + 4;
    const int numberFlags = DT_SINGLELINE | DT_NOCLIP | (left ? DT_RIGHT : DT_LEFT);
    const auto box = [&](int top, int bottom) {
        return left ? QRect(QPoint(0, top), QPoint(edge - 1, bottom - 1))
                    : QRect(QPoint(edge, top), QPoint(width - 1, bottom - 1));
    };
    if (steps > 0 && m_record.vertMax != m_record.vertMin) {
        const double stepHeight = double(Height(v)) / steps;
        const double valueStep = RangeSpan(m_record.vertMin, m_record.vertMax) / steps;
        for (int i = 0; i <= steps; ++i) {
            // Counted up from the bottom, so vertMin is on the lowest row and vertMax on v.top:
            // 100 rows in 4 steps put ticks 99, 74, 49, 24 and 0 below v.top.
            const int y = i == steps ? v.top : v.bottom - 1 - Round(i * stepHeight);
            DrawLineTo(painter, {from, y}, {left ? from - marker : from + marker, y}, colour);
            Tick tick{y, {}, {}};
            if (Numbered(i, steps, m_record.vertDigitStep)) {
                tick.label = ScaleNumber(m_record.vertMin + i * valueStep);
                DrawIndicatorText(painter, box(y - kNumberReach, y + kNumberReach), tick.label,
                                  numberFlags | DT_VCENTER, m_font, m_record.scaleColour);
            }
            m_vertTicks.push_back(tick);
        }
    }
    const bool top = m_record.horzAlign == 1;
    const int unitTop = top ? v.bottom - m_vertLabelHeight - m_vertLabelWidth : v.top + m_vertLabelHeight - 4;
    const int unitBottom = top ? v.bottom - m_vertLabelHeight : unitTop + m_vertLabelHeight;
    DrawIndicatorText(painter, box(unitTop, unitBottom), m_record.vertUnit,
                      numberFlags | (top ? DT_BOTTOM : DT_TOP), m_font, m_record.scaleColour);
}

int CGraphInd::MarkerLength() const
{
    // A tick as long as the indicator leaves it either way: held to that, the scales' rectangles keep
    // within a few of the indicator's sizes, and so do their ticks and labels.
    const QRect client = GetClientRect();
    const int reach = std::min(std::max(client.width(), client.height()), kMaxDrawnLength);
    return std::clamp(m_record.scaleMarkerLength, -reach, reach);
}

QRect CGraphInd::GetTrendRect() const
{
    return ToQRect(m_trendRect);
}

QRect CGraphInd::GetHorzScaleRect() const
{
    return ToQRect(m_horz);
}

QRect CGraphInd::GetVertScaleRect() const
{
    return ToQRect(m_vert);
}

// With 100 rows for 0 to 50 there are 2 pixels per unit, so 10 lies on row 100 - 20 = 80, and
// vertMin itself on row 100, just below the last one. With the limits swapped the smaller value is
// at the top and 10 lies on row 20. Values beyond the limits give rows outside the trend.
int CGraphInd::RowOf(double value) const
{
    if (m_record.vertMax > m_record.vertMin) {
        return m_trend.height() - DrawnLength(Round((value - m_record.vertMin) * m_pixelsPerUnit));
    }
    return DrawnLength(Round((value - m_record.vertMax) * m_pixelsPerUnit));
}

// A time scale rising to the right has its new values at the left edge, otherwise they are at the
// right. Scroll, FillNewest and Advance take their direction from here, so they cannot disagree.
int CGraphInd::NewestColumn() const
{
    return m_record.horzMax > m_record.horzMin ? 0 : m_trend.width() - 1;
}

// Changes to m_trend reach the bitmap only through this call. The frame is drawn last so that it
// lies over the trend's edge.
void CGraphInd::ShowTrend()
{
    GetBitmap() = m_background;
    QPainter painter(&GetBitmap());
    painter.drawImage(m_trendRect.left, m_trendRect.top, m_trend);
    DrawFrame(painter, GetTrendRect(), ToQColor(m_record.scaleColour));
}

void CGraphInd::SetEventRef(const CSourceAddress& reference)
{
    CConningIndicators::SetEventRef(reference);
    const IEventTypes* types = GetDisplay().GetEventTypes();
    const char* symbol = types ? types->GetUnitSymbolOf(reference.eventType) : nullptr;
    // The unit is filled in once: after that vertUnit is no longer empty and later references
    // leave it alone.
    if (!m_record.vertUnit.empty() || !symbol || !*symbol) {
        return;
    }
    m_record.vertUnit = symbol;
    // BuildScales starts an empty trend, so the history is set aside and put back. The unit's text
    // plays no part in the sizes, so the old trend still fits.
    const QImage trend = m_trend;
    BuildBackground();
    BuildScales();
    m_trend = trend;
    ShowTrend();
}

void CGraphInd::SetProperties(const ConningRecord& record, bool rebuild)
{
    CRecordIndicator::SetProperties(record, rebuild);
    // Advance compares against this derived value, which would otherwise keep the old record's
    // timeout.
    m_timeoutMs = std::int64_t(m_record.timeoutData) * 1000;
}

// The data timeout is measured in this time, the scrolling in clock time. Without a loader it is
// zero.
CTimeValue CGraphInd::PlaybackTime() const
{
    const IEventLoader* loader = EventLoader();
    return loader ? loader->GetTimeB() : CTimeValue::Zero();
}

// Forgets the values but leaves the trend's pixels, so a stopped or paused chart stays visible and
// the next run is not joined to it by a segment.
void CGraphInd::ResetPlay()
{
    m_timer.stop();
    m_step = 0;
    SetLastValue(kNoValue);
    m_previous = kNoValue;
    m_timedOut = false;
}

void CGraphInd::OnPlayStart()
{
    m_head = QPoint(NewestColumn(), m_trend.height());
    SetLastValue(kNoValue);
    m_timedOut = false;
    // The timeout counts from the start of play and the scroll from now, so time spent stopped
    // neither opens a gap nor moves the chart. m_previous needs no reset here, as the first
    // OnEvent copies kNoValue into it.
    m_lastEventTime = PlaybackTime();
    m_lastTick = m_clock->Steady();
    m_timer.start();
}

void CGraphInd::OnPlayStop()
{
    ResetPlay();
}

void CGraphInd::OnPlayPause()
{
    ResetPlay();
}

void CGraphInd::OnEvent(CEvent* event)
{
    if (EventValueKind(*event, GetDisplay().GetEventTypes()) != VALUE_DBL) {
        return;
    }
    // Has to be read before SetLastValue replaces it. Of several values between two ticks only the
    // latest is drawn.
    m_previous = GetLastValue();
    SetLastValue(event->GetDouble());
    m_timedOut = false;
    m_lastEventTime = event->time;
}

void CGraphInd::OnTimerTick(int id)
{
    if (id == kTickTimer) {
        Advance();
    }
}

void CGraphInd::FillNewest(int width, const QColor& fill)
{
    const int w = std::clamp(width, 0, m_trend.width());
    QPainter painter(&m_trend);
    painter.fillRect(NewestColumn() == 0 ? QRect(0, 0, w, m_trend.height())
                                         : QRect(m_trend.width() - w, 0, w, m_trend.height()),
                     fill);
}

void CGraphInd::Scroll(int n, const QColor& fill)
{
    // A scroll past the whole trend leaves what a scroll by its width does.
    n = std::min(n, m_trend.width());
    // With new values at the left, n = 3 moves column 0 to column 3 and leaves columns 0 to 2 for
    // FillNewest.
    const int towardsOlder = NewestColumn() == 0 ? n : -n;
    // The copy is the source because the trend is drawn over itself. The inner block ends its
    // painter before FillNewest opens another on the same image.
    const QImage before = m_trend;
    {
        QPainter painter(&m_trend);
        painter.drawImage(towardsOlder, 0, before);
    }
    FillNewest(n, fill);
}

void CGraphInd::DrawSegment(QPoint to)
{
    QPainter painter(&m_trend);
    // A pen twice as wide as the trend's sides together covers the whole trend from any point in it.
    const int width = std::clamp(m_record.trendPenWidth, 1, 2 * (m_trend.width() + m_trend.height()));
    painter.setPen(QPen(ToQColor(m_record.trendPenColour), width));
    // The painter's coordinates do not reach far: a head scrolled far past the trend is brought along
    // its segment to where the pen no longer reaches the trend, which draws the same pixels.
    const int reach = 2 * width + 2;
    const int x = std::clamp(m_head.x(), -reach, m_trend.width() - 1 + reach);
    // The start slides along the line to the clamped column: from (86, 30) to (0, 10) with x = 43,
    // y is 10 + 43 / 86 * 20 = 20. The divisor is not zero, since this branch is taken only for a
    // head outside the clamped range, while to lies inside the trend.
    const QPoint from = x == m_head.x()
                            ? m_head
                            : QPoint(x, Round(to.y() + double(x - to.x()) / (double(m_head.x()) - to.x()) *
                                                           (m_head.y() - to.y())));
    if (m_record.trendPenType == 2) {
        // The filled shape reaches from the segment to the row of the smaller limit: the bottom
        // normally, row 0 when the limits are swapped.
        const int base = m_record.vertMax > m_record.vertMin ? m_trend.height() : 0;
        const QPoint pile[] = {from, to, QPoint(to.x(), base), QPoint(from.x(), base)};
        painter.setBrush(ToQColor(m_record.trendPenColour));
        painter.drawPolygon(pile, 4);
    } else {
        painter.drawLine(from, to);
    }
}

void CGraphInd::Advance()
{
    bool drawn = false;
    if (!m_timedOut && (PlaybackTime() - m_lastEventTime).Milliseconds() >= m_timeoutMs) {
        SetLastValue(kNoValue);
        m_timedOut = true;
        // While waiting, the chart went on drawing the last value, so that strip is wiped in
        // hindsight: 10 seconds at 0.5 pixels make 5 columns. m_timedOut keeps this to once per
        // gap.
        FillNewest(Round(m_record.timeoutData * m_pixelsPerSecond), ToQColor(m_record.trendBackgroundColour));
        drawn = true;
    }
    const std::chrono::milliseconds now = m_clock->Steady();
    // The fraction is carried over: at 0.5 pixels per second the first tick reaches 0.5 and moves
    // nothing, the second reaches 1.0 and moves one column.
    m_step += m_pixelsPerSecond * double((now - m_lastTick).count()) / 1000.0;
    m_lastTick = now;
    const int n = TruncToInt(m_step);
    if (n > 0) {
        m_step -= n;
        const double last = GetLastValue();
        // A segment needs two values in a row. m_previous only tells that there was an earlier
        // one, as the start point comes from m_head; with no new event the row stays the same and
        // the line runs flat.
        if (last != kNoValue && m_previous != kNoValue) {
            Scroll(n, ToQColor(m_record.trendDataColour));
            const int moved = std::min(n, kMaxDrawnLength);
            // The head moves along with the pixels just scrolled, so the new segment starts where
            // the last one ended.
            m_head.setX(DrawnLength(m_head.x() + (NewestColumn() == 0 ? moved : -moved)));
            const QPoint to(NewestColumn(), RowOf(last));
            DrawSegment(to);
            m_head = to;
        } else {
            Scroll(n, ToQColor(m_record.trendBackgroundColour));
            // The first value after a gap only sets the starting row; the head's column is already
            // the newest one.
            if (last != kNoValue) {
                m_head.setY(RowOf(last));
            }
        }
        drawn = true;
    }
    if (drawn) {
        ShowTrend();
        Invalidate();
    }
}

// The timer is stopped as well, so the chart stays empty until the next OnPlayStart.
void CGraphInd::ShowNoData()
{
    ResetPlay();
    m_trend.fill(ToQColor(m_record.trendBackgroundColour));
    ShowTrend();
    Invalidate();
}
