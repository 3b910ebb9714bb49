/*
 * Draws a curved two-way gauge, keeping its still parts apart from the moving bar. Create stores
 * the record, has Layout turn it into angles and radii, and renders track, scale and border once
 * into a background image. OnEvent takes the value of a bound event and drops repeats; PaintBar
 * then restores the background and lays a sector from the centre value's angle to the shown
 * value's angle over it. Drawing reads the members set by Layout, so Layout has to run first.
 */
#include "conning/ui/arc_bar_ind.h"

#include "conning/layout_styles.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_kind_creators.h"
#include "conning/ui/indicator_conventions.h"
#include "conning/ui/indicator_drawing.h"
#include "events/event.h"
#include "shell/colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

CArcBarInd::CArcBarInd(CConningDisplay& display, const ConningBlockHead& head)
    : CRecordIndicator<ARCBAR_PROPERTIES>(display, head)
{}

void CArcBarInd::Register()
{
    SetConningKindCreator(kKindArcBar, KindCreator<CArcBarInd, ARCBAR_PROPERTIES>());
}

// The order matters: Layout measures m_font and reads m_record, and BuildBackground needs the
// angles and radii it leaves. The bitmap starts as the empty track.
bool CArcBarInd::Create(const ARCBAR_PROPERTIES& record)
{
    m_record = record;
    m_font = IndicatorFont(GetDisplay(), m_record.font);
    m_shown = 0;
    m_outOfRange = false;
    SetLastValue(kNoValue);
    Layout();
    BuildBackground();
    GetBitmap() = m_background;
    return true;
}

// Guards the divisions by the step count and the range span. Where it is false the degrees per
// unit are 0, so AngleOf gives the left end for every value.
bool CArcBarInd::HasScale() const
{
    return m_record.scaleSteps > 0 && m_record.scaleRangeMax != m_record.scaleRangeMin;
}

void CArcBarInd::Layout()
{
    const int width = GetClientRect().width();
    const int height = GetClientRect().height();
    const int radius = DrawnLength(m_record.arcRadius);
    const int magnitude = std::abs(radius);
    const bool up = radius >= 0;
    // The end radials pass through the window's corners on the arc's side. Width 200 and radius
    // 100 give atan2(100, 100) = 45 degrees, so an upward arc runs from 135 on the left to 45 on
    // the right, a downward one from 225 to 315.
    m_halfAngle = std::atan2(width / 2.0, double(magnitude)) * 180.0 / std::numbers::pi;
    m_leftAngle = up ? 90 + m_halfAngle : 270 - m_halfAngle;
    m_rightAngle = up ? 90 - m_halfAngle : 270 + m_halfAngle;
    // Without a range the bar shows nothing; a range that runs down turns the other way.
    m_degreesPerUnit =
        HasScale() ? 2 * m_halfAngle / RangeSpan(m_record.scaleRangeMin, m_record.scaleRangeMax) : 0.0;
    m_centreAngle = AngleOf(m_record.scaleCenter);
    // The circle touches the window's top edge for an upward arc and its bottom edge for a
    // downward one, where radius is negative.
    m_centre = QPoint(int(std::lround(width / 2.0)), up ? radius : height + radius);
    const std::uint32_t style = m_record.style;
    const QFontMetrics metrics(m_font);
    const int half = metrics.height() / 2;
    const int marker = DrawnLength(m_record.scaleMarkerLength);
    const int indentation = DrawnLength(m_record.scaleIndentation);
    m_scaleOutside = up == ((style & ABI_DIALTOP) != 0);
    if (m_scaleOutside) {
        // Room for markers and numbers comes off first and the bar lies inside what remains:
        // magnitude 100, marker 6, half font height 6 and indentation 2 give a scale radius of 78
        // and a bar radius of 76.
        m_scaleRadius = magnitude - 4;
        if (!(style & ABI_NOSCALE)) {
            m_scaleRadius -= marker + ((style & ABI_NODIGITSCALE) ? 0 : 2 * half);
        }
        m_barRadius = m_scaleRadius - indentation;
    } else {
        m_barRadius = magnitude - 4;
        m_scaleRadius = m_barRadius - BarThick() - indentation;
    }
}

// Angles fall from left to right on an upward arc and rise on a downward one, hence the sign. From
// 135 at 0.9 degrees per unit, a value 50 above the minimum lands at 90.
double CArcBarInd::AngleOf(double value) const
{
    const double turn = (value - m_record.scaleRangeMin) * m_degreesPerUnit;
    return m_leftAngle < m_rightAngle ? m_leftAngle + turn : m_leftAngle - turn;
}

QPoint CArcBarInd::PointAt(double angle, double radius) const
{
    return QPoint(int(std::lround(m_centre.x() + radius * std::cos(Radians(angle)))),
                  int(std::lround(m_centre.y() - radius * std::sin(Radians(angle)))));
}

QPoint CArcBarInd::LinePoint(double angle, double radius) const
{
    return PointAt(angle, m_record.arcRadius < 0 ? radius - 1 : radius);
}

int CArcBarInd::BarThick() const
{
    return DrawnLength(m_record.barThick);
}

// Takes the angles in either order, so a bar below the centre needs no case of its own. The half
// pixel puts the ring's centre in the middle of a pixel.
QPainterPath CArcBarInd::BarSector(double from, double to) const
{
    return RingSector(QPointF(m_centre.x() + 0.5, m_centre.y() + 0.5), m_barRadius, m_barRadius - BarThick(),
                      std::min(from, to), std::abs(to - from));
}

void CArcBarInd::BuildBackground()
{
    m_background = IndicatorBackground(*this, m_record.backgroundColour, m_record.bitmap);
    QPainter painter(&m_background);
    DrawTrack(painter);
    m_ticks.clear();
    if (!(m_record.style & ABI_NOSCALE)) {
        DrawScale(painter);
    }
    if (m_record.style & ABI_BORDER) {
        DrawFrame(painter, m_background.rect(), Qt::black);
    }
}

void CArcBarInd::DrawTrack(QPainter& painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToQColor(m_record.barBorderColour), 0));
    painter.setBrush(ToQColor(m_record.backgroundBarColour));
    painter.drawPath(BarSector(m_leftAngle, m_rightAngle));
    painter.restore();
    DrawLineTo(painter, LinePoint(m_centreAngle, m_barRadius),
               LinePoint(m_centreAngle, m_barRadius - BarThick()), ToQColor(m_record.barBorderColour));
}

void CArcBarInd::DrawScale(QPainter& painter)
{
    const QColor colour = ToQColor(m_record.scaleColour);
    const int radius = m_scaleRadius;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 0));
    const QPointF centre(m_centre.x() + 0.5, m_centre.y() + 0.5);
    painter.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius),
                    int(std::lround(std::min(m_leftAngle, m_rightAngle) * 16)),
                    int(std::lround(2 * m_halfAngle * 16)));
    painter.restore();
    if (!HasScale()) {
        return;
    }
    // The returned count divides both the value range and the angle, so numbers and ticks stay
    // matched even where it differs from the record's count.
    const int steps = DrawnSteps(m_record.scaleSteps, Radians(2 * m_halfAngle) * radius);
    const int length = DrawnLength(m_record.scaleMarkerLength);
    const int marker = m_scaleOutside ? length : -length;
    const int half = QFontMetrics(m_font).height() / 2;
    const double valueStep = RangeSpan(m_record.scaleRangeMin, m_record.scaleRangeMax) / steps;
    const double angleStep = (m_rightAngle - m_leftAngle) / steps;
    double value = m_record.scaleRangeMin;
    double angle = m_leftAngle;
    for (int i = 0; i <= steps; ++i) {
        Tick tick{LinePoint(angle, radius), LinePoint(angle, radius + marker), {}};
        DrawLineTo(painter, tick.base, tick.end, colour);
        // A last tick at the same x as the first gets no number, which would cover the first
        // one's. This reads the front entry as the first tick of this scale, so m_ticks must be
        // empty when the method starts.
        const bool closes = i == steps && tick.base.x() == m_ticks.front().base.x();
        if (!(m_record.style & ABI_NODIGITSCALE) && !closes) {
            tick.label = ScaleNumber(value);
            const QPoint at =
                PointAt(angle, m_scaleOutside ? radius + marker + half + 1 : radius + marker - half - 1);
            DrawIndicatorText(painter, QRect(at.x() - half, at.y() - half, 2 * half, 2 * half), tick.label,
                              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, m_font,
                              m_record.scaleColour);
        }
        m_ticks.push_back(tick);
        value += valueStep;
        angle = std::fmod(angle + angleStep + 360.0, 360.0);
    }
}

void CArcBarInd::PaintBar()
{
    ++m_barPaints;
    // Starting from the background wipes the previous bar, so the return below leaves a bare track
    // when there is nothing to show, such as a value equal to the centre.
    GetBitmap() = m_background;
    if (!IsAttached() || IsHidden() || m_shown == m_record.scaleCenter || !HasScale()) {
        return;
    }
    const double angle = AngleOf(m_shown);
    const QColor colour =
        ToQColor(m_shown > m_record.scaleCenter ? m_record.barColourPlus : m_record.barColourMinus);
    const QColor border = ToQColor(m_record.barBorderColour);
    QPainter painter(&GetBitmap());
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Outlined as the track is, so its border and centre line stay as they were.
    painter.setPen(QPen(border, 0));
    painter.setBrush(colour);
    painter.drawPath(BarSector(m_centreAngle, angle));
    // Recolours the bar's leading edge, which the outline has just drawn in the border colour; the
    // centre line is redrawn after it.
    DrawLineTo(painter, LinePoint(angle, m_barRadius), LinePoint(angle, m_barRadius - BarThick() - 1),
               colour);
    DrawLineTo(painter, LinePoint(m_centreAngle, m_barRadius),
               LinePoint(m_centreAngle, m_barRadius - BarThick()), border);
}

void CArcBarInd::OnEvent(CEvent* event)
{
    const std::optional<RangedValue> ranged =
        RangedFloat(*event, GetDisplay().GetEventTypes(), m_record.scaleRangeMin, m_record.scaleRangeMax);
    if (!ranged) {
        return;
    }
    const double value = ranged->value;
    const bool outOfRange = ranged->outside;
    SetLastValue(value);
    // After the first value out of range is painted, further ones update just the last value until
    // one comes back into range.
    if (outOfRange && m_outOfRange) {
        return;
    }
    m_outOfRange = outOfRange;
    if (!outOfRange && value == m_shown) {
        return;
    }
    m_shown = value;
    PaintBar();
    Invalidate();
}

void CArcBarInd::ShowNoData()
{
    SetLastValue(kNoValue);
    m_shown = kNoValue;
    m_outOfRange = false;
    GetBitmap() = m_background;
    Invalidate();
    ShowLabelsNoData(m_record, GetDisplay().GetEventTypes(), GetEventRef().eventType, false);
}
