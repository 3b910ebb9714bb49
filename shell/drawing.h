#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;

// A Windows pen style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none) as Qt draws it;
// any other is solid.
Qt::PenStyle PenStyleOf(int style);

// Fills the rectangle with diagonal hatch lines, one pixel wide and eight apart, in the colour,
// clipped to the rectangle. The painter's pen and clipping are as they were afterwards.
void DrawClippedFrame(QPainter& painter, const QRect& rect, const QColor& colour);

class QPixmap;

// Draws the picture with its top-left corner at `at`, leaving out every pixel of the transparent
// colour.
void DrawTransparentBitmap(QPainter& painter, QPoint at, const QPixmap& picture, const QColor& transparent);
