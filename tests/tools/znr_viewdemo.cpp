// znr_viewdemo --key KEY --out FILE.png [--size WxH] [--recording DIR [--seconds N] [--type TYPE]]
//
// Hosts a data window of the view-class row KEY in a child frame of the main frame, as the program
// does, feeds it five recorded lines a second apart between START_PLAY and STOP_PLAY, and writes its
// offscreen grab at its preferred size or the size given. Exits 1 for an unknown key or a row
// without a window, 2 for wrong arguments.
#include "app/builtin_modules.h"
#include "channels/channels_list.h"
#include "channels/ui/base_wnd.h"
#include "channels/ui/data_windows.h"
#include "core/channel_types.h"
#include "core/sources.h"
#include "events/event.h"
#include "shell/app_user_interface.h"
#include "shell/child_wnd.h"
#include "shell/main_frame.h"
#include "support/fake_event_loader.h"
#include "support/fake_root.h"
#include "support/fake_vdb.h"

#include <QApplication>
#include <QImage>
#include <cstdio>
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
        } else if (name != "--seconds" && name != "--type") {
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

// The window of the row in a frame of the main frame, fed and grabbed; the exit code.
int Demonstrate(const Arguments& arguments)
{
    FakeRoot root;
    FakeEventLoader loader;
    CAppUserInterface services;
    root.eventLoader = &loader;
    root.userInterface = &services;
    SetZennorith(&root);
    std::vector<IVdrModule*> modules;
    for (const ModuleCreator& create : BuiltinModules()) {
        modules.push_back(create());
        modules.back()->Init(&root);
    }
    root.eventTypes.Finalise();
    RegisterDataWindows(root.viewClasses);

    const int row = root.viewClasses.FindByKey(arguments.key);
    int code = 1;
    if (row != 0 || arguments.key == "NULL") {
        RegisterChannelType(root.channelTypes, {"VIEWDEMO", "View demo", {}, 0, {arguments.key.c_str()}});
        root.channelTypes.Finalise();
        FakeVdb vdb(&root.dispatcher);
        root.vdb = &vdb;
        auto list = std::make_unique<CChannelsList>(&root, &vdb);
        vdb.channels = list.get();
        auto frame = std::make_unique<CMainFrame>();
        services.SetMainFrame(frame.get());
        frame->show();
        SOURCES none;
        CChannel* channel = list->CreateChannel("VIEWDEMO", none, arguments.key, {}, {}, {}, nullptr, 0, -1);
        channel->GetPageState().viewKind = row;
        auto* child = channel->ShowWindow(true) ? static_cast<CChildWnd*>(channel->GetFrame()) : nullptr;
        if (CBaseWnd* view = child ? child->GetView() : nullptr) {
            const CTimeValue start(2024, 5, 6, 12, 0, 0, 0);
            const char* lines[] = {"$HEHDT,123.4,T*2B", "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48",
                                   "$IIMWV,045.0,R,12.5,N,A*2D", "$SDDPT,12.3,0.5*5F",
                                   "$PXOVQ,290ACB000051*1A"};
            const std::unique_ptr<CEvent> play(CEvent::CEventCommand(start, START_PLAY));
            view->OnEvent(play.get());
            for (int i = 0; i < 5; ++i) {
                view->OnEvent(
                    Line(lines[i], start + CTimeValue::FromMilliseconds(std::int64_t(1000 * i))).get());
            }
            const std::unique_ptr<CEvent> stop(
                CEvent::CEventCommand(start + CTimeValue::FromMilliseconds(std::int64_t(5000)), STOP_PLAY));
            view->OnEvent(stop.get());
            // A size given is the window's own, which the frame then fits around.
            if (arguments.size.isValid()) {
                view->resize(arguments.size);
            }
            child->FitToView();
            QApplication::processEvents();
            code = view->grab().toImage().save(QString::fromLocal8Bit(arguments.out.c_str()), "PNG") ? 0 : 2;
        } else {
            std::fprintf(stderr, "znr_viewdemo: the row \"%s\" has no window\n", arguments.key.c_str());
        }
        list.reset();
        frame.reset();
        root.vdb = nullptr;
    } else {
        std::fprintf(stderr, "znr_viewdemo: no view-class row \"%s\"\n", arguments.key.c_str());
    }
    for (IVdrModule* module : modules) {
        module->Destroy();
    }
    SetZennorith(nullptr);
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
        std::fprintf(stderr, "usage: znr_viewdemo --key KEY --out FILE.png [--size WxH] [--recording DIR "
                             "[--seconds N] [--type CHANNELTYPE]]\n");
        return 2;
    }
    if (!arguments.recording.empty()) {
        std::fprintf(stderr,
                     "znr_viewdemo: --recording needs the VDB import, which this build does not have\n");
        return 2;
    }
    return Demonstrate(arguments);
}
