#include "app/builtin_modules.h"
#include "channels/channel.h"
#include "core/event_types.h"
#include "core/event_units.h"
#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/module_dialogs.h"
#include "core/view_classes.h"
#include "dialogs/modal_script.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "modules/retyper/module_retyper.h"
#include "modules/retyper/retyper_dialog_data.h"
#include "modules/retyper/ui/dlg_retyper_create.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "root/time_controller.h"
#include "root/zennorith.h"
#include "shell/command_map.h"
#include "shell/main_frame.h"
#include "shell/zennorith_app.h"
#include "support/expect_message_boxes.h"
#include "support/fake_clock.h"
#include "support/fake_user_interface.h"
#include "support/scripted_module_dialog.h"
#include "support/test_root.h"
#include "support/ui/importing_dialogs.h"
#include "support/ui/recording_wnd.h"

#include <QAction>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kSample =
    (std::filesystem::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal().string();

// The program's own application, root, modules, main frame, playback clock and module-dialog
// registration, with its configuration in a folder of the test's; the import dialog, the message
// boxes and the clock are the test's.
class RetyperRoad : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* folder : {"conf", "db", "tmp"}) {
            std::filesystem::create_directories(environment.Path(folder));
        }
        CProfile::WriteString("KOLT\\Global", "Config_Directory", environment.Path("conf"));
        CProfile::WriteString("KOLT\\Global", "DbStore_Directory", environment.Path("db"));
        CProfile::WriteString("KOLT\\Global", "Temp_Directory", environment.Path("tmp"));
        CZennorithApp::Parts parts = CZennorithApp::ProgramParts();
        parts.bindMessageTextLibrary = [] { return true; };
        parts.dialogs = &dialogs;
        app = std::make_unique<CZennorithApp>(std::move(parts));
        SetMessageBoxTarget(&boxes);
        ASSERT_TRUE(app->InitInstance());
        root = static_cast<CZennorith*>(app->GetRoot());
        frame = app->GetMainFrame();
        IViewClasses* views = root->GetViewClasses();
        for (int row = 0; row < views->GetCount(); ++row) {
            views->SetViewFactory(views->GetKey(row), [this](CChannel*, int, QWidget* parent) -> QWidget* {
                return new RecordingWnd(parent, received);
            });
        }
        auto* loader = dynamic_cast<ZNREventLoader*>(root->GetEventLoader());
        ASSERT_NE(loader, nullptr);
        loader->SetClock(clock);
    }
    void TearDown() override
    {
        if (app) {
            app->CloseVdb(CZennorithApp::kCloseDiscard);
            app->ExitInstance();
        }
    }

    bool ImportSample(DlgDatabaseImportData& data)
    {
        IVdbList& list = *root->GetVdbList();
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::string directory;
        if (!list.Read() || !CTimeIndexTable::FormatHourKey(kSample, first, last) ||
            !list.MakeVdbDirectoryName(directory) ||
            !list.ImportRecorderData("Sample", "three minutes", kSample, directory, directory, first, last,
                                     true, false)) {
            return false;
        }
        data.location = directory;
        data.name = "Sample";
        return true;
    }
    bool Enabled(int id)
    {
        frame->UpdateCommandUI();
        return frame->GetCommands().Action(id)->isEnabled();
    }
    void Play(int ticks)
    {
        received.clear();
        ASSERT_TRUE(Enabled(32776));
        frame->OnCommand(32776);
        auto* loader = static_cast<ZNREventLoader*>(root->GetEventLoader());
        for (int tick = 0; tick < ticks; ++tick) {
            clock.Advance(std::chrono::milliseconds(100));
            loader->OnTimer();
        }
        frame->OnCommand(32779);
    }
    // The type names of the events played at the source's place in the tree.
    std::vector<std::string> PlayedTypesAt(const CSourceAddress& source)
    {
        std::vector<std::string> names;
        for (const RecordingWnd::Received& event : received) {
            const CSourceAddress& address = event.address;
            if (event.command == UPDATE && address.mainSource == source.mainSource &&
                address.subSource == source.subSource && address.index == source.index) {
                const std::string name = root->GetEventTypes()->GetName(address.eventType);
                if (std::find(names.begin(), names.end(), name) == names.end()) {
                    names.push_back(name);
                }
            }
        }
        return names;
    }
    // The sample's first generic transducer reading that a channel shows.
    CESrc* GenericSource()
    {
        std::vector<CESrc*> sources;
        root->GetDispatcher()->CollectSourcesOfType(root->GetEventTypes()->FindByName("XDRG"), sources);
        const auto found = std::find_if(sources.begin(), sources.end(), [](const CESrc* source) {
            return source->GetAddress().mainSource == 1200 && !source->Channels().empty();
        });
        return found == sources.end() ? nullptr : *found;
    }
    // Whether the dialogs' source tree lists an event source of the type at the source's place.
    bool TreeListsTypeAt(const CSourceAddress& source, int eventType)
    {
        SrcItemTree tree;
        root->GetDispatcher()->FillSourceTree(tree, nullptr, 0);
        std::vector<const SrcTreeItem*> items{&tree};
        while (!items.empty()) {
            const SrcTreeItem* item = items.back();
            items.pop_back();
            if (item->data && item->data->GetKind() == CDispEl::KindEvent) {
                CSourceAddress address = static_cast<const CESrc*>(item->data)->GetAddress();
                if (address.eventType == eventType) {
                    address.eventType = source.eventType;
                    if (address == source) {
                        return true;
                    }
                }
            }
            for (const auto& child : item->children) {
                items.push_back(child.get());
            }
        }
        return false;
    }

    TestRootEnvironment environment;
    FakeUserInterface boxes;
    ImportingDialogs dialogs{[this](DlgDatabaseImportData& data) { return ImportSample(data); }};
    FakeClock clock;
    std::vector<RecordingWnd::Received> received;
    std::unique_ptr<CZennorithApp> app;
    CZennorith* root = nullptr;
    CMainFrame* frame = nullptr;
};

TEST_F(RetyperRoad, TheProgramRegistersTheRetypersDialogs)
{
    ASSERT_NE(root->FindModule("RETYPER"), nullptr);
    EXPECT_TRUE(root->GetModuleDialogs()->HasDialog("RETYPER", kDlgRetyperCreate));
    EXPECT_TRUE(root->GetModuleDialogs()->HasDialog("RETYPER", kDlgRetyperDelete));

    // The command shows the program's own dialog over the open VDB; cancelled, it changes nothing.
    frame->OnCommand(32788);
    ASSERT_TRUE(root->GetVdb()->IsOpen());
    const int types = root->GetEventTypes()->GetCount();
    CModalScript script;
    script.Then("311", [](QDialog& dialog) {
        EXPECT_NE(qobject_cast<CDlgRetyperCreate*>(&dialog), nullptr);
        EXPECT_GT(static_cast<CDlgRetyperCreate&>(dialog).Item<QTreeWidget>(1070)->topLevelItemCount(), 0);
        dialog.reject();
    });
    frame->OnCommand(32700);
    EXPECT_TRUE(script.Done());
    script.Then("312", [](QDialog& dialog) { dialog.reject(); });
    frame->OnCommand(32701);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(root->GetEventTypes()->GetCount(), types);
}

TEST_F(RetyperRoad, RetypeAGenericReadingPlayItUndoItAndFindTheTypeAtTheNextStart)
{
    const ExpectMessageBoxes expectBoxes;
    EXPECT_FALSE(Enabled(32700));
    EXPECT_FALSE(Enabled(32701));
    frame->OnCommand(32788);
    ASSERT_TRUE(root->GetVdb()->IsOpen());
    EXPECT_TRUE(Enabled(32700));
    EXPECT_TRUE(Enabled(32701));

    ScriptedModuleDialog<DlgRetyperCreateData> create(*root->GetModuleDialogs(), "RETYPER",
                                                      kDlgRetyperCreate);
    ScriptedModuleDialog<DlgRetyperDeleteData> undo(*root->GetModuleDialogs(), "RETYPER", kDlgRetyperDelete);
    CESrc* generic = GenericSource();
    ASSERT_NE(generic, nullptr);
    const CSourceAddress source = generic->GetAddress();
    // The default configuration binds the source in both panes; the left one is shown.
    int windows = 0;
    for (ISourceChannel* channel : generic->Channels()) {
        auto* shown = dynamic_cast<CChannel*>(channel);
        ASSERT_NE(shown, nullptr);
        shown->ShowWindow(true);
        windows += shown->IsWindowOpen() ? 1 : 0;
    }
    ASSERT_EQ(windows, 1);
    ASSERT_NO_FATAL_FAILURE(Play(30));
    EXPECT_EQ(PlayedTypesAt(source), std::vector<std::string>{"XDRG"});

    create.Answer(IDOK, {source, "Lube oil pressure", UNIT_BARS});
    frame->OnCommand(32700);
    ASSERT_EQ(create.shown.size(), 1u);
    auto* module = dynamic_cast<CModuleRetyper*>(root->FindModule("RETYPER"));
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(module->GetRetypedTypes().size(), 1u);
    const int type = module->GetRetypedTypes()[0];
    IEventTypes& types = *root->GetEventTypes();
    const std::string name = types.GetName(type);
    EXPECT_TRUE(name.starts_with("RT_")) << name;
    EXPECT_TRUE(TreeListsTypeAt(source, type));
    EXPECT_FALSE(TreeListsTypeAt(source, source.eventType));

    ASSERT_NO_FATAL_FAILURE(Play(30));
    EXPECT_EQ(PlayedTypesAt(source), std::vector<std::string>{name});
    EXPECT_STREQ(types.GetDescription(type), "Lube oil pressure");
    EXPECT_STREQ(types.GetUnitCodeOf(type), "BARS");
    EXPECT_STREQ(types.GetUnitSymbolOf(type), "bar");

    CSourceAddress target = source;
    target.eventType = type;
    undo.Answer(IDOK, {source, target});
    frame->OnCommand(32701);
    ASSERT_EQ(undo.shown.size(), 1u);
    EXPECT_TRUE(TreeListsTypeAt(source, source.eventType));
    EXPECT_FALSE(TreeListsTypeAt(source, type));
    ASSERT_NO_FATAL_FAILURE(Play(30));
    EXPECT_EQ(PlayedTypesAt(source), std::vector<std::string>{"XDRG"});

    boxes.answers = {IDNO};
    frame->OnCommand(32787);
    EXPECT_FALSE(root->GetVdb()->IsOpen());
    EXPECT_FALSE(Enabled(32700));
    EXPECT_FALSE(Enabled(32701));
    app->ExitInstance();
    app.reset();

    // The undone type stays in the file, so a new root on the same configuration registers it.
    CTimeController timeController;
    CZennorith next(&boxes, &timeController, BuiltinModules());
    ASSERT_TRUE(next.Init());
    EXPECT_EQ(next.GetConfigDirectory(), environment.Path("conf"));
    const int again = next.GetEventTypes()->FindByName(name);
    ASSERT_NE(again, 0);
    EXPECT_STREQ(next.GetEventTypes()->GetDescription(again), "Lube oil pressure");
    EXPECT_STREQ(next.GetEventTypes()->GetUnitCodeOf(again), "BARS");
}

} // namespace
