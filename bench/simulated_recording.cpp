// How fast the simulator writes recordings: one minute at the default step, with the default kinds
// and with every kind. A 24-hour tree for other benchmarks is 1440 of these minutes.

#include "simulator/sim_random.h"
#include "simulator/simulated_recording_writer.h"
#include "simulator/simulator_settings.h"
#include "support/fake_clock.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdlib.h>

namespace fs = std::filesystem;

namespace {

// Each iteration writes the same one-minute period from nothing; the root folder is unique to the
// call and goes at the end.
void GenerateMinute(benchmark::State& state, bool everyKind)
{
    std::string pattern = (fs::temp_directory_path() / "znr_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // mkdtemp replaces the X characters in place, so pattern names the real folder only from here
    // on.
    const fs::path root = pattern;
    FakeClock clock;
    // The fixed seed gives each run the same starting state, but the generator is shared by the
    // iterations and is not seeded again.
    CSimRandom random(1);
    CSimulatedRecordingWriter writer(clock, random, nullptr);
    SimulatorSettings settings;
    settings.location = root.string();
    settings.periodEnd = settings.periodStart + CTimeValue::FromMilliseconds(60000);
    if (everyKind) {
        SetAllKindFlags(settings, true);
    }
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(writer.GenerateFiles(settings));
        // Sizing and deleting the output stay out of the measured time. Without the deletion the
        // next iteration would meet existing files.
        state.PauseTiming();
        bytes += fs::file_size(root / settings.baseName / "00/00/00/00/vdrevent.log");
        fs::remove_all(root / settings.baseName);
        state.ResumeTiming();
    }
    // Takes the total over all iterations, which the library turns into bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    fs::remove_all(root);
}

void BM_DefaultKindsMinute(benchmark::State& state)
{
    GenerateMinute(state, false);
}
BENCHMARK(BM_DefaultKindsMinute)->Unit(benchmark::kMillisecond);

void BM_EveryKindMinute(benchmark::State& state)
{
    GenerateMinute(state, true);
}
BENCHMARK(BM_EveryKindMinute)->Unit(benchmark::kMillisecond);

} // namespace
