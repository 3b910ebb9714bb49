/*
 * Drives a whole conning display from layout text to visible result. Small builders write layout
 * blocks, the fixture parses them into a display and links the indicators, and the tests then bind
 * indicators by name to source addresses, send events, probe points, paint, or load and save
 * files. The fixture owns a fake root that is installed globally for the length of a test, and the
 * event type numbers that addresses are made from. Failures that reach the user are read from a
 * fake user interface, which a test sets up before the call it expects to fail.
 */
#include "conning/ui/conning_display.h"

#include "conning/conning_layout_reader.h"
#include "conning/layout_scramble.h"
#include "conning/layout_writer.h"
#include "conning/ui/tool_tip_cd.h"
#include "events/event.h"
#include "events/src_sub.h"
#include "platform/clock.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"
#include "support/ui/conning_stand_ins.h"

#include <QPainter>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// The size given here becomes the size of the display, and Painted makes its target from that, so
// probe points must lie inside it.
std::string Head(int width = 100, int height = 100, COLORREF background = kGrey,
                 const std::string& bitmap = "")
{
    return LayoutHeadText({"Test", 0, 0, 0, 0}, {"Caption", background, bitmap, width, height});
}

// Both label arguments are plain names in the text. The link pass turns them into pointers to the
// labels, so the label blocks may come later in the layout.
std::string Digital(const std::string& name, QRect rect, COLORREF colour, std::vector<EVENT_DATA> events = {},
                    const std::string& nameLabel = "", const std::string& unitLabel = "")
{
    DIGITAL_PROPERTIES record;
    record.backgroundColour = colour;
    record.nameLabelName = nameLabel;
    record.unitLabelName = unitLabel;
    std::string block;
    WriteLayoutBlock(block, {name, rect.x(), rect.y(), rect.width(), rect.height(), std::move(events)},
                     record);
    return block;
}

std::string Label(const std::string& name, QRect rect, COLORREF colour)
{
    TEXT_PROPERTIES record;
    record.backgroundColour = colour;
    std::string block;
    WriteLayoutBlock(block, {name, rect.x(), rect.y(), rect.width(), rect.height(), {}}, record);
    return block;
}

// The owner is given by name too. Once linked, a rotor lies on its owner's rectangle and the one
// given here no longer counts, as the hit test checks.
std::string Rotor(const std::string& name, QRect rect, const std::string& owner)
{
    ROTATE_PROPERTIES record;
    record.ownerName = owner;
    std::string block;
    WriteLayoutBlock(block, {name, rect.x(), rect.y(), rect.width(), rect.height(), {{"HDT_TH", ""}}},
                     record);
    return block;
}

std::string Group(const std::string& name, const std::vector<std::string>& members,
                  const std::string& more = "")
{
    // Members are passed as finished block texts from the builders above, so a group can hold a
    // mixture of kinds.
    ConningGroupBlock group{name, 1, "and", "or", {}};
    group.members[0] = members;
    // Slot 2 stays empty unless a further block is passed. The saving test uses it to see that
    // blocks outside slot 0 survive a round trip as well.
    if (!more.empty()) {
        group.members[2] = {more};
    }
    std::string block;
    WriteGroupBlock(block, group);
    return block;
}

// A display of stand-ins over a root with a few event types, read from a layout text.
class ConningDisplayTest : public testing::Test
{
protected:
    // The fixture's members, the display among them, are already constructed when this runs, so
    // the root becomes global only after the display exists.
    void SetUp() override
    {
        SetZennorith(&root);
        // The type numbers are whatever the registry hands out. Tests look them up by name and
        // assume no value.
        for (const char* name : {"HDT_TH", "VTG_S", "RPM_S"}) {
            CEventTypeRecord record;
            record.name = name;
            record.valueKind = 2;
            types[name] = root.eventTypes.Register(record, false);
        }
    }
    // The global pointer is cleared before the fixture's members are destroyed, so it does not
    // outlive the root it points to.
    void TearDown() override { SetZennorith(nullptr); }

    // The assertion leaves only this function: after a parse error the link pass is skipped, but
    // the calling test goes on.
    void Read(const std::string& text)
    {
        CConningLayoutReader reader(display, "test.cdc");
        ASSERT_TRUE(reader.ReadText(text)) << reader.GetErrorText();
        // Linking has to wait until the whole text is read, because a block may name one that
        // follows it, as "Rotor" names "Dial" in the hit test.
        display.LinkIndicators();
    }

    // Members of groups are found too, not just top-level indicators. The name must exist in the
    // layout, since the result is handed out as a reference.
    StandInIndicator& Get(const std::string& name)
    {
        StandInIndicator* found = FindStandIn(display, name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // The words are main source, sub source, index and event type. The type must be one registered
    // in SetUp: the map's subscript would add any other name with the number 0.
    CSourceAddress Address(const char* type, int sub = 1, int index = 0)
    {
        return {410, sub, index, types[type]};
    }

    void Dispatch(const CSourceAddress& address, double value)
    {
        CEvent event("");
        event.address = address;
        event.SetValueDouble(value);
        display.DispatchEvent(&event);
    }

    // The display painted over a white picture, the area alone.
    QImage Painted(const QRect& area)
    {
        QImage target(display.GetWidth(), display.GetHeight(), QImage::Format_RGB32);
        // White occurs in no layout colour used here, so a white pixel afterwards is one that
        // painting did not touch.
        target.fill(Qt::white);
        QPainter painter(&target);
        display.Paint(painter, area);
        return target;
    }

    FakeRoot root;
    std::map<std::string, int> types;
    ConningStandIns standIns;
    CConningDisplay display{96};
};

// An event reaches every indicator whose reference equals its address in all four words, and every
// group, which hands it to its own matching members.
TEST_F(ConningDisplayTest, EventsReachTheirReferencesAndEveryGroup)
{
    Read(Head() + Digital("A", {0, 0, 10, 10}, kRed) + Digital("B", {0, 0, 10, 10}, kRed) +
         Digital("Other index", {0, 0, 10, 10}, kRed) + Digital("Other type", {0, 0, 10, 10}, kRed) +
         Group("G", {Digital("M1", {0, 0, 10, 10}, kRed), Digital("M2", {0, 0, 10, 10}, kRed)}));
    // "Other index" differs from the dispatched address in the third word and "Other type" in the
    // fourth, so a comparison that skipped either word would deliver a value too many. M2 differs
    // in both sub source and type.
    display.SetIndicatorEvent(Address("HDT_TH"), "A");
    display.SetIndicatorEvent(Address("HDT_TH"), "B");
    display.SetIndicatorEvent(Address("HDT_TH", 1, 2), "Other index");
    display.SetIndicatorEvent(Address("VTG_S"), "Other type");
    display.SetIndicatorEvent(Address("HDT_TH"), "M1");
    display.SetIndicatorEvent(Address("VTG_S", 2), "M2");
    Dispatch(Address("HDT_TH"), 12.5);
    const struct
    {
        const char* name;
        std::vector<double> values;
    } expected[] = {{"A", {12.5}},      {"B", {12.5}},  {"Other index", {}},
                    {"Other type", {}}, {"M1", {12.5}}, {"M2", {}}};
    // Whole lists are compared, so an indicator that received the value twice would fail just as
    // one that missed it.
    for (const auto& e : expected) {
        EXPECT_EQ(Get(e.name).values, e.values) << e.name;
    }
    // This address matches no reference, yet the group still counts it: one event from the first
    // dispatch and one from this make two.
    Dispatch({9, 9, 9, 9}, 1);
    EXPECT_EQ(dynamic_cast<StandInGroup*>(display.FindByName("G"))->eventsSeen, 2);
}

// Binding by name gives the reference to the first member of that name in each group, and walks on
// to the top-level indicator of the name.
TEST_F(ConningDisplayTest, BindingByNameReachesMembersFirst)
{
    Read(Head() + Group("G1", {Digital("M", {0, 0, 10, 10}, kRed), Digital("T", {0, 0, 10, 10}, kRed)}) +
         Group("G2", {Digital("M", {0, 0, 10, 10}, kRed)}) + Digital("T", {0, 0, 10, 10}, kRed) +
         Group("G3", {Digital("M", {0, 0, 10, 10}, kRed)}));
    // M is in three groups, one of them behind the top-level T, so the walk may stop neither at
    // the first group nor at the first match.
    display.SetIndicatorEvent(Address("HDT_TH"), "M");
    display.SetIndicatorEvent(Address("VTG_S"), "T");
    // Positions count top-level indicators only: G1 is 0, G2 is 1, T is 2 and G3 is 3.
    const auto& g1 = display.Indicators()[0]->GetGroupMembers()->All();
    const auto& g2 = display.Indicators()[1]->GetGroupMembers()->All();
    const auto& g3 = display.Indicators()[3]->GetGroupMembers()->All();
    EXPECT_EQ(g1[0]->GetEventRef(), Address("HDT_TH"));
    EXPECT_EQ(g2[0]->GetEventRef(), Address("HDT_TH"));
    EXPECT_EQ(g1[1]->GetEventRef(), Address("VTG_S"));
    EXPECT_EQ(display.Indicators()[2]->GetEventRef(), Address("VTG_S"));
    EXPECT_EQ(g3[0]->GetEventRef(), Address("HDT_TH"));
    // A name that nobody bears must be accepted quietly; no reference changes and nothing is
    // reported.
    display.SetIndicatorEvent(Address("RPM_S"), "nobody");
    // The group gets a reference of its own before everything is cleared. The checks below show
    // that clearing reaches members and plain indicators but leaves the group's own reference
    // alone.
    display.Indicators()[0]->SetEventRef(Address("RPM_S"));
    display.ClearEventRefs();
    EXPECT_EQ(g1[0]->GetEventRef(), CSourceAddress());
    EXPECT_EQ(display.Indicators()[2]->GetEventRef(), CSourceAddress());
    EXPECT_EQ(display.Indicators()[0]->GetEventRef(), Address("RPM_S"));
}

// The data block: the file name in 256 bytes, then a 48-byte record of little-endian words and the
// name for every bound indicator, members before their group.
TEST_F(ConningDisplayTest, TheBindingBlockHoldsTheBoundIndicators)
{
    Read(Head() + Digital("Unbound", {0, 0, 10, 10}, kRed) +
         Group("G", {Digital("M", {0, 0, 10, 10}, kRed)}));
    std::vector<std::uint8_t> block = display.BuildBindingBlock();
    // Nothing is bound yet, so the block is the file name field and no records: neither the lone
    // indicator nor the group and its member add one.
    ASSERT_EQ(block.size(), 256u);
    // A negative main source shows the two's complement form: -2 is written as FE FF FF FF.
    display.SetIndicatorEvent({-2, 1, 3, types["HDT_TH"]}, "M");
    // Four different bytes reveal the byte order: the lowest, 04, must come first and the highest,
    // 01, fourth.
    display.SetIndicatorEvent({0x01020304, 0, 0, types["VTG_S"]}, "G");
    block = display.BuildBindingBlock();
    // Two bound indicators give 256 + 2 * 48 = 352 bytes. "Unbound" still adds nothing.
    ASSERT_EQ(block.size(), 256u + 2 * 48u);
    // Only the low byte of the type number is filled in and the next three are expected to be
    // zero, which holds while the number is below 256.
    const std::uint8_t member[16] = {
        0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 3, 0, 0, 0, std::uint8_t(types["HDT_TH"]), 0, 0, 0};
    EXPECT_TRUE(std::equal(member, member + 16, block.begin() + 256));
    // The name follows the four words, so it starts 16 bytes into its record: at 272 for M and at
    // 256 + 48 + 16 = 320 for G. Reading it as a C string needs a terminating zero in the record.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[256 + 16])), "M");
    EXPECT_EQ(block[256 + 48], 0x04);
    EXPECT_EQ(block[256 + 48 + 3], 0x01);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[256 + 48 + 16])), "G");
}

// Hit testing passes over hidden indicators, labels and rotors over their owner; a group is hit only
// where a member lies; the first in the list wins.
TEST_F(ConningDisplayTest, HitTestingFollowsItsRules)
{
    // "Under" covers the whole display and comes last, so it catches each point that the
    // indicators before it let through.
    Read(Head(200, 100) + Label("Label", {0, 0, 50, 50}, kRed) + Rotor("Rotor", {0, 0, 5, 5}, "Dial") +
         Rotor("Dial", {100, 0, 50, 50}, "") + Digital("Hidden", {0, 50, 50, 50}, kRed) +
         Group("G", {Digital("M", {150, 0, 10, 10}, kRed), Digital("N", {190, 90, 10, 10}, kRed)}) +
         Digital("Under", {0, 0, 200, 100}, kRed));
    // Only G and "Under" are bound. "Dial" and "Hidden" therefore count as unconfigured, which
    // decides the second column of the table below.
    display.SetShowUnconfigured(1);
    display.SetIndicatorEvent(Address("HDT_TH"), "G");
    display.SetIndicatorEvent(Address("HDT_TH"), "Under");
    // The rotor was written at 0,0 with a size of 5 by 5. After linking it has the dial's place
    // and size, and each knows the other.
    EXPECT_EQ(display.FindByName("Rotor")->GetRect(), QRect(100, 0, 50, 50));
    EXPECT_EQ(display.FindByName("Rotor")->GetOwner(), display.FindByName("Dial"));
    EXPECT_EQ(display.FindByName("Dial")->GetDependants(),
              std::vector<CConningIndicators*>{display.FindByName("Rotor")});
    // A group's rectangle is the union of its members: x from 150 to 190 + 10 = 200 and y from 0
    // to 90 + 10 = 100.
    EXPECT_EQ(display.FindByName("G")->GetRect(), QRect(150, 0, 50, 100));
    // At 10,10 the label is passed over. At 110,10 the rotor stands first in the list but gives
    // way to its dial, and to "Under" once the dial is hidden. G answers at 155,5 in both modes
    // although its member M has no reference. The last point lies inside G's rectangle, between M,
    // which ends at x = 159, and N, which starts at x = 190.
    const struct
    {
        QPoint point;
        const char* shown;
        const char* hidden; // with unconfigured indicators hidden
    } cases[] = {{{10, 10}, "Under", "Under"},
                 {{110, 10}, "Dial", "Under"},
                 {{10, 60}, "Hidden", "Under"},
                 {{155, 5}, "G", "G"},
                 {{170, 50}, "", ""}};
    for (const int show : {1, 0}) {
        // The same display is switched from shown to hidden, so the setting must take effect
        // without reading the layout again.
        display.SetShowUnconfigured(show);
        for (const auto& c : cases) {
            const CConningIndicators* hit = display.HitTest(c.point.x(), c.point.y());
            EXPECT_EQ(hit ? hit->GetName() : "", show ? c.shown : c.hidden)
                << c.point.x() << "," << c.point.y();
        }
    }
}

TEST_F(ConningDisplayTest, AFontIsMadeOncePerDescription)
{
    FONT_DATA first{0, 14, 0, 400, 0, "Arial"};
    FONT_DATA again{0, 14, 0, 400, 0, "Arial"};
    FONT_DATA inPixels{0, -19, 0, 400, 0, "Arial"};
    FONT_DATA bold{0, 14, 0, 700, 0, "Arial"};
    // GetFont stores the handle in the record passed to it, so these calls have to come before the
    // comparisons.
    ASSERT_TRUE(display.GetFont(first));
    ASSERT_TRUE(display.GetFont(again));
    ASSERT_TRUE(display.GetFont(inPixels));
    ASSERT_TRUE(display.GetFont(bold));
    EXPECT_EQ(first.handle, again.handle);
    // A positive height is scaled by the display's resolution and a negative one is taken as
    // pixels: 14 * 96 / 72 = 18.67, rounded to 19, the same font as -19.
    EXPECT_EQ(first.handle, inPixels.handle);
    EXPECT_NE(first.handle, bold.handle);
    EXPECT_EQ(display.GetFontByHandle(first.handle)->pixelSize(), 19);
    EXPECT_EQ(display.GetFontByHandle(bold.handle)->weight(), QFont::Bold);
    // Handle 0 stands for no font, so it must not be given to a real one.
    EXPECT_EQ(display.GetFontByHandle(0), nullptr);
}

// Earlier indicators lie on top; only the area is composed and copied; an inverted indicator shows
// its colours inverted.
TEST_F(ConningDisplayTest, PaintingComposesTheAreaInListOrder)
{
    // The two squares share the pixels from 30 to 49. At 35,35 the blue of "Top" must win, and
    // 60,60 belongs to "Below" alone.
    Read(Head(100, 100, kGrey) + Digital("Top", {10, 10, 40, 40}, kBlue) +
         Digital("Below", {30, 30, 40, 40}, kGreen) + Label("Label", {80, 80, 10, 10}, kRed));
    display.SetShowUnconfigured(1);
    display.CreateBitmap();
    QImage picture = Painted(QRect(0, 0, 100, 100));
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(128, 128, 128));
    EXPECT_EQ(picture.pixelColor(35, 35), QColor(0, 0, 255));
    EXPECT_EQ(picture.pixelColor(60, 60), QColor(0, 255, 0));
    EXPECT_EQ(picture.pixelColor(85, 85), QColor(255, 0, 0));

    // The area ends at pixel 19. The point 25,25 lies inside "Top" but outside the area, so it has
    // to stay white.
    picture = Painted(QRect(0, 0, 20, 20));
    EXPECT_EQ(picture.pixelColor(15, 15), QColor(0, 0, 255));
    EXPECT_EQ(picture.pixelColor(25, 25), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(60, 60), QColor(Qt::white));

    // NOTSRCCOPY turns each channel c into 255 - c, so blue 0,0,255 appears as yellow 255,255,0.
    // "Below" keeps its green, as the operation belongs to one indicator.
    display.FindByName("Top")->SetRasterOperation(CConningIndicators::NOTSRCCOPY);
    picture = Painted(QRect(0, 0, 100, 100));
    EXPECT_EQ(picture.pixelColor(15, 15), QColor(255, 255, 0));
    EXPECT_EQ(picture.pixelColor(60, 60), QColor(0, 255, 0));

    // Hidden indicators leave the background; labels are never hidden.
    display.SetShowUnconfigured(0);
    picture = Painted(QRect(0, 0, 100, 100));
    // Neither square has a reference, so both vanish where they overlapped and the grey of the
    // window shows.
    EXPECT_EQ(picture.pixelColor(35, 35), QColor(128, 128, 128));
    EXPECT_EQ(picture.pixelColor(85, 85), QColor(255, 0, 0));
}

TEST_F(ConningDisplayTest, ADetachedIndicatorDrawsNothing)
{
    Read(Head(100, 100, kGrey) + Digital("Top", {10, 10, 40, 40}, kBlue));
    display.SetShowUnconfigured(1);
    // The second argument decides: 0 detaches all indicators and 1 attaches them again. The layout
    // stays loaded in between, so the blue square comes back without another read.
    display.AttachAll(nullptr, 0);
    EXPECT_EQ(Painted(QRect(0, 0, 100, 100)).pixelColor(20, 20), QColor(128, 128, 128));
    display.AttachAll(nullptr, 1);
    EXPECT_EQ(Painted(QRect(0, 0, 100, 100)).pixelColor(20, 20), QColor(0, 0, 255));
}

TEST_F(ConningDisplayTest, TheLinkPassJoinsLabelsOwnersAndGroups)
{
    // "Value" comes before the two labels it names, so its pointers can be filled only when the
    // whole layout is known.
    Read(Head() + Digital("Value", {0, 0, 10, 10}, kRed, {}, "Name", "Unit") +
         Label("Name", {0, 0, 5, 5}, kRed) + Label("Unit", {0, 0, 5, 5}, kRed));
    // The properties come back as a variant, and std::get throws if the indicator is of another
    // kind than digital.
    const auto record = std::get<DIGITAL_PROPERTIES>(display.FindByName("Value")->GetProperties());
    EXPECT_EQ(record.nameLabel, display.FindByName("Name"));
    EXPECT_EQ(record.unitLabel, display.FindByName("Unit"));
}

TEST_F(ConningDisplayTest, BindingsOfUnknownTypesAreDropped)
{
    // One binding has an unregistered type and the other a registered one. Dropping the first must
    // not cost the second, whose index list also loses the blank after its comma.
    Read(Head() + Digital("Value", {0, 0, 10, 10}, kRed, {{"NO_SUCH_TYPE", "A"}, {"VTG_S", "B, C"}}));
    const IndEventList& events = display.FindByName("Value")->GetEvents();
    ASSERT_EQ(events.GetCount(), 1);
    EXPECT_EQ(events.begin()->GetEventType(), types["VTG_S"]);
    EXPECT_EQ(events.begin()->GetIndexText(), "B,C");
    // The head used for writing the layout has lost the unknown binding too, so saving does not
    // bring it back.
    const ConningBlockHead head = display.FindByName("Value")->GetLayoutHead();
    ASSERT_EQ(head.events.size(), 1u);
    EXPECT_EQ(head.events[0].typeName, "VTG_S");
}

TEST_F(ConningDisplayTest, FindingByReferenceLooksAtMembersBeforeTheirGroup)
{
    Read(Head() + Digital("A", {0, 0, 10, 10}, kRed) + Group("G", {Digital("M", {0, 0, 10, 10}, kRed)}) +
         Digital("B", {0, 0, 10, 10}, kRed));
    // The group itself is left unbound, so it can be found only through its member M.
    display.SetIndicatorEvent(Address("HDT_TH"), "A");
    display.SetIndicatorEvent(Address("HDT_TH"), "M");
    display.SetIndicatorEvent(Address("VTG_S"), "B");
    CConningIndicators* a = display.FindByName("A");
    // The search compares the event type alone. A null second argument starts it at the top of the
    // list, and an indicator there makes it go on behind that one.
    EXPECT_EQ(display.FindIndicatorByRef(types["HDT_TH"], nullptr), a);
    // The match is the member M, but the caller is given the top-level group that holds it.
    EXPECT_EQ(display.FindIndicatorByRef(types["HDT_TH"], a), display.FindByName("G"));
    EXPECT_EQ(display.FindIndicatorByRef(types["VTG_S"], nullptr), display.FindByName("B"));
    EXPECT_EQ(display.FindIndicatorByRef(types["RPM_S"], nullptr), nullptr);
}

// Tooltips: one per shown indicator and member but labels, naming the bound sub source or "None".
TEST_F(ConningDisplayTest, TooltipsNameTheSubSource)
{
    // The sub source has to exist and bear its name before the tooltips are added, since their
    // text is taken from it.
    root.dispatcher.GetOrCreateSub(410, 1);
    root.dispatcher.SetSubName(410, 1, "Gyro");
    Read(Head() + Digital("A", {0, 0, 10, 10}, kRed) + Digital("B", {10, 0, 10, 10}, kRed) +
         Label("Label", {0, 0, 5, 5}, kRed) + Group("G", {Digital("M", {20, 0, 10, 10}, kRed)}));
    display.SetShowUnconfigured(1);
    display.SetIndicatorEvent(Address("HDT_TH"), "A");
    // This address names neither a main nor a sub source, which is the case that reads "None".
    display.FindByName("B")->SetEventRef({0, 0, 0, 0});
    QWidget owner;
    CSystemClock clock;
    // Declared last, the tooltip is destroyed before the widget and the clock it was given.
    CToolTipCD tooltip(&owner, clock);
    display.AddTooltips(tooltip);
    // The three tools belong to A, B and M, in layout order. The label has none, and the group has
    // none of its own, only its member's.
    ASSERT_EQ(tooltip.GetTools().size(), 3u);
    EXPECT_EQ(tooltip.GetTools()[0].text, root.dispatcher.FindSub(410, 1)->GetFullName(true, true, true));
    EXPECT_EQ(tooltip.GetTools()[0].rect, QRect(0, 0, 10, 10));
    EXPECT_EQ(tooltip.GetTools()[1].text, "None");
    EXPECT_EQ(tooltip.GetTools()[2].key, display.FindByName("M")->GetId());
    // Updating after the reference is cleared does not rewrite the text to "None"; it leaves one
    // tool fewer, two instead of three.
    display.FindByName("A")->ClearEventRef();
    display.FindByName("A")->UpdateTooltip(tooltip);
    EXPECT_EQ(tooltip.GetTools().size(), 2u);
}

// Loading copies the template only when the VDB folder has no layout, and shows what fails.
// A name of blanks, a no-break space's too, cannot be told from another such in the bindings: it is
// refused as a name of nothing is.
TEST_F(ConningDisplayTest, AnIndicatorNamedByBlanksIsRefusedAsOneNamedByNothing)
{
    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    // The last name is two single bytes of 0xA0, the no-break space of the Windows Latin code
    // page, and not its two-byte UTF-8 form.
    for (const std::string name : {"", "   ", "\xA0\xA0"}) {
        SCOPED_TRACE("\"" + name + "\"");
        ui.boxes.clear();
        // Each name gets its own display, so the check that no indicator was added cannot be
        // disturbed by an earlier round.
        CConningDisplay fresh(96);
        CConningLayoutReader reader(fresh, "test.cdc");
        EXPECT_FALSE(reader.ReadText(Head() + Digital(name, {0, 0, 10, 10}, kRed)));
        EXPECT_TRUE(fresh.GetIndicators().empty());
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_EQ(ui.boxes[0].text, "Incorrect length of a conning indicator name:\n\"" + name + "\"");
    }
}

TEST_F(ConningDisplayTest, LoadingCopiesTheTemplateOnlyWhenThereIsNoLayout)
{
    QTemporaryDir dir;
    // The VDB folder is passed with its closing slash because file names are appended to it
    // directly; the template folder is passed without one.
    const std::string vdb = dir.filePath("vdb/").toStdString();
    const std::string templates = dir.filePath("templates").toStdString();
    std::filesystem::create_directories(vdb);
    std::filesystem::create_directories(templates);
    const std::string layout = ScrambleLayout(Head() + Digital("A", {0, 0, 10, 10}, kRed));
    WriteFileBytes(templates + "/bridge.cdc", layout);
    ASSERT_TRUE(display.Load(vdb, templates, "bridge.cdc"));
    // The copy is byte for byte, still scrambled, and not a layout written anew.
    EXPECT_EQ(ReadFileBytes(vdb + "bridge.cdc"), layout);
    EXPECT_NE(display.FindByName("A"), nullptr);

    // The template now differs from the copy made by the first load. Finding "A" again proves that
    // the layout in the VDB folder wins over a newer template.
    WriteFileBytes(templates + "/bridge.cdc",
                   ScrambleLayout(Head() + Digital("Changed", {0, 0, 10, 10}, kRed)));
    CConningDisplay again(96);
    ASSERT_TRUE(again.Load(vdb, templates, "bridge.cdc"));
    EXPECT_NE(again.FindByName("A"), nullptr);

    // Set up after the two successful loads, so the boxes counted below come from the three
    // failing ones, in the order of the calls.
    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    CConningDisplay missing(96);
    EXPECT_FALSE(missing.Load(vdb, templates, "none.cdc"));
    WriteFileBytes(vdb + "broken.cdc", ScrambleLayout("VERSION 2"));
    CConningDisplay broken(96);
    EXPECT_FALSE(broken.Load(vdb, templates, "broken.cdc"));
    // A folder under the layout's name exists but cannot be read as a file, which is a different
    // failure from a missing layout: the template is not tried.
    std::filesystem::create_directories(vdb + "folder.cdc");
    CConningDisplay unreadable(96);
    EXPECT_FALSE(unreadable.Load(vdb, templates, "folder.cdc"));
    ASSERT_EQ(ui.boxes.size(), 3u);
    EXPECT_EQ(ui.boxes[0].text, "Can't open a template config file for conning display");
    EXPECT_EQ(ui.boxes[1].text,
              "Composite configuration file:\n\"" + vdb + "broken.cdc\"\n\nInvalid file Version.\nLine 1.");
    EXPECT_TRUE(ui.boxes[2].text.starts_with("Composite parser - Unknown error!")) << ui.boxes[2].text;
}

// In a store this program does not hold the VDB folder gets no copy; the template is shown.
TEST_F(ConningDisplayTest, LoadingInAStoreHeldElsewhereReadsTheTemplateAndWritesNothing)
{
    QTemporaryDir dir;
    // The VDB folder lies below the root's directory, which makes it part of the store that the
    // next line declares as not held.
    root.directory = dir.filePath("db").toStdString();
    root.holdsStore = false;
    const std::string vdb = root.directory + "/vdb/";
    const std::string templates = dir.filePath("templates").toStdString();
    std::filesystem::create_directories(vdb);
    std::filesystem::create_directories(templates);
    WriteFileBytes(templates + "/bridge.cdc", ScrambleLayout(Head() + Digital("A", {0, 0, 10, 10}, kRed)));
    ASSERT_TRUE(display.Load(vdb, templates, "bridge.cdc"));
    EXPECT_NE(display.FindByName("A"), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(vdb));
}

TEST_F(ConningDisplayTest, SavingWritesTheLayoutScrambled)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    // The layout holds an event binding and a group with blocks in two slots, so the exact
    // comparison covers nested blocks as well as plain ones.
    const std::string text =
        Head() + Digital("A", {1, 2, 3, 4}, kRed, {{"HDT_TH", "X"}}) +
        Group("G", {Digital("M", {0, 0, 10, 10}, kRed)}, Label("L", {5, 5, 5, 5}, kBlue));
    WriteFileBytes(folder + "saved.cdc", ScrambleLayout(text));
    // The same folder serves as VDB and template folder; as the layout is already there, no copy
    // is needed.
    ASSERT_TRUE(display.Load(folder, folder, "saved.cdc"));
    EXPECT_EQ(display.LayoutText(), text);
    const std::string out = folder + "out/";
    // Save does not create folders, so the target must exist. The file keeps the name it was
    // loaded under.
    std::filesystem::create_directories(out);
    EXPECT_TRUE(display.Save(out));
    EXPECT_EQ(UnscrambleLayout(ReadFileBytes(out + "saved.cdc")), text);

    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    // The parent folder is missing, so opening the file fails with ENOENT and its system text ends
    // the message.
    EXPECT_FALSE(display.Save(folder + "no/such/folder/"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Can't save a config file for conning display:\n\rsaved.cdc\n\"" + folder +
                                    "no/such/folder/saved.cdc\"\n" + std::strerror(ENOENT));
}

TEST_F(ConningDisplayTest, ABackgroundPictureThatCannotBeLoadedIsReported)
{
    QTemporaryDir dir;
    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    const std::string folder = dir.path().toStdString() + "/";
    WriteFileBytes(folder + "bridge.cdc", ScrambleLayout(Head(50, 50, kGrey, "missing.bmp")));
    // A missing picture is a warning and not a failure: the load succeeds and the display is
    // usable without it.
    ASSERT_TRUE(display.Load(folder, dir.path().toStdString(), "bridge.cdc"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Can't load bitmap for Composite window.\n" + folder + "missing.bmp");
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Warning);
    EXPECT_EQ(display.GetWindowProperties().bitmap, "");

    // The picture is 20 by 20 in a window of 50 by 50. Blue at 10,10 and grey at 30,30 show that
    // it is drawn at its own size from the top left, neither stretched nor repeated.
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 255));
    ASSERT_TRUE(picture.save(QString::fromStdString(folder + "back.bmp")));
    CConningDisplay pictured(96);
    WriteFileBytes(folder + "pictured.cdc", ScrambleLayout(Head(50, 50, kGrey, "back.bmp")));
    ASSERT_TRUE(pictured.Load(folder, dir.path().toStdString(), "pictured.cdc"));
    QImage target(50, 50, QImage::Format_RGB32);
    QPainter painter(&target);
    pictured.Paint(painter, QRect(0, 0, 50, 50));
    EXPECT_EQ(target.pixelColor(10, 10), QColor(0, 0, 255));
    EXPECT_EQ(target.pixelColor(30, 30), QColor(128, 128, 128));
}

TEST_F(ConningDisplayTest, AnIndicatorWithoutMainAndSubSourceIsHiddenWhenUnconfiguredOnesAre)
{
    Read(Head() + Digital("A", {0, 0, 10, 10}, kRed));
    CConningIndicators& a = *display.FindByName("A");
    EXPECT_TRUE(a.IsHidden());
    // An index and a type do not make an indicator configured while main and sub source are both
    // 0.
    a.SetEventRef({0, 0, 3, types["HDT_TH"]});
    EXPECT_TRUE(a.IsHidden());
    // One of the two is enough: a sub source of 1 shows the indicator although the main source is
    // still 0.
    a.SetEventRef({0, 1, 0, 0});
    EXPECT_FALSE(a.IsHidden());
    a.ClearEventRef();
    display.SetShowUnconfigured(1);
    EXPECT_FALSE(a.IsHidden());
}

TEST_F(ConningDisplayTest, ATransparentCopyLeavesOutItsKeyColour)
{
    // The picture is all key colour but for one blue pixel at 1,1. Copied to 5,5 it covers 5 to 8,
    // so the blue lands on 6,6 and both corners must keep the red of the target.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    picture.setPixelColor(1, 1, QColor(0, 0, 255));
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(QColor(255, 0, 0));
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&target);
        CConningIndicators::DrawTransparent(painter, picture, 5, 5, RGB(255, 0, 255));
    }
    EXPECT_EQ(target.pixelColor(6, 6), QColor(0, 0, 255));
    EXPECT_EQ(target.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(target.pixelColor(8, 8), QColor(255, 0, 0));
}

// Edit mode: the tracked rectangle follows drags and the handles' resizing, which keeps 20 pixels
// against the opposite edge; groups and rotors are not resized.
TEST_F(ConningDisplayTest, EditModeTracksMovesAndSizes)
{
    Read(Head(200, 200) + Digital("A", {50, 50, 60, 40}, kRed) + Rotor("R", {0, 0, 30, 30}, ""));
    CConningIndicators& a = *display.FindByName("A");
    // Without BeginTrack there is no tracked rectangle: moving does nothing, and resizing answers
    // with an empty size.
    a.TrackBy(5, 5, true);
    EXPECT_EQ(a.ResizeTrack(0, 0), QSize());
    a.BeginTrack();
    // The point is relative to the indicator's own corner, so 3,3 falls on the top left handle,
    // number 0, and 30,20 below on the middle.
    a.HitTestTracker({3, 3});
    EXPECT_EQ(a.GetTrackerHit(), 0);
    EXPECT_TRUE(a.CanResize());
    // The handle is dragged to 40,45 in display coordinates while the right edge stays at 110 and
    // the bottom at 90: 110 - 40 = 70 and 90 - 45 = 45. At x = 95 only 15 pixels would remain, so
    // the next call keeps the width of 70.
    EXPECT_EQ(a.ResizeTrack(40, 45), QSize(70, 45));
    EXPECT_EQ(a.ResizeTrack(95, 45), QSize(70, 45)); // not within 20 pixels of the right edge
    a.HitTestTracker({30, 20});
    EXPECT_EQ(a.GetTrackerHit(), CConningIndicators::kHitMiddle);
    EXPECT_FALSE(a.CanResize());
    // The move adds to the resized rectangle: 40 + 10 = 50 and 45 - 5 = 40, with the size
    // unchanged.
    a.TrackBy(10, -5, true);
    EXPECT_EQ(a.GetTrackedRect(), QRect(50, 40, 70, 45));
    EXPECT_EQ(a.GetDragRect(), QRect(50, 40, 70, 45));
    // The tracked rectangle becomes the indicator's own here, so this has to come before the
    // tracking ends.
    a.ApplyTrack();
    a.EndTrack();
    EXPECT_EQ(a.GetRect(), QRect(50, 40, 70, 45));
    EXPECT_FALSE(a.IsTracking());

    CConningIndicators& rotor = *display.FindByName("R");
    // The point is the one that allowed A to be resized, so the refusal comes from the kind of
    // indicator and not from the place.
    rotor.BeginTrack();
    rotor.HitTestTracker({3, 3});
    EXPECT_FALSE(rotor.CanResize());
}

} // namespace
