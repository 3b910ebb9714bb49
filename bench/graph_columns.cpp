#include "instruments/graph_time_axis.h"
#include "instruments/graph_trace.h"
#include "instruments/trace_buffer.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kSamples = 1000000;
constexpr int kColumns = 1000;

// A full ring of a million samples a second apart, with a gap every 10 000, over a plot of 1000
// pixel columns that shows all of them.
struct Store
{
    Store()
    {
        const CTimeValue start(2024, 6, 30, 0, 0, 0, 0);
        const CTimeValue end = start + CTimeValue::FromMilliseconds(std::int64_t(kSamples) * 1000);
        time.SetRange(start, end, start, CTimeValue::FromMilliseconds(std::int64_t(3600000)));
        time.Layout(QRect(0, 0, kColumns - 1 + 8, 600), 1, QSize());
        value.MinRef() = -1;
        value.MaxRef() = 1;
        value.Layout(time, QRect(0, 0, kColumns + 7, 600), 1, 0);
        buffer.SetCapacity(kSamples);
        for (int i = 0; i < kSamples; ++i) {
            const CTimeValue at = start + CTimeValue::FromMilliseconds(std::int64_t(i) * 1000);
            buffer.FloatRing().Add(MakeSample<GRAPH_SAMPLE_FLOAT>(at, std::sin(i / 500.0), i % 10000 == 0));
        }
        if (buffer.FloatRing().GetCount() != kSamples || time.m_xEnd - time.m_xStart + 1 != kColumns) {
            std::abort();
        }
    }
    CGraphTimeAxis time;
    CGraphTrace value;
    CTraceBuffer buffer;
};

// The column build of a full repaint of a graph window.
void BuildColumns(benchmark::State& state)
{
    static Store store;
    store.buffer.SetAggregation(int(state.range(0)));
    for (auto _ : state) {
        store.buffer.FreeColumns();
        store.buffer.AllocColumns(store.time);
        store.buffer.BuildColumns(store.time, store.value);
        benchmark::DoNotOptimize(store.buffer.GetColumnCodes().data());
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
BENCHMARK(BuildColumns)->Arg(AGGREGATE_LAST)->Arg(AGGREGATE_AVERAGE)->Unit(benchmark::kMillisecond);

} // namespace
