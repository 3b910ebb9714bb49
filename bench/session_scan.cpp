// The import's session scan over a recorder tree of 30 days: 43 200 minute folders, each with its
// "vdrevent.log" written a minute after the one before, as a recorder leaves them. The first log is
// read for the clock's offset, every other minute is timed by its file's last-write time, so the
// scan is one directory listing and one file status per minute. Warm: the tree is in the page cache
// after the first pass.

#include "events/session_scan.h"
#include "events/minute_directory.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kMinutes = 30 * 24 * 60;

class RecorderTree
{
public:
    RecorderTree()
    {
        std::string pattern = (fs::temp_directory_path() / "znr_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            return;
        }
        m_root = pattern;
        const auto first = std::chrono::file_clock::now() - std::chrono::minutes(kMinutes);
        for (std::uint32_t minute = 0; minute < kMinutes; ++minute) {
            const fs::path folder = m_root / MinuteDirectoryPath(minute);
            fs::create_directories(folder);
            const fs::path log = folder / "vdrevent.log";
            std::ofstream(log, std::ios::binary) << "0,1\r\n1,1,0\r\n2,1,0\r\n3,3\r\n4,1,bench\r\n"
                                                 << "5,0,20210601,120000.000\r\n13,0,100,1,ASALR,x\r\n";
            fs::last_write_time(log, first + std::chrono::minutes(minute));
        }
    }
    ~RecorderTree()
    {
        if (!m_root.empty()) {
            fs::remove_all(m_root);
        }
    }
    const fs::path& Root() const { return m_root; }

private:
    fs::path m_root;
};

void BM_SessionScan30Days(benchmark::State& state)
{
    static const RecorderTree tree;
    if (tree.Root().empty()) {
        state.SkipWithError("cannot write the recorder tree");
        return;
    }
    for (auto _ : state) {
        const std::vector<VdrSessionData> sessions =
            ScanRecorderSessions(tree.Root(), 0, kMinutes - 1, nullptr);
        if (sessions.size() != 1 || sessions.front().lastMinute != kMinutes - 1) {
            state.SkipWithError("the tree did not scan as one session");
            return;
        }
        benchmark::DoNotOptimize(sessions.data());
    }
    state.counters["minutes"] =
        benchmark::Counter(double(kMinutes) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SessionScan30Days)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
