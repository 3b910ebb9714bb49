/*
 * Checks the tokenizer that cuts a sentence into fields in place, and the converters that turn one
 * field into a number, position, time, status or text. NmeaNextField moves a cursor through a
 * writable buffer and hands out a terminated field with its length, which the converters can take
 * instead of measuring the field again. For numbers, 1 means the whole field was read, 2 that only
 * a leading part was, -3 that there was nothing to read and -17 that the value does not fit.
 * Destinations are preloaded with marker values so that the tables also show when a converter
 * writes nothing. Reals are further compared bit for bit with std::from_chars.
 */
#include "modules/nmea/nmea_tokenizer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Takes the text by value because the tokenizer writes terminators into the buffer it walks.
std::vector<std::string> Split(std::string text)
{
    std::vector<std::string> fields;
    char* cursor = text.data();
    char* field = nullptr;
    // An empty field has length 0 and must not end the loop; only kNmeaNoField does.
    for (int length; (length = NmeaNextField(cursor, field, 0)) != kNmeaNoField;) {
        EXPECT_EQ(length, int(std::strlen(field)));
        fields.emplace_back(field);
    }
    // Once the data is used up, a further call must keep reporting no field instead of reading on.
    EXPECT_EQ(NmeaNextField(cursor, field, 0), kNmeaNoField);
    return fields;
}

using Fields = std::vector<std::string>;

TEST(NmeaNextField, SplitsTheDataPartOnly)
{
    // A star or a carriage return ends the data, so commas behind either one yield no more fields.
    // A trailing comma opens one last empty field, and an empty text still holds a single empty
    // field.
    const struct
    {
        const char* text;
        Fields fields;
    } cases[] = {
        {"GPHDT,274.07,T", {"GPHDT", "274.07", "T"}},
        {"GPHDT,274.07,T*03", {"GPHDT", "274.07", "T"}},
        {"GPHDT,,T\r\n", {"GPHDT", "", "T"}},
        {"GPHDT,274.07*03,T", {"GPHDT", "274.07"}},
        {"GPHDT,274.07\rT,1", {"GPHDT", "274.07"}},
        {"A,,,", {"A", "", "", ""}},
        {"", {""}},
        {"*", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Split(c.text), c.fields);
    }
}

TEST(NmeaNextField, SkipPassesOverFieldsButNotPastTheData)
{
    // The skip count is the number of fields passed over before one is returned, so 2 on A,BB,CCC
    // gives CCC. A negative count acts as 0. Skipping stops at the star or carriage return, so it
    // cannot reach BB in A*1,BB.
    const struct
    {
        const char* text;
        short skip;
        int length;
        const char* field;
    } cases[] = {
        {"A,BB,CCC", 0, 1, "A"},   {"A,BB,CCC", 1, 2, "BB"}, {"A,BB,CCC", 2, 3, "CCC"},
        {"A,BB,CCC", 3, -12, ""},  {"A,BB,CCC", -1, 1, "A"}, {"A*1,BB", 1, -12, ""},
        {"A,B\r,C,D", 2, -12, ""}, {"A,B,C*0,D", 2, 1, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " skip " + std::to_string(c.skip));
        std::string text = c.text;
        char* cursor = text.data();
        char* field = nullptr;
        EXPECT_EQ(NmeaNextField(cursor, field, c.skip), c.length);
        if (c.length >= 0) {
            EXPECT_STREQ(field, c.field);
        } else {
            // A skip that runs off the end uses up the cursor, so the fields it passed cannot be
            // read afterwards.
            EXPECT_EQ(NmeaNextField(cursor, field, 0), kNmeaNoField);
        }
    }
}

TEST(NmeaNextField, NoPositionMeansNoField)
{
    char* cursor = nullptr;
    char* field = nullptr;
    EXPECT_EQ(NmeaNextField(cursor, field, 0), kNmeaNoField);
}

TEST(NmeaNextField, LongFieldKeepsItsWholeLength)
{
    // 40000 is above the largest 16-bit signed value, so a length kept in a short would come back
    // wrong.
    std::string text = "XX," + std::string(40000, '7') + ",Z";
    char* cursor = text.data();
    char* field = nullptr;
    EXPECT_EQ(NmeaNextField(cursor, field, 1), 40000);
    EXPECT_EQ(NmeaNextField(cursor, field, 0), 1);
}

// Marker that no successful conversion in these tests produces, so finding it afterwards proves
// the destination was not written.
constexpr double kUntouched = 99.0;

TEST(NmeaParseReal, Table)
{
    // Leading spaces and one plus sign are accepted, while trailing characters, even a space, turn
    // 1 into 2. A doubled sign as in +-5 counts as a partial read of 0.0, but a lone minus is no
    // number at all. The words inf and nan are refused, although from_chars would take them.
    const struct
    {
        const char* field;
        int result;
        double value;
    } cases[] = {
        {"12.5", 1, 12.5},       {"  12.5", 1, 12.5},     {"-.5", 1, -0.5},
        {".5", 1, 0.5},          {"+5", 1, 5.0},          {"+.25", 1, 0.25},
        {"1e3", 1, 1000.0},      {"-0012.50", 1, -12.5},  {"12.5x", 2, 12.5},
        {"12.5 ", 2, 12.5},      {"1.2.3", 2, 1.2},       {"12,5", 2, 12.0},
        {"+-5", 2, 0.0},         {"--5", 2, 0.0},         {"0x1A", 2, 0.0},
        {"abc", -3, kUntouched}, {"", -3, kUntouched},    {"-", -3, kUntouched},
        {"inf", -3, kUntouched}, {"nan", -3, kUntouched}, {"1e999", -17, kUntouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        double value = kUntouched;
        EXPECT_EQ(NmeaParseReal(c.field, value), c.result);
        EXPECT_EQ(value, c.value);
    }
}

// The forms given the tokenizer's length read what the terminated forms read, to the last bit, and a
// real reads as from_chars reads it.
TEST(NmeaConverters, LengthFormsReadAsTheTerminatedOnes)
{
    // The list mixes plain decimals with forms that are harder to round, such as 9007199254740993,
    // which is 2^53 + 1 and has no exact double. Others suit the integer, position and time
    // converters, and every field goes through all of them, so failing results are compared too.
    const char* const fields[] = {
        "0.1",
        "054.2",
        "-2.5",
        "5.",
        "-0",
        ".5",
        "123456789012345",
        "1234567890123456",
        "9007199254740993",
        "0.30000000000000004",
        "1.5e2",
        "1.5E2",
        "1.5e",
        "1.5x",
        "000000000000001.5",
        "99999.999999999",
        "12345678.1234567",
        "12345678.12345678",
        "-0.000000000000001",
        "-.5",
        "+7",
        "12",
        "-128",
        "32768",
        "5930.1234",
        "01045.5000",
        "101500.00",
        "235959.999",
        "1e999",
        "abc",
        "",
        " 3.25",
    };
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        const int length = int(std::strlen(field));
        double real = kUntouched, realByLength = kUntouched;
        EXPECT_EQ(NmeaParseReal(field, length, realByLength), NmeaParseReal(field, real));
        // Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
        EXPECT_EQ(std::memcmp(&real, &realByLength, sizeof real), 0);
        // from_chars accepts neither leading spaces nor a plus sign, so both are stepped over
        // before it is asked for the reference.
        const char* digits = field + std::strspn(field, " +");
        double reference = 0.0;
        // The reference counts only if from_chars used the whole field. A field with +- is left
        // out because dropping the plus would leave from_chars a valid negative number, which
        // NmeaParseReal does not read that way.
        if (const auto [stop, ec] = std::from_chars(digits, field + length, reference);
            ec == std::errc{} && stop == field + length && std::strstr(field, "+-") == nullptr) {
            EXPECT_EQ(std::memcmp(&real, &reference, sizeof real), 0);
        }
        std::int16_t i16 = 0, i16ByLength = 0;
        EXPECT_EQ(NmeaParseInt16(field, length, i16ByLength), NmeaParseInt16(field, i16));
        EXPECT_EQ(i16, i16ByLength);
        std::int8_t i8 = 0, i8ByLength = 0;
        EXPECT_EQ(NmeaParseInt8(field, length, i8ByLength), NmeaParseInt8(field, i8));
        EXPECT_EQ(i8, i8ByLength);
        NMEA_DEG_MIN position{}, positionByLength{};
        EXPECT_EQ(NmeaParseLatitude(field, length, positionByLength), NmeaParseLatitude(field, position));
        EXPECT_EQ(NmeaParseLongitude(field, length, positionByLength), NmeaParseLongitude(field, position));
        EXPECT_EQ(position.minutes, positionByLength.minutes);
        NMEA_UTC time{}, timeByLength{};
        EXPECT_EQ(NmeaParseUtc(field, length, timeByLength), NmeaParseUtc(field, time));
        EXPECT_EQ(time.seconds, timeByLength.seconds);
    }
    // The last field of a line, cut from it by the tokenizer.
    char line[] = "HDT,1.5,274.07";
    char* cursor = line;
    char* field = nullptr;
    int length = 0;
    // The cursor becomes null as soon as the last field is handed out, so the loop ends with field
    // and length still describing 274.07.
    while (cursor != nullptr) {
        length = NmeaNextField(cursor, field, 0);
    }
    double value = 0.0;
    EXPECT_EQ(NmeaParseReal(field, length, value), kNmeaConverted);
    EXPECT_EQ(value, 274.07);
}

// A field read by NmeaParseReal, placed after digits and before its terminator as in a sentence, against
// from_chars: the same bits wherever from_chars reads the whole field, else no full conversion.
void ExpectReadAsFromChars(const std::string& field)
{
    // The eight digits in front make any read before the start of the field change the value. The
    // explicit terminator becomes part of the string, after which start is taken 8 characters in.
    std::string line = "98765432" + field;
    line += '\0';
    const char* start = line.data() + 8;
    const char* end = start + field.size();
    double value = kUntouched;
    const int result = NmeaParseReal(start, int(field.size()), value);
    double reference = 0.0;
    const auto [stop, ec] = std::from_chars(start, end, reference);
    // from_chars may have failed or stopped early, and NmeaParseReal has different codes for those
    // cases, so the check only demands that it does not claim a full conversion.
    if (ec != std::errc{} || stop != end) {
        EXPECT_NE(result, kNmeaConverted) << field;
        return;
    }
    EXPECT_EQ(result, kNmeaConverted) << field;
    EXPECT_EQ(std::memcmp(&value, &reference, sizeof value), 0) << field << ": " << value << " " << reference;
}

TEST(NmeaParseReal, EveryShortFormReadsAsFromChars)
{
    // Seven characters in lengths 1 to 6 give 7 + 49 + 343 + 2401 + 16807 + 117649 = 137256
    // fields. Plus and space are absent because from_chars refuses them at the start.
    constexpr std::string_view kAlphabet = "0379.-e";
    std::vector<std::string> level{""};
    for (int length = 1; length <= 6; ++length) {
        std::vector<std::string> next;
        // Each round extends every string of the previous length by one character, so only one
        // length has to be kept at a time.
        for (const std::string& stem : level) {
            for (const char c : kAlphabet) {
                next.push_back(stem + c);
                ExpectReadAsFromChars(next.back());
            }
        }
        level = std::move(next);
    }
}

// Longer digit runs, a point at every place, with and without sign or a character after them.
TEST(NmeaParseReal, LongDigitRunsReadAsFromChars)
{
    // The prefixes grow to 19 digits, past the point where every integer still has an exact
    // double, so rounding is tested on both sides of that limit.
    const std::string runs[] = {"1234567890123456789", "9999999999999999999", "0000000000000000001",
                                "3715712000000000000", "1000000000000000000", "0102030405060708090"};
    for (const std::string& run : runs) {
        for (std::size_t length = 1; length <= run.size(); ++length) {
            const std::string digits = run.substr(0, length);
            // The point runs from before the first digit to after the last: 12 gives .12, 1.2 and
            // 12. with its point at the end.
            for (std::size_t point = 0; point <= length; ++point) {
                const std::string number = digits.substr(0, point) + "." + digits.substr(point);
                for (const std::string& sign : {"", "-"}) {
                    ExpectReadAsFromChars(sign + digits);
                    ExpectReadAsFromChars(sign + number);
                    ExpectReadAsFromChars(sign + number + "x");
                    ExpectReadAsFromChars(sign + number + "e2");
                }
            }
        }
    }
}

TEST(NmeaParseInt, SixteenAndEightBitTables)
{
    // The accepted ranges are symmetric: -32767 to 32767 and -127 to 127, so -32768 and -128 give
    // -17 although the types could hold them. Values out of range leave the 99 in place instead of
    // wrapping. Unlike the real converter, +-1 is refused outright here.
    const struct
    {
        const char* field;
        int result16;
        int value16;
        int result8;
        int value8;
    } cases[] = {
        {"123", 1, 123, 1, 123},      {"+7", 1, 7, 1, 7},
        {" 42", 1, 42, 1, 42},        {"127", 1, 127, 1, 127},
        {"-127", 1, -127, 1, -127},   {"128", 1, 128, -17, 99},
        {"-128", 1, -128, -17, 99},   {"32767", 1, 32767, -17, 99},
        {"-32768", -17, 99, -17, 99}, {"99999999999999999999999", -17, 99, -17, 99},
        {"12a", 2, 12, 2, 12},        {"1.5", 2, 1, 2, 1},
        {"-a", -3, 99, -3, 99},       {"a1", -3, 99, -3, 99},
        {"", -3, 99, -3, 99},         {"+-1", -3, 99, -3, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::int16_t v16 = 99;
        std::int8_t v8 = 99;
        EXPECT_EQ(NmeaParseInt16(c.field, v16), c.result16);
        EXPECT_EQ(v16, c.value16);
        EXPECT_EQ(NmeaParseInt8(c.field, v8), c.result8);
        EXPECT_EQ(v8, c.value8);
    }
}

TEST(NmeaParseHexByte, Table)
{
    // A 0x prefix is optional; 0x alone reads its 0 and leaves the x over, hence 2. No sign is
    // accepted, and 100 is one more than a byte can hold.
    const struct
    {
        const char* field;
        int result;
        int value;
    } cases[] = {
        {"FF", 1, 255}, {"ff", 1, 255},   {"0A", 1, 10},
        {" 7", 1, 7},   {"0x1F", 1, 31},  {"0x", 2, 0},
        {"1G", 2, 1},   {"100", -17, 99}, {"FFFFFFFFFFFFFFFFFFFFFFFF", -17, 99},
        {"G1", -3, 99}, {"-1", -3, 99},   {"", -3, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::uint8_t value = 99;
        EXPECT_EQ(NmeaParseHexByte(c.field, value), c.result);
        EXPECT_EQ(value, c.value);
    }
}

TEST(NmeaParseStatus, OnlyCapitalAOrV)
{
    // Only the first character is looked at, so AV gives A with a full result, and a leading space
    // is not skipped.
    const struct
    {
        const char* field;
        int result;
        char value;
    } cases[] = {
        {"A", 1, 'A'},  {"V", 1, 'V'},   {"AV", 1, 'A'}, {"a", -3, '?'},
        {"v", -3, '?'}, {" A", -3, '?'}, {"", -3, '?'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        char value = '?';
        EXPECT_EQ(NmeaParseStatus(c.field, value), c.result);
        EXPECT_EQ(value, c.value);
    }
}

TEST(NmeaParsePosition, LatitudeAndLongitudeTables)
{
    // Latitude needs exactly four digits before the point, two of them degrees, and longitude five
    // with three for degrees: 12345.6 is 123 degrees and 45.6 minutes. A wrong digit count or a
    // sign gives -3 and keeps the 7 and 7.0. A range error gives -14 but still stores what was
    // read, as with 91 degrees. When the minutes overflow, as in 4807.1e999, the degrees are
    // stored and the minutes become 0.
    const struct
    {
        bool latitude;
        const char* field;
        int result;
        int degrees;
        double minutes;
    } cases[] = {
        {true, "4807.038", 1, 48, 7.038},   {true, "4807", 1, 48, 7.0},
        {true, " 4807.038", 1, 48, 7.038},  {true, "4807.038x", 2, 48, 7.038},
        {true, "9000.000", 1, 90, 0.0},     {true, "9100.000", -14, 91, 0.0},
        {true, "8960.0", -14, 89, 60.0},    {true, "9000.1", -14, 90, 0.1},
        {true, "48070.38", -3, 7, 7.0},     {true, "480", -3, 7, 7.0},
        {true, "48a7.0", -3, 7, 7.0},       {true, "", -3, 7, 7.0},
        {true, "4807.1e999", -14, 48, 0.0}, {false, "01131.000", 1, 11, 31.0},
        {false, "12345.6x", 2, 123, 45.6},  {false, "18000.0", 1, 180, 0.0},
        {false, "18100.0", -14, 181, 0.0},  {false, "1131.000", -3, 7, 7.0},
        {false, "-1131.00", -3, 7, 7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        NMEA_DEG_MIN position{7, 7.0};
        EXPECT_EQ(c.latitude ? NmeaParseLatitude(c.field, position) : NmeaParseLongitude(c.field, position),
                  c.result);
        EXPECT_EQ(position.degrees, c.degrees);
        EXPECT_DOUBLE_EQ(position.minutes, c.minutes);
    }
}

TEST(NmeaParseUtc, Table)
{
    // Six digits must come before any fraction. 240000 is accepted as the end of the day, but one
    // minute later is out of range, and so is second 60. As with positions, -14 stores the parts
    // while -3 leaves the earlier time alone.
    const struct
    {
        const char* field;
        int result;
        int hours;
        int minutes;
        double seconds;
    } cases[] = {
        {"123519", 1, 12, 35, 19.0},  {"123519.25", 1, 12, 35, 19.25},
        {" 123519", 1, 12, 35, 19.0}, {"123519.5Z", 2, 12, 35, 19.5},
        {"000000", 1, 0, 0, 0.0},     {"240000", 1, 24, 0, 0.0},
        {"240100", -14, 24, 1, 0.0},  {"250000", -14, 25, 0, 0.0},
        {"126000", -14, 12, 60, 0.0}, {"123560", -14, 12, 35, 60.0},
        {"1235", -3, 7, 7, 7.0},      {"12351a", -3, 7, 7, 7.0},
        {"1235190", -3, 7, 7, 7.0},   {"", -3, 7, 7, 7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        NMEA_UTC time{7, 7, 7.0};
        EXPECT_EQ(NmeaParseUtc(c.field, time), c.result);
        EXPECT_EQ(time.hours, c.hours);
        EXPECT_EQ(time.minutes, c.minutes);
        EXPECT_DOUBLE_EQ(time.seconds, c.seconds);
    }
}

// A null pointer has its own result code and must be caught before the destination is touched, so
// the starting values are read back at the end.
TEST(NmeaConverters, NullFieldLeavesTheDestination)
{
    double real = 1.0;
    std::int16_t i16 = 1;
    std::int8_t i8 = 1;
    std::uint8_t byte = 1;
    char status = 'x';
    NMEA_DEG_MIN position{1, 1.0};
    NMEA_UTC time{1, 1, 1.0};
    char text[4] = "abc";
    EXPECT_EQ(NmeaParseReal(nullptr, real), kNmeaNullField);
    EXPECT_EQ(NmeaParseInt16(nullptr, i16), kNmeaNullField);
    EXPECT_EQ(NmeaParseInt8(nullptr, i8), kNmeaNullField);
    EXPECT_EQ(NmeaParseHexByte(nullptr, byte), kNmeaNullField);
    EXPECT_EQ(NmeaParseStatus(nullptr, status), kNmeaNullField);
    EXPECT_EQ(NmeaParseLatitude(nullptr, position), kNmeaNullField);
    EXPECT_EQ(NmeaParseLongitude(nullptr, position), kNmeaNullField);
    EXPECT_EQ(NmeaParseUtc(nullptr, time), kNmeaNullField);
    EXPECT_EQ(NmeaParseText(nullptr, text, 3), kNmeaNullField);
    EXPECT_EQ(real, 1.0);
    EXPECT_EQ(i16, 1);
    EXPECT_EQ(byte, 1);
    EXPECT_EQ(status, 'x');
    EXPECT_EQ(position.degrees, 1);
    EXPECT_EQ(time.hours, 1);
    EXPECT_STREQ(text, "abc");
}

TEST(NmeaParseText, CutsAndTerminatesWithinItsBound)
{
    const std::string longField(70, 'L');
    char text[61];
    std::memset(text, '#', sizeof text);
    // The bound of 59 excludes the terminator, so 60 bytes are used and text[60] must keep its
    // marker. Cutting 70 characters down to 59 still counts as a full conversion.
    EXPECT_EQ(NmeaParseText(longField.c_str(), text, 59), 1);
    EXPECT_EQ(std::string(text), std::string(59, 'L'));
    EXPECT_EQ(text[60], '#');

    std::memset(text, '#', sizeof text);
    EXPECT_EQ(NmeaParseText("abc", text, 59), 1);
    EXPECT_STREQ(text, "abc");
    // The rest of the destination is filled with zeros up to index 59, so nothing from an earlier,
    // longer text remains behind abc.
    EXPECT_EQ(std::string(text, 60), std::string("abc") + std::string(57, '\0'));
    EXPECT_EQ(text[60], '#');
}

} // namespace
