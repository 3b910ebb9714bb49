/*
 * Maps a field's whole text through exact-match rules and prints the same rules back as a RULES
 * block.
 */
#include "msgdesc/mp_text_rules.h"

#include "msgdesc/mp_text.h"

const std::string& CTextRules::Apply(const std::string& input) const
{
    if (!m_given) {
        return input;
    }
    const auto it = m_rules.find(input);
    // The result refers to the input or to a member, so it must not outlive either.
    return it != m_rules.end() ? it->second : m_self ? input : m_default;
}

void CTextRules::Print(const std::string& indent, std::string& out) const
{
    if (!m_given) {
        return;
    }
    out += indent + "RULES = {\n";
    for (const auto& [from, to] : m_rules) {
        out += indent + "   " + QuotedText(from) + " -> " + QuotedText(to) + ",\n";
    }
    out += indent + "   DEFAULT -> " + (m_self ? "SELF" : QuotedText(m_default)) + "\n";
    out += indent + "}\n";
}
