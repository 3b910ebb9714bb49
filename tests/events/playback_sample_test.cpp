#include "channels/channel.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/text_file_lines.h"
#include "support/fake_text_channels.h"
#include "support/playback_world.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

const std::filesystem::path kSample = std::filesystem::path(ZNR_TEST_DATA) / "../../samples/simulated-3min";

// The recorded sentences of the sample: every line of code 13 of its three minutes.
std::multiset<std::string> RecordedSentences()
{
    std::multiset<std::string> sentences;
    CTextFileLines reader;
    for (const char* minute : {"00/00/00/00/", "00/00/00/01/", "00/00/00/02/"}) {
        EXPECT_TRUE(reader.Load(kSample / minute / "vdrevent.log"));
        std::string_view line;
        while (reader.NextLine(line)) {
            if (line.starts_with("13,")) {
                sentences.emplace(line);
            }
        }
    }
    return sentences;
}

// The sample recording, imported as the scan does it and played at normal speed through the real
// recorder base and NMEA modules into one channel per event source: every recorded sentence reaches
// the channel of its source.
TEST(PlaybackSample, EverySentenceOfTheSimulatedRecordingReachesItsChannel)
{
    PlaybackWorld world(true);
    world.UseRecording(kSample);
    ASSERT_EQ(world.table.GetCount(), 3);
    int sources = 0;
    for (const auto& main : world.root.dispatcher.Mains()) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    world.Watch("TEXT", {source->GetAddress()});
                    ++sources;
                }
            }
        }
    }
    ASSERT_GT(sources, 20);

    world.loader->Play(0);
    // Three contiguous minutes, the last record at 2:59, a tick each 100 ms.
    EXPECT_EQ(world.TickUntilStopped(), 1790);

    std::multiset<std::string> delivered;
    CTimeValue last = CTimeValue::Zero();
    int late = 0;
    for (const FakeChannelWindows::Delivery& delivery : world.windows.deliveries) {
        if (delivery.command == UPDATE) {
            delivered.insert(delivery.text);
            late += delivery.time < last ? 1 : 0;
            last = std::max(last, delivery.time);
        }
    }
    const std::multiset<std::string> recorded = RecordedSentences();
    ASSERT_GT(recorded.size(), 6000u);
    int missing = 0;
    for (auto it = recorded.begin(); it != recorded.end(); it = recorded.upper_bound(*it)) {
        missing += delivered.count(*it) < recorded.count(*it) ? 1 : 0;
    }
    EXPECT_EQ(missing, 0);
    // The simulator writes three transducer lines a step out of time order (and their derived events
    // with them); nothing else comes late.
    EXPECT_LE(late, 3 * 3 * 60 * 2);
    EXPECT_EQ(CommandName(world.windows.deliveries.back().command), "STOP_SOUND_END_DATA");
}

} // namespace
