/*
 * Checks how the target table merges messages into one entry per vessel, names vessels, drops
 * those out of the time window and prints itself as text. Update does most of this: it takes a
 * record and the name from the index element, and the time of that record decides which other
 * entries stay. The order of the updates therefore matters in these tests. The text has a count
 * line, a header, the own vessel, the others by MMSI and two closing lines.
 */
#include "modules/ais/ais_target_table.h"

#include "modules/ais/ais_test_support.h"

#include <cstring>

namespace {

const CTimeValue kNoon(2024, 3, 5, 12, 0, 0, 0);

CTimeValue At(int milliseconds)
{
    return kNoon + CTimeValue::FromMilliseconds(std::int64_t(milliseconds));
}

// A position report of a vessel heard at the time, with no value known yet.
AIS_MESSAGE_DATA Vessel(std::int32_t mmsi, CTimeValue time, char marker = 'M')
{
    // The known flags keep their defaults, so merging this record changes the time and message
    // type but none of the values heard earlier.
    AIS_MESSAGE_DATA record;
    record.message.header.messageType = 1;
    record.message.header.mmsi = mmsi;
    record.time = time;
    record.marker = marker;
    return record;
}

AIS_MESSAGE_DATA Moving(std::int32_t mmsi, CTimeValue time, double speed, double course, char marker = 'M')
{
    AIS_MESSAGE_DATA record = Vessel(mmsi, time, marker);
    record.speed = speed;
    record.speedKnown = true;
    record.course = course;
    record.courseKnown = true;
    return record;
}

AIS_MESSAGE_DATA Named(std::int32_t mmsi, CTimeValue time, const char* name)
{
    AIS_MESSAGE_DATA record = Vessel(mmsi, time);
    record.message.header.messageType = 5;
    // Copies at most one character less than the field holds; strncpy fills the rest with zeros
    // when the name is shorter, which ends the string.
    std::strncpy(record.name, name, sizeof record.name - 1);
    record.nameKnown = true;
    return record;
}

// Lists the MMSIs in the table's own iteration order, so a comparison checks the order as well as
// the content.
Texts Mmsis(const CAisTargetTable& table)
{
    Texts mmsis;
    for (const auto& [mmsi, entry] : table.GetEntries()) {
        mmsis.push_back(std::to_string(mmsi));
    }
    return mmsis;
}

TEST(AisTargetTable, KnownValuesAreMergedIntoTheVesselsEntry)
{
    CAisTargetTable table;
    table.Update(Moving(219000001, At(0), 12.5, 270), {});
    table.Update(Named(219000001, At(1000), "NORDIC STAR"), {});
    AIS_MESSAGE_DATA latest = Vessel(219000001, At(2000));
    latest.latitude = 3540.48;
    latest.latitudeKnown = true;
    // Update returns the entry held in the table, not the record passed in; the address check
    // below relies on that.
    const AIS_MESSAGE_DATA& merged = table.Update(latest, {});

    ASSERT_EQ(table.GetCount(), 1u);
    EXPECT_EQ(&merged, table.Find(219000001));
    EXPECT_EQ(merged.time, At(2000));
    // Time and message type come from the latest message, even though the name was brought by an
    // earlier type 5. Speed and course survive because the latest record does not flag them as
    // known.
    EXPECT_EQ(merged.MessageType(), 1);
    EXPECT_DOUBLE_EQ(merged.speed, 12.5);
    EXPECT_DOUBLE_EQ(merged.course, 270);
    EXPECT_DOUBLE_EQ(merged.latitude, 3540.48);
    EXPECT_FALSE(merged.longitudeKnown);
    EXPECT_STREQ(merged.name, "NORDIC STAR");
    EXPECT_EQ(table.Find(219000002), nullptr);
}

TEST(AisTargetTable, AVesselWithoutANameIsListedUnderItsIndexElementElseItsMmsi)
{
    CAisTargetTable table;
    // The name field holds 20 characters, so this one is cut after the T of TWENTY.
    table.Update(Vessel(219000001, At(0)), "A NAME LONGER THAN TWENTY");
    table.Update(Vessel(219000002, At(0)), {});
    table.Update(Named(219000003, At(0), "OWN NAME"), "INDEX NAME");
    // The index element's name stays until the vessel names itself.
    table.Update(Vessel(219000001, At(10)), "ANOTHER NAME");

    EXPECT_STREQ(table.Find(219000001)->name, "A NAME LONGER THAN T");
    // The MMSI is a fallback of the listing; the entry's name itself stays empty, so a later name
    // can still fill it.
    EXPECT_STREQ(table.Find(219000002)->name, "");
    EXPECT_STREQ(table.Find(219000003)->name, "OWN NAME");
    const Texts lines = table.FormatTableLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2].substr(0, 25), " A NAME LONGER THAN T   |");
    EXPECT_EQ(lines[3].substr(0, 25), " 219000002              |");
    EXPECT_EQ(lines[4].substr(0, 25), " OWN NAME               |");

    // A name the vessel sends itself replaces the one taken from the index element.
    table.Update(Named(219000001, At(20), "SEA KING"), {});
    EXPECT_STREQ(table.Find(219000001)->name, "SEA KING");
}

TEST(AisTargetTable, OnlyTheVesselsHeardWithinAMinuteOfTheNewestMessageStay)
{
    const struct
    {
        // The limit is inclusive: 60000 ms is kept and 60001 is not. With -1 the first vessel is
        // heard at 100001 and the second at 100000, so the first lies after the latest message and
        // goes.
        int heardBefore; // milliseconds before the newest message; negative: after it
        bool kept;
    } cases[] = {
        {0, true}, {60000, true}, {60001, false}, {61000, false}, {-1, false},
    };
    for (const auto& c : cases) {
        CAisTargetTable table;
        table.Update(Vessel(219000001, At(100000 - c.heardBefore)), {});
        table.Update(Vessel(219000002, At(100000)), {});
        EXPECT_EQ(table.Find(219000001) != nullptr, c.kept) << c.heardBefore;
        EXPECT_NE(table.Find(219000002), nullptr);
    }
}

TEST(AisTargetTable, AfterAJumpBackEveryVesselHeardLaterGoes)
{
    CAisTargetTable table;
    for (int i = 0; i < 5; ++i) {
        table.Update(Vessel(219000000 + i, At(i * 1000)), {});
    }
    EXPECT_EQ(table.GetCount(), 5u);
    // Vessel 219000001 was heard at 1000 and moves to 1500. Those heard at 2000, 3000 and 4000 now
    // lie in the future and go, while the one heard at 0 is within the minute and stays.
    table.Update(Vessel(219000001, At(1500)), {});
    EXPECT_EQ(Mmsis(table), (Texts{"219000000", "219000001"}));

    table.Clear();
    EXPECT_EQ(table.GetCount(), 0u);
    EXPECT_EQ(table.FindOwnVessel(), nullptr);
}

TEST(AisTargetTable, TheTableTextListsTheOwnVesselFirstAndAtMost151Others)
{
    CAisTargetTable table;
    for (int i = 0; i < 200; ++i) {
        table.Update(Vessel(100000000 + i, At(0)), {});
    }
    table.Update(Vessel(999000000, At(0), 'O'), {});
    ASSERT_NE(table.FindOwnVessel(), nullptr);
    EXPECT_EQ(table.FindOwnVessel()->Mmsi(), 999000000);

    const Texts lines = table.FormatTableLines();
    ASSERT_EQ(lines.size(), 2u + 1u + 151u + 2u);
    // The first line counts the vessels held, 200 + 1, not the smaller number listed.
    EXPECT_EQ(lines[0], "201");
    EXPECT_EQ(lines[2].substr(0, 11), " 999000000 ");
    EXPECT_EQ(lines[3].substr(0, 11), " 100000000 ");
    EXPECT_EQ(lines[153].substr(0, 11), " 100000150 ");
    EXPECT_EQ(lines[154], "     ");
}

TEST(AisTargetTable, TheTableTextLineByLine)
{
    CAisTargetTable table;
    AIS_MESSAGE_DATA own = Moving(257000001, At(0), 12.3, 45.6, 'O');
    // Positions are in minutes of arc: 3600 / 60 prints as 60 degrees north, and -600.5 as 10
    // degrees 0.5 minutes west, the sign becoming the letter.
    own.latitude = 3600;
    own.latitudeKnown = true;
    own.longitude = -600.5;
    own.longitudeKnown = true;
    own.heading = 46;
    own.headingKnown = true;
    own.rateOfTurn = -3;
    own.rateOfTurnKnown = true;
    table.Update(Named(219000001, At(0), "NORDIC STAR"), {});
    table.Update(own, "OWN SHIP");

    // The own vessel comes first although it was added second and has the higher MMSI. A value
    // never heard prints as n/a, not as zero.
    EXPECT_EQ(
        table.FormatTableLines(),
        (Texts{"2",
               Degrees("      Name or MMSI      |     Lat     |      Lon     |  SOG  | COG,~ | HDT,~ |  "
                       "ROT   "),
               Degrees(" OWN SHIP               | 60~00.0000N |  10~00.5000W |  12.3 |  45.6 |    46 |     "
                       "-3 "),
               " NORDIC STAR            |         n/a |          n/a |   n/a |   n/a |   n/a |    n/a ",
               "     ", "     "}));
}

} // namespace
