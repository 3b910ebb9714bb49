/*
 * Builds groups in a display through AddGroup and AddIndicator and checks them by what comes out:
 * the layout text a group writes, the rectangle its members span, the painted pixels and the
 * members' last values. A member goes in under the group's non-zero number and a section, while
 * the display's own list keeps one entry per group. The second test goes from unbound to bound
 * members, so its steps depend on their order.
 */
#include "conning/ui/arc_bar_ind.h"
#include "conning/ui/group_ind.h"
#include "conning/ui/picture_label.h"
#include "events/event.h"
#include "support/ui/conning_kind_world.h"

#include <gtest/gtest.h>

namespace {

const QColor kDisplayGreen(0, 128, 0);

ConningBlock Picture(const std::string& name, int x)
{
    // Only the name and x vary. The properties stay at their defaults, which the expected text in
    // the member lambda below spells out, so a changed default shows up there.
    return {kKindPicture, {name, x, 0, 10, 10, {}}, PICTURE_PROPERTIES{}};
}

// The block of an empty group, and of one with a member in each section, every member's block four
// blanks further in and without its closing empty line.
TEST(GroupInd, WritesItsSectionsWithTheMembersIndented)
{
    ConningKindWorld world;
    const int empty = world.display.AddGroup("Spare", 0);
    ASSERT_NE(empty, 0);
    std::string text;
    world.display.Indicators().back()->WriteLayout(text);
    EXPECT_EQ(text, "#\r\nGROUP INDICATOR (\"Spare\") = {\r\n"
                    "  GROUP MODE = 0  // 0 - group OFF; 1 - group ON\r\n"
                    "  INDICATOR = {\r\n  }\r\n"
                    "  GROUP AND (\"\") = {\r\n  }\r\n"
                    "  GROUP OR (\"\") = {\r\n  }\r\n"
                    "}\r\n\r\n");

    // The mode given is 2, yet the text expected below reads GROUP MODE = 1.
    const int group = world.display.AddGroup("Engines", 2);
    world.display.SetSectionName(group, GroupSection::And, "Both");
    world.display.SetSectionName(group, GroupSection::Or, "Either");
    ASSERT_TRUE(world.display.AddIndicator(Picture("Plain", 0), group, GroupSection::Indicator));
    ASSERT_TRUE(world.display.AddIndicator(Picture("Port", 10), group, GroupSection::And));
    ASSERT_TRUE(world.display.AddIndicator(Picture("Star\"board", 20), group, GroupSection::Or));
    ASSERT_EQ(world.display.Indicators().size(), 2u);
    // Property lines start with six blanks, the four of the member's indent plus the two of its
    // own block.
    const auto member = [](const char* name, int x) {
        return "    #\r\n    PICTURE LABEL (\"" + std::string(name) +
               "\") = {\r\n      COORDINATE = " + std::to_string(x) +
               ",0,10,10  // x, y, cx, cy\r\n"
               "      // picture type: INDICATOR_BITMAP,CLIP_BITMAP,STRETCH_BITMAP\r\n"
               "      //  RECTANGLE_COLOR,FRAME_COLOR,FRAME_ETCHED\r\n"
               "      PICTURE TYPE = \"FRAME_COLOR\"\r\n      COLOR = RGB(0,0,0)\r\n"
               "      PICTURE BITMAP = \"\"\r\n"
               "      PICTURE ETCHED = \"EDGE_BUMP\"  //EDGE_BUMP,EDGE_ETCHED,EDGE_RAISED,EDGE_SUNKEN\r\n"
               "    }\r\n";
    };
    // The string still holds the Spare block here, so the comparison passes only if WriteLayout
    // replaces the contents instead of appending. The double quote in the third name must come out
    // as an apostrophe, as double quotes delimit names.
    world.display.Indicators().back()->WriteLayout(text);
    EXPECT_EQ(text, "#\r\nGROUP INDICATOR (\"Engines\") = {\r\n"
                    "  GROUP MODE = 1  // 0 - group OFF; 1 - group ON\r\n"
                    "  INDICATOR = {\r\n" +
                        member("Plain", 0) + "  }\r\n  GROUP AND (\"Both\") = {\r\n" + member("Port", 10) +
                        "  }\r\n  GROUP OR (\"Either\") = {\r\n" + member("Star'board", 20) +
                        "  }\r\n}\r\n\r\n");
}

// The display holds the group, not its members; events reach only the member bound to their address,
// and the members are drawn through the group, each as shown as its own binding makes it. A group
// whose members are all unbound is hidden.
TEST(GroupInd, HandsEventsAndDrawingToItsMembers)
{
    ConningKindWorld world(200, 100);
    const int group = world.display.AddGroup("Thrusters", 0);
    ARCBAR_PROPERTIES record;
    record.style = ABI_NOSCALE;
    record.backgroundColour = RGB(0, 0, 255);
    for (const char* name : {"Bow", "Stern"}) {
        // Bow covers x 0 to 99 and Stern 100 to 199, so the group's rectangle must be their union,
        // 200 by 100.
        ASSERT_TRUE(world.display.AddIndicator(
            {kKindArcBar, {name, name[0] == 'B' ? 0 : 100, 0, 100, 100, {}}, record}, group,
            GroupSection::Indicator));
    }
    world.display.LinkIndicators();
    ASSERT_EQ(world.display.Indicators().size(), 1u);
    CConningIndicators& groupInd = *world.display.Indicators().front();
    EXPECT_EQ(groupInd.GetRect(), QRect(0, 0, 200, 100));
    const auto& members = groupInd.GetGroupMembers()->All();
    CConningIndicators& bow = *members[0];
    CConningIndicators& stern = *members[1];
    EXPECT_TRUE(groupInd.IsHidden());
    EXPECT_EQ(world.Paint().pixelColor(50, 95), kDisplayGreen);

    // Binding one member is enough to show the group. The pixel at x 50 lies in Bow and turns
    // blue, while the one at x 150 lies in the still unbound Stern and keeps the display's green.
    world.Bind(bow, "HDT_TH");
    world.display.ShowNoData();
    EXPECT_FALSE(groupInd.IsHidden());
    const QImage painted = world.Paint();
    EXPECT_EQ(painted.pixelColor(50, 95), QColor(0, 0, 255));
    EXPECT_EQ(painted.pixelColor(150, 95), kDisplayGreen);

    // Stern gets an address of its own before the event is sent; left unbound, its missing value
    // would not show that the group tells addresses apart.
    stern.SetEventRef({411, 1, 0, world.Type("HDT_TH")});
    CEvent event("");
    event.SetValueDouble(20);
    event.address = bow.GetEventRef();
    world.display.DispatchEvent(&event);
    EXPECT_EQ(bow.GetLastValue(), 20);
    EXPECT_EQ(stern.GetLastValue(), CConningIndicators::kNoValue);
}

} // namespace
