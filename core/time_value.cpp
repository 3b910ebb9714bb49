/*
 * Turns calendar parts, texts and system times into one count of milliseconds and back. Calendar
 * input goes through Set, which adds up a day number and the time parts without limiting them, so
 * excess hours or minutes carry over. Dates are read through Split, and the part setters split the
 * value, change one part and assemble it again through Set. Scaling and interpolation compute in
 * long double and end in Truncated, which turns results that do not fit into the invalid value.
 */
#include "core/time_value.h"

#include "core/calendar.h"
#include "core/locale_time.h"
#include "platform/clock.h"
#include "platform/codepage.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int64_t kMsPerHour = 3600000;
constexpr int64_t kMsPerMinute = 60000;

bool AllDigits(std::string_view text)
{
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// The callers pass at most four characters, already checked to be digits, so the sum cannot
// overflow; empty text gives 0.
int ReadDigits(std::string_view digits)
{
    int n = 0;
    for (char c : digits) {
        n = n * 10 + (c - '0');
    }
    return n;
}

// Formats that use fewer arguments leave the rest unread, which printf allows. Four ints of at
// most 11 characters each, with their separators, fit the buffer.
std::string Printf(const char* format, int a, int b = 0, int c = 0, int d = 0)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

// Truncates toward zero; a result that is no number or lies beyond 64 bits (a division by a zero
// duration, say) gives the invalid value rather than an undefined conversion.
CTimeValue Truncated(long double ms)
{
    constexpr long double kLimit = 9223372036854775807.0L;
    // Negated so that NaN, which fails both comparisons, is caught too. The strict limits hold
    // even where long double rounds kLimit up to 2^63.
    if (!(ms > -kLimit && ms < kLimit)) {
        return CTimeValue::Invalid();
    }
    return CTimeValue::FromMilliseconds(static_cast<int64_t>(ms));
}

} // namespace

CTimeValue::CTimeValue(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    // m_ms starts as kInvalid, so a month that Set refuses leaves the new value invalid.
    Set(year, month, day, hour, minute, second, millisecond);
}

void CTimeValue::Set(int year, int month, int day, int hour, int minute, int second, int millisecond)
{
    // A month outside the year would land in another year: refused, the value stays.
    if (month < 1 || month > 12) {
        return;
    }
    // Parts far out of range (year INT_MAX) leave 64 bits; the sum wraps around like the arithmetic.
    const uint64_t ms = uint64_t(DayNumberFromDate(day, month, year)) * kMsPerDay +
                        uint64_t(int64_t(hour) * kMsPerHour) + uint64_t(int64_t(minute) * kMsPerMinute) +
                        uint64_t(int64_t(second) * 1000) + uint64_t(int64_t(millisecond));
    // Hour 25 has added 90000000 ms and so lands at 01:00 on the next day.
    m_ms = static_cast<int64_t>(ms);
}

CTimeValue CTimeValue::FromTickCount(const IClock& clock)
{
    // The cut count starts again at 0 after 4294967296 ms, about 49.7 days.
    return FromMilliseconds(static_cast<uint32_t>(clock.Steady().count()), 0);
}

CTimeValue CTimeValue::FromFileTime(const std::filesystem::file_time_type* fileTime)
{
    if (fileTime == nullptr) {
        return Invalid();
    }
    using namespace std::chrono;
    const auto sys = time_point_cast<milliseconds>(file_clock::to_sys(*fileTime));
    // Rounding down keeps the time of day from going negative before 1970: one hour before it is
    // day -1 at 23:00.
    const auto days = floor<std::chrono::days>(sys);
    const year_month_day date(days);
    const hh_mm_ss<milliseconds> time(sys - days);
    if (!date.ok()) {
        return Invalid();
    }
    return CTimeValue(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())),
                      int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count()),
                      int(time.subseconds().count()));
}

CTimeValue CTimeValue::FromSystemTime(const SystemTimeParts* parts)
{
    if (parts == nullptr) {
        return Invalid();
    }
    return CTimeValue(parts->year, parts->month, parts->day, parts->hour, parts->minute, parts->second,
                      parts->milliseconds);
}

CTimeValue CTimeValue::FromHms(int16_t hours, int16_t minutes, double seconds)
{
    // 1 hour, 30 minutes and 2.5 seconds give 5402500 ms.
    return Truncated((hours * 3600.0L + minutes * 60.0L + seconds) * 1000.0L);
}

bool CTimeValue::FromText(std::string_view text)
{
    if (text.size() < 9 || !AllDigits(text.substr(0, 8)) || text[8] != ',') {
        return false;
    }
    // The blanks after the comma may be missing or many, but the four digits of hour and minute
    // must follow them.
    size_t pos = text.find_first_not_of(' ', 9);
    if (pos == std::string_view::npos || text.size() - pos < 4 || !AllDigits(text.substr(pos, 4))) {
        return false;
    }
    const int hour = ReadDigits(text.substr(pos, 2));
    const int minute = ReadDigits(text.substr(pos + 2, 2));
    // At most seven characters, "SS.ffff", are looked at: what follows them is ignored, and the
    // seconds may be missing altogether. The fourth decimal serves only for rounding.
    const std::string_view rest = text.substr(pos + 4, 7);
    for (size_t i = 0; i < rest.size(); ++i) {
        const bool ok = i == 2 ? rest[i] == '.' : rest[i] >= '0' && rest[i] <= '9';
        if (!ok) {
            return false;
        }
    }
    const int month = ReadDigits(text.substr(4, 2));
    if (month < 1 || month > 12) {
        return false;
    }
    // Rounded half up on the digits as written: "2.5005" seconds are 2501 ms.
    const std::string_view whole = rest.substr(0, 2);
    const std::string_view fraction = rest.size() > 3 ? rest.substr(3) : std::string_view();
    std::string thousandths(fraction.substr(0, 3));
    // Pads a short fraction on the right, so ".5" counts as 500 thousandths.
    thousandths.resize(3, '0');
    const int ms =
        ReadDigits(whole) * 1000 + ReadDigits(thousandths) + (fraction.size() > 3 && fraction[3] >= '5');
    // The value is first touched here, after the last check that can fail. Rounding may reach a
    // full minute: "59.9996" gives 60000 ms, passed on as second 60, which Set carries into the
    // next minute.
    Set(ReadDigits(text.substr(0, 4)), month, ReadDigits(text.substr(6, 2)), hour, minute, ms / 1000,
        ms % 1000);
    return true;
}

CTimeValue::Parts CTimeValue::Split() const
{
    Parts p{};
    // For example, 86400000 + 3723004 ms split into day number 1 and 01:02:03.004.
    p.millisecond = int(m_ms % 1000);
    p.second = int(m_ms / 1000 % 60);
    p.minute = int(m_ms / kMsPerMinute % 60);
    p.hour = int(m_ms / kMsPerHour % 24);
    DateFromDayNumber(p.day, p.month, p.year, m_ms / kMsPerDay);
    return p;
}

void CTimeValue::Assemble(const Parts& p)
{
    Set(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
}

void CTimeValue::GetParts(int& year, int& month, int& day, int& hour, int& minute, int& second,
                          int& millisecond) const
{
    const Parts p = Split();
    year = p.year;
    month = p.month;
    day = p.day;
    hour = p.hour;
    minute = p.minute;
    second = p.second;
    millisecond = p.millisecond;
}

int CTimeValue::GetYear() const
{
    return Split().year;
}

int CTimeValue::GetMonth() const
{
    return Split().month;
}

int CTimeValue::GetDay() const
{
    return Split().day;
}

int CTimeValue::GetHour() const
{
    // Whole days drop out of the remainder, so no calendar conversion is needed.
    return int(m_ms / kMsPerHour % 24);
}

int CTimeValue::GetMinute() const
{
    return int(m_ms / kMsPerMinute % 60);
}

int CTimeValue::GetSecond() const
{
    return int(m_ms / 1000 % 60);
}

int CTimeValue::GetMillisecond() const
{
    return int(m_ms % 1000);
}

bool CTimeValue::IsDayValid() const
{
    const Parts p = Split();
    return p.day <= DaysInMonth(p.month, p.year);
}

std::string CTimeValue::Format(int mode) const
{
    const Parts p = Split();
    std::string time;
    switch (mode & 0x0F) {
    case kHms:
        time = Printf("%02d:%02d:%02d", p.hour, p.minute, p.second);
        break;
    case kHmsMs:
        time = Printf("%02d:%02d:%02d.%03d", p.hour, p.minute, p.second, p.millisecond);
        break;
    case kHm:
        time = Printf("%02d:%02d", p.hour, p.minute);
        break;
    case kH:
        time = Printf("%02d", p.hour);
        break;
    case kMs:
        time = Printf("%02d:%02d", p.minute, p.second);
        break;
    case kLocaleTime:
    case kLocaleTimeMs:
        time =
            ToCp1252(LocaleTime(p.hour, p.minute, p.second, p.millisecond, (mode & 0x0F) == kLocaleTimeMs));
        break;
    // An unknown time form leaves the time empty, so a date that was asked for stands alone.
    default:
        break;
    }
    std::string date;
    if ((mode & 0xF0) == kDate) {
        date = Printf("%04d.%02d.%02d", p.year, p.month, p.day);
    } else if ((mode & 0xF0) == kLocaleDate) {
        date = ToCp1252(LocaleDate(p.year, p.month, p.day));
    }
    // When both parts are in the locale's form a blank joins them; other pairs take a dash, so
    // mode 0x12 gives "2024.02.29 - 12:01:00.000".
    if (mode == (kLocaleDate | kLocaleTime) || mode == (kLocaleDate | kLocaleTimeMs)) {
        return date + " " + time;
    }
    if (!time.empty() && !date.empty()) {
        return date + " - " + time;
    }
    return time.empty() ? date : time;
}

void CTimeValue::SetYear(int year)
{
    Parts p = Split();
    p.year = year;
    // 29 February moved to a common year becomes the 28th instead of running into March.
    if (p.day > DaysInMonth(p.month, year)) {
        p.day = DaysInMonth(p.month, year);
    }
    Assemble(p);
}

void CTimeValue::SetMonth(int month)
{
    Parts p = Split();
    p.month = month;
    // 31 January set to month 2 becomes 29 February in 2024. The old day is lost, so set year and
    // month before the day.
    if (p.day > DaysInMonth(month, p.year)) {
        p.day = DaysInMonth(month, p.year);
    }
    Assemble(p);
}

void CTimeValue::SetDay(int day)
{
    Parts p = Split();
    // Day 31 in April becomes 30; there is no lower limit.
    p.day = day > DaysInMonth(p.month, p.year) ? DaysInMonth(p.month, p.year) : day;
    Assemble(p);
}

void CTimeValue::SetHour(int hour)
{
    Parts p = Split();
    p.hour = hour;
    Assemble(p);
}

void CTimeValue::SetMinute(int minute)
{
    Parts p = Split();
    // Not limited to 59: minute 90 on 10:15 gives 11:30.
    p.minute = minute;
    Assemble(p);
}

void CTimeValue::SetSecond(int second)
{
    Parts p = Split();
    p.second = second;
    Assemble(p);
}

void CTimeValue::SetMillisecond(int millisecond)
{
    Parts p = Split();
    p.millisecond = millisecond;
    Assemble(p);
}

CTimeValue CTimeValue::DivideByDouble(double factor) const
{
    // A zero factor gives infinity or NaN, hence the invalid value.
    return Truncated(static_cast<long double>(m_ms) / factor);
}

CTimeValue CTimeValue::MultiplyByDouble(double factor) const
{
    return Truncated(static_cast<long double>(m_ms) * factor);
}

CTimeValue DoubleDivideByTime(double factor, CTimeValue value)
{
    // The plain quotient is kept as milliseconds: 1000 over 250 ms gives 4.
    return Truncated(static_cast<long double>(factor) / value.Milliseconds());
}

CTimeValue DoubleTimesTime(double factor, CTimeValue value)
{
    return value.MultiplyByDouble(factor);
}

CTimeValue TimeValueInterpolate(CTimeValue a, CTimeValue b, double t)
{
    // t is not held to 0..1: between 1000 and 2000 ms, 0.25 gives 1250 and 1.5 gives 2500.
    const long double v = static_cast<long double>(a.Milliseconds()) * (1.0L - t) +
                          static_cast<long double>(b.Milliseconds()) * t;
    return Truncated(v);
}
