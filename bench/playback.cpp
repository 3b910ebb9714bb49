// The playback clock over synthetic recordings of about 200 sentences a second, written by the
// simulator into a temporary folder: events delivered a second at the highest fast factor with all
// decoding, the latency of a jump to a random minute until its first SHOW for one hour and for 24 hours
// of data, the import scan's MB/s next to reading the same files whole and to walking their lines without
// decoding, and the resident memory while a whole recording plays. Then the program itself, offscreen,
// over one minute of 200 000 lines of the bridge sample's mix, with the windows it opens on the sample
// (the Video page's pictures) and with those of the Navigation and the Composite page: reading and
// decoding the minute once next to bringing the windows to its last second, stopped and by a step back.
#include "channels/channel.h"
#include "channels/channels_list.h"
#include "conning/imodule_conning.h"
#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/sources.h"
#include "dialogs/app_dialogs.h"
#include "events/event.h"
#include "events/isource_channel.h"
#include "events/text_file_lines.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "platform/message_box.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"
#include "simulator/sim_random.h"
#include "simulator/simulated_recording_writer.h"
#include "simulator/simulator_settings.h"
#include "support/every_source.h"
#include "support/fake_clock.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"
#include "support/test_root.h"
#include "widget_main.h"

#include <QCoreApplication>
#include <QTabBar>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every sentence kind, one step each 170 ms: about 200 sentences a second.
constexpr int kTimeStep = 170;
// The lines of the dense minute of the bridge sample's mix.
constexpr int kDenseLines = 200000;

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
        if (!MakeRoot()) {
            return {};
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

    // The bridge sample with its first minute made dense: the minute's recorded lines over and over in
    // their order, kDenseLines of them spread evenly over the minute, beside the minute's pictures and
    // sounds; empty when it could not be written.
    fs::path DenseBridge()
    {
        if (!m_denseBridge.empty() || !MakeRoot()) {
            return m_denseBridge;
        }
        const fs::path sample = fs::path(ZNR_SAMPLES) / "bridge-5min";
        const fs::path data = m_root / "bridge-dense";
        const fs::path minute = "00/00/00/00";
        std::error_code error;
        fs::create_directories(data / minute, error);
        for (const char* file : {"vdrexport.txt", "psaebar-config.txt", "pxovqconfig.txt"}) {
            fs::copy_file(sample / file, data / file, error);
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(sample / minute, error)) {
            if (entry.path().filename() != "vdrevent.log") {
                fs::copy_file(entry.path(), data / minute / entry.path().filename(), error);
            }
        }
        // The recorded lines as "13" and ",410,1,HEHDT,40.0,T": their kind, and what follows their time.
        std::vector<std::pair<std::string, std::string>> recorded;
        std::vector<std::string> head;
        std::string tail;
        std::ifstream in(sample / minute / "vdrevent.log", std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            const std::string kind = line.substr(0, line.find(','));
            if (kind == "11" || kind == "12" || kind == "13") {
                recorded.emplace_back(kind, line.substr(line.find(',', kind.size() + 1)));
            } else if (recorded.empty()) {
                head.push_back(line);
            } else {
                tail = line;
            }
        }
        std::ofstream out(data / minute / "vdrevent.log", std::ios::binary);
        for (const std::string& line : head) {
            out << line << '\n';
        }
        for (int i = 0; i < kDenseLines && !recorded.empty(); ++i) {
            const auto& [kind, rest] = recorded[std::size_t(i) % recorded.size()];
            out << kind << ',' << std::int64_t(i) * 60000 / kDenseLines << rest << '\n';
        }
        out << tail << '\n';
        if (!out || recorded.empty() || error) {
            return {};
        }
        return m_denseBridge = data;
    }

private:
    bool MakeRoot()
    {
        if (m_root.empty()) {
            std::string pattern = (fs::temp_directory_path() / "znr_bench_playback_XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                return false;
            }
            m_root = pattern;
        }
        return true;
    }

    fs::path m_root;
    std::map<int, fs::path> m_paths;
    fs::path m_denseBridge;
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
        heard.emplace(root.dispatcher, counter);
    }
    ~World()
    {
        heard.reset();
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
    std::optional<ChannelOnEverySource> heard;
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

// The program as a user starts it, offscreen, with the dense bridge minute imported as the sample is
// (its conning layout in the conning directory) and open in the windows the program opens on it; every
// event source also feeds a counting channel.
class Program
{
public:
    static constexpr int kImportCommand = 32788;

    explicit Program(const fs::path& data) : m_data(data)
    {
        CZennorithApp::Parts parts = CZennorithApp::ProgramParts();
        parts.bindMessageTextLibrary = [] { return true; };
        parts.dialogs = &m_dialogs;
        app = std::make_unique<CZennorithApp>(std::move(parts));
        SetMessageBoxTarget(&m_boxes);
        if (!app->InitInstance()) {
            return;
        }
        root = static_cast<CZennorith*>(app->GetRoot());
        frame = app->GetMainFrame();
        root->SetDbStoreDirectory(m_environment.Path("db"));
        Loader()->SetClock(m_clock);
        m_dialogs.SetOwner(frame);
        frame->OnCommand(kImportCommand);
        QCoreApplication::processEvents();
        if (!root->GetVdb() || !root->GetVdb()->IsOpen()) {
            return;
        }
        m_heard.emplace(*root->GetDispatcher(), counter);
        open = true;
    }
    ~Program()
    {
        m_heard.reset();
        if (app) {
            app->CloseVdb(CZennorithApp::kCloseDiscard);
            app->ExitInstance();
        }
    }

    ZNREventLoader* Loader() const { return dynamic_cast<ZNREventLoader*>(root->GetEventLoader()); }
    const CTimeIndexTable& Table() const { return *root->GetVdb()->GetTimeTable(); }
    // The page of the first pane shown, its windows made.
    void ShowPage(int page) const
    {
        frame->GetPane(0)->GetTabStrip()->setCurrentIndex(frame->GetPageTab(page));
        QCoreApplication::processEvents();
    }
    // The data windows of every pane.
    std::size_t Windows() const
    {
        std::size_t windows = 0;
        for (int pane = 0; frame->GetPaneView(pane); ++pane) {
            windows += frame->GetPaneView(pane)->DataWindows().size();
        }
        return windows;
    }
    // The minute's last second, where the catch-up and the step back read the whole minute.
    CTimeValue LastSecond() const
    {
        const std::int64_t end = Table().GetEndTime().Milliseconds();
        return CTimeValue::FromMilliseconds(end - end % 1000);
    }
    // Stopped at the time, as the ruler's marker put there: the windows are brought to it once the event
    // loop runs, and paint what they show there.
    void StopAt(CTimeValue time) const
    {
        Loader()->SetCurrentTime(time);
        QCoreApplication::processEvents();
        Paint();
    }
    // The paints the windows asked for.
    static void Paint() { QCoreApplication::processEvents(); }

    std::unique_ptr<CZennorithApp> app;
    CZennorith* root = nullptr;
    CMainFrame* frame = nullptr;
    CountingChannel counter;
    bool open = false;

private:
    // The import dialog answered with the dense minute, imported as the bridge sample is.
    class Dialogs final : public CAppDialogs
    {
    public:
        explicit Dialogs(Program& program) : m_program(program) {}
        int DatabaseImport(DlgDatabaseImportData& data) override
        {
            return m_program.Import(data) ? IDOK : IDCANCEL;
        }

    private:
        Program& m_program;
    };

    bool Import(DlgDatabaseImportData& data)
    {
        auto* conning = dynamic_cast<IModuleConning*>(root->FindModule("CONNING"));
        IVdbList& list = *root->GetVdbList();
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::string directory;
        if (!conning) {
            return false;
        }
        std::error_code error;
        fs::create_directories(conning->GetDirectory(), error);
        fs::copy(fs::path(ZNR_SAMPLES) / "layouts", conning->GetDirectory(), error);
        if (error || !list.Read() || !CTimeIndexTable::FormatHourKey(m_data.string(), first, last) ||
            !list.MakeVdbDirectoryName(directory) ||
            !list.ImportRecorderData("Bridge", "a dense minute", m_data.string(), directory, directory, first,
                                     last, true, false)) {
            return false;
        }
        data.location = directory;
        data.name = "Bridge";
        return true;
    }

    fs::path m_data;
    TestRootEnvironment m_environment;
    FakeUserInterface m_boxes;
    FakeClock m_clock;
    Dialogs m_dialogs{*this};
    std::optional<ChannelOnEverySource> m_heard;
};

// The pages of the bridge sample's layout: the one the program opens on, and two with other windows.
constexpr int kVideoPage = 0;
constexpr int kNavigationPage = 1;
constexpr int kCompositePage = 3;

// The program on the dense minute; a benchmark's argument names the page shown.
std::unique_ptr<Program> StartOnDenseBridge(benchmark::State& state)
{
    const fs::path data = Recordings::Instance().DenseBridge();
    if (data.empty()) {
        state.SkipWithError("the dense minute could not be written");
        return nullptr;
    }
    auto program = std::make_unique<Program>(data);
    if (!program->open) {
        state.SkipWithError("the program could not import the dense minute");
        return nullptr;
    }
    if (state.range(0) != kVideoPage) {
        program->ShowPage(int(state.range(0)));
    }
    state.counters["windows"] = double(program->Windows());
    return program;
}

// Reading the dense minute once with all decoding, delivering nothing: what bringing the windows to a
// time cannot do without.
void BM_ReadAndDecodeMinute(benchmark::State& state)
{
    const std::unique_ptr<Program> program = StartOnDenseBridge(state);
    if (!program) {
        return;
    }
    for (auto _ : state) {
        program->Loader()->CollectGraphData(program->Table().GetStartTime(), program->Table().GetEndTime(),
                                            {});
    }
    std::int64_t lines = 0;
    for (const fs::path& log : Logs(Recordings::Instance().DenseBridge())) {
        CTextFileLines reader;
        reader.Load(log);
        for (std::string_view line; reader.NextLine(line);) {
            ++lines;
        }
    }
    state.counters["lines"] = double(lines);
}
// In real time, as the program waits: pictures are decoded on the windows' own threads.
BENCHMARK(BM_ReadAndDecodeMinute)->Arg(kVideoPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The windows brought, stopped, to the dense minute's last second.
void BM_CatchUpMinute(benchmark::State& state)
{
    const std::unique_ptr<Program> program = StartOnDenseBridge(state);
    if (!program) {
        return;
    }
    const CTimeValue last = program->LastSecond();
    for (auto _ : state) {
        state.PauseTiming();
        program->StopAt(program->Table().GetStartTime());
        program->counter.delivered = 0;
        state.ResumeTiming();
        program->StopAt(last);
    }
    if (program->counter.delivered == 0) {
        state.SkipWithError("the catch-up did not run within one pass of the event loop");
    }
    state.counters["events"] = double(program->counter.delivered);
}
BENCHMARK(BM_CatchUpMinute)
    ->Arg(kVideoPage)
    ->Arg(kNavigationPage)
    ->Arg(kCompositePage)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One step back in step mode from the dense minute's last second.
void BM_StepBackMinute(benchmark::State& state)
{
    const std::unique_ptr<Program> program = StartOnDenseBridge(state);
    if (!program) {
        return;
    }
    program->Loader()->SetMode(IEventLoader::kModeStep, nullptr, 1);
    const CTimeValue last = program->LastSecond();
    for (auto _ : state) {
        state.PauseTiming();
        program->StopAt(last);
        program->counter.delivered = 0;
        state.ResumeTiming();
        program->Loader()->Step(true);
        Program::Paint();
    }
    state.counters["events"] = double(program->counter.delivered);
}
BENCHMARK(BM_StepBackMinute)
    ->Arg(kVideoPage)
    ->Arg(kNavigationPage)
    ->Arg(kCompositePage)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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

// The loader's timer wants a Qt application, and the program's windows a graphical one.
int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
