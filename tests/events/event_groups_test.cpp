/*
 * Checks how event groups file a dispatcher's sources by group, type, main, sub and index, and how
 * that filing is drawn as an item tree. The fixture fills a dispatcher with named, hidden and
 * ungrouped sources and then rebuilds the groups from it. The cases walk the filing directly or
 * fill trees under different flags and compare them as indented text lines.
 */
#include "events/event_groups.h"

#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "src_item_tree_text.h"
#include "src_test_types.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class EventGroups : public testing::Test
{
protected:
    void SetUp() override
    {
        dispatcher.SetMainName(20, "Radar");
        dispatcher.SetSubName(20, 1, "RA");
        dispatcher.SetSubName(20, 2, "RB");
        heading = dispatcher.GetOrCreateEventSource({20, 1, 0, types.hdgTh});
        dispatcher.GetOrCreateEventSource({20, 2, 3, types.hdgTh})->GetParent()->SetName("Aft");
        dispatcher.GetOrCreateEventSource({20, 2, 4, types.hdgTh})->GetParent()->SetName("Fore");
        dispatcher.GetOrCreateEventSource({20, 1, 0, types.ungrouped});
        dispatcher.GetOrCreateEventSource({20, 1, 0, types.nmea})->SetHidden(true);
        dispatcher.GetOrCreateEventSource({20, 0, 0, types.txt});
        dispatcher.GetOrCreateEventSource({CMSrc::kInternalNumber, 0, 0, types.video});
        // Rebuild comes last, when the sources exist and the hidden mark is set, because the
        // groups are filled from what the dispatcher holds.
        groups.Rebuild();
    }

    Lines Fill(std::uint32_t flags, CESrc* selected = nullptr)
    {
        SrcItemTree tree;
        groups.FillTreeItems(tree, selected, flags);
        return ItemTreeLines(tree);
    }

    SrcTestTypes types;
    CDispatcher dispatcher{&types.types};
    CEventGroups groups{&dispatcher};
    CESrc* heading = nullptr;
};

TEST_F(EventGroups, SourcesAreFiledOnceUnderEachGroupOfTheirType)
{
    ASSERT_EQ(groups.Groups().size(), 4u);
    const CEGSrc* position = groups.FindGroup(2);
    const CEGSrc* course = groups.FindGroup(4);
    ASSERT_TRUE(position && course);
    // The heading type belongs to two groups, and the one source is found under each. The member
    // count of 1 shows that it is not filed twice within a group.
    for (const CEGSrc* group : {position, course}) {
        const CETSrc* type = group->FindType(types.hdgTh);
        ASSERT_NE(type, nullptr);
        const CIGSrc* index = type->FindMain(20)->FindSub(1)->FindIndex(0);
        ASSERT_EQ(index->Members().size(), 1u);
        EXPECT_EQ(index->FindMember(heading)->GetSource(), heading);
    }
    // No group for a type without codes nor for hidden sources.
    EXPECT_EQ(groups.FindGroup(0), nullptr);
    EXPECT_EQ(groups.FindGroup(11), nullptr);
    EXPECT_STREQ(GetEventGroupCaption(8), "Transducer measurements (XDR)");
    // A code without a caption gives an empty text, not null, which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(GetEventGroupCaption(18), "");
}

TEST_F(EventGroups, OwnersOfATypeBelowAMainAndSub)
{
    EXPECT_TRUE(groups.FindGroupOwner(20, 2, types.hdgTh));
    // Sub 0 of main 20 holds only a text source, and the NMEA source of sub 1 is hidden, so
    // neither look-up finds an owner.
    EXPECT_FALSE(groups.FindGroupOwner(20, 0, types.hdgTh));
    EXPECT_FALSE(groups.FindGroupOwner(20, 1, types.nmea));
}

TEST_F(EventGroups, TheTreeByGroupTypeAndSource)
{
    // A main and its sub share one item, and a source at sub 0 shows the main alone. RA has only
    // index 0 and gets no line below it, while RB lists its indexes 3 and 4 by name. The ungrouped
    // and the hidden source appear nowhere.
    const Lines expected = {"Audio Video #7",
                            "  Video frame #6",
                            "    VDR Internal #3",
                            "Position #7",
                            "  Heading #6",
                            "    [20] Radar :: [1] RA #8",
                            "    [20] Radar :: [2] RB #8",
                            "      Aft #5",
                            "      Fore #5",
                            "Course/Heading #7",
                            "  Heading #6",
                            "    [20] Radar :: [1] RA #8",
                            "    [20] Radar :: [2] RB #8",
                            "      Aft #5",
                            "      Fore #5",
                            "Text messages #7",
                            "  Text #6",
                            "    [20] Radar #3"};
    EXPECT_EQ(Fill(0), expected);

    // Groups whose types are all filtered away are left out.
    const Lines values = {"Position #7",
                          "  Heading #6",
                          "    [20] Radar :: [1] RA #8",
                          "    [20] Radar :: [2] RB #8",
                          "      Aft #5",
                          "      Fore #5",
                          "Course/Heading #7",
                          "  Heading #6",
                          "    [20] Radar :: [1] RA #8",
                          "    [20] Radar :: [2] RB #8",
                          "      Aft #5",
                          "      Fore #5"};
    EXPECT_EQ(Fill(SrcTreeTypeValues | SrcTreeNoAudioVideo), values);
    // A main filter leaves the type's item in place.
    Lines noInternal = Fill(SrcTreeNoInternal | SrcTreeTypeValues);
    EXPECT_EQ(noInternal[0], "Audio Video #7");
    EXPECT_EQ(noInternal[1], "  Video frame #6");
    EXPECT_EQ(Lines(noInternal.begin() + 2, noInternal.end()), values);
}

TEST_F(EventGroups, ASelectedSourceIsTickedEverywhereAndExpandedOnce)
{
    const Lines lines = Fill(SrcTreeCheckBoxes | SrcTreeTypeValues | SrcTreeNoAudioVideo, heading);
    // [x] and [ ] are ticked and unticked boxes, + is an expanded item and * the selected one. The
    // heading is ticked under both groups, but only the path to its first place, below Position,
    // is expanded. RA stands for the source itself and has a box; RB only holds others and has
    // none.
    const Lines expected = {"Position #7 +",
                            "  Heading #6 +",
                            "    [20] Radar :: [1] RA #0 [x] + *",
                            "    [20] Radar :: [2] RB #8",
                            "      Aft #1 [ ]",
                            "      Fore #1 [ ]",
                            "Course/Heading #7",
                            "  Heading #6",
                            "    [20] Radar :: [1] RA #0 [x]",
                            "    [20] Radar :: [2] RB #8",
                            "      Aft #1 [ ]",
                            "      Fore #1 [ ]"};
    EXPECT_EQ(lines, expected);

    SrcItemTree tree;
    CESrc* fore = dispatcher.FindEventSource({20, 2, 4, types.hdgTh});
    groups.FillTreeChecked(tree, {fore}, SrcTreeCheckBoxes | SrcTreeTypeValues | SrcTreeNoAudioVideo);
    const Lines checked = ItemTreeLines(tree);
    // Items 5 and 11 are Fore under Position and under Course/Heading: both are ticked, and again
    // only the first is expanded.
    EXPECT_EQ(checked[5], "      Fore #0 [x] +");
    EXPECT_EQ(checked[11], "      Fore #0 [x]");
    EXPECT_EQ(checked[0], "Position #7 +");
}

TEST_F(EventGroups, OneTypeBelowAParentItem)
{
    SrcItemTree tree;
    SrcTreeItem* parent = tree.Add("Series", 0, nullptr);
    groups.FillTreeByType(*parent, types.hdgTh, {CSourceAddress{20, 2, 3, types.hdgTh}});
    // The type hangs one level below the given item, with boxes although no flags are passed. The
    // address with index 3 ticks Aft. Both sub items are expanded here, even RA, which is not
    // ticked.
    const Lines expected = {"Series #0",
                            "  Heading #6 +",
                            "    [20] Radar :: [1] RA #1 [ ] +",
                            "    [20] Radar :: [2] RB #8 +",
                            "      Aft #0 [x]",
                            "      Fore #1 [ ]"};
    EXPECT_EQ(ItemTreeLines(tree), expected);

    groups.RemoveAll();
    EXPECT_TRUE(groups.Groups().empty());
}

} // namespace
