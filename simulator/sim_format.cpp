/*
 * Formats text and numbers into strings, measuring printf output before writing it and converting
 * doubles without the locale.
 */
#include "simulator/sim_format.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

std::string SimFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The arguments are walked twice, to measure and to write, and a used va_list cannot be
    // restarted.
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<std::size_t>(n));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}

std::string FixedText(double value, int precision)
{
    char buffer[400]; // the widest double in fixed form, with room for the decimals
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    // Decimals that do not fit give an empty string.
    return std::string(buffer, result.ec == std::errc() ? result.ptr : buffer);
}
