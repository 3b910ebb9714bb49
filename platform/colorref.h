#pragma once

#include <cstdint>

// A colour as stored settings and layout files hold it: 0x00BBGGRR, so 0xFF0000 is blue.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int red, int green, int blue)
{
    return COLORREF(red & 0xFF) | COLORREF(green & 0xFF) << 8 | COLORREF(blue & 0xFF) << 16;
}
constexpr int GetRValue(COLORREF colour)
{
    return int(colour & 0xFF);
}
constexpr int GetGValue(COLORREF colour)
{
    return int(colour >> 8 & 0xFF);
}
constexpr int GetBValue(COLORREF colour)
{
    return int(colour >> 16 & 0xFF);
}
