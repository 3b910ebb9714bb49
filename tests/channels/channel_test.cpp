/*
 * Tests what the channel kinds have in common: opening and closing a window, passing events to it,
 * view kinds, page settings, list texts, category bits and removal. Each test makes channels
 * through a fake world, whose window host records frames, calls and deliveries in place of real
 * windows. A channel keeps its placement and view kind in its page state, so tests often hold a
 * reference to that state and check it before and after a window lives.
 */
#include "channels/channel.h"

#include "core/view_classes.h"
#include "events/event.h"
#include "events/src_event.h"
#include "support/channel_world.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class Channel : public testing::Test
{
protected:
    // With no addresses given, the channel gets one heading source, so a channel without any
    // source has to be made through the world directly.
    CChannel* Generic(std::vector<CSourceAddress> addresses = {})
    {
        if (addresses.empty()) {
            addresses.push_back(world.Address(1, 0, 0, "HDG_TH"));
        }
        return world.Make("GENERIC", addresses, "gyro");
    }

    ChannelWorld world;
};

TEST_F(Channel, AWindowOpensWithTheTypesDefaultViewAndTheStoredPlacementOnce)
{
    CChannel* channel = Generic();
    PAGE_VIEW_DATA& page = channel->GetPageState();
    page.placement = {44, 0, 3, -1, -1, -1, -1, 10, 20, 310, 220};
    // Marks the stored placement as usable. Opening consumes it and clears the mark; closing
    // stores the frame's placement and sets the mark again.
    page.placementValid = true;

    ASSERT_TRUE(channel->ShowWindow(true));
    const FakeChildFrame* frame = world.windows.FrameOf(channel);
    ASSERT_NE(frame, nullptr);
    // The page's view kind was not set, so opening picks the type's default and writes it back to
    // the page.
    EXPECT_EQ(frame->viewKind, world.root.viewClasses.FindByKey("TEXT"));
    EXPECT_EQ(page.viewKind, frame->viewKind);
    EXPECT_EQ(frame->title, "gyro");
    EXPECT_EQ(frame->placement.left, 10);
    EXPECT_EQ(frame->placement.showCmd, 1); // placed hidden, then shown
    EXPECT_FALSE(page.placementValid);
    EXPECT_FALSE(channel->OpenWindow(-1)); // one window at a time

    // Acts as a user's resize: closing has to carry the new right edge, 400, back into the page.
    world.windows.FrameOf(channel)->placement.right = 400;
    EXPECT_TRUE(channel->ShowWindow(false));
    EXPECT_FALSE(channel->HasWindow());
    EXPECT_TRUE(page.placementValid);
    EXPECT_EQ(page.placement.right, 400);
    EXPECT_FALSE(channel->CloseWindow());
}

TEST_F(Channel, WindowsThatCannotOpen)
{
    CChannel* graph = world.Make("STATIC", {}, "graph");
    EXPECT_FALSE(graph->OpenWindow(-1));
    // Refused before the window host is even asked.
    EXPECT_TRUE(world.windows.calls.empty());

    CChannel* audio = world.Make("AUDIO", {world.Address(CSourceAddress::kRecorder, 0, 0, "AUDIO")}, "sound");
    EXPECT_FALSE(audio->ShowWindow(true)); // a type without window kinds

    world.windows.refuseFrames = true;
    CChannel* channel = Generic();
    // ShowWindow still reports true when the frame is refused, unlike for the audio type above.
    // Callers that need a window therefore have to ask HasWindow.
    EXPECT_TRUE(channel->ShowWindow(true));
    EXPECT_FALSE(channel->HasWindow());
    EXPECT_FALSE(channel->IsWindowOpen());
}

TEST_F(Channel, EventsReachTheOpenWindowOrTheAudioBarOnly)
{
    CChannel* channel = Generic();
    CChannel* audio = world.Make("AUDIO", {world.Address(CSourceAddress::kRecorder, 0, 0, "AUDIO")}, "sound");
    const auto event = world.Event(world.Source(1, 0, 0, "HDG_TH"), "$HEHDT,1.0,T");

    channel->DeliverEvent(event.get()); // no window: dropped
    channel->ShowWindow(true);
    channel->DeliverEvent(event.get());
    channel->PostCommand(RESET);
    channel->JumpTo(CTimeValue::FromMilliseconds(int64_t(1234)));
    audio->ProcessEvent(event.get());
    // Five sends give four deliveries, as the first came before the window opened. PostCommand
    // carries an invalid time, JumpTo the time to go to, and the audio event arrives without a
    // channel because no window belongs to it.
    ASSERT_EQ(world.windows.deliveries.size(), 4u);
    EXPECT_EQ(world.windows.deliveries[0].text, "$HEHDT,1.0,T");
    EXPECT_EQ(world.windows.deliveries[1].command, RESET);
    EXPECT_FALSE(world.windows.deliveries[1].time.IsValid());
    EXPECT_EQ(world.windows.deliveries[2].command, JUMP);
    EXPECT_EQ(world.windows.deliveries[2].time.Milliseconds(), 1234);
    EXPECT_EQ(world.windows.deliveries[3].channel, nullptr);
}

TEST_F(Channel, ViewKindMinusOneBecomesTheTypesDefault)
{
    CChannel* channel = world.Make("PICTURE", {world.Address(2, 0, 0, "PICTURE")}, "cam");
    // Has to be read before GetViewKind, which replaces the -1 in the page by the kind it finds.
    EXPECT_EQ(channel->GetPageState().viewKind, -1);
    EXPECT_EQ(channel->GetViewKind(), world.root.viewClasses.FindByKey("PICTURE"));
    EXPECT_EQ(channel->GetPageState().viewKind, world.root.viewClasses.FindByKey("PICTURE"));
}

TEST_F(Channel, ANewChannelsPagesCarryTheRegistrysDefaultSettings)
{
    // Changed before the channel is made, since its pages take the defaults over at creation.
    world.root.channelTypes.GetDefaultSettings().text.maxLines = 500;
    CChannel* channel = Generic();
    for (int page = 0; page < PAGE_VIEW_DATA::kPageCount; ++page) {
        EXPECT_EQ(channel->GetPage(page).settings.text.maxLines, 500);
        EXPECT_EQ(channel->GetPage(page).sizeIndex, 2);
        EXPECT_EQ(channel->GetPage(page).viewKind, -1);
    }
    EXPECT_THROW(channel->GetPage(10), std::out_of_range);
}

TEST_F(Channel, ListTexts)
{
    struct Case
    {
        std::vector<CSourceAddress> sources;
        std::string text;
    };
    // Sources are listed by main and sub number, each pair once. Two sources on [1,0] give one
    // entry without a count. Three sources on two pairs give "2:", which counts the pairs and not
    // the sources.
    const Case cases[] = {
        {{world.Address(1, 0, 0, "HDG_TH"), world.Address(1, 0, 0, "NMEA")}, "[1,0]"},
        {{world.Address(1, 1, 0, "TEXT"), world.Address(2, 0, 0, "PICTURE"),
          world.Address(1, 1, 4, "HDG_TH")},
         "2:[1,1], [2,0]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Generic(c.sources)->GetSourcesText(), c.text);
    }
    CChannel* none = world.Make("TEXT", {}, "notes");
    EXPECT_EQ(none->FormatSources(), "notes No sources");

    ChannelListRow row = none->GetListRow();
    EXPECT_EQ(row.shown, "No");
    EXPECT_EQ(row.info, "Text file");
    EXPECT_EQ(row.type, "Text");
    EXPECT_EQ(row.view, "HIDDEN");

    CChannel* channel = Generic();
    // The info text follows the state of the source: it is empty after SetCurr and "Not in config"
    // after SetDiff.
    world.Source(1, 0, 0, "HDG_TH")->SetCurr();
    channel->ShowWindow(true);
    row = channel->GetListRow();
    EXPECT_EQ(row.shown, "Yes");
    EXPECT_EQ(row.info, "");
    EXPECT_EQ(row.view, world.root.viewClasses.GetCaption(world.root.viewClasses.FindByKey("TEXT")));
    world.Source(1, 0, 0, "HDG_TH")->SetDiff();
    EXPECT_EQ(channel->GetListRow().info, "Not in config");
}

TEST_F(Channel, CategoryBits)
{
    CChannel* channel = Generic();
    channel->SetGroupBits(0);
    // Category 0 matches even a channel with no bits set, while 16 needs its own bit.
    EXPECT_TRUE(channel->MatchesCategory(0));
    EXPECT_FALSE(channel->MatchesCategory(16));
    channel->SetCategoryBits(16 | 1);
    EXPECT_TRUE(channel->MatchesCategory(16));
    // Clears only the named bit: of 16 and 1, the 1 stays.
    channel->ClearCategoryBits(16);
    EXPECT_FALSE(channel->MatchesCategory(16));
    EXPECT_TRUE(channel->MatchesCategory(1));
}

TEST_F(Channel, ADestroyedChannelLetsGoOfItsSourcesAndWindow)
{
    CChannel* channel = Generic({world.Address(1, 0, 0, "HDG_TH"), world.Address(1, 1, 0, "TEXT")});
    channel->ShowWindow(true);
    // Removal destroys the channel, so the pointer must not be used afterwards. The checks look
    // only at the sources and the window host.
    world.list->RemoveChannel(channel);
    EXPECT_TRUE(world.Source(1, 0, 0, "HDG_TH")->Channels().empty());
    EXPECT_TRUE(world.Source(1, 1, 0, "TEXT")->Channels().empty());
    EXPECT_TRUE(world.windows.frames.empty());
    EXPECT_EQ(world.windows.calls.back(), "destroy:gyro");
}

} // namespace
