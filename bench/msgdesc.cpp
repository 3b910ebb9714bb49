// Described sentences per second: a description of 14 fields, its expression matched and the
// captures paired with the scan items; the decode callback making and freeing the derived events;
// and the whole decode loop from the recorded line on.
#include "events/event.h"
#include "events/event_queue.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "msgdesc/described_decode.h"
#include "msgdesc/described_match.h"
#include "msgdesc/module_nmea_parser.h"
#include "msgdesc/mp_struct.h"
#include "support/fake_root.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kEventsPerSentence = 13; // every field but the index

const char* const kDescription = R"(
MESSAGE {
   NMEA CLASS = PROPRIETARY
   NMEA ID = "PENGR"
   DESCRIPTION = "Engine report"
   FIELDS {
      STRING -> STRING { NAME = "ENGINE" }
      FLOAT -> FLOAT { NAME = "RPM" }
      FLOAT -> FLOAT { NAME = "PITCH" }
      INTEGER -> INTEGER { NAME = "LOAD" SIGNED = TRUE }
      FLOAT -> FLOAT { NAME = "OIL-PRESSURE" }
      FLOAT -> FLOAT { NAME = "OIL-TEMP" }
      FLOAT -> FLOAT { NAME = "WATER-TEMP" }
      FLOAT -> FLOAT { NAME = "FUEL-RATE" }
      CHAR -> CHAR { NAME = "STATUS" VALUES = { 'A', 'V' } }
      CHAR -> STRING { NAME = "MODE" RULES = { 'A' -> "Auto", 'M' -> "Manual", DEFAULT -> "Other" } }
      HEX -> WORD { NAME = "ALARMS" LENGTH = 4 }
      LATITUDE -> LATITUDE { NAME = "LAT" }
      LONGITUDE -> LONGITUDE { NAME = "LON" }
      TIME -> TIME { NAME = "UTC" }
   }
   SCAN {
      INDEX("ENGINE") SEPARATOR FIELD("RPM") SEPARATOR FIELD("PITCH") SEPARATOR FIELD("LOAD") SEPARATOR
      FIELD("OIL-PRESSURE") SEPARATOR FIELD("OIL-TEMP") SEPARATOR FIELD("WATER-TEMP") SEPARATOR
      FIELD("FUEL-RATE") SEPARATOR FIELD("STATUS") SEPARATOR FIELD("MODE") SEPARATOR FIELD("ALARMS") SEPARATOR
      FIELD("LAT") SEPARATOR FIELD("LON") SEPARATOR FIELD("UTC")
   }
}
)";

// Reports of four engines, each sentence a little different.
std::vector<std::string> Sentences()
{
    std::vector<std::string> sentences;
    for (int i = 0; i < 64; ++i) {
        sentences.push_back("PENGR,ME" + std::to_string(i % 4) + "," + std::to_string(600 + i) + ".5,1" +
                            std::to_string(i % 10) + ".25,-" + std::to_string(i) + ",4.75,8" +
                            std::to_string(i % 10) + ".0,72.5,0.0" + std::to_string(i % 10) + "," +
                            (i % 2 ? "A" : "V") + "," + (i % 3 ? "A" : "M") + ",00F" +
                            std::to_string(i % 10) + ",5230.50" + std::to_string(i % 10) + ",00130.0" +
                            std::to_string(i % 10) + ",1234" + std::to_string(10 + i % 50) + ".50*3A");
    }
    return sentences;
}

// The recorder base, NMEA and NMEA parser modules on a root of their own, the parser reading the
// description from its configuration folder.
struct Decoder
{
    Decoder()
    {
        root.directory = folder.path().toStdString();
        std::filesystem::create_directories(std::filesystem::path(root.directory) / "nmea-parser");
        WriteFileBytes(std::filesystem::path(root.directory) / "nmea-parser" / "engine.znr", kDescription);
        base->Init(&root);
        nmea->Init(&root);
        parser->Init(&root);
        root.eventTypes.Finalise();
        queue.AddLine("5,0,20240305,101500.000");
        queue.Resolve();
        for (CEvent* event = nullptr; queue.RemoveHead(event);) {
            delete event;
        }
    }
    ~Decoder()
    {
        parser->Destroy();
        nmea->Destroy();
        base->Destroy();
    }

    // Frees what the queue holds; the number of events.
    std::int64_t Drain()
    {
        std::int64_t count = 0;
        for (CEvent* event = nullptr; queue.RemoveHead(event); ++count) {
            delete event;
        }
        return count;
    }

    QTemporaryDir folder;
    FakeRoot root;
    CModuleVdrBaseMessages* base = new CModuleVdrBaseMessages;
    CModuleNmeaMessages* nmea = new CModuleNmeaMessages;
    CModuleNmeaParser* parser = new CModuleNmeaParser;
    CEventQueue queue{true, &root};
};

// The expression matched and its captures paired with the scan items, without events.
void BM_DescribedMatchAndPairing(benchmark::State& state)
{
    Decoder decoder;
    CMP_Message& message = *decoder.parser->GetCatalogue().GetMessages().front();
    const std::vector<std::string> sentences = Sentences();
    std::int64_t pairs = 0;
    for (auto _ : state) {
        for (const std::string& sentence : sentences) {
            const CDescribedMatch match(message, sentence.c_str());
            pairs += std::int64_t(match.GetValues().size());
            benchmark::DoNotOptimize(match.GetIndex().data());
        }
    }
    if (pairs != state.iterations() * std::int64_t(sentences.size()) * (kEventsPerSentence + 1)) {
        state.SkipWithError("a sentence was not matched whole");
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(sentences.size()));
}
BENCHMARK(BM_DescribedMatchAndPairing);

// The decode callback on events of the message's type: match, conversion, state, index numbers and
// the derived events, freed with the sentence's event.
void BM_DecodeDescribedMessage(benchmark::State& state)
{
    Decoder decoder;
    const int type = decoder.root.eventTypes.FindByName("DP-NMEA-PENGR");
    std::vector<std::string> lines;
    for (const std::string& sentence : Sentences()) {
        lines.push_back("13,500,2,1," + sentence);
    }
    std::int64_t derived = 0;
    for (auto _ : state) {
        for (const std::string& line : lines) {
            auto* event = new CEvent(line.c_str());
            event->SetData(event->GetRawText() + 11);
            event->address.eventType = type;
            DecodeDescribedMessage(event, decoder.queue);
            derived += decoder.Drain() - 1;
        }
    }
    if (derived != state.iterations() * std::int64_t(lines.size()) * kEventsPerSentence) {
        state.SkipWithError("a field made no event");
    }
    state.SetItemsProcessed(derived);
    state.counters["sentences"] =
        benchmark::Counter(double(state.iterations()) * double(lines.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeDescribedMessage);

// Recorded lines through the decode loop: record header, sentence name, the described decoding and
// every event, freed.
void BM_DescribedDecodeLoop(benchmark::State& state)
{
    Decoder decoder;
    std::vector<std::string> lines;
    for (const std::string& sentence : Sentences()) {
        lines.push_back("13,500,2,1," + sentence);
    }
    std::int64_t events = 0;
    for (auto _ : state) {
        decoder.queue.AddLine("5,0,20240305,101500.000");
        for (const std::string& line : lines) {
            decoder.queue.AddLine(line.c_str());
        }
        decoder.queue.Resolve();
        events += decoder.Drain();
    }
    state.SetItemsProcessed(events);
    state.counters["sentences"] =
        benchmark::Counter(double(state.iterations()) * double(lines.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DescribedDecodeLoop);

} // namespace
