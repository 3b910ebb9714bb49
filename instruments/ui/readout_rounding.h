#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

// x times the scale, rounded half away from zero (x > 0: add 0.5, otherwise subtract 0.5, then cut
// the fraction); nothing for a result that is not a number or lies beyond `limit` either way, so
// that no value too large for the readout reaches an integer.
inline std::optional<std::int64_t> RoundScaled(double x, double scale, double limit)
{
    const double scaled = x * scale;
    const double rounded = std::trunc(x > 0 ? scaled + 0.5 : scaled - 0.5);
    if (!(std::fabs(rounded) < limit)) {
        return std::nullopt;
    }
    return std::int64_t(rounded);
}
