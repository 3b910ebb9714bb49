/*
 * Draws the shapes, texts and pictures the indicator kinds are built from. Level and upright lines
 * and frames are filled as rectangles; slanted lines are set point by point unless they are far
 * longer than the picture. Functions that change the painter's pen, font or hints put them back
 * before they return. The number helpers at the end keep extreme layout values from overflowing an
 * int or costing more steps than there are pixels.
 */
#include "conning/ui/indicator_drawing.h"

#include "conning/layout_styles.h"
#include "core/text_utils.h"
#include "platform/codepage.h"
#include "platform/path_text.h"
#include "shell/colors.h"
#include "shell/frame_drawing.h"

#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPoint>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

int QtTextFlags(int flags)
{
    int qt = (flags & DT_SINGLELINE) ? Qt::TextSingleLine : 0;
    qt |= (flags & DT_CENTER) ? Qt::AlignHCenter : (flags & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    qt |= (flags & DT_VCENTER) ? Qt::AlignVCenter : (flags & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    if (flags & DT_NOCLIP) {
        qt |= Qt::TextDontClip;
    }
    return qt;
}

// The palette whose 3D roles hold the edge colours.
const QPalette& EdgePalette()
{
    static const QPalette palette = [] {
        QPalette p;
        p.setColor(QPalette::Active, QPalette::Light, Qt::white);
        p.setColor(QPalette::Active, QPalette::Midlight, QColor(0xC0, 0xC0, 0xC0));
        p.setColor(QPalette::Active, QPalette::Dark, QColor(0x80, 0x80, 0x80));
        p.setColor(QPalette::Active, QPalette::Shadow, Qt::black);
        return p;
    }();
    return palette;
}

} // namespace

QRect IndentedTextRect(const QRect& rect, int alignFlags, int indentHorz, int indentVert)
{
    // The lengths are held first so that a huge indent doesn't overflow the sum with an edge. With
    // DT_RIGHT and an indent of 5, a right edge at 99 moves to 94 and the left edge stays.
    indentHorz = DrawnLength(indentHorz);
    indentVert = DrawnLength(indentVert);
    QRect text = rect;
    if (!(alignFlags & DT_CENTER)) {
        if (alignFlags & DT_RIGHT) {
            text.setRight(text.right() - indentHorz);
        } else {
            text.setLeft(text.left() + indentHorz);
        }
    }
    if (!(alignFlags & DT_VCENTER)) {
        if (alignFlags & DT_BOTTOM) {
            text.setBottom(text.bottom() - indentVert);
        } else {
            text.setTop(text.top() + indentVert);
        }
    }
    return text;
}

void DrawIndicatorText(QPainter& painter, const QRect& rect, const std::string& text, int flags,
                       const QFont& font, COLORREF colour)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(colour));
    painter.drawText(rect, QtTextFlags(flags), FromCp1252(text));
    painter.restore();
}

void DrawFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    // Without this a rectangle 5 wide and 0 high would still get its two level lines.
    if (rect.isEmpty()) {
        return;
    }
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}

void DrawOutlinedRect(QPainter& painter, const QRect& rect, const QColor& outline, const QColor& fill)
{
    painter.fillRect(rect, fill);
    DrawFrame(painter, rect, outline);
}

QPainterPath RingSector(const QPointF& centre, double outer, double inner, double start, double sweep)
{
    const QRectF outerRect(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerRect(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    QPainterPath path;
    // arcMoveTo starts the path on the outer arc instead of at the origin. The inner arc runs back
    // by -sweep, joined by a straight side that arcTo adds; closing the path adds the other side.
    path.arcMoveTo(outerRect, start);
    path.arcTo(outerRect, start, sweep);
    path.arcTo(innerRect, start + sweep, -sweep);
    path.closeSubpath();
    return path;
}

void DrawLineTo(QPainter& painter, QPoint from, QPoint to, const QColor& colour)
{
    if (from.y() == to.y() || from.x() == to.x()) {
        // Running left or up, the fill begins one pixel past `to`: from x 10 to x 4 it covers 5 to
        // 10, six pixels.
        const int left = from.x() <= to.x() ? from.x() : to.x() + 1;
        const int top = from.y() <= to.y() ? from.y() : to.y() + 1;
        const int width = from.y() == to.y() ? std::abs(to.x() - from.x()) : 1;
        const int height = from.y() == to.y() ? 1 : std::abs(to.y() - from.y());
        if (from != to) {
            painter.fillRect(QRect(left, top, width, height), colour);
        }
        return;
    }
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    // A line far longer than the picture is left to the painter, which clips it before it walks it.
    const QPaintDevice* device = painter.device();
    // dy is negative, so dx - dy is the sum of both distances. On a 400 by 300 picture the limit
    // is 1400.
    if (device && std::int64_t(dx) - dy > 2 * (std::int64_t(device->width()) + device->height())) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(colour, 0));
        painter.drawLine(from, to);
        painter.restore();
        return;
    }
    std::vector<QPoint> points;
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    for (QPoint p = from; p != to;) {
        points.push_back(p);
        // Both tests use the error from before the step, so one pass can move in x and y together.
        // From (0,0) to (4,2) the points are (0,0), (1,1), (2,1) and (3,2); the loop ends on
        // reaching `to`.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 0));
    painter.drawPoints(points.data(), int(points.size()));
    painter.restore();
}

void DrawIndicatorEdge(QPainter& painter, const QRect& rect, int edge)
{
    DrawEdge(painter, rect, unsigned(edge), EdgePalette());
}

bool LoadIndicatorPicture(const std::string& path, QImage& picture)
{
    picture = QImage();
    if (path.empty() || !picture.load(PathText(path))) {
        picture = QImage();
        return false;
    }
    // QPainter can't paint on an indexed picture, and CRotateInd frames a copy of what is loaded
    // here, so the picture is brought to a format that can be painted on.
    picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                : QImage::Format_RGB32);
    return true;
}

QImage KeyedPicture(const QImage& picture, COLORREF transparent)
{
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // rgb() is fully opaque, so the match needs an opaque pixel of exactly this colour; 0 is fully
    // transparent in the premultiplied format.
    const QRgb key = ToQColor(transparent).rgb();
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if (line[x] == key) {
                line[x] = 0;
            }
        }
    }
    return keyed;
}

std::string ScaleNumber(double value)
{
    return StringFormat("%.0f", value);
}

int TruncToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // Converting a double outside the int range is undefined, so the clamp comes before the cast:
    // -2.7 gives -2 and 1e12 gives INT_MAX.
    return int(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

int DrawnLength(int length)
{
    return std::clamp(length, -kMaxDrawnLength, kMaxDrawnLength);
}

int DrawnSteps(int steps, double length)
{
    // A length under one pixel counts as one, so a count of 1 or more stays at least 1 and callers
    // can divide by it. 1000 steps on 62.8 pixels become 62.
    const double pixels = std::isnan(length) ? 1.0 : std::clamp(std::abs(length), 1.0, double(INT_MAX));
    return std::min(steps, int(pixels));
}

double RangeSpan(int from, int to)
{
    // Subtracting as doubles keeps a range such as INT_MIN to INT_MAX from overflowing.
    return double(to) - double(from);
}
