#pragma once

#include "msgdesc/mp_field.h"
#include "msgdesc/mp_text_rules.h"

#include <string>
#include <vector>

// A field computed after the sentence's fields were converted, from the values their scan items
// hold. It has no pattern and takes no capture.
class CMP_Virtual : public CMP_Field
{
public:
    bool AppendPattern(std::string&) const override { return false; }
    bool EmitValue(const FieldEmission&, const char*, const std::string&, std::size_t) const override
    {
        return false;
    }
    bool IsVirtual() const override { return true; }
    // Emits the computed value from the source values, in binding order.
    virtual bool Evaluate(const FieldEmission& emission, const std::string& index,
                          const std::vector<std::string>& sources, std::size_t position) const = 0;

    void AddSource(const std::string& name) { m_sources.push_back(name); }
    const std::vector<std::string>& GetSources() const { return m_sources; }

protected:
    std::vector<std::string> m_sources;
};

// The source values joined without separator, passed through its RULES.
class CMP_Concat : public CMP_Virtual
{
public:
    std::uint32_t GetTypeCode() const override { return FieldTypeCode(FORM_COMPUTED, FORM_CONCAT); }
    int GetValueKind() const override;
    int GetUnitIndex() const override { return 0; }
    int GetDisplayFractals() const override { return 0; }
    bool Evaluate(const FieldEmission& emission, const std::string& index,
                  const std::vector<std::string>& sources, std::size_t position) const override;

    CTextRules& Rules() { return m_rules; }

protected:
    void PrintOwn(const std::string& indent, std::string& out) const override;

private:
    CTextRules m_rules;
};
