/*
 * Checks the number-coded calls of the library wrapper against fixed tables: gas readings as text,
 * preset alarm levels, paired status codes and the matching of unit types. Each test reaches the
 * wrapper through Q() and holds both the return value and, where there is one, the output argument
 * against its row.
 */
#include "quendel_library.h"

#include <vector>

namespace {

const QuendelLibrary& Q()
{
    return QuendelLibrary::Get();
}

} // namespace

TEST(MeasurementText, ValueUnitAndGas)
{
    // 10240 is the zero point and 51200 full scale, a span of 40960. For type 1 full scale is 50
    // PPM in steps of 0.5: 1434 above zero is 1434 * 50 / 40960 = 1.75, shown as 2.0. Type 12 is
    // not clamped at full scale, so 65535 gives 13500.
    struct Case
    {
        int type;
        unsigned short raw;
        int result;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{
             {1, 30720, 1, "25.0 PPM H2S"},
             {1, 10240 + 410, 1, "0.5 PPM H2S"},
             {1, 10240 + 1230, 1, "1.5 PPM H2S"},
             {1, 10240 + 1434, 1, "2.0 PPM H2S"},
             {2, 51200, 1, "100 %LEL CxHy"},
             {2, 10241, 1, "0 %LEL CxHy"},
             {2, 10240 + 205, 1, "1 %LEL CxHy"},
             {4, 10239, 0, "0.0 VOL% O2"},
             {4, 0, 0, "0.0 VOL% O2"},
             {11, 51200, 1, "120 %LEL JET-A1"},
             {12, 30720, 1, "5000 PPM CO2"},
             {12, 10240 + 204, 1, "100 PPM CO2"},
             {12, 65535, 1, "13500 PPM CO2"},
             {0, 30720, 255, ""},
             {13, 30720, 255, ""},
         }) {
        // Filled beforehand, so the rows with result 255 prove that the buffer is emptied and not
        // just left alone.
        char out[40] = "garbage";
        EXPECT_EQ(Q().MeasurementText(c.type, c.raw, out), c.result) << c.type << " " << c.raw;
        EXPECT_STREQ(out, c.text) << c.type << " " << c.raw;
    }
}

TEST(DefaultAlarmLevels, PerDetectorType)
{
    struct Case
    {
        int type;
        int result;
        short level1;
        short level2;
    };
    for (const Case& c : std::vector<Case>{
             {1, 1, 10, 15},
             {2, 1, 10, 30},
             {4, 1, 19, 17},
             {8, 1, 10, 15},
             {11, 1, 10, 30},
             {12, 1, 5000, 8000},
             {0, 255, -1, -1},
             {13, 255, -1, -1},
         }) {
        // -1 is also what the rows for types 0 and 13 expect, so they hold when the outputs are
        // not written.
        short level1 = -1;
        short level2 = -1;
        EXPECT_EQ(Q().DefaultAlarmLevels(c.type, &level1, &level2), c.result) << c.type;
        EXPECT_EQ(level1, c.level1) << c.type;
        EXPECT_EQ(level2, c.level2) << c.type;
    }
}

TEST(OppositeStatus, PairsBothWays)
{
    const std::vector<std::pair<int, int>> pairs = {{110, 140}, {120, 123}, {124, 125},
                                                    {130, 135}, {126, 127}, {121, 122},
                                                    {71, 81},   {95, 96},   {170, 171}};
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(Q().IsStatusOpposite(a, b), 1) << a;
        EXPECT_EQ(Q().IsStatusOpposite(b, a), 1) << b;
        unsigned char out = 0;
        EXPECT_EQ(Q().GetOppositeOrder(a, &out), b);
        EXPECT_EQ(out, b);
        EXPECT_EQ(Q().GetOppositeOrder(b, &out), a);
    }
    EXPECT_EQ(Q().IsStatusOpposite(110, 123), 0);
    EXPECT_EQ(Q().IsStatusOpposite(200, 1), 0);
    EXPECT_EQ(Q().IsStatusOpposite(110 + 256, 140), 1); // the low 8 bits count
    unsigned char out = 7;
    // 97 has no partner: the result is -1 and the output byte must keep its 7.
    EXPECT_EQ(Q().GetOppositeOrder(97, &out), -1);
    EXPECT_EQ(out, 7);
}

TEST(CompareSecUnitType, GeneralTypesCoverTheirRanges)
{
    struct Case
    {
        int a;
        int b;
        int result;
    };
    // 1 means a match, 0 and -1 two kinds of mismatch. 24 matches 33 but not 42, and 24 + 256 is
    // read as 24.
    for (const Case& c : std::vector<Case>{
             {24, 33, 1},   {33, 24, 1},   {24, 42, 0},   {24, 50, -1}, {8, 200, 1},
             {200, 8, 1},   {3, 24, 1},    {25, 3, -1},   {25, 25, 1},  {3, 3, 1},
             {25, 33, 0},   {41, 58, 1},   {41, 59, 0},   {40, 59, 1},  {128, 254, 1},
             {128, 255, 0}, {193, 207, 1}, {194, 202, 0}, {16, 128, 0}, {24 + 256, 33, 1},
         }) {
        EXPECT_EQ(Q().CompareSecUnitType(c.a, c.b), c.result) << c.a << " " << c.b;
    }
}
