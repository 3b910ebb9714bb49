#pragma once

#include <algorithm>
#include <cstdint>

// Rectangles and points as stored records hold them. A RECT is half-open: right and bottom lie
// outside it.
struct RECT
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend bool operator==(const RECT&, const RECT&) = default;
};

struct POINT
{
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const POINT&, const POINT&) = default;
};

// Coordinates read from a stored record (another installation's, or a hand-edited file) are kept
// within what a window system places, so that every width and height computed from them fits.
constexpr std::int32_t kMinStoredCoordinate = -32768;
constexpr std::int32_t kMaxStoredCoordinate = 32767;

inline std::int32_t ClampStoredCoordinate(std::int32_t value)
{
    return std::clamp(value, kMinStoredCoordinate, kMaxStoredCoordinate);
}

// Within range, and with right and bottom not before left and top.
inline RECT ClampStoredRect(const RECT& rect)
{
    RECT clamped{ClampStoredCoordinate(rect.left), ClampStoredCoordinate(rect.top),
                 ClampStoredCoordinate(rect.right), ClampStoredCoordinate(rect.bottom)};
    clamped.right = std::max(clamped.right, clamped.left);
    clamped.bottom = std::max(clamped.bottom, clamped.top);
    return clamped;
}
