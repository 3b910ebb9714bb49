/*
 * Runs described messages along the whole road from a recording on disk to a channel's window.
 * Each test writes sentences into a generated recorder tree, imports and opens that tree with the
 * built-in modules, looks up the event sources the import created, binds them to a channel and
 * plays the recording. The records must be in the tree before the import, because names and
 * sources come from it. Playback runs on a fake clock advanced by hand, and the updates gathered
 * from the fake windows are compared with what was recorded.
 */
#include "app/builtin_modules.h"
#include "channels/channel.h"
#include "core/event_types.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/znr_event_loader.h"
#include "support/ais_encoder.h"
#include "support/fake_channel_windows.h"
#include "support/fake_clock.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Adds the records to the tree's first minute, each before the first record due after it.
void AddRecords(const fs::path& tree, const Texts& records)
{
    const fs::path log = tree / "00" / "00" / "00" / "00" / "vdrevent.log";
    std::ifstream in(log, std::ios::binary);
    Texts lines;
    for (std::string line; std::getline(in, line);) {
        // Binary mode leaves the carriage return on the line. It is removed here and written back
        // with every line below, so old and new records end alike.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    // The sort key is the second field, so "13,10500,77,1,..." gives 10500. Lines with a code
    // below 5 or without a comma give -1, which lets the search pass over them, and no record
    // lands in front of them when they head the file.
    const auto offset = [](const std::string& line) {
        const std::size_t comma = line.find(',');
        const int code = std::atoi(line.c_str());
        return code < 5 || comma == std::string::npos ? -1 : std::atoi(line.c_str() + comma + 1);
    };
    for (const std::string& record : records) {
        auto at = lines.begin();
        // Passing equal offsets too puts a new record behind those already due at the same time,
        // so records given with the same offset keep their order. The search assumes that the
        // lines are in ascending order and stops at the first later one.
        while (at != lines.end() && offset(*at) <= offset(record)) {
            ++at;
        }
        lines.insert(at, record);
    }
    // Truncating is possible at this point because all lines are already in memory. The stream is
    // flushed and closed on return, before the caller imports the tree.
    std::ofstream out(log, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) {
        out << line << "\r\n";
    }
}

// A root of the program's modules over its own directories, with the description files given (none:
// the stock ones are installed), into which the tree is imported and opened.
std::unique_ptr<TestRoot> Import(const fs::path& tree, const std::string& descriptions)
{
    return ImportAndOpen(tree.string(), BuiltinModules(), {}, [&](TestRoot& root) {
        // The root is switched to its own directories first, since the path of "conf" asked for
        // below has to lie within them.
        root.environment.UseOwnDirectories();
        if (!descriptions.empty()) {
            const fs::path folder = fs::path(root.environment.Path("conf")) / "nmea-parser";
            fs::create_directories(folder);
            WriteFileBytes(folder / "pumps.znr", descriptions);
        }
    });
}

// The event sources of the types, in the order of the source tree.
SOURCES SourcesOf(CDispatcher& dispatcher, const std::vector<int>& types)
{
    SOURCES sources;
    for (const auto& main : dispatcher.Mains()) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    // The types act as a set: their order in the argument has no effect on the
                    // result, and a type with several index elements contributes one address for
                    // each.
                    if (std::find(types.begin(), types.end(), source->GetEventType()) != types.end()) {
                        sources.AddTail(source->GetAddress());
                    }
                }
            }
        }
    }
    return sources;
}

// Plays the whole recording fast on the injected clock; what reached the channel's window.
std::vector<FakeChannelWindows::Delivery> Play(TestRoot& root, CChannel& channel, FakeChannelWindows& windows)
{
    auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
    EXPECT_NE(loader, nullptr);
    FakeClock clock;
    loader->SetClock(clock);
    EXPECT_TRUE(channel.ShowWindow(true));
    loader->SetMode(IEventLoader::kModeFastSlow, nullptr, 100.0);
    loader->Play(0);
    // The bound of 1000 ticks keeps a playback that does not finish from hanging the test; the
    // expectation after the loop then reports it. Time moves before OnTimer is called, so each
    // call finds one tick elapsed.
    for (int tick = 0; tick < 1000 && loader->IsPlaying(); ++tick) {
        clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
        loader->OnTimer();
    }
    EXPECT_FALSE(loader->IsPlaying());
    std::vector<FakeChannelWindows::Delivery> updates;
    for (const FakeChannelWindows::Delivery& delivery : windows.deliveries) {
        // Deliveries to other channels and commands other than UPDATE are dropped, so the result
        // holds just the events shown, in the order they arrived.
        if (delivery.channel == &channel && delivery.command == UPDATE) {
            updates.push_back(delivery);
        }
    }
    return updates;
}

// A proprietary sentence that no built-in module knows, described in a file of the configuration
// directory: a channel of the described type shows its flow values under the pumps' index names.
TEST(DescribedRoad, ADescribedProprietarySentenceReachesAChannelOfItsType)
{
    QTemporaryDir temporary;
    const fs::path tree = MakeRecorderTree(temporary.path().toStdString(), {1, 1000});
    ASSERT_FALSE(tree.empty());
    // The text after the fourth comma is the sentence. The two pumps alternate so that a mixed-up
    // index would show, and the last report has an empty flow, which must not produce a value.
    AddRecords(tree, {"13,10500,77,1,PZNRT,P1,12.5,A*00", "13,20500,77,1,PZNRT,P2,7.25,B",
                      "13,30500,77,1,PZNRT,P1,13,A", "13,40500,77,1,PZNRT,P2,,B"});
    const std::unique_ptr<TestRoot> root = Import(tree, R"(
CHANNEL { NAME = "PUMP_CH" DESCRIPTION = "Pumps" GROUPS = { "NMEA" } VIEWS = { "TEXT", "VALUES" } }
MESSAGE {
   NMEA CLASS = PROPRIETARY
   NMEA ID = "PZNRT"
   DESCRIPTION = "Pump report"
   FIELDS {
      STRING -> STRING { NAME = "PUMP" }
      FLOAT -> FLOAT { NAME = "PUMP-FLOW" DESCRIPTION = "Flow" CHANNEL = "PUMP_CH" DISPLAY FRACTALS = 2 }
      CHAR -> CHAR { NAME = "PUMP-MODE" VALUES = { 'A', 'B' } }
   }
   SCAN { INDEX("PUMP") SEPARATOR FIELD("PUMP-FLOW") SEPARATOR FIELD("PUMP-MODE") }
}
)");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE((*root)->GetVdb()->IsOpen());
    EXPECT_TRUE(root->ui.boxes.empty());
    IEventTypes& types = *(*root)->GetEventTypes();
    // The type's name is the field's name behind "DP-NMEA-"; 0 would mean that the description
    // registered no such type.
    const int flow = types.FindByName("DP-NMEA-PUMP-FLOW");
    ASSERT_NE(flow, 0);
    CDispatcher& dispatcher = *(*root)->GetDispatcher();

    // The import named the index elements after the pumps.
    const SOURCES sources = SourcesOf(dispatcher, {flow});
    // One described type has a source for each pump, and the parent of a source is the index
    // element that carries the name.
    Texts names;
    for (const CSourceAddress& address : sources) {
        names.push_back(dispatcher.FindEventSource(address)->GetParent()->GetName());
    }
    EXPECT_EQ(names, (Texts{"P1", "P2"}));

    FakeChannelWindows windows;
    SOURCES bound = sources;
    CChannel* channel =
        (*root)->GetChannelsList()->CreateChannel("PUMP_CH", bound, "Pumps", {}, {}, {}, nullptr, 0, -1);
    ASSERT_NE(channel, nullptr);
    Texts shown;
    for (const FakeChannelWindows::Delivery& delivery : Play(*root, *channel, windows)) {
        shown.push_back(dispatcher.GetIndexText(delivery.address.index) + "=" + delivery.shown);
        EXPECT_EQ(delivery.address.eventType, flow);
    }
    // Four sentences give three updates because the empty flow of the last one emits nothing.
    // DISPLAY FRACTALS = 2 pads the numbers, so 12.5 is shown as 12.50 and 13 as 13.00.
    EXPECT_EQ(shown, (Texts{"P1=12.50", "P2=7.25", "P1=13.00"}));
    (*root)->GetVdb()->Close();
}

// Recorded AIS sentences and the stock descriptions: the sentences' data events reach an AIVDX
// channel in their recorded order, and the targets' index elements carry the ships' names.
TEST(DescribedRoad, RecordedAisSentencesReachTheAisModuleThroughTheStockDescription)
{
    QTemporaryDir temporary;
    const fs::path tree = MakeRecorderTree(temporary.path().toStdString(), {1, 1000});
    ASSERT_FALSE(tree.empty());
    AisStaticVoyageData own;
    own.mmsi = 257000001;
    own.name = "OWN VESSEL";
    AisStaticVoyageData other;
    other.mmsi = 244123456;
    other.name = "SEA KING";
    AisPositionReport position;
    // The position report belongs to the same ship as the second static message, so it must join
    // that target rather than create another; it is given no name of its own.
    position.mmsi = 244123456;
    AisSentenceOptions ownOptions;
    ownOptions.address = "!AIVDO";
    Texts sentences = AisSentences(own.Bits(), ownOptions);
    // Static and voyage data is too long for a single AIS sentence, so every part is added as its
    // own record. The position report fits into one, hence front() below.
    for (const std::string& sentence : AisSentences(other.Bits())) {
        sentences.push_back(sentence);
    }
    sentences.push_back(AisSentences(position.Bits()).front());
    Texts records;
    // Offsets rise by 5000 from 5500, so the third sentence is due at 15500. No two are equal,
    // which makes the recorded order unambiguous for the comparison at the end.
    int offset = 5500;
    for (const std::string& sentence : sentences) {
        records.push_back("13," + std::to_string(offset) + ",40,1," + sentence);
        offset += 5000;
    }
    AddRecords(tree, records);

    const std::unique_ptr<TestRoot> root = Import(tree, {});
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(fs::is_regular_file(fs::path(root->environment.Path("conf")) / "nmea-parser" / "ais.znr"));
    IEventTypes& types = *(*root)->GetEventTypes();
    CDispatcher& dispatcher = *(*root)->GetDispatcher();
    const int mmsi = types.FindByName("AIVDX_MMSI");
    ASSERT_NE(mmsi, 0);
    for (const auto& [number, name] :
         {std::pair{257000001, "OWN VESSEL"}, std::pair{244123456, "SEA KING"}}) {
        // The source is looked up by the MMSI type and the ship's number, and the name is read
        // from its parent index element.
        const CESrc* target = dispatcher.FindEventSourceByType(mmsi, number);
        ASSERT_NE(target, nullptr) << number;
        EXPECT_EQ(target->GetParent()->GetName(), name);
    }

    const SOURCES sources = SourcesOf(
        dispatcher, {types.FindByName("DP-NMEA-AIVDM-DATA"), types.FindByName("DP-NMEA-AIVDO-DATA")});
    // Own-ship and other-ship sentences have separate data types with one source each. Binding
    // both to one channel lets the test check the order across them.
    ASSERT_EQ(sources.GetCount(), 2);
    FakeChannelWindows windows;
    SOURCES bound = sources;
    CChannel* channel =
        (*root)->GetChannelsList()->CreateChannel("AIVDX", bound, "AIS", {}, {}, {}, nullptr, 0, -1);
    ASSERT_NE(channel, nullptr);
    Texts shown;
    for (const FakeChannelWindows::Delivery& delivery : Play(*root, *channel, windows)) {
        shown.push_back(delivery.text);
    }
    // The delivered text is the complete recorded line, including its leading fields. Equality
    // therefore shows that each part of a multi-sentence message arrives once, undivided and in
    // its recorded place.
    EXPECT_EQ(shown, records);
    (*root)->GetVdb()->Close();
}

} // namespace
