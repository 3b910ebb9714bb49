#pragma once

#include <cmath>
#include <cstdint>

// The nearest integer, halves away from zero (x > 0: x + 0.5 cut, otherwise x - 0.5 cut): every pixel
// mapping of the graph windows rounds with it. A value beyond what a pixel can be saturates, and
// one that is not a number gives 0, so that no stray value reaches an integer conversion.
inline std::int64_t RoundToInteger(double x)
{
    constexpr double kLimit = 4.0e18;
    if (std::isnan(x)) {
        return 0;
    }
    if (x >= kLimit) {
        return std::int64_t(kLimit);
    }
    if (x <= -kLimit) {
        return -std::int64_t(kLimit);
    }
    return std::int64_t(x > 0 ? x + 0.5 : x - 0.5);
}

// The same, brought into the range of a pixel coordinate.
inline int RoundToPixel(double x)
{
    constexpr std::int64_t kLimit = 1 << 30;
    const std::int64_t rounded = RoundToInteger(x);
    return int(rounded > kLimit ? kLimit : rounded < -kLimit ? -kLimit : rounded);
}
