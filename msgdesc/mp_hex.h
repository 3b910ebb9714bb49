#pragma once

#include "msgdesc/mp_bit_names.h"
#include "msgdesc/mp_field.h"

#include <string>

// A field of hexadecimal digits. Only "0"-"9" and "A"-"F" have a value; every other character,
// lower-case letters among them, counts as 0.
class CMP_Hex : public CMP_Field
{
public:
    bool AppendPattern(std::string& pattern) const override;
    int GetValueKind() const override;
    // DATA UNIT is kept for the dump only.
    int GetUnitIndex() const override { return 0; }
    int GetDisplayFractals() const override { return 0; }

    void SetDefault(int value) { m_default = value; }
    void SetTypeGiven() { m_typeGiven = true; }
    void SetUnit(int unit) { m_unit = unit; }

protected:
    void PrintOwn(const std::string& indent, std::string& out) const override;

private:
    int m_default = 0;
    bool m_typeGiven = false;
    int m_unit = 0;
};

// Four events per character, one per bit, bit 0 the lowest of the first character.
class CMP_Hex_2_Bit : public CMP_Hex
{
public:
    static constexpr int kBits = 32;

    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_BIT, FORM_BIT); }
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

// Two events per character: bits 3-2, then bits 1-0. Its two names are kept for the dump only.
class CMP_Hex_2_Bit2 : public CMP_Hex
{
public:
    static constexpr int kNames = 2;

    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_BIT, FORM_BIT2); }
    bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                   std::size_t position) const override;

    CBitNames<kNames>& Bits() { return m_bits; }

protected:
    void PrintOwn(const std::string& indent, std::string& out) const override;

private:
    CBitNames<kNames> m_bits;
};

// One event per group of digits (1, 2, 4 or 8), the first digit the highest; a shorter rest is left.
class CMP_Hex_Groups : public CMP_Hex
{
public:
    bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                   std::size_t position) const override;

protected:
    virtual std::size_t GetGroupLength() const = 0;
};

class CMP_Hex_2_Bit4 : public CMP_Hex_Groups
{
public:
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_BIT, FORM_BIT4); }

protected:
    std::size_t GetGroupLength() const override { return 1; }
};

class CMP_Hex_2_Byte : public CMP_Hex_Groups
{
public:
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_BIT, FORM_BYTE); }

protected:
    std::size_t GetGroupLength() const override { return 2; }
};

class CMP_Hex_2_Word : public CMP_Hex_Groups
{
public:
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_BIT, FORM_WORD); }

protected:
    std::size_t GetGroupLength() const override { return 4; }
};

class CMP_Hex_2_Dword : public CMP_Hex_Groups
{
public:
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_BIT, FORM_DWORD); }

protected:
    std::size_t GetGroupLength() const override { return 8; }
};
