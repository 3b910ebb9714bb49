/*
 * Checks calendar arithmetic in both directions, from a date to a running day number and back.
 * Hand-picked dates pin absolute values, with 1 January of year 1 as day 1. A walk over
 * consecutive days then checks that no number is skipped or repeated, and the last test covers the
 * leap year, month length and day-of-year helpers.
 */
#include "core/calendar.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct DateCase
{
    int day, month, year;
    int64_t dayNumber;
    friend std::ostream& operator<<(std::ostream& os, const DateCase& c)
    {
        return os << c.year << "-" << c.month << "-" << c.day;
    }
};

class DayNumbers : public testing::TestWithParam<DateCase>
{
};

TEST_P(DayNumbers, BothWays)
{
    const DateCase c = GetParam();
    EXPECT_EQ(DayNumberFromDate(c.day, c.month, c.year), c.dayNumber);
    int day = 0, month = 0, year = 0;
    DateFromDayNumber(day, month, year, c.dayNumber);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(year, c.year);
}

// The dates sit beside the ends of the 4, 100 and 400 year cycles, where plain division goes one
// too far. For day 146097, 146096 / 36524 gives 4, yet 31 December 400 still belongs to the fourth
// century of its cycle.
INSTANTIATE_TEST_SUITE_P(EdgeDates, DayNumbers,
                         testing::Values(DateCase{1, 1, 1, 1}, DateCase{31, 12, 1, 365},
                                         DateCase{31, 12, 4, 1461}, DateCase{1, 1, 5, 1462},
                                         DateCase{31, 12, 100, 36524}, DateCase{1, 1, 101, 36525},
                                         DateCase{31, 12, 400, 146097}, DateCase{1, 1, 401, 146098},
                                         DateCase{28, 2, 1900, 693654}, DateCase{1, 3, 1900, 693655},
                                         DateCase{1, 1, 1970, 719163}, DateCase{1, 1, 2000, 730120},
                                         DateCase{29, 2, 2000, 730179}, DateCase{1, 3, 2000, 730180},
                                         DateCase{29, 2, 2004, 731640}, DateCase{31, 12, 2000, 730485},
                                         DateCase{31, 12, 9999, 3652059}));

TEST(Calendar, EveryDayNumberRoundTripsAcrossFourCenturies)
{
    // Only the start comes from a conversion; after that n grows by one per day, so a gap at a
    // month or year end shows up at once.
    int64_t n = DayNumberFromDate(1, 1, 1599);
    for (int year = 1599; year <= 2401; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(month, year); ++day, ++n) {
                ASSERT_EQ(DayNumberFromDate(day, month, year), n) << year << "-" << month << "-" << day;
                int d = 0, m = 0, y = 0;
                DateFromDayNumber(d, m, y, n);
                ASSERT_EQ(y * 10000 + m * 100 + d, year * 10000 + month * 100 + day) << n;
            }
        }
    }
}

TEST(Calendar, LeapYearsAndMonthLengths)
{
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2004));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2001));
    EXPECT_EQ(DaysInMonth(2, 2000), 29);
    EXPECT_EQ(DaysInMonth(2, 1900), 28);
    EXPECT_EQ(DaysInMonth(4, 2001), 30);
    EXPECT_EQ(DaysInMonth(12, 2001), 31);
    EXPECT_EQ(DaysInYear(2000), 366);
    // Month 13 is accepted and yields the length of the whole year.
    EXPECT_EQ(DaysPrecedingMonth(13, 1900), 365);
    EXPECT_EQ(DaysPrecedingMonth(3, 2004), 60);
    EXPECT_EQ(DayOfYear(31, 12, 2004), 366);
    int day = 0, month = 0;
    // Day 60 less the 31 days of January leaves 29 February.
    SplitDayOfYear(day, month, 2004, 60);
    EXPECT_EQ(month, 2);
    EXPECT_EQ(day, 29);
}

} // namespace
