/*
 * Imports a recording into an empty store, opens and plays it, and checks the result against two
 * references that the importer never touches. The first is the set of code 13 lines read straight
 * from the sample's own logs, compared with the text the channels were given. The second is a
 * stored text file, compared with an export of one source's first twenty seconds. The loader
 * factory must be registered before the VDB is opened, and the channels must exist before Play,
 * since they collect what playback delivers.
 */
#include "app/builtin_modules.h"
#include "channels/channel.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/text_file_lines.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "root/vdb.h"
#include "root/vdb_list.h"
#include "support/fake_channel_windows.h"
#include "support/fake_clock.h"
#include "support/fake_import_dialogs.h"
#include "support/fake_text_channels.h"
#include "support/file_bytes.h"
#include "support/test_root.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kSample = (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();

// Every recorded sentence (records of code 13) of the sample's minutes.
std::multiset<std::string> RecordedSentences()
{
    // A multiset, so that a sentence recorded twice also has to be delivered twice.
    std::multiset<std::string> sentences;
    for (const auto& entry : fs::recursive_directory_iterator(kSample)) {
        if (entry.path().filename() != "vdrevent.log") {
            continue;
        }
        CTextFileLines reader;
        EXPECT_TRUE(reader.Load(entry.path().string()));
        std::string_view line;
        while (reader.NextLine(line)) {
            // The comma is part of the match, so a code such as 130 is not taken for 13.
            if (line.starts_with("13,")) {
                sentences.emplace(line);
            }
        }
    }
    return sentences;
}

// The program's main road: the sample recording imported with copy into the store through the real
// root, its built-in modules and its playback clock, opened, played with an injected clock into a
// channel per event source, and exported as text.
TEST(ImportEndToEnd, TheSampleRecordingImportsOpensPlaysAndExports)
{
    RegisterEventLoaderFactory();
    TestRoot root(BuiltinModules());
    FakeImportDialogs dialogs;
    ASSERT_TRUE(root->Init());
    root->SetDbStoreDirectory(root.environment.Path("db"));
    IVdbList& list = *root->GetVdbList();
    ASSERT_TRUE(list.Read());

    std::uint32_t first = 0;
    std::uint32_t last = 0;
    ASSERT_TRUE(CTimeIndexTable::FormatHourKey(kSample.string(), first, last));
    std::string directory;
    ASSERT_TRUE(list.MakeVdbDirectoryName(directory));
    // The first of the two closing flags asks for the copy into the store.
    ASSERT_TRUE(list.ImportRecorderData("Sample", "three minutes", kSample.string(), directory, directory,
                                        first, last, true, false));
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(root.ui.boxes.empty());
    ASSERT_EQ(list.GetCount(), 1);
    ASSERT_TRUE(root->SelectVdb(list.GetIdentifier(list.GetHeadPosition())));
    ASSERT_TRUE(root->GetVdb()->Open());
    // Playback below uses the loader that exists by now, so the factory can be cleared here.
    SetEventLoaderFactory({});
    EXPECT_EQ(root->GetTimeTable()->GetCount(), 3);

    auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
    ASSERT_NE(loader, nullptr);
    FakeClock clock;
    // From here playback time moves only when the test advances the clock, whatever the speed of
    // the machine.
    loader->SetClock(clock);
    FakeChannelWindows windows;
    CESrc* heading = nullptr;
    int sources = 0;
    for (const auto& main : root->GetDispatcher()->Mains()) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    // Each channel gets a list of exactly one source, so no source's sentences
                    // depend on another channel.
                    SOURCES one;
                    one.AddTail(source->GetAddress());
                    CChannel* channel = root->GetChannelsList()->CreateChannel("TEXT", one, "TEXT", {}, {},
                                                                               {}, nullptr, 0, -1);
                    ASSERT_TRUE(channel && channel->ShowWindow(true));
                    ++sources;
                    const CSourceAddress address = source->GetAddress();
                    if (address.mainSource == 410 && address.subSource == 1 &&
                        address.eventType == root->GetEventTypes()->FindByName("HDT_TH")) {
                        // A borrowed pointer, used for the export below, which therefore runs
                        // before the VDB is closed.
                        heading = source.get();
                    }
                }
            }
        }
    }
    ASSERT_GT(sources, 20);
    ASSERT_NE(heading, nullptr);

    root->GetEventLoader()->Play(0);
    int ticks = 0;
    // The bound of 3000 ticks stops a playback that never ends from hanging the test; the check
    // after the loop tells the two endings apart.
    for (; ticks < 3000 && root->GetEventLoader()->IsPlaying(); ++ticks) {
        clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
        loader->OnTimer();
    }
    EXPECT_FALSE(root->GetEventLoader()->IsPlaying());
    std::multiset<std::string> delivered;
    for (const FakeChannelWindows::Delivery& delivery : windows.deliveries) {
        if (delivery.command == UPDATE) {
            delivered.insert(delivery.text);
        }
    }
    const std::multiset<std::string> recorded = RecordedSentences();
    // Without this floor, an empty set of recorded sentences would pass the comparison with
    // nothing missing.
    ASSERT_GT(recorded.size(), 6000U);
    int missing = 0;
    // upper_bound steps over equal sentences, so each distinct one is judged once. Recorded twice
    // and delivered once, it adds 1; delivered three times, it adds 0, as surplus deliveries are
    // not counted.
    for (auto it = recorded.begin(); it != recorded.end(); it = recorded.upper_bound(*it)) {
        missing += delivered.count(*it) < recorded.count(*it) ? 1 : 0;
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(windows.deliveries.back().command, STOP_SOUND_END_DATA);

    FakeExportChannel exported;
    exported.sources = {heading};
    const CTimeValue start = root->GetTimeTable()->GetStartTime();
    ASSERT_TRUE(root->GetEventLoader()->ExportAsText(
        start, start + CTimeValue::FromMilliseconds(std::int64_t(20000)), &exported));
    EXPECT_EQ(exported.text, ReadFileBytes(ZNR_TEST_DATA "/import/simulated-3min-headings.txt"));
    root->GetVdb()->Close();
}

} // namespace
