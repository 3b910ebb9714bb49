/*
 * Placement arithmetic on Qt rectangles, one axis at a time: the move that aligns one rectangle
 * with another, and a copy clamped into an area.
 */
#include "shell/geometry.h"

#include <algorithm>

namespace {

// One axis: 1 aligns the low edges, 2 the high edges, 3 the centres.
int AlignAxis(unsigned code, int low, int size, int refLow, int refSize)
{
    switch (code) {
    case 1:
        return refLow - low;
    case 2:
        return refLow + refSize - (low + size);
    case 3:
        return refLow + (refSize - size) / 2 - low;
    default:
        return 0;
    }
}

} // namespace

QPoint AlignRect(const QRect& rect, const QRect& reference, unsigned flags)
{
    return {AlignAxis(flags >> 4 & 0xF, rect.x(), rect.width(), reference.x(), reference.width()),
            AlignAxis(flags & 0xF, rect.y(), rect.height(), reference.y(), reference.height())};
}

QRect FittedWithin(QRect rect, const QRect& area)
{
    rect.setWidth(std::min(rect.width(), area.width()));
    rect.setHeight(std::min(rect.height(), area.height()));
    // The width already fits, so pushing the left edge cannot undo the right. Area 0..99, rect
    // 80..119: right becomes 99, left 60, and the left step changes nothing.
    rect.moveRight(std::min(rect.right(), area.right()));
    rect.moveLeft(std::max(rect.left(), area.left()));
    rect.moveBottom(std::min(rect.bottom(), area.bottom()));
    rect.moveTop(std::max(rect.top(), area.top()));
    return rect;
}
