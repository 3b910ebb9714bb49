#pragma once

#include <array>
#include <cstdint>

// Splitting a recorded NMEA 0183 sentence into fields, in place, and converting single fields. Plain
// functions without state or allocation: they sit on the playback path.

// A latitude or longitude without its hemisphere.
struct NMEA_DEG_MIN
{
    std::uint16_t degrees;
    double minutes;
};

// A time of day.
struct NMEA_UTC
{
    std::uint16_t hours;
    std::uint16_t minutes;
    double seconds;
};

// Results of the tokenizer and the converters; anything above 0 is a success.
enum NmeaResult : int
{
    kNmeaConverted = 1,   // the whole field was used
    kNmeaTrailing = 2,    // converted, but characters follow the value in the field
    kNmeaBadForm = -3,    // the field does not have the required form
    kNmeaNoField = -12,   // tokenizer: no further field
    kNmeaNullField = -13, // converter: no field at all
    kNmeaOutOfRange = -14,
    kNmeaTooWide = -17, // the value does not fit the destination
};

// Takes the next field of the data part (which ends at "*", a carriage return or the end of the text),
// after passing over `skip` fields. The field's terminator is overwritten with NUL; the cursor moves to
// the following field, or becomes null after the last one. Returns the field's length or kNmeaNoField.
int NmeaNextField(char*& cursor, char*& field, std::int16_t skip);

namespace nmea_tokenizer_detail {
// The characters that end a field: one table look-up per character instead of four comparisons.
inline constexpr std::array<bool, 256> kEndsField = [] {
    std::array<bool, 256> ends{};
    for (const char c : {',', '\0', '*', '\r'}) {
        ends[static_cast<unsigned char>(c)] = true;
    }
    return ends;
}();

inline char* FieldEnd(char* p)
{
    while (!kEndsField[static_cast<unsigned char>(*p)]) {
        ++p;
    }
    return p;
}
} // namespace nmea_tokenizer_detail

// NmeaNextField without fields to pass over, inline: the parsers take every field in turn.
inline int NmeaTakeField(char*& cursor, char*& field)
{
    if (cursor == nullptr) {
        return kNmeaNoField;
    }
    char* end = nmea_tokenizer_detail::FieldEnd(cursor);
    field = cursor;
    cursor = *end == ',' ? end + 1 : nullptr;
    *end = '\0';
    return static_cast<int>(end - field);
}

// Converters of one NUL-terminated field. A failing converter leaves its destination untouched, except
// that latitude, longitude and time store their parts before the range test.
int NmeaParseHexByte(const char* field, std::uint8_t& value);
int NmeaParseStatus(const char* field, char& status);
int NmeaParseLatitude(const char* field, NMEA_DEG_MIN& position);
int NmeaParseLongitude(const char* field, NMEA_DEG_MIN& position);
int NmeaParseUtc(const char* field, NMEA_UTC& time);
int NmeaParseReal(const char* field, double& value);
int NmeaParseInt16(const char* field, std::int16_t& value);
int NmeaParseInt8(const char* field, std::int8_t& value);

// The same for a field whose length the tokenizer gave: it is not measured again. The field still ends
// in NUL at field + length.
int NmeaParseLatitude(const char* field, int length, NMEA_DEG_MIN& position);
int NmeaParseLongitude(const char* field, int length, NMEA_DEG_MIN& position);
int NmeaParseUtc(const char* field, int length, NMEA_UTC& time);
int NmeaParseReal(const char* field, int length, double& value);
int NmeaParseInt16(const char* field, int length, std::int16_t& value);
int NmeaParseInt8(const char* field, int length, std::int8_t& value);

// Copies at most n characters; `text` holds n + 1 bytes, always terminated, the rest NUL-filled.
int NmeaParseText(const char* field, char* text, int n);
int NmeaParseText(const char* field, int length, char* text, int n);
