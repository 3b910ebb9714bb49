#pragma once

#include "msgdesc/mp_field.h"

#include <string>

// A real number. Its events carry a double, so its type is registered as DBL whatever DATA TYPE says;
// DATA TYPE is only remembered for the dump.
class CMP_Float : public CMP_Field
{
public:
    bool AppendPattern(std::string& pattern) const override;
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_FLOAT, FORM_FLOAT); }
    int GetValueKind() const override;
    int GetUnitIndex() const override { return m_unit; }
    int GetDisplayFractals() const override { return m_fractals; }
    bool EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                   std::size_t position) const override;

    void SetDefault(double value) { m_default = value; }
    void SetMaximum(double value)
    {
        m_maximum = value;
        m_maximumGiven = true;
    }
    void SetMinimum(double value)
    {
        m_minimum = value;
        m_minimumGiven = true;
    }
    void SetTypeGiven() { m_typeGiven = true; }
    void SetUnit(int unit) { m_unit = unit; }
    void SetDisplayFractals(int digits) { m_fractals = digits; }

protected:
    void PrintOwn(const std::string& indent, std::string& out) const override;

private:
    bool m_maximumGiven = false;
    bool m_minimumGiven = false;
    double m_maximum = 0.0;
    double m_minimum = 0.0;
    double m_default = 0.0;
    int m_fractals = -1;
    bool m_typeGiven = false;
    int m_unit = 0;
};
