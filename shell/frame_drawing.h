#pragma once

#include <QRect>

class QColor;
class QPainter;
class QPalette;

// The 3D borders the controls are drawn with, each one pixel wide, in the palette's system
// colours: an outer one at the rectangle's bounds, an inner one inside it (or at the bounds when
// it is alone).
enum EdgeFlags : unsigned
{
    kRaisedOuter = 0x1,
    kSunkenOuter = 0x2,
    kRaisedInner = 0x4,
    kSunkenInner = 0x8,
    kEdgeRaised = kRaisedOuter | kRaisedInner,
    kEdgeSunken = kSunkenOuter | kSunkenInner,
};

// A one-pixel frame: the top row and left column in one colour, the bottom row and right column
// (with both of their corners) in the other.
void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight);
void DrawEdge(QPainter& painter, const QRect& rect, unsigned edges, const QPalette& palette);
// A dotted rectangle that inverts what lies under it, so it shows on any colour.
void DrawFocusRect(QPainter& painter, const QRect& rect);
// A button face with a downward arrow: pushed, it is flat and the arrow moves one pixel down and
// right; inactive, the arrow is embossed.
void DrawScrollDownArrow(QPainter& painter, const QRect& rect, bool pushed, bool inactive,
                         const QPalette& palette);
// The close button of a caption, raised or pushed, with its cross one pixel down and right when
// pushed.
void DrawCaptionCloseButton(QPainter& painter, const QRect& rect, bool pushed, const QPalette& palette);
