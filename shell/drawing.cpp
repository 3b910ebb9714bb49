/*
 * Drawing helpers for hatching, colour-keyed pictures and pen styles, independent of one another.
 */
#include "shell/drawing.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

int FloorTo8(int value)
{
    // Division truncates towards zero, so negatives need their own branch: -3 has to give -8, not
    // 0.
    return value >= 0 ? value / 8 * 8 : -((-value + 7) / 8 * 8);
}

} // namespace

void DrawClippedFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    const QRect r = rect.normalized();
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    painter.setPen(QPen(colour, 1));
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Lines run down to the right at 45 degrees across the whole rectangle, each without its last
    // pixel.
    const int x0 = FloorTo8(r.left());
    // Rounds the right edge up to a multiple of 8: a rectangle from 10, 20 wide, is hatched from 8
    // to 32. Starting points on multiples of 8 make the hatching of neighbouring rectangles join.
    const int x1 = FloorTo8(r.right() + 1 + 7);
    for (int y = FloorTo8(x0 + r.top() - x1); y <= r.bottom() + 1; y += 8) {
        painter.drawLine(x0, y, x1 - 1, y + (x1 - x0) - 1);
    }
    painter.restore();
}

void DrawTransparentBitmap(QPainter& painter, QPoint at, const QPixmap& picture, const QColor& transparent)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // Only exact matches of the colour are masked out; a slightly different shade stays visible.
    const QImage mask = image.createMaskFromColor(transparent.rgb(), Qt::MaskOutColor);
    image.setAlphaChannel(mask);
    painter.drawImage(at, image);
}

Qt::PenStyle PenStyleOf(int style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}
