/*
 * Runs the retyper inside the whole program: commands go to the main frame, scripted dialogs
 * supply the answers, and the played events are checked in received. The fixture starts the
 * program before each test and stops it afterwards, and its helpers play the sample, collect type
 * names and search the source tree. The long test depends on its order: import, show a channel,
 * play, retype, undo, close, then start a second root on the same configuration directory.
 */
#include "app/builtin_modules.h"
#include "channels/channel.h"
#include "core/event_types.h"
#include "core/event_units.h"
#include "core/ivdb.h"
#include "core/module_dialogs.h"
#include "dialogs/modal_script.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "modules/retyper/module_retyper.h"
#include "modules/retyper/retyper_dialog_data.h"
#include "modules/retyper/ui/dlg_retyper_create.h"
#include "root/time_controller.h"
#include "root/zennorith.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "support/expect_message_boxes.h"
#include "support/scripted_module_dialog.h"
#include "support/ui/program_on_sample.h"

#include <QAction>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The program with the retyper, its directories the test's; the import command imports the sample.
class RetyperRoad : public testing::Test, protected ProgramOnSample
{
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    void TearDown() override { Stop(); }

    bool Enabled(int id)
    {
        // The command states are refreshed first, so the answer reflects the program as it is now
        // and not as it was at the last refresh.
        frame->UpdateCommandUI();
        return frame->GetCommands().Action(id)->isEnabled();
    }
    void Play(int ticks)
    {
        // Earlier events are dropped, so PlayedTypesAt sees this run alone. A failed ASSERT below
        // only returns from Play, which is why callers wrap the call in ASSERT_NO_FATAL_FAILURE to
        // stop the test too.
        received.clear();
        ASSERT_TRUE(Enabled(32776));
        frame->OnCommand(32776);
        Tick(ticks);
        frame->OnCommand(32779);
    }
    // The type names of the events played at the source's place in the tree.
    std::vector<std::string> PlayedTypesAt(const CSourceAddress& source)
    {
        std::vector<std::string> names;
        for (const RecordingWnd::Received& event : received) {
            const CSourceAddress& address = event.address;
            // The event type is left out of the comparison because retyping changes just that
            // part. One source address therefore finds the readings under the old type as well as
            // the new one.
            if (event.command == UPDATE && address.mainSource == source.mainSource &&
                address.subSource == source.subSource && address.index == source.index) {
                const std::string name = root->GetEventTypes()->GetName(address.eventType);
                // Repeats are dropped, so a run with one type gives a single name however many
                // readings arrive. A run that mixed both types would give two names and fail the
                // comparison with a list of one.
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
        // A source without channels is passed over, since the test needs a window to show it. With
        // no match the result is null, which the caller must check.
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
        // The tree is walked with an explicit stack. The pointers refer into tree, which outlives
        // the loop, and an item may have no data, so that is tested before its kind is asked.
        std::vector<const SrcTreeItem*> items{&tree};
        while (!items.empty()) {
            const SrcTreeItem* item = items.back();
            items.pop_back();
            if (item->data && item->data->GetKind() == CDispEl::KindEvent) {
                CSourceAddress address = static_cast<const CESrc*>(item->data)->GetAddress();
                if (address.eventType == eventType) {
                    // The type has already matched, so the copy takes over the source's own type
                    // and the equality below compares the place alone.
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
};

TEST_F(RetyperRoad, TheProgramRegistersTheRetypersDialogs)
{
    ASSERT_NE(root->FindModule("RETYPER"), nullptr);
    EXPECT_TRUE(root->GetModuleDialogs()->HasDialog("RETYPER", kDlgRetyperCreate));
    EXPECT_TRUE(root->GetModuleDialogs()->HasDialog("RETYPER", kDlgRetyperDelete));

    // The command shows the program's own dialog over the open VDB; cancelled, it changes nothing.
    frame->OnCommand(32788);
    ASSERT_TRUE(root->GetVdb()->IsOpen());
    // The count is taken after the import, so the comparison at the end covers just the two
    // cancelled dialogs.
    const int types = root->GetEventTypes()->GetCount();
    CModalScript script;
    // The handler is queued before the command, because the modal dialog is shown and closed while
    // OnCommand runs. Done then tells that the dialog with this id really appeared.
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

    // Both scripted dialogs are in place before the first retyper command. Each one returns the
    // data given to Answer and records in shown that it was asked for.
    ScriptedModuleDialog<DlgRetyperCreateData> create(*root->GetModuleDialogs(), "RETYPER",
                                                      kDlgRetyperCreate);
    ScriptedModuleDialog<DlgRetyperDeleteData> undo(*root->GetModuleDialogs(), "RETYPER", kDlgRetyperDelete);
    CESrc* generic = GenericSource();
    ASSERT_NE(generic, nullptr);
    // The address is copied, so the checks after retyping and undoing do not depend on the CESrc
    // object.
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
    // The module picks the new type's name and number. The test fixes just the RT_ prefix and
    // reads the rest back from the module.
    const int type = module->GetRetypedTypes()[0];
    IEventTypes& types = *root->GetEventTypes();
    const std::string name = types.GetName(type);
    EXPECT_TRUE(name.starts_with("RT_")) << name;
    // Retyping replaces the entry in the tree: the new type is listed at the place and the generic
    // one no longer is. The undo further down must turn both results round.
    EXPECT_TRUE(TreeListsTypeAt(source, type));
    EXPECT_FALSE(TreeListsTypeAt(source, source.eventType));

    ASSERT_NO_FATAL_FAILURE(Play(30));
    EXPECT_EQ(PlayedTypesAt(source), std::vector<std::string>{name});
    EXPECT_STREQ(types.GetDescription(type), "Lube oil pressure");
    EXPECT_STREQ(types.GetUnitCodeOf(type), "BARS");
    EXPECT_STREQ(types.GetUnitSymbolOf(type), "bar");

    // The undo answer is a pair of addresses for one place, the first with the generic type and
    // the second with the new type.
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
    // The first root is shut down before a second one uses the same configuration. TearDown calls
    // Stop once more, so Stop has to tolerate a repeated call.
    Stop();

    // The undone type stays in the file, so a new root on the same configuration registers it.
    CTimeController timeController;
    CZennorith next(&boxes, &timeController, BuiltinModules());
    ASSERT_TRUE(next.Init());
    EXPECT_EQ(next.GetConfigDirectory(), environment.Path("conf"));
    // The type is looked up by name, as its number in the new root need not be the one it had in
    // the first.
    const int again = next.GetEventTypes()->FindByName(name);
    ASSERT_NE(again, 0);
    EXPECT_STREQ(next.GetEventTypes()->GetDescription(again), "Lube oil pressure");
    EXPECT_STREQ(next.GetEventTypes()->GetUnitCodeOf(again), "BARS");
}

} // namespace
