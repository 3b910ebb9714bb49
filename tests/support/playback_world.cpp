/*
 * Writes hand-made recordings to disk and plays them through the real loader without waiting for
 * real time. PlaybackWorld wires the root, VDB, channel list and loader together; Record or
 * UseRecording then has to fill the time index before anything can play. After that a test opens
 * windows with Watch, drives the injected clock with TickUntilStopped and compares what Log
 * returns.
 */
#include "support/playback_world.h"

#include "channels/channel.h"
#include "core/sources.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/minute_directory.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "support/fake_text_channels.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

namespace {

// Offset 0 at Begin() gives "5,0,19990930,180000.000".
std::string TimeRecord(int offset, CTimeValue time)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    time.GetParts(year, month, day, hour, minute, second, ms);
    return StringFormat("5,%d,%04d%02d%02d,%02d%02d%02d.%03d", offset, year, month, day, hour, minute, second,
                        ms);
}

// The payload of a recorded line with a header: what follows its fourth comma.
std::string Payload(const std::string& text)
{
    // "a,b,c,d,e,f" gives "e,f"; a text with fewer than four commas comes back whole.
    std::size_t at = 0;
    for (int comma = 0; comma < 4 && at != std::string::npos; ++comma) {
        at = text.find(',', at == 0 ? 0 : at + 1);
    }
    return at == std::string::npos ? text : text.substr(at + 1);
}

} // namespace

void WriteFixtureMinutes(const std::filesystem::path& dataDirectory,
                         const std::vector<FixtureMinute>& minutes)
{
    for (const FixtureMinute& minute : minutes) {
        const std::filesystem::path folder = dataDirectory / MinuteDirectoryPath(minute.key);
        std::filesystem::create_directories(folder);
        // The minute's key fills the last twelve digits of the identification, so each key gives
        // its log a different one.
        std::string log = "0,00000000-0000-0000-0000-" + StringFormat("%012u", minute.key) + "\r\n" +
                          StringFormat("3,%d\r\n", minute.configNumber);
        if (minute.timed) {
            log += TimeRecord(0, minute.begin) + "\r\n";
        }
        for (const std::string& line : minute.lines) {
            log += line + "\r\n";
        }
        if (minute.timed) {
            // With the default length of 60000 the closing record bears the time at which the next
            // minute begins.
            const CTimeValue end = minute.begin + CTimeValue::FromMilliseconds(std::int64_t(minute.length));
            log += TimeRecord(minute.length, end) + "\r\n";
        }
        WriteFileBytes((folder / "vdrevent.log").string(), log);
    }
}

// The order matters: the root is made current first, the modules are initialised before the type
// registries are finalised, and the list and loader are built on the finished root and VDB. The
// loader has its clock and decode hooks before the VDB and root point to it.
PlaybackWorld::PlaybackWorld(bool withNmea) : base(new CModuleVdrBaseMessages), m_previousRoot(GetZennorith())
{
    SetZennorith(&root);
    root.userInterface = &ui;
    root.timeController = &timeController;
    // Matches the default configNumber of a FixtureMinute.
    root.dispatcher.SetConfigNumber(3);
    base->Init(&root);
    if (withNmea) {
        nmea = new CModuleNmeaMessages;
        nmea->Init(&root);
    }
    root.eventTypes.Finalise();
    root.channelTypes.Finalise();
    vdb.timeTable = &table;
    vdb.dataDirectoryPath = directory.path().toStdString() + "/";
    list = std::make_unique<CChannelsList>(&root, &vdb);
    vdb.channels = list.get();
    root.channelsList = list.get();
    loader = std::make_unique<ZNREventLoader>(&root, &vdb);
    loader->SetClock(clock);
    loader->SetDecodeHooks(&root);
    vdb.eventLoader = loader.get();
    root.eventLoader = loader.get();
}

// The loader and list go first, while the modules, root and VDB they were built on still stand.
// The root that was current before is put back last, so worlds may be nested.
PlaybackWorld::~PlaybackWorld()
{
    loader.reset();
    list.reset();
    if (nmea) {
        nmea->Destroy();
    }
    base->Destroy();
    SetZennorith(m_previousRoot);
}

CTimeValue PlaybackWorld::Begin()
{
    return CTimeValue(1999, 9, 30, 18, 0, 0, 0);
}

CTimeValue PlaybackWorld::At(std::int64_t offset)
{
    return Begin() + CTimeValue::FromMilliseconds(offset);
}

void PlaybackWorld::Record(const std::vector<FixtureMinute>& minutes)
{
    WriteFixtureMinutes(directory.path().toStdString(), minutes);
    UseRecording(directory.path().toStdString());
}

// The ASSERT macros return from this function only, so after a failed step the loader stays
// uninitialised while the calling test goes on.
void PlaybackWorld::UseRecording(const std::filesystem::path& dataDirectory)
{
    vdb.dataDirectoryPath = dataDirectory.string() + "/";
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    ASSERT_TRUE(CTimeIndexTable::FormatHourKey(dataDirectory.string(), first, last));
    // The limits come from the hours found in the data directory and are set before the scan that
    // works on the table.
    table.SetLimitA(first);
    table.SetLimitB(last);
    ASSERT_TRUE(loader->ScanNew());
    loader->Init();
    loader->PrepareQueue();
    // What the user interface was asked during opening is dropped, so a test sees only the calls
    // its own steps cause.
    ui.calls.clear();
}

CSourceAddress PlaybackWorld::Address(int main, int sub, int index, const char* eventType) const
{
    return {main, sub, index, root.eventTypes.FindByName(eventType)};
}

CESrc* PlaybackWorld::Source(int main, int sub, int index, const char* eventType) const
{
    return root.dispatcher.FindEventSource(Address(main, sub, index, eventType));
}

CChannel* PlaybackWorld::Watch(const std::string& type, const std::vector<CSourceAddress>& addresses)
{
    SOURCES sources;
    for (const CSourceAddress& address : addresses) {
        sources.AddTail(address);
    }
    CChannel* channel = list->CreateChannel(type, sources, type, {}, {}, {}, nullptr, 0, -1);
    // A failed creation marks the test as failed but does not stop it, so the caller may get null.
    EXPECT_NE(channel, nullptr);
    if (channel) {
        channel->ShowWindow(true);
        EXPECT_TRUE(channel->IsWindowOpen());
    }
    return channel;
}

std::vector<std::string> PlaybackWorld::Log(const CChannel* channel) const
{
    std::vector<std::string> log;
    for (const FakeChannelWindows::Delivery& delivery : windows.deliveries) {
        if (channel && delivery.channel != channel) {
            continue;
        }
        // A delivery 1500 ms after Begin() reads as the command name, then "1500", then the
        // payload if there is a text.
        std::string line =
            CommandName(delivery.command) + " " +
            (delivery.time.IsValid() ? std::to_string((delivery.time - Begin()).Milliseconds()) : "-");
        if (!delivery.text.empty()) {
            line += " " + Payload(delivery.text);
        }
        log.push_back(line);
    }
    return log;
}

// Returns 0 when nothing plays at the start. Playback that stops on the very last allowed tick
// still gives the limit, not -1.
int PlaybackWorld::TickUntilStopped(int limit)
{
    for (int ticks = 0; ticks < limit;) {
        if (!loader->IsPlaying()) {
            return ticks;
        }
        // The clock moves before the timer call, so that each tick finds a full interval gone by.
        clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
        loader->OnTimer();
        ++ticks;
    }
    return loader->IsPlaying() ? -1 : limit;
}
