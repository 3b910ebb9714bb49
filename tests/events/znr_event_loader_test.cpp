#include "events/znr_event_loader.h"

#include "channels/channel.h"
#include "core/event_types.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "events/src_event.h"
#include "platform/clock.h"
#include "support/file_bytes.h"
#include "support/picture_fixtures.h"
#include "support/playback_world.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

CTimeValue At(std::int64_t offset)
{
    return PlaybackWorld::At(offset);
}

// A minute of recorded text lines of source 1/1 at 5, 25 and 45 seconds ("a-5" ...) and one line of
// source 2/1 at 15 seconds ("a-x").
FixtureMinute Minute(std::uint32_t key, std::int64_t begin, const std::string& name)
{
    FixtureMinute minute;
    minute.key = key;
    minute.begin = At(begin);
    for (int second : {5, 15, 25, 45}) {
        const std::string main = second == 15 ? "2" : "1";
        const std::string text = second == 15 ? name + "-x" : name + "-" + std::to_string(second);
        minute.lines.push_back(StringFormat("15,%d,%s,1,%s", second * 1000, main.c_str(), text.c_str()));
    }
    return minute;
}

// Two contiguous minutes, 40 seconds without data, one more minute.
std::vector<FixtureMinute> ThreeMinutes()
{
    return {Minute(0, 0, "a"), Minute(1, 60000, "b"), Minute(2, 160000, "c")};
}

class Playback : public testing::Test
{
protected:
    void SetUp() override
    {
        world.Record(ThreeMinutes());
        text = world.Watch("TEXT", {world.Address(1, 1, 0, "TEXT")});
    }

    Lines Log() const { return world.Log(text); }
    Lines Updates() const
    {
        Lines updates;
        for (const std::string& line : Log()) {
            if (line.starts_with("UPDATE")) {
                updates.push_back(line);
            }
        }
        return updates;
    }

    PlaybackWorld world;
    CChannel* text = nullptr;
};

TEST_F(Playback, ThreeMinutesPlayInTimeOrderAndJumpOverTheGap)
{
    world.loader->Play(0);
    ASSERT_TRUE(world.loader->IsPlaying());
    EXPECT_TRUE(world.loader->IsTimerRunning());
    // 120 s to the gap, then 45 s into the last minute.
    EXPECT_EQ(world.TickUntilStopped(), 1650);
    EXPECT_EQ(Log(), (Lines{"RESET -",
                            "START_PLAY -",
                            "SHOW 0",
                            "NEW_EVENTFILE 0",
                            "UPDATE 5000 a-5",
                            "UPDATE 25000 a-25",
                            "UPDATE 45000 a-45",
                            "NEW_EVENTFILE 60000",
                            "UPDATE 65000 b-5",
                            "UPDATE 85000 b-25",
                            "UPDATE 105000 b-45",
                            "STOP_PLAY -",
                            "STOP_SOUND -",
                            "RESET -",
                            "START_PLAY -",
                            "SHOW 160000",
                            "NEW_EVENTFILE 160000",
                            "UPDATE 165000 c-5",
                            "UPDATE 185000 c-25",
                            "UPDATE 205000 c-45",
                            "STOP_PLAY -",
                            "STOP_SOUND_END_DATA -"}));
    EXPECT_FALSE(world.loader->IsTimerRunning());
    EXPECT_EQ(world.loader->GetQueuedCount(), 0);
    EXPECT_EQ(world.display.calls,
              (Lines{"minute:00/00/00/00/", "minute:00/00/00/01/", "minute:00/00/00/02/", "mode"}));
}

TEST_F(Playback, AnEventArrivesWhenTheClockReachesIt)
{
    world.loader->Play(0);
    for (int tick = 0; tick < 49; ++tick) {
        world.clock.Advance(std::chrono::milliseconds(100));
        world.loader->OnTimer();
    }
    EXPECT_TRUE(Updates().empty());
    EXPECT_EQ(world.loader->GetTimeB(), At(4900));
    EXPECT_EQ(world.timeController.calls.back(),
              "SetPosition(" + std::to_string(At(4900).Milliseconds()) + ",1)");
    world.clock.Advance(std::chrono::milliseconds(100));
    world.loader->OnTimer();
    EXPECT_EQ(Updates(), Lines{"UPDATE 5000 a-5"});
}

TEST_F(Playback, FromTheMiddleOfAMinuteTheEarlierEventsComeSilentlyThenOneShow)
{
    ASSERT_TRUE(world.loader->SetCurrentTime(At(30000)));
    world.loader->Play(0);
    world.clock.Advance(std::chrono::milliseconds(100));
    world.loader->OnTimer();
    EXPECT_EQ(Log(), (Lines{"RESET -", "START_PLAY -", "UPDATE_NON_SHOW 5000 a-5",
                            "UPDATE_NON_SHOW 25000 a-25", "SHOW 30000", "NEW_EVENTFILE 0"}));
    for (int tick = 0; tick < 150; ++tick) {
        world.clock.Advance(std::chrono::milliseconds(100));
        world.loader->OnTimer();
    }
    EXPECT_EQ(Log().back(), "UPDATE 45000 a-45");
}

// Stopped, a move of the time brings the channels where a start there brings them, once the command
// that moved it has ended: a reset, the minute's events up to and with the time silently, one SHOW.
// Start then plays on from there, each event once after its reset. A window made while stopped is
// brought there alone; step mode brings them to the end of the second shown; while playing and after a
// start nothing is caught up.
TEST_F(Playback, StoppedTheChannelsShowTheStateAtTheTimeAndStartPlaysOn)
{
    ASSERT_TRUE(world.loader->SetCurrentTime(At(25000)));
    EXPECT_TRUE(Log().empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(Log(),
              (Lines{"RESET -", "UPDATE_NON_SHOW 5000 a-5", "UPDATE_NON_SHOW 25000 a-25", "SHOW 25000"}));

    world.windows.deliveries.clear();
    world.loader->Play(0);
    world.clock.Advance(std::chrono::milliseconds(100));
    world.loader->OnTimer();
    QCoreApplication::processEvents();
    EXPECT_EQ(Log(), (Lines{"RESET -", "START_PLAY -", "UPDATE_NON_SHOW 5000 a-5", "SHOW 25000",
                            "NEW_EVENTFILE 0", "UPDATE 25000 a-25"}));
    world.loader->Stop(false);

    world.windows.deliveries.clear();
    CChannel* made = world.Watch("TEXT", {world.Address(1, 1, 0, "TEXT")});
    world.windows.deliveries.clear();
    world.loader->ShowCurrentState(made);
    QCoreApplication::processEvents();
    EXPECT_TRUE(world.Log(text).empty());
    EXPECT_EQ(world.Log(made),
              (Lines{"UPDATE_NON_SHOW 5000 a-5", "UPDATE_NON_SHOW 25000 a-25", "SHOW 25100"}));

    world.windows.deliveries.clear();
    ASSERT_TRUE(world.loader->SetCurrentTime(At(65000)));
    world.loader->ShowCurrentState(made);
    QCoreApplication::processEvents();
    for (const CChannel* channel : {text, made}) {
        EXPECT_EQ(world.Log(channel), (Lines{"RESET -", "UPDATE_NON_SHOW 65000 b-5", "SHOW 65000"}))
            << "a move and a window made in one command are caught up once";
    }

    world.windows.deliveries.clear();
    ASSERT_TRUE(world.loader->SetCurrentTime(At(90000)));
    world.loader->ShowCurrentState(made);
    world.loader->SetMode(IEventLoader::kModeStep, nullptr, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Log(),
              (Lines{"RESET -", "UPDATE_NON_SHOW 65000 b-5", "UPDATE_NON_SHOW 85000 b-25", "SHOW 90999"}))
        << "step mode brings the windows to the end of the second shown";
    world.windows.deliveries.clear();
    world.loader->SetMode(IEventLoader::kModeNormal, nullptr, 0);
    world.loader->ShowCurrentState(made);
    world.loader->Play(0);
    world.loader->ShowCurrentState(nullptr);
    EXPECT_GT(world.TickUntilStopped(), 0);
    const Lines played = Log();
    QCoreApplication::processEvents();
    EXPECT_EQ(Log(), played) << "a start brings the windows there itself";
}

// At a minute's start, also after a gap, a window of last values shows the last value recorded before
// the time in an earlier minute; a list shows only its minute's lines up to the time.
TEST_F(Playback, AWindowOfValuesTakesTheLastValueOfAnEarlierMinute)
{
    CChannel* value = world.Watch("TEXT", {world.Address(1, 1, 0, "TEXT")});
    value->CloseWindow();
    ASSERT_TRUE(value->OpenWindow(world.list->GetViewClasses()->FindByKey("VALUES")));
    const struct
    {
        std::int64_t time;
        std::string last;
    } cases[] = {{60001, "UPDATE_NON_SHOW 45000 a-45"}, {160000, "UPDATE_NON_SHOW 105000 b-45"}};
    for (const auto& c : cases) {
        world.windows.deliveries.clear();
        ASSERT_TRUE(world.loader->SetCurrentTime(At(c.time)));
        QCoreApplication::processEvents();
        const std::string show = "SHOW " + std::to_string(c.time);
        EXPECT_EQ(world.Log(value), (Lines{"RESET -", c.last, show})) << c.time;
        EXPECT_EQ(Log(), (Lines{"RESET -", show})) << c.time;
    }
}

// A window of values fed by two sources ends on the newer value whichever minute each came in: the
// values of earlier minutes go oldest first, and the minute's own then come again.
TEST(PlaybackLookBack, AWindowFedByTwoSourcesEndsOnTheNewerValue)
{
    const auto minute = [](std::uint32_t key, std::int64_t begin, std::vector<std::string> lines) {
        FixtureMinute made;
        made.key = key;
        made.begin = At(begin);
        made.lines = std::move(lines);
        return made;
    };
    // Source 1 at 5 s and source 2 at 50 s of the first minute; only source 3 in the second, and source 1
    // again at 10 s of the third.
    const std::vector<FixtureMinute> minutes = {minute(0, 0, {"15,5000,1,1,one-5", "15,50000,2,1,two-50"}),
                                                minute(1, 60000, {"15,20000,3,1,three-20"}),
                                                minute(2, 120000, {"15,10000,1,1,one-130"})};
    const struct
    {
        std::int64_t time;
        Lines delivered;
    } cases[] = {
        {90000, {"UPDATE_NON_SHOW 5000 one-5", "UPDATE_NON_SHOW 50000 two-50"}},
        // The minute's own value comes again after the earlier one.
        {150000,
         {"UPDATE_NON_SHOW 130000 one-130", "UPDATE_NON_SHOW 50000 two-50",
          "UPDATE_NON_SHOW 130000 one-130"}},
    };
    for (const auto& c : cases) {
        PlaybackWorld world;
        world.Record(minutes);
        CChannel* value =
            world.Watch("TEXT", {world.Address(1, 1, 0, "TEXT"), world.Address(2, 1, 0, "TEXT")});
        value->CloseWindow();
        ASSERT_TRUE(value->OpenWindow(world.list->GetViewClasses()->FindByKey("VALUES")));
        world.windows.deliveries.clear();
        ASSERT_TRUE(world.loader->SetCurrentTime(At(c.time)));
        QCoreApplication::processEvents();
        Lines updates;
        for (const std::string& line : world.Log(value)) {
            if (line.starts_with("UPDATE")) {
                updates.push_back(line);
            }
        }
        EXPECT_EQ(updates, c.delivered) << c.time;
    }
}

TEST_F(Playback, CurrentTimeStaysInsideTheTimeIndex)
{
    EXPECT_FALSE(world.loader->SetCurrentTime(At(-1)));
    EXPECT_FALSE(world.loader->SetCurrentTime(At(220001)));
    EXPECT_FALSE(world.loader->SetCurrentTime(At(0)));
    EXPECT_TRUE(world.loader->SetCurrentTime(At(220000)));
    world.vdb.open = false;
    EXPECT_FALSE(world.loader->SetCurrentTime(At(1000)));
    world.loader->Play(0);
    EXPECT_FALSE(world.loader->IsPlaying());
}

TEST_F(Playback, PlayingFromAGapStartsAtTheNextMinute)
{
    ASSERT_TRUE(world.loader->SetCurrentTime(At(140000)));
    world.loader->Play(0);
    EXPECT_EQ(world.loader->GetTimeB(), At(160000));
    world.clock.Advance(std::chrono::milliseconds(5000));
    world.loader->OnTimer();
    EXPECT_EQ(Updates(), Lines{"UPDATE 165000 c-5"});
}

// Factors 25 and 400 advance a quarter and four times the tick's 100 ms of data per tick: 120 s to
// the gap and 45 s into the last minute take 4800 + 1800 and 300 + 113 ticks.
TEST_F(Playback, FastAndSlowFactorsEndAfterTheirTicks)
{
    const struct
    {
        double value;
        std::int64_t percent;
        int ticks;
    } cases[] = {{0.25, 25, 6600}, {4.0, 400, 413}};
    for (const auto& c : cases) {
        world.windows.deliveries.clear();
        world.loader->PrepareQueue();
        world.loader->SetMode(IEventLoader::kModeFastSlow, nullptr, c.value);
        EXPECT_EQ(world.loader->GetFactorPercent(), c.percent);
        world.loader->Play(0);
        EXPECT_EQ(world.TickUntilStopped(), c.ticks) << c.value;
        EXPECT_EQ(Updates().size(), 9u);
        EXPECT_EQ(Log().back(), "STOP_SOUND_END_DATA -");
    }
}

TEST_F(Playback, ModesAndTheirRefusals)
{
    world.loader->SetMode(IEventLoader::kModeFastSlow, nullptr, -2.0);
    EXPECT_EQ(world.loader->GetFactorPercent(), 199); // trunc(|-200 + 0.5|)
    world.loader->SetMode(IEventLoader::kModeStep, nullptr, 2.6);
    EXPECT_EQ(world.loader->GetStepSeconds(), 3);
    EXPECT_TRUE(world.loader->IsStepMode());
    for (int refused : {3, 5, 0}) {
        world.loader->SetMode(refused, nullptr, 1.0);
        EXPECT_EQ(world.loader->GetMode(), IEventLoader::kModeStep);
    }
    EXPECT_EQ(world.display.calls, (Lines{"mode", "mode"}));
}

// A clock that moves on by its step whenever it is read, as time passes while a tick works.
class WorkingClock : public IClock
{
public:
    explicit WorkingClock(int step) : m_step(step) {}
    std::chrono::milliseconds Steady() const override { return now += std::chrono::milliseconds(m_step); }
    std::chrono::system_clock::time_point Now() const override { return {}; }

    mutable std::chrono::milliseconds now{0};

private:
    int m_step;
};

// Every ten seconds the mode pane shows the speed achieved: all of it while a tick has time to spare;
// two 200 ms slices of factor 10 when each slice takes 60 ms and a tick may take 100.
TEST_F(Playback, FastModeMeasuresTheSpeedItAchieves)
{
    world.display.loader = world.loader.get();
    const struct
    {
        double value;
        int workPerRead;
        double speed;
    } cases[] = {{2.0, 0, 2.0}, {10.0, 60, 4.0}};
    for (const auto& c : cases) {
        WorkingClock clock(c.workPerRead);
        world.loader->SetClock(clock);
        world.loader->PrepareQueue();
        world.display.speeds.clear();
        world.loader->SetMode(IEventLoader::kModeFastSlow, nullptr, c.value);
        world.loader->Play(0);
        while (world.display.speeds.size() < 2 && world.loader->IsPlaying()) {
            clock.now += std::chrono::milliseconds(100);
            world.loader->OnTimer();
        }
        world.loader->StopIfPlaying();
        world.loader->SetClock(world.clock);
        // The refresh of SetMode, then the measured one.
        EXPECT_EQ(world.display.speeds, (std::vector<double>{0.0, c.speed})) << c.value;
        EXPECT_EQ(world.loader->GetFactor(), 0.0);
    }
}

TEST_F(Playback, SuspendingNestsAndTheResumeShiftsTheTickBase)
{
    world.loader->Suspend(true); // not playing: nothing
    EXPECT_FALSE(world.loader->IsSuspended());
    world.loader->Play(0);
    for (int tick = 0; tick < 10; ++tick) {
        world.clock.Advance(std::chrono::milliseconds(100));
        world.loader->OnTimer();
    }
    world.loader->Suspend(true);
    world.loader->Suspend(true);
    world.clock.Advance(std::chrono::milliseconds(20000));
    world.loader->OnTimer();
    world.loader->Suspend(false);
    world.loader->OnTimer();
    EXPECT_TRUE(world.loader->IsSuspended());
    EXPECT_EQ(world.loader->GetTimeB(), At(1000));
    world.loader->Suspend(false);
    world.clock.Advance(std::chrono::milliseconds(100));
    world.loader->OnTimer();
    EXPECT_EQ(world.loader->GetTimeB(), At(1100));
    const Lines log = Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "PAUSE_SOUND -"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "RESUME_SOUND -"), 1);
    world.loader->StopIfPlaying();
    EXPECT_EQ(Log().back(), "STOP_SOUND -");
    EXPECT_FALSE(world.loader->IsSuspended());
}

TEST_F(Playback, GapsOfThirtySecondsPlayThroughLongerOnesAreSkipped)
{
    for (const std::int64_t gap : {30000, 30001}) {
        PlaybackWorld other;
        other.Record({Minute(0, 0, "a"), Minute(1, 60000 + gap, "b")});
        const CChannel* channel = other.Watch("TEXT", {other.Address(1, 1, 0, "TEXT")});
        other.loader->Play(0);
        other.TickUntilStopped();
        const Lines log = other.Log(channel);
        const bool skipped = std::find(log.begin(), log.end(), "STOP_SOUND -") != log.end();
        EXPECT_EQ(skipped, gap > 30000) << gap;
        EXPECT_EQ(log.back(), "STOP_SOUND_END_DATA -");
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.starts_with("UPDATE"); }),
                  6);
    }
}

// A minute whose log has no time records gets no entry in the time index; the minute after it still
// plays, so playback does not stop in the middle of the recording.
TEST(PlaybackMend, AMinuteWithoutATimeEntryIsPassedOver)
{
    PlaybackWorld world;
    FixtureMinute untimed = Minute(1, 60000, "b");
    untimed.timed = false;
    world.Record({Minute(0, 0, "a"), untimed, Minute(2, 60000, "c")});
    ASSERT_EQ(world.table.GetCount(), 2);
    const CChannel* channel = world.Watch("TEXT", {world.Address(1, 1, 0, "TEXT")});
    world.loader->Play(0);
    EXPECT_EQ(world.TickUntilStopped(), 1050);
    const Lines log = world.Log(channel);
    EXPECT_EQ(
        std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("UPDATE"); }),
        6);
    EXPECT_EQ(log.back(), "STOP_SOUND_END_DATA -");
}

// A minute whose log went away after the import is passed over like a gap.
TEST(PlaybackMend, AMinuteWhoseLogNoLongerReadsIsPassedOver)
{
    PlaybackWorld world;
    world.Record({Minute(0, 0, "a"), Minute(1, 60000, "b"), Minute(2, 120000, "c")});
    std::filesystem::remove(world.vdb.dataDirectoryPath + "00/00/00/01/vdrevent.log");
    const CChannel* channel = world.Watch("TEXT", {world.Address(1, 1, 0, "TEXT")});
    world.loader->Play(0);
    world.TickUntilStopped();
    Lines updates;
    for (const std::string& line : world.Log(channel)) {
        if (line.starts_with("UPDATE")) {
            updates.push_back(line);
        }
    }
    EXPECT_EQ(updates, (Lines{"UPDATE 5000 a-5", "UPDATE 25000 a-25", "UPDATE 45000 a-45",
                              "UPDATE 125000 c-5", "UPDATE 145000 c-25", "UPDATE 165000 c-45"}));
}

// The queue holds a few hundred lines ahead of the playback, however long the minutes and the
// recording.
TEST(PlaybackMend, TheQueueHoldsItsLookaheadOnly)
{
    PlaybackWorld world;
    std::vector<FixtureMinute> minutes;
    for (std::uint32_t key = 0; key < 12; ++key) {
        FixtureMinute minute;
        minute.key = key;
        minute.begin = At(std::int64_t(key) * 60000);
        for (int ms = 0; ms < 60000; ms += 20) {
            minute.lines.push_back(StringFormat("15,%d,1,1,t", ms));
        }
        minutes.push_back(minute);
    }
    world.Record(minutes);
    world.Watch("TEXT", {world.Address(1, 1, 0, "TEXT")});
    world.loader->SetMode(IEventLoader::kModeFastSlow, nullptr, 100.0);
    world.loader->Play(0);
    int most = 0;
    while (world.loader->IsPlaying()) {
        world.loader->OnTimer();
        most = std::max(most, world.loader->GetQueuedCount());
    }
    // A line is one event here.
    EXPECT_LE(most, ZNREventLoader::kLookahead + ZNREventLoader::kFeedLines);
    // The events, the commands, and the SHOW of the start.
    EXPECT_EQ(world.windows.deliveries.size(), 12u * 3000 + 17);
}

// A minute larger than any the import scan saw grows the queue; none of its events is lost.
TEST(PlaybackMend, AMinuteLargerThanTheQueueLosesNothing)
{
    PlaybackWorld world;
    FixtureMinute minute;
    minute.begin = At(0);
    minute.lines = {"15,0,1,1,t"};
    world.Record({minute});
    for (int ms = 10; ms < 60000; ms += 10) {
        minute.lines.push_back(StringFormat("15,%d,1,1,t", ms));
    }
    WriteFixtureMinutes(world.vdb.dataDirectoryPath, {minute});
    world.Watch("TEXT", {world.Address(1, 1, 0, "TEXT")});
    world.loader->SetMode(IEventLoader::kModeFastSlow, nullptr, 100.0);
    world.loader->Play(0);
    world.TickUntilStopped();
    // The events, the commands, and the SHOW of the start.
    EXPECT_EQ(world.windows.deliveries.size(), 6000u + 6);
}

// Sound plays only in real time: outside normal mode an AUDIO record is not queued, and what else its
// line decodes to still plays, at its own time.
bool AudioAndText(CEvent* event, CEventQueue& queue);

class PlaybackAudio : public testing::Test
{
protected:
    void SetUp() override
    {
        system = world.root.eventTypes.FindByName("SYSTEM");
        world.root.eventTypes.SetValue(system, AudioAndText);
        FixtureMinute minute;
        minute.begin = At(0);
        minute.lines = {"12,1000,999999999,0,sound.mp3", "10,2000,SPLIT", "15,3000,1,1,after"};
        world.Record({minute});
        world.Watch("TEXT", {world.Address(999999999, 0, 0, "AUDIO"), world.Address(1, 1, 0, "TEXT"),
                             world.Address(999999999, 0, 0, "SYSTEM")});
    }

    Lines Updates() const
    {
        Lines updates;
        for (const std::string& line : world.Log()) {
            if (line.starts_with("UPDATE")) {
                updates.push_back(line);
            }
        }
        return updates;
    }

    PlaybackWorld world;
    int system = 0;
};

bool AudioAndText(CEvent* event, CEventQueue& queue)
{
    IEventTypes* types = GetZennorith()->GetEventTypes();
    event->address = {999999999, 0, 0, types->FindByName("SYSTEM")};
    event->time = PlaybackWorld::At(2000);
    event->processed = true;
    CEvent* audio = CEvent::CEventFromParent(event, true);
    audio->address.eventType = types->FindByName("AUDIO");
    audio->SetValueString("/line/sound.mp3");
    audio->processed = true;
    queue.Add(event);
    queue.Add(audio);
    return true;
}

TEST_F(PlaybackAudio, NormalModeQueuesSound)
{
    world.loader->Play(0);
    world.TickUntilStopped();
    EXPECT_EQ(Updates(), (Lines{"UPDATE 1000 sound.mp3", "UPDATE 2000 10,2000,SPLIT",
                                "UPDATE 2000 10,2000,SPLIT", "UPDATE 3000 after"}));
}

TEST_F(PlaybackAudio, FastModeDropsSoundAndKeepsTheRestOfItsLine)
{
    world.loader->SetMode(IEventLoader::kModeFastSlow, nullptr, 2.0);
    EXPECT_FALSE(world.loader->QueueLine("10,2000,SPLIT"));
    EXPECT_EQ(world.loader->GetQueuedCount(), 1);
    world.loader->Play(0);
    world.TickUntilStopped();
    EXPECT_EQ(Updates(), (Lines{"UPDATE 2000 10,2000,SPLIT", "UPDATE 3000 after"}));
}

// A step delivers the lines of its second whole, each of their events to the channels of its own
// source, whichever comes first (a derived event may come before the record it was derived from), and
// nothing of a later second.
TEST_F(PlaybackAudio, AStepDeliversTheWholeLinesOfItsSecond)
{
    world.loader->SetMode(IEventLoader::kModeStep, nullptr, 2);
    world.loader->Play(0);
    EXPECT_EQ(world.loader->GetTimeB(), At(2000));
    EXPECT_EQ(Updates(),
              (Lines{"UPDATE 1000 sound.mp3", "UPDATE 2000 10,2000,SPLIT", "UPDATE 2000 10,2000,SPLIT"}));
}

// Step mode: events go straight to their channels; the reader keeps its place between steps.
class Stepping : public Playback
{
protected:
    void SetUp() override
    {
        Playback::SetUp();
        other = world.Watch("TEXT", {world.Address(2, 1, 0, "TEXT")});
    }

    void StepFrom(std::int64_t offset, CESrc* source, double seconds, bool backward)
    {
        world.loader->SetMode(IEventLoader::kModeStep, source, seconds);
        if (offset != 0) {
            ASSERT_TRUE(world.loader->SetCurrentTime(At(offset)));
        }
        world.loader->Play(backward ? 1 : 0);
        EXPECT_FALSE(world.loader->IsPlaying());
    }
    void StepAgain(bool backward)
    {
        world.windows.deliveries.clear();
        world.loader->Play(backward ? 1 : 0);
    }

    CChannel* other = nullptr;
};

// Ten seconds from the start: the windows start over and get every event up to the end of the second
// reached, whatever its source; an event of a later second waits for the step that reaches it.
TEST_F(Stepping, BySecondsForwardDeliversUpToTheEndOfTheSecondReached)
{
    StepFrom(0, nullptr, 10, false);
    EXPECT_EQ(Log(), (Lines{"RESET -", "UPDATE 5000 a-5", "SHOW 10999"}));
    EXPECT_EQ(world.Log(other), (Lines{"RESET -", "SHOW 10999"}));
    EXPECT_EQ(world.loader->GetTimeB(), At(10000));
    StepAgain(false);
    EXPECT_EQ(Log(), (Lines{"SHOW 20999"}));
    EXPECT_EQ(world.Log(other), (Lines{"UPDATE 15000 a-x", "SHOW 20999"}));
    EXPECT_EQ(world.loader->GetTimeB(), At(20000));
}

// A step back brings the windows to the end of the second reached as a stop there does: the minute up
// to it silently, then one SHOW, so that each window shows the last value at that second.
TEST_F(Stepping, BySecondsBackwardReplaysTheMinuteUpToTheSecondReached)
{
    StepFrom(100000, nullptr, 10, true);
    EXPECT_EQ(Log(),
              (Lines{"RESET -", "UPDATE_NON_SHOW 65000 b-5", "UPDATE_NON_SHOW 85000 b-25", "SHOW 90999"}));
    EXPECT_EQ(world.loader->GetTimeB(), At(90000));
    StepAgain(true);
    EXPECT_EQ(Log(), (Lines{"RESET -", "UPDATE_NON_SHOW 65000 b-5", "SHOW 80999"}));
    EXPECT_EQ(world.Log(other), (Lines{"RESET -", "UPDATE_NON_SHOW 75000 b-x", "SHOW 80999"}));
    EXPECT_EQ(world.loader->GetTimeB(), At(80000));
}

// A time between two seconds steps to a whole second, as the time field shows it.
TEST_F(Stepping, BySecondsFromBetweenTwoSecondsLandsOnAWholeSecond)
{
    StepFrom(14600, nullptr, 1, false);
    EXPECT_EQ(world.Log(other), (Lines{"RESET -", "UPDATE 15000 a-x", "SHOW 15999"}));
    EXPECT_EQ(world.loader->GetTimeB(), At(15000));
    StepAgain(true);
    EXPECT_EQ(world.Log(other), (Lines{"RESET -", "SHOW 14999"}));
    EXPECT_EQ(world.loader->GetTimeB(), At(14000));
}

TEST_F(Stepping, BySourceForwardLandsJustPastItsNextEvent)
{
    StepFrom(0, world.Source(1, 1, 0, "TEXT"), 0, false);
    EXPECT_EQ(Log(), (Lines{"RESET -", "UPDATE 5000 a-5", "SHOW 5999"}));
    EXPECT_EQ(world.loader->GetTimeB(), At(5001));
    StepAgain(false);
    EXPECT_EQ(world.Log(other), (Lines{"UPDATE 15000 a-x", "SHOW 25999"}));
    EXPECT_EQ(Log(), (Lines{"UPDATE 25000 a-25", "SHOW 25999"}));
    EXPECT_EQ(world.loader->GetTimeB(), At(25001));
}

// A step back by source lands just before the source's last event and brings the windows to the end of
// that event's second, so that they show the state there.
TEST_F(Stepping, BySourceBackwardAcrossTheGap)
{
    StepFrom(170000, world.Source(1, 1, 0, "TEXT"), 0, true);
    EXPECT_EQ(Log(), (Lines{"RESET -", "UPDATE_NON_SHOW 165000 c-5", "SHOW 165999"}));
    EXPECT_EQ(world.loader->GetTimeB(), At(164999));
    StepAgain(true);
    EXPECT_EQ(Log(), (Lines{"RESET -", "UPDATE_NON_SHOW 65000 b-5", "UPDATE_NON_SHOW 85000 b-25",
                            "UPDATE_NON_SHOW 105000 b-45", "SHOW 105999"}));
    EXPECT_EQ(world.loader->GetTimeB(), At(104999));
}

TEST_F(Stepping, PastTheEndOfTheDataTheTimeIsTheEnd)
{
    StepFrom(200000, nullptr, 60, false);
    EXPECT_EQ(Log(), (Lines{"RESET -", "UPDATE_NON_SHOW 165000 c-5", "UPDATE_NON_SHOW 185000 c-25",
                            "UPDATE 205000 c-45", "SHOW 220999"}));
    EXPECT_EQ(world.loader->GetTimeB(), At(220000));
}

} // namespace

namespace {

// Records what is handed to a channel ahead of its time, with the value it carries.
class PreloadRecorder final : public CChannel
{
public:
    void PreloadEvent(CEvent* event) override
    {
        preloaded.push_back(static_cast<const char*>(event->GetValue()));
    }

    std::vector<std::string> preloaded;
};

// Pictures are handed ahead to their channels except in step mode, sound only in normal mode; a
// picture's file lies in the folder of the minute that names it.
TEST(PlaybackPreload, PicturesAndSoundGoAheadToTheirChannels)
{
    PlaybackWorld world;
    FixtureMinute minute;
    minute.key = 1;
    minute.begin = At(0);
    minute.lines = {"11,1000,2,1,pic.jpg", "12,2000,999999999,0,sound.mp3"};
    world.Record({minute});
    CESrc* picture = world.Source(2, 1, 0, "PICTURE");
    CESrc* sound = world.Source(999999999, 0, 0, "AUDIO");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(sound, nullptr);
    const std::string folder = world.vdb.dataDirectoryPath + "00/00/00/01/";
    const struct
    {
        int mode;
        Lines preloaded;
    } cases[] = {
        {IEventLoader::kModeNormal, {folder + "pic.jpg", folder + "sound.mp3"}},
        {IEventLoader::kModeFastSlow, {folder + "pic.jpg"}},
        {IEventLoader::kModeStep, {}},
    };
    for (const auto& c : cases) {
        PreloadRecorder channel;
        picture->AttachChannel(&channel);
        sound->AttachChannel(&channel);
        world.loader->PrepareQueue();
        world.loader->SetMode(c.mode, nullptr, 1.0);
        world.loader->Play(0);
        world.TickUntilStopped();
        picture->DetachChannel(&channel);
        sound->DetachChannel(&channel);
        EXPECT_EQ(channel.preloaded, c.preloaded) << c.mode;
    }
}

} // namespace

namespace {

std::vector<std::int32_t> ExtraNumbers(const CESrc* source)
{
    std::vector<std::int32_t> numbers(source ? source->GetExtra().size() / 4 : 0);
    if (!numbers.empty()) {
        std::memcpy(numbers.data(), source->GetExtra().data(), numbers.size() * 4);
    }
    return numbers;
}

// The import keeps with each picture source the size of its first picture that can be read, looked
// up as recorder media spell names, and never outside the recording.
TEST(PictureScan, ANewPictureSourceKeepsItsFirstReadablePictureSize)
{
    PlaybackWorld world;
    FixtureMinute minute;
    minute.key = 1;
    minute.begin = At(0);
    minute.lines = {"11,1000,2,1,radar\\PIC1.BMP.GZ",
                    "11,2000,2,1,Radar\\pic2.bmp.gz",
                    "11,1000,3,1,gone.jpg",
                    "11,2000,3,1,cam.png",
                    "11,1000,4,1,..\\..\\..\\..\\top.png",
                    "11,1000,5,1,damaged.bin"};
    const fs::path data = world.directory.path().toStdString();
    WriteFixtureMinutes(data, {minute});
    const fs::path folder = data / "00/00/00/01";
    fs::create_directories(folder / "Radar");
    const PixelAt grey = [](int, int) { return Rgb{96, 96, 96}; };
    WriteFileBytes(folder / "Radar/pic1.bmp.gz", WrapAsGz(MakeBmpImage(13, 7, grey)));
    WriteFileBytes(folder / "Radar/pic2.bmp.gz", WrapAsGz(MakeBmpImage(5, 5, grey)));
    WritePng(folder / "cam.png", 9, 4, grey);
    WritePng(data / "top.png", 9, 4, grey);
    WriteFileBytes(folder / "damaged.bin", ".VEL.RZ8.BMP-garbage-");
    world.UseRecording(data);

    const struct
    {
        int main;
        std::vector<std::int32_t> extra;
    } cases[] = {{2, {13, 7}}, {3, {9, 4}}, {4, {}}, {5, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main);
        const CESrc* source = world.Source(c.main, 1, 0, "PICTURE");
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(ExtraNumbers(source), c.extra);
    }
}

} // namespace
