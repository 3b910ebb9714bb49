// Play to file across a gap in the recording beside minutes whose logs cannot be read: the gap keeps its
// JUMP at its last time whatever minute follows it, no row lies inside the gap or an unread minute, and
// the first row after shows only what was read since.
#include "core/text_utils.h"
#include "events/minute_directory.h"
#include "events/src_event.h"
#include "events/znr_event_loader.h"
#include "support/fake_text_channels.h"
#include "support/playback_world.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr std::int64_t kMinute = 60000;

CTimeValue At(std::int64_t offset)
{
    return PlaybackWorld::At(offset);
}

// A minute at each begin, in minutes after the recording's start, with a heading every 20 s whose value
// is the minute's key times 100 plus its second: 0, 20, 40; 100, 120, 140 ...
std::vector<FixtureMinute> Recording(const std::vector<int>& begins)
{
    std::vector<FixtureMinute> minutes;
    for (std::size_t key = 0; key < begins.size(); ++key) {
        FixtureMinute minute;
        minute.key = std::uint32_t(key);
        minute.begin = At(begins[key] * kMinute);
        for (int offset = 0; offset < kMinute; offset += 20000) {
            minute.lines.push_back(
                StringFormat("13,%d,3,1,HEHDT,%d.0,T", offset, int(key) * 100 + offset / 1000));
        }
        minutes.push_back(minute);
    }
    return minutes;
}

// Three minutes, ten minutes without a recording after the first; four minutes the same way.
const std::vector<int> kGapAfterFirst{0, 11, 12};
const std::vector<int> kFourGapAfterFirst{0, 11, 12, 13};
// Two minutes, then ten minutes without a recording, then one.
const std::vector<int> kGapAfterSecond{0, 1, 12};

struct Case
{
    const char* name;
    std::vector<int> begins;
    // The keys of the minutes whose logs are gone.
    std::vector<std::uint32_t> unread;
    std::int64_t startMs;
    // The commands the report receives but its flushes, and what it writes.
    Lines received;
    const char* written;
};

const Case kCases[] = {
    // The whole recording: the report jumps at the last heading before the gap, and its steps start
    // again at the first line after it.
    {.name = "NothingUnread",
     .begins = kGapAfterFirst,
     .unread = {},
     .startMs = 0,
     .received = {"START_PLAY 18:00:00.000", "SHOW 18:00:00.000", "SHOW 18:00:20.000", "JUMP 18:00:40.000",
                  "SHOW 18:11:00.000", "SHOW 18:11:20.000", "SHOW 18:11:40.000", "SHOW 18:12:00.000",
                  "SHOW 18:12:20.000", "SHOW 18:12:40.000", "STOP_PLAY 18:13:00.000"},
     .written = "TIME,HDT True heading\n18:00:00,0.000\n18:00:20,20.000\n18:00:40,40.000\n18:11:00,100.000\n"
                "18:11:20,120.000\n18:11:40,140.000\n18:12:00,200.000\n18:12:20,220.000\n18:12:40,240.000\n"
                "18:13:00,240.000\n"},
    {.name = "AGapThenAnUnreadMinute",
     .begins = kGapAfterFirst,
     .unread = {1},
     .startMs = 0,
     .received = {"START_PLAY 18:00:00.000", "SHOW 18:00:00.000", "SHOW 18:00:20.000", "JUMP 18:00:40.000",
                  "SHOW 18:12:00.000", "SHOW 18:12:20.000", "SHOW 18:12:40.000", "STOP_PLAY 18:13:00.000"},
     .written = "TIME,HDT True heading\n18:00:00,0.000\n18:00:20,20.000\n18:00:40,40.000\n18:12:00,200.000\n"
                "18:12:20,220.000\n18:12:40,240.000\n18:13:00,240.000\n"},
    {.name = "AGapThenTwoUnreadMinutes",
     .begins = kFourGapAfterFirst,
     .unread = {1, 2},
     .startMs = 0,
     .received = {"START_PLAY 18:00:00.000", "SHOW 18:00:00.000", "SHOW 18:00:20.000", "JUMP 18:00:40.000",
                  "SHOW 18:13:00.000", "SHOW 18:13:20.000", "SHOW 18:13:40.000", "STOP_PLAY 18:14:00.000"},
     .written = "TIME,HDT True heading\n18:00:00,0.000\n18:00:20,20.000\n18:00:40,40.000\n18:13:00,300.000\n"
                "18:13:20,320.000\n18:13:40,340.000\n18:14:00,340.000\n"},
    // The range starts inside the unread minute after the gap: the report begins behind it.
    {.name = "AStartInTheUnreadMinuteAfterAGap",
     .begins = kGapAfterFirst,
     .unread = {1},
     .startMs = 11 * kMinute + 30000,
     .received = {"START_PLAY 18:11:30.000", "SHOW 18:12:10.000", "SHOW 18:12:30.000", "SHOW 18:12:50.000",
                  "STOP_PLAY 18:13:00.000"},
     .written =
         "TIME,HDT True heading\n18:12:10,200.000\n18:12:30,220.000\n18:12:50,240.000\n18:13:00,240.000\n"},
    // The gap after an unread minute jumps at that minute's end, the last time the index gives.
    {.name = "AnUnreadMinuteThenAGap",
     .begins = kGapAfterSecond,
     .unread = {1},
     .startMs = 0,
     .received = {"START_PLAY 18:00:00.000", "SHOW 18:00:00.000", "SHOW 18:00:20.000", "SHOW 18:00:40.000",
                  "JUMP 18:02:00.000", "SHOW 18:12:00.000", "SHOW 18:12:20.000", "SHOW 18:12:40.000",
                  "STOP_PLAY 18:13:00.000"},
     .written = "TIME,HDT True heading\n18:00:00,0.000\n18:00:20,20.000\n18:00:40,40.000\n18:02:00,\n"
                "18:12:00,200.000\n18:12:20,220.000\n18:12:40,240.000\n18:13:00,240.000\n"},
};

// Flushes write what is pending; they add no row.
Lines WithoutFlushes(const Lines& received)
{
    Lines kept;
    for (const std::string& line : received) {
        if (!line.starts_with("FLUSH ")) {
            kept.push_back(line);
        }
    }
    return kept;
}

TEST(GapBeside, AReportHasNoRowInAGapOrAnUnreadMinuteAndJumpsAtTheGapsLastTime)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PlaybackWorld world(true);
        world.Record(Recording(c.begins));
        for (const std::uint32_t key : c.unread) {
            fs::remove(fs::path(world.vdb.dataDirectoryPath + MinuteDirectoryPath(key)) / "vdrevent.log");
        }
        FakeReportChannel report;
        report.sources = {world.Source(3, 1, 0, "HDT_TH")};
        report.reportInterval = CTimeValue::FromMilliseconds(std::int64_t(20000));
        ASSERT_TRUE(world.loader->PlayToFile(At(c.startMs), world.table.GetEndTime(), &report));
        EXPECT_EQ(WithoutFlushes(report.received), c.received);
        EXPECT_EQ(report.written, c.written);
        EXPECT_EQ(report.minutesLeftOut, int(c.unread.size()));
    }
}

} // namespace
