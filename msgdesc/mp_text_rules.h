#pragma once

#include <map>
#include <string>

// The RULES of text to text of a STRING or CONCAT field. SELF is in force from the start of a RULES
// list until a DEFAULT text.
class CTextRules
{
public:
    void Begin() { m_given = m_self = true; }
    void Add(const std::string& from, const std::string& to) { m_rules[from] = to; }
    void SetDefault(const std::string& text)
    {
        m_default = text;
        m_self = false;
    }
    void SetDefaultSelf() { m_self = true; }

    // The rule's text for the input; without a rule the input under SELF, else the DEFAULT text.
    // Without a RULES list, the input.
    const std::string& Apply(const std::string& input) const;
    // The RULES block, when one was given.
    void Print(const std::string& indent, std::string& out) const;

private:
    bool m_given = false;
    std::map<std::string, std::string> m_rules;
    std::string m_default;
    bool m_self = false;
};
