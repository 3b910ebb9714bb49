#include "events/src_text.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>

std::string QuoteSafe(std::string text)
{
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

void AppendFormat(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (size > 0) {
        const std::size_t at = out.size();
        out.resize(at + std::size_t(size) + 1);
        std::vsnprintf(out.data() + at, std::size_t(size) + 1, format, again);
        out.resize(at + std::size_t(size));
    }
    va_end(again);
}

std::string FileInt(int value)
{
    std::string text;
    if (value < 0) {
        AppendFormat(text, "0x%08X", unsigned(value));
    } else {
        AppendFormat(text, "%d", value);
    }
    return text;
}

void AppendReal(std::string& out, double value)
{
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

void AppendByteLines(std::string& out, const std::vector<std::uint8_t>& bytes, const char* indent)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0) {
            out += indent;
        }
        AppendFormat(out, "0x%02X ", unsigned(bytes[i]));
        if (i % 16 == 15 || i + 1 == bytes.size()) {
            out += "\n";
        }
    }
}
