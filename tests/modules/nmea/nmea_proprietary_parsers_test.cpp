/*
 * Checks the parsers for several proprietary sentences by running whole lines through ParseLine
 * and comparing the returned result with the filled record. A result of 0 or more counts the items
 * stored and the valid mask says which they are, so an empty or unreadable field costs its bit but
 * does not end the parse. A result of -12 means that required fields ran out or the address was
 * refused. Entries that were never stored are expected to be 0 because ParseLine starts from a
 * zeroed record.
 */
#include "modules/nmea/nmea_parsers.h"
#include "modules/nmea/nmea_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<int> Bytes(const NMEA_HEX_DATA& data)
{
    return {data.bytes, data.bytes + 8};
}

TEST(ParseHex8, FieldsLandInTheirFixedBytes)
{
    const auto p = ParseLine(ParseHex8, "PSAEBAR,01,02,03,04,05,06,07,08");
    EXPECT_EQ(p.result, 8);
    EXPECT_EQ(p.data.valid, 0xFF);
    // The fourth field goes to byte 5, the fifth to byte 3 and the seventh to byte 4.
    EXPECT_EQ(Bytes(p.data), (std::vector<int>{1, 2, 3, 5, 7, 4, 6, 8}));

    const auto damaged = ParseLine(ParseHex8, "PSAEBAR,01,ZZ,100,,FF");
    EXPECT_EQ(damaged.result, 2);
    // Mask bits follow the byte and not the field: FF is the fifth field but lands in byte 3,
    // giving bits 0 and 3.
    EXPECT_EQ(damaged.data.valid, 0x09);
    EXPECT_EQ(Bytes(damaged.data), (std::vector<int>{1, 0, 0, 255, 0, 0, 0, 0}));

    // Two data fields must be present, though both may be empty. A star ends the data, so the 02
    // behind it does not count.
    const struct
    {
        const char* sentence;
        int result;
    } cases[] = {
        {"PSAEBAR", -12}, {"PSAEBAR,01", -12},  {"PSAEBAR,01*3A,02", -12},
        {"PSAEBAR,,", 0}, {"PSAEBAR,01,02", 2}, {"PSAEBAR,01,02,03,04,05,06,07,08,09", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(ParseLine(ParseHex8, c.sentence).result, c.result);
    }
}

TEST(ParseHex5, FiveBytesInOrder)
{
    const auto p = ParseLine(ParseHex5, "PSAEBAS,0A,0B,0C,0D,0E,0F");
    EXPECT_EQ(p.result, 5);
    EXPECT_EQ(p.data.valid, 0x1F);
    EXPECT_EQ(Bytes(p.data), (std::vector<int>{10, 11, 12, 13, 14, 0, 0, 0}));
    EXPECT_EQ(ParseLine(ParseHex5, "PSAEBAS,0A,,0C").data.valid, 0x05);
    EXPECT_EQ(ParseLine(ParseHex5, "PSAEBAS,0A").result, -12);
}

TEST(ParseValues, EveryFieldMustBeThere)
{
    const auto p = ParseLine(ParseValues9, "PNAPA,1,2,3,4,,6,7,8,-9.5");
    EXPECT_EQ(p.result, 8);
    EXPECT_EQ(p.data.valid, 0x1EF);
    EXPECT_EQ(p.data.values[8], -9.5);
    EXPECT_EQ(p.data.values[4], 0.0);

    // Running out of fields gives -12, yet the eight values read before that stay stored and
    // flagged as 0xFF.
    const struct
    {
        int (*parser)(char*, NMEA_VALUES_DATA&);
        const char* sentence;
        int result;
        unsigned valid;
    } cases[] = {
        {ParseValues9, "PNAPA,1,2,3,4,5,6,7,8", -12, 0xFF},
        {ParseValues8, "PNAPA2,1,2,3,4,5,6,7,8", 8, 0xFF},
        {ParseValues8, "PNAPA2,,,,,,,,", 0, 0},
        {ParseValues8, "PNAPA2,a,2,b,4,c,6,d,8,9", 4, 0xAA},
        {ParseValues9, "PNAPA", -12, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        const auto parsed = ParseLine(c.parser, c.sentence);
        EXPECT_EQ(parsed.result, c.result);
        EXPECT_EQ(parsed.data.valid, c.valid);
    }
}

TEST(ParsePabb, TextForm)
{
    const auto p = ParseLine(ParsePabbText, "PABBD,123456,0110100001");
    EXPECT_EQ(p.result, 3);
    EXPECT_EQ(p.data.valid, 0x07);
    EXPECT_EQ(p.data.address, 'D');
    EXPECT_EQ(p.data.time.minutes, 34);
    EXPECT_STREQ(p.data.text, "0110100001");

    const auto full = ParseLine(ParsePabbText, "PABBD,123456," + std::string(64, '1'));
    EXPECT_EQ(full.result, 3);
    EXPECT_EQ(full.data.text, std::string(64, '1'));

    // Bit 0x01 is the time, 0x02 the address and 0x04 the text. A text of 65 characters is dropped
    // whole, not cut to 64.
    const struct
    {
        std::string sentence;
        int result;
        unsigned valid;
    } cases[] = {
        {"PABBD,123456," + std::string(65, '1'), 2, 0x03},
        {"PABBD,,0101", 2, 0x06},
        {"PABBD,123456", 2, 0x03},
        {"PABBD", 1, 0x02},
        {"PABBDD,123456,0101", -12, 0},
        {"PABB,123456,0101", -12, 0},
        {"PABBd,123456,0101", -12, 0},
        {"", -12, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence);
        const auto parsed = ParseLine(ParsePabbText, c.sentence);
        EXPECT_EQ(parsed.result, c.result);
        EXPECT_EQ(parsed.data.valid, c.valid);
    }
    // A refused address is still stored, but without its valid bit.
    EXPECT_EQ(ParseLine(ParsePabbText, "PABBd,1").data.address, 'd');
}

TEST(ParsePabb, ValueForm)
{
    const auto p = ParseLine(ParsePabbValues, "PABBC,123456,1.5,,2.5*1A,3.5");
    EXPECT_EQ(p.result, 4);
    // Value bits start at 0x04, so the empty second value leaves 0x08 clear.
    EXPECT_EQ(p.data.valid, 0x01 | 0x02 | 0x04 | 0x10);
    EXPECT_EQ(p.data.values[0], 1.5);
    EXPECT_EQ(p.data.values[2], 2.5);

    const auto eleven = ParseLine(ParsePabbValues, "PABBC,123456,0,1,2,3,4,5,6,7,8,9,10");
    // Time, address and ten values make 12; the eleventh value is ignored.
    EXPECT_EQ(eleven.result, 12);
    EXPECT_EQ(eleven.data.valid, 0x0FFF);
    EXPECT_EQ(eleven.data.values[9], 9.0);

    EXPECT_EQ(ParseLine(ParsePabbValues, "PABBC,bad,1").result, 2);
    EXPECT_EQ(ParseLine(ParsePabbValues, "PABB1,123456,1").result, -12);
}

} // namespace
