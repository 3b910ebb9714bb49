#include "shell/scroll_info.h"

SCROLLINFO MakeScrollInfo(int minimum, int maximum, int page, int position)
{
    SCROLLINFO info;
    info.mask = SCROLLINFO::SIF_DISABLENOSCROLL;
    if (minimum >= 0 && maximum >= 0) {
        info.mask |= SCROLLINFO::SIF_RANGE;
        info.minimum = minimum;
        info.maximum = maximum;
    }
    if (page >= 0) {
        info.mask |= SCROLLINFO::SIF_PAGE;
        info.page = std::uint32_t(page);
    }
    if (position >= 0) {
        info.mask |= SCROLLINFO::SIF_POS;
        info.position = position;
    }
    return info;
}

int ComputeScrollPos(int code, int trackPosition, int maximum, int page, int position, int lineSize)
{
    const int limit = maximum + 1 - page;
    switch (code) {
    case SB_LINEUP:
        return position - lineSize < 0 ? 0 : position - lineSize;
    case SB_LINEDOWN:
        return position + lineSize > limit ? limit : position + lineSize;
    case SB_PAGEUP:
        return position - page < 0 ? 0 : position - page;
    case SB_PAGEDOWN:
        return position + page > limit ? limit : position + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return trackPosition;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return limit;
    case SB_ENDSCROLL:
        return position;
    default:
        return 0;
    }
}
