#pragma once

#include "msgdesc/mp_bit_names.h"
#include "msgdesc/mp_field.h"

#include <string>

// A field of decimal digits. Its value kind is DATA TYPE's, INT when none was given.
class CMP_Int : public CMP_Field
{
public:
    bool AppendPattern(std::string& pattern) const override;
    int GetValueKind() const override;
    int GetUnitIndex() const override { return m_unit; }
    int GetDisplayFractals() const override { return 0; }

    void SetDefault(int value) { m_default = value; }
    void SetMaximum(int value)
    {
        m_maximum = value;
        m_maximumGiven = true;
    }
    void SetMinimum(int value)
    {
        m_minimum = value;
        m_minimumGiven = true;
    }
    void SetSigned(bool value) { m_signed = value; }
    // A code unknown to the value-kind table gives 0, which counts as none.
    void SetValueKind(int kind) { m_valueKind = kind; }
    void SetUnit(int unit) { m_unit = unit; }

protected:
    void PrintOwn(const std::string& indent, std::string& out) const override;

private:
    bool m_maximumGiven = false;
    bool m_minimumGiven = false;
    bool m_signed = false;
    int m_maximum = 0;
    int m_minimum = 0;
    int m_default = 0;
    int m_valueKind = 0;
    int m_unit = 0;
};

class CMP_Int_2_Int : public CMP_Int
{
public:
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_INTEGER, FORM_INTEGER); }
    bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                   std::size_t position) const override;
};

// Sixteen events, one per bit of the number, each under a sub-index of its own.
class CMP_Int_2_Bit_16 : public CMP_Int
{
public:
    static constexpr int kBits = 16;

    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_INTEGER, FORM_BIT); }
    bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                   std::size_t position) const override;
    bool HasSubFields() const override { return true; }
    // The bit's name or description; the field's name for an index out of range.
    std::string GetSubName(int index) const override { return m_bits.GetName(index, m_name); }
    std::string GetSubDescription(int index) const override { return m_bits.GetDescription(index, m_name); }

    CBitNames<kBits>& Bits() { return m_bits; }

protected:
    void PrintOwn(const std::string& indent, std::string& out) const override;

private:
    CBitNames<kBits> m_bits;
};
