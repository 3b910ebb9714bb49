// How close the log reader comes to the disk: a 60-minute simulated recording (default kinds, one step
// each 100 ms) loaded minute by minute with every line walked, next to the same files only read whole
// into one reused buffer, the most any reader of these files can do. Both read from the page cache
// after the first pass, so the comparison is of the reader's own work.

#include "events/text_file_lines.h"
#include "simulator/sim_random.h"
#include "simulator/simulated_recording_writer.h"
#include "simulator/simulator_settings.h"
#include "support/fake_clock.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes the recording once per run and removes it at exit.
class Recording
{
public:
    Recording()
    {
        std::string pattern = (fs::temp_directory_path() / "znr_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            return;
        }
        m_root = pattern;
        FakeClock clock;
        CSimRandom random(1);
        CSimulatedRecordingWriter writer(clock, random, nullptr);
        SimulatorSettings settings;
        settings.location = m_root.string();
        settings.periodEnd = settings.periodStart + CTimeValue::FromMilliseconds(int64_t(60) * 60000);
        if (!writer.GenerateFiles(settings)) {
            return;
        }
        for (const auto& item : fs::recursive_directory_iterator(m_root)) {
            if (item.path().filename() == "vdrevent.log") {
                m_logs.push_back(item.path());
                m_bytes += item.file_size();
            }
        }
        std::sort(m_logs.begin(), m_logs.end());
    }
    ~Recording()
    {
        if (!m_root.empty()) {
            fs::remove_all(m_root);
        }
    }

    const std::vector<fs::path>& Logs() const { return m_logs; }
    std::int64_t Bytes() const { return std::int64_t(m_bytes); }

private:
    fs::path m_root;
    std::vector<fs::path> m_logs;
    std::uintmax_t m_bytes = 0;
};

const Recording& SixtyMinutes()
{
    static const Recording recording;
    return recording;
}

bool CheckRecording(benchmark::State& state)
{
    if (SixtyMinutes().Logs().size() != 60) {
        state.SkipWithError("the simulator did not write 60 minutes");
        return false;
    }
    return true;
}

// The disk-read limit: each file opened and read whole with one read into a buffer sized by fstat,
// as the reader does.
void ReadFilesWhole(std::vector<char>& buffer)
{
    for (const fs::path& log : SixtyMinutes().Logs()) {
        const int file = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status = {};
        ::fstat(file, &status);
        const auto size = std::size_t(status.st_size);
        if (buffer.size() < size + 1) {
            buffer.resize(size + size / 4 + 1);
        }
        benchmark::DoNotOptimize(::read(file, buffer.data(), buffer.size()));
        benchmark::ClobberMemory();
        ::close(file);
    }
}

// The lines walked, or -1 when a log did not load.
std::int64_t LoadAndWalkEveryLine(CTextFileLines& reader)
{
    std::int64_t lines = 0;
    for (const fs::path& log : SixtyMinutes().Logs()) {
        if (!reader.Load(log)) {
            return -1;
        }
        std::string_view line;
        while (reader.NextLine(line)) {
            benchmark::DoNotOptimize(line.data());
            ++lines;
        }
    }
    return lines;
}

void BM_ReadFilesWhole(benchmark::State& state)
{
    if (!CheckRecording(state)) {
        return;
    }
    std::vector<char> buffer;
    for (auto _ : state) {
        ReadFilesWhole(buffer);
    }
    state.SetBytesProcessed(state.iterations() * SixtyMinutes().Bytes());
}
BENCHMARK(BM_ReadFilesWhole)->Unit(benchmark::kMillisecond);

void BM_LoadAndWalkEveryLine(benchmark::State& state)
{
    if (!CheckRecording(state)) {
        return;
    }
    CTextFileLines reader;
    std::int64_t lines = 0;
    for (auto _ : state) {
        const std::int64_t walked = LoadAndWalkEveryLine(reader);
        if (walked < 0) {
            state.SkipWithError("a log did not load");
            return;
        }
        lines += walked;
    }
    state.SetBytesProcessed(state.iterations() * SixtyMinutes().Bytes());
    state.counters["lines"] = benchmark::Counter(double(lines), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadAndWalkEveryLine)->Unit(benchmark::kMillisecond);

double Median(std::vector<double>& values)
{
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The two above in turn, each pass timed alone, so that a machine that is busy for a while slows both
// alike: "ratio" is how many times as long the median load and walk takes as the median bare read.
void BM_LoadAndWalkOverReadWhole(benchmark::State& state)
{
    if (!CheckRecording(state)) {
        return;
    }
    CTextFileLines reader;
    std::vector<char> buffer;
    std::vector<double> read;
    std::vector<double> walked;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        ReadFilesWhole(buffer);
        const Clock::time_point between = Clock::now();
        const std::int64_t lines = LoadAndWalkEveryLine(reader);
        const Clock::time_point end = Clock::now();
        if (lines < 0) {
            state.SkipWithError("a log did not load");
            return;
        }
        read.push_back(std::chrono::duration<double>(between - start).count());
        walked.push_back(std::chrono::duration<double>(end - between).count());
    }
    state.counters["ratio"] = Median(walked) / Median(read);
}
BENCHMARK(BM_LoadAndWalkOverReadWhole)->Unit(benchmark::kMillisecond);

} // namespace
