/*
 * Turns one captured character into an event whose value is a character, a string, an integer or a
 * flag. The shared part builds the expression piece and the dump, and calls on the four variants
 * to write their rules. Each variant's EmitValue looks the character up in its rule map when rules
 * were given, and otherwise converts the captured text directly.
 */
#include "msgdesc/mp_char.h"

#include "core/event_value_kinds.h"
#include "events/event.h"
#include "msgdesc/mp_text.h"

namespace {

// The cast keeps the keys in 0 to 255: the byte 0xE9 is looked up as 233 even where char is
// signed. A null result means that no rule matched, which keeps a missing rule apart from one that
// maps to 0 or false.
template <class Map> const typename Map::mapped_type* Rule(const Map& rules, const char* text)
{
    const auto it = rules.find(static_cast<unsigned char>(text[0]));
    return it == rules.end() ? nullptr : &it->second;
}

} // namespace

bool CMP_Char::AppendPattern(std::string& pattern) const
{
    // The values "AV" give the class "[AV]"; without values "." stands for one character.
    pattern += m_valuesGiven ? "[" + m_values + "]" : ".";
    return true;
}

void CMP_Char::PrintOwn(const std::string& indent, std::string& out) const
{
    // m_default is separate from m_rulesDefault, which the variants print at the end of their
    // rules.
    if (IsDefaultUsed()) {
        out += indent + "DEFAULT = " + CharacterForm(m_default) + "\n";
    }
    if (m_valuesGiven) {
        PrintValues(indent, m_values, out);
    }
    if (m_rulesGiven) {
        out += indent + "RULES = {\n";
        PrintRules(indent + "   ", out);
        out += indent + "}\n";
    }
}

int CMP_Char_2_Char::GetValueKind() const
{
    return VALUE_CHR;
}

bool CMP_Char_2_Char::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                                std::size_t position) const
{
    char value = text[0];
    if (m_rulesGiven) {
        const char* rule = Rule(m_rules, text);
        // A matching rule wins, then SELF, then the default: with the rule A -> Y and SELF, A
        // gives Y and B stays B.
        value = rule ? *rule : m_self ? text[0] : m_rulesDefault;
    }
    MakeFieldEvent(emission, index, position)->SetValueChar(static_cast<std::int8_t>(value));
    return true;
}

void CMP_Char_2_Char::PrintRules(const std::string& indent, std::string& out) const
{
    for (const auto& [from, to] : m_rules) {
        out += indent + CharacterForm(char(from)) + " -> " + CharacterForm(to) + ",\n";
    }
    out += indent + "DEFAULT -> " + (m_self ? "SELF" : CharacterForm(m_rulesDefault)) + "\n";
}

int CMP_Char_2_String::GetValueKind() const
{
    return VALUE_STR;
}

bool CMP_Char_2_String::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                                  std::size_t position) const
{
    const char* value = text;
    if (m_rulesGiven) {
        const std::string* rule = Rule(m_rules, text);
        // The pointer refers to the captured text or to a string held by this object, so it stays
        // valid through the call below.
        value = rule ? rule->c_str() : m_self ? text : m_rulesDefault.c_str();
    }
    MakeFieldEvent(emission, index, position)->SetValueString(value);
    return true;
}

void CMP_Char_2_String::PrintRules(const std::string& indent, std::string& out) const
{
    for (const auto& [from, to] : m_rules) {
        out += indent + CharacterForm(char(from)) + " -> " + QuotedText(to) + ",\n";
    }
    out += indent + "DEFAULT -> " + (m_self ? "SELF" : QuotedText(m_rulesDefault)) + "\n";
}

int CMP_Char_2_Int::GetValueKind() const
{
    return VALUE_INT;
}

bool CMP_Char_2_Int::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                               std::size_t position) const
{
    std::int32_t value = 0;
    if (m_rulesGiven) {
        const int* rule = Rule(m_rules, text);
        // There is no SELF here; an unmatched character falls to m_rulesDefault.
        value = rule ? *rule : m_rulesDefault;
    } else {
        value = LeadingInteger(text);
    }
    // The value travels as unsigned bits: -1 is passed as 4294967295.
    MakeFieldEvent(emission, index, position)->SetValuePointer(static_cast<std::uint32_t>(value));
    return true;
}

void CMP_Char_2_Int::PrintRules(const std::string& indent, std::string& out) const
{
    for (const auto& [from, to] : m_rules) {
        out += indent + CharacterForm(char(from)) + " -> " + std::to_string(to) + ",\n";
    }
    out += indent + "DEFAULT -> " + std::to_string(m_rulesDefault) + "\n";
}

int CMP_Char_2_Bool::GetValueKind() const
{
    return VALUE_LOG;
}

bool CMP_Char_2_Bool::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                                std::size_t position) const
{
    bool value = false;
    if (m_rulesGiven) {
        const bool* rule = Rule(m_rules, text);
        value = rule ? *rule : m_rulesDefault;
    } else {
        // Without rules "0" gives false and "1" gives true.
        value = LeadingInteger(text) != 0;
    }
    MakeFieldEvent(emission, index, position)->SetValueUChar(value ? 1 : 0);
    return true;
}

void CMP_Char_2_Bool::PrintRules(const std::string& indent, std::string& out) const
{
    for (const auto& [from, to] : m_rules) {
        out += indent + CharacterForm(char(from)) + " -> " + FlagForm(to) + ",\n";
    }
    out += indent + "DEFAULT -> " + FlagForm(m_rulesDefault) + "\n";
}
