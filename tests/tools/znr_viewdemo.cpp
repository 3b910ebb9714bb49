// znr_viewdemo --key KEY --out FILE.png [--size WxH] [--file PATH]
//              [--recording DIR [--seconds N] [--type TYPE] [--channel-type CHANNELTYPE]]
//
// Hosts a data window of the view-class row KEY in a child frame of the main frame, as the program
// does, feeds it and writes its offscreen grab at its preferred size or the size given. Without a
// recording it gets five recorded lines a second apart between START_PLAY and STOP_PLAY, or for the
// AIS windows ("AIS", "AIST", "AISM", "AISMT") the messages of an own vessel and three targets; with
// --file, one picture event naming PATH's file, PATH's folder being the recording's data folder. With
// one, the recording is imported into a temporary store, opened, one channel is bound to every event
// source whose channel type offers KEY (or is TYPE), and N seconds (60) are played on an injected clock.
// The channel is of the first such source's type, or a hand-made one of CHANNELTYPE. Graph windows take
// the recording's span as their time axis. For KEY "MULTY_G" the channel is a static-graph channel over
// the sources of TYPE that loads the whole recording at once; nothing is played. Exits 1 for an unknown
// key, a row without a window or a channel type that does not offer the key, 2 for wrong arguments or a
// failed import.
#include "app/builtin_modules.h"
#include "channels/channel_kinds.h"
#include "channels/channels_list.h"
#include "channels/ui/base_wnd.h"
#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "instruments/ui/igraph_view.h"
#include "shell/app/app_user_interface.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_frame.h"
#include "shell/window_factories.h"
#include "support/ais_records.h"
#include "support/fake_clock.h"
#include "support/fake_event_loader.h"
#include "support/fake_root.h"
#include "support/fake_vdb.h"
#include "support/imported_recording.h"
#include "support/test_root.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Arguments
{
    std::string key;
    std::string out;
    QSize size;
    std::string recording;
    int seconds = 60;
    std::string type;
    std::string channelType;
    std::string file;
};

bool Parse(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--key") {
            arguments.key = value;
        } else if (name == "--out") {
            arguments.out = value;
        } else if (name == "--size") {
            int width = 0;
            int height = 0;
            if (std::sscanf(value.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                return false;
            }
            arguments.size = QSize(width, height);
        } else if (name == "--recording") {
            arguments.recording = value;
        } else if (name == "--seconds") {
            arguments.seconds = std::atoi(value.c_str());
        } else if (name == "--type") {
            arguments.type = value;
        } else if (name == "--channel-type") {
            arguments.channelType = value;
        } else if (name == "--file") {
            arguments.file = value;
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !arguments.key.empty() && !arguments.out.empty();
}

std::unique_ptr<CEvent> Line(const char* text, CTimeValue time)
{
    auto event = std::make_unique<CEvent>(text);
    event->SetData(event->GetRawText());
    event->time = time;
    return event;
}

// Shows the channel's window of the row in a frame of the main frame, lets `feed` play into it and
// writes its grab; the exit code.
int HostAndGrab(CChannel* channel, int row, const Arguments& arguments,
                const std::function<void(CBaseWnd*)>& feed)
{
    channel->GetPageState().viewKind = row;
    auto* child = channel->ShowWindow(true) ? static_cast<CChildWnd*>(channel->GetFrame()) : nullptr;
    CBaseWnd* view = child ? child->GetView() : nullptr;
    if (!view) {
        std::fprintf(stderr, "znr_viewdemo: the row \"%s\" has no window\n", arguments.key.c_str());
        return 1;
    }
    feed(view);
    // A size given is the window's own, which the frame then fits around.
    if (arguments.size.isValid()) {
        view->resize(arguments.size);
    }
    child->FitToView();
    // A picture window's frame fits it to its zoomed picture size; the size given still holds.
    if (arguments.size.isValid() && !arguments.file.empty()) {
        view->resize(arguments.size);
    }
    QApplication::processEvents();
    return view->grab().toImage().save(QString::fromLocal8Bit(arguments.out.c_str()), "PNG") ? 0 : 2;
}

bool KnownRow(const IViewClasses& views, const std::string& key, int& row)
{
    row = views.FindByKey(key);
    if (row == 0 && key != "NULL") {
        std::fprintf(stderr, "znr_viewdemo: no view-class row \"%s\"\n", key.c_str());
        return false;
    }
    return true;
}

// Five fixed lines a second apart between START_PLAY and STOP_PLAY.
void FeedLines(CBaseWnd* view)
{
    const CTimeValue start(2024, 5, 6, 12, 0, 0, 0);
    const char* lines[] = {"$HEHDT,123.4,T*2B", "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48",
                           "$IIMWV,045.0,R,12.5,N,A*2D", "$SDDPT,12.3,0.5*5F", "$PXOVQ,290ACB000051*1A"};
    const std::unique_ptr<CEvent> play(CEvent::CEventCommand(start, START_PLAY));
    view->OnEvent(play.get());
    for (int i = 0; i < 5; ++i) {
        view->OnEvent(Line(lines[i], start + CTimeValue::FromMilliseconds(std::int64_t(1000 * i))).get());
    }
    const std::unique_ptr<CEvent> stop(
        CEvent::CEventCommand(start + CTimeValue::FromMilliseconds(std::int64_t(5000)), STOP_PLAY));
    view->OnEvent(stop.get());
}

// One picture event naming the file below the data folder.
void FeedFile(CBaseWnd* view, const std::string& path)
{
    auto event = Line(path.c_str(), CTimeValue(2024, 5, 6, 12, 0, 0, 0));
    event->SetValueBytes(path.c_str(), std::uint32_t(path.size() + 1));
    event->command = UPDATE;
    view->OnEvent(event.get());
}

bool IsAisKey(const std::string& key)
{
    return key == "AIS" || key == "AIST" || key == "AISM" || key == "AISMT";
}

// Positions in 1/10000 minute, speeds in 1/10 knot, courses in 1/10 degree.
AisPositionReport PositionOf(std::uint32_t mmsi, std::int32_t latitude, std::int32_t longitude, int speed,
                             int course)
{
    AisPositionReport m;
    m.mmsi = mmsi;
    m.latitude = latitude;
    m.longitude = longitude;
    m.speed = speed;
    m.course = course;
    m.heading = course / 10;
    return m;
}

// An own vessel heading east at 10 knots off 59 30' N 10 12' E, a named ship to the north, an unnamed
// class B vessel lying still to the east and a named class B vessel to the south-west, each heard
// twice between START_PLAY and STOP_PLAY.
void FeedAisTraffic(CBaseWnd* view, const IEventTypes& types)
{
    const CTimeValue start(2024, 5, 6, 12, 0, 0, 0);
    AisStaticVoyageData nordic;
    nordic.mmsi = 219000001;
    nordic.name = "NORDIC STAR";
    nordic.callSign = "OXNS2";
    nordic.destination = "OSLO";
    AisClassBReport still;
    still.mmsi = 219000002;
    still.latitude = 35700000;
    still.longitude = 6150000;
    still.speed = 0;
    still.course = 0;
    AisExtendedClassBReport skagen;
    skagen.mmsi = 219000003;
    skagen.name = "SKAGEN";
    skagen.latitude = 35692000;
    skagen.longitude = 6106800;
    skagen.speed = 120;
    skagen.course = 3150;
    const std::vector<std::pair<AisBitWriter, char>> messages = {
        {PositionOf(257000001, 35700000, 6120000, 100, 900).Bits(), 'O'},
        {nordic.Bits(), 'M'},
        {PositionOf(219000001, 35712000, 6120000, 50, 1800).Bits(), 'M'},
        {still.Bits(), 'M'},
        {skagen.Bits(), 'M'},
    };
    const std::unique_ptr<CEvent> play(CEvent::CEventCommand(start, START_PLAY));
    view->OnEvent(play.get());
    int second = 0;
    for (int round = 0; round < 2; ++round) {
        for (const auto& [bits, marker] : messages) {
            const CTimeValue time = start + CTimeValue::FromMilliseconds(std::int64_t(1000 * ++second));
            view->OnEvent(AisMessageEvent(types, AisRecord(bits, marker, time)).get());
        }
    }
    const std::unique_ptr<CEvent> stop(CEvent::CEventCommand(
        start + CTimeValue::FromMilliseconds(std::int64_t(1000 * ++second)), STOP_PLAY));
    view->OnEvent(stop.get());
}

// Initialises the modules as the program's root does: pass after pass until every one has or a whole
// pass made no progress; those left are dropped.
std::vector<IVdrModule*> InitialiseModules(FakeRoot& root, std::vector<IVdrModule*> modules)
{
    std::vector<IVdrModule*> done;
    std::deque<IVdrModule*> pending(modules.begin(), modules.end());
    std::size_t failures = 0;
    while (!pending.empty() && failures <= pending.size()) {
        IVdrModule* module = pending.front();
        pending.pop_front();
        if (module->Init(&root)) {
            failures = 0;
            done.push_back(module);
        } else {
            ++failures;
            pending.push_back(module);
        }
    }
    for (IVdrModule* dropped : pending) {
        std::erase_if(root.modules, [dropped](const auto& entry) { return entry.second == dropped; });
        dropped->Destroy();
    }
    return done;
}

// Fixed lines, or AIS traffic, into the window of a channel without sources.
int DemonstrateLines(const Arguments& arguments)
{
    FakeRoot root;
    FakeEventLoader loader;
    CAppUserInterface services;
    root.eventLoader = &loader;
    root.userInterface = &services;
    // A configuration folder of its own, which gets the stock message descriptions.
    QTemporaryDir configuration;
    root.directory = configuration.path().toStdString();
    SetZennorith(&root);
    std::vector<IVdrModule*> created;
    for (const ModuleCreator& create : BuiltinModules()) {
        created.push_back(create());
    }
    const std::vector<IVdrModule*> modules = InitialiseModules(root, std::move(created));
    root.eventTypes.Finalise();
    RegisterWindowFactories(root.viewClasses);

    int row = 0;
    int code = 1;
    if (KnownRow(root.viewClasses, arguments.key, row)) {
        RegisterChannelType(root.channelTypes, {"VIEWDEMO", "View demo", {}, 0, {arguments.key.c_str()}});
        root.channelTypes.Finalise();
        FakeVdb vdb(&root.dispatcher);
        if (!arguments.file.empty()) {
            vdb.dataDirectoryPath = std::filesystem::absolute(arguments.file).parent_path().string() + "/";
        }
        root.vdb = &vdb;
        auto list = std::make_unique<CChannelsList>(&root, &vdb);
        vdb.channels = list.get();
        auto frame = std::make_unique<CMainFrame>();
        services.SetMainFrame(frame.get());
        frame->show();
        SOURCES none;
        CChannel* channel = list->CreateChannel("VIEWDEMO", none, arguments.key, {}, {}, {}, nullptr, 0, -1);
        code = HostAndGrab(channel, row, arguments, [&](CBaseWnd* view) {
            if (!arguments.file.empty()) {
                FeedFile(view, std::filesystem::absolute(arguments.file).string());
            } else if (IsAisKey(arguments.key)) {
                FeedAisTraffic(view, root.eventTypes);
            } else {
                FeedLines(view);
            }
        });
        list.reset();
        frame.reset();
        root.vdb = nullptr;
    }
    for (IVdrModule* module : modules) {
        module->Destroy();
    }
    SetZennorith(nullptr);
    return code;
}

// The recording imported, opened and played into one channel bound to the sources that fit.
int DemonstrateRecording(const Arguments& arguments)
{
    const std::unique_ptr<TestRoot> imported = ImportAndOpen(arguments.recording);
    if (!imported) {
        std::fprintf(stderr, "znr_viewdemo: \"%s\" could not be imported and opened\n",
                     arguments.recording.c_str());
        return 2;
    }
    TestRoot& root = *imported;
    RegisterWindowFactories(*root->GetViewClasses());
    int row = 0;
    if (!KnownRow(*root->GetViewClasses(), arguments.key, row)) {
        return 1;
    }
    auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
    FakeClock clock;
    loader->SetClock(clock);

    // Every source whose channel type offers the window (or is the type asked for), under the first
    // such source's channel type or the one asked for.
    IChannelTypes& types = *root->GetChannelTypes();
    const int wanted = arguments.type.empty() ? -1 : types.FindType(arguments.type);
    const int handmade = arguments.channelType.empty() ? 0 : types.FindType(arguments.channelType);
    if (!arguments.channelType.empty() && handmade == 0) {
        std::fprintf(stderr, "znr_viewdemo: no channel type \"%s\"\n", arguments.channelType.c_str());
        return 2;
    }
    std::vector<CSourceAddress> found;
    int channelType = 0;
    for (const auto& main : root->GetDispatcher()->Mains()) {
        for (const auto& sub : main->Subs()) {
            for (const auto& index : sub->Indexes()) {
                for (const auto& source : index->EventSources()) {
                    const CEventTypeRecord* record = root->GetEventTypes()->GetRecord(source->GetEventType());
                    const int type = record ? record->channelType : 0;
                    if (type != 0 && (wanted >= 0 ? type == wanted : types.SupportsView(type, row))) {
                        channelType = channelType != 0 ? channelType : type;
                        found.push_back(source->GetAddress());
                    }
                }
            }
        }
    }
    // A graph shows its first field: the fields go in the order of their types, so that a
    // sentence's first field (the DPT's depth) comes first.
    if (arguments.key == "GRAPH") {
        std::stable_sort(found.begin(), found.end(), [](const CSourceAddress& a, const CSourceAddress& b) {
            return a.eventType < b.eventType;
        });
    }
    SOURCES sources;
    for (const CSourceAddress& address : found) {
        sources.AddTail(address);
    }
    const bool staticGraph = arguments.key == "MULTY_G";
    channelType = channelType != 0 && handmade != 0 ? handmade : channelType;
    if (!staticGraph && channelType != 0 && !types.SupportsView(channelType, row)) {
        std::fprintf(stderr, "znr_viewdemo: the channel type \"%s\" does not offer \"%s\"\n",
                     types.GetName(channelType), arguments.key.c_str());
        return 1;
    }
    auto frame = std::make_unique<CMainFrame>();
    frame->show();
    const std::string typeName = staticGraph ? "STATIC" : types.GetName(channelType);
    CChannel* channel = channelType == 0 ? nullptr
                                         : root->GetChannelsList()->CreateChannel(
                                               typeName, sources, arguments.key, {}, {}, {}, nullptr, 0, -1);
    const CTimeIndexTable& table = *root->GetTimeTable();
    auto* loading = dynamic_cast<IStaticGraphChannel*>(channel);
    int code = 1;
    if (!channel) {
        std::fprintf(stderr, "znr_viewdemo: no event source of the recording offers \"%s\"\n",
                     arguments.key.c_str());
    } else if (staticGraph && (!loading || !loading->LoadRange(table.GetStartTime(), table.GetEndTime()))) {
        std::fprintf(stderr, "znr_viewdemo: the recording could not be loaded into a static graph\n");
        code = 2;
    } else {
        channel->SetHandmade(handmade != 0);
        code = HostAndGrab(channel, row, arguments, [&](CBaseWnd* view) {
            if (auto* graph = dynamic_cast<IGraphView*>(view)) {
                graph->IsInRange(table.GetStartTime() - CTimeValue::FromMilliseconds(std::int64_t(1)),
                                 table.GetEndTime(), table.GetStartTime(),
                                 CTimeValue::FromMilliseconds(std::int64_t(30000)));
            }
            if (staticGraph) {
                return;
            }
            loader->Play(0);
            for (int tick = 0; tick < arguments.seconds * 10 && loader->IsPlaying(); ++tick) {
                clock.Advance(std::chrono::milliseconds(ZNREventLoader::kTickMilliseconds));
                loader->OnTimer();
            }
            loader->Stop(false);
        });
    }
    frame.reset();
    root->GetVdb()->Close();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) {
        std::fprintf(
            stderr,
            "usage: znr_viewdemo --key KEY --out FILE.png [--size WxH] [--file PATH] [--recording DIR "
            "[--seconds N] [--type CHANNELTYPE] [--channel-type CHANNELTYPE]]\n");
        return 2;
    }
    return arguments.recording.empty() ? DemonstrateLines(arguments) : DemonstrateRecording(arguments);
}
