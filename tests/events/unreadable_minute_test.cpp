// A minute of the time index whose log cannot be read when it is played, searched, exported or reported:
// it is named once in the errors channel, with its file and the cause, at the program's playback time,
// and the reading goes on with the next minute.
#include "channels/ch_error.h"
#include "channels/ch_static.h"
#include "core/sources.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/find_condition.h"
#include "events/minute_directory.h"
#include "events/src_event.h"
#include "events/znr_event_loader.h"
#include "support/fake_text_channels.h"
#include "support/file_bytes.h"
#include "support/playback_world.h"
#include "support/tree_listing.h"
#include "support/unreadable_file.h"
#include "support/zip_fixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

CTimeValue At(std::int64_t offset)
{
    return PlaybackWorld::At(offset);
}

// Three contiguous minutes of a heading every ten seconds, the heading being the second of the recording.
std::vector<FixtureMinute> ThreeMinutes()
{
    std::vector<FixtureMinute> minutes;
    for (std::uint32_t key = 0; key < 3; ++key) {
        FixtureMinute minute;
        minute.key = key;
        minute.begin = At(key * 60000);
        for (int offset = 0; offset < 60000; offset += 10000) {
            const int second = int(key) * 60 + offset / 1000;
            minute.lines.push_back(StringFormat("13,%d,3,1,HEHDT,%d.0,T", offset, second));
        }
        minutes.push_back(minute);
    }
    return minutes;
}

// A loader of its own for the range readings, as the program's commands make one, while playback stands
// where the test put it.
std::unique_ptr<ZNREventLoader> ReadingLoader(PlaybackWorld& world)
{
    auto reading = std::make_unique<ZNREventLoader>(&world.root, &world.vdb);
    reading->SetDecodeHooks(&world.root);
    reading->Init();
    return reading;
}

// What keeps a minute's log from being read, and how the error line names it.
struct Damage
{
    const char* name;
    std::function<std::unique_ptr<UnreadableFile>(const fs::path& folder)> apply;
    const char* file;
    const char* cause;
};

void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

class UnreadableMinute : public testing::TestWithParam<Damage>
{
protected:
    void SetUp() override
    {
        world.Record(ThreeMinutes());
        heading = world.Source(3, 1, 0, "HDT_TH");
        ASSERT_NE(heading, nullptr);
        errors = dynamic_cast<CChError*>(world.Watch("ERROR", {}));
        ASSERT_NE(errors, nullptr);
        watcher = world.Watch("TEXT", {world.Address(3, 1, 0, "HDT_TH")});
        folder = world.vdb.dataDirectoryPath + MinuteDirectoryPath(damaged);
        unreadable = GetParam().apply(folder);
    }

    // The one error line naming the damaged minute, at the playback time.
    std::string Named(std::int64_t at) const
    {
        return "<" + At(at).Format(CTimeValue::kHmsMs) + "> Cannot read the recorded minute " + folder +
               GetParam().file + ": " + GetParam().cause;
    }

    // The middle minute, unless a test damages another.
    std::uint32_t damaged = 1;
    PlaybackWorld world{true};
    CESrc* heading = nullptr;
    CChError* errors = nullptr;
    CChannel* watcher = nullptr;
    std::string folder;
    std::unique_ptr<UnreadableFile> unreadable;
};

// Playback passes over the minute and names it once, though it meets it twice (queuing the next minute
// and restarting behind it), after the restart's reset.
TEST_P(UnreadableMinute, PlaybackNamesItOnceAndGoesOnWithTheNextMinute)
{
    world.loader->Play(0);
    ASSERT_GT(world.TickUntilStopped(), 0);
    EXPECT_EQ(errors->GetLines(), Lines{Named(120000)});
    const Lines log = world.Log(watcher);
    EXPECT_NE(std::find(log.begin(), log.end(), "UPDATE 120000 HEHDT,120.0,T"), log.end());
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("UPDATE"); }),
        12);
    EXPECT_EQ(log.back(), "STOP_SOUND_END_DATA -");
}

// Find reads across the minute both ways and names it at the time it moved playback to.
TEST_P(UnreadableMinute, FindNamesItAndFindsBeyondIt)
{
    CFindCondition condition;
    condition.source = heading;
    condition.realRelation = 0;
    const struct
    {
        std::int64_t from;
        bool backward;
        double heading;
    } cases[] = {{30000, false, 130}, {150000, true, 30}};
    for (const auto& c : cases) {
        ASSERT_TRUE(world.loader->SetCurrentTime(At(c.from)));
        condition.realA = c.heading;
        EXPECT_EQ(world.loader->Find(condition, c.backward), 1);
        const std::int64_t found = std::int64_t(c.heading) * 1000;
        EXPECT_EQ(world.loader->GetTimeB(), At(found));
        EXPECT_EQ(errors->GetLines(), Lines{Named(found)}) << c.from;
    }
}

// The export leaves the minute out, names it at the time playback stands at and tells its channel.
TEST_P(UnreadableMinute, AnExportNamesItAndSaysItIsIncomplete)
{
    ASSERT_TRUE(world.loader->SetCurrentTime(At(45000)));
    FakeExportChannel channel;
    channel.sources = {heading};
    ASSERT_TRUE(ReadingLoader(world)->ExportAsText(At(0), At(179999), &channel));
    EXPECT_EQ(errors->GetLines(), Lines{Named(45000)});
    EXPECT_EQ(channel.minutesLeftOut, 1);
    EXPECT_EQ(channel.text.find("18:01:"), std::string::npos);
    EXPECT_NE(channel.text.find("18:00:50.000 13,50000,3,1,HEHDT,50.0,T\n"
                                "18:02:00.000 13,0,3,1,HEHDT,120.0,T\n"),
              std::string::npos);
    EXPECT_EQ(channel.received.back(), "STOP_PLAY 18:00:00.000");
}

// Play to file does the same; its report goes on behind the minute, at its steps, without a row in it.
TEST_P(UnreadableMinute, PlayToFileNamesItAndSaysItIsIncomplete)
{
    ASSERT_TRUE(world.loader->SetCurrentTime(At(45000)));
    FakeReportChannel report;
    report.sources = {heading};
    ASSERT_TRUE(ReadingLoader(world)->PlayToFile(At(0), At(179999), &report));
    EXPECT_EQ(errors->GetLines(), Lines{Named(45000)});
    EXPECT_EQ(report.minutesLeftOut, 1);
    EXPECT_EQ(report.received.back(), "STOP_PLAY 18:02:59.999");
    EXPECT_EQ(report.written, "TIME,HDT True heading\n18:00:00,0.000\n18:02:00,120.000\n18:02:59,170.000\n");
}

// Steps of one reading cross the minute forwards, go back before it and cross it again: it is named at
// each crossing, never twice in the list; a step back starts the windows over, as every jump does.
TEST_P(UnreadableMinute, OneReadingSteppingOverItForwardsAndBackNamesItOnce)
{
    world.loader->SetMode(IEventLoader::kModeStep, nullptr, 60);
    ASSERT_TRUE(world.loader->SetCurrentTime(At(30000)));
    world.loader->Step(false);
    ASSERT_EQ(world.loader->GetTimeB(), At(90000));
    EXPECT_EQ(errors->GetLines(), Lines{Named(90000)});
    world.loader->Step(true);
    ASSERT_EQ(world.loader->GetTimeB(), At(30000));
    EXPECT_EQ(errors->GetLines(), Lines{});
    world.loader->Step(false);
    ASSERT_EQ(world.loader->GetTimeB(), At(90000));
    EXPECT_EQ(errors->GetLines(), Lines{Named(90000)});
}

// A reading that starts in the minute goes on with the next one.
TEST_P(UnreadableMinute, AReadingThatStartsInItBeginsBehindIt)
{
    FakeExportChannel channel;
    channel.sources = {heading};
    ASSERT_TRUE(ReadingLoader(world)->ExportAsText(At(70000), At(130000), &channel));
    EXPECT_EQ(channel.text, "18:02:00.000 13,0,3,1,HEHDT,120.0,T\n"
                            "18:02:10.000 13,10000,3,1,HEHDT,130.0,T\n");
    EXPECT_EQ(channel.minutesLeftOut, 1);
    EXPECT_EQ(errors->GetLines(), Lines{Named(0)});
}

// A range that ends before the minute lacks nothing, though its reading opens the minute after its end.
TEST_P(UnreadableMinute, ARangeThatEndsBeforeItLacksNothing)
{
    FakeExportChannel channel;
    channel.sources = {heading};
    ASSERT_TRUE(ReadingLoader(world)->ExportAsText(At(40000), At(59999), &channel));
    EXPECT_EQ(channel.text, "18:00:40.000 13,40000,3,1,HEHDT,40.0,T\n"
                            "18:00:50.000 13,50000,3,1,HEHDT,50.0,T\n");
    EXPECT_EQ(channel.minutesLeftOut, 0);
    EXPECT_TRUE(errors->GetLines().empty());
}

const Damage kDamages[] = {
    {.name = "LogDeleted",
     .apply =
         [](const fs::path& folder) {
             fs::remove(folder / "vdrevent.log");
             return nullptr;
         },
     .file = "vdrevent.log",
     .cause = "No such file or directory"},
    {.name = "LogUnreadable",
     .apply =
         [](const fs::path& folder) { return std::make_unique<UnreadableFile>(folder / "vdrevent.log"); },
     .file = "vdrevent.log",
     .cause = "Permission denied"},
    // A reading never unpacks: an archive beside the missing log is named, not opened.
    {.name = "LogMissingBesideABrokenArchive",
     .apply =
         [](const fs::path& folder) {
             fs::remove(folder / "vdrevent.log");
             WriteFileBytes(folder / "00000001.zip", "PK not really");
             return nullptr;
         },
     .file = "vdrevent.log",
     .cause = "No such file or directory; the archive 00000001.zip beside it was not unpacked"},
};

std::string DamageName(const testing::TestParamInfo<Damage>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Damages, UnreadableMinute, testing::ValuesIn(kDamages), DamageName);

// The last minute of the time index is the one that cannot be read.
class UnreadableLastMinute : public UnreadableMinute
{
protected:
    UnreadableLastMinute() { damaged = 2; }
};

// Playback ends with the data of the minute before and names the last one as it ends.
TEST_P(UnreadableLastMinute, PlaybackNamesItAtTheEndOfTheData)
{
    world.loader->Play(0);
    ASSERT_GT(world.TickUntilStopped(), 0);
    EXPECT_EQ(errors->GetLines(), Lines{Named(120000)});
    const Lines log = world.Log(watcher);
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("UPDATE"); }),
        12);
    EXPECT_EQ(log.back(), "STOP_SOUND_END_DATA -");
}

INSTANTIATE_TEST_SUITE_P(Damages, UnreadableLastMinute, testing::ValuesIn(kDamages), DamageName);

// A reading of the recording, and the playback time at which it names the minute whose log is missing.
struct Reading
{
    const char* name;
    std::function<void(PlaybackWorld& world)> read;
    std::int64_t namedAt;
};

void PrintTo(const Reading& reading, std::ostream* out)
{
    *out << reading.name;
}

// The middle minute's log is missing beside the archive that holds it, and beside the archive lies a
// notes file that the archive holds with other content: whatever reads the recording names the minute
// and writes nothing in the data directory, which the recorder's own tree is for a VDB imported where
// it lies.
class LeaveSourceAlone : public testing::TestWithParam<Reading>
{
protected:
    void SetUp() override
    {
        world.Record(ThreeMinutes());
        errors = dynamic_cast<CChError*>(world.Watch("ERROR", {}));
        ASSERT_NE(errors, nullptr);
        folder = world.vdb.dataDirectoryPath + MinuteDirectoryPath(1);
        const std::string log = ReadFileBytes(folder + "vdrevent.log");
        MakeZip(folder + "00000001.zip", {{"vdrevent.log", log}, {"notes.txt", "from the archive\r\n"}});
        WriteFileBytes(folder + "notes.txt", "beside the archive\r\n");
        fs::remove(folder + "vdrevent.log");
        before = ListTreeExactly(world.vdb.dataDirectoryPath);
    }

    PlaybackWorld world{true};
    CChError* errors = nullptr;
    std::string folder;
    TreeListing before;
};

TEST_P(LeaveSourceAlone, AReadingNamesTheMinuteAndWritesNothing)
{
    GetParam().read(world);
    EXPECT_EQ(errors->GetLines(),
              Lines{"<" + At(GetParam().namedAt).Format(CTimeValue::kHmsMs) +
                    "> Cannot read the recorded minute " + folder +
                    "vdrevent.log: No such file or directory; the archive 00000001.zip beside it was not "
                    "unpacked"});
    EXPECT_EQ(TreeChanges(before, ListTreeExactly(world.vdb.dataDirectoryPath)), "");
}

// The heading source, the second of the recording.
CESrc* Heading(PlaybackWorld& world)
{
    return world.Source(3, 1, 0, "HDT_TH");
}

const Reading kReadings[] = {
    {.name = "Playback",
     .read =
         [](PlaybackWorld& world) {
             world.loader->Play(0);
             EXPECT_GT(world.TickUntilStopped(), 0);
         },
     .namedAt = 120000},
    // The store's gate, which lets nothing be written where another program holds the store, is not
    // what keeps the recording as it lies.
    {.name = "PlaybackInAStoreHeldElsewhere",
     .read =
         [](PlaybackWorld& world) {
             world.root.directory = world.vdb.dataDirectoryPath;
             world.root.holdsStore = false;
             world.loader->Play(0);
             EXPECT_GT(world.TickUntilStopped(), 0);
         },
     .namedAt = 120000},
    {.name = "Find",
     .read =
         [](PlaybackWorld& world) {
             ASSERT_TRUE(world.loader->SetCurrentTime(At(30000)));
             CFindCondition condition;
             condition.source = Heading(world);
             condition.realA = 130;
             EXPECT_EQ(world.loader->Find(condition, false), 1);
         },
     .namedAt = 130000},
    {.name = "Export",
     .read =
         [](PlaybackWorld& world) {
             ASSERT_TRUE(world.loader->SetCurrentTime(At(45000)));
             FakeExportChannel channel;
             channel.sources = {Heading(world)};
             EXPECT_TRUE(ReadingLoader(world)->ExportAsText(At(0), At(179999), &channel));
             EXPECT_EQ(channel.minutesLeftOut, 1);
         },
     .namedAt = 45000},
    {.name = "PlayToFile",
     .read =
         [](PlaybackWorld& world) {
             ASSERT_TRUE(world.loader->SetCurrentTime(At(45000)));
             FakeReportChannel report;
             report.sources = {Heading(world)};
             EXPECT_TRUE(ReadingLoader(world)->PlayToFile(At(0), At(179999), &report));
             EXPECT_EQ(report.minutesLeftOut, 1);
         },
     .namedAt = 45000},
    // The graph's channel reads with a loader of its own.
    {.name = "GraphLoad",
     .read =
         [](PlaybackWorld& world) {
             ASSERT_TRUE(world.loader->SetCurrentTime(At(45000)));
             world.root.vdb = &world.vdb;
             SOURCES sources;
             sources.AddTail(world.Address(3, 1, 0, "HDT_TH"));
             auto* graph = dynamic_cast<CChStatic*>(
                 world.list->CreateChannel("STATIC", sources, "Graph", {}, {}, {}, nullptr, 0, -1));
             ASSERT_NE(graph, nullptr);
             EXPECT_TRUE(graph->LoadRange(At(0), At(179999)));
             ASSERT_EQ(graph->GetSeries().size(), 1U);
             EXPECT_EQ(graph->GetSeries()[0]->GetCount(), 12);
         },
     .namedAt = 45000},
};

INSTANTIATE_TEST_SUITE_P(Readings, LeaveSourceAlone, testing::ValuesIn(kReadings),
                         [](const testing::TestParamInfo<Reading>& info) { return info.param.name; });

// The keys between the minutes of the time index have no folder; nothing is named for them.
TEST(UnreadableMinuteKeys, KeysWithoutAMinuteAreNotNamed)
{
    PlaybackWorld world(true);
    std::vector<FixtureMinute> minutes = ThreeMinutes();
    minutes[2].key = 7;
    world.Record(minutes);
    auto* errors = dynamic_cast<CChError*>(world.Watch("ERROR", {}));
    ASSERT_NE(errors, nullptr);
    world.loader->Play(0);
    world.TickUntilStopped();
    FakeExportChannel channel;
    channel.sources = {world.Source(3, 1, 0, "HDT_TH")};
    ASSERT_TRUE(world.loader->ExportAsText(At(0), At(179999), &channel));
    EXPECT_TRUE(errors->GetLines().empty());
    EXPECT_EQ(channel.minutesLeftOut, 0);
}

} // namespace
