#include "modules/nmea/nmea_tokenizer.h"

#include <charconv>
#include <cstring>

namespace {

bool EndsData(char c)
{
    return c == '\0' || c == '*' || c == '\r';
}

char* FieldEnd(char* p)
{
    while (*p != ',' && !EndsData(*p)) {
        ++p;
    }
    return p;
}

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

int Finish(const char* stop)
{
    return *stop == '\0' ? kNmeaConverted : kNmeaTrailing;
}

struct Decimal
{
    double value;
    const char* stop;
    bool fits;
};

// A decimal real as the C library would read it (one optional sign of either kind, fraction, exponent;
// nothing read gives 0), but independent of the user's locale.
Decimal ToDecimal(const char* text)
{
    const char* p = text;
    if (*p == '+') {
        ++p;
        if (*p == '-') {
            return {0.0, text, true};
        }
    }
    double value = 0.0;
    const auto [stop, ec] = std::from_chars(p, TextEnd(p), value);
    if (ec == std::errc::invalid_argument) {
        return {0.0, text, true};
    }
    return {value, stop, ec == std::errc{}};
}

int ParsePosition(const char* field, int degreeDigits, double limit, NMEA_DEG_MIN& position)
{
    if (field == nullptr) {
        return kNmeaNullField;
    }
    const char* p = SkipBlanks(field);
    if (!AllDigits(p, degreeDigits + 2) || (p[degreeDigits + 2] != '.' && p[degreeDigits + 2] != '\0')) {
        return kNmeaBadForm;
    }
    const Decimal minutes = ToDecimal(p + degreeDigits);
    position.degrees = static_cast<std::uint16_t>(DigitsValue(p, degreeDigits));
    position.minutes = minutes.value;
    if (!minutes.fits || position.degrees + minutes.value / 60.0 > limit || minutes.value < 0.0 ||
        minutes.value >= 60.0) {
        return kNmeaOutOfRange;
    }
    return Finish(minutes.stop);
}

template <class T> int ParseInteger(const char* field, T& value, long long limit)
{
    if (field == nullptr) {
        return kNmeaNullField;
    }
    const char* p = SkipBlanks(field);
    const bool hasSign = *p == '-' || *p == '+';
    if (!IsDigit(p[hasSign ? 1 : 0])) {
        return kNmeaBadForm;
    }
    if (*p == '+') {
        ++p;
    }
    long long converted = 0;
    const auto [stop, ec] = std::from_chars(p, TextEnd(p), converted);
    if (ec != std::errc{} || converted > limit || converted < -limit) {
        return kNmeaTooWide;
    }
    value = static_cast<T>(converted);
    return Finish(stop);
}

} // namespace

int NmeaNextField(char*& cursor, char*& field, std::int16_t skip)
{
    if (cursor == nullptr) {
        return kNmeaNoField;
    }
    for (; skip > 0; --skip) {
        char* end = FieldEnd(cursor);
        if (*end != ',') {
            cursor = nullptr;
            return kNmeaNoField;
        }
        cursor = end + 1;
    }
    char* end = FieldEnd(cursor);
    field = cursor;
    cursor = *end == ',' ? end + 1 : nullptr;
    *end = '\0';
    return static_cast<int>(end - field);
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
        p += 2;
    }
    unsigned long long converted = 0;
    const auto [stop, ec] = std::from_chars(p, TextEnd(p), converted, 16);
    if (ec != std::errc{} || converted > 0xFF) {
        return kNmeaTooWide;
    }
    value = static_cast<std::uint8_t>(converted);
    return Finish(stop);
}

int NmeaParseStatus(const char* field, char& status)
{
    if (field == nullptr) {
        return kNmeaNullField;
    }
    if (*field != 'A' && *field != 'V') {
        return kNmeaBadForm;
    }
    status = *field;
    return kNmeaConverted;
}

int NmeaParseLatitude(const char* field, NMEA_DEG_MIN& position)
{
    return ParsePosition(field, 2, 90.0, position);
}

int NmeaParseLongitude(const char* field, NMEA_DEG_MIN& position)
{
    return ParsePosition(field, 3, 180.0, position);
}

int NmeaParseUtc(const char* field, NMEA_UTC& time)
{
    if (field == nullptr) {
        return kNmeaNullField;
    }
    const char* p = SkipBlanks(field);
    if (!AllDigits(p, 6) || (p[6] != '.' && p[6] != '\0')) {
        return kNmeaBadForm;
    }
    const Decimal seconds = ToDecimal(p + 4);
    time.hours = static_cast<std::uint16_t>(DigitsValue(p, 2));
    time.minutes = static_cast<std::uint16_t>(DigitsValue(p + 2, 2));
    time.seconds = seconds.value;
    if (!seconds.fits || time.hours + time.minutes / 60.0 + seconds.value / 3600.0 > 24.0 ||
        time.minutes >= 60 || seconds.value < 0.0 || seconds.value >= 60.0) {
        return kNmeaOutOfRange;
    }
    return Finish(seconds.stop);
}

int NmeaParseReal(const char* field, double& value)
{
    if (field == nullptr) {
        return kNmeaNullField;
    }
    const char* p = SkipBlanks(field);
    const char* q = p;
    while (*q == '-' || *q == '+' || *q == '.') {
        ++q;
    }
    if (!IsDigit(*q)) {
        return kNmeaBadForm;
    }
    const Decimal converted = ToDecimal(p);
    if (!converted.fits) {
        return kNmeaTooWide;
    }
    value = converted.value;
    return Finish(converted.stop);
}

int NmeaParseInt16(const char* field, std::int16_t& value)
{
    return ParseInteger(field, value, 32767);
}

int NmeaParseInt8(const char* field, std::int8_t& value)
{
    return ParseInteger(field, value, 127);
}

int NmeaParseText(const char* field, char* text, int n)
{
    if (field == nullptr) {
        return kNmeaNullField;
    }
    const std::size_t size = n > 0 ? static_cast<std::size_t>(n) : 0;
    const std::size_t length = strnlen(field, size);
    std::memcpy(text, field, length);
    std::memset(text + length, 0, size - length + 1);
    return kNmeaConverted;
}
