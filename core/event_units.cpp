/*
 * Keeps one code and one symbol per unit in a constant table. The getters use an EventUnit value
 * directly as the row index, so the rows must stay in the enum's order, while Find scans the
 * codes.
 */
#include "core/event_units.h"

#include <array>

namespace {

struct UnitRow
{
    const char* code;
    const char* symbol;
};

// A missing row would still compile and leave null pointers at the end, which Find would then
// compare. "\xB0" and "C" stay separate literals because C would otherwise extend the hex escape.
constexpr std::array<UnitRow, CEventUnits::Count> kUnits = {{
    {"UND", ""},
    {"DOOR", ""},
    {"ALR", ""},
    {"STAT", ""},
    {"DEG_C", "\xB0"
              "C"},
    {"DEG", "\xB0"},
    {"METER", "m"},
    {"HERTZ", "Hz"},
    {"NEWTON", "N"},
    {"BARS", "bar"},
    {"PASCAL", "P"},
    {"LITSEC", "l/s"},
    {"RPM", "RPM"},
    {"PERC", "%"},
    {"MCUBIC", "m cub"},
    {"AMPERS", "A"},
    {"VOLTS", "V"},
    {"KNOT", "kn"},
    {"METSEC", "m/s"},
    {"DEGP", "~\xB0"},
    {"LAT", "\xB0"},
    {"LON", "\xB0"},
    {"TONN", "t"},
    {"TPM3", "t/m cub"},
    {"TMET", "t*m"},
    {"KMH", "km/h"},
    {"DATE_DAY", ""},
    {"DATE_MONTH", ""},
    {"DATE_YEAR", ""},
    {"DATE_TIME", ""},
    {"DATE_DATE", ""},
    {"DATE_LZH", ""},
    {"DATE_LZM", ""},
    {"DEGMIN", "\xB0/min"},
}};

} // namespace

const char* CEventUnits::GetCode(int unit)
{
    return kUnits[unit].code;
}

const char* CEventUnits::GetSymbol(int unit)
{
    return kUnits[unit].symbol;
}

int CEventUnits::Find(std::string_view code)
{
    for (int i = 0; i < Count; ++i) {
        if (code == kUnits[i].code) {
            return i;
        }
    }
    // Row 0 is UND, so an unknown code gives the same answer as UND itself.
    return 0;
}
