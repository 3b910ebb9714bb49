/*
 * Formats values for the description dump, reads numbers from the start of a text and escapes
 * characters for expressions. The readers report no errors: text without a number gives 0.
 */
#include "msgdesc/mp_text.h"

#include "core/text_utils.h"

#include <algorithm>
#include <charconv>
#include <cstring>

std::string QuotedText(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string CharacterForm(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // A printable character is quoted, ',' as ','. The quote itself and control characters appear
    // as numbers, so a tab becomes 9.
    if (byte >= 32 && byte <= 127 && c != '\'') {
        return std::string{'\'', c, '\''};
    }
    return std::to_string(byte);
}

std::string RealForm(double value)
{
    return FixedText(value, 6);
}

const char* FlagForm(bool value)
{
    return value ? "TRUE" : "FALSE";
}

namespace {

const char* SkipBlanks(const char* text)
{
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) {
        ++text;
    }
    return text;
}

} // namespace

std::int32_t LeadingInteger(const char* text)
{
    text = SkipBlanks(text);
    const bool negative = *text == '-';
    text += *text == '-' || *text == '+' ? 1 : 0;
    std::int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // Capped one above INT32_MAX at each step, so long digit runs cannot overflow and
        // INT32_MIN stays reachable. "99999999999" ends as 2147483647, with a minus as
        // -2147483648.
        value = std::min<std::int64_t>(value * 10 + (*text - '0'), std::int64_t(INT32_MAX) + 1);
    }
    value = negative ? -value : std::min<std::int64_t>(value, INT32_MAX);
    return std::int32_t(value);
}

double LeadingReal(const char* text)
{
    text = SkipBlanks(text);
    const bool negative = *text == '-';
    // The sign is taken here because from_chars accepts no leading plus.
    text += *text == '-' || *text == '+' ? 1 : 0;
    double value = 0.0;
    const auto result = std::from_chars(text, text + std::strlen(text), value, std::chars_format::general);
    if (result.ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

std::string PatternLiteral(char c)
{
    // Outside a character class only these stand for something other than themselves.
    if (c != '\0' && std::strchr("\\^$.[]|()?*+{}", c) != nullptr) {
        return std::string{'\\', c};
    }
    return std::string(1, c);
}
