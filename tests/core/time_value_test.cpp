/*
 * Checks a time held as one signed 64-bit count of milliseconds, in which the first day of year 1
 * begins at 86400000. Dates, clock parts, text and file times are all turned into that count, and
 * splitting and formatting work back from it. One large count marks an invalid time, which is what
 * a failed construction gives; setters and text reading that fail leave the old value in place.
 * The locale tests change Qt's default for the whole process, so their fixture has to put it back.
 */
#include "core/time_value.h"

#include "core/calendar.h"

#include <QLocale>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// The count at midnight on 1 January 2000: day number 730120 times 86400000 milliseconds.
constexpr int64_t k2000 = 63082368000000;

TEST(TimeValue, InvalidIsTheDefaultAndDistinctFromZero)
{
    CTimeValue t;
    EXPECT_FALSE(t.IsValid());
    // This is 2 to the power 62, less one, which is why the high half reads 0x3FFFFFFF and not
    // 0x7FFFFFFF.
    EXPECT_EQ(t.Milliseconds(), 4611686018427387903);
    EXPECT_EQ(t.Low(), 0xFFFFFFFFu);
    EXPECT_EQ(t.High(), 0x3FFFFFFFu);
    CTimeValue array[3];
    EXPECT_FALSE(array[2].IsValid());
    EXPECT_TRUE(CTimeValue::Zero().IsValid());
    EXPECT_TRUE(CTimeValue::Zero().IsZero());
    t.SetZero();
    EXPECT_TRUE(t.IsZero());
    t.SetInvalid();
    EXPECT_EQ(t, CTimeValue::Invalid());
}

// Every value splits and formats without overflow, the invalid one and negative durations included.
TEST(TimeValue, ExtremeValuesSplitSafely)
{
    for (const int64_t ms : {CTimeValue::kInvalid, int64_t(-1), -CTimeValue::kInvalid, int64_t(0)}) {
        const CTimeValue t = CTimeValue::FromMilliseconds(ms);
        for (const int mode : {0x02, 0x12, 0x27}) {
            EXPECT_FALSE(t.Format(mode).empty()) << ms;
        }
    }
    // Division truncates toward zero, so -1500 splits into -1 second and -500 milliseconds, each
    // part with its own sign.
    EXPECT_EQ(CTimeValue::FromMilliseconds(int64_t(-1500)).Format(0x02), "00:00:-1.-500");
}

// Sums and set parts beyond 64 bits wrap around, as the stored values always have; never undefined.
TEST(TimeValue, ArithmeticWrapsAroundAtSixtyFourBits)
{
    const CTimeValue max = CTimeValue::FromMilliseconds(INT64_MAX);
    const CTimeValue min = CTimeValue::FromMilliseconds(INT64_MIN);
    const CTimeValue one = CTimeValue::FromMilliseconds(int64_t(1));
    EXPECT_EQ(max + one, min);
    EXPECT_EQ(min - one, max);
    // Twice the largest value is 2 to the power 64, less 2, which reads as -2 once it is cut to 64
    // signed bits.
    EXPECT_EQ(TimeValueAdd(max, max).Milliseconds(), -2);
    EXPECT_EQ(TimeValueSubtract(min, max).Milliseconds(), 1);
    CTimeValue t = max;
    t += one;
    EXPECT_EQ(t, min);
    t -= one;
    EXPECT_EQ(t, max);

    // The start on 29 February makes the year setter adjust the day too: INT_MAX is odd, so no
    // leap year, and the day becomes 28. The hour is kept, hence the 3600000 in the expected
    // count.
    CTimeValue far(2000, 2, 29, 1, 0, 0, 0);
    far.SetYear(INT_MAX);
    // The expected count is worked out in unsigned numbers, where wrapping is defined; the same
    // product in signed arithmetic would overflow.
    const uint64_t days = uint64_t(DayNumberFromDate(28, 2, INT_MAX));
    EXPECT_EQ(uint64_t(far.Milliseconds()), days * 86400000u + 3600000u);
    CTimeValue early(2000, 2, 29, 1, 0, 0, 0);
    early.SetYear(INT_MIN);
    // The calendar itself says whether this year's February has a 29th, so the expected day
    // follows its answer.
    const int day = std::min(29, DaysInMonth(2, INT_MIN));
    EXPECT_EQ(uint64_t(early.Milliseconds()),
              uint64_t(DayNumberFromDate(day, 2, INT_MIN)) * 86400000u + 3600000u);
}

TEST(TimeValue, StoredBytesAreTheLittleEndianValue)
{
    const CTimeValue t = CTimeValue::FromParts64(0x89ABCDEF, 0x01234567);
    EXPECT_EQ(t.Milliseconds(), 0x0123456789ABCDEF);
    unsigned char bytes[8];
    // Copying the object's own bytes fixes its layout as well as its value: the low half comes
    // first, and the lowest byte, EF, leads.
    std::memcpy(bytes, &t, sizeof bytes);
    EXPECT_EQ(bytes[0], 0xEF);
    EXPECT_EQ(bytes[7], 0x01);
}

TEST(TimeValue, PartsAddUpWithoutRangeLimits)
{
    // Day numbers start at 1, so the earliest date here is one whole day and not zero.
    EXPECT_EQ(CTimeValue(1, 1, 1, 0, 0, 0, 0).Milliseconds(), 86400000);
    EXPECT_EQ(CTimeValue(2000, 1, 1, 0, 0, 0, 0).Milliseconds(), k2000);
    EXPECT_EQ(CTimeValue(1970, 1, 1, 0, 0, 0, 0).Milliseconds(), 719163LL * 86400000);
    // Clock parts are simply added up, so hour 25 runs over into 01:00 of the next day.
    EXPECT_EQ(CTimeValue(2000, 1, 1, 25, 0, 0, 0), CTimeValue(2000, 1, 2, 1, 0, 0, 0));
    EXPECT_EQ(CTimeValue(2000, 1, 1, 0, 0, 60, 0), CTimeValue(2000, 1, 1, 0, 1, 0, 0));
}

TEST(TimeValue, SplitsIntoParts)
{
    // 3723004 is 3600000 + 120000 + 3000 + 4, that is 01:02:03.004.
    const CTimeValue t = CTimeValue::FromMilliseconds(k2000 + 3723004);
    int y, mo, d, h, mi, s, ms;
    t.GetParts(y, mo, d, h, mi, s, ms);
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s, ms}), std::vector<int>({2000, 1, 1, 1, 2, 3, 4}));
    EXPECT_EQ(t.GetYear(), 2000);
    EXPECT_EQ(t.GetHour(), 1);
    EXPECT_EQ(t.GetMinute(), 2);
    EXPECT_EQ(t.GetSecond(), 3);
    EXPECT_EQ(t.GetMillisecond(), 4);
}

struct FormatCase
{
    int mode;
    const char* text;
    friend std::ostream& operator<<(std::ostream& os, const FormatCase& c) { return os << c.mode; }
};

class TimeValueFormat : public testing::TestWithParam<FormatCase>
{
};

TEST_P(TimeValueFormat, FixedModes)
{
    const CTimeValue t = CTimeValue::FromMilliseconds(k2000 + 3723004);
    EXPECT_EQ(t.Format(GetParam().mode), GetParam().text);
}

// The low hex digit picks the form of the time and the next one that of the date; with both, " - "
// joins them. A digit without a form gives no text for its half, as in 0x30 and 0x31. The bit
// above the low byte in 0x112 changes nothing against 0x12.
INSTANTIATE_TEST_SUITE_P(
    Modes, TimeValueFormat,
    testing::Values(FormatCase{0x00, ""}, FormatCase{0x01, "01:02:03"}, FormatCase{0x02, "01:02:03.004"},
                    FormatCase{0x03, "01:02"}, FormatCase{0x04, "01"}, FormatCase{0x05, "02:03"},
                    FormatCase{0x08, ""}, FormatCase{0x0F, ""}, FormatCase{0x10, "2000.01.01"},
                    FormatCase{0x11, "2000.01.01 - 01:02:03"}, FormatCase{0x12, "2000.01.01 - 01:02:03.004"},
                    FormatCase{0x13, "2000.01.01 - 01:02"}, FormatCase{0x30, ""},
                    FormatCase{0x31, "01:02:03"}, FormatCase{0x112, "2000.01.01 - 01:02:03.004"}));

class LocaleFormat : public testing::Test
{
protected:
    // GoogleTest runs this after a failed assertion too, so a chosen locale cannot leak into later
    // tests.
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(LocaleFormat, LocaleModesFollowTheChosenLocale)
{
    const CTimeValue t(2000, 2, 3, 13, 4, 5, 6);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(t.Format(0x06), "13:04:05");
    // The milliseconds follow the locale's decimal sign, a comma in German and a dot in the United
    // States, where they come after the PM.
    EXPECT_EQ(t.Format(0x07), "13:04:05,006");
    EXPECT_EQ(t.Format(0x20), "03.02.00");
    EXPECT_EQ(t.Format(0x26), "03.02.00 13:04:05");
    EXPECT_EQ(t.Format(0x27), "03.02.00 13:04:05,006");
    // The locale's date and time are joined by a space, but a locale date with a fixed time form
    // keeps the " - ".
    EXPECT_EQ(t.Format(0x21), "03.02.00 - 13:04:05");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(t.Format(0x07), "1:04:05 PM.006");
}

TEST_F(LocaleFormat, OutOfRangePartsFallBackToTheFixedForms)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // This splits into -1 minute and -1 second, which no clock time can hold, so the locale form
    // gives way to the fixed one.
    const CTimeValue duration = CTimeValue::FromMilliseconds(-61000);
    EXPECT_EQ(duration.Format(0x06), "00:-1:-1");
}

struct TextCase
{
    const char* text;
    bool ok;
    int64_t ms; // since 1 January 2000
    friend std::ostream& operator<<(std::ostream& os, const TextCase& c)
    {
        return os << '"' << c.text << '"';
    }
};

class TimeValueFromText : public testing::TestWithParam<TextCase>
{
};

TEST_P(TimeValueFromText, ReadsOrLeavesTheValue)
{
    const TextCase c = GetParam();
    // 42 is a mark that no text in the table yields; finding it again shows that a refused text
    // changed nothing.
    CTimeValue t = CTimeValue::FromMilliseconds(int64_t(42));
    EXPECT_EQ(t.FromText(c.text), c.ok) << c.text;
    EXPECT_EQ(t.Milliseconds(), c.ok ? k2000 + c.ms : 42) << c.text;
}

// The fraction is rounded to whole milliseconds, halves upward: .0004 gives 0, .0005 gives 1 and
// .1239 gives 124. Rounding carries on, so 010259.9996 becomes 01:03:00, or 3780000. Month 13 and
// month 0 are refused, while 60 minutes and 99 seconds are added up as they stand.
INSTANTIATE_TEST_SUITE_P(
    Texts, TimeValueFromText,
    testing::Values(
        TextCase{"20000101, 010203.5", true, 3723500}, TextCase{"20000101,010203", true, 3723000},
        TextCase{"20000101,   0102", true, 3720000}, TextCase{"20000101,01020", true, 3720000},
        TextCase{"20000101, 010203.", true, 3723000}, TextCase{"20000101, 010203.12345", true, 3723123},
        TextCase{"20000101, 010203.1239", true, 3723124}, TextCase{"20000101, 010259.9996", true, 3780000},
        TextCase{"20000101, 010203.0005", true, 3723001}, TextCase{"20000101, 010203.0004", true, 3723000},
        TextCase{"20000101, 010200.5005", true, 3720501}, TextCase{"20000101, 010200.9995", true, 3721000},
        TextCase{"20001301, 010203", false, 0}, TextCase{"20000001, 010203", false, 0},
        TextCase{"20000101, 016099", true, 3600000 + 3600000 + 99000},
        TextCase{"20000101 010203.5", false, 0}, TextCase{"20000101, 0102x3", false, 0},
        TextCase{"20000101, 010203,5", false, 0}, TextCase{"2000010a, 010203", false, 0},
        TextCase{"20000101, 010", false, 0}, TextCase{"20000101,", false, 0},
        TextCase{"20000101, 0102031", false, 0}, TextCase{"", false, 0}));

TEST(TimeValue, PartSettersKeepTheDayInItsMonth)
{
    CTimeValue t(2000, 2, 29, 12, 0, 0, 0);
    t.SetYear(2001);
    EXPECT_EQ(t, CTimeValue(2001, 2, 28, 12, 0, 0, 0));
    CTimeValue jan(2000, 1, 31, 0, 0, 0, 0);
    jan.SetMonth(4);
    EXPECT_EQ(jan, CTimeValue(2000, 4, 30, 0, 0, 0, 0));
    jan.Set(2000, 1, 31, 0, 0, 0, 0);
    jan.SetMonth(2);
    EXPECT_EQ(jan, CTimeValue(2000, 2, 29, 0, 0, 0, 0));
    // The day is held to the length of the current month, here 29, whereas the hour below is not
    // limited and carries 29 February over to 1 March.
    jan.SetDay(31);
    EXPECT_EQ(jan.GetDay(), 29);
    jan.SetHour(25);
    EXPECT_EQ(jan, CTimeValue(2000, 3, 1, 1, 0, 0, 0));
    jan.SetMillisecond(5);
    jan.SetSecond(6);
    jan.SetMinute(7);
    EXPECT_EQ(jan, CTimeValue(2000, 3, 1, 1, 7, 6, 5));
    EXPECT_TRUE(jan.IsDayValid());
}

TEST(TimeValue, MonthsOutsideTheYearAreRefused)
{
    EXPECT_FALSE(CTimeValue(2000, 13, 1, 0, 0, 0, 0).IsValid());
    EXPECT_FALSE(CTimeValue(2000, 0, 1, 0, 0, 0, 0).IsValid());
    const SystemTimeParts parts{2000, 13, 0, 1, 0, 0, 0, 0};
    EXPECT_FALSE(CTimeValue::FromSystemTime(&parts).IsValid());

    const CTimeValue before(2000, 5, 31, 1, 2, 3, 4);
    for (int month : {0, 13, -1, 25}) {
        CTimeValue t = before;
        t.SetMonth(month);
        EXPECT_EQ(t, before) << month;
        // The call is refused as a whole: the valid year 2001 is not taken over either.
        t.Set(2001, month, 1, 0, 0, 0, 0);
        EXPECT_EQ(t, before) << month;
    }
}

TEST(TimeValue, ArithmeticTruncatesTowardZero)
{
    const CTimeValue second = CTimeValue::FromMilliseconds(int64_t(1000));
    EXPECT_EQ(second.DivideByDouble(3.0).Milliseconds(), 333);
    EXPECT_EQ(CTimeValue::FromMilliseconds(int64_t(-1000)).DivideByDouble(3.0).Milliseconds(), -333);
    EXPECT_EQ(second.MultiplyByDouble(1.9999).Milliseconds(), 1999);
    // -0.5 times 3 is -1.5, which becomes -1; rounding down would give -2.
    EXPECT_EQ(DoubleTimesTime(-0.5, CTimeValue::FromMilliseconds(int64_t(3))).Milliseconds(), -1);
    EXPECT_EQ(DoubleDivideByTime(1000.0, CTimeValue::FromMilliseconds(int64_t(3))).Milliseconds(), 333);
    EXPECT_EQ(TimeValueInterpolate(second, second + second, 0.25).Milliseconds(), 1250);
    EXPECT_EQ(TimeValueAdd(second, second).Milliseconds(), 2000);
    EXPECT_EQ(TimeValueSubtract(second, second + second).Milliseconds(), -1000);
    // Division by zero gives the invalid time, since an infinite quotient has no count.
    EXPECT_FALSE(second.DivideByDouble(0.0).IsValid());
    EXPECT_FALSE(DoubleDivideByTime(1.0, CTimeValue::Zero()).IsValid());
}

TEST(TimeValue, ComparesAsSignedNumbers)
{
    const CTimeValue minus = CTimeValue::FromMilliseconds(int64_t(-1));
    EXPECT_LT(minus, CTimeValue::Zero());
    // The invalid value is an ordinary large number when compared, so it sorts after real dates
    // unless validity is asked first.
    EXPECT_GT(CTimeValue::Invalid(), CTimeValue(9999, 12, 31, 23, 59, 59, 999));
    EXPECT_NE(minus, CTimeValue::Zero());
    CTimeValue t = CTimeValue::Zero();
    t += minus;
    t -= minus;
    t -= minus;
    EXPECT_EQ(t.Milliseconds(), 1);
}

TEST(TimeValue, OtherSources)
{
    EXPECT_FALSE(CTimeValue::FromFileTime(nullptr).IsValid());
    EXPECT_FALSE(CTimeValue::FromSystemTime(nullptr).IsValid());
    // The day of the month is the fourth field; the 6 before it does not enter the result.
    const SystemTimeParts parts{2000, 1, 6, 1, 1, 2, 3, 4};
    EXPECT_EQ(CTimeValue::FromSystemTime(&parts).Milliseconds(), k2000 + 3723004);
    // 3.0049 seconds are 3004.9 milliseconds, cut to 3004, whereas reading from text rounds.
    EXPECT_EQ(CTimeValue::FromHms(1, 2, 3.0049).Milliseconds(), 3723004);

    // The instant is built on the system clock, in UTC, and then converted, because the epoch of
    // the file clock differs between standard libraries.
    const auto sys =
        std::chrono::sys_days(std::chrono::year(2000) / 1 / 1) + std::chrono::milliseconds(3723004);
    const std::filesystem::file_time_type file = std::chrono::file_clock::from_sys(sys);
    EXPECT_EQ(CTimeValue::FromFileTime(&file).Milliseconds(), k2000 + 3723004);
}

} // namespace
