/*
 * Checks how a dispatcher turns its sources into tree items and combo entries. SetUp builds one
 * small set of mains, subs, indexes and sources, a fill method applies flags, a selection or a
 * checked list to it, and ItemTreeLines flattens the result into lines that are compared whole. In
 * those lines the number after "#" is the image: 3 for a main, 4 for a sub, 5 for an index and 6
 * for a source, with 0 and 1 replacing it where a check box is shown.
 */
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

class SourceTreeFill : public testing::Test
{
protected:
    // Main 20 comes before 3, and its sub 2 before sub 1, so the sorted order in the tests cannot
    // come from insertion. "SYSTEM" and "System" differ just in case to show that the system
    // filter compares exactly. The hidden NMEA source should not show up in any list.
    void SetUp() override
    {
        dispatcher.SetMainName(20, "Radar");
        dispatcher.SetSubName(20, 2, "RB");
        dispatcher.SetSubName(20, 1, "RA");
        dispatcher.GetOrCreateEventSource({20, 2, 0, types.hdgTh});
        dispatcher.GetOrCreateEventSource({20, 1, 5, types.txt})->GetParent()->SetName("Target");
        dispatcher.GetOrCreateEventSource({20, 1, 5, types.hdgTh});
        dispatcher.GetOrCreateEventSource({20, 1, 0, types.alrInd});
        dispatcher.GetOrCreateEventSource({20, 1, 0, types.nmea})->SetHidden(true);
        dispatcher.SetMainName(3, "SYSTEM");
        dispatcher.GetOrCreateEventSource({3, 0, 0, types.txt});
        dispatcher.SetMainName(4, "System");
        dispatcher.GetOrCreateEventSource({4, 0, 0, types.video});
        dispatcher.GetOrCreateEventSource({CMSrc::kInternalNumber, 0, 0, types.txt});
    }

    Lines Fill(std::uint32_t flags, const CDispEl* selected = nullptr)
    {
        SrcItemTree tree;
        dispatcher.FillSourceTree(tree, selected, flags);
        return ItemTreeLines(tree);
    }

    SrcTestTypes types;
    CDispatcher dispatcher{&types.types};
};

TEST_F(SourceTreeFill, TheWholeTreeSortedByNumberAndText)
{
    // Sub 0 and index 0, unnamed here, get no item of their own, so their sources hang one level
    // higher. That is why "Alarm indicator" stands beside the named index "Target". The internal
    // main has no number in its text and comes last.
    const Lines expected = {"[3] SYSTEM #3",          "  Text #6",     "[4] System #3",
                            "  Video frame #6",       "[20] Radar #3", "  [1] RA #4",
                            "    Alarm indicator #6", "    Target #5", "      Heading #6",
                            "      Text #6",          "  [2] RB #4",   "    Heading #6",
                            "VDR Internal #3",        "  Text #6"};
    EXPECT_EQ(Fill(0), expected);
}

TEST_F(SourceTreeFill, FlagsFilterMainsAndTypes)
{
    // Kinds 1, 2 and 3 (integer, float, logic) count as values; the text sources of kind 5 drop
    // out. Main 4 stays, as its name is not the exact "SYSTEM".
    const Lines values = {"[4] System #3",          "  Video frame #6", "[20] Radar #3",    "  [1] RA #4",
                          "    Alarm indicator #6", "    Target #5",    "      Heading #6", "  [2] RB #4",
                          "    Heading #6"};
    EXPECT_EQ(Fill(SrcTreeNoSystem | SrcTreeNoInternal | SrcTreeTypeValues), values);

    // Mains whose sources are all filtered away do not appear.
    const Lines noVideo = {"[20] Radar #3",    "  [1] RA #4", "    Alarm indicator #6", "    Target #5",
                           "      Heading #6", "  [2] RB #4", "    Heading #6"};
    EXPECT_EQ(Fill(SrcTreeTypeValues | SrcTreeNoAudioVideo), noVideo);
    // The only unsupported type's source is hidden.
    EXPECT_TRUE(Fill(SrcTreeTypeUnsupported).empty());
}

TEST_F(SourceTreeFill, SubLevelOnlyKeepsEmptySubs)
{
    // Subs remain although nothing is listed below them. Mains 3, 4 and the internal one have only
    // an unnamed sub 0, so they vanish.
    const Lines expected = {"[20] Radar #3", "  [1] RA #4", "  [2] RB #4"};
    EXPECT_EQ(Fill(SrcTreeNoIndexLevel), expected);
}

TEST_F(SourceTreeFill, CheckBoxesSelectionAndCheckedLists)
{
    const CESrc* target = dispatcher.FindEventSource({20, 1, 5, types.txt});
    // Selecting a source expands it and its ancestors but does not tick it.
    const Lines selected = {"[3] SYSTEM #3",
                            "  Text #1 [ ]",
                            "[4] System #3",
                            "  Video frame #1 [ ]",
                            "[20] Radar #3 +",
                            "  [1] RA #4 +",
                            "    Alarm indicator #1 [ ]",
                            "    Target #5 +",
                            "      Heading #1 [ ]",
                            "      Text #1 [ ] + *",
                            "  [2] RB #4",
                            "    Heading #1 [ ]",
                            "VDR Internal #3",
                            "  Text #1 [ ]"};
    EXPECT_EQ(Fill(SrcTreeCheckBoxes, target), selected);

    SrcItemTree tree;
    // Ticks and selection are separate: the listed elements are ticked and expanded, and none is
    // selected. A sub gets a check box only when it is in the list, and its tick does not pass
    // down, so "Heading" under RB stays clear.
    dispatcher.FillSourceTreeChecked(tree, {target, dispatcher.FindSub(20, 2)},
                                     SrcTreeCheckBoxes | SrcTreeNoSystem);
    const Lines checked = {"[4] System #3",
                           "  Video frame #1 [ ]",
                           "[20] Radar #3 +",
                           "  [1] RA #4 +",
                           "    Alarm indicator #1 [ ]",
                           "    Target #5 +",
                           "      Heading #1 [ ]",
                           "      Text #0 [x] +",
                           "  [2] RB #0 [x] +",
                           "    Heading #1 [ ]",
                           "VDR Internal #3",
                           "  Text #1 [ ]"};
    EXPECT_EQ(ItemTreeLines(tree), checked);
}

TEST_F(SourceTreeFill, ComboOfOneType)
{
    const std::vector<SrcComboItem> items = dispatcher.FillComboByType(types.hdgTh);
    ASSERT_EQ(items.size(), 2u);
    // The source under sub 2 precedes the one under sub 1, so the combo does not follow the tree's
    // order by sub number.
    EXPECT_EQ(items[0].source, dispatcher.FindEventSource({20, 2, 0, types.hdgTh}));
    EXPECT_EQ(items[1].text, "Heading");
}

} // namespace
