#pragma once

#include "platform/colorref.h"

#include <QColor>
#include <QRect>
#include <string>

class QFont;
class QImage;
class QPainter;
class QPainterPath;
class QPointF;
class QPoint;

// How the indicator kinds draw: rectangles as the layout's (right and bottom outside), lines without
// their last pixel, text placed by the layout's alignment flags (conning/layout_styles.h).

// The rectangle the text goes into: moved in from the side the alignment names by the indentation;
// a centred axis stays as it is.
QRect IndentedTextRect(const QRect& rect, int alignFlags, int indentHorz, int indentVert);
// One line of Windows-1252 text in the rectangle by the alignment flags, on a transparent
// background; clipped to the rectangle unless the flags hold DT_NOCLIP.
void DrawIndicatorText(QPainter& painter, const QRect& rect, const std::string& text, int flags,
                       const QFont& font, COLORREF colour);
// A one-pixel frame just inside the rectangle.
void DrawFrame(QPainter& painter, const QRect& rect, const QColor& colour);
// A rectangle filled with one colour and framed with another.
void DrawOutlinedRect(QPainter& painter, const QRect& rect, const QColor& outline, const QColor& fill);
// The ring between two radii about the centre, from the start angle counter-clockwise over the sweep
// (degrees, a negative sweep turning clockwise).
QPainterPath RingSector(const QPointF& centre, double outer, double inner, double start, double sweep);
// A one-pixel line from `from` towards `to`, which it leaves out.
void DrawLineTo(QPainter& painter, QPoint from, QPoint to, const QColor& colour);
// An edge of the picture label's styles (EDGE_BUMP 9, EDGE_ETCHED 6, EDGE_RAISED 5, EDGE_SUNKEN 10) on
// all four sides of the rectangle, in fixed 3D colours: white, 0xC0C0C0, 0x808080 and black.
void DrawIndicatorEdge(QPainter& painter, const QRect& rect, int edge);
// Reads a picture file; false, with the picture null, when it is missing or not a readable picture.
bool LoadIndicatorPicture(const std::string& path, QImage& picture);
// The picture with every pixel of the colour made transparent, ready to be drawn over others.
QImage KeyedPicture(const QImage& picture, COLORREF transparent);
// A scale number: "%.0f" in the C locale.
std::string ScaleNumber(double value);
// The value truncated towards zero, kept inside the int range; 0 for not-a-number.
int TruncToInt(double value);

// The farthest any kind draws, in pixels either way. A length or place from a layout is held to it
// before it is used, so that sums of a few of them stay inside the int range.
inline constexpr int kMaxDrawnLength = 1 << 24;
int DrawnLength(int length);
// The number of steps a scale of the length (in pixels) draws: the layout's count, but at most one
// a pixel, so that a count far beyond what the scale can show costs no more than the pixels do.
int DrawnSteps(int steps, double length);
// The distance from one end of a range to the other, signed: negative for a range that runs down.
double RangeSpan(int from, int to);
