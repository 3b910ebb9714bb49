#include "channels/channel.h"
#include "events/event.h"
#include "root/time_controller.h"
#include "support/channel_world.h"
#include "support/fake_time_ruler.h"
#include "support/test_root.h"

#include <gtest/gtest.h>

namespace {

CTimeValue At(int hour, int minute = 0, int second = 0, int ms = 0)
{
    return CTimeValue(2024, 3, 1, hour, minute, second, ms);
}

std::string Ms(CTimeValue t)
{
    return FakeTimeRuler::Ms(t);
}

} // namespace

class TimeController : public testing::Test
{
protected:
    TimeController() { controller.SetRuler(&ruler); }

    FakeTimeRuler ruler;
    CTimeController controller;
};

TEST_F(TimeController, NewDataRangePutsTheCursorJustBeforeIt)
{
    controller.SetRange(TIME_RANGE_DATA, At(10), At(11));
    const std::string cursor = Ms(At(9, 59, 59, 999));
    EXPECT_EQ(ruler.calls, (std::vector<std::string>{"data:" + cursor + ".." + Ms(At(11)) + ":0",
                                                     "visible:" + cursor + ".." + Ms(At(11)) + ":3",
                                                     "position:" + cursor + ":2", "text:" + cursor}));
    EXPECT_EQ(controller.GetBegin(), At(10));
    EXPECT_EQ(controller.GetEnd(), At(11));
    EXPECT_EQ(controller.GetPosition(), At(9, 59, 59, 999));
    EXPECT_EQ(controller.GetRulerTimeA(), At(10));
    EXPECT_EQ(controller.GetRulerTimeB(), At(11));
}

TEST_F(TimeController, VisibleRangeGoesToTheRulerOnlyWhenItChanges)
{
    controller.SetRange(TIME_RANGE_DATA, At(10), At(11));
    ruler.calls.clear();
    // The data range is also the stored visible interval.
    controller.SetRange(TIME_RANGE_VISIBLE, At(10), At(11));
    EXPECT_TRUE(ruler.calls.empty());
    controller.SetRange(TIME_RANGE_VISIBLE, At(10, 15), At(10, 30));
    controller.SetRange(TIME_RANGE_VISIBLE, At(10, 15), At(10, 30));
    EXPECT_EQ(ruler.calls,
              (std::vector<std::string>{"visible:" + Ms(At(10, 15)) + ".." + Ms(At(10, 30)) + ":3"}));
}

TEST_F(TimeController, ZonesAndUnknownModes)
{
    controller.SetRange(TIME_RANGE_ZONE, At(10, 5), At(10, 7));
    controller.SetRange(4, At(1), At(2));
    controller.SetRange(0, At(1), At(2));
    EXPECT_EQ(ruler.calls, (std::vector<std::string>{"zone:" + Ms(At(10, 5)) + ".." + Ms(At(10, 7))}));
    EXPECT_FALSE(controller.GetBegin().IsValid());
}

TEST_F(TimeController, ResetClearsTheRulerButKeepsTheDataRange)
{
    controller.SetRange(TIME_RANGE_DATA, At(10), At(11));
    ruler.calls.clear();
    controller.Reset();
    EXPECT_EQ(ruler.calls, (std::vector<std::string>{"reset", "text:invalid", "errorlook:0"}));
    EXPECT_EQ(controller.GetBegin(), At(10));
    EXPECT_EQ(controller.GetEnd(), At(11));
}

TEST_F(TimeController, PositionFollowsOnTheRuler)
{
    controller.SetPosition(At(10, 30), 0);
    controller.SetPosition(At(10, 31), 1);
    EXPECT_EQ(ruler.calls, (std::vector<std::string>{"position:" + Ms(At(10, 30)) + ":2",
                                                     "position:" + Ms(At(10, 31)) + ":2"}));
}

TEST_F(TimeController, RulerTimesAreReadFromTheRuler)
{
    ruler.visibleStart = At(8);
    ruler.visibleEnd = At(9);
    ruler.selectionStart = At(8, 15);
    ruler.selectionEnd = CTimeValue::FromMilliseconds(int64_t(900000));
    EXPECT_EQ(controller.GetRulerTimeA(), At(8, 0, 0, 1));
    EXPECT_EQ(controller.GetRulerTimeB(), At(9));
    EXPECT_EQ(controller.GetRulerTimeC(), CTimeValue::FromMilliseconds(int64_t(900000)));
    EXPECT_EQ(controller.GetRulerTimeD(), At(8, 15));
}

TEST_F(TimeController, WithoutARulerItKeepsItsRangesAndReadsNothing)
{
    CTimeController alone;
    alone.SetRange(TIME_RANGE_DATA, At(10), At(11));
    alone.SetRange(TIME_RANGE_ZONE, At(10), At(11));
    alone.SetPosition(At(10, 30), 1);
    alone.Reset();
    EXPECT_EQ(alone.GetBegin(), At(10));
    EXPECT_EQ(alone.GetEnd(), At(11));
    for (CTimeValue t : {alone.GetPosition(), alone.GetRulerTimeA(), alone.GetRulerTimeB(),
                         alone.GetRulerTimeC(), alone.GetRulerTimeD()}) {
        EXPECT_FALSE(t.IsValid());
    }
}

TEST(TimeControllerOfTheRoot, TheRootHandsOutTheControllerItWasGiven)
{
    TestRoot root;
    EXPECT_EQ(root->GetTimeController(), &root.timeController);
    EXPECT_EQ(root->GetUserInterface(), &root.ui);
}

// With bit 0 of its flags a new position also reaches the channels, as a POS command at that time.
TEST(TimeControllerPosition, BitZeroHandsAPositionCommandToTheChannels)
{
    ChannelWorld world;
    world.root.channelsList = world.list.get();
    IZennorith* previous = GetZennorith();
    SetZennorith(&world.root);
    CChannel* channel = world.Make("TEXT", {world.Address(1, 1, 0, "TEXT")});
    channel->ShowWindow(true);
    CTimeController controller;
    controller.SetPosition(At(10, 30), 0);
    controller.SetPosition(At(10, 31), 1);
    SetZennorith(previous);
    ASSERT_EQ(world.windows.deliveries.size(), 1u);
    EXPECT_EQ(world.windows.deliveries[0].command, POS);
    EXPECT_EQ(world.windows.deliveries[0].time, At(10, 31));
}
