/*
 * Shows a number as a bar beside a numbered scale, holding the parts that do not depend on how the
 * bar itself grows. The creator set up by Register picks a concrete class from the style bits and
 * runs Create, which loads the pictures, fills the background and calls the subclass's Build to
 * paint the rest into the indicator's bitmap. Later values come through OnEvent, which clamps
 * them, has the subclass paint the change into that same bitmap and asks the parent widget to
 * redraw the area. Layout has to run before the scale or bar is drawn, since both take their
 * rectangles from it.
 */
#include "conning/ui/base_bar.h"

#include "conning/layout_styles.h"
#include "conning/layout_writer.h"
#include "conning/ui/bidirect_bar.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_kind_creators.h"
#include "conning/ui/indicator_conventions.h"
#include "conning/ui/indicator_drawing.h"
#include "conning/ui/unidirect_bar.h"
#include "core/event_value_kinds.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "platform/message_box.h"
#include "shell/colors.h"
#include "shell/geometry.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace {

// Without clipping, a number wider than its rectangle of twice kNumberReach is still drawn whole.
constexpr int kNumberFlags = DT_SINGLELINE | DT_NOCLIP;
// Numbers stand in a rectangle this far either side of their tick.
constexpr int kNumberReach = 10;

// Two independent style bits give four classes; a style with neither bit set makes a one-way
// vertical bar.
std::unique_ptr<CBaseBar> MakeBar(CConningDisplay& display, const ConningBlockHead& head, std::uint32_t style)
{
    if (style & BI_HORZ) {
        if (style & BI_BIDIRECT) {
            return std::make_unique<CBidirectHorzBar>(display, head);
        }
        return std::make_unique<CHorzBar>(display, head);
    }
    if (style & BI_BIDIRECT) {
        return std::make_unique<CBidirectVertBar>(display, head);
    }
    return std::make_unique<CVertBar>(display, head);
}

} // namespace

CBaseBar::CBaseBar(CConningDisplay& display, const ConningBlockHead& head) : CConningIndicators(display, head)
{}

void CBaseBar::Register()
{
    SetConningKindCreator(
        kKindBar,
        [](CConningDisplay& display, const ConningBlock& block) -> std::unique_ptr<CConningIndicators> {
            const auto* record = std::get_if<BAR_PROPERTIES>(&block.record);
            if (!record) {
                return nullptr;
            }
            std::unique_ptr<CBaseBar> bar = MakeBar(display, block.head, record->style);
            // Create is a call of its own because it uses virtual methods such as IsHorizontal and
            // Build, which a base class constructor could not pass on to the subclass.
            if (!bar->Create(*record)) {
                return nullptr;
            }
            return bar;
        });
}

// The order matters: LoadBarBitmaps sets the background colour and may change barThick and the
// bitmap name in the record, BuildBackground reads the colour and name, and Build paints on the
// bitmap that BuildBackground makes.
bool CBaseBar::Create(const BAR_PROPERTIES& record)
{
    m_record = record;
    m_font = IndicatorFont(GetDisplay(), m_record.font);
    m_bar = m_scale = ToRect(GetClientRect());
    m_lastDrawn = 0;
    LoadBarBitmaps();
    BuildBackground();
    Build();
    return true;
}

bool CBaseBar::LoadBarPicture(const std::string& path, QImage& picture) const
{
    // An empty path means that no picture was asked for, so only a named picture that fails to
    // load is reported.
    if (!LoadIndicatorPicture(path, picture) && !path.empty()) {
        AppMessageBox(
            StringFormat("Can't load bitmap\n%s\nfor Bar indicator \"%s\"", path.c_str(), GetName().c_str()));
    }
    return !picture.isNull();
}

void CBaseBar::LoadBarBitmaps()
{
    const bool plus = LoadBarPicture(m_record.barBitmapPlus, m_plus);
    // The result is not needed here: UsesBitmaps looks for the minus picture itself, and only for
    // two-way bars.
    LoadBarPicture(m_record.barBitmapMinus, m_minus);
    const bool empty = LoadBarPicture(m_record.backgroundBarBitmap, m_emptyBar);
    // With both pictures present the empty bar's picture decides the thickness: one of 200 x 16
    // pixels makes a horizontal bar 16 thick. The record itself is changed, so GetProperties and
    // WriteLayout give the new thickness as well.
    if (plus && empty) {
        m_record.barThick = IsHorizontal() ? m_emptyBar.height() : m_emptyBar.width();
    }
    m_backgroundColour = ToQColor(m_record.backgroundColour);
    m_plusColour = ToQColor(m_record.barColourPlus);
    m_minusColour = ToQColor(m_record.barColourMinus);
    m_emptyColour = ToQColor(m_record.backgroundBarColour);
    if (m_record.backgroundMode == 1) {
        m_record.bitmap.clear();
    }
}

void CBaseBar::BuildBackground()
{
    QImage& bitmap = GetBitmap();
    // An image with a side of zero would be null and could not be painted on, hence at least one
    // pixel each way.
    bitmap = QImage(std::max(1, GetRect().width()), std::max(1, GetRect().height()), QImage::Format_RGB32);
    bitmap.fill(m_backgroundColour);
    QImage background;
    LoadBarPicture(m_record.bitmap, background);
    QPainter painter(&bitmap);
    if (!background.isNull()) {
        painter.drawImage(0, 0, background);
    }
    if (m_record.style & BI_BORDER) {
        DrawFrame(painter, GetClientRect(), Qt::black);
    }
}

// It is all or nothing: a two-way bar without its minus picture is painted in colours on both
// sides, even if the other two pictures were loaded.
bool CBaseBar::UsesBitmaps() const
{
    return !m_emptyBar.isNull() && !m_plus.isNull() && (!IsBidirect() || !m_minus.isNull());
}

QColor CBaseBar::BorderColour() const
{
    return ToQColor(m_record.barBorderColour);
}

// The first and last numbers are centred on ticks at the very ends, so half of each sticks out
// past the bar. If the wider end number takes 30 pixels, the horizontal margin is 30 / 2 + 2 = 17.
int CBaseBar::NumberMargin(const BAR_PROPERTIES& record, bool horizontal)
{
    if (record.style & BI_NODIGITSCALE) {
        return 4;
    }
    const QFontMetrics metrics(QGuiApplication::font());
    if (horizontal) {
        const int widest = std::max(metrics.horizontalAdvance(QString::number(record.scaleRangeMax)),
                                    metrics.horizontalAdvance(QString::number(record.scaleRangeMin)));
        return widest / 2 + 2;
    }
    return metrics.height() / 2;
}

// Places the bar against one edge and gives the scale what is left on the other side. For a
// horizontal bar with the scale below, a client area of 200 x 40, thick 10, indentation 3 and
// margin 17, the bar gets columns 17 to 183 and rows 4 to 14, and the scale the same columns and
// rows 16 to 40.
void CBaseBar::Layout()
{
    const int width = GetClientRect().width();
    const int height = GetClientRect().height();
    const int thick = DrawnLength(m_record.barThick);
    const int indentation = DrawnLength(m_record.scaleIndentation);
    const std::uint32_t style = m_record.style;
    const bool bitmaps = UsesBitmaps();
    RECT a{0, 0, width, height};
    RECT c = a;
    if (IsHorizontal()) {
        if (bitmaps) {
            // A pictured bar keeps its picture's length and is centred, so the number margin plays
            // no part.
            a.left += (width - m_emptyBar.width()) / 2;
            a.right = a.left + m_emptyBar.width();
        } else {
            const int margin = (style & BI_NOSCALE) ? 4 : NumberMargin(m_record, true);
            a.left += margin;
            a.right -= margin;
        }
        if (style & BI_NOSCALE) {
            a.top += (height - thick) / 2;
            a.bottom = a.top + thick;
        } else {
            // Sharing the bar's ends makes a tick line up with the bar's edge at the same value.
            c.left = a.left;
            c.right = a.right;
            if (style & BI_DIALBOTTOM) {
                a.top += 4;
                a.bottom = a.top + thick;
                c.top = a.bottom + indentation - 1;
            } else {
                a.bottom -= 4;
                a.top = a.bottom - thick;
                c.bottom = a.top - indentation;
            }
        }
    } else {
        if (bitmaps) {
            a.top += (height - m_emptyBar.height()) / 2;
            a.bottom = a.top + m_emptyBar.height();
        } else {
            const int margin = (style & BI_NOSCALE) ? 4 : NumberMargin(m_record, false);
            a.top += margin;
            a.bottom -= margin;
        }
        if (style & BI_NOSCALE) {
            a.left += (width - thick) / 2;
            a.right = a.left + thick;
        } else {
            c.top = a.top;
            c.bottom = a.bottom;
            if (style & BI_DIALLEFT) {
                a.right -= 4;
                a.left = a.right - thick;
                c.right = a.left - indentation;
            } else {
                a.left += 4;
                a.right = a.left + thick;
                c.left = a.right + indentation - 1;
            }
        }
    }
    const double span = RangeSpan(m_record.scaleRangeMin, m_record.scaleRangeMax);
    const int length = IsHorizontal() ? a.right - a.left : a.bottom - a.top;
    // A scale without a range has no pixels per unit: its bar stays empty.
    m_pixelsPerUnit = span != 0 ? double(length - 1) / span : 0.0;
    m_bar = a;
    m_scale = c;
}

QRect CBaseBar::GetBarRect() const
{
    return ToQRect(m_bar);
}

QRect CBaseBar::GetScaleRect() const
{
    return ToQRect(m_scale);
}

void CBaseBar::DrawScale(QPainter& painter)
{
    // Emptied before the early return, so a rebuild without a scale leaves no ticks of the former
    // one.
    m_ticks.clear();
    if (m_record.style & BI_NOSCALE) {
        return;
    }
    if (IsHorizontal()) {
        DrawHorzScale(painter);
    } else {
        DrawVertScale(painter);
    }
}

void CBaseBar::DrawHorzScale(QPainter& painter)
{
    const RECT& c = m_scale;
    const QColor colour = ToQColor(m_record.scaleColour);
    const int marker = DrawnLength(m_record.scaleMarkerLength);
    const bool below = m_record.style & BI_DIALBOTTOM;
    const int y = below ? c.top : c.bottom;
    DrawLineTo(painter, {c.left, y}, {c.right, y}, colour);
    // Without steps or a range there is only the base line, and no division by a step count below
    // one.
    if (m_record.scaleSteps < 1 || m_record.scaleRangeMax == m_record.scaleRangeMin) {
        return;
    }
    const int steps = DrawnSteps(m_record.scaleSteps, c.right - c.left);
    // The position is summed as a double and rounded per tick, so rounding errors do not add up.
    // From 17 to 183 in 4 steps of 41.5 the ticks fall on 17, 59, 100, 142 and 182; the last is
    // set to c.right - 1 because the right edge lies outside.
    const double stepWidth = double(c.right - c.left) / steps;
    const double valueStep = RangeSpan(m_record.scaleRangeMin, m_record.scaleRangeMax) / steps;
    const int numberEdge = below ? c.top + marker + 2 : c.bottom - marker - 1;
    const int numberTop = below ? numberEdge : 0;
    const int numberHeight = below ? GetClientRect().height() - numberEdge : numberEdge;
    const int numberFlags = kNumberFlags | DT_CENTER | (below ? DT_TOP : DT_BOTTOM);
    double value = m_record.scaleRangeMin;
    double running = c.left;
    int x = c.left;
    for (int i = 0; i <= steps; ++i) {
        if (i == steps) {
            x = c.right - 1;
        }
        DrawLineTo(painter, {x, y}, {x, below ? y + marker : y - marker}, colour);
        // Found only when a tick hits the centre exactly: -10 to 10 in 4 steps passes through 0,
        // in 3 steps it does not. In that case m_centre keeps its value, and a two-way bar works
        // the centre out itself if that is -1.
        if (value == m_record.scaleCenter) {
            m_centre = x;
        }
        Tick tick{x, {}};
        if (!(m_record.style & BI_NODIGITSCALE)) {
            tick.label = ScaleNumber(value);
            DrawIndicatorText(painter, QRect(x - kNumberReach, numberTop, 2 * kNumberReach, numberHeight),
                              tick.label, numberFlags, m_font, m_record.scaleColour);
        }
        m_ticks.push_back(tick);
        value += valueStep;
        running += stepWidth;
        x = int(std::lround(running));
    }
}

// The counterpart of DrawHorzScale, but values grow upwards while rows grow downwards, so the
// position is counted down. With c.top 7, c.bottom 107 and 4 steps the ticks stand at rows 106,
// 81, 56, 31 and 7.
void CBaseBar::DrawVertScale(QPainter& painter)
{
    const RECT& c = m_scale;
    const QColor colour = ToQColor(m_record.scaleColour);
    const int marker = DrawnLength(m_record.scaleMarkerLength);
    const bool left = m_record.style & BI_DIALLEFT;
    const int x = left ? c.right : c.left;
    DrawLineTo(painter, {x, c.bottom - 1}, {x, c.top - 1}, colour);
    if (m_record.scaleSteps < 1 || m_record.scaleRangeMax == m_record.scaleRangeMin) {
        return;
    }
    const int steps = DrawnSteps(m_record.scaleSteps, c.bottom - c.top);
    const double stepHeight = double(c.bottom - c.top) / steps;
    const double valueStep = RangeSpan(m_record.scaleRangeMin, m_record.scaleRangeMax) / steps;
    const int width = GetClientRect().width();
    const int numberFlags = kNumberFlags | DT_VCENTER | (left ? DT_RIGHT : DT_LEFT);
    double value = m_record.scaleRangeMin;
    double running = c.bottom - 1;
    int y = c.bottom - 1;
    for (int i = 0; i <= steps; ++i) {
        if (i == steps) {
            y = c.top;
        }
        DrawLineTo(painter, {x, y}, {left ? x - marker : x + marker, y}, colour);
        if (value == m_record.scaleCenter) {
            m_centre = y;
        }
        Tick tick{y, {}};
        if (!(m_record.style & BI_NODIGITSCALE)) {
            tick.label = ScaleNumber(value);
            // A QRect made from two points includes both corners, hence the - 1 on the lower right
            // one; the number gets 20 rows around its tick.
            const QRect number =
                left ? QRect(QPoint(0, y - kNumberReach), QPoint(c.right - marker - 5, y + kNumberReach - 1))
                     : QRect(QPoint(c.left + marker + 4, y - kNumberReach),
                             QPoint(width - 1, y + kNumberReach - 1));
            DrawIndicatorText(painter, number, tick.label, numberFlags, m_font, m_record.scaleColour);
        }
        m_ticks.push_back(tick);
        value += valueStep;
        running -= stepHeight;
        y = int(std::lround(running));
    }
}

void CBaseBar::DrawBarBackground(QPainter& painter) const
{
    painter.drawImage(m_bar.left, m_bar.top, m_emptyBar);
}

void CBaseBar::InvalidateBar()
{
    ++m_barPaints;
    if (QWidget* parent = GetParent()) {
        // The bar rectangle is in the indicator's pixels and is moved by the indicator's place to
        // match the parent widget.
        parent->update(ToQRect(m_bar).translated(GetRect().topLeft()));
    }
}

void CBaseBar::SetProperties(const ConningRecord& record, bool rebuild)
{
    const auto* bar = std::get_if<BAR_PROPERTIES>(&record);
    if (!bar) {
        return;
    }
    m_record = *bar;
    if (!rebuild) {
        return;
    }
    m_font = IndicatorFont(GetDisplay(), m_record.font);
    // A two-way bar calculates its centre only while this is -1, so the pixel of the former scale
    // has to be forgotten before Build.
    m_centre = -1;
    m_bar = m_scale = ToRect(GetClientRect());
    BuildBackground();
    Build();
    Invalidate();
}

void CBaseBar::OnEvent(CEvent* event)
{
    if (EventValueKind(*event, GetDisplay().GetEventTypes()) != VALUE_DBL) {
        return;
    }
    // A reversed scale has its minimum above its maximum, and std::clamp needs its bounds in
    // order.
    const double low = std::min(m_record.scaleRangeMin, m_record.scaleRangeMax);
    const double high = std::max(m_record.scaleRangeMin, m_record.scaleRangeMax);
    const double given = event->GetDouble();
    // Not a number shows as the start of the scale.
    const double value = std::isnan(given) ? low : std::clamp(given, low, high);
    SetLastValue(value);
    // Compared after clamping, so on a scale of 0 to 100 a 120 followed by a 150 is painted once.
    if (value == m_lastDrawn) {
        return;
    }
    const double previous = m_lastDrawn;
    m_lastDrawn = value;
    PaintValue(previous, value);
    InvalidateBar();
}

void CBaseBar::ShowNoData()
{
    SetLastValue(kNoValue);
    // The next value that differs from this marker passes the comparison in OnEvent and is
    // painted.
    m_lastDrawn = kNoValue;
    PaintEmpty();
    InvalidateBar();
    ShowLabelsNoData(m_record, GetDisplay().GetEventTypes(), GetEventRef().eventType, false);
}

void CBaseBar::Draw(QPainter& painter, const QRect& clip)
{
    if (!IsAttached() || IsHidden()) {
        return;
    }
    DrawInBackgroundMode(painter, clip, m_record.backgroundMode, m_record.backgroundColour);
}

bool CBaseBar::ShowProperties(CChannel* channel)
{
    return ShowInvertedProperties(*this, channel);
}

void CBaseBar::WriteLayout(std::string& out) const
{
    out.clear();
    WriteLayoutBlock(out, GetLayoutHead(), m_record);
}
