/*
 * Turns a circular scale behind a fixed pointer and carries rotate indicators painted over it.
 * Background, band and border are rendered once into m_background; a new value starts again from
 * that image, adds the ticks that fall into the visible angles, then the dependants, then the red
 * frame if it is out of range. m_saved holds the picture from just before the dependants were
 * painted, so RebuildBitmaps can repaint them without redrawing the scale. Layout has to run
 * before the drawing methods, which read its results.
 */
#include "conning/ui/arc_scale_ind.h"

#include "conning/layout_styles.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_kind_creators.h"
#include "conning/ui/indicator_conventions.h"
#include "conning/ui/indicator_drawing.h"
#include "conning/ui/rotate_ind.h"
#include "events/event.h"
#include "shell/colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

const QColor kOutOfRangeColour(255, 0, 0);

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double Degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

} // namespace

CArcScaleInd::CArcScaleInd(CConningDisplay& display, const ConningBlockHead& head)
    : CRecordIndicator<ARCSCALE_PROPERTIES>(display, head)
{}

void CArcScaleInd::Register()
{
    SetConningKindCreator(kKindArcScale, KindCreator<CArcScaleInd, ARCSCALE_PROPERTIES>());
}

// The bitmap starts as the background alone; ticks and pointer first appear with an event or
// ShowNoData. m_saved is filled too, so that RebuildBitmaps has a picture to start from before
// then.
bool CArcScaleInd::Create(const ARCSCALE_PROPERTIES& record)
{
    m_record = record;
    m_font = IndicatorFont(GetDisplay(), m_record.font);
    m_shown = 0;
    m_outOfRange = false;
    SetLastValue(kNoValue);
    Layout();
    BuildBackground();
    GetBitmap() = m_background;
    m_saved = m_background;
    return true;
}

bool CArcScaleInd::HasScale() const
{
    return m_record.scaleSteps > 0 && m_record.scaleRangeMax != m_record.scaleRangeMin;
}

void CArcScaleInd::Layout()
{
    const int width = GetClientRect().width();
    const int height = GetClientRect().height();
    const int radius = DrawnLength(m_record.arcRadius);
    const int magnitude = std::abs(radius);
    const bool up = radius >= 0;
    m_halfAngle = Degrees(std::atan2(width / 2.0, double(magnitude)));
    // The centre is moved 4 pixels into the window, which leaves that margin outside the band; the
    // pointer starts at the band's outer edge.
    m_centre = QPoint(width / 2, up ? radius + 4 : height + radius - 4);
    m_baseAngle = up ? 90 : 270;
    // A range that runs down turns the scale the other way, so that a value's tick still comes under
    // the pointer.
    m_degreesPerUnit = HasScale() ? 360.0 / RangeSpan(m_record.scaleRangeMin, m_record.scaleRangeMax) : 0.0;
    m_tickRadius = magnitude - 26;
    const int digitSteps = m_record.scaleDigitSteps;
    // An index of 0 means no half ticks, because a remainder of 0 is taken as Major first. Ten
    // steps per number put the half tick at remainder 5; five steps give none.
    m_halfTickIndex = digitSteps % 10 == 0 ? digitSteps / 2 : 0;
    const int thick = DrawnLength(m_record.arcThick);
    m_pointerFrom = QPoint(m_centre.x(), up ? 4 : height - 5);
    m_pointerTo = QPoint(m_centre.x(), up ? thick + 4 : height - thick - 5);
}

QPoint CArcScaleInd::PointAt(double angle, double radius) const
{
    return QPoint(int(std::lround(m_centre.x() + radius * std::cos(Radians(angle)))),
                  int(std::lround(m_centre.y() - radius * std::sin(Radians(angle)))));
}

void CArcScaleInd::BuildBackground()
{
    m_background = IndicatorBackground(*this, m_record.backgroundColour, m_record.bitmap);
    QPainter painter(&m_background);
    DrawBand(painter);
    if (m_record.border == 1) {
        DrawFrame(painter, m_background.rect(), Qt::black);
    }
}

void CArcScaleInd::DrawBand(QPainter& painter) const
{
    // The band spans the radials through the window's corners on the arc's side.
    const int width = GetClientRect().width();
    const int edge = m_record.arcRadius >= 0 ? 0 : GetClientRect().height();
    const QPoint left(0, edge);
    const QPoint right(width, edge);
    const auto direction = [&](QPoint corner) {
        return Degrees(std::atan2(double(m_centre.y() - corner.y()), double(corner.x() - m_centre.x())));
    };
    // The sweep runs counter-clockwise, so an upward band starts at the right corner and a
    // downward one at the left. Width 200 and radius 100 put the centre at (100, 104): the right
    // corner lies at about 46.1 degrees, the left at 133.9, and the sweep is 87.8.
    const double start = m_record.arcRadius >= 0 ? direction(right) : direction(left);
    double sweep = (m_record.arcRadius >= 0 ? direction(left) : direction(right)) - start;
    while (sweep <= 0) {
        sweep += 360;
    }
    const double outer = std::abs(DrawnLength(m_record.arcRadius));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(ToQColor(m_record.arcColour));
    painter.drawPath(RingSector(QPointF(m_centre) + QPointF(0.5, 0.5), outer,
                                outer - DrawnLength(m_record.arcThick), start, sweep));
    painter.restore();
}

void CArcScaleInd::DrawTick(QPainter& painter, const Tick& tick) const
{
    const QColor colour = ToQColor(m_record.scaleColour);
    const int penWidth = std::max(1, m_record.scaleWidth);
    const auto line = [&](QPoint from, QPoint to) {
        if (penWidth == 1) {
            DrawLineTo(painter, from, to, colour);
        } else {
            painter.save();
            painter.setPen(QPen(colour, penWidth));
            painter.drawLine(from, to);
            painter.restore();
        }
    };
    switch (tick.kind) {
    case TickKind::Major:
        line(tick.inner, tick.outer);
        break;
    case TickKind::Half:
        // Covers the outer half of the marker: tick radius 74 and marker 10 give a line from 84 in
        // to 79.
        line(tick.outer, PointAt(tick.angle, m_tickRadius + DrawnLength(m_record.scaleMarkerLength) / 2));
        break;
    case TickKind::Dot:
        painter.fillRect(QRect(tick.outer, QSize(1, 1)), Qt::black);
        break;
    }
}

// Solves the angle formula for the tick number, so that ticks far out of sight are not visited.
// The ends are rounded outwards and DrawScale drops the surplus. With 360 steps, tick 0 at 90 and
// visible angles from 47 to 133, turn 0 gives ticks 0 to 43 and turn 1 gives 317 to 360.
std::vector<std::pair<int, int>> CArcScaleInd::VisibleTicks(int steps, double firstAngle) const
{
    // Tick i stands at firstAngle - i * 360 / steps; each turn of the circle shows one run of them.
    const double stepAngle = 360.0 / steps;
    std::vector<std::pair<int, int>> runs;
    double next = 0;
    for (int turn = -2; turn <= 2; ++turn) {
        const double shifted = firstAngle + 360.0 * turn;
        // next keeps a run from starting below tick 0 or repeating ticks of the run before.
        const double from = std::max(next, std::floor((shifted - GetVisibleTo()) / stepAngle));
        const double to = std::min(double(steps), std::ceil((shifted - GetVisibleFrom()) / stepAngle));
        if (from <= to) {
            runs.emplace_back(int(from), int(to));
            next = to + 1;
        }
    }
    return runs;
}

// Draws into the bitmap without clearing it, so the callers restore the background first. The
// offset turns tick 0 counter-clockwise away from the pointer: on an upward arc with a range of 0
// to 360, value 30 puts tick 0 at 120 degrees and the tick of 30 at 90.
void CArcScaleInd::DrawScale(double offset)
{
    m_ticks.clear();
    QPainter painter(&GetBitmap());
    if (HasScale()) {
        const int steps = DrawnSteps(m_record.scaleSteps, 2 * std::numbers::pi * m_tickRadius);
        const int marker = DrawnLength(m_record.scaleMarkerLength);
        const int half = QFontMetrics(m_font).height() / 2;
        const int digitSteps = m_record.scaleDigitSteps;
        const double valueStep = RangeSpan(m_record.scaleRangeMin, m_record.scaleRangeMax) / steps;
        const double firstAngle = m_baseAngle + offset;
        std::optional<int> firstX;
        for (const auto& [from, to] : VisibleTicks(steps, firstAngle)) {
            for (int i = from; i <= to; ++i) {
                double angle = std::fmod(firstAngle - i * (360.0 / steps), 360.0);
                if (angle < 0) {
                    angle += 360;
                }
                if (angle <= GetVisibleFrom() || angle >= GetVisibleTo()) {
                    continue;
                }
                // With a digit step of 10, ticks 0, 10 and 20 are major, 5 and 15 are half ticks
                // and the others dots; with 1 or less each tick is major.
                const int digit = digitSteps > 1 ? i % digitSteps : 0;
                const double value = m_record.scaleRangeMin + i * valueStep;
                Tick tick{value,
                          angle,
                          PointAt(angle, m_tickRadius),
                          PointAt(angle, m_tickRadius + marker),
                          digit == 0                 ? TickKind::Major
                          : digit == m_halfTickIndex ? TickKind::Half
                                                     : TickKind::Dot,
                          {}};
                DrawTick(painter, tick);
                if (i == 0) {
                    firstX = tick.inner.x();
                }
                // The last tick of a full turn stands on the first, whose number stands already.
                if (digit == 0 && !(i == steps && firstX == tick.inner.x())) {
                    tick.label = ScaleNumber(value);
                    const QPoint at = PointAt(angle, m_tickRadius + marker + half + 1);
                    DrawIndicatorText(painter, QRect(at.x() - half, at.y() - half, 2 * half, 2 * half),
                                      tick.label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, m_font,
                                      m_record.scaleColour);
                }
                m_ticks.push_back(tick);
            }
        }
    }
    // Drawn last to stay above the ticks, and also when the record gives no scale.
    DrawLineTo(painter, m_pointerFrom, m_pointerTo, Qt::black);
}

void CArcScaleInd::PaintDependants(bool noData)
{
    // Taken before a dependant is painted, because RebuildBitmaps returns to this picture to move
    // them without leaving traces. The out-of-range frame is added later and is not part of it.
    m_saved = GetBitmap();
    QPainter painter(&GetBitmap());
    for (CConningIndicators* dependant : GetDependants()) {
        if (auto* rotor = dynamic_cast<CRotateInd*>(dependant)) {
            if (noData) {
                rotor->ShowStartAngle();
            }
            rotor->PaintOnto(painter);
        }
    }
}

void CArcScaleInd::DrawOutOfRangeFrame()
{
    QPainter painter(&GetBitmap());
    // The inset keeps the frame clear of a border drawn at the very edge: a bitmap of 100 by 60
    // gets a frame of 96 by 56.
    DrawFrame(painter, GetBitmap().rect().adjusted(2, 2, -2, -2), kOutOfRangeColour);
}

void CArcScaleInd::OnEvent(CEvent* event)
{
    const std::optional<RangedValue> ranged =
        RangedFloat(*event, GetDisplay().GetEventTypes(), m_record.scaleRangeMin, m_record.scaleRangeMax);
    if (!ranged) {
        return;
    }
    const double value = ranged->value;
    const bool outOfRange = ranged->outside;
    SetLastValue(value);
    if (outOfRange && m_outOfRange) {
        return;
    }
    m_outOfRange = outOfRange;
    if (!outOfRange && value == m_shown) {
        return;
    }
    m_shown = value;
    ++m_turns;
    GetBitmap() = m_background;
    // Cleared here as well as in DrawScale, which is skipped while the indicator is hidden or
    // detached; GetTicks would otherwise return ticks that are no longer drawn.
    m_ticks.clear();
    if (IsShown()) {
        // The tick of the shown value stands under the pointer, whatever the range's minimum.
        DrawScale((value - m_record.scaleRangeMin) * m_degreesPerUnit);
    }
    if (!GetDependants().empty()) {
        PaintDependants(false);
    }
    if (outOfRange) {
        DrawOutOfRangeFrame();
    }
    Invalidate();
}

void CArcScaleInd::ShowNoData()
{
    SetLastValue(kNoValue);
    m_shown = kNoValue;
    m_outOfRange = false;
    GetBitmap() = m_background;
    m_ticks.clear();
    if (IsShown()) {
        DrawScale(0);
    }
    if (!GetDependants().empty()) {
        PaintDependants(true);
    }
    Invalidate();
    ShowLabelsNoData(m_record, GetDisplay().GetEventTypes(), GetEventRef().eventType, false);
}

void CArcScaleInd::RebuildBitmaps()
{
    GetBitmap() = m_saved;
    // This stores the restored picture in m_saved again, so repeated calls do not pile up earlier
    // rotor positions.
    PaintDependants(false);
    // The scale's own out-of-range frame stays while its dependants move.
    if (m_outOfRange) {
        DrawOutOfRangeFrame();
    }
    Invalidate();
}

void CArcScaleInd::Draw(QPainter& painter, const QRect& clip)
{
    const auto& dependants = GetDependants();
    const bool dependantShown = std::any_of(dependants.begin(), dependants.end(),
                                            [](const auto* d) { return d->IsAttached() && !d->IsHidden(); });
    // Dependants are painted into this bitmap, so it has to be drawn for a shown one even while
    // the scale itself is hidden.
    if (!dependantShown && !IsShown()) {
        return;
    }
    DrawInBackgroundMode(painter, clip, m_record.backgroundMode, m_record.backgroundColour);
}
