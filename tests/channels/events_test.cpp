/*
 * Runs one event-source list through copying, reordering and removal as a single sequence, so
 * later expectations depend on the order that earlier steps left.
 */
#include "channels/events.h"
#include "events/src_event.h"
#include "support/channel_world.h"

#include <gtest/gtest.h>

namespace {

TEST(Events, ListOperationsKeepTheTreesSources)
{
    ChannelWorld world;
    CESrc* a = world.Source(1, 0, 0, "HDG_TH");
    CESrc* b = world.Source(1, 1, 0, "TEXT");
    CESrc* c = world.Source(2, 0, 0, "PICTURE");
    EVENTS events;
    events.push_back(a);
    EVENTS copy;
    copy.push_back(c);
    // The list already holds c, so getting a, b, c shows that the copy replaces the contents
    // instead of appending.
    copy.CopyFrom(EVENTS{{a, b, c}});
    EXPECT_EQ(copy, (EVENTS{{a, b, c}}));

    EXPECT_FALSE(copy.MoveUp(0));
    EXPECT_TRUE(copy.MoveUp(2));
    EXPECT_EQ(copy, (EVENTS{{a, c, b}}));
    EXPECT_FALSE(copy.MoveDown(2));
    EXPECT_FALSE(copy.MoveDown(7));
    EXPECT_TRUE(copy.MoveDown(0));
    EXPECT_EQ(copy, (EVENTS{{c, a, b}}));

    // A source of the tree leaves the list and stays in the tree; one of no tree is deleted.
    EXPECT_TRUE(copy.RemoveAndDelete(1));
    EXPECT_EQ(copy, (EVENTS{{c, b}}));
    EXPECT_EQ(world.Source(1, 0, 0, "HDG_TH"), a);
    copy.push_back(new CESrc(0, nullptr, nullptr));
    // c and b occupy 0 and 1, so the new source is at 2; once it is gone, 2 is out of range.
    EXPECT_TRUE(copy.RemoveAndDelete(2));
    EXPECT_FALSE(copy.RemoveAndDelete(2));
    EXPECT_EQ(copy.size(), 2u);
}

} // namespace
