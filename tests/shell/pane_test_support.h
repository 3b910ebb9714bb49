#pragma once

#include "channels/channel.h"
#include "channels/channels_list.h"
#include "core/channel_types.h"
#include "core/sources.h"
#include "frame_test_support.h"
#include "shell/app/app_user_interface.h"
#include "shell/frame/child_wnd.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/main_view.h"
#include "shell/frame/sub_main_view.h"
#include "support/fake_user_interface.h"
#include "support/ui/fake_dialogs.h"
#include "support/ui/test_data_wnd.h"

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

// The real main frame over an open VDB whose channel list is the real one, with channel types that
// show the test windows:
//   "VIEWS"     Text (the default), Graph, Multy channels graph view, Picture, and "MAP" (a map
//               window kind of the test's own)
//   "PICTURES"  Picture only
//   "COMPOSITE" Composite display only
// Text windows are FakeTextWnd, graph windows FakeGraphWnd, multi-trace graph windows
// FakeMultyGraphWnd, map windows FakeMapWnd, the others TestDataWnd, each made from `script`.
// Message boxes take their answers from `boxes`, dialogs from `dialogs`; the page calls of the
// root's services reach the frame.
class PaneTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        vdb.open = true;
        root.viewClasses.RegisterViewClass({0, "MAP", "Map", true, VIEW_KIND_MAP, false});
        RegisterChannelType(root.channelTypes,
                            {"VIEWS", "Views", {}, 0, {"TEXT", "GRAPH", "MULTY_G", "PICTURE", "MAP"}});
        RegisterChannelType(root.channelTypes, {"PICTURES", "Pictures", {}, 0, {"PICTURE"}});
        RegisterChannelType(root.channelTypes, {"COMPOSITE", "Composite", {}, 0, {"CONNING"}});
        root.channelTypes.Finalise();
        Factory<FakeTextWnd>("TEXT");
        Factory<FakeGraphWnd>("GRAPH");
        Factory<FakeMultyGraphWnd>("MULTY_G");
        Factory<FakeMapWnd>("MAP");
        Factory<TestDataWnd>("PICTURE");
        Factory<TestDataWnd>("CONNING");
        list = std::make_unique<CChannelsList>(&root, &vdb);
        vdb.channels = list.get();
        frame = std::make_unique<CMainFrame>();
        services.SetMainFrame(frame.get());
        root.userInterface = &services;
        frame->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The channels let go of their frames first, as a closing VDB does.
        list.reset();
        vdb.channels = nullptr;
        root.userInterface = nullptr;
        frame.reset();
        FrameTest::TearDown();
    }

    template <typename Window> void Factory(const std::string& key)
    {
        root.viewClasses.SetViewFactory(key, [this](CChannel*, int, QWidget* parent) -> QWidget* {
            if (refuseWindows) {
                return nullptr;
            }
            auto* window = new Window(parent, script);
            made.push_back(window);
            return window;
        });
    }

    CChannel* Make(const std::string& type, const std::string& name, int pane = 0)
    {
        SOURCES none;
        return list->CreateChannel(type, none, name, {}, {}, {}, nullptr, pane, -1);
    }
    // The channel's window opened with its caption as asked; null when none opened.
    CChildWnd* Open(CChannel* channel, bool caption = true)
    {
        channel->GetPageState().captionShown = caption;
        channel->ShowWindow(true);
        return static_cast<CChildWnd*>(channel->GetFrame());
    }
    static TestDataWnd* ViewOf(const CChildWnd* child) { return static_cast<TestDataWnd*>(child->GetView()); }
    int Kind(const char* key) const { return root.viewClasses.FindByKey(key); }

    DataWindowScript script;
    bool refuseWindows = false;
    std::vector<TestDataWnd*> made;
    FakeUserInterface boxes;
    FakeDialogs dialogs;
    CAppUserInterface services;
    std::unique_ptr<CChannelsList> list;
    std::unique_ptr<CMainFrame> frame;
};
