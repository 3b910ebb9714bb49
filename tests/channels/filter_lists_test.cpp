/*
 * Checks the round trip between a value filter and the selectable lists of event types and indexes
 * offered for a channel. Building the lists turns the channel's sources into entries, with ignored
 * keys unselected; applying them writes the selections back into the filter's two maps. The
 * fixture's filter is the state both directions share.
 */
#include "channels/filter_lists.h"

#include "channels/channel.h"
#include "channels/value_filter.h"
#include "support/channel_world.h"

#include <gtest/gtest.h>

namespace {

class FilterMessages : public testing::Test
{
protected:
    CChannel* Heading()
    {
        // The two sources share an event type but carry index 0 and index 4, which is why the
        // lists have one type and two indexes.
        return world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH"), world.Address(1, 1, 4, "HDG_TH")},
                          "g");
    }

    ChannelWorld world;
    CValueFilter filter;
};

TEST_F(FilterMessages, AChannelWithoutSourcesListsNothingAndChangesNothing)
{
    // Key 9 matches no entry, so it must survive applying empty lists.
    filter.ignoredEventTypes[9] = 1;
    const FilterLists lists =
        BuildFilterLists(*world.Make("GENERIC", {}, "none"), filter, &world.root.eventTypes);
    EXPECT_TRUE(lists.types.empty());
    EXPECT_TRUE(lists.indexes.empty());
    ApplyFilterLists(lists, filter);
    EXPECT_EQ(filter.ignoredEventTypes.size(), 1u);
    EXPECT_TRUE(filter.ignoredIndexes.empty());
}

TEST_F(FilterMessages, OneTypeOfTwoShipsGivesOneTypeAndTwoIndexes)
{
    const int type = world.root.eventTypes.FindByName("HDG_TH");
    filter.ignoredIndexes[4] = 1;
    const FilterLists lists = BuildFilterLists(*Heading(), filter, &world.root.eventTypes);
    ASSERT_EQ(lists.types.size(), 1u);
    EXPECT_EQ(lists.types[0].text, "True heading");
    EXPECT_EQ(lists.types[0].key, type);
    EXPECT_TRUE(lists.types[0].selected);
    ASSERT_EQ(lists.indexes.size(), 2u);
    EXPECT_EQ(lists.indexes[0].text, "default");
    EXPECT_TRUE(lists.indexes[0].selected);
    EXPECT_EQ(lists.indexes[1].text, "[4]");
    EXPECT_FALSE(lists.indexes[1].selected);
}

TEST_F(FilterMessages, IgnoringAllListedIndexesKeepsKeysThatAreNotListed)
{
    // The value 5 differs from the 1 written for newly ignored keys, so an overwrite of this
    // unlisted key would show.
    filter.ignoredIndexes[77] = 5;
    FilterLists lists = BuildFilterLists(*Heading(), filter, &world.root.eventTypes);
    for (FilterEntry& entry : lists.indexes) {
        entry.selected = false;
    }
    lists.types[0].selected = false; // a list the dialog had disabled still writes its selection
    ApplyFilterLists(lists, filter);
    EXPECT_EQ(filter.ignoredIndexes, (std::map<std::int32_t, std::uint8_t>{{0, 1}, {4, 1}, {77, 5}}));
    EXPECT_EQ(filter.ignoredEventTypes.count(world.root.eventTypes.FindByName("HDG_TH")), 1u);

    // Selecting an entry erases its key from the map instead of storing zero, leaving just 77.
    for (FilterEntry& entry : lists.indexes) {
        entry.selected = true;
    }
    ApplyFilterLists(lists, filter);
    EXPECT_EQ(filter.ignoredIndexes, (std::map<std::int32_t, std::uint8_t>{{77, 5}}));
}

} // namespace
