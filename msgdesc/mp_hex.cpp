/*
 * Turns a captured run of hexadecimal digits into integer events: one per bit, one per pair of
 * bits, or one per fixed group of digits. Each EmitValue walks the text from the left, converts
 * digits with DigitValue and numbers its events from 0 in the sub-index. The pattern, the value
 * kind and the basic dump lines are shared; the two kinds with bit names add those to the dump.
 */
#include "msgdesc/mp_hex.h"

#include "core/event_value_kinds.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "msgdesc/mp_text.h"

#include <cstring>

namespace {

std::uint32_t DigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return std::uint32_t(c - '0');
    }
    return c >= 'A' && c <= 'F' ? std::uint32_t(c - 'A' + 10) : 0;
}

} // namespace

bool CMP_Hex::AppendPattern(std::string& pattern) const
{
    pattern += "[0-9A-Fa-f]";
    AppendLengthQuantifier(pattern);
    return true;
}

int CMP_Hex::GetValueKind() const
{
    return VALUE_INT;
}

void CMP_Hex::PrintOwn(const std::string& indent, std::string& out) const
{
    if (IsDefaultUsed()) {
        // The cast matches what %X expects; a default of -1 prints as 0xFFFFFFFF.
        out += indent + "DEFAULT = " + StringFormat("0x%08X", static_cast<unsigned>(m_default)) + "\n";
    }
    if (m_typeGiven) {
        out += indent + "DATA TYPE = \"BOOL\"\n";
    }
    if (m_unit != 0) {
        out += indent + "DATA UNIT = \"DOORS\"\n";
    }
}

bool CMP_Hex_2_Bit::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                              std::size_t position) const
{
    for (int k = 0; text[k] != '\0'; ++k) {
        const std::uint32_t value = DigitValue(text[k]);
        // Digit k fills sub-indexes 4k to 4k+3, lowest bit first. "A1" with an empty index gives
        // 0, 1, 0, 1 under "0" to "3" and 1, 0, 0, 0 under "4" to "7". Digits past the eighth
        // still make events, though only 32 bits have names.
        for (int bit = 0; bit < 4; ++bit) {
            CEvent* event = MakeFieldEvent(emission, SubIndexName(index, 4 * k + bit, true), position);
            event->SetValuePointer(value >> bit & 1);
        }
    }
    return true;
}

void CMP_Hex_2_Bit::PrintOwn(const std::string& indent, std::string& out) const
{
    CMP_Hex::PrintOwn(indent, out);
    m_bits.Print(indent, out);
}

bool CMP_Hex_2_Bit2::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                               std::size_t position) const
{
    for (int k = 0; text[k] != '\0'; ++k) {
        const std::uint32_t value = DigitValue(text[k]);
        // The high pair comes first, unlike the single bits: "9" is binary 1001 and gives 2 under
        // "~0" and 1 under "~1".
        MakeFieldEvent(emission, SubIndexName(index, 2 * k, false), position)
            ->SetValuePointer(value >> 2 & 3);
        MakeFieldEvent(emission, SubIndexName(index, 2 * k + 1, false), position)->SetValuePointer(value & 3);
    }
    return true;
}

void CMP_Hex_2_Bit2::PrintOwn(const std::string& indent, std::string& out) const
{
    CMP_Hex::PrintOwn(indent, out);
    m_bits.Print(indent, out);
}

bool CMP_Hex_Groups::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                               std::size_t position) const
{
    const std::size_t length = GetGroupLength();
    // The division drops an incomplete last group: "12345" in groups of 2 gives 0x12 and 0x34. A
    // text shorter than one group makes no event, yet the result is still true.
    const std::size_t groups = std::strlen(text) / length;
    for (std::size_t group = 0; group < groups; ++group) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < length; ++i) {
            // Eight digits fill the 32 bits exactly; a longer group would push its first digits
            // out.
            value = value << 4 | DigitValue(text[group * length + i]);
        }
        MakeFieldEvent(emission, SubIndexName(index, int(group), false), position)->SetValuePointer(value);
    }
    return true;
}
