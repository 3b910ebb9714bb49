/*
 * Covers a channel that loads a time range of a recording into one value series per source, and
 * the series container on its own. The fixture writes a two-minute recording, then creates the
 * channel through the channel list for sources 3/1 and 3/2. Loading a range fills the series;
 * showing a window requires a loaded range, and closing or clearing the pages drops it again. The
 * series tests need no recording: they append hand-made events directly and read back values,
 * times, capacity and search results.
 */
#include "channels/ch_static.h"
#include "core/sources.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/src_event.h"
#include "support/playback_world.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

CTimeValue At(std::int64_t offset)
{
    return PlaybackWorld::At(offset);
}

// Two minutes of headings of source 3/1 every ten seconds, the heading the second of the recording, and
// one heading of 3/2 at 5 s.
std::vector<FixtureMinute> Headings()
{
    std::vector<FixtureMinute> recording;
    for (int key = 0; key < 2; ++key) {
        FixtureMinute minute;
        minute.key = std::uint32_t(key);
        minute.begin = At(key * 60000);
        for (int offset = 0; offset < 60000; offset += 10000) {
            // Minute 1 at offset 20000 gives (60000 + 20000) / 1000 = 80, so a heading's value
            // tells its time in seconds.
            const int second = (key * 60000 + offset) / 1000;
            minute.lines.push_back(StringFormat("13,%d,3,1,HEHDT,%d.0,T", offset, second));
            // Placed directly after the line at offset 0, the 5000 line keeps the minute's lines
            // in time order.
            if (key == 0 && offset == 0) {
                minute.lines.push_back("13,5000,3,2,HEHDT,5.0,T");
            }
        }
        recording.push_back(minute);
    }
    return recording;
}

// Writes a sample as milliseconds since the start of the recording, "=", and the value with one
// decimal: heading 10 at ten seconds becomes "10000=10.0".
Lines Points(const CStaticData& series)
{
    Lines points;
    for (int i = 0; i < series.GetCount(); ++i) {
        points.push_back(std::to_string((series.GetTime(i) - At(0)).Milliseconds()) + "=" +
                         FixedText(series.GetValue(i), 1));
    }
    return points;
}

class StaticChannel : public testing::Test
{
protected:
    void SetUp() override
    {
        world.root.vdb = &world.vdb;
        world.Record(Headings());
        // The order in which the sources are added here is the order of the series that the tests
        // index.
        SOURCES sources;
        sources.AddTail(world.Address(3, 1, 0, "HDT_TH"));
        sources.AddTail(world.Address(3, 2, 0, "HDT_TH"));
        channel = dynamic_cast<CChStatic*>(
            world.list->CreateChannel("STATIC", sources, "Graph", {}, {}, {}, nullptr, 0, -1));
        ASSERT_NE(channel, nullptr) << "the recorder base module's \"STATIC\" row makes the static channel";
        // Drops whatever was logged during setup, so that a test can expect the log to be empty.
        world.timeController.calls.clear();
    }

    PlaybackWorld world{true};
    CChStatic* channel = nullptr;
};

TEST_F(StaticChannel, LoadRangeFillsOneSeriesPerSourceInTheirOrder)
{
    // Both ends of the range are included: the sample at 30000 is loaded, and so is the 3/2 sample
    // exactly at 5000, while the 3/1 sample at 0 is left out.
    ASSERT_TRUE(channel->LoadRange(At(5000), At(30000)));
    EXPECT_TRUE(channel->IsRangeLoaded());
    EXPECT_EQ(channel->GetRangeStart(), At(5000));
    EXPECT_EQ(channel->GetRangeEnd(), At(30000));
    ASSERT_EQ(channel->GetSeries().size(), 2u);
    const CStaticData& heading = *channel->GetSeries()[0];
    EXPECT_EQ(heading.GetEventSource(), world.Source(3, 1, 0, "HDT_TH"));
    EXPECT_EQ(heading.GetValueKind(), 2);
    EXPECT_EQ(Points(heading), (Lines{"10000=10.0", "20000=20.0", "30000=30.0"}));
    EXPECT_EQ(Points(*channel->GetSeries()[1]), (Lines{"5000=5.0"}));

    // A second load starts the series afresh.
    ASSERT_TRUE(channel->LoadRange(At(60000), At(80000)));
    EXPECT_EQ(Points(*channel->GetSeries()[0]), (Lines{"60000=60.0", "70000=70.0", "80000=80.0"}));
    EXPECT_TRUE(Points(*channel->GetSeries()[1]).empty());

    // A failed load does not fall back to the earlier range: the one loaded before it is gone as
    // well.
    EXPECT_FALSE(channel->LoadRange(At(-50000), At(30000))) << "a range before the recording";
    EXPECT_FALSE(channel->IsRangeLoaded());
}

TEST_F(StaticChannel, AWindowNeedsALoadedRangeThatItCanShow)
{
    EXPECT_FALSE(channel->ShowWindow(true)) << "nothing loaded";
    EXPECT_FALSE(channel->HasWindow());
    EXPECT_TRUE(world.windows.deliveries.empty());

    // The channels' test frames hold no graph window that could range itself over the series.
    ASSERT_TRUE(channel->LoadRange(At(0), At(60000)));
    EXPECT_FALSE(channel->ShowWindow(true));
    EXPECT_FALSE(channel->HasWindow()) << "the window that cannot range itself is closed";
    // The failed attempt must not have reached the time controller either.
    EXPECT_TRUE(world.timeController.calls.empty());
    EXPECT_TRUE(channel->ShowWindow(false)) << "closing always succeeds";
}

TEST_F(StaticChannel, ClosingOnEveryPageForgetsTheRange)
{
    ASSERT_TRUE(channel->LoadRange(At(0), At(60000)));
    // The page's flag is set by hand in place of opening a window. Saving the view state keeps the
    // range while a page is marked opened and forgets it once none is.
    channel->GetPage(3).opened = true;
    channel->SaveViewState();
    EXPECT_TRUE(channel->IsRangeLoaded()) << "page 3 keeps the window";
    channel->GetPage(3).opened = false;
    channel->SaveViewState();
    EXPECT_FALSE(channel->IsRangeLoaded());

    // The checks above dropped the range, so it has to be loaded again before each further way of
    // closing is tried.
    ASSERT_TRUE(channel->LoadRange(At(0), At(60000)));
    channel->GetPage(5).opened = true;
    channel->ClearPages();
    EXPECT_FALSE(channel->GetPage(5).opened);
    EXPECT_FALSE(channel->IsRangeLoaded());
    ASSERT_TRUE(channel->LoadRange(At(0), At(60000)));
    channel->ClearCurrent();
    EXPECT_FALSE(channel->IsRangeLoaded());
}

// Size 0 leaves the event without a value, which differs from a value of zero; a series must
// ignore such an event.
std::unique_ptr<CEvent> Valued(const void* bytes, std::uint32_t size)
{
    auto event = std::make_unique<CEvent>("");
    if (size > 0) {
        event->SetValueBytes(bytes, size);
    }
    return event;
}

TEST(StaticSeries, ValuesKeepTheWidthOfTheirKind)
{
    const std::int32_t integer = -7;
    const double real = 2.5;
    const std::uint8_t logic = 1;
    const std::int8_t character = -3;
    struct Case
    {
        int kind;
        const void* bytes;
        std::uint32_t size;
        double value;
    };
    // Kinds 1 to 4 take 4, 8, 1 and 1 bytes, and all are read back as a double. The negative
    // character checks the sign: -3 must not come back as 253.
    const Case cases[] = {
        {1, &integer, 4, -7}, {2, &real, 8, 2.5}, {3, &logic, 1, 1}, {4, &character, 1, -3}};
    for (const Case& c : cases) {
        CStaticData series(nullptr, c.kind);
        series.Append(At(1000), *Valued(c.bytes, c.size));
        ASSERT_EQ(series.GetCount(), 1) << c.kind;
        EXPECT_EQ(series.GetValue(0), c.value) << c.kind;
        EXPECT_EQ(series.GetTime(0), At(1000));
    }
    CStaticData text(nullptr, 5);
    text.Append(At(1000), *Valued("abc", 4));
    EXPECT_EQ(text.GetCount(), 0) << "a string stores nothing";
    CStaticData real2(nullptr, 2);
    real2.Append(At(1000), *Valued(nullptr, 0));
    EXPECT_EQ(real2.GetCount(), 0) << "an event without a value adds nothing";
}

TEST(StaticSeries, ArraysGrowByBlocksKeepingTheirContents)
{
    CStaticData series(nullptr, 1);
    for (std::int32_t i = 0; i < 1025; ++i) {
        series.Append(At(i), *Valued(&i, 4));
        // The append with i = 1023 is the 1024th and exactly fills the first block, so the
        // capacity must not have grown yet. The next append doubles it to 2048.
        if (i == 1023) {
            EXPECT_EQ(series.GetCapacity(), 1024);
        }
    }
    EXPECT_EQ(series.GetCapacity(), 2048);
    ASSERT_EQ(series.GetCount(), 1025);
    // Steps of 64 end at 1024, so the last pass reads the one sample stored after the growth, and
    // the others read samples that had to survive it.
    for (int i = 0; i < 1025; i += 64) {
        EXPECT_EQ(series.GetInt(i), i);
        EXPECT_EQ(series.GetTime(i), At(i));
    }
}

// The sample at or before a time: one exactly at the time counts.
TEST(StaticSeries, FindAtOrBefore)
{
    CStaticData series(nullptr, 2);
    for (const double second : {10.0, 20.0, 30.0}) {
        series.Append(At(std::int64_t(second * 1000)), *Valued(&second, 8));
    }
    // Between samples the earlier one wins: 29999 still gives index 1. A time past the last sample
    // gives -1, just as one before the first does, so 30001 finds nothing although 30000 finds
    // index 2.
    const std::pair<std::int64_t, int> cases[] = {{9999, -1}, {10000, 0}, {15000, 0}, {20000, 1},
                                                  {29999, 1}, {30000, 2}, {30001, -1}};
    for (const auto& [time, index] : cases) {
        EXPECT_EQ(series.FindAtOrBefore(At(time)), index) << time;
    }
    EXPECT_EQ(CStaticData(nullptr, 2).FindAtOrBefore(At(0)), -1);
}

} // namespace
