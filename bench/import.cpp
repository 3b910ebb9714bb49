// The import of a synthetic 24-hour recording (every sentence kind, one step a second), written by the
// simulator into a temporary folder: the whole import through the program's root and VDB list (copy
// into the store and the fresh scan), the import without copy (the scan alone), the import's copy of
// the minute folders alone, and copying the same tree with std::filesystem. Bytes are the recording's.
// Then the scan of seven days (written only when that benchmark runs), and the scan of two hours as they are,
// beside the same two hours in which every minute brings a sub source of its own (the alarm sentences of main
// source 100 move to sub source 100 + the minute).
#include "app/builtin_modules.h"
#include "core/ivdb_list.h"
#include "events/minute_directory.h"
#include "events/text_file_lines.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "platform/profile.h"
#include "root/zennorith.h"
#include "root/znr_common.h"
#include "simulator/sim_random.h"
#include "simulator/simulated_recording_writer.h"
#include "simulator/simulator_settings.h"
#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdlib.h>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kMinutes = 24 * 60;
constexpr int kShortMinutes = 120;
constexpr int kWeekMinutes = 7 * 24 * 60;

bool Simulate(const fs::path& folder, const std::string& name, int minutes)
{
    FakeClock clock;
    CSimRandom random(1);
    CSimulatedRecordingWriter writer(clock, random, nullptr);
    SimulatorSettings settings;
    settings.location = folder.string();
    settings.baseName = name;
    settings.timeStep = 1000;
    settings.periodEnd = settings.periodStart + CTimeValue::FromMilliseconds(std::int64_t(minutes) * 60000);
    SetAllKindFlags(settings, true);
    return writer.GenerateFiles(settings);
}

// The sentences of main source 100 in the minute's log move to sub source 100 + the minute's key.
bool GiveMinuteASubSource(const fs::path& log, std::uint32_t key)
{
    CTextFileLines reader;
    if (!reader.Load(log)) {
        return false;
    }
    std::string text;
    std::string_view line;
    const std::string alarm = ",100,";
    while (reader.NextLine(line)) {
        std::string out(line);
        const std::size_t main = out.find(alarm);
        if (out.starts_with("13,") && main != std::string::npos && main == out.find(',', 3)) {
            const std::size_t sub = main + alarm.size();
            out.replace(sub, out.find(',', sub) - sub, std::to_string(100 + key));
        }
        text += out + "\r\n";
    }
    std::ofstream(log, std::ios::binary | std::ios::trunc) << text;
    return true;
}

// The folder of the recording, the store and the copies, removed when the program ends.
class Workspace
{
public:
    ~Workspace() { Clear(); }

    // The root goes while the Qt application and the modules' statics still live.
    void Clear()
    {
        root.reset();
        SetEventLoaderFactory({});
        if (!m_folder.empty()) {
            fs::remove_all(m_folder);
            m_folder.clear();
        }
    }

    static Workspace& Instance()
    {
        static Workspace workspace;
        return workspace;
    }

    bool Ready(benchmark::State& state)
    {
        if (m_folder.empty() && !Make()) {
            state.SkipWithError("the recording could not be written");
            return false;
        }
        return true;
    }
    fs::path Path(const std::string& name) const { return m_folder / name; }
    // The seven days are written only for the benchmark that reads them (about 1.3 GB).
    bool WeekReady(benchmark::State& state)
    {
        if (!Ready(state)) {
            return false;
        }
        if (week.empty()) {
            if (!Simulate(m_folder, "week", kWeekMinutes)) {
                state.SkipWithError("the seven days could not be written");
                return false;
            }
            week = m_folder / "week";
            for (const auto& entry : fs::recursive_directory_iterator(week)) {
                weekBytes += entry.is_regular_file() ? entry.file_size() : 0;
            }
        }
        return true;
    }

    fs::path recording;
    fs::path plain;
    fs::path newSubs;
    fs::path week;
    std::uint64_t bytes = 0;
    std::uint64_t weekBytes = 0;
    std::uint32_t firstKey = 0;
    std::uint32_t lastKey = 0;
    std::unique_ptr<CZennorith> root;

private:
    bool Make()
    {
        std::string pattern = (fs::temp_directory_path() / "znr_bench_import_XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            return false;
        }
        m_folder = pattern;
        if (!Simulate(m_folder, "recording", kMinutes) || !Simulate(m_folder, "plain", kShortMinutes) ||
            !Simulate(m_folder, "newsubs", kShortMinutes)) {
            return false;
        }
        plain = m_folder / "plain";
        newSubs = m_folder / "newsubs";
        for (std::uint32_t key = 0; key < std::uint32_t(kShortMinutes); ++key) {
            if (!GiveMinuteASubSource(newSubs / MinuteDirectoryPath(key) / "vdrevent.log", key)) {
                return false;
            }
        }
        recording = m_folder / "recording";
        for (const auto& entry : fs::recursive_directory_iterator(recording)) {
            bytes += entry.is_regular_file() ? entry.file_size() : 0;
        }
        if (!CTimeIndexTable::FormatHourKey(recording.string(), firstKey, lastKey)) {
            return false;
        }
        QStandardPaths::setTestModeEnabled(true);
        CProfile::UseFile(Path("profile.ini").string());
        RegisterEventLoaderFactory();
        root = std::make_unique<CZennorith>(nullptr, nullptr, BuiltinModules());
        root->Init();
        root->SetDbStoreDirectory(Path("db").string());
        return root->GetVdbList()->Read();
    }

    fs::path m_folder;
};

void Import(benchmark::State& state, bool copy, const fs::path Workspace::*tree = &Workspace::recording)
{
    Workspace& work = Workspace::Instance();
    if (!(tree == &Workspace::week ? work.WeekReady(state) : work.Ready(state))) {
        return;
    }
    IVdbList& list = *work.root->GetVdbList();
    const fs::path& recording = work.*tree;
    std::uint32_t firstKey = 0;
    std::uint32_t lastKey = 0;
    CTimeIndexTable::FormatHourKey(recording.string(), firstKey, lastKey);
    for (auto _ : state) {
        std::string directory;
        list.MakeVdbDirectoryName(directory);
        const bool imported = list.ImportRecorderData("Bench", "", recording.string(), directory, directory,
                                                      firstKey, lastKey, copy, false);
        state.PauseTiming();
        if (!imported) {
            state.SkipWithError("the import failed");
            break;
        }
        list.DeleteVdb(list.GetIdentifier(list.GetHeadPosition()), true);
        state.ResumeTiming();
    }
    if (tree == &Workspace::recording || tree == &Workspace::week) {
        state.SetBytesProcessed(
            std::int64_t(state.iterations() * (tree == &Workspace::week ? work.weekBytes : work.bytes)));
    }
}

void BM_ImportCopyAndScan(benchmark::State& state)
{
    Import(state, true);
}
BENCHMARK(BM_ImportCopyAndScan)->Unit(benchmark::kMillisecond)->UseRealTime();

// The scan on as many threads as the argument (0: one a core, at most eight).
void BM_ImportScanOnly(benchmark::State& state)
{
    ZNREventLoader::SetScanThreadCount(int(state.range(0)));
    Import(state, false);
    ZNREventLoader::SetScanThreadCount(0);
    state.counters["kept_ahead"] = double(ZNREventLoader::GetMinutesKeptAhead());
}
BENCHMARK(BM_ImportScanOnly)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Seven days without copy: the scan of a week's recording.
void BM_ImportScanSevenDays(benchmark::State& state)
{
    ZNREventLoader::SetScanThreadCount(int(state.range(0)));
    Import(state, false, &Workspace::week);
    ZNREventLoader::SetScanThreadCount(0);
    state.counters["kept_ahead"] = double(ZNREventLoader::GetMinutesKeptAhead());
}
BENCHMARK(BM_ImportScanSevenDays)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Two hours, as they are and with a sub source new to every minute: the second keeps close to the first.
void BM_ImportScanTwoHours(benchmark::State& state)
{
    Import(state, false, &Workspace::plain);
}
BENCHMARK(BM_ImportScanTwoHours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportScanTwoHoursNewSubSourceEachMinute(benchmark::State& state)
{
    Import(state, false, &Workspace::newSubs);
}
BENCHMARK(BM_ImportScanTwoHoursNewSubSourceEachMinute)->Unit(benchmark::kMillisecond)->UseRealTime();

// The copy step of the import: the minute folders of the range and what lies beside them.
void BM_ImportCopyStep(benchmark::State& state)
{
    Workspace& work = Workspace::Instance();
    if (!work.Ready(state)) {
        return;
    }
    CZnrCommon common;
    const fs::path target = work.Path("copy");
    for (auto _ : state) {
        common.CopyHourDirectories(work.recording.string(), target.string(), work.firstKey, work.lastKey, {},
                                   {}, {});
        state.PauseTiming();
        fs::remove_all(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * work.bytes));
}
BENCHMARK(BM_ImportCopyStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StdFilesystemCopy(benchmark::State& state)
{
    Workspace& work = Workspace::Instance();
    if (!work.Ready(state)) {
        return;
    }
    const fs::path target = work.Path("copy");
    for (auto _ : state) {
        fs::copy(work.recording, target, fs::copy_options::recursive);
        state.PauseTiming();
        fs::remove_all(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * work.bytes));
}
BENCHMARK(BM_StdFilesystemCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The playback clock's timer wants a Qt application, as in the program.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Workspace::Instance().Clear();
    return 0;
}
