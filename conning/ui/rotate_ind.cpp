/*
 * Turns a rotor picture over a dial to the angle that an event's value has on the scale. Create
 * loads the pictures and builds the dial; after that OnEvent stores a value, and Update clamps it,
 * works out the angle and redraws the bitmap from the dial. A rotor with an owner paints just its
 * own bitmap and calls the owner's RebuildBitmaps, which lays the owned rotors over m_saved, the
 * owner's picture without them. The overflow frame goes on last, over everything else.
 */
#include "conning/ui/rotate_ind.h"

#include "conning/layout_styles.h"
#include "conning/layout_writer.h"
#include "conning/ui/conning_display.h"
#include "conning/ui/conning_kind_creators.h"
#include "conning/ui/indicator_conventions.h"
#include "conning/ui/indicator_drawing.h"
#include "core/event_value_kinds.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "platform/message_box.h"
#include "shell/colors.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QColor kOverflowColour(255, 0, 0);

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// The direction of a point seen from the centre, in degrees counter-clockwise on screen.
double DirectionOf(QPoint point, QPoint centre)
{
    // Screen y grows downwards, so the y difference is taken the other way round: a point straight
    // above the centre gives 90. Results lie between -180 and 180.
    return std::atan2(double(centre.y() - point.y()), double(point.x() - centre.x())) * 180.0 /
           std::numbers::pi;
}

} // namespace

CRotateInd::CRotateInd(CConningDisplay& display, const ConningBlockHead& head)
    : CConningIndicators(display, head)
{}

bool CRotateInd::Create(const ROTATE_PROPERTIES& record)
{
    m_record = record;
    m_font = IndicatorFont(GetDisplay(), m_record.font);
    m_lastDrawn = 0;
    m_overflow = false;
    if (!LoadRotorBitmaps()) {
        return false;
    }
    BuildStatic();
    return true;
}

void CRotateInd::Register()
{
    SetConningKindCreator(kKindRotate, KindCreator<CRotateInd, ROTATE_PROPERTIES>());
}

bool CRotateInd::LoadRotorBitmaps()
{
    const COLORREF key = RGB(m_record.rotorKeyRed, m_record.rotorKeyGreen, m_record.rotorKeyBlue);
    QImage rotor;
    if (!LoadIndicatorPicture(m_record.rotorBitmap, rotor)) {
        AppMessageBox(StringFormat("Can't load a ROTOR_BMP.\n%s.", m_record.rotorBitmap.c_str()),
                      MessageIcon::Warning);
        return false;
    }
    // The red frame sits on the rotor picture's own edge and turns with it. Update uses this copy
    // for a rotor with an owner; a dial without one gets DrawOverflowFrame instead.
    QImage overflow = rotor.copy();
    {
        QPainter painter(&overflow);
        DrawFrame(painter, overflow.rect(), kOverflowColour);
    }
    m_rotor = KeyedPicture(rotor, key);
    m_overflowRotor = KeyedPicture(overflow, key);
    // A missing background is reported but doesn't fail Create, unlike a missing rotor. With an
    // owner the load is skipped, since BuildStatic paints no background picture then.
    if (!m_record.owner && !LoadIndicatorPicture(m_record.bitmap, m_background) && !m_record.bitmap.empty()) {
        AppMessageBox(StringFormat("Can't load a INDICATOR_BKGR_BITMAP.\n%s.", m_record.bitmap.c_str()),
                      MessageIcon::Warning);
    }
    return true;
}

// The start value cancels out. With a range of 0 to 100, angles 180 to 0 and a start value of 50,
// m_degreesPerUnit is -1.8 and m_startAngle 90, so 50 gives 90 and 100 gives 0.
double CRotateInd::AngleOf(double value) const
{
    return m_startAngle + (value - m_record.startValue) * m_degreesPerUnit;
}

void CRotateInd::BuildStatic()
{
    const double span = RangeSpan(m_record.scaleRangeMin, m_record.scaleRangeMax);
    // A value turns the rotor to where the scale prints it, whichever way the range and the angles
    // run; a scale without a range keeps the rotor at its start angle.
    m_degreesPerUnit = span != 0 ? RangeSpan(m_record.angleMin, m_record.angleMax) / span : 0.0;
    m_startAngle =
        m_record.angleMin + RangeSpan(m_record.scaleRangeMin, m_record.startValue) * m_degreesPerUnit;
    m_angle = m_startAngle;
    m_staticDial =
        QImage(std::max(1, GetRect().width()), std::max(1, GetRect().height()), QImage::Format_RGB32);
    m_staticDial.fill(ToQColor(m_record.backgroundColour));
    // A rotor with an owner keeps a plain background, in the colour that PaintOnto passes to
    // DrawTransparent.
    if (!m_record.owner) {
        QPainter painter(&m_staticDial);
        if (!m_background.isNull()) {
            painter.drawImage(0, 0, m_background);
        }
        if (m_record.scaleStyle != 0) {
            DrawScale(painter);
        }
        if (m_record.border == 1) {
            DrawFrame(painter, m_staticDial.rect(), Qt::black);
        }
    }
    GetBitmap() = m_staticDial;
    m_saved = m_staticDial;
}

// Places a number so that it grows away from the circle: at 90 it is centred and sits on the
// bottom of its box, at 0 it starts at the left. Negative angles have their own ranges, so -90 is
// treated like 270. A diagonal such as 45 matches no range and is centred both ways.
int CRotateInd::LabelAlignment(double a)
{
    if ((a > 45 && a < 135) || (a > -315 && a < -225)) {
        return DT_CENTER | DT_BOTTOM;
    }
    if ((a > 225 && a < 315) || (a > -135 && a < -45)) {
        return DT_CENTER | DT_TOP;
    }
    if ((a >= 0 && a < 45) || (a > 315 && a <= 360) || (a > -360 && a < -315) || (a > -45 && a <= 0)) {
        return DT_LEFT | DT_VCENTER;
    }
    if ((a > 135 && a < 225) || (a > -225 && a < -135)) {
        return DT_RIGHT | DT_VCENTER;
    }
    return DT_CENTER | DT_VCENTER;
}

void CRotateInd::DrawScale(QPainter& painter)
{
    m_ticks.clear();
    // After this test the step count below is at least 1, so the divisions by it hold and m_ticks
    // has its first entry before that is read.
    if (m_record.scaleSteps < 1 || m_record.scaleRangeMax == m_record.scaleRangeMin) {
        return;
    }
    const QColor colour = ToQColor(m_record.scaleColour);
    const int penWidth = std::clamp(m_record.scaleWidth, 1, kMaxDrawnLength);
    const QPoint centre(DrawnLength(m_record.centreRotorX), DrawnLength(m_record.centreRotorY));
    const int radius = DrawnLength(m_record.scaleRadius);
    const int marker = DrawnLength(m_record.scaleMarkerLength);
    const int half = QFontMetrics(m_font).height() / 2;
    const QRect client = m_staticDial.rect();
    // The scale's length in sight: round the circle once at most, on a circle no larger than the window.
    const double angleSpan = RangeSpan(m_record.angleMin, m_record.angleMax);
    const int steps =
        DrawnSteps(m_record.scaleSteps, Radians(std::min(std::abs(angleSpan), 360.0)) *
                                            std::min(std::abs(radius), client.width() + client.height()));
    const auto pointAt = [&](double distance, double angle) {
        return QPoint(int(std::lround(centre.x() + distance * std::cos(Radians(angle)))),
                      int(std::lround(centre.y() - distance * std::sin(Radians(angle)))));
    };
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap));
    const double valueStep = RangeSpan(m_record.scaleRangeMin, m_record.scaleRangeMax) / steps;
    const double angleStep = angleSpan / steps;
    double value = m_record.scaleRangeMin;
    double angle = m_record.angleMin;
    // Both ends are included: 0 to 100 in 4 steps gives five ticks, at 0, 25, 50, 75 and 100.
    for (int i = 0; i <= steps; ++i) {
        Tick tick{pointAt(radius, angle), pointAt(radius + marker, angle), {}, LabelAlignment(angle)};
        if (client.contains(tick.inner) && client.contains(tick.outer)) {
            if (penWidth == 1) {
                DrawLineTo(painter, tick.inner, tick.outer, colour);
            } else {
                painter.drawLine(tick.inner, tick.outer);
            }
        }
        // A scale round the full circle ends on its first tick, whose number stands already.
        const bool closesCircle = i == steps && tick.inner == m_ticks.front().inner;
        // Style 2 has ticks without numbers.
        if (m_record.scaleStyle != 2 && !closesCircle) {
            tick.label = ScaleNumber(value);
            // The box is one font height square, its middle half a height and one pixel past the
            // tick; DT_NOCLIP lets longer numbers run over it.
            const QPoint at = pointAt(radius + marker + half + 1, angle);
            DrawIndicatorText(painter, QRect(at.x() - half, at.y() - half, 2 * half, 2 * half), tick.label,
                              tick.alignment | DT_SINGLELINE | DT_NOCLIP, m_font, m_record.scaleColour);
        }
        m_ticks.push_back(tick);
        value += valueStep;
        angle += angleStep;
    }
    // drawArc with a positive sweep runs counter-clockwise, so the arc starts at the end with the
    // smaller angle.
    const bool counterClockwise = m_record.angleMin < m_record.angleMax;
    const QPoint from = counterClockwise ? m_ticks.front().inner : m_ticks.back().inner;
    const QPoint to = counterClockwise ? m_ticks.back().inner : m_ticks.front().inner;
    const double start = DirectionOf(from, centre);
    double sweep = DirectionOf(to, centre) - start;
    // DirectionOf wraps at 180: from 135 to -135 the difference is -270, which becomes 90. A full
    // circle gives 0 and becomes 360.
    while (sweep <= 0) {
        sweep += 360;
    }
    painter.setPen(QPen(colour, penWidth));
    painter.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius),
                    int(std::lround(start * 16)), int(std::lround(sweep * 16)));
}

void CRotateInd::DrawRotor(const QImage& rotor, double angle)
{
    m_angle = angle;
    QPainter painter(&GetBitmap());
    // Pixels turn about the middle of the centre pixel, so a quarter turn lands on whole pixels.
    const QPointF centre(DrawnLength(m_record.centreRotorX) + 0.5, DrawnLength(m_record.centreRotorY) + 0.5);
    painter.translate(centre);
    // QPainter turns clockwise for positive angles while the scale counts counter-clockwise, hence
    // the minus sign.
    painter.rotate(-std::fmod(angle, 360.0));
    painter.translate(-centre);
    painter.drawImage(QPoint(DrawnLength(m_record.rotorPositionX), DrawnLength(m_record.rotorPositionY)),
                      rotor);
}

CConningIndicators* CRotateInd::Owner() const
{
    return dynamic_cast<CConningIndicators*>(m_record.owner);
}

void CRotateInd::PaintOnto(QPainter& painter) const
{
    if (IsShown()) {
        DrawTransparent(painter, GetBitmap(), 0, 0, m_record.backgroundColour);
    }
}

void CRotateInd::PaintOwned()
{
    QPainter painter(&GetBitmap());
    for (CConningIndicators* owned : GetDependants()) {
        if (const auto* rotor = dynamic_cast<const CRotateInd*>(owned)) {
            rotor->PaintOnto(painter);
        }
    }
}

void CRotateInd::DrawOverflowFrame()
{
    QPainter painter(&GetBitmap());
    // Two pixels in from the edge, so a black border round the dial stays visible.
    DrawFrame(painter, GetBitmap().rect().adjusted(2, 2, -2, -2), kOverflowColour);
}

void CRotateInd::ShowStartAngle()
{
    GetBitmap().fill(ToQColor(m_record.backgroundColour));
    DrawRotor(m_rotor, m_startAngle);
}

void CRotateInd::SetProperties(const ConningRecord& record, bool)
{
    if (const auto* rotate = std::get_if<ROTATE_PROPERTIES>(&record)) {
        m_record = *rotate;
    }
}

void CRotateInd::OnEvent(CEvent* event)
{
    if (EventValueKind(*event, GetDisplay().GetEventTypes()) == VALUE_DBL) {
        SetLastValue(event->GetDouble());
        Update();
    }
}

void CRotateInd::Update()
{
    const double low = std::min(m_record.scaleRangeMin, m_record.scaleRangeMax);
    const double high = std::max(m_record.scaleRangeMin, m_record.scaleRangeMax);
    double value = GetLastValue();
    // Written as a negated test so that not-a-number counts as overflow; the next line then sends
    // it to the low end. With 0 to 100, 120 becomes 100 with overflow set.
    const bool overflow = !(value >= low && value <= high);
    value = value > high ? high : value >= low ? value : low;
    SetLastValue(value);
    if (overflow && m_overflow) {
        return;
    }
    m_overflow = overflow;
    if (!overflow && value == m_lastDrawn) {
        return;
    }
    m_lastDrawn = value;
    ++m_turns;
    const double angle = AngleOf(value);
    m_angle = angle;
    if (CConningIndicators* owner = Owner()) {
        // Filling the bitmap removes the rotor's last position. The redraw is left to the owner,
        // because Draw shows nothing for a rotor that has one.
        GetBitmap().fill(ToQColor(m_record.backgroundColour));
        if (IsShown()) {
            DrawRotor(overflow ? m_overflowRotor : m_rotor, angle);
        }
        owner->RebuildBitmaps();
        return;
    }
    GetBitmap() = m_staticDial;
    if (IsShown()) {
        DrawRotor(m_rotor, angle);
    }
    if (!GetDependants().empty()) {
        // Taken before the owned rotors are painted; otherwise RebuildBitmaps would bring back
        // their old positions.
        m_saved = GetBitmap();
        PaintOwned();
    }
    if (overflow) {
        DrawOverflowFrame();
    }
    Invalidate();
}

void CRotateInd::RebuildBitmaps()
{
    GetBitmap() = m_saved;
    PaintOwned();
    // The owner's own overflow stays shown while its rotors move.
    if (m_overflow) {
        DrawOverflowFrame();
    }
    Invalidate();
}

void CRotateInd::ShowNoData()
{
    SetLastValue(kNoValue);
    m_lastDrawn = kNoValue;
    m_overflow = false;
    m_angle = m_startAngle;
    // A rotor with an owner isn't redrawn here; its owner's ShowNoData puts it at its start angle.
    if (!Owner()) {
        GetBitmap() = m_staticDial;
        if (IsShown()) {
            DrawRotor(m_rotor, m_startAngle);
        }
        if (!GetDependants().empty()) {
            m_saved = GetBitmap();
            QPainter painter(&GetBitmap());
            for (CConningIndicators* owned : GetDependants()) {
                if (auto* rotor = dynamic_cast<CRotateInd*>(owned); rotor && rotor->IsShown()) {
                    // ShowStartAngle fills the bitmap that PaintOnto then lays over the dial, so
                    // the order matters.
                    rotor->ShowStartAngle();
                    rotor->PaintOnto(painter);
                }
            }
        }
        Invalidate();
    }
    ShowLabelsNoData(m_record, GetDisplay().GetEventTypes(), GetEventRef().eventType, false);
}

void CRotateInd::Draw(QPainter& painter, const QRect& clip)
{
    if (GetOwner()) {
        return;
    }
    const auto& owned = GetDependants();
    // std::all_of is true for an empty list, so a dial with no owned rotors goes by its own
    // IsShown alone. A dial that isn't shown itself is still drawn while one of its rotors isn't
    // hidden.
    const bool ownedHidden =
        std::all_of(owned.begin(), owned.end(), [](const auto* o) { return o->IsHidden(); });
    if (ownedHidden && !IsShown()) {
        return;
    }
    DrawInBackgroundMode(painter, clip, m_record.backgroundMode, m_record.backgroundColour);
}

bool CRotateInd::ShowProperties(CChannel* channel)
{
    return ShowInvertedProperties(*this, channel);
}

void CRotateInd::WriteLayout(std::string& out) const
{
    out.clear();
    WriteLayoutBlock(out, GetLayoutHead(), m_record);
}
