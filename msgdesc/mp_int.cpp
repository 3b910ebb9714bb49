/*
 * Reads a decimal number and emits it either as one event or as sixteen, one per bit. Both ways
 * store their values through SetValueOfKind with the kind from GetValueKind, so DATA TYPE shapes
 * single bits as well as whole numbers.
 */
#include "msgdesc/mp_int.h"

#include "core/event_value_kinds.h"
#include "events/event.h"
#include "msgdesc/mp_text.h"

bool CMP_Int::AppendPattern(std::string& pattern) const
{
    // The quantifier added next applies to the digit alone, so the sign is not counted: a signed
    // field of 1 to 3 digits matches "-123".
    pattern += m_signed ? "[-+]?\\d" : "\\d";
    AppendLengthQuantifier(pattern);
    return true;
}

int CMP_Int::GetValueKind() const
{
    return m_valueKind != VALUE_UND ? m_valueKind : VALUE_INT;
}

void CMP_Int::PrintOwn(const std::string& indent, std::string& out) const
{
    if (IsDefaultUsed()) {
        out += indent + "DEFAULT = " + std::to_string(m_default) + "\n";
    }
    if (m_maximumGiven) {
        out += indent + "MAX = " + std::to_string(m_maximum) + "\n";
    }
    if (m_minimumGiven) {
        out += indent + "MIN = " + std::to_string(m_minimum) + "\n";
    }
    if (m_valueKind != VALUE_UND) {
        out += indent + "DATA TYPE = \"DEPTH\"\n";
    }
    if (m_unit != 0) {
        out += indent + "DATA UNIT = \"METER\"\n";
    }
}

bool CMP_Int_2_Int::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                              std::size_t position) const
{
    SetValueOfKind(*MakeFieldEvent(emission, index, position), GetValueKind(), LeadingInteger(text));
    return true;
}

bool CMP_Int_2_Bit_16::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                                 std::size_t position) const
{
    // Unsigned, so that shifting a negative number brings in zeros: -1 gives sixteen ones. Bits
    // above 15 are dropped, so 65536 gives sixteen zeros, while 5 sets sub-indexes 0 and 2.
    const auto value = static_cast<std::uint32_t>(LeadingInteger(text));
    for (int bit = 0; bit < kBits; ++bit) {
        CEvent* event = MakeFieldEvent(emission, SubIndexName(index, bit, true), position);
        SetValueOfKind(*event, GetValueKind(), std::int32_t(value >> bit & 1));
    }
    return true;
}

void CMP_Int_2_Bit_16::PrintOwn(const std::string& indent, std::string& out) const
{
    CMP_Int::PrintOwn(indent, out);
    m_bits.Print(indent, out);
}
