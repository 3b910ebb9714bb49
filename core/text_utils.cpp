/*
 * Small string helpers that trim in place, split at commas, print into a std::string and write
 * reals independently of the locale.
 */
#include "core/text_utils.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr const char* kWhiteSpace = " \t\n\v\f\r";

void AppendFormatV(std::string& out, const char* format, va_list args)
{
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    if (size > 0) {
        const std::size_t at = out.size();
        // One more byte holds the terminating zero and is cut off again below. The resize may move
        // the text, so no argument may point into out.
        out.resize(at + std::size_t(size) + 1);
        std::vsnprintf(out.data() + at, std::size_t(size) + 1, format, again);
        out.resize(at + std::size_t(size));
    }
    va_end(again);
}

} // namespace

std::string& TrimLeft(std::string& text)
{
    return text.erase(0, text.find_first_not_of(kWhiteSpace));
}

std::string& TrimString(std::string& text)
{
    TrimLeft(text);
    // On empty text the search gives npos, and npos + 1 wraps to 0, a valid position.
    text.erase(text.find_last_not_of(kWhiteSpace) + 1);
    return text;
}

bool NextCommaToken(const std::string& text, std::string& token, int& position)
{
    const std::size_t start = std::size_t(position + 1);
    const std::size_t comma = start <= text.size() ? text.find(',', start) : std::string::npos;
    // "a, b" from position -1 gives "a" and true with position 1, then "b" and false with position
    // still 1.
    if (comma == std::string::npos) {
        token = start <= text.size() ? text.substr(start) : std::string();
        TrimString(token);
        return false;
    }
    token = text.substr(start, comma - start);
    TrimString(token);
    position = int(comma);
    return true;
}

std::string StringFormat(const char* format, ...)
{
    std::string text;
    va_list args;
    va_start(args, format);
    AppendFormatV(text, format, args);
    va_end(args);
    return text;
}

void AppendFormat(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    AppendFormatV(out, format, args);
    va_end(args);
}

std::string FixedText(double value, int precision)
{
    char buffer[400]; // the widest double in fixed form, with room for the decimals
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    // A result too long for the buffer gives empty text.
    return std::string(buffer, result.ec == std::errc() ? result.ptr : buffer);
}
