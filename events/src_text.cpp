/*
 * Turns names, integers, reals and byte blocks into the text forms that the sources file uses.
 */
#include "events/src_text.h"

#include "core/text_utils.h"

#include <algorithm>

std::string QuoteSafe(std::string text)
{
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

std::string FileInt(int value)
{
    std::string text;
    if (value < 0) {
        // The conversion keeps the 32-bit pattern, so -1 becomes 0xFFFFFFFF.
        AppendFormat(text, "0x%08X", unsigned(value));
    } else {
        AppendFormat(text, "%d", value);
    }
    return text;
}

void AppendReal(std::string& out, double value)
{
    out += FixedText(value, 6);
}

void AppendByteLines(std::string& out, const std::vector<std::uint8_t>& bytes, const char* indent)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0) {
            out += indent;
        }
        AppendFormat(out, "0x%02X ", unsigned(bytes[i]));
        // Closes a full line or the last one: 20 bytes give lines of 16 and 4, and an empty block
        // gives nothing.
        if (i % 16 == 15 || i + 1 == bytes.size()) {
            out += "\n";
        }
    }
}
