/*
 * Converts between dates and a running day count with whole-number arithmetic on 400-year,
 * 100-year, 4-year and single-year blocks. The month table serves both directions, and the leap
 * day is added on top of it where needed.
 */
#include "core/calendar.h"

namespace {

constexpr int kDaysPer4Years = 1461;
constexpr int kDaysPerCentury = 36524;
constexpr int kDaysPer400Years = 146097;
// The thirteenth entry lets DaysInMonth subtract neighbours for December too.
constexpr int kMonthStart[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

} // namespace

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int month, int year)
{
    return DaysPrecedingMonth(month + 1, year) - DaysPrecedingMonth(month, year);
}

int DaysInYear(int year)
{
    return IsLeapYear(year) ? 366 : 365;
}

int DaysPrecedingMonth(int month, int year)
{
    if (month < 1 || month > 13) {
        return 0;
    }
    return kMonthStart[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

int DayOfYear(int day, int month, int year)
{
    return day + DaysPrecedingMonth(month, year);
}

void SplitDayOfYear(int& day, int& month, int year, int dayOfYear)
{
    month = 1;
    // The strict comparison keeps a month's last day in that month: day 31 stays in January, day
    // 32 becomes 1 February.
    while (month < 12 && DaysPrecedingMonth(month + 1, year) < dayOfYear) {
        ++month;
    }
    day = dayOfYear - DaysPrecedingMonth(month, year);
}

int64_t DayNumberFromDate(int day, int month, int year)
{
    const int64_t y = int64_t(year) - 1;
    // The full years before the date are split into blocks. For 1 March 2000, y is 1999: 1095 +
    // 35064 + 109572 + 584388, plus day 61 of the year, gives 730180.
    return (y % 4) * 365 + ((y % 100) / 4) * kDaysPer4Years + ((y % 400) / 100) * kDaysPerCentury +
           (y / 400) * kDaysPer400Years + DayOfYear(day, month, year);
}

void DateFromDayNumber(int& day, int& month, int& year, int64_t dayNumber)
{
    const int64_t cycles = (dayNumber - 1) / kDaysPer400Years;
    const int k = int((dayNumber - 1) % kDaysPer400Years);
    int century = k / kDaysPerCentury;
    int d = k + 1 - century * kDaysPerCentury;
    // A 400-year cycle is one day longer than four centuries. Its last day, k = 146096, would open
    // a fifth century, so it becomes day 36525 of the fourth: 31 December of year 400.
    if (century == 4 && d == 1) {
        century = 3;
        d = kDaysPerCentury + 1;
    }
    const int group = (d - 1) / kDaysPer4Years;
    int e = (d - 1) % kDaysPer4Years + 1;
    int yearInGroup = 0;
    // Stopping at 3 leaves day 366 in the group's fourth year, the one that can be a leap year.
    while (yearInGroup < 3 && e > 365) {
        e -= 365;
        ++yearInGroup;
    }
    year = int(yearInGroup + 4 * group + 100 * century + 400 * cycles + 1);
    SplitDayOfYear(day, month, year, e);
}
