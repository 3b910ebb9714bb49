/*
 * Recognises a real number, emits it as one event holding a double, and dumps the options.
 * Default, limits, type and unit serve the dump and do not alter the emitted number.
 */
#include "msgdesc/mp_float.h"

#include "core/event_value_kinds.h"
#include "events/event.h"
#include "msgdesc/mp_text.h"

bool CMP_Float::AppendPattern(std::string& pattern) const
{
    // A digit is required before the point: "-3.5" and "7." match whole, ".5" does not. The groups
    // are non-capturing, so they do not shift the numbering of captures.
    pattern += "[-+]?\\d+(?:\\.(?:\\d+)?)?";
    return true;
}

int CMP_Float::GetValueKind() const
{
    return VALUE_DBL;
}

bool CMP_Float::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                          std::size_t position) const
{
    MakeFieldEvent(emission, index, position)->SetValueDouble(LeadingReal(text));
    return true;
}

void CMP_Float::PrintOwn(const std::string& indent, std::string& out) const
{
    if (IsDefaultUsed()) {
        out += indent + "DEFAULT = " + RealForm(m_default) + "\n";
    }
    if (m_maximumGiven) {
        out += indent + "MAX = " + RealForm(m_maximum) + "\n";
    }
    if (m_minimumGiven) {
        out += indent + "MIN = " + RealForm(m_minimum) + "\n";
    }
    if (m_typeGiven) {
        out += indent + "DATA TYPE = \"WINDSPEED\"\n";
    }
    if (m_unit != 0) {
        out += indent + "DATA UNIT = \"KMH\"\n";
    }
    // Starts at -1 for not given, so 0 digits is printed too.
    if (m_fractals >= 0) {
        out += indent + "DISPLAY FRACTALS = " + std::to_string(m_fractals) + "\n";
    }
}
