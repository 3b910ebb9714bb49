/*
 * Declares the text field of a message description, which a caller sets up through the setters
 * before the expression is built.
 */
#pragma once

#include "msgdesc/mp_field.h"
#include "msgdesc/mp_text_rules.h"

#include <string>

// A text field. Its RULES are kept but the value is the captured text.
class CMP_String : public CMP_Field
{
public:
    bool AppendPattern(std::string& pattern) const override;
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_STRING, FORM_STRING); }
    int GetValueKind() const override;
    int GetUnitIndex() const override { return 0; }
    int GetDisplayFractals() const override { return 0; }
    bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                   std::size_t position) const override;

    void SetDefault(const std::string& text) { m_default = text; }
    // Values passed to AddValue have no effect on the pattern or the dump until this is called.
    void SetValuesGiven() { m_valuesGiven = true; }
    void AddValue(char c) { m_values += c; }
    // Handed out by reference, so the caller fills the field's own rules in place.
    CTextRules& Rules() { return m_rules; }

protected:
    void PrintOwn(const std::string& indent, std::string& out) const override;

private:
    std::string m_default;
    bool m_valuesGiven = false;
    std::string m_values;
    CTextRules m_rules;
};
