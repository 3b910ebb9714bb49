#include "shell/geometry.h"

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
