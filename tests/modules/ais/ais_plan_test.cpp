/*
 * Checks the geometry of the AIS plan in whole pixels: the frame in a window, where a target lies,
 * its course vector, and the finished plan. The first tests call the helper functions with
 * hand-made records. The later ones fill a CAisTargetTable and pass it to ComputeAisPlan, so they
 * also depend on the order and the names the table gives. Points and boxes are compared as text,
 * which makes a failed check print the coordinates.
 */
#include "modules/ais/ais_plan.h"

#include "modules/ais/ais_target_table.h"
#include "modules/ais/ais_test_support.h"

namespace {

// The records share this one time, so the table drops none of them for its age while a test fills
// it.
const CTimeValue kNoon(2024, 3, 5, 12, 0, 0, 0);

// A vessel at a position in minutes of arc (north and east positive), moving as given.
AIS_MESSAGE_DATA At(std::int32_t mmsi, double latitude, double longitude, char marker = 'M', double speed = 0,
                    double course = 0)
{
    // Each value needs its known flag set beside it; the table and the plan treat an unflagged
    // value as missing.
    AIS_MESSAGE_DATA record;
    record.message.header.messageType = 1;
    record.message.header.mmsi = mmsi;
    record.time = kNoon;
    record.marker = marker;
    record.latitude = latitude;
    record.latitudeKnown = true;
    record.longitude = longitude;
    record.longitudeKnown = true;
    record.speed = speed;
    record.speedKnown = true;
    record.course = course;
    record.courseKnown = true;
    return record;
}

std::string Text(POINT point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

std::string Text(const RECT& box)
{
    return std::to_string(box.left) + "," + std::to_string(box.top) + "," + std::to_string(box.right) + "," +
           std::to_string(box.bottom);
}

TEST(AisMapGeometry, TheCentreIsTheSmallerHalfAndTheRadiusFillsNinetyFivePercent)
{
    const struct
    {
        int width;
        int height;
        int centre;
        double radius;
    } cases[] = {{300, 100, 50, 47.5}, {100, 300, 50, 47.5}, {301, 301, 150, 142.975}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        const AisPlanFrame frame = GetAisPlanFrame(c.width, c.height);
        EXPECT_EQ(frame.centre, c.centre) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(frame.radius, c.radius) << c.width << "x" << c.height;
    }
}

TEST(AisMapGeometry, TargetsLieWhereTheyAreSeenFromTheOwnVessel)
{
    const AisPlanFrame frame{100, 100};
    const AIS_MESSAGE_DATA own = At(1, 0, 0, 'O');
    // 1 NM north at a range of 2 NM: half the radius above the centre.
    EXPECT_EQ(Text(GetAisTargetPosition(own, At(2, 1, 0), frame, 2)), "100,50");
    // South is down and east is right: x = 100 + 100 * 1/2 = 150 and y = 100 + 100 * 2/2 = 200.
    EXPECT_EQ(Text(GetAisTargetPosition(own, At(2, -2, 1), frame, 2)), "150,200");

    // Across the date line: 179 59' E seen from 179 59' W lies 2' to the west.
    const double east = 179 * 60 + 59;
    // The raw difference is 10799 + 10799 = 21598 minutes; taking off the full circle of 21600
    // leaves -2, so the target lies one whole radius to the left at x = 0.
    EXPECT_EQ(Text(GetAisTargetPosition(At(1, 0, -east, 'O'), At(2, 0, east), frame, 2)), "0,100");
    EXPECT_EQ(Text(GetAisTargetPosition(At(1, 0, east, 'O'), At(2, 0, -east), frame, 2)), "200,100");

    // A minute of longitude at 60 N is half a mile.
    const POINT north = GetAisTargetPosition(At(1, 3600, 0, 'O'), At(2, 3600, 1), frame, 2);
    // Here x = 100 + 100 * (1 * 0.5) / 2 = 125. The tolerance of one pixel allows for the cosine
    // landing just beside a half before the cut to whole pixels.
    EXPECT_NEAR(north.x, 125, 1);
    EXPECT_EQ(north.y, 100);

    // Far away, yet within what a coordinate holds.
    const POINT far = GetAisTargetPosition(own, At(2, -5400, 10800), AisPlanFrame{5000, 5000}, 0.1);
    // Unlimited, y would be about 5400 / 0.1 * 5000 = 270 million pixels, so both coordinates stop
    // at 1000000.
    EXPECT_EQ(Text(far), "1000000,1000000");
}

TEST(AisMapGeometry, CourseVectorsGrowTwoPixelsAKnotFromTheCircle)
{
    const POINT centre{50, 50};
    // Course 90 points to the right.
    AisCourseVector v = GetAisCourseVector(centre, 5, 90, AisPlan::kOwnCircleRadius);
    // The vector starts on the circle's edge, 50 + 8 = 58, and runs 2 * 5 knots = 10 pixels on to
    // 68.
    EXPECT_EQ(Text(v.from) + " " + Text(v.to), "58,50 68,50");
    // Course 0 points up, 270 to the left; the plan's pi of 3.1416 leans them a hair, which the
    // truncation makes a pixel.
    EXPECT_EQ(Text(GetAisCourseVector(centre, 10, 0, AisPlan::kTargetCircleRadius).to), "49,23");
    // The target circle has a radius of 7, so the tip is at 50 - 7 - 2 * 10 = 23. The other
    // coordinate falls just under 50 and is cut to 49.
    EXPECT_EQ(Text(GetAisCourseVector(centre, 10, 270, AisPlan::kTargetCircleRadius).to), "23,49");
    // A stopped vessel keeps a vector to its circle's edge.
    v = GetAisCourseVector(centre, 0, 90, AisPlan::kOwnCircleRadius);
    EXPECT_EQ(Text(v.from) + " " + Text(v.to), "58,50 58,50");
    v = GetAisCourseVector(centre, 0, 90, AisPlan::kTargetCircleRadius);
    EXPECT_EQ(Text(v.to), "57,50");
}

TEST(AisMapGeometry, ThePlanOfAWindow)
{
    // The own vessel, marked 'O', goes in last and has the highest MMSI, so the plan must find it
    // by its marker. A row height of 0 asks for the plan without the table.
    CAisTargetTable table;
    table.Update(At(219000001, 0.5, 0, 'M', 3, 180), {});
    table.Update(At(219000002, 0, 0), "SEA KING");
    table.Update(At(257000001, 0, 0, 'O', 6, 90), {});

    const AisPlan plan = ComputeAisPlan(table, 1, 300, 100, 0);
    ASSERT_TRUE(plan.hasOwnVessel);
    EXPECT_FALSE(plan.table);
    // The rings have the full radius of 47.5, then three, two and one quarters of it. The
    // outermost runs from 50 - 47.5 = 2.5 to 97.5, cut to 2 and 97.
    EXPECT_EQ(Text(plan.rings[0]) + " " + Text(plan.rings[1]) + " " + Text(plan.rings[2]) + " " +
                  Text(plan.rings[3]),
              "2,2,97,97 14,14,85,85 26,26,73,73 38,38,61,61");
    EXPECT_EQ(plan.rangeText, "Range: 1.0 NM");
    EXPECT_EQ(Text(plan.rangeBox), "5,0,100,20");
    EXPECT_EQ(Text(plan.ownCircle), "42,42,58,58");
    EXPECT_EQ(Text(plan.ownVector.from) + " " + Text(plan.ownVector.to), "58,50 70,50");

    ASSERT_EQ(plan.targets.size(), 2u);
    const AisPlanTarget& south = plan.targets[0];
    EXPECT_EQ(south.record->Mmsi(), 219000001);
    // Half a mile north at a range of 1 NM is 47.5 / 2 = 23.75 pixels up: 50 - 23.75 = 26.25, cut
    // to 26.
    EXPECT_EQ(Text(south.position), "50,26");
    EXPECT_EQ(Text(south.circle), "43,19,57,33");
    // Heading south at 3 knots: 6 pixels beyond the circle, a pixel short by the plan's pi.
    EXPECT_EQ(Text(south.vector.from) + " " + Text(south.vector.to), "50,32 49,38");
    // The label hangs from the lower left corner of the target's circle. Its text is the name, or
    // the MMSI when the vessel has none.
    EXPECT_EQ(Text(south.label), "43,33");
    EXPECT_EQ(south.labelText, "219000001");
    EXPECT_EQ(plan.targets[1].labelText, "SEA KING");

    EXPECT_EQ(ComputeAisPlan(table, 40, 300, 100, 0).rangeText, "Range: 40.0 NM");
}

// Positions are relative to the own vessel, so without one even the range text and the table rows
// stay empty, although a row height is given.
TEST(AisMapGeometry, WithoutAnOwnVesselThePlanIsEmpty)
{
    CAisTargetTable table;
    table.Update(At(219000001, 0, 0), {});
    const AisPlan plan = ComputeAisPlan(table, 5, 300, 300, 10);
    EXPECT_FALSE(plan.hasOwnVessel);
    EXPECT_TRUE(plan.targets.empty());
    EXPECT_TRUE(plan.rows.empty());
    EXPECT_TRUE(plan.rangeText.empty());
}

// The last row index is the height divided by the row height of 10, and at least 3: 39 gives 3, 40
// gives 4. Row indexes start at 1 for the own vessel.
TEST(AisMapGeometry, TheTableRowsFollowTheOwnVesselDownToTheLastRowIndex)
{
    CAisTargetTable table;
    for (int i = 0; i < 20; ++i) {
        table.Update(At(219000000 + i, 0, 0), {});
    }
    table.Update(At(300000000, 0, 0, 'O'), {});
    const struct
    {
        int height;
        int lastRow;
    } cases[] = {{30, 3}, {10, 3}, {39, 3}, {40, 4}, {100, 10}, {500, 50}};
    for (const auto& c : cases) {
        const AisPlan plan = ComputeAisPlan(table, 5, 300, c.height, 10);
        ASSERT_TRUE(plan.table) << c.height;
        EXPECT_EQ(plan.lastRow, c.lastRow) << c.height;
        EXPECT_EQ(plan.header, FormatAisTableHeader(4));
        // The table holds 21 vessels, the own one and 20 others, so a height of 500 has room up to
        // index 50 but yields 21 rows.
        const int rows = std::min(c.lastRow, 21);
        ASSERT_EQ(int(plan.rows.size()), rows) << c.height;
        EXPECT_TRUE(plan.rows[0].own);
        EXPECT_EQ(plan.rows[0].index, 1);
        // The own vessel leads despite having the highest MMSI; the others follow in ascending
        // order.
        EXPECT_EQ(plan.rows[0].text.substr(0, 11), "|300000000 ");
        EXPECT_EQ(plan.rows.back().index, rows) << c.height;
        EXPECT_FALSE(plan.rows.back().own);
        EXPECT_EQ(plan.rows[1].text.substr(0, 11), "|219000000 ");
    }
}

// Indexes 0 to 8 are used as stored. Anything else, negative values included, falls back to index
// 5, whose range also happens to be 5.
TEST(AisMapGeometry, AStoredRangeIndexOutsideTheTableGivesTheDefaultRange)
{
    const struct
    {
        int stored;
        int index;
        double range;
    } cases[] = {{0, 0, 0.1}, {2, 2, 0.5}, {5, 5, 5}, {8, 8, 40}, {9, 5, 5}, {-1, 5, 5}, {1000000, 5, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(AisMapRangeIndex(c.stored), c.index) << c.stored;
        EXPECT_DOUBLE_EQ(AisMapRange(c.stored), c.range) << c.stored;
    }
}

} // namespace
