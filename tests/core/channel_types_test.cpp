/*
 * Exercises the registry of channel types: registration by name, groups, view classes, window
 * flags, object factories, named values and default settings. Each test gets a new registry tied
 * to its own view class registry, and most add types through one helper. Types are addressed by
 * index, with slot 0 taken by the built-in NULL type, so 0 also serves as the answer for a name
 * that is not found. Window flags stay empty until Finalise has run.
 */
#include "core/channel_types.h"
#include "core/view_classes.h"

#include <gtest/gtest.h>

namespace {

class ChannelTypesTest : public testing::Test
{
protected:
    // Registers a type of kind 2 without a factory. The parameter views hides the fixture member
    // of the same name inside this body.
    int Add(const std::string& name, std::array<int, 5> groups = {}, std::array<int, 8> views = {},
            const std::string& display = {})
    {
        return types.Register(groups, 2, views, name, display, nullptr, 0, 0);
    }

    // Must stay declared before types, which receives it at construction; members are built in
    // declaration order and destroyed in reverse.
    CViewClasses views;
    CChannelTypes types{views};
};

} // namespace

TEST_F(ChannelTypesTest, FreshRegistryHasNullOnly)
{
    EXPECT_EQ(types.GetCount(), 1);
    EXPECT_EQ(types.FindType("NULL"), 0);
    EXPECT_EQ(types.FindType("MISSING"), 0);
    EXPECT_STREQ(types.GetDisplayName(0), "NULL");
    EXPECT_EQ(types.GetFlagByte(0), 1);
    EXPECT_EQ(types.GetDefaultView(0), 0);
    // Registering NULL again returns its existing index 0 and adds no entry.
    EXPECT_EQ(types.Register({}, 0, {}, "NULL", "x", nullptr, 0, 0), 0);
    EXPECT_EQ(types.GetCount(), 1);
}

TEST_F(ChannelTypesTest, GroupsOfAType)
{
    const int t = Add("PXOVQ", {7, 6, 0, 0, 0});
    // Zero entries in the group array are unused places and are not counted.
    EXPECT_EQ(types.GetRecord(t)->groupCount, 2);
    EXPECT_EQ(types.GetGroupsText(t), "7,6,");
    EXPECT_EQ(types.GetGroupsText(0), "0");
    int mask = 0;
    types.GetGroups(t, mask);
    // Group n sets bit n - 1, so group 7 gives 64 and group 6 gives 32.
    EXPECT_EQ(mask, 64 + 32);
    // The mask starts non-zero to prove that GetGroups overwrites it even for a type without
    // groups.
    mask = 5;
    types.GetGroups(0, mask);
    EXPECT_EQ(mask, 0);
    // Group 0 matches although the type does not list it.
    EXPECT_TRUE(types.InGroup(t, 0));
    EXPECT_TRUE(types.InGroup(t, 6));
    EXPECT_TRUE(types.InGroup(t, 7));
    EXPECT_FALSE(types.InGroup(t, 5));
}

TEST_F(ChannelTypesTest, ViewClassesAndWindowFlags)
{
    const int t = Add("CONNING", {9}, {12, 4});
    EXPECT_EQ(types.GetDefaultView(t), 12);
    EXPECT_EQ(types.GetViewCount(t), 2);
    EXPECT_EQ(types.FindViewIndex(t, 4), 1);
    // An absent view also gives 0, the same as the first position, so SupportsView is what tells
    // the two apart.
    EXPECT_EQ(types.FindViewIndex(t, 3), 0);
    EXPECT_TRUE(types.SupportsView(t, 4));
    EXPECT_FALSE(types.SupportsView(t, 3));
    EXPECT_EQ(types.GetFlags(t), 0);
    types.Finalise();
    EXPECT_EQ(types.GetFlags(t), WINDOW_CONNING | WINDOW_TEXT);
}

TEST_F(ChannelTypesTest, WindowFlagsFollowRegisteredFamilies)
{
    // The class is added to the fixture's own view registry, and types sees it there. This has to
    // precede Add, which needs the returned index, and Finalise, which turns the listed classes
    // into flags.
    const int map = views.RegisterViewClass({0, "AISM", "AIS map", false, VIEW_KIND_MAP, false});
    const int t = Add("AIS", {}, {1, 2, 3, 9, 5, map, 99});
    types.Finalise();
    EXPECT_EQ(types.GetFlags(t),
              WINDOW_PICTURE | WINDOW_GRAPH | WINDOW_SWITCH | WINDOW_MULTI_GRAPH | WINDOW_VALUE | WINDOW_MAP);
    EXPECT_EQ(types.FindViewClass("AISM"), map);
    EXPECT_EQ(types.FindViewClass("aism"), 0);
}

TEST_F(ChannelTypesTest, GrowthKeepsEntriesAndAddresses)
{
    std::vector<CChannelTypeRecord*> records;
    for (int i = 1; i <= 40; ++i) {
        const int t = Add("T" + std::to_string(i));
        ASSERT_EQ(t, i);
        records.push_back(types.GetRecord(t));
    }
    for (int i = 1; i <= 40; ++i) {
        // Callers may hold record pointers across later registrations, so growth must not move the
        // records.
        EXPECT_EQ(records[size_t(i - 1)], types.GetRecord(i));
        EXPECT_EQ(types.FindType("T" + std::to_string(i)), i);
        EXPECT_EQ(types.GetRecord(i)->index, i);
    }
}

TEST_F(ChannelTypesTest, FirstDefinitionWins)
{
    const int audio = types.Register({1}, 3, {1}, "AUDIO", "Audio", nullptr, 1, 7);
    EXPECT_EQ(types.Register({2}, 4, {2}, "AUDIO", "Other", nullptr, 0, 0), audio);
    EXPECT_STREQ(types.GetDisplayName(audio), "Audio");
    EXPECT_EQ(types.GetKind(audio), 3);
    EXPECT_EQ(types.GetExtraValue(audio), 7);
    EXPECT_EQ(types.GetFlagByte(audio), 1);
    // An empty display name falls back to the registered name.
    EXPECT_STREQ(types.GetDisplayName(Add("GENERIC")), "GENERIC");
}

TEST_F(ChannelTypesTest, ChannelObjectsComeFromTheTypesFactory)
{
    // The address is only compared, never dereferenced. Being static, the pointer can be used in
    // the lambda without a capture, which lets the lambda convert to a plain function pointer.
    static CChannel* const made = reinterpret_cast<CChannel*>(0x1000);
    const int own = types.Register(
        {}, 0, {}, "OWN", "", [] { return made; }, 0, 0);
    EXPECT_EQ(types.CreateChannelObject(own), made);
    EXPECT_EQ(types.GetRecord(own)->factory(), made);
}

TEST_F(ChannelTypesTest, ClassLessTypesUseTheBaseFactoryAndNullMakesNothing)
{
    static CChannel* const base = reinterpret_cast<CChannel*>(0x2000);
    const int plain = types.Register({}, 0, {}, "PLAIN", "", nullptr, 0, 0);
    EXPECT_EQ(types.CreateChannelObject(plain), nullptr);
    // The base factory is looked up when an object is created, so setting it also affects types
    // registered earlier. Index 0 and an index equal to the count still give null.
    types.SetBaseFactory([] { return base; });
    EXPECT_EQ(types.CreateChannelObject(plain), base);
    EXPECT_EQ(types.CreateChannelObject(0), nullptr);
    EXPECT_EQ(types.CreateChannelObject(types.GetCount()), nullptr);
}

TEST_F(ChannelTypesTest, GroupTableAndNamedValues)
{
    EXPECT_EQ(types.FindGroup("CMPST"), 9);
    EXPECT_EQ(types.FindGroup("cmpst"), 0);
    EXPECT_STREQ(types.GetGroupCode(4), "CTRL");
    EXPECT_STREQ(types.GetGroupName(4), "Ship's control");
    EXPECT_STREQ(types.GetGroupName(5), "Indication/Alarms");

    EXPECT_TRUE(types.AddNamedValue("A", 3));
    // A second value under a used name is refused and the first one, 3, stays.
    EXPECT_FALSE(types.AddNamedValue("A", 4));
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(types.AddNamedValue("V" + std::to_string(i), i + 10));
    }
    EXPECT_EQ(types.LookupNamedValue("A"), 3);
    EXPECT_EQ(types.LookupNamedValue("V19"), 29);
    EXPECT_EQ(types.LookupNamedValue("missing"), 0);
}

TEST_F(ChannelTypesTest, DefaultWindowSettings)
{
    const ViewSettings& d = types.GetDefaultSettings();
    EXPECT_EQ(d.text.maxLines, 200);
    // Both greys have three equal bytes, so these checks hold for either order of red and blue.
    EXPECT_EQ(d.text.background, 0xC0C0C0u);
    EXPECT_EQ(d.text.text, 0x404040u);
    EXPECT_EQ(d.text.fontHeightIndex, 2);
    EXPECT_EQ(d.text.fontFaceIndex, 1);
    EXPECT_EQ(d.digit.fontFaceIndex, 1);
    EXPECT_TRUE(d.digit.bold);
    EXPECT_FALSE(d.switchHideTitles);
    EXPECT_DOUBLE_EQ(d.graph.low, -100.0);
    EXPECT_DOUBLE_EQ(d.graph.high, 100.0);
    EXPECT_EQ(d.graph.bufferSize, 5000);
    EXPECT_TRUE(d.graph.hatchStale);
    EXPECT_EQ(d.graph.trace, 0x404040u);
    EXPECT_EQ(d.graph.fill, 0x808080u);
    EXPECT_FALSE(d.digitEx);
    EXPECT_EQ(d.conning, 1);
    EXPECT_EQ(d.map, 5);
}
