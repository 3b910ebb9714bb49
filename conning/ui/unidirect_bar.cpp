/*
 * Draws a one-way bar into the bitmap it gets from the base class, either with pictures or with
 * plain colours. Build lays the bar out and draws the fixed parts: the background or outline, then
 * the scale. PaintValue and PaintEmpty later redraw the bar area over that. A value becomes a
 * pixel length through PixelsPerUnit and is cut off at the edge of the area.
 */
#include "conning/ui/unidirect_bar.h"

#include "conning/ui/indicator_drawing.h"
#include "shell/geometry.h"

#include <QPainter>

void CUnidirectBar::Build()
{
    Layout();
    QPainter painter(&GetBitmap());
    if (UsesBitmaps()) {
        DrawBarBackground(painter);
    } else {
        DrawOutlinedRect(painter, ToQRect(BarArea()), BorderColour(), EmptyColour());
    }
    DrawScale(painter);
}

// The previous value goes unused because the whole area is redrawn for every value, so a shrinking
// bar leaves nothing behind.
void CUnidirectBar::PaintValue(double, double value)
{
    const BAR_PROPERTIES& record = Record();
    const RECT& a = BarArea();
    QPainter painter(&GetBitmap());
    if (UsesBitmaps()) {
        DrawBarBackground(painter);
        // The first column (row) of the plus picture, repeated from the start of the area.
        const int lines = std::max(0, TruncToInt((value - record.scaleRangeMin) * PixelsPerUnit()));
        if (IsHorizontal()) {
            const int n = std::min(lines, a.right - a.left - 1);
            painter.drawImage(QRect(a.left + 1, a.top, n, a.bottom - a.top), PlusPicture(),
                              QRect(0, 0, 1, a.bottom - a.top));
        } else {
            const int n = std::min(lines, a.bottom - a.top - 1);
            // Upward growth moves the top edge: it starts n rows above the last row, while the
            // height stays n.
            painter.drawImage(QRect(a.left, a.bottom - 1 - n, a.right - a.left, n), PlusPicture(),
                              QRect(0, 0, a.right - a.left, 1));
        }
        return;
    }
    // The bar stays one pixel inside the area, so the outline drawn by Build survives each
    // repaint.
    RECT bar{a.left + 1, a.top + 1, a.right - 1, a.bottom - 1};
    painter.fillRect(ToQRect(bar), EmptyColour());
    const double ppu = PixelsPerUnit();
    if (record.scaleRangeMin < record.scaleRangeMax) {
        const int n = TruncToInt((value - record.scaleRangeMin) * ppu);
        if (IsHorizontal()) {
            bar.right = std::min(bar.left + n, a.right - 1);
        } else {
            bar.top = std::max(bar.bottom - n, a.top + 1);
        }
    } else if (record.scaleRangeMax < record.scaleRangeMin) {
        if (IsHorizontal()) {
            // The length is measured back from the right edge, where the maximum lies. The sum
            // moves left only when PixelsPerUnit is negative, as it must be for a falling scale.
            bar.left = std::max(bar.right + TruncToInt(ppu * (value - record.scaleRangeMax)), a.left + 1);
        } else {
            bar.bottom = std::min(bar.top + TruncToInt(ppu * (record.scaleRangeMax - value)), a.bottom - 1);
        }
    } else {
        // Equal limits give no direction to grow in, so the area stays in the empty colour.
        return;
    }
    painter.fillRect(ToQRect(bar), PlusColour());
}

void CUnidirectBar::PaintEmpty()
{
    const RECT& a = BarArea();
    QPainter painter(&GetBitmap());
    if (UsesBitmaps()) {
        DrawBarBackground(painter);
    } else {
        painter.fillRect(ToQRect(a).adjusted(1, 1, -1, -1), EmptyColour());
    }
}
