#pragma once

#include "channels/channels_list.h"
#include "core/source_address.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "support/fake_channel_windows.h"
#include "support/fake_clock.h"
#include "support/fake_playback_display.h"
#include "support/fake_root.h"
#include "support/fake_time_controller.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"

#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CModuleVdrBaseMessages;
class CModuleNmeaMessages;

// One minute of a hand-made recording: its log holds the file identification, the configuration number
// (the VDB's is 3), a time record at its begin, the given lines and a time record at its end (without the
// time records when untimed).
struct FixtureMinute
{
    std::uint32_t key = 0;
    CTimeValue begin;
    std::vector<std::string> lines;
    int length = 60000; // milliseconds
    bool timed = true;
    int configNumber = 3;
};

// Writes each minute's "vdrevent.log" into its folder below the data directory, with CR LF line ends.
void WriteFixtureMinutes(const std::filesystem::path& dataDirectory,
                         const std::vector<FixtureMinute>& minutes);

// What the playback tests stand on: the recorder base module (and, when asked, the NMEA module) on a
// root with real registries and dispatcher, an open VDB with a time index, a real channel list whose
// windows record what reaches them, the injected clock, and the loader under test. Everything the
// loader shows, the time controller hears and the user interface is asked is recorded.
class PlaybackWorld
{
public:
    explicit PlaybackWorld(bool withNmea = false);
    ~PlaybackWorld();
    PlaybackWorld(const PlaybackWorld&) = delete;
    PlaybackWorld& operator=(const PlaybackWorld&) = delete;

    // 1999-09-30 18:00:00.000, and a time so many milliseconds after it.
    static CTimeValue Begin();
    static CTimeValue At(std::int64_t offset);
    // Writes the minutes into the data directory, or takes a recorder tree as it stands, and scans it
    // into the time index and the source tree; the loader is then initialised as a VDB opens it.
    void Record(const std::vector<FixtureMinute>& minutes);
    void UseRecording(const std::filesystem::path& dataDirectory);

    CSourceAddress Address(int main, int sub, int index, const char* eventType) const;
    CESrc* Source(int main, int sub, int index, const char* eventType) const;
    // A channel of the type bound to the addresses, its window open on page 0.
    CChannel* Watch(const std::string& type, const std::vector<CSourceAddress>& addresses);
    // What reached the channel's window (every window when null): "COMMAND offset text", the offset
    // from Begin() in milliseconds ("-" for no time), the text the payload of a recorded line.
    std::vector<std::string> Log(const CChannel* channel = nullptr) const;
    // Ticks every 100 ms of the injected clock until playback stops; the number of ticks, or -1 when
    // it still plays after the limit.
    int TickUntilStopped(int limit = 100000);

    FakeUserInterface ui;
    FakeChannelWindows windows;
    FakePlaybackDisplay display;
    FakeClock clock;
    FakeTimeController timeController;
    FakeRoot root;
    CModuleVdrBaseMessages* base;
    CModuleNmeaMessages* nmea = nullptr;
    QTemporaryDir directory;
    FakeVdb vdb{&root.dispatcher};
    CTimeIndexTable table{&vdb, &timeController};
    std::unique_ptr<CChannelsList> list;
    std::unique_ptr<ZNREventLoader> loader;

private:
    IZennorith* m_previousRoot;
};
