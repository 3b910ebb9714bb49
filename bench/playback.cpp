// The playback clock over synthetic recordings of about 200 sentences a second, written by the
// simulator into a temporary folder: reading a minute of about 200 000 lines once next to bringing the
// windows to its last second, stopped and by a step back; events delivered a second at the highest fast
// factor with all decoding, the latency of a jump to a random minute until its first SHOW for one hour and
// for 24 hours of data, the import scan's MB/s next to reading the same files whole and to walking their
// lines without decoding, and the resident memory while a whole recording plays.
#include "channels/channel.h"
#include "channels/channels_list.h"
#include "core/sources.h"
#include "events/event.h"
#include "events/isource_channel.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/text_file_lines.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "simulator/sim_random.h"
#include "simulator/simulated_recording_writer.h"
#include "simulator/simulator_settings.h"
#include "support/fake_clock.h"
#include "support/fake_root.h"
#include "support/fake_vdb.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every sentence kind, one step each 170 ms: about 200 sentences a second.
constexpr int kTimeStep = 170;
// One step each 10 ms: about 200 000 lines a minute.
constexpr int kDenseTimeStep = 10;

// The recordings, written once per length and removed when the program ends.
class Recordings
{
public:
    ~Recordings()
    {
        if (!m_root.empty()) {
            fs::remove_all(m_root);
        }
    }

    static Recordings& Instance()
    {
        static Recordings recordings;
        return recordings;
    }

    // The data directory of a recording of that many minutes, one step each timeStep ms; empty when it
    // could not be written.
    fs::path Get(int minutes, int timeStep = kTimeStep)
    {
        const int key = minutes * 100000 + timeStep;
        if (const auto it = m_paths.find(key); it != m_paths.end()) {
            return it->second;
        }
        if (m_root.empty()) {
            std::string pattern = (fs::temp_directory_path() / "znr_bench_playback_XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                return {};
            }
            m_root = pattern;
        }
        FakeClock clock;
        CSimRandom random(1);
        CSimulatedRecordingWriter writer(clock, random, nullptr);
        SimulatorSettings settings;
        settings.location = m_root.string();
        settings.baseName = "rec" + std::to_string(minutes) + "_" + std::to_string(timeStep);
        settings.timeStep = timeStep;
        settings.periodEnd =
            settings.periodStart + CTimeValue::FromMilliseconds(std::int64_t(minutes) * 60000);
        SetAllKindFlags(settings, true);
        if (!writer.GenerateFiles(settings)) {
            return {};
        }
        return m_paths[key] = m_root / settings.baseName;
    }

private:
    fs::path m_root;
    std::map<int, fs::path> m_paths;
};

// Counts the data events that reach the sources' channels.
class CountingChannel final : public ISourceChannel
{
public:
    void DeliverEvent(CEvent*) override { ++delivered; }
    void ProcessEvent(CEvent*) override {}
    void PreloadEvent(CEvent*) override {}
    void AddEventSource(CESrc*) override {}
    void RemoveEventSource(const CESrc*) override {}
    void OnSourceDeleted(const CESrc*) override {}

    std::int64_t delivered = 0;
};

// A channel of the channel list that counts the SHOW commands it is sent.
class ShowWatcher final : public CChannel
{
public:
    static CChannel* Create() { return new ShowWatcher; }
    void ProcessEvent(CEvent* event) override { shows += event->command == SHOW ? 1 : 0; }

    static inline std::int64_t shows = 0;
};

// The recorder base and NMEA modules on a root with real registries, an open VDB with its time index,
// channel list and loader, and one counting channel on every event source of the imported recording.
class World
{
public:
    explicit World(const fs::path& data)
    {
        SetZennorith(&root);
        root.channelTypes.SetBaseFactory(&ShowWatcher::Create);
        base->Init(&root);
        nmea->Init(&root);
        root.eventTypes.Finalise();
        root.channelTypes.Finalise();
        root.dispatcher.SetConfigNumber(3);
        vdb.timeTable = &table;
        vdb.dataDirectoryPath = data.string() + "/";
        list = std::make_unique<CChannelsList>(&root, &vdb);
        vdb.channels = list.get();
        loader = std::make_unique<ZNREventLoader>(&root, &vdb);
        loader->SetClock(clock);
        loader->SetDecodeHooks(&root);
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        CTimeIndexTable::FormatHourKey(data.string(), first, last);
        table.SetLimitA(first);
        table.SetLimitB(last);
        loader->ScanNew();
        loader->Init();
        loader->PrepareQueue();
        SOURCES none;
        list->CreateChannel("TEXT", none, "watcher", {}, {}, {}, nullptr, 0, -1);
        for (const auto& main : root.dispatcher.Mains()) {
            for (const auto& sub : main->Subs()) {
                for (const auto& index : sub->Indexes()) {
                    for (const auto& source : index->EventSources()) {
                        source->AttachChannel(&counter);
                    }
                }
            }
        }
    }
    ~World()
    {
        loader.reset();
        list.reset();
        nmea->Destroy();
        base->Destroy();
        SetZennorith(nullptr);
    }

    void Tick()
    {
        clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
        loader->OnTimer();
    }

    FakeRoot root;
    CModuleVdrBaseMessages* base = new CModuleVdrBaseMessages;
    CModuleNmeaMessages* nmea = new CModuleNmeaMessages;
    FakeClock clock;
    FakeVdb vdb{&root.dispatcher};
    CTimeIndexTable table{&vdb, nullptr};
    std::unique_ptr<CChannelsList> list;
    std::unique_ptr<ZNREventLoader> loader;
    CountingChannel counter;
};

std::unique_ptr<World> Import(benchmark::State& state, int minutes, int timeStep = kTimeStep)
{
    const fs::path data = Recordings::Instance().Get(minutes, timeStep);
    if (data.empty()) {
        state.SkipWithError("the simulator could not write the recording");
        return nullptr;
    }
    return std::make_unique<World>(data);
}

// The resident set of the process, in bytes.
double ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// The whole hour at factor 100 (ten seconds of data a tick), decoding included.
void BM_DeliveryAtHighestFactor(benchmark::State& state)
{
    const std::unique_ptr<World> world = Import(state, 60);
    if (!world) {
        return;
    }
    std::int64_t events = 0;
    for (auto _ : state) {
        world->loader->PrepareQueue();
        world->loader->SetMode(IEventLoader::kModeFastSlow, nullptr, 100.0);
        world->counter.delivered = 0;
        world->loader->Play(0);
        while (world->loader->IsPlaying()) {
            world->Tick();
        }
        events += world->counter.delivered;
    }
    state.SetItemsProcessed(events);
    state.counters["events/iteration"] = double(events) / double(state.iterations());
}
BENCHMARK(BM_DeliveryAtHighestFactor)->Unit(benchmark::kMillisecond);

// From the jump to a random time until the windows are told to show the state there.
void BM_JumpToRandomMinute(benchmark::State& state)
{
    const std::unique_ptr<World> world = Import(state, int(state.range(0)));
    if (!world) {
        return;
    }
    std::mt19937_64 random(7);
    const std::int64_t start = world->table.GetStartTime().Milliseconds();
    std::uniform_int_distribution<std::int64_t> offset(0, world->table.GetEndTime().Milliseconds() - start -
                                                              1000);
    world->loader->Play(0);
    for (auto _ : state) {
        state.PauseTiming();
        const CTimeValue target = CTimeValue::FromMilliseconds(start + offset(random));
        state.ResumeTiming();
        world->loader->StopIfPlaying();
        world->loader->SetCurrentTime(target);
        world->list->SendCommand(RESET);
        ShowWatcher::shows = 0;
        world->loader->Play(0);
        while (ShowWatcher::shows == 0 && world->loader->IsPlaying()) {
            world->Tick();
        }
    }
}
BENCHMARK(BM_JumpToRandomMinute)->Arg(60)->Arg(24 * 60)->Unit(benchmark::kMillisecond);

std::vector<fs::path> Logs(const fs::path& data);

// The dense minute's last second, where the catch-up and the step back read the whole minute.
CTimeValue LastSecond(const World& world)
{
    const std::int64_t end = world.table.GetEndTime().Milliseconds();
    return CTimeValue::FromMilliseconds(end - end % 1000);
}

// Reading the dense minute once with all decoding, delivering nothing: what bringing the windows to a
// time cannot do without.
void BM_ReadAndDecodeMinute(benchmark::State& state)
{
    const std::unique_ptr<World> world = Import(state, 1, kDenseTimeStep);
    if (!world) {
        return;
    }
    std::int64_t lines = 0;
    for (auto _ : state) {
        world->loader->CollectGraphData(world->table.GetStartTime(), world->table.GetEndTime(), {});
    }
    for (const fs::path& log : Logs(Recordings::Instance().Get(1, kDenseTimeStep))) {
        CTextFileLines reader;
        reader.Load(log);
        for (std::string_view line; reader.NextLine(line);) {
            ++lines;
        }
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_ReadAndDecodeMinute)->Unit(benchmark::kMillisecond);

// The windows brought, stopped, to the dense minute's last second.
void BM_CatchUpMinute(benchmark::State& state)
{
    const std::unique_ptr<World> world = Import(state, 1, kDenseTimeStep);
    if (!world) {
        return;
    }
    const CTimeValue last = LastSecond(*world);
    for (auto _ : state) {
        state.PauseTiming();
        world->loader->SetCurrentTime(world->table.GetStartTime());
        QCoreApplication::processEvents();
        ShowWatcher::shows = 0;
        world->counter.delivered = 0;
        state.ResumeTiming();
        world->loader->SetCurrentTime(last);
        while (ShowWatcher::shows == 0) {
            QCoreApplication::processEvents();
        }
    }
    state.counters["events"] = double(world->counter.delivered);
}
BENCHMARK(BM_CatchUpMinute)->Unit(benchmark::kMillisecond);

// One step back in step mode from the dense minute's last second.
void BM_StepBackMinute(benchmark::State& state)
{
    const std::unique_ptr<World> world = Import(state, 1, kDenseTimeStep);
    if (!world) {
        return;
    }
    world->loader->SetMode(IEventLoader::kModeStep, nullptr, 1);
    const CTimeValue last = LastSecond(*world);
    for (auto _ : state) {
        state.PauseTiming();
        world->loader->SetCurrentTime(last);
        QCoreApplication::processEvents();
        world->counter.delivered = 0;
        state.ResumeTiming();
        world->loader->Step(true);
    }
    state.counters["events"] = double(world->counter.delivered);
}
BENCHMARK(BM_StepBackMinute)->Unit(benchmark::kMillisecond);

std::vector<fs::path> Logs(const fs::path& data)
{
    std::vector<fs::path> logs;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
        if (entry.is_regular_file() && entry.path().extension() == ".log") {
            logs.push_back(entry.path());
        }
    }
    return logs;
}

std::uintmax_t LogBytes(const fs::path& data)
{
    std::uintmax_t bytes = 0;
    for (const fs::path& log : Logs(data)) {
        bytes += fs::file_size(log);
    }
    return bytes;
}

// The import scan of an hour: every minute decoded once into the time index and the source tree, on as
// many threads as the argument (0: one a core, at most eight).
void BM_ScanHour(benchmark::State& state)
{
    const std::unique_ptr<World> world = Import(state, 60);
    if (!world) {
        return;
    }
    const fs::path data = Recordings::Instance().Get(60);
    ZNREventLoader::SetScanThreadCount(int(state.range(0)));
    for (auto _ : state) {
        world->loader->ScanNew();
    }
    ZNREventLoader::SetScanThreadCount(0);
    state.SetBytesProcessed(std::int64_t(LogBytes(data)) * state.iterations());
}
BENCHMARK(BM_ScanHour)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same logs read whole, each into one buffer.
void BM_ReadHourWhole(benchmark::State& state)
{
    const fs::path data = Recordings::Instance().Get(60);
    if (data.empty()) {
        state.SkipWithError("the simulator could not write the recording");
        return;
    }
    const std::vector<fs::path> logs = Logs(data);
    std::vector<char> buffer;
    for (auto _ : state) {
        for (const fs::path& log : logs) {
            std::ifstream file(log, std::ios::binary);
            buffer.resize(fs::file_size(log));
            file.read(buffer.data(), std::streamsize(buffer.size()));
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(std::int64_t(LogBytes(data)) * state.iterations());
}
BENCHMARK(BM_ReadHourWhole)->Unit(benchmark::kMillisecond);

// The scan's own reading without the decoding: each log loaded and walked line by line.
void BM_ReadHourLines(benchmark::State& state)
{
    const fs::path data = Recordings::Instance().Get(60);
    if (data.empty()) {
        state.SkipWithError("the simulator could not write the recording");
        return;
    }
    const std::vector<fs::path> logs = Logs(data);
    CTextFileLines reader;
    std::int64_t lines = 0;
    for (auto _ : state) {
        for (const fs::path& log : logs) {
            reader.Load(log);
            for (std::string_view line; reader.NextLine(line); ++lines) {
                benchmark::DoNotOptimize(line.data());
            }
        }
    }
    state.SetBytesProcessed(std::int64_t(LogBytes(data)) * state.iterations());
    state.counters["lines/iteration"] = double(lines) / double(state.iterations());
}
BENCHMARK(BM_ReadHourLines)->Unit(benchmark::kMillisecond);

// The whole recording at factor 100; the resident set is read every ten ticks.
void BM_PlayMemory(benchmark::State& state)
{
    const std::unique_ptr<World> world = Import(state, int(state.range(0)));
    if (!world) {
        return;
    }
    double before = 0;
    double peak = 0;
    for (auto _ : state) {
        world->loader->PrepareQueue();
        world->loader->SetMode(IEventLoader::kModeFastSlow, nullptr, 100.0);
        before = ResidentBytes();
        peak = before;
        world->loader->Play(0);
        for (int tick = 0; world->loader->IsPlaying(); ++tick) {
            world->Tick();
            if (tick % 10 == 0) {
                peak = std::max(peak, ResidentBytes());
            }
        }
    }
    state.counters["resident_before_MB"] = before / 1048576;
    state.counters["resident_peak_MB"] = peak / 1048576;
    state.counters["growth_MB"] = (peak - before) / 1048576;
}
BENCHMARK(BM_PlayMemory)->Arg(60)->Arg(24 * 60)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The loader's timer wants a Qt application, as in the program.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
