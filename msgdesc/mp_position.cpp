/*
 * Converts captured position and time texts into event values and supplies the patterns that let
 * only texts of the right shape through. Latitude and longitude differ in digit count and unit but
 * share one conversion to degrees, while a time of day becomes milliseconds. The conversions rely
 * on the patterns for the shape and do not check it again.
 */
#include "msgdesc/mp_position.h"

#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/time_value.h"
#include "events/event.h"
#include "msgdesc/mp_text.h"

#include <cmath>

int CMP_Position::GetValueKind() const
{
    return VALUE_DBL;
}

bool CMP_Position::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                             std::size_t position) const
{
    const double x = LeadingReal(text);
    const double whole = std::trunc(x);
    // The last two whole digits are minutes, whatever the number of degree digits. "4807.038"
    // gives 48 degrees and 7.038 minutes, which is 48.1173 degrees.
    const double degrees = std::trunc(whole / 100.0);
    const double minutes = whole - degrees * 100.0 + (x - whole);
    MakeFieldEvent(emission, index, position)->SetValueDouble(degrees + minutes / 60.0);
    return true;
}

void CMP_Position::PrintOwn(const std::string& indent, std::string& out) const
{
    if (IsDefaultUsed()) {
        out += indent + "DEFAULT = " + RealForm(m_default) + "\n";
    }
}

bool CMP_Lat_2_Lat::AppendPattern(std::string& pattern) const
{
    // Four digits, then optionally a point that may stand without decimals: "4807" and "4807."
    // both match.
    pattern += "\\d{4,4}(?:\\.(?:\\d+)?)?";
    return true;
}

int CMP_Lat_2_Lat::GetUnitIndex() const
{
    return UNIT_LAT;
}

bool CMP_Lon_2_Lon::AppendPattern(std::string& pattern) const
{
    pattern += "\\d{5,5}(?:\\.(?:\\d+)?)?";
    return true;
}

int CMP_Lon_2_Lon::GetUnitIndex() const
{
    return UNIT_LON;
}

bool CMP_Time_2_Time::AppendPattern(std::string& pattern) const
{
    // A fraction, when present, has exactly two digits.
    pattern += "\\d{6,6}(?:\\.\\d{2,2})?";
    return true;
}

int CMP_Time_2_Time::GetValueKind() const
{
    return VALUE_TIM;
}

int CMP_Time_2_Time::GetUnitIndex() const
{
    return UNIT_DATE_TIME;
}

bool CMP_Time_2_Time::EmitValue(const FieldEmission& emission, const char* text, const std::string& index,
                                std::size_t position) const
{
    MakeFieldEvent(emission, index, position)
        ->SetValueTime(CTimeValue::FromMilliseconds(TimeOfDayMilliseconds(text)));
    return true;
}

void CMP_Time_2_Time::PrintOwn(const std::string& indent, std::string& out) const
{
    if (IsDefaultUsed()) {
        out += indent + "DEFAULT = " + std::to_string(m_default) + "\n";
    }
}

std::int64_t TimeOfDayMilliseconds(const char* text)
{
    const std::int64_t t = LeadingInteger(text);
    // Splits hhmmss by its decimal places: 123519 gives 12, 35 and 19, so 45319 seconds or
    // 45319000 ms.
    std::int64_t milliseconds = ((t / 10000 * 60 + t / 100 % 100) * 60 + t % 100) * 1000;
    const char* point = text;
    while (*point >= '0' && *point <= '9') {
        ++point;
    }
    if (*point == '.') {
        // The fraction's digits, not a real's rounding: ".01" is 10 ms.
        int scale = 100;
        // The scale runs 100, 10, 1 and then 0, which ends the loop, so digits after the third are
        // dropped. ".50" adds 500 ms.
        for (const char* digit = point + 1; *digit >= '0' && *digit <= '9' && scale > 0;
             ++digit, scale /= 10) {
            milliseconds += (*digit - '0') * scale;
        }
    }
    return milliseconds;
}
