/*
 * Paints a bar that grows from a centre into one of two parts of its area. Build splits the area
 * into m_low and m_high once per layout, and the later painting methods rely on those two
 * rectangles. For a new value PaintValue empties the side of the previous value and then fills the
 * side of the new one, both in the indicator's bitmap. Each step works in two ways, from pictures
 * or from colours, as UsesBitmaps decides.
 */
#include "conning/ui/bidirect_bar.h"

#include "conning/ui/indicator_drawing.h"
#include "shell/geometry.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Right and bottom lie outside the rectangle, so equal edges already mean nothing to paint; Shrunk
// can even make them cross.
bool IsEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// Leaves out the one-pixel outline that Build draws around a part, so that filling does not wipe
// it.
RECT Shrunk(const RECT& r)
{
    return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

int Width(const RECT& r)
{
    return r.right - r.left;
}

int Height(const RECT& r)
{
    return r.bottom - r.top;
}

} // namespace

QRect CBidirectBar::GetLowPart() const
{
    return IsEmpty(m_low) ? QRect() : ToQRect(m_low);
}

QRect CBidirectBar::GetHighPart() const
{
    return IsEmpty(m_high) ? QRect() : ToQRect(m_high);
}

void CBidirectBar::Build()
{
    Layout();
    QPainter painter(&GetBitmap());
    // Comes after Layout, whose scale rectangle it uses, and before the split, because a tick that
    // falls on the centre fixes the centre's pixel.
    DrawScale(painter);
    const BAR_PROPERTIES& record = Record();
    const RECT& a = BarArea();
    m_low = m_high = RECT{};
    if (record.scaleCenter == record.scaleRangeMax) {
        m_low = a;
        // Replaces the pixel that DrawScale may have stored for the end tick, so DrawCentreLine
        // draws nothing.
        SetCentrePosition(-1);
    } else if (record.scaleCenter == record.scaleRangeMin) {
        m_high = a;
        SetCentrePosition(-1);
    } else {
        // Used when no tick hit the centre. An offset of 40 from a.left 17 gives column 57; from
        // a.bottom 107 it gives row 66, the extra 1 making up for a.bottom lying one row below the
        // bar.
        const double offset = RangeSpan(record.scaleRangeMin, record.scaleCenter) * PixelsPerUnit();
        int centre = GetCentrePosition();
        if (centre == -1) {
            // A centre outside the range stands beyond the bar's end, not beyond the int range.
            centre = IsHorizontal() ? a.left + DrawnLength(TruncToInt(offset))
                                    : a.bottom - DrawnLength(TruncToInt(std::round(offset + 1)));
            SetCentrePosition(centre);
        }
        // Both parts contain the centre pixel, so their outlines share one line: columns 17 to 183
        // with the centre at 57 give 17 to 58 and 57 to 183.
        m_low = m_high = a;
        if (IsHorizontal()) {
            m_low.right = centre + 1;
            m_high.left = centre;
        } else {
            m_high.bottom = centre + 1;
            m_low.top = centre;
        }
    }
    if (UsesBitmaps()) {
        DrawBarBackground(painter);
        DrawCentreLine(painter);
        return;
    }
    for (const RECT* part : {&m_low, &m_high}) {
        if (!IsEmpty(*part)) {
            DrawOutlinedRect(painter, ToQRect(*part), BorderColour(), EmptyColour());
        }
    }
}

void CBidirectBar::DrawCentreLine(QPainter& painter) const
{
    const int centre = GetCentrePosition();
    if (centre == -1) {
        return;
    }
    const RECT& a = BarArea();
    if (IsHorizontal()) {
        DrawLineTo(painter, {centre, a.top}, {centre, a.bottom}, BorderColour());
    } else {
        DrawLineTo(painter, {a.left, centre}, {a.right, centre}, BorderColour());
    }
}

// A value exactly at the centre counts as high on a normal scale and as low on a reversed one. On
// a scale from 100 down to 0 with centre 50, the value 30 is on the high side.
bool CBidirectBar::IsHighSide(double value) const
{
    const BAR_PROPERTIES& record = Record();
    return (record.scaleRangeMin < record.scaleRangeMax && value >= record.scaleCenter) ||
           (record.scaleRangeMax < record.scaleRangeMin && value < record.scaleCenter);
}

void CBidirectBar::ClearSide(QPainter& painter, bool high) const
{
    const RECT& part = high ? m_high : m_low;
    if (IsEmpty(part)) {
        return;
    }
    if (!UsesBitmaps()) {
        painter.fillRect(ToQRect(Shrunk(part)), EmptyColour());
        return;
    }
    // The piece of the empty-bar picture under the part, the centre line left standing.
    QRect from;
    QPoint to;
    if (IsHorizontal()) {
        // The source offset matches the target: with a low part of columns 17 to 58, source column
        // 41 goes to column 58, just past the centre line.
        from = high ? QRect(Width(m_low), 0, Width(part) - 1, Height(part))
                    : QRect(0, 0, Width(part) - 1, Height(part));
        to = high ? QPoint(part.left + 1, part.top) : QPoint(part.left, part.top);
    } else {
        from = high ? QRect(0, 0, Width(part), Height(part) - 1)
                    : QRect(0, Height(m_high), Width(part), Height(part) - 1);
        to = high ? QPoint(part.left, part.top) : QPoint(part.left, part.top + 1);
    }
    painter.drawImage(to, EmptyPicture(), from);
}

void CBidirectBar::PaintSide(QPainter& painter, bool high, double value) const
{
    const RECT& part = high ? m_high : m_low;
    if (IsEmpty(part)) {
        return;
    }
    const RECT& a = BarArea();
    // Both factors are made positive because the side is already chosen and only the length
    // counts: 12.5 units from the centre at 4 pixels each are 50 pixels.
    const int n = std::clamp(TruncToInt(std::fabs(value - Record().scaleCenter) * std::fabs(PixelsPerUnit())),
                             0, kMaxDrawnLength);
    if (UsesBitmaps()) {
        const QImage& picture = high ? PlusPicture() : MinusPicture();
        QRect lines;
        if (IsHorizontal()) {
            const int count = std::min(n, Width(part) - 1);
            lines = high ? QRect(part.left + 1, a.top, count, Height(a))
                         : QRect(part.right - 1 - count, a.top, count, Height(a));
            // Only the picture's first column is used, stretched along the bar's length; the
            // vertical bar does the same with the first row.
            painter.drawImage(lines, picture, QRect(0, 0, 1, Height(a)));
        } else {
            const int count = std::min(n, Height(part) - 1);
            lines = high ? QRect(a.left, part.bottom - 1 - count, Width(a), count)
                         : QRect(a.left, part.top + 1, Width(a), count);
            painter.drawImage(lines, picture, QRect(0, 0, Width(a), 1));
        }
        return;
    }
    RECT bar = Shrunk(part);
    if (IsHorizontal()) {
        if (high) {
            // The limit keeps the bar off the outer border, whatever length the value asks for.
            bar.right = std::min(bar.left + n, a.right - 1);
        } else {
            bar.left = std::max(bar.right - n, a.left + 1);
        }
    } else if (high) {
        bar.top = std::max(bar.bottom - n, a.top + 1);
    } else {
        bar.bottom = std::min(bar.top + n, a.bottom - 1);
    }
    if (!IsEmpty(bar)) {
        painter.fillRect(ToQRect(bar), high ? PlusColour() : MinusColour());
    }
}

void CBidirectBar::PaintValue(double previous, double value)
{
    QPainter painter(&GetBitmap());
    // Only the side of the previous value can hold paint, so emptying that one is enough, also
    // when the bar shrinks or changes sides.
    ClearSide(painter, IsHighSide(previous));
    PaintSide(painter, IsHighSide(value), value);
}

void CBidirectBar::PaintEmpty()
{
    QPainter painter(&GetBitmap());
    if (UsesBitmaps()) {
        DrawBarBackground(painter);
        // The picture has just covered the centre line, so it is drawn again.
        DrawCentreLine(painter);
        return;
    }
    for (const RECT* part : {&m_low, &m_high}) {
        if (!IsEmpty(*part)) {
            painter.fillRect(ToQRect(Shrunk(*part)), EmptyColour());
        }
    }
}
