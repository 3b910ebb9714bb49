// AIS messages per second: recorded "!AIVDM" sentences joined, de-armoured and decoded into their
// records without events, and the whole decode path of a recording with its events.
#include "events/event_queue.h"
#include "modules/ais/ais_assembler.h"
#include "modules/ais/ais_message_data.h"
#include "modules/ais/ais_module.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "support/ais_encoder.h"
#include "support/ais_modules.h"
#include "support/fake_root.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kShips = 64;

// Position reports of ships spread around one area, each moving.
std::vector<std::string> PositionReports()
{
    std::vector<std::string> sentences;
    for (int i = 0; i < kShips; ++i) {
        AisPositionReport m;
        m.mmsi = 244000000 + std::uint32_t(i) * 37;
        m.navigationStatus = i % 9;
        m.rateOfTurn = i % 2 ? -(i % 120) : i % 120;
        m.speed = 20 * i % 300;
        m.accuracy = i % 2;
        m.longitude = 2700000 + i * 1234;
        m.latitude = 35550000 - i * 987;
        m.course = 55 * i % 3600;
        m.heading = 5 * i % 360;
        m.timeStamp = i % 60;
        m.radio = std::uint32_t(i) * 1000;
        sentences.push_back(AisSentences(m.Bits()).front());
    }
    return sentences;
}

// Static and voyage data of the same ships, two sentences each.
std::vector<std::string> StaticVoyageData()
{
    std::vector<std::string> sentences;
    for (int i = 0; i < kShips; ++i) {
        AisStaticVoyageData m;
        m.mmsi = 244000000 + std::uint32_t(i) * 37;
        m.imo = 9000000 + std::uint32_t(i);
        m.callSign = "PB" + std::to_string(i);
        m.name = "VESSEL NUMBER " + std::to_string(i);
        m.shipType = 70;
        m.dimension = {100 + i, 20, 5, 10};
        m.destination = "ROTTERDAM";
        AisSentenceOptions options;
        options.identifier = i % 10;
        for (const std::string& sentence : AisSentences(m.Bits(), options)) {
            sentences.push_back(sentence);
        }
    }
    return sentences;
}

// Sentence texts to messages: assembly, de-armouring, fields and derived values, with no event.
void Decode(benchmark::State& state, const std::vector<std::string>& sentences, int messages)
{
    CAisAssembler assembler;
    AIS_MESSAGE_DATA record;
    std::int64_t decoded = 0;
    for (auto _ : state) {
        for (const std::string& sentence : sentences) {
            std::string_view payload;
            if (assembler.Add(sentence.c_str(), int(sentence.size()), payload) == CAisAssembler::kComplete &&
                DecodeAisMessage(payload, record.message)) {
                record.Summarise();
                benchmark::DoNotOptimize(record);
                ++decoded;
            }
        }
    }
    if (decoded != state.iterations() * messages) {
        state.SkipWithError("a message was not decoded");
    }
    state.SetItemsProcessed(decoded);
}

void BM_AisPositionReportsToRecords(benchmark::State& state)
{
    Decode(state, PositionReports(), kShips);
}
BENCHMARK(BM_AisPositionReportsToRecords);

void BM_AisStaticVoyageDataToRecords(benchmark::State& state)
{
    Decode(state, StaticVoyageData(), kShips);
}
BENCHMARK(BM_AisStaticVoyageDataToRecords);

// The recorder base, NMEA, NMEA-PARSER and AIS modules on a root of their own, the AIS sentence
// types from the stock descriptions, and a queue dated by a time record.
struct Decoder
{
    Decoder()
    {
        modules.Init();
        root.eventTypes.Finalise();
        queue.AddLine("5,0,20240305,101500.000");
    }

    FakeRoot root;
    AisModules modules{root};
    CEventQueue queue{true, &root};
};

// Recorded lines through the decode loop: record header, sentence name, assembly, decoding, the
// target table and every event, freed. Ten position reports to one static-data message.
void BM_AisDecodeLoop(benchmark::State& state)
{
    std::vector<std::string> lines;
    const std::vector<std::string> reports = PositionReports();
    const std::vector<std::string> statics = StaticVoyageData();
    for (int round = 0; round < 10; ++round) {
        for (const std::string& sentence : reports) {
            lines.push_back("13,500,2,1," + sentence);
        }
    }
    for (const std::string& sentence : statics) {
        lines.push_back("13,600,2,1," + sentence);
    }
    Decoder decoder;
    CEventQueue& queue = decoder.queue;
    std::int64_t events = 0;
    for (auto _ : state) {
        for (const std::string& line : lines) {
            queue.AddLine(line.c_str());
        }
        queue.Resolve();
        for (CEvent* event = nullptr; queue.RemoveHead(event); ++events) {
            delete event;
        }
    }
    state.SetItemsProcessed(events);
    state.counters["sentences"] =
        benchmark::Counter(double(state.iterations() * std::ssize(lines)), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AisDecodeLoop);

} // namespace
