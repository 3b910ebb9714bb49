#include "channels/channel.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/find_condition.h"
#include "events/igraph_series.h"
#include "events/minute_directory.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/znr_event_loader.h"
#include "support/expect_message_boxes.h"
#include "support/fake_text_channels.h"
#include "support/file_bytes.h"
#include "support/playback_world.h"
#include "support/zip_fixture.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

CTimeValue At(std::int64_t offset)
{
    return PlaybackWorld::At(offset);
}

std::string Hdt(int offset, int main, int sub, double heading)
{
    return StringFormat("13,%d,%d,%d,HEHDT,%s,T", offset, main, sub, FixedText(heading, 1).c_str());
}

// Headings of source 3/1 every `step` ms, the heading the second of the recording; with one heading of
// another source, 3/2, at 5 s.
std::vector<FixtureMinute> Headings(int minutes, int step, std::int64_t gapAfterFirst = 0)
{
    std::vector<FixtureMinute> recording;
    for (int key = 0; key < minutes; ++key) {
        FixtureMinute minute;
        minute.key = std::uint32_t(key);
        const std::int64_t begin = key * 60000 + (key > 0 ? gapAfterFirst : 0);
        minute.begin = At(begin);
        for (int offset = 0; offset < 60000; offset += step) {
            minute.lines.push_back(Hdt(offset, 3, 1, double((begin + offset) / 1000 % 360)));
            if (key == 0 && offset == 0) {
                minute.lines.push_back(Hdt(5000, 3, 2, 5.0));
            }
        }
        recording.push_back(minute);
    }
    return recording;
}

std::string ErrorRecord(int offset, int main, int sub)
{
    return StringFormat("6,%d,%d,%d,Sensor fault", offset, main, sub);
}

std::string Entry(const CTimeIndexEntry& e)
{
    return std::to_string(e.key) + ":" + std::to_string((e.begin - At(0)).Milliseconds()) + ".." +
           std::to_string((e.end - At(0)).Milliseconds()) + ":" + std::to_string(e.configNumber);
}

// Import scans

// What the last known-source scan found without a source, in its order.
Lines MissingSources(const PlaybackWorld& world)
{
    Lines missing;
    for (std::size_t position = world.loader->GetFirstDirPosition(); position != 0;) {
        const CSourceAddress address = world.loader->GetNextDir(position);
        missing.push_back(StringFormat("%d/%d/%d %s", address.mainSource, address.subSource, address.index,
                                       world.root.eventTypes.GetName(address.eventType)));
    }
    return missing;
}

class Scans : public testing::Test
{
protected:
    void Scan(const std::vector<FixtureMinute>& minutes, std::uint32_t first, std::uint32_t last)
    {
        WriteFixtureMinutes(Data(), minutes);
        world.table.SetLimitA(first);
        world.table.SetLimitB(last);
        ASSERT_TRUE(world.loader->ScanNew());
    }
    std::string Data() const { return world.directory.path().toStdString(); }
    Lines Entries() const
    {
        Lines entries;
        for (int i = 0; i < world.table.GetCount(); ++i) {
            entries.push_back(Entry(world.table.CopyEntry(i)));
        }
        return entries;
    }

    PlaybackWorld world{true};
};

TEST_F(Scans, TheTimeIndexHasOneEntryPerMinuteWithTimes)
{
    std::vector<FixtureMinute> minutes = Headings(3, 10000, 40000);
    minutes[2].configNumber = 4;
    FixtureMinute untimed;
    untimed.key = 4;
    untimed.timed = false;
    untimed.lines = {Hdt(1000, 7, 1, 1.0)};
    minutes.push_back(untimed);
    Scan(minutes, 0, 5);
    EXPECT_EQ(Entries(), (Lines{"0:0..60000:3", "1:100000..160000:3", "2:160000..220000:4"}));
    // A minute without times adds nothing to the sources either.
    EXPECT_EQ(world.root.dispatcher.FindMain(7), nullptr);
    // The scan walks the minute folders there are (0, 1, 2 and 4), not the keys of the range.
    EXPECT_EQ(world.ui.calls, (Lines{"progress:0..6::", "idle", "idle", "idle", "idle", "progress:end"}));
    // Six headings a minute, each a sentence and its field, the configuration number, and the
    // second heading source's sentence and field.
    EXPECT_EQ(world.root.dispatcher.GetMaxEventsCount(), 6 * 2 + 1 + 2);

    CESrc* heading = world.Source(3, 1, 0, "HDT_TH");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetMin(), 0.0);
    EXPECT_EQ(heading->GetMax(), 210.0);
    // Recorded under another configuration in the last minute, under the VDB's in the others.
    EXPECT_TRUE(heading->curr);
    EXPECT_TRUE(heading->diff);
    EXPECT_FALSE(world.Source(3, 2, 0, "HDT_TH")->diff);
    EXPECT_TRUE(world.root.dispatcher.HasForeignConfiguration());
}

TEST_F(Scans, WithoutAClosingTimeRecordTheLastDatedLineEndsTheMinute)
{
    const std::string folder = Data() + "/" + MinuteDirectoryPath(0);
    std::filesystem::create_directories(folder);
    WriteFileBytes(folder + "vdrevent.log", "0,id\r\n3,3\r\n5,0,19990930,180000.000\r\n" +
                                                Hdt(1000, 3, 1, 1) + "\r\n" + Hdt(42000, 3, 1, 2) + "\r\n");
    world.table.SetLimitA(0);
    world.table.SetLimitB(0);
    ASSERT_TRUE(world.loader->ScanNew());
    EXPECT_EQ(Entries(), Lines{"0:0..42000:3"});
}

TEST_F(Scans, AZippedMinuteIsUnpackedFirst)
{
    WriteFixtureMinutes(Data(), Headings(2, 30000));
    const std::string folder = Data() + "/" + MinuteDirectoryPath(1);
    const std::string log = ReadFileBytes(folder + "vdrevent.log");
    std::filesystem::remove(folder + "vdrevent.log");
    MakeZip(folder + "minute.zip", {{"vdrevent.log", log}});
    world.table.SetLimitA(0);
    world.table.SetLimitB(1);
    ASSERT_TRUE(world.loader->ScanNew());
    EXPECT_EQ(Entries(), (Lines{"0:0..60000:3", "1:60000..120000:3"}));
}

// The known-source scan lists an address for every event without a source and leaves the tree as it is.
TEST_F(Scans, TheKnownSourceScanListsMissingSources)
{
    std::vector<FixtureMinute> minutes = Headings(1, 30000);
    Scan(minutes, 0, 0);
    minutes[0].lines.push_back(Hdt(40000, 8, 1, 1));
    minutes[0].lines.push_back(Hdt(50000, 8, 1, 2));
    WriteFixtureMinutes(Data(), minutes);
    ASSERT_TRUE(world.loader->Rescan());
    EXPECT_EQ(MissingSources(world), (Lines{"8/1/0 HDT_TH", "8/1/0 HDT", "8/1/0 HDT_TH", "8/1/0 HDT"}));
    EXPECT_EQ(world.root.dispatcher.FindMain(8), nullptr);
    // A second rescan starts its list afresh.
    ASSERT_TRUE(world.loader->Rescan());
    std::size_t position = world.loader->GetFirstDirPosition();
    int count = 0;
    while (position != 0) {
        world.loader->GetNextDir(position);
        ++count;
    }
    EXPECT_EQ(count, 4);
}

// An error record is kept only for a sub source of the tree, so the new-source scan enters its source
// wherever it stands among the sub source's first records; a known-source scan of the same data then
// meets nothing new.
TEST(ScansOfErrorRecords, TheNewSourceScanEntersWhatTheKnownSourceScanMeets)
{
    struct Case
    {
        const char* name;
        std::vector<Lines> minutes;
        bool errorSource;
    };
    const std::vector<Case> cases = {
        {"after the sub source's first sentence", {{Hdt(1000, 3, 1, 1), ErrorRecord(2000, 3, 1)}}, true},
        {"before it", {{ErrorRecord(500, 3, 1), Hdt(1000, 3, 1, 1)}}, true},
        {"a minute before it", {{ErrorRecord(500, 3, 1)}, {Hdt(1000, 3, 1, 1)}}, true},
        {"of a sub source without data", {{ErrorRecord(500, 3, 1), Hdt(1000, 4, 1, 1)}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackWorld world(true);
        std::vector<FixtureMinute> minutes;
        for (const Lines& lines : c.minutes) {
            FixtureMinute& minute = minutes.emplace_back();
            minute.key = std::uint32_t(minutes.size() - 1);
            minute.begin = At(std::int64_t(minute.key) * 60000);
            minute.lines = lines;
        }
        world.Record(minutes);
        EXPECT_EQ(world.Source(3, 1, 0, "ERROR") != nullptr, c.errorSource);
        ASSERT_TRUE(world.loader->Rescan());
        EXPECT_EQ(MissingSources(world), Lines{});
    }
}

// The scan learns the order in which a minute's sources come round; each source's bounds still come
// from its own values when that order changes, within a minute and from one minute to the next.
TEST(ScanNotes, EachSourceKeepsItsOwnBoundsWhateverOrderItsLinesComeIn)
{
    // Per minute, the sub sources of main source 3 in the order of their headings.
    const std::vector<std::vector<std::vector<int>>> cases = {
        {{1, 2, 3, 1, 2, 3, 1, 3, 2, 2, 1, 1, 3}},
        {{1, 2, 1, 2, 1}, {2, 1, 2, 1, 3, 3}},
        {{3, 3, 3, 1}, {1, 3, 1, 3, 2}, {2, 1, 3}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        PlaybackWorld world(true);
        std::vector<FixtureMinute> minutes;
        // A sub source's k-th heading is ten times the sub source plus k.
        std::map<int, int> counts;
        for (const std::vector<int>& subs : cases[c]) {
            FixtureMinute& minute = minutes.emplace_back();
            minute.key = std::uint32_t(minutes.size() - 1);
            minute.begin = At(std::int64_t(minute.key) * 60000);
            for (std::size_t i = 0; i < subs.size(); ++i) {
                const int sub = subs[i];
                minute.lines.push_back(Hdt(int(i) * 1000, 3, sub, sub * 10 + counts[sub]++));
            }
        }
        world.Record(minutes);
        for (const auto& [sub, count] : counts) {
            SCOPED_TRACE(sub);
            const CESrc* heading = world.Source(3, sub, 0, "HDT_TH");
            ASSERT_NE(heading, nullptr);
            EXPECT_EQ(heading->GetMin(), sub * 10);
            EXPECT_EQ(heading->GetMax(), sub * 10 + count - 1);
        }
    }
}

// Each minute brings a sub source of its own; the first also holds an error record of the sub source
// that the fourth brings. That first minute alone is read a second time, once the fourth is read.
TEST_F(Scans, AMinuteIsReadAgainOnlyForTheSubSourceItWaitedFor)
{
    std::vector<FixtureMinute> minutes;
    for (int key = 0; key < 5; ++key) {
        FixtureMinute& minute = minutes.emplace_back();
        minute.key = std::uint32_t(key);
        minute.begin = At(key * 60000);
        minute.lines = {Hdt(1000, 10 + key, 1, 1)};
    }
    minutes[0].lines.push_back(ErrorRecord(2000, 13, 1));
    Scan(minutes, 0, 4);
    EXPECT_EQ(world.ui.calls, (Lines{"progress:0..5::", "idle", "idle", "idle", "idle", "progress:pos:4",
                                     "idle", "progress:end"}));
    EXPECT_NE(world.Source(13, 1, 0, "ERROR"), nullptr);
    ASSERT_TRUE(world.loader->Rescan());
    EXPECT_EQ(MissingSources(world), Lines{});
}

// Search

TEST(FindCondition, RelationsOfNumbers)
{
    const struct
    {
        int relation;
        double a;
        double b;
        std::vector<double> matching;
        std::vector<double> failing;
    } cases[] = {
        {0, 10, 0, {10}, {9, 11}},       {1, 10, 0, {9}, {10}},     {2, 10, 0, {11}, {10}},
        {3, 10, 0, {10, 9}, {11}},       {4, 10, 0, {10, 11}, {9}}, {5, 10, 2, {1, 11}, {2, 10, 5}},
        {6, 2, 10, {3, 9}, {2, 10, 11}}, {7, 2, 10, {}, {3}},
    };
    for (const auto& c : cases) {
        for (const bool real : {false, true}) {
            CFindCondition condition;
            condition.realRelation = condition.intRelation = c.relation;
            condition.realA = c.a;
            condition.realB = c.b;
            condition.intA = int(c.a);
            condition.intB = int(c.b);
            const auto matches = [&](double value) {
                CEvent event("");
                if (real) {
                    event.SetValueDouble(value);
                } else {
                    event.SetValuePointer(std::uint32_t(std::int32_t(value)));
                }
                return MatchFindCondition(condition, event, real ? VALUE_DBL : VALUE_INT);
            };
            for (const double v : c.matching) {
                EXPECT_TRUE(matches(v)) << c.relation << " " << v << " real " << real;
            }
            for (const double v : c.failing) {
                EXPECT_FALSE(matches(v)) << c.relation << " " << v << " real " << real;
            }
        }
    }
}

TEST(FindCondition, LogicCharactersAndEventsWithoutValue)
{
    CFindCondition condition;
    CEvent on("");
    on.SetValueUChar(1);
    CEvent off("");
    off.SetValueUChar(0);
    EXPECT_TRUE(MatchFindCondition(condition, on, VALUE_LOG));
    condition.logicRelation = 1;
    EXPECT_TRUE(MatchFindCondition(condition, off, VALUE_LOG));
    condition.logicRelation = 2;
    EXPECT_TRUE(MatchFindCondition(condition, on, VALUE_LOG));
    EXPECT_FALSE(MatchFindCondition(condition, on, VALUE_LOG));
    EXPECT_TRUE(MatchFindCondition(condition, off, VALUE_LOG));

    // A character above 127 has its place in the table.
    condition.acceptedCharacters[0xB0] = true;
    CEvent degree("");
    degree.SetValueChar(std::int8_t(-80));
    CEvent letter("");
    letter.SetValueChar('A');
    EXPECT_TRUE(MatchFindCondition(condition, degree, VALUE_CHR));
    EXPECT_FALSE(MatchFindCondition(condition, letter, VALUE_CHR));

    CEvent empty("");
    EXPECT_FALSE(MatchFindCondition(condition, empty, VALUE_INT));
    EXPECT_FALSE(MatchFindCondition(condition, on, VALUE_STR));
}

class Search : public testing::Test
{
protected:
    void SetUp() override
    {
        world.Record(Headings(2, 10000));
        heading = world.Source(3, 1, 0, "HDT_TH");
        watcher = world.Watch("TEXT", {world.Address(3, 1, 0, "HDT_TH")});
        condition.source = heading;
    }

    PlaybackWorld world{true};
    CESrc* heading = nullptr;
    CChannel* watcher = nullptr;
    CFindCondition condition;
};

TEST_F(Search, FindsTheNextOrPreviousMatchAndDeliversItWithItsSentence)
{
    const struct
    {
        std::int64_t from;
        bool backward;
        int relation;
        double a;
        int result;
        std::int64_t time;
    } cases[] = {
        {0, false, 2, 25, 1, 30000},       // heading above 25 after the start
        {30000, false, 2, 25, 1, 40000},   // strictly after the current time
        {45000, true, 3, 20, 1, 20000},    // backward
        {55000, false, 0, 70, 1, 70000},   // into the next minute
        {80000, true, 0, 10, 1, 10000},    // back across the minute
        {0, false, 0, 999, 0, 0},          // occurs, never matches
        {110000, false, 2, 0, -1, 110000}, // never occurs after the time
    };
    for (const auto& c : cases) {
        world.loader->SetCurrentTime(At(c.from));
        condition.realRelation = c.relation;
        condition.realA = c.a;
        world.windows.deliveries.clear();
        EXPECT_EQ(world.loader->Find(condition, c.backward), c.result) << c.from << " " << c.a;
        EXPECT_EQ(world.loader->GetTimeB(), At(c.time)) << c.from << " " << c.a;
        if (c.result == 1) {
            const std::string line = StringFormat("UPDATE %lld HEHDT,%s,T", static_cast<long long>(c.time),
                                                  FixedText(double(c.time / 1000), 1).c_str());
            EXPECT_EQ(world.Log(watcher), (Lines{"RESET -", line, line}));
        } else {
            EXPECT_TRUE(world.windows.deliveries.empty());
        }
    }
}

// Data of a source that never occurs in the direction: -1; a source never recorded at all as well.
TEST_F(Search, ASourceOfAnotherMinuteOnly)
{
    condition.source = world.Source(3, 2, 0, "HDT_TH");
    condition.realRelation = 2;
    ASSERT_TRUE(world.loader->SetCurrentTime(At(60000)));
    EXPECT_EQ(world.loader->Find(condition, false), -1);
    EXPECT_EQ(world.loader->Find(condition, true), 1);
    EXPECT_EQ(world.loader->GetTimeB(), At(5000));
}

// A search while playback is paused restarts playback at the event it found.
TEST_F(Search, WhilePausedPlaybackRestartsAtTheFind)
{
    world.loader->Play(0);
    world.clock.Advance(std::chrono::milliseconds(100));
    world.loader->OnTimer();
    world.loader->Suspend(true);
    condition.realRelation = 0;
    condition.realA = 70;
    world.windows.deliveries.clear();
    EXPECT_EQ(world.loader->Find(condition, false), 1);
    EXPECT_TRUE(world.loader->IsPlaying());
    EXPECT_FALSE(world.loader->IsSuspended());
    EXPECT_EQ(world.Log(watcher), (Lines{"STOP_PLAY -", "STOP_SOUND -", "RESET -", "RESET -", "START_PLAY -",
                                         "UPDATE_NON_SHOW 60000 HEHDT,60.0,T", "SHOW 70000"}));
    world.clock.Advance(std::chrono::milliseconds(100));
    world.loader->OnTimer();
    EXPECT_EQ(world.loader->GetTimeB(), At(70100));
    // The event found plays at once, once.
    const Lines log = world.Log(watcher);
    EXPECT_EQ(std::count(log.begin(), log.end(), "UPDATE 70000 HEHDT,70.0,T"), 1);
}

// Export, play-to-file, graph data

class Readings : public testing::Test
{
protected:
    void SetUp() override
    {
        world.Record(Headings(2, 10000));
        heading = world.Source(3, 1, 0, "HDT_TH");
    }

    PlaybackWorld world{true};
    CESrc* heading = nullptr;
};

TEST_F(Readings, ExportWritesTheRangesEventsOfTheChannelsSources)
{
    FakeExportChannel channel;
    channel.sources = {heading};
    ASSERT_TRUE(world.loader->ExportAsText(At(15000), At(75000), &channel));
    EXPECT_EQ(channel.text, "18:00:20.000 13,20000,3,1,HEHDT,20.0,T\n"
                            "18:00:30.000 13,30000,3,1,HEHDT,30.0,T\n"
                            "18:00:40.000 13,40000,3,1,HEHDT,40.0,T\n"
                            "18:00:50.000 13,50000,3,1,HEHDT,50.0,T\n"
                            "18:01:00.000 13,0,3,1,HEHDT,60.0,T\n"
                            "18:01:10.000 13,10000,3,1,HEHDT,70.0,T\n");
    EXPECT_EQ(channel.received.front(), "START_PLAY 18:00:15.000");
    EXPECT_EQ(channel.received.back(), "STOP_PLAY 18:00:15.000");
    const int from = int(At(15000).Milliseconds() >> 16);
    const int to = int(At(75000).Milliseconds() >> 16);
    EXPECT_EQ(world.display.calls.front(), "progress:" + std::to_string(from) + ".." + std::to_string(to));
    EXPECT_EQ(world.display.calls.back(), "hide");
    EXPECT_TRUE(world.ui.boxes.empty());
}

TEST_F(Readings, ARangeOutsideTheDataFailsAndTouchesNoChannel)
{
    FakeExportChannel exportChannel;
    FakeReportChannel reportChannel;
    EXPECT_FALSE(world.loader->ExportAsText(At(-1), At(5000), &exportChannel));
    EXPECT_FALSE(world.loader->PlayToFile(At(120001), At(130000), &reportChannel));
    EXPECT_TRUE(exportChannel.received.empty());
    EXPECT_TRUE(reportChannel.received.empty());
}

// A file the channel cannot create or write is reported once; the run ends.
TEST_F(Readings, AFileErrorIsReportedOnceAndEndsTheRun)
{
    const ExpectMessageBoxes expectBoxes;
    const struct
    {
        int failAfter;
        Lines received;
    } cases[] = {
        {START_PLAY, {"START_PLAY 18:00:00.000", "STOP_PLAY 18:00:00.000"}},
        {UPDATE, {"START_PLAY 18:00:00.000", "UPDATE 18:00:00.000", "STOP_PLAY 18:00:00.000"}},
    };
    for (const auto& c : cases) {
        FakeExportChannel channel;
        channel.sources = {heading};
        channel.failAfter = c.failAfter;
        world.ui.boxes.clear();
        EXPECT_FALSE(world.loader->ExportAsText(At(0), At(100000), &channel));
        EXPECT_EQ(channel.received, c.received);
        ASSERT_EQ(world.ui.boxes.size(), 1u);
        EXPECT_EQ(world.ui.boxes[0].text, "Cannot create the export file");
    }
    FakeReportChannel report;
    report.failAfter = FLUSH;
    world.ui.boxes.clear();
    EXPECT_FALSE(world.loader->PlayToFile(At(0), At(100000), &report));
    EXPECT_EQ(report.received, (Lines{"START_PLAY 18:00:00.000", "SHOW 18:00:00.000", "FLUSH 18:01:00.000",
                                      "STOP_PLAY 18:01:40.000"}));
    EXPECT_EQ(world.ui.boxes.size(), 1u);
}

TEST_F(Readings, GraphDataGoesToTheSeriesOfItsSource)
{
    struct Series : IGraphSeries
    {
        CESrc* GetEventSource() const override { return source; }
        void Append(CTimeValue time, const CEvent& event) override
        {
            points.push_back(std::to_string((time - At(0)).Milliseconds()) + "=" +
                             FixedText(event.GetDouble(), 1));
        }
        CESrc* source = nullptr;
        Lines points;
    } first, second;
    first.source = heading;
    second.source = world.Source(3, 2, 0, "HDT_TH");
    ASSERT_TRUE(world.loader->CollectGraphData(At(5000), At(30000), {&first, &second}));
    EXPECT_EQ(first.points, (Lines{"10000=10.0", "20000=20.0", "30000=30.0"}));
    EXPECT_EQ(second.points, (Lines{"5000=5.0"}));
    EXPECT_FALSE(world.loader->CollectGraphData(At(-5000), At(30000), {&first}));
}

// Ten minutes of a heading a second, reported every minute: a row at the start and at each minute,
// written once the first event after it is read, of what the sources hold then, and a last row at
// the end.
TEST(PlayToFile, ReportsEveryIntervalFromTheLatestEvents)
{
    PlaybackWorld world(true);
    world.Record(Headings(11, 1000));
    FakeReportChannel channel;
    channel.sources = {world.Source(3, 1, 0, "HDT_TH")};
    ASSERT_TRUE(world.loader->PlayToFile(At(0), At(600000), &channel));
    Lines expected{"START_PLAY 18:00:00.000", "SHOW 18:00:00.000"};
    std::string report = "TIME,HDT True heading\n18:00:00,0.000\n";
    for (int minute = 1; minute <= 10; ++minute) {
        const std::string time = StringFormat("18:%02d:00", minute);
        expected.push_back("FLUSH " + time + ".000");
        expected.push_back((minute < 10 ? "SHOW " : "STOP_PLAY ") + time + ".000");
        report += time + "," + FixedText(double(minute * 60 % 360), 3) + "\n";
    }
    EXPECT_EQ(channel.received, expected);
    EXPECT_EQ(channel.written, report);
}

// Over a gap of more than 30 s the report jumps: the state before it is reported at the last event,
// and reporting starts again at the first event after it.
TEST(PlayToFile, AGapJumpsTheReport)
{
    PlaybackWorld world(true);
    world.Record(Headings(2, 20000, 40000));
    FakeReportChannel channel;
    channel.sources = {world.Source(3, 1, 0, "HDT_TH")};
    ASSERT_TRUE(world.loader->PlayToFile(At(0), At(160000), &channel));
    EXPECT_EQ(channel.received, (Lines{"START_PLAY 18:00:00.000", "SHOW 18:00:00.000", "JUMP 18:00:40.000",
                                       "SHOW 18:01:40.000", "FLUSH 18:02:40.000", "STOP_PLAY 18:02:40.000"}));
    EXPECT_EQ(channel.written,
              "TIME,HDT True heading\n18:00:00,0.000\n18:00:40,40.000\n18:01:40,100.000\n18:02:40,140.000\n");
}

// Every report time gets its one row, in time order: also where events are further apart than the
// step, and where lines without a time of their own (taken at their minute's begin) come between.
TEST(PlayToFile, EachReportTimeGetsOneRowInOrder)
{
    FixtureMinute untimed = Headings(1, 15000)[0];
    std::vector<std::string> lines;
    for (const std::string& line : untimed.lines) {
        lines.push_back(line);
        lines.push_back("10,0,STARTED");
    }
    untimed.lines = lines;
    const struct
    {
        const char* name;
        FixtureMinute minute;
        const char* report;
    } cases[] = {
        {"sparse", Headings(1, 25000)[0],
         "TIME,HDT True heading\n18:00:00,0.000\n18:00:10,0.000\n18:00:20,0.000\n"
         "18:00:30,25.000\n18:00:40,25.000\n18:00:50,50.000\n18:00:59,50.000\n"},
        {"untimed", untimed,
         "TIME,HDT True heading\n18:00:00,0.000\n18:00:10,0.000\n18:00:20,15.000\n"
         "18:00:30,30.000\n18:00:40,30.000\n18:00:50,45.000\n18:00:59,45.000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackWorld world(true);
        world.Record({c.minute});
        FakeReportChannel channel;
        channel.sources = {world.Source(3, 1, 0, "HDT_TH")};
        channel.reportInterval = CTimeValue::FromMilliseconds(std::int64_t(10000));
        ASSERT_TRUE(world.loader->PlayToFile(At(0), At(59999), &channel));
        EXPECT_EQ(channel.written, c.report);
    }
}

} // namespace
