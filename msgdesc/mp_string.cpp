/*
 * Matches a text field and emits the captured text unchanged as a string event.
 */
#include "msgdesc/mp_string.h"

#include "core/event_value_kinds.h"
#include "events/event.h"
#include "msgdesc/mp_text.h"

bool CMP_String::AppendPattern(std::string& pattern) const
{
    // Given values become a character class, so 'A' and 'V' yield "[AV]"; without them anything
    // but a comma is taken. The length quantifier must follow directly to apply to that class.
    pattern += m_valuesGiven ? "[" + m_values + "]" : "[^,]";
    AppendLengthQuantifier(pattern);
    return true;
}

int CMP_String::GetValueKind() const
{
    return VALUE_STR;
}

bool CMP_String::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                           std::size_t position) const
{
    MakeFieldEvent(emission, index, position)->SetValueString(text);
    return true;
}

void CMP_String::PrintOwn(const std::string& indent, std::string& out) const
{
    if (IsDefaultUsed()) {
        out += indent + "DEFAULT = " + QuotedText(m_default) + "\n";
    }
    if (m_valuesGiven) {
        PrintValues(indent, m_values, out);
    }
}
