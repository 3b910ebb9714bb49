/*
 * Times the conversions between a time value and its text or calendar parts, each on a fixed
 * starting value so that runs stay comparable.
 */
#include "core/time_value.h"

#include <benchmark/benchmark.h>

namespace {

void Format(benchmark::State& state)
{
    const CTimeValue t(2024, 6, 30, 23, 59, 58, 123);
    const int mode = int(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.Format(mode));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Format)->Arg(CTimeValue::kHms)->Arg(CTimeValue::kDate | CTimeValue::kHmsMs)->Arg(0x27);

void FromText(benchmark::State& state)
{
    CTimeValue t;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.FromText("20240630, 235958.123"));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FromText);

void GetParts(benchmark::State& state)
{
    CTimeValue t(2024, 6, 30, 23, 59, 58, 123);
    int y, mo, d, h, mi, s, ms;
    for (auto _ : state) {
        // One day plus one millisecond: the date and the milliseconds both change on each pass, so
        // no two consecutive passes split the same value.
        t += CTimeValue::FromMilliseconds(int64_t(86400001));
        t.GetParts(y, mo, d, h, mi, s, ms);
        benchmark::DoNotOptimize(y + mo + d + h + mi + s + ms);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(GetParts);

} // namespace
