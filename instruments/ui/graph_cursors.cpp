/*
 * Paints each cursor into a transparent 32 by 32 pixmap at every call. QPixmap needs a running GUI
 * application, so none of these functions may be used to initialise a static object.
 */
#include "instruments/ui/graph_cursors.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kSize = 32;
constexpr int kHotSpot = 8;

QCursor Magnifier(bool plus)
{
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(kHotSpot, kHotSpot), 6, 6);
    painter.setPen(QPen(Qt::black, 3));
    // The handle starts about 7 pixels from the centre, just outside the lens's radius of 6.
    painter.drawLine(13, 13, 20, 20);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(kHotSpot - 3, kHotSpot, kHotSpot + 3, kHotSpot);
    if (plus) {
        painter.drawLine(kHotSpot, kHotSpot - 3, kHotSpot, kHotSpot + 3);
    }
    // Painting must be finished before the pixmap is handed on.
    painter.end();
    return QCursor(picture, kHotSpot, kHotSpot);
}

} // namespace

QCursor MeasureCursor()
{
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    return QCursor(picture, 0, 0);
}

QCursor ZoomInCursor()
{
    return Magnifier(true);
}

QCursor ZoomOutCursor()
{
    return Magnifier(false);
}
