#pragma once

#include <QString>

class CTimeValue;

// The locale's forms of a time, as the locale writes them, in any script. A part the locale cannot
// take (an hour beyond 23, say) is written in the fixed form.
QString LocaleTime(int hour, int minute, int second, int millisecond, bool withMs);
QString LocaleDate(int year, int month, int day);
// The locale's date, a blank, and its time.
QString LocaleDateTime(const CTimeValue& when, bool withMs);
