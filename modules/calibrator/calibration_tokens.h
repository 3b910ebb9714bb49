#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Token values of the calibration readers (the calibration file and the DAU configuration file).

// An optional sign and decimal digits; wraps at 32 bits.
inline std::int32_t ReadDecimalInteger(const char* text, std::size_t length)
{
    const bool negative = length > 0 && text[0] == '-';
    const std::size_t first = length > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    std::uint32_t value = 0;
    for (std::size_t i = first; i < length; ++i) {
        value = value * 10 + std::uint32_t(text[i] - '0');
    }
    return std::int32_t(negative ? 0u - value : value);
}

// An optional sign, digits, a point and digits, read in the C locale's form.
inline double ReadDecimalReal(const char* text, std::size_t length)
{
    if (length > 0 && text[0] == '+') {
        ++text;
        --length;
    }
    double value = 0;
    std::from_chars(text, text + length, value);
    return value;
}

// Texts keep their first 63 bytes.
constexpr std::size_t kTokenTextSize = 64;
inline void CopyTokenText(char (&target)[kTokenTextSize], const char* text, std::size_t length)
{
    const std::size_t n = std::min(length, kTokenTextSize - 1);
    std::memcpy(target, text, n);
    target[n] = '\0';
}
