/*
 * Builds and merges scroll bar records and turns scroll actions into positions. A record from
 * MakeScrollInfo names in its mask the parts it carries, and MergeScrollInfo copies just those
 * onto a bar's data. ScrollCodeOfAction yields the kind of code that ComputeScrollPos takes.
 * Nothing is kept between calls.
 */
#include "shell/scroll_info.h"

#include <QAbstractSlider>
#include <algorithm>

SCROLLINFO MakeScrollInfo(int minimum, int maximum, int page, int position)
{
    SCROLLINFO info;
    info.mask = SCROLLINFO::SIF_DISABLENOSCROLL;
    // A negative argument leaves its part out of the mask, so a merge keeps the bar's own value;
    // one negative end drops both.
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
    // The last position that still fills a page: maximum 99 and page 10 give 90, which shows 90 to
    // 99.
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

SCROLLINFO MergeScrollInfo(const SCROLLINFO& bar, const SCROLLINFO& info)
{
    SCROLLINFO next = bar;
    if (info.mask & SCROLLINFO::SIF_RANGE) {
        next.minimum = info.minimum;
        next.maximum = info.maximum;
    }
    if (info.mask & SCROLLINFO::SIF_PAGE) {
        next.page = info.page;
    }
    if (info.mask & SCROLLINFO::SIF_POS) {
        next.position = info.position;
    }
    // A page of 0 or 1 subtracts nothing, so the maximum stays reachable. The outer max keeps the
    // limit from falling below the minimum, since std::clamp needs ordered bounds: range 0 to 5
    // with page 10 gives limit 0.
    const int limit = std::max(next.minimum, next.maximum - std::max(int(next.page) - 1, 0));
    next.position = std::clamp(next.position, next.minimum, limit);
    return next;
}

int ScrollCodeOfAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    default:
        return SB_ENDSCROLL;
    }
}
