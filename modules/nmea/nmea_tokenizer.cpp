/*
 * Cuts fields out of a sentence and converts them to numbers, positions, times and text. Most
 * converters reject a null field, fix the field's end and pass both to a local parser, which skips
 * leading blanks, checks the form, converts and lets Finish compare the stopping point with the
 * end. That comparison separates kNmeaConverted from kNmeaTrailing. Reals go through ToDecimal,
 * which tries ShortDecimal first and falls back to from_chars. The form checks rely on the field's
 * final NUL to stop them in short fields.
 */
#include "modules/nmea/nmea_tokenizer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool AllDigits(const char* p, int count)
{
    for (int i = 0; i < count; ++i) {
        // The NUL is no digit either, so a field shorter than count ends the loop there and is not
        // read past its end.
        if (!IsDigit(p[i])) {
            return false;
        }
    }
    return true;
}

int DigitsValue(const char* p, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

const char* SkipBlanks(const char* p)
{
    while (*p == ' ') {
        ++p;
    }
    return p;
}

const char* TextEnd(const char* p)
{
    return p + std::strlen(p);
}

int Finish(const char* stop, const char* end)
{
    return stop == end ? kNmeaConverted : kNmeaTrailing;
}

struct Decimal
{
    double value;
    const char* stop;
    bool fits;
};

// Up to 15 digits with a point among them are an exact integer over an exact power of ten: one division
// rounds them as from_chars does. False for anything else (exponent, more digits, no digit).
bool ShortDecimal(const char* p, const char* end, double& value, const char*& stop)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int kMaxDigits = 15;
    const bool negative = p < end && *p == '-';
    const char* q = p + (negative ? 1 : 0);
    // A long run of digits can wrap this unsigned value around, which does not matter: the count
    // below rejects more than 15 digits before it is used.
    std::uint64_t mantissa = 0;
    // The digits are counted from where they start and stop, not one by one.
    const char* const whole = q;
    for (; q < end && IsDigit(*q); ++q) {
        mantissa = mantissa * 10 + std::uint64_t(*q - '0');
    }
    int digits = int(q - whole);
    int fraction = 0;
    if (q < end && *q == '.') {
        const char* const decimals = ++q;
        for (; q < end && IsDigit(*q); ++q) {
            mantissa = mantissa * 10 + std::uint64_t(*q - '0');
        }
        fraction = int(q - decimals);
        if (fraction == 0) {
            return false;
        }
        digits += fraction;
    }
    if (digits == 0 || digits > kMaxDigits || (q < end && (*q == 'e' || *q == 'E'))) {
        return false;
    }
    // "48.25" arrives as 4825 with two decimals: 4825 / 100 = 48.25. Fifteen digits stay below
    // 2^53, so mantissa and divisor are both exact doubles.
    const double magnitude = double(mantissa) / kPowersOfTen[fraction];
    value = negative ? -magnitude : magnitude;
    stop = q;
    return true;
}

// A decimal real as the C library would read it (one optional sign of either kind, fraction, exponent;
// nothing read gives 0), but independent of the user's locale.
Decimal ToDecimal(const char* text, const char* end)
{
    const char* p = text;
    // from_chars accepts a minus but no plus, so the plus is passed over here; without the test
    // for a following minus, "+-5" would be read as -5.
    if (*p == '+') {
        ++p;
        if (*p == '-') {
            return {0.0, text, true};
        }
    }
    double value = 0.0;
    if (const char* shortStop = nullptr; ShortDecimal(p, end, value, shortStop)) {
        return {value, shortStop, true};
    }
    const auto [stop, ec] = std::from_chars(p, end, value);
    if (ec == std::errc::invalid_argument) {
        return {0.0, text, true};
    }
    return {value, stop, ec == std::errc{}};
}

int ParsePosition(const char* field, const char* end, int degreeDigits, double limit, NMEA_DEG_MIN& position)
{
    const char* p = SkipBlanks(field);
    // Latitude has two degree digits and longitude three, followed by two for the minutes; the
    // character after them is read only once those digits are known to be there.
    if (!AllDigits(p, degreeDigits + 2) || (p[degreeDigits + 2] != '.' && p[degreeDigits + 2] != '\0')) {
        return kNmeaBadForm;
    }
    const Decimal minutes = ToDecimal(p + degreeDigits, end);
    // "4830.5" with two degree digits splits into 48 degrees and 30.5 minutes.
    position.degrees = static_cast<std::uint16_t>(DigitsValue(p, degreeDigits));
    position.minutes = minutes.value;
    // The sum lets the limit itself through but nothing beyond: 90 degrees 0 minutes passes as a
    // latitude, 90 degrees 0.1 minutes does not.
    if (!minutes.fits || position.degrees + minutes.value / 60.0 > limit || minutes.value < 0.0 ||
        minutes.value >= 60.0) {
        return kNmeaOutOfRange;
    }
    return Finish(minutes.stop, end);
}

template <class T> int ParseInteger(const char* field, const char* end, T& value, long long limit)
{
    const char* p = SkipBlanks(field);
    const bool hasSign = *p == '-' || *p == '+';
    if (!IsDigit(p[hasSign ? 1 : 0])) {
        return kNmeaBadForm;
    }
    if (*p == '+') {
        ++p;
    }
    long long converted = 0;
    const auto [stop, ec] = std::from_chars(p, end, converted);
    // Converted in a wide type first, so the narrowing cast below cannot change the value. The
    // limit is symmetric: with 127, -127 passes and -128 gives kNmeaTooWide.
    if (ec != std::errc{} || converted > limit || converted < -limit) {
        return kNmeaTooWide;
    }
    value = static_cast<T>(converted);
    return Finish(stop, end);
}

int ParseLatitude(const char* field, const char* end, NMEA_DEG_MIN& position)
{
    return ParsePosition(field, end, 2, 90.0, position);
}

int ParseLongitude(const char* field, const char* end, NMEA_DEG_MIN& position)
{
    return ParsePosition(field, end, 3, 180.0, position);
}

int ParseUtc(const char* field, const char* end, NMEA_UTC& time)
{
    const char* p = SkipBlanks(field);
    if (!AllDigits(p, 6) || (p[6] != '.' && p[6] != '\0')) {
        return kNmeaBadForm;
    }
    // Seconds start at the fifth character: "123519.25" is 12 hours, 35 minutes and 19.25 seconds.
    const Decimal seconds = ToDecimal(p + 4, end);
    time.hours = static_cast<std::uint16_t>(DigitsValue(p, 2));
    time.minutes = static_cast<std::uint16_t>(DigitsValue(p + 2, 2));
    time.seconds = seconds.value;
    // 24:00:00 still passes, 24:00:01 does not.
    if (!seconds.fits || time.hours + time.minutes / 60.0 + seconds.value / 3600.0 > 24.0 ||
        time.minutes >= 60 || seconds.value < 0.0 || seconds.value >= 60.0) {
        return kNmeaOutOfRange;
    }
    return Finish(seconds.stop, end);
}

int ParseReal(const char* field, const char* end, double& value)
{
    const char* p = SkipBlanks(field);
    const char* q = p;
    while (*q == '-' || *q == '+' || *q == '.') {
        ++q;
    }
    // A digit is demanded so that an empty field, or the "inf" and "nan" that from_chars would
    // take, is refused rather than turned into a value.
    if (!IsDigit(*q)) {
        return kNmeaBadForm;
    }
    const Decimal converted = ToDecimal(p, end);
    if (!converted.fits) {
        return kNmeaTooWide;
    }
    value = converted.value;
    return Finish(converted.stop, end);
}

} // namespace

int NmeaNextField(char*& cursor, char*& field, std::int16_t skip)
{
    for (; cursor != nullptr && skip > 0; --skip) {
        // Fields passed over keep their commas, since only NmeaTakeField writes a NUL. If they run
        // out, the cursor turns null and the call yields kNmeaNoField.
        char* end = nmea_tokenizer_detail::FieldEnd(cursor);
        cursor = *end == ',' ? end + 1 : nullptr;
    }
    return NmeaTakeField(cursor, field);
}

int NmeaParseHexByte(const char* field, std::uint8_t& value)
{
    if (field == nullptr) {
        return kNmeaNullField;
    }
    const char* p = SkipBlanks(field);
    if (!IsHexDigit(*p)) {
        return kNmeaBadForm;
    }
    // The C library's base-16 conversion takes a "0x" prefix; recorded fields rely on it.
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && IsHexDigit(p[2])) {
        // Without a hex digit after the x the prefix stays: "0xZ" is read as 0 and reported as
        // kNmeaTrailing.
        p += 2;
    }
    unsigned long long converted = 0;
    const char* end = TextEnd(p);
    const auto [stop, ec] = std::from_chars(p, end, converted, 16);
    if (ec != std::errc{} || converted > 0xFF) {
        return kNmeaTooWide;
    }
    value = static_cast<std::uint8_t>(converted);
    return Finish(stop, end);
}

int NmeaParseStatus(const char* field, char& status)
{
    if (field == nullptr) {
        return kNmeaNullField;
    }
    // Only the first character counts, and blanks are not skipped; an empty field shows its NUL
    // here and fails.
    if (*field != 'A' && *field != 'V') {
        return kNmeaBadForm;
    }
    status = *field;
    return kNmeaConverted;
}

int NmeaParseLatitude(const char* field, NMEA_DEG_MIN& position)
{
    return field ? ParseLatitude(field, TextEnd(field), position) : kNmeaNullField;
}

int NmeaParseLatitude(const char* field, int length, NMEA_DEG_MIN& position)
{
    // `length` counts from the start of the field, leading blanks included, because the parser
    // skips blanks after the end has been fixed.
    return field ? ParseLatitude(field, field + length, position) : kNmeaNullField;
}

int NmeaParseLongitude(const char* field, NMEA_DEG_MIN& position)
{
    return field ? ParseLongitude(field, TextEnd(field), position) : kNmeaNullField;
}

int NmeaParseLongitude(const char* field, int length, NMEA_DEG_MIN& position)
{
    return field ? ParseLongitude(field, field + length, position) : kNmeaNullField;
}

int NmeaParseUtc(const char* field, NMEA_UTC& time)
{
    return field ? ParseUtc(field, TextEnd(field), time) : kNmeaNullField;
}

int NmeaParseUtc(const char* field, int length, NMEA_UTC& time)
{
    return field ? ParseUtc(field, field + length, time) : kNmeaNullField;
}

int NmeaParseReal(const char* field, double& value)
{
    return field ? ParseReal(field, TextEnd(field), value) : kNmeaNullField;
}

int NmeaParseReal(const char* field, int length, double& value)
{
    return field ? ParseReal(field, field + length, value) : kNmeaNullField;
}

int NmeaParseInt16(const char* field, std::int16_t& value)
{
    return field ? ParseInteger(field, TextEnd(field), value, 32767) : kNmeaNullField;
}

int NmeaParseInt16(const char* field, int length, std::int16_t& value)
{
    return field ? ParseInteger(field, field + length, value, 32767) : kNmeaNullField;
}

int NmeaParseInt8(const char* field, std::int8_t& value)
{
    return field ? ParseInteger(field, TextEnd(field), value, 127) : kNmeaNullField;
}

int NmeaParseInt8(const char* field, int length, std::int8_t& value)
{
    return field ? ParseInteger(field, field + length, value, 127) : kNmeaNullField;
}

int NmeaParseText(const char* field, char* text, int n)
{
    // Measuring stops at n, as later characters would not be copied anyway.
    return field ? NmeaParseText(field, int(strnlen(field, std::size_t(std::max(n, 0)))), text, n)
                 : kNmeaNullField;
}

int NmeaParseText(const char* field, int length, char* text, int n)
{
    if (field == nullptr) {
        return kNmeaNullField;
    }
    const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
    const std::size_t copied = std::min(static_cast<std::size_t>(std::max(length, 0)), size);
    std::memcpy(text, field, copied);
    // Fills the destination to exactly n + 1 bytes: "ABC" with n = 5 copies 3 and clears 3. With n
    // at 0 or below, one NUL is still written. A longer field is cut and still returns
    // kNmeaConverted.
    std::memset(text + copied, 0, size - copied + 1);
    return kNmeaConverted;
}
