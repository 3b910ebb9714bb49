#pragma once

#include <string_view>

// The fixed table of measurement units; an event type's unit is an index into it.
enum EventUnit : int
{
    UNIT_UND,
    UNIT_DOOR,
    UNIT_ALR,
    UNIT_STAT,
    UNIT_DEG_C,
    UNIT_DEG,
    UNIT_METER,
    UNIT_HERTZ,
    UNIT_NEWTON,
    UNIT_BARS,
    UNIT_PASCAL,
    UNIT_LITSEC,
    UNIT_RPM,
    UNIT_PERC,
    UNIT_MCUBIC,
    UNIT_AMPERS,
    UNIT_VOLTS,
    UNIT_KNOT,
    UNIT_METSEC,
    UNIT_DEGP,
    UNIT_LAT,
    UNIT_LON,
    UNIT_TONN,
    UNIT_TPM3,
    UNIT_TMET,
    UNIT_KMH,
    UNIT_DATE_DAY,
    UNIT_DATE_MONTH,
    UNIT_DATE_YEAR,
    UNIT_DATE_TIME,
    UNIT_DATE_DATE,
    UNIT_DATE_LZH,
    UNIT_DATE_LZM,
    UNIT_DEGMIN
};

class CEventUnits
{
public:
    static constexpr int Count = 34;
    // Codes and symbols are Windows-1252 bytes (the degree sign is 0xB0). The index is taken as valid.
    static const char* GetCode(int unit);
    static const char* GetSymbol(int unit);
    // Exact (case-sensitive) code; 0 when none.
    static int Find(std::string_view code);
};
