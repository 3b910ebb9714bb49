/*
 * Checks how a raw value is turned into text according to its type's kind, unit, width, precision
 * and format, and how a matching sample text is made without a value. Most tests describe the type
 * directly through a small helper; the last two take it from an event type registry, first passed
 * in and then found through the root object. The flag after the value, when true, leaves out the
 * unit.
 */
#include "core/format_typed_value.h"

#include "core/event_types.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/time_value.h"
#include "root/zennorith.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

TypedValueFormat Type(int kind, int unit, const char* symbol, int width = -1, int precision = -1,
                      const char* format = "", const char* mask = "")
{
    return TypedValueFormat{kind, unit, symbol, width, precision, format, mask};
}

TEST(FormatTypedValue, Integers)
{
    const int32_t value = -42;
    EXPECT_EQ(FormatTypedValue(Type(VALUE_INT, UNIT_RPM, "RPM"), &value, false), "-42 RPM");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_INT, UNIT_RPM, "RPM"), &value, true), "-42");
    // The width of 5 includes the sign, and an empty symbol adds no trailing space here.
    EXPECT_EQ(FormatTypedValue(Type(VALUE_INT, UNIT_UND, ""), &value, false, "%05d"), "-0042");
    // An unfit format must be rejected before it reaches printf: %s would treat the integer as a
    // pointer and %n would write to memory.
    EXPECT_EQ(FormatTypedValue(Type(VALUE_INT, UNIT_RPM, "RPM"), &value, false, "%s%s%n"), "-42 RPM");
}

TEST(FormatTypedValue, RealsTakeTheFirstUsableFormat)
{
    const double value = 3.5;
    // Without any format string, width 8 and precision 3 act like %8.3f, which puts three spaces
    // before 3.500.
    EXPECT_EQ(FormatTypedValue(Type(VALUE_DBL, UNIT_METER, "m", 8, 3), &value, false), "   3.500 m");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_DBL, UNIT_METER, "m", 6), &value, true), "3.500000");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_DBL, UNIT_METER, "m", -1, 1), &value, true), "3.5");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_DBL, UNIT_METER, "m"), &value, true), "3.500000");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_DBL, UNIT_METER, "m", 8, 3, "%.2f"), &value, true), "3.50");
    // The caller's format beats the type's own. The tie 3.5 rounds to the even digit, 4.
    EXPECT_EQ(FormatTypedValue(Type(VALUE_DBL, UNIT_METER, "m", 8, 3, "%.2f"), &value, true, "%.0e"),
              "4e+00");
    // A format that does not fit a real is passed over for the next one.
    EXPECT_EQ(FormatTypedValue(Type(VALUE_DBL, UNIT_METER, "m", 8, 3, "%s"), &value, true, "%d"), "   3.500");
}

struct AngleCase
{
    int unit;
    double value;
    const char* text;
};

TEST(FormatTypedValue, LatitudesAndLongitudes)
{
    // The side must come from the value itself, since -0.5 has 0 whole degrees and would lose its
    // sign; zero counts as S. Minutes that round to 60.000 carry into the degrees: 12.9999999
    // leaves 59.999994 minutes and becomes 13 degrees, while 12.99999 leaves 59.9994 and stays at
    // 12. The literals are split because the digits after the degree byte would extend its escape.
    const AngleCase cases[] = {{UNIT_LAT, -0.5,
                                "0\xB0"
                                "30.000'S"},
                               {UNIT_LAT, 0.0,
                                "0\xB0"
                                "00.000'S"},
                               {UNIT_LAT, 57.75,
                                "57\xB0"
                                "45.000'N"},
                               {UNIT_LON, 12.25,
                                "12\xB0"
                                "15.000'E"},
                               {UNIT_LON, -179.999,
                                "179\xB0"
                                "59.940'W"},
                               {UNIT_LAT, 12.9999999,
                                "13\xB0"
                                "00.000'N"},
                               {UNIT_LON, -179.99999999,
                                "180\xB0"
                                "00.000'W"},
                               {UNIT_LAT, 12.99999,
                                "12\xB0"
                                "59.999'N"}};
    for (const AngleCase& c : cases) {
        EXPECT_EQ(FormatTypedValue(Type(VALUE_DBL, c.unit, "\xB0"), &c.value, false), c.text) << c.value;
    }
}

TEST(FormatTypedValue, LogicCharTimeAndText)
{
    const uint8_t zero = 0, one = 1, two = 2;
    // For logic values the unit number selects a pair of words instead of a unit. A value outside
    // 0 and 1, or an unknown pair, gives an empty text.
    EXPECT_EQ(FormatTypedValue(Type(VALUE_LOG, 1, ""), &zero, false), "open");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_LOG, 1, ""), &one, false), "closed");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_LOG, 2, ""), &one, false), "ON");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_LOG, 3, ""), &one, false), "NACK");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_LOG, 3, ""), &two, false), "");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_LOG, 4, ""), &one, false), "");
    const char c = 'T';
    // Characters keep the separating space even when the symbol is empty, unlike integers.
    EXPECT_EQ(FormatTypedValue(Type(VALUE_CHR, UNIT_UND, ""), &c, false), "T ");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_CHR, UNIT_DEG, "\xB0"), &c, false), "T \xB0");
    const CTimeValue t(2000, 1, 1, 1, 2, 3, 4);
    // Only hours, minutes and seconds appear; the final 4 is dropped.
    EXPECT_EQ(FormatTypedValue(Type(VALUE_TIM, UNIT_UND, ""), &t, false), "01:02:03");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_STR, UNIT_UND, ""), "text", false), "");
    EXPECT_EQ(FormatTypedValue(Type(VALUE_INT, UNIT_UND, ""), nullptr, false), "");
}

TEST(FormatTypedValueMask, SampleTexts)
{
    // The type's mask comes first; without one, a width of 5 gives five # signs.
    EXPECT_EQ(FormatTypedValueMask(Type(VALUE_DBL, UNIT_KNOT, "kn", 5, 1, "", "##.#"), false), "##.# kn");
    EXPECT_EQ(FormatTypedValueMask(Type(VALUE_DBL, UNIT_KNOT, "kn", 5, 1), false), "##### kn");
    EXPECT_EQ(FormatTypedValueMask(Type(VALUE_INT, UNIT_KNOT, "kn"), true), "99999999");
    // With neither mask nor width, a sample number goes through the format: 99999999 is 5f5e0ff in
    // hexadecimal.
    EXPECT_EQ(FormatTypedValueMask(Type(VALUE_INT, UNIT_KNOT, "kn"), false, "%x"), "5f5e0ff kn");
    // Latitude reserves two places for degrees and longitude three; the last # stands for the side
    // letter.
    EXPECT_EQ(FormatTypedValueMask(Type(VALUE_DBL, UNIT_LAT, ""), false), "##\xB0"
                                                                          "##.###'#");
    EXPECT_EQ(FormatTypedValueMask(Type(VALUE_DBL, UNIT_LON, ""), false), "###\xB0"
                                                                          "##.###'#");
    EXPECT_EQ(FormatTypedValueMask(Type(VALUE_DBL, UNIT_UND, "", -1, 2), false), "10000000.00");
    EXPECT_EQ(FormatTypedValueMask(Type(VALUE_LOG, 2, ""), false), "#########");
    EXPECT_EQ(FormatTypedValueMask(Type(VALUE_LOG, 3, ""), false), "##############");
    EXPECT_EQ(FormatTypedValueMask(Type(VALUE_CHR, UNIT_UND, "m"), false), "# m");
    EXPECT_EQ(FormatTypedValueMask(Type(VALUE_STR, UNIT_UND, "m"), false), "");
}

TEST(FormatTypedValue, ReadsTheTypeFromTheRegistry)
{
    CEventTypes types;
    CEventTypeRecord record;
    record.name = "DEPTH";
    record.valueKind = VALUE_DBL;
    record.unit = UNIT_METER;
    record.displayWidth = 6;
    record.decimals = 2;
    const int index = types.Register(record, false);
    // Index 0 means the record was refused, and formatting would then describe another type.
    ASSERT_NE(index, 0);
    const double value = 12.345;
    // Two decimals give 12.35, five characters, so the width of 6 adds one leading space.
    EXPECT_EQ(FormatTypedValue(TypedValueFormat::Of(types, index), &value, false), " 12.35 m");
}

TEST(FormatTypedValue, ByIndexUsesTheRootsRegistry)
{
    const double value = 1.0;
    // Before this test builds a root, the call by index must return an empty text.
    EXPECT_EQ(FormatTypedValue(1, &value, false), "");
    // The root is never passed to the formatter; constructing it is enough for the calls by index
    // to find its registry.
    CZennorith root(nullptr, nullptr, {});
    CEventTypeRecord record;
    record.name = "SPEED";
    record.valueKind = VALUE_DBL;
    record.unit = UNIT_KNOT;
    // With width -1 and one decimal the value prints like %.1f, without padding.
    record.displayWidth = -1;
    record.decimals = 1;
    const int index = root.GetEventTypes()->Register(record, false);
    EXPECT_EQ(FormatTypedValue(index, &value, false), "1.0 kn");
    EXPECT_EQ(FormatTypedValueMask(index, true), "10000000.0");
}

} // namespace
