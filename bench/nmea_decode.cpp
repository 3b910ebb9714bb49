// Recorded sentences per second through the whole decode path: record code and header, sentence
// name, the sentence's decoder and its derived events, and every event freed, for a mix as a ship's
// instruments record it.
#include "events/event_queue.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "support/fake_root.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

// Every heap allocation of the program, so that the decode path's are counted per line.
std::int64_t g_allocations = 0;

} // namespace

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* block = std::malloc(size ? size : 1)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

namespace {

// Heading and rate of turn come most often; position, speed, wind and depth once a second; alarms,
// transducers and sentences nobody decodes now and then.
const char* const kMix[] = {
    "13,100,3,1,HEHDT,054.2,T",
    "13,110,3,2,TIROT,-2.5,A",
    "13,120,2,1,GPGGA,101500.00,5930.1234,N,01045.5000,E,1,08,0.9,45.4,M,18.0,M,,",
    "13,130,2,1,GPRMC,101500.00,A,5930.1234,N,01045.5000,E,12.3,054.7,050324,3.1,W,A",
    "13,140,3,1,HEHDT,054.3,T",
    "13,150,2,1,GPVTG,054.7,T,051.6,M,12.3,N,22.8,K,A",
    "13,160,3,3,HCHDG,051.0,1.5,E,3.1,W",
    "13,170,3,2,TIROT,-2.4,A",
    "13,180,6,1,WIMWV,045.0,R,12.0,N,A",
    "13,190,5,1,SDDPT,18.7,0.5,100",
    "13,200,3,1,HEHDT,054.4,T",
    "13,210,5,1,SDDBT,61.4,f,18.7,M,10.2,F",
    "13,220,7,1,VDVBW,11.2,0.3,A,11.5,-0.1,A,0.2,A,0.1,A",
    "13,230,7,1,VDVHW,054.2,T,051.0,M,11.2,N,20.7,K",
    "13,240,4,1,AGRSA,-5.2,A,4.8,A",
    "13,250,9,1,IIXDR,C,21.5,C,ENGINE ROOM,P,101300,P,BARO",
    "13,260,10,1,IIALR,101459.00,012,A,V,Bilge alarm",
    "13,270,8,1,GPZDA,101500.00,05,03,2024,00,00",
    "13,280,11,1,PSKPDPT,18.7,0.5,,",
    "13,290,2,1,GPGLL,5930.1234,N,01045.5000,E,101500.00,A,A",
};

// The recorder base and NMEA modules on a root of their own, and a queue dated by a time record.
struct Decoder
{
    Decoder()
    {
        base->Init(&root);
        nmea->Init(&root);
        root.eventTypes.Finalise();
        queue.AddLine("5,0,20240305,101500.000");
    }
    ~Decoder()
    {
        nmea->Destroy();
        base->Destroy();
    }

    FakeRoot root;
    CModuleVdrBaseMessages* base = new CModuleVdrBaseMessages;
    CModuleNmeaMessages* nmea = new CModuleNmeaMessages;
    CEventQueue queue{true, &root};
};

void BM_DecodeMix(benchmark::State& state)
{
    Decoder decoder;
    CEventQueue& queue = decoder.queue;
    const auto rounds = int(state.range(0));
    std::int64_t events = 0;
    const std::int64_t allocationsBefore = g_allocations;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (const char* line : kMix) {
                queue.AddLine(line);
            }
        }
        queue.Resolve();
        for (CEvent* event = nullptr; queue.RemoveHead(event); ++events) {
            delete event;
        }
    }
    const double lines = double(state.iterations() * rounds * std::ssize(kMix));
    state.SetItemsProcessed(state.iterations() * rounds * std::ssize(kMix));
    state.counters["events/sentence"] = double(events) / lines;
    state.counters["allocations/line"] = double(g_allocations - allocationsBefore) / lines;
}
BENCHMARK(BM_DecodeMix)->Arg(50)->Arg(1000);

// The 20000 lines of 1000 rounds decoded in batches of so many lines, as the playback clock and the
// scans do: what one Resolve keeps alive stays in the caches.
void BM_DecodeMixInBatches(benchmark::State& state)
{
    Decoder decoder;
    CEventQueue& queue = decoder.queue;
    const auto batch = int(state.range(0));
    constexpr int kRounds = 1000;
    for (auto _ : state) {
        int pending = 0;
        for (int round = 0; round < kRounds; ++round) {
            for (const char* line : kMix) {
                queue.AddLine(line);
                if (++pending == batch) {
                    queue.Resolve();
                    for (CEvent* event = nullptr; queue.RemoveHead(event);) {
                        delete event;
                    }
                    pending = 0;
                }
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kRounds * std::ssize(kMix));
}
BENCHMARK(BM_DecodeMixInBatches)->Arg(1)->Arg(500)->Arg(20000);

} // namespace
