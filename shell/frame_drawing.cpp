/*
 * Paints classic three-dimensional window parts from filled rectangles, in system colours taken
 * from the given palette. The two buttons work alike: they fill the face, draw a border and put
 * the glyph on top, moved one pixel right and down while pushed. The borders of raised and sunken
 * parts come from DrawEdge, which nests up to two Draw3dRect frames.
 */
#include "shell/frame_drawing.h"

#include "shell/colors.h"

#include <QPainter>
#include <algorithm>

namespace {

void DrawArrowGlyph(QPainter& painter, QPoint centre, int halfWidth, const QColor& colour)
{
    const int top = centre.y() - halfWidth / 2;
    for (int row = 0; row <= halfWidth; ++row) {
        // Each row is two pixels narrower than the one above, down to a single pixel: a half width
        // of 2 gives rows of 5, 3 and 1.
        const int half = halfWidth - row;
        painter.fillRect(QRect(centre.x() - half, top + row, 2 * half + 1, 1), colour);
    }
}

} // namespace

void Draw3dRect(QPainter& painter, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    // The top and left lines stop one pixel short, leaving the top-right and bottom-left corners
    // to the second colour. In a square of 10 the top line is 9 long, the bottom one 10.
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

void DrawEdge(QPainter& painter, const QRect& rect, unsigned edges, const QPalette& palette)
{
    QRect r = rect;
    if (edges & (kRaisedOuter | kSunkenOuter)) {
        // Raised wins when both outer flags are set.
        if (edges & kRaisedOuter) {
            Draw3dRect(painter, r, GetSysColor(COLOR_3DLIGHT, palette),
                       GetSysColor(COLOR_3DDKSHADOW, palette));
        } else {
            Draw3dRect(painter, r, GetSysColor(COLOR_BTNSHADOW, palette),
                       GetSysColor(COLOR_BTNHIGHLIGHT, palette));
        }
        // The inner frame moves in only when an outer one was drawn; alone it lies on the
        // rectangle's own border.
        r.adjust(1, 1, -1, -1);
    }
    if (edges & kRaisedInner) {
        Draw3dRect(painter, r, GetSysColor(COLOR_BTNHIGHLIGHT, palette),
                   GetSysColor(COLOR_BTNSHADOW, palette));
    } else if (edges & kSunkenInner) {
        Draw3dRect(painter, r, GetSysColor(COLOR_3DDKSHADOW, palette), GetSysColor(COLOR_3DLIGHT, palette));
    }
}

void DrawFocusRect(QPainter& painter, const QRect& rect)
{
    painter.save();
    // Exclusive-or with white inverts the pixels beneath, so drawing the same rectangle a second
    // time removes it.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QPen pen(Qt::white, 0);
    pen.setDashPattern({1, 1});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // An outline drawn by drawRect reaches one pixel past the rectangle's width and height, hence
    // the smaller size.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void DrawScrollDownArrow(QPainter& painter, const QRect& rect, bool pushed, bool inactive,
                         const QPalette& palette)
{
    painter.fillRect(rect, GetSysColor(COLOR_BTNFACE, palette));
    if (pushed) {
        painter.save();
        painter.setPen(QPen(GetSysColor(COLOR_BTNSHADOW, palette), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.restore();
    } else {
        DrawEdge(painter, rect, kEdgeRaised, palette);
    }
    // The glyph grows with the shorter side: 16 pixels give 2, 22 give 4, and small buttons stay
    // at 2.
    const int halfWidth = std::max(2, (std::min(rect.width(), rect.height()) - 6) / 4);
    const QPoint centre = rect.center() + (pushed ? QPoint(1, 1) : QPoint());
    if (inactive) {
        // The light copy goes first, so that the shadow-coloured arrow covers it and just a lit
        // rim remains, the engraved look of a disabled glyph.
        DrawArrowGlyph(painter, centre + QPoint(1, 1), halfWidth, GetSysColor(COLOR_BTNHIGHLIGHT, palette));
        DrawArrowGlyph(painter, centre, halfWidth, GetSysColor(COLOR_BTNSHADOW, palette));
    } else {
        DrawArrowGlyph(painter, centre, halfWidth, GetSysColor(COLOR_BTNTEXT, palette));
    }
}

void DrawCaptionCloseButton(QPainter& painter, const QRect& rect, bool pushed, const QPalette& palette)
{
    painter.fillRect(rect, GetSysColor(COLOR_BTNFACE, palette));
    DrawEdge(painter, rect, pushed ? kEdgeSunken : kEdgeRaised, palette);
    // The cross: two diagonals two pixels thick, in the middle half of the face.
    const int size = std::max(2, (std::min(rect.width(), rect.height()) - 4) / 2);
    // For a face of 14 by 14 the size is 5, and the cross starts two pixels left of and above the
    // centre.
    const QPoint origin = rect.center() - QPoint(size / 2, size / 2) + (pushed ? QPoint(1, 1) : QPoint());
    const QColor ink = GetSysColor(COLOR_BTNTEXT, palette);
    // Each row holds one dash of either diagonal, so a cross of size 5 is 5 rows high and 6 pixels
    // wide.
    for (int i = 0; i < size; ++i) {
        painter.fillRect(QRect(origin.x() + i, origin.y() + i, 2, 1), ink);
        painter.fillRect(QRect(origin.x() + size - 1 - i, origin.y() + i, 2, 1), ink);
    }
}
