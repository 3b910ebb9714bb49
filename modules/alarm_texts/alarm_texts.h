#pragma once

#include <string>

struct NMEA_ALR_DATA;

// The short English text of an alarm record: its alarm kind, then the condition, the acknowledgement
// and the record's own text when they are present. Empty when the record has no alarm number or the
// number is none of the 17 known kinds.
std::string NmeaAlarmText(const NMEA_ALR_DATA* record);
