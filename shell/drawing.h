#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// Fills the rectangle with diagonal hatch lines, one pixel wide and eight apart, in the colour,
// clipped to the rectangle. The painter's pen and clipping are as they were afterwards.
void DrawClippedFrame(QPainter& painter, const QRect& rect, const QColor& colour);
