/*
 * Calls the sentence parsers directly and checks what they return and what they put into their
 * records. A parser returns how many fields it reached, empty and unreadable ones included, or -12
 * when nothing follows the name, and sets bits in the record's valid word for what it could read.
 * As a rule a test checks one full sentence closely and then runs short or damaged ones through
 * ExpectTable. The last test only checks that results and texts keep within their bounds.
 */
#include "modules/nmea/nmea_parsers.h"
#include "modules/nmea/nmea_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Case
{
    const char* sentence;
    // What counts as a field differs: GGA takes a coordinate and its hemisphere letter as one,
    // while DBT counts each unit letter by itself.
    int result;
    // One bit per value, lowest first, as a rule in the order of the fields; MWV and RSA order
    // them differently.
    unsigned valid;
};

// Result and validity word of each sentence.
template <class R> void ExpectTable(int (*parser)(char*, R&), std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        // R is deduced from the parser's second parameter. The parser wants a writable char*,
        // which a literal is not, so the sentence goes through ParseLine, which returns result and
        // record together.
        const NmeaParsed<R> parsed = ParseLine(parser, c.sentence);
        EXPECT_EQ(parsed.result, c.result);
        EXPECT_EQ(parsed.data.valid, c.valid);
    }
}

TEST(ParseGga, RecordedSentences)
{
    // 0xFF is eight readable values, from time to geoidal; age and station are empty, leaving bits
    // 8 and 9 clear, though the result counts them.
    const auto p = ParseLine(ParseGga, "GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47");
    EXPECT_EQ(p.result, 10);
    EXPECT_EQ(p.data.valid, 0xFF);
    EXPECT_EQ(p.data.time.hours, 12);
    EXPECT_EQ(p.data.time.minutes, 35);
    EXPECT_EQ(p.data.time.seconds, 19.0);
    EXPECT_EQ(p.data.latitude.degrees, 48);
    EXPECT_DOUBLE_EQ(p.data.latitude.minutes, 7.038);
    EXPECT_EQ(p.data.northSouth, 'N');
    EXPECT_EQ(p.data.longitude.degrees, 11);
    EXPECT_DOUBLE_EQ(p.data.longitude.minutes, 31.0);
    EXPECT_EQ(p.data.eastWest, 'E');
    EXPECT_EQ(p.data.quality, 1);
    EXPECT_EQ(p.data.satellites, 8);
    EXPECT_EQ(p.data.hdop, 0.9);
    EXPECT_EQ(p.data.altitude, 545.4);
    EXPECT_EQ(p.data.geoidal, 46.9);

    // With age and station filled in, all ten bits are set, 0x3FF. The station 0031 reads as
    // decimal 31, and the checksum after * is not part of it.
    const auto dgps =
        ParseLine(ParseGga, "GPGGA,002153.000,3342.6618,S,11751.3858,W,2,10,1.2,27.0,M,-34.2,M,2.0,0031*4F");
    EXPECT_EQ(dgps.result, 10);
    EXPECT_EQ(dgps.data.valid, 0x3FF);
    EXPECT_EQ(dgps.data.age, 2.0);
    EXPECT_EQ(dgps.data.station, 31);
    EXPECT_EQ(dgps.data.geoidal, -34.2);
}

TEST(ParseGga, DamagedAndShortSentences)
{
    // A hemisphere field that is empty or two letters long spoils the latitude: 0x05 keeps time
    // and longitude. A sentence that ends before the letter keeps it. 0xEF lacks bit 4 because the
    // satellite count needs two digits and is 8. 0xE0 has lost the five fields with letters among
    // the digits, 0xF9 the 91 degrees of latitude and 181 of longitude. In the last row * ends the
    // sentence in the seventh field.
    ExpectTable(ParseGga,
                {
                    {"GPGGA", -12, 0},
                    {"GPGGA*47", -12, 0},
                    {"GPGGA,", 1, 0},
                    {"GPGGA,123519", 1, 0x01},
                    {"GPGGA,123519,4807.038", 2, 0x03},
                    {"GPGGA,123519,4807.038,N", 2, 0x03},
                    {"GPGGA,123519,4807.038,,01131.000,E", 3, 0x05},
                    {"GPGGA,123519,4807.038,NN,01131.000,E", 3, 0x05},
                    {"GPGGA,123519,4807.038,N,01131.000", 3, 0x07},
                    {"GPGGA,092750.000,5321.6802,N,00630.3372,W,1,8,1.03,61.7,M,55.2,M,,*76", 10, 0xEF},
                    {"GPGGA,12a519,48O7.038,N,0113l.000,E,l,O8,0.9,545.4,M,46.9,M,,", 10, 0xE0},
                    {"GPGGA,123519,9100.000,N,18100.000,E,1,08,0.9,545.4,M,46.9,M,,", 10, 0xF9},
                    {"GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M*47,46.9,M,,", 7, 0x7F},
                });
    const auto p = ParseLine(ParseGga, "GPGGA,123519,4807.038");
    EXPECT_EQ(p.data.northSouth, 0);
}

TEST(ParseGll, Table)
{
    const auto p = ParseLine(ParseGll, "GPGLL,4916.45,N,12311.12,W,225444,A,A*5C");
    EXPECT_EQ(p.result, 5);
    EXPECT_EQ(p.data.valid, 0x1F);
    EXPECT_EQ(p.data.latitude.degrees, 49);
    EXPECT_DOUBLE_EQ(p.data.latitude.minutes, 16.45);
    EXPECT_EQ(p.data.northSouth, 'N');
    EXPECT_EQ(p.data.longitude.degrees, 123);
    EXPECT_EQ(p.data.eastWest, 'W');
    EXPECT_EQ(p.data.time.hours, 22);
    EXPECT_EQ(p.data.status, 'A');
    EXPECT_EQ(p.data.mode, 'A');
    // An empty and a doubled hemisphere letter cost both coordinates, leaving time and status,
    // 0x04 + 0x08 = 0x0C. Bare commas reach the end with nothing valid.
    ExpectTable(ParseGll, {
                              {"GPGLL", -12, 0},
                              {"GPGLL,4916.45", 1, 0x01},
                              {"GPGLL,4916.45,N", 1, 0x01},
                              {"GPGLL,4916.45,N,12311.12", 2, 0x03},
                              {"GPGLL,4916.45,N,12311.12,W,225444,A", 4, 0x0F},
                              {"GPGLL,4916.45,,12311.12,WW,225444,V,", 5, 0x0C},
                              {"GPGLL,,,,,,,", 5, 0},
                          });
}

TEST(ParseGns, Table)
{
    // Ten fields but up to eleven bits: the mode field fills two, one letter each for gpsMode and
    // glonassMode. Nine are set here because the last two fields are empty.
    const auto p =
        ParseLine(ParseGns, "GNGNS,014035.00,4332.69262,S,17235.48549,E,RR,13,0.9,25.63,11.24,,*70");
    EXPECT_EQ(p.result, 10);
    EXPECT_EQ(p.data.valid, 0x1FF);
    EXPECT_EQ(p.data.northSouth, 'S');
    EXPECT_EQ(p.data.gpsMode, 'R');
    EXPECT_EQ(p.data.glonassMode, 'R');
    EXPECT_EQ(p.data.satellites, 13);
    EXPECT_EQ(p.data.geoidal, 11.24);
    const auto modes =
        ParseLine(ParseGns, "GPGNS,112257.00,3844.24011,N,00908.43828,W,AND,10,1.4,19.0,51.0,1.5,0025");
    EXPECT_EQ(modes.data.gpsMode, 'A');
    EXPECT_EQ(modes.data.glonassMode, 'N');
    EXPECT_EQ(modes.data.valid, 0x7FF);
    EXPECT_EQ(modes.data.station, 25.0);
    // Unlike in GGA, a coordinate without its hemisphere letter is not valid even when the
    // sentence ends there: the second row keeps only the time, 0x01. In the last row 7 is one
    // digit and x no number, so 0x07 is time and position.
    ExpectTable(ParseGns, {
                              {"GNGNS", -12, 0},
                              {"GNGNS,014035.00,4332.69262", 2, 0x01},
                              {"GNGNS,014035.00,4332.69262,S", 2, 0x03},
                              {"GNGNS,014035.00,4332.69262,S,17235.48549", 3, 0x03},
                              {"GNGNS,014035.00,4332.69262,S,17235.48549,E,A", 4, 0x0F},
                              {"GNGNS,014035.00,4332.69262,S,17235.48549,E,,7,x,,,,", 10, 0x07},
                          });
}

TEST(ParseZda, Table)
{
    const auto p = ParseLine(ParseZda, "GPZDA,201530.00,04,07,2002,00,00*60");
    EXPECT_EQ(p.result, 6);
    EXPECT_EQ(p.data.valid, 0x3F);
    EXPECT_EQ(p.data.day, 4);
    EXPECT_EQ(p.data.month, 7);
    EXPECT_EQ(p.data.year, 2002);
    // 0x25 is time, month and the last field. The day needs two digits and the year four, so 4 and
    // 02 are turned down, and so is the signed -05.
    ExpectTable(ParseZda, {
                              {"GPZDA", -12, 0},
                              {"GPZDA,201530.00,04,07", 3, 0x07},
                              {"GPZDA,201530.00,4,07,02,-05,30", 6, 0x25},
                          });
}

TEST(ParseHdg, HeadingsAreDerivedOnlyFromASensorHeading)
{
    // Three fields but five bits: bits 3 and 4 belong to the magnetic and true heading, which the
    // parser works out. West counts as negative: 98.3 + 0.0 = 98.3, then 98.3 - 12.6 = 85.7.
    const auto p = ParseLine(ParseHdg, "HCHDG,98.3,0.0,E,12.6,W*57");
    EXPECT_EQ(p.result, 3);
    EXPECT_EQ(p.data.valid, 0x1F);
    EXPECT_EQ(p.data.heading, 98.3);
    EXPECT_EQ(p.data.variation, -12.6);
    EXPECT_DOUBLE_EQ(p.data.magnetic, 98.3);
    EXPECT_DOUBLE_EQ(p.data.trueHeading, 85.7);

    const auto east = ParseLine(ParseHdg, "HCHDG,101.1,2.0,W,3.0,E");
    EXPECT_DOUBLE_EQ(east.data.magnetic, 99.1);
    EXPECT_DOUBLE_EQ(east.data.trueHeading, 102.1);

    // Empty corrections count as 0, so both headings equal the sensor's; 0x19 is bits 0, 3 and 4,
    // without deviation and variation.
    const auto bare = ParseLine(ParseHdg, "HCHDG,101.1,,,,");
    EXPECT_EQ(bare.data.valid, 0x19);
    EXPECT_EQ(bare.data.magnetic, 101.1);
    EXPECT_EQ(bare.data.trueHeading, 101.1);

    // The true heading builds on the magnetic one: a deviation with an empty letter gives neither,
    // though a good variation follows, 0x05. If only the variation lacks its letter, the magnetic
    // heading remains, 0x0B, or 0x0F where the sentence ends right after the variation.
    ExpectTable(ParseHdg, {
                              {"HCHDG", -12, 0},
                              {"HCHDG,101.1", 1, 0x01},
                              {"HCHDG,101.1,2.0", 2, 0x03},
                              {"HCHDG,101.1,2.0,E", 2, 0x0B},
                              {"HCHDG,101.1,2.0,E,3.0", 3, 0x0F},
                              {"HCHDG,101.1,,,7.1,W*3C", 3, 0x1D},
                              // A deviation or variation without its direction has no known sign.
                              {"HCHDG,101.1,2.0,,3.0,E", 3, 0x05},
                              {"HCHDG,101.1,2.0,E,3.0,", 3, 0x0B},
                              {"HCHDG,101.1,x,E,3.0,E", 3, 0x05},
                              // Corrections alone derive nothing.
                              {"HCHDG,,2.0,E,3.0,E", 3, 0x06},
                              {"HCHDG,,,,3.0,E", 3, 0x04},
                              {"HCHDG,abc,,,,", 3, 0},
                          });
}

TEST(ParseDbt, UnitLettersMustFollowEachDepth)
{
    const auto p = ParseLine(ParseDbt, "SDDBT,7.8,f,2.4,M,1.3,F*0D");
    EXPECT_EQ(p.result, 6);
    EXPECT_EQ(p.data.valid, 0x07);
    EXPECT_EQ(p.data.feet, 7.8);
    EXPECT_EQ(p.data.metres, 2.4);
    EXPECT_EQ(p.data.fathoms, 1.3);
    // Both parsers fit one list only because they take the same record type. They do not check the
    // name in the sentence, so SDDBT serves for either.
    for (auto parser : {ParseDbt, ParseDbkDbs}) {
        // Parsing stops at a wrong or missing unit letter: 7.8,M gives 1, and f after 2.4 gives 3
        // with the metres already accepted. An empty depth with its letter is passed over, 0x06.
        ExpectTable(parser, {
                                {"SDDBT", -12, 0},
                                {"SDDBT,7.8", 1, 0x01},
                                {"SDDBT,7.8,,2.4,M", 1, 0x01},
                                {"SDDBT,7.8,M,2.4,M", 1, 0x01},
                                {"SDDBT,7.8,f", 2, 0x01},
                                {"SDDBT,7.8,f,2.4,M", 4, 0x03},
                                {"SDDBT,7.8,f,2.4,f,1.3,F", 3, 0x03},
                                {"SDDBT,,f,2.4,M,1.3,F", 6, 0x06},
                            });
    }
}

TEST(ParseDpt, Table)
{
    const auto p = ParseLine(ParseDpt, "SDDPT,76.1,-0.5,100*4D");
    EXPECT_EQ(p.data.depth, 76.1);
    EXPECT_EQ(p.data.offset, -0.5);
    EXPECT_EQ(p.data.range, 100.0);
    ExpectTable(ParseDpt, {
                              {"SDDPT,76.1,-0.5,100*4D", 3, 0x07},
                              {"IIDPT,3.6,0.0", 2, 0x03},
                              {"IIDPT,,0.5", 2, 0x02},
                              {"IIDPT", -12, 0},
                              {"IIDPT,7 6,--,", 3, 0},
                          });
}

TEST(ParseHdt, Table)
{
    const auto p = ParseLine(ParseHdt, "HEHDT,274.07,T*03");
    EXPECT_EQ(p.data.heading, 274.07);
    // 27x.5 is refused as a whole, not read as 27.
    ExpectTable(ParseHdt, {
                              {"HEHDT,274.07,T*03", 1, 0x01},
                              {"HEHDT,,T", 1, 0},
                              {"HEHDT,abc,T", 1, 0},
                              {"HEHDT,27x.5,T", 1, 0},
                              {"HEHDT", -12, 0},
                          });
}

TEST(ParseMwv, Table)
{
    const auto p = ParseLine(ParseMwv, "IIMWV,214.8,R,0.1,K,A*28");
    EXPECT_EQ(p.data.angle, 214.8);
    EXPECT_EQ(p.data.reference, 'R');
    EXPECT_EQ(p.data.speed, 0.1);
    EXPECT_EQ(p.data.unit, 'K');
    EXPECT_EQ(p.data.status, 'A');
    // The bits do not follow the fields: speed is bit 1 and reference bit 2. So 0x1C is reference,
    // unit and status without numbers, and 0x03 is angle and speed, with RT, the empty unit and
    // the small a refused.
    ExpectTable(ParseMwv, {
                              {"IIMWV,214.8,R,0.1,K,A*28", 5, 0x1F},
                              {"IIMWV,,R,,K,V", 5, 0x1C},
                              {"IIMWV,214.8,RT,0.1,,a", 5, 0x03},
                              {"IIMWV,214.8,R,0.1", 3, 0x07},
                              {"IIMWV", -12, 0},
                          });
}

TEST(ParseVtg, UnitLettersArePassedOver)
{
    const auto p = ParseLine(ParseVtg, "GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A");
    EXPECT_EQ(p.data.courseTrue, 54.7);
    EXPECT_EQ(p.data.courseMagnetic, 34.4);
    EXPECT_EQ(p.data.knots, 5.5);
    EXPECT_EQ(p.data.kmh, 10.2);
    EXPECT_EQ(p.data.mode, 'A');
    // The letters T, M, N and K are skipped without counting, so the full sentence gives 5. In the
    // fifth row * ends the sentence after the first course.
    ExpectTable(ParseVtg, {
                              {"GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,A", 5, 0x1F},
                              {"GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48", 4, 0x0F},
                              {"GPVTG,054.7,T,,M,005.5,N,010.2,K,A", 5, 0x1D},
                              {"GPVTG,054.7,T,034.4", 2, 0x03},
                              {"GPVTG,054.7*48,T,034.4,M", 1, 0x01},
                              {"GPVTG", -12, 0},
                          });
}

TEST(ParseVhw, Table)
{
    const auto p = ParseLine(ParseVhw, "IIVHW,245.1,T,245.2,M,10.1,N,18.7,K");
    EXPECT_EQ(p.data.headingMagnetic, 245.2);
    EXPECT_EQ(p.data.kmh, 18.7);
    ExpectTable(ParseVhw, {
                              {"IIVHW,245.1,T,245.2,M,10.1,N,18.7,K", 4, 0x0F},
                              {"IIVHW,,T,,M,10.1,N", 3, 0x04},
                              {"IIVHW,245.1,T", 1, 0x01},
                              {"IIVHW", -12, 0},
                          });
}

TEST(ParseRot, StatusOnlyWithARate)
{
    const auto p = ParseLine(ParseRot, "HEROT,-2.3,A*1F");
    EXPECT_EQ(p.data.rate, -2.3);
    EXPECT_EQ(p.data.status, 'A');
    ExpectTable(ParseRot, {
                              {"HEROT,-2.3,A*1F", 2, 0x03},
                              {"HEROT,,A", 2, 0},
                              {"HEROT,3.5", 1, 0x01},
                              {"HEROT", -12, 0},
                          });
}

TEST(ParseRsa, Table)
{
    const auto p = ParseLine(ParseRsa, "IIRSA,10.5,A,-5.2,V");
    EXPECT_EQ(p.data.starboard, 10.5);
    EXPECT_EQ(p.data.port, -5.2);
    EXPECT_EQ(p.data.portStatus, 'V');
    // Bits 0 and 1 are the two angles, bits 2 and 3 their statuses: 0x05 is the starboard angle
    // with its status.
    ExpectTable(ParseRsa, {
                              {"IIRSA,10.5,A,-5.2,V", 4, 0x0F},
                              {"IIRSA,10.5,A,,", 4, 0x05},
                              {"IIRSA,10.5", 1, 0x01},
                              {"IIRSA", -12, 0},
                          });
}

TEST(ParseVbw, StatusesNeedOneOfTheirSpeeds)
{
    const auto p = ParseLine(ParseVbw, "IIVBW,12.3,0.1,A,12.5,0.2,A,0.3,A,0.4,A");
    EXPECT_EQ(p.data.waterLongitudinal, 12.3);
    EXPECT_EQ(p.data.sternGround, 0.4);
    EXPECT_EQ(p.data.sternGroundStatus, 'A');
    // In the second row the A after two empty speeds is dropped while the V after 12.5 counts:
    // bits 3 and 5, 0x28. In the third row three statuses fall away with their speeds, leaving
    // 0x07.
    ExpectTable(ParseVbw, {
                              {"IIVBW,12.3,0.1,A,12.5,0.2,A,0.3,A,0.4,A", 10, 0x3FF},
                              {"IIVBW,,,A,12.5,,V", 6, 0x28},
                              {"IIVBW,12.3,-0.1,A,,,A,,A,,A", 10, 0x07},
                              {"IIVBW,12.3,0.1,A,12.5,0.2,A*7C", 6, 0x3F},
                              {"IIVBW", -12, 0},
                          });
}

TEST(ParseRpm, Table)
{
    const auto p = ParseLine(ParseRpm, "IIRPM,S,1,1200.5,85.0,A");
    EXPECT_EQ(p.data.source, 'S');
    EXPECT_EQ(p.data.number, 1);
    EXPECT_EQ(p.data.speed, 1200.5);
    EXPECT_EQ(p.data.pitch, 85.0);
    // The number takes one digit: 12 is refused, and 0x11 is source and status.
    ExpectTable(ParseRpm, {
                              {"IIRPM,S,1,1200.5,85.0,A", 5, 0x1F},
                              {"IIRPM,E,12,,,V", 5, 0x11},
                              {"IIRPM,E,2,-80", 3, 0x07},
                              {"IIRPM", -12, 0},
                          });
}

TEST(ParseHtcHtd, Table)
{
    const char* htc = "IIHTC,V,10.0,L,M,R,20.0,5.0,0.5,30.0,120.0,0.1,125.0,T";
    const auto p = ParseLine(ParseHtc, htc);
    EXPECT_EQ(p.data.overrideStatus, 'V');
    EXPECT_EQ(p.data.rudderAngle, 10.0);
    EXPECT_EQ(p.data.rudderDirection, 'L');
    EXPECT_EQ(p.data.rudderLimit, 20.0);
    EXPECT_EQ(p.data.track, 125.0);
    EXPECT_EQ(p.data.headingReference, 'T');
    ExpectTable(ParseHtc, {
                              {htc, 13, 0x1FFF},
                              {"IIHTC,A,10.0,L,M,R,20.0", 6, 0x3F},
                              {"IIHTC,,,,,,,,,,,,,", 13, 0},
                              {"IIHTC", -12, 0},
                          });
    // HTD is read as HTC with four fields more, 13 + 4 = 17, so the valid word needs 17 bits, more
    // than a 16-bit word holds.
    const auto d = ParseLine(ParseHtd, std::string(htc) + ",A,A,V,123.4");
    EXPECT_EQ(d.result, 17);
    EXPECT_EQ(d.data.valid, 0x1FFFFu);
    EXPECT_EQ(d.data.rudderLimit, 20.0);
    EXPECT_EQ(d.data.offTrackStatus, 'V');
    EXPECT_EQ(d.data.vesselHeading, 123.4);
    // The HTC text passes through ParseHtd as well, since the name is not checked. In the second
    // row x is the fifteenth field, so bit 14 is missing: 0xFFFF - 0x4000 = 0xBFFF.
    ExpectTable(ParseHtd, {
                              {htc, 13, 0x1FFF},
                              {"IIHTD,V,10.0,L,M,R,20.0,5.0,0.5,30.0,120.0,0.1,125.0,T,A,x,V", 16, 0xBFFF},
                          });
}

TEST(ParseDtm, SignedOffsets)
{
    const auto p = ParseLine(ParseDtm, "GPDTM,999,A,0.12,S,1.5,W,2.0,W72");
    EXPECT_EQ(p.result, 6);
    EXPECT_EQ(p.data.valid, 0x3F);
    EXPECT_STREQ(p.data.localDatum, "999");
    EXPECT_EQ(p.data.subdivision, 'A');
    EXPECT_EQ(p.data.latitudeOffset, -0.12);
    EXPECT_EQ(p.data.longitudeOffset, -1.5);
    EXPECT_STREQ(p.data.referenceDatum, "W72");
    // 0x3D lacks the empty subdivision, bit 1. An offset with an empty letter field is dropped,
    // but one at the very end of the sentence stays, 0x0C; in that row W840 is too long for a
    // datum.
    ExpectTable(ParseDtm, {
                              {"GPDTM,W84,,0.0,N,0.0,E,0.0,W84*6F", 6, 0x3D},
                              {"GPDTM,W84,,0.12,,1.5,E,,", 6, 0x09},
                              {"GPDTM,W840,,0.12,N,1.5", 4, 0x0C},
                              {"GPDTM,W84", 1, 0x01},
                              {"GPDTM", -12, 0},
                          });
}

TEST(ParseAlr, Table)
{
    const auto p = ParseLine(ParseAlr, "IIALR,134553.00,003,A,V,Main engine low oil pressure*4B");
    EXPECT_EQ(p.result, 5);
    EXPECT_EQ(p.data.valid, 0x1F);
    EXPECT_EQ(p.data.time.hours, 13);
    EXPECT_EQ(p.data.number, 3);
    EXPECT_EQ(p.data.condition, 'A');
    EXPECT_EQ(p.data.acknowledged, 'V');
    EXPECT_STREQ(p.data.text, "Main engine low oil pressure");
    // The number needs three digits, so 12 loses bit 1. In the second row hour 25, the small a and
    // the empty text are refused, leaving number and acknowledgement, 0x02 + 0x08 = 0x0A.
    ExpectTable(ParseAlr, {
                              {"IIALR,134553.00,12,A,V,Bilge", 5, 0x1D},
                              {"IIALR,256000,003,a,V,", 5, 0x0A},
                              {"IIALR,,,,", 4, 0},
                              {"IIALR,134553.00", 1, 0x01},
                              {"IIALR", -12, 0},
                          });
    const auto cut = ParseLine(ParseAlr, "IIALR,134553.00,003,A,V," + std::string(70, 'T'));
    EXPECT_EQ(cut.data.text, std::string(59, 'T'));
}

TEST(ParseXdr, Quadruples)
{
    // Four bits per transducer, for type, value, unit and name, so two of them fill 0xFF.
    const auto p = ParseLine(ParseXdr, "IIXDR,C,19.52,C,TempAir,P,1.02481,B,Barometer*2E");
    EXPECT_EQ(p.result, 8);
    EXPECT_EQ(p.data.valid, 0xFFu);
    EXPECT_EQ(p.data.entries[0].type, 'C');
    EXPECT_EQ(p.data.entries[0].value, 19.52);
    EXPECT_EQ(p.data.entries[0].unit, 'C');
    EXPECT_STREQ(p.data.entries[0].name, "TempAir");
    EXPECT_STREQ(p.data.entries[1].name, "Barometer");

    std::string nine = "IIXDR";
    for (int k = 0; k < 9; ++k) {
        nine += ",A," + std::to_string(k) + ",D,R" + std::to_string(k);
    }
    // Nine transducers are 36 fields; reading ends after 8 * 4 = 32, just what the valid word has
    // bits for.
    const auto full = ParseLine(ParseXdr, nine);
    EXPECT_EQ(full.result, 32);
    EXPECT_EQ(full.data.valid, 0xFFFFFFFFu);
    EXPECT_EQ(full.data.entries[7].value, 7.0);

    const auto longName = ParseLine(ParseXdr, "IIXDR,C,1,C," + std::string(100, 'n'));
    EXPECT_EQ(longName.data.entries[0].name, std::string(63, 'n'));

    // A quadruple may break off anywhere: 10 fields give ten bits. CC, abc and the empty unit are
    // refused one by one, and the name still counts, 0x08.
    ExpectTable(ParseXdr, {
                              {"IIXDR,C,1,C,A,C,2,C,B,C,3", 10, 0x3FF},
                              {"IIXDR,CC,abc,,Name", 4, 0x08},
                              {"IIXDR,C", 1, 0x01},
                              {"IIXDR,", 1, 0},
                              {"IIXDR", -12, 0},
                          });
}

// Damaged lines of every kind: whatever the parser makes of them, it stays inside the record and
// leaves its texts terminated.
TEST(NmeaParsers, SurviveDamagedLines)
{
    // The last line has bytes above 0x7F, which are negative where char is signed.
    const std::string damaged[] = {
        "",
        ",",
        "*",
        "\r\n",
        ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,",
        "GPGGA," + std::string(300, '9'),
        "GPGGA," + std::string(300, ','),
        "IIXDR," + std::string(300, 'x') + "," + std::string(300, 'y') + ",z," + std::string(300, 'w'),
        "IIALR,1,2,3,4," + std::string(300, 'A') + ",5,6",
        "GPDTM," + std::string(300, 'W'),
        "HCHDG,-.-.-.-,++++,W,.....,E",
        "\xFF\xFE,\x80\x81,\xB0,\xB0\xB0",
    };
    // Only upper bounds are checked, since a damaged line may end in -12 or at an early field.
    // Each bound is the result of a complete sentence.
    for (const std::string& line : damaged) {
        SCOPED_TRACE(line);
        EXPECT_LE(ParseLine(ParseGga, line).result, 10);
        EXPECT_LE(ParseLine(ParseGll, line).result, 5);
        EXPECT_LE(ParseLine(ParseGns, line).result, 10);
        EXPECT_LE(ParseLine(ParseZda, line).result, 6);
        EXPECT_LE(ParseLine(ParseHdg, line).result, 3);
        EXPECT_LE(ParseLine(ParseHdt, line).result, 1);
        EXPECT_LE(ParseLine(ParseDbt, line).result, 6);
        EXPECT_LE(ParseLine(ParseDpt, line).result, 3);
        EXPECT_LE(ParseLine(ParseMwv, line).result, 5);
        EXPECT_LE(ParseLine(ParseVtg, line).result, 5);
        EXPECT_LE(ParseLine(ParseVhw, line).result, 4);
        EXPECT_LE(ParseLine(ParseRot, line).result, 2);
        EXPECT_LE(ParseLine(ParseRsa, line).result, 4);
        EXPECT_LE(ParseLine(ParseVbw, line).result, 10);
        EXPECT_LE(ParseLine(ParseRpm, line).result, 5);
        EXPECT_LE(ParseLine(ParseHtc, line).result, 13);
        EXPECT_LE(ParseLine(ParseHtd, line).result, 17);
        const auto dtm = ParseLine(ParseDtm, line);
        EXPECT_LE(dtm.result, 6);
        // strlen needs the terminating zero, so this covers both the length and the ending.
        EXPECT_LE(std::strlen(dtm.data.localDatum), 3u);
        const auto alr = ParseLine(ParseAlr, line);
        EXPECT_LE(alr.result, 5);
        EXPECT_LE(std::strlen(alr.data.text), 59u);
        const auto xdr = ParseLine(ParseXdr, line);
        EXPECT_LE(xdr.result, 32);
        // The names are measured even for transducers the line never reached.
        for (const auto& entry : xdr.data.entries) {
            EXPECT_LE(std::strlen(entry.name), 63u);
        }
    }
}

} // namespace
