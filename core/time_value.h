#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class IClock;

// Calendar parts as a system calendar time carries them (the day of the week is not used).
struct SystemTimeParts
{
    int year = 0;
    int month = 0;
    int dayOfWeek = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

// Milliseconds: a point in time counted from day 1 (1 January of year 1, proleptic Gregorian, no time
// zone), or a duration. One signed 64-bit number, stored little-endian as it is in stored files.
class CTimeValue
{
public:
    static constexpr int64_t kInvalid = 0x3FFFFFFFFFFFFFFFLL;
    static constexpr int64_t kMsPerDay = 86400000;

    // Format modes: the low four bits choose the time form, the next four the date form.
    enum FormatMode : int
    {
        kHms = 0x01,        // "%02d:%02d:%02d"
        kHmsMs = 0x02,      // "%02d:%02d:%02d.%03d"
        kHm = 0x03,         // "%02d:%02d"
        kH = 0x04,          // "%02d"
        kMs = 0x05,         // minute and second "%02d:%02d"
        kLocaleTime = 0x06, // the locale's time form
        kLocaleTimeMs = 0x07,
        kDate = 0x10,       // "%04d.%02d.%02d"
        kLocaleDate = 0x20, // the locale's date form
    };

    constexpr CTimeValue() = default;
    CTimeValue(int year, int month, int day, int hour, int minute, int second, int millisecond);

    void Set(int year, int month, int day, int hour, int minute, int second, int millisecond);
    static constexpr CTimeValue FromParts64(uint32_t low, uint32_t high)
    {
        return FromMilliseconds(static_cast<int64_t>((uint64_t(high) << 32) | low));
    }
    static constexpr CTimeValue FromMilliseconds(uint32_t low, uint32_t high)
    {
        return FromParts64(low, high);
    }
    static constexpr CTimeValue FromMilliseconds(int64_t ms)
    {
        CTimeValue t;
        t.m_ms = ms;
        return t;
    }
    void SetInvalid() { m_ms = kInvalid; }
    static constexpr CTimeValue Invalid() { return CTimeValue(); }
    void SetZero() { m_ms = 0; }
    static constexpr CTimeValue Zero() { return FromMilliseconds(int64_t(0)); }

    // The clock's steady milliseconds cut to an unsigned 32-bit count, as a tick count is.
    static CTimeValue FromTickCount(const IClock& clock);
    // A file's time as UTC calendar parts; invalid for a null pointer.
    static CTimeValue FromFileTime(const std::filesystem::file_time_type* fileTime);
    // Invalid for a null pointer.
    static CTimeValue FromSystemTime(const SystemTimeParts* parts);
    // A time of day without date, truncated toward zero.
    static CTimeValue FromHms(int16_t hours, int16_t minutes, double seconds);
    // "YYYYMMDD, HHMMSS[.fff]"; false leaves the value unchanged.
    bool FromText(std::string_view text);

    constexpr int64_t Milliseconds() const { return m_ms; }
    constexpr uint32_t Low() const { return static_cast<uint32_t>(uint64_t(m_ms)); }
    constexpr uint32_t High() const { return static_cast<uint32_t>(uint64_t(m_ms) >> 32); }

    void GetParts(int& year, int& month, int& day, int& hour, int& minute, int& second,
                  int& millisecond) const;
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetMillisecond() const;
    constexpr bool IsValid() const { return m_ms != kInvalid; }
    constexpr bool IsZero() const { return m_ms == 0; }
    bool IsDayValid() const;
    // Text in Windows-1252 bytes.
    std::string Format(int mode) const;

    void SetYear(int year);
    void SetMonth(int month);
    void SetDay(int day);
    void SetHour(int hour);
    void SetMinute(int minute);
    void SetSecond(int second);
    void SetMillisecond(int millisecond);

    // Sums and differences wrap around at 64 bits, as the stored values always have, never undefined.
    constexpr CTimeValue operator+(CTimeValue other) const
    {
        return FromMilliseconds(Wrap(m_ms, other.m_ms));
    }
    constexpr CTimeValue operator-(CTimeValue other) const
    {
        return FromMilliseconds(Wrap(m_ms, -uint64_t(other.m_ms)));
    }
    CTimeValue& operator+=(CTimeValue other) { return *this = *this + other; }
    CTimeValue& operator-=(CTimeValue other) { return *this = *this - other; }
    constexpr auto operator<=>(const CTimeValue&) const = default;

    CTimeValue DivideByDouble(double factor) const;
    CTimeValue MultiplyByDouble(double factor) const;

private:
    static constexpr int64_t Wrap(int64_t a, uint64_t b) { return static_cast<int64_t>(uint64_t(a) + b); }

    struct Parts
    {
        int year, month, day, hour, minute, second, millisecond;
    };
    Parts Split() const;
    void Assemble(const Parts& p);

    int64_t m_ms = kInvalid;
};

static_assert(sizeof(CTimeValue) == 8);

inline CTimeValue TimeValueAdd(CTimeValue a, CTimeValue b)
{
    return a + b;
}
inline CTimeValue TimeValueSubtract(CTimeValue a, CTimeValue b)
{
    return a - b;
}
// factor / value, truncated toward zero.
CTimeValue DoubleDivideByTime(double factor, CTimeValue value);
// factor × value, truncated toward zero.
CTimeValue DoubleTimesTime(double factor, CTimeValue value);
// a × (1 − t) + b × t, truncated toward zero.
CTimeValue TimeValueInterpolate(CTimeValue a, CTimeValue b, double t);
