#include "msgdesc/mp_int.h"

#include "core/event_value_kinds.h"
#include "events/event.h"
#include "msgdesc/mp_text.h"

#include <algorithm>

bool CMP_Int::AppendPattern(std::string& pattern) const
{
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
    const auto value = static_cast<std::uint32_t>(LeadingInteger(text));
    for (int bit = 0; bit < kBits; ++bit) {
        CEvent* event = MakeFieldEvent(emission, SubIndexName(index, bit, true), position);
        SetValueOfKind(*event, GetValueKind(), std::int32_t(value >> bit & 1));
    }
    return true;
}

std::string CMP_Int_2_Bit_16::GetSubName(int index) const
{
    return index >= 0 && index < kBits ? m_names[std::size_t(index)] : m_name;
}

std::string CMP_Int_2_Bit_16::GetSubDescription(int index) const
{
    return index >= 0 && index < kBits ? m_descriptions[std::size_t(index)] : m_name;
}

void CMP_Int_2_Bit_16::SetSubName(int index, const std::string& text)
{
    m_names[std::size_t(ClampBitIndex(index, kBits))] = text;
}

void CMP_Int_2_Bit_16::SetSubDescription(int index, const std::string& text)
{
    m_descriptions[std::size_t(ClampBitIndex(index, kBits))] = text;
}

void CMP_Int_2_Bit_16::PrintOwn(const std::string& indent, std::string& out) const
{
    CMP_Int::PrintOwn(indent, out);
    PrintBitNames(indent, m_names.data(), m_descriptions.data(), kBits, out);
}

int ClampBitIndex(int index, int count)
{
    return std::clamp(index, 0, count - 1);
}
