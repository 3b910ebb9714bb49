#pragma once

#include <cstdint>

// A scroll bar's state as the text windows set it.
struct SCROLLINFO
{
    enum : std::uint32_t
    {
        SIF_RANGE = 0x1,
        SIF_PAGE = 0x2,
        SIF_POS = 0x4,
        SIF_DISABLENOSCROLL = 0x8, // disable the bar instead of hiding it
    };
    std::uint32_t size = 28;
    std::uint32_t mask = 0; // which of the values below are set
    int minimum = 0;
    int maximum = 0;
    std::uint32_t page = 0;
    int position = 0;
    int trackPosition = 0;
};

// The range only when both ends are 0 or more, the page and the position only when 0 or more; the
// bar is always disabled rather than hidden.
SCROLLINFO MakeScrollInfo(int minimum, int maximum, int page, int position);

enum ScrollCode : int
{
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
    // The same codes on a horizontal bar.
    SB_LINELEFT = SB_LINEUP,
    SB_LINERIGHT = SB_LINEDOWN,
    SB_PAGELEFT = SB_PAGEUP,
    SB_PAGERIGHT = SB_PAGEDOWN,
    SB_LEFT = SB_TOP,
    SB_RIGHT = SB_BOTTOM,
};

// The position a scroll code leads to, between 0 and maximum + 1 - page; the thumb's own position
// is taken as it is.
int ComputeScrollPos(int code, int trackPosition, int maximum, int page, int position, int lineSize);

// A bar's data after `info` set the parts it names, the position kept within the range less the
// page as the window system keeps it.
SCROLLINFO MergeScrollInfo(const SCROLLINFO& bar, const SCROLLINFO& info);
// The scroll code a scroll bar's action (QAbstractSlider::SliderAction) stands for; SB_ENDSCROLL
// for any other.
int ScrollCodeOfAction(int action);
