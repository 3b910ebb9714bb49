/*
 * Runs the retyper's commands inside a full application root with the sample recording open. The
 * create command registers a copy of a source's event type, adds a filter rule from the old
 * address to the new one and moves the channels across; the undo command takes back the rule and
 * the move but keeps the type. Scripted dialogs supply the answers and record each showing.
 * Decode() sends one recorded line through an event queue, which shows the rules at work on new
 * data. Tests that need no recording use a RetyperWorld instead.
 */
#include "app/builtin_modules.h"
#include "core/cmd_ui.h"
#include "core/event_units.h"
#include "core/ivdb.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_groups.h"
#include "events/event_queue.h"
#include "events/message_filter.h"
#include "events/src_event.h"
#include "modules/retyper/retyper_dialog_data.h"
#include "platform/profile.h"
#include "retyper_world.h"
#include "support/imported_recording.h"
#include "support/scripted_module_dialog.h"
#include "support/test_root.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kSample =
    (std::filesystem::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal().string();
// A generic transducer reading as the sample records it: main 1200, sub 1, index "Generic data".
constexpr const char* kGenericLine = "13,0,1200,1,ASXDR,G,1953.917,,Generic data";

// The retyper in a configuration directory of the test's. OpenSample gives it the real root and
// modules with the sample recording open, and scripts its dialogs.
class RetyperModule : public testing::Test
{
protected:
    // Returns void because the ASSERT macros need that. A failed ASSERT leaves only this method,
    // so callers wrap the call in ASSERT_NO_FATAL_FAILURE; otherwise they would go on with null
    // pointers.
    void OpenSample()
    {
        world = ImportAndOpen(kSample);
        ASSERT_NE(world, nullptr);
        root = world->root.get();
        root->SetConfigDirectory(conf.path().toStdString());
        module = dynamic_cast<CModuleRetyper*>(root->FindModule("RETYPER"));
        ASSERT_NE(module, nullptr);
        create = std::make_unique<ScriptedModuleDialog<DlgRetyperCreateData>>(*root->GetModuleDialogs(),
                                                                              "RETYPER", kDlgRetyperCreate);
        undo = std::make_unique<ScriptedModuleDialog<DlgRetyperDeleteData>>(*root->GetModuleDialogs(),
                                                                            "RETYPER", kDlgRetyperDelete);
    }

    // The events one recorded line becomes, each as its address and type name.
    std::vector<std::pair<CSourceAddress, std::string>> Decode(const char* line)
    {
        CEventQueue queue;
        queue.AddLine(line);
        queue.Resolve();
        std::vector<std::pair<CSourceAddress, std::string>> events;
        // RemoveHead() hands the event over. The body copies the address and the name first, then
        // the loop's last expression deletes the event before the next one is fetched.
        for (CEvent* event = nullptr; queue.RemoveHead(event); delete event) {
            events.emplace_back(event->address, root->GetEventTypes()->GetName(event->address.eventType));
        }
        return events;
    }
    // The address of the generic reading of the sample's line.
    CSourceAddress GenericSource()
    {
        const int xdrg = root->GetEventTypes()->FindByName("XDRG");
        for (const auto& [address, name] : Decode(kGenericLine)) {
            if (address.eventType == xdrg) {
                return address;
            }
        }
        // ADD_FAILURE marks the test as failed but does not leave the method, so a default address
        // is still returned.
        ADD_FAILURE() << "no XDRG event";
        return {};
    }
    std::vector<std::string> TypeNames(const char* line)
    {
        std::vector<std::string> names;
        for (const auto& event : Decode(line)) {
            names.push_back(event.second);
        }
        return names;
    }
    int RuleCount() const
    {
        int count = 0;
        const CMessageFilter* filter = root->GetMessageFilter();
        // GetNext() moves p on to the following rule and p turns false after the last one, so
        // ++count runs once for each rule.
        for (CMessageFilter::Position p = filter->GetHeadPosition(); p; ++count) {
            CSourceAddress source;
            CSourceAddress target;
            filter->GetNext(p, source, target);
        }
        return count;
    }

    QTemporaryDir conf;
    std::unique_ptr<TestRoot> world;
    CZennorith* root = nullptr;
    CModuleRetyper* module = nullptr;
    std::unique_ptr<ScriptedModuleDialog<DlgRetyperCreateData>> create;
    std::unique_ptr<ScriptedModuleDialog<DlgRetyperDeleteData>> undo;
};

TEST_F(RetyperModule, RegisterEventRefusesWhatItCannotCopy)
{
    // This local world hides the fixture's member of the same name, which stays null because
    // OpenSample() is not called.
    RetyperWorld world(conf.path().toStdString());
    const int base = world.Types().FindByName("XDRG");
    const int count = world.Types().GetCount();
    struct Case
    {
        int base;
        int unit;
    };
    // Type ids count from 0, so count itself is one past the last, and 0 is refused as a base too.
    // Units 0 and CEventUnits::Count are the values just outside the accepted range. A refusal
    // returns 0 and has to leave both the type table and the list unchanged.
    for (const Case c : {Case{0, UNIT_BARS}, Case{-1, UNIT_BARS}, Case{count, UNIT_BARS}, Case{base, 0},
                         Case{base, -1}, Case{base, CEventUnits::Count}}) {
        EXPECT_EQ(world.module.RegisterEvent(c.base, "d", c.unit, {}), 0) << c.base << " " << c.unit;
    }
    EXPECT_EQ(world.module.AddRetypedEvent("NOSUCH", "d", "BARS", "A"), 0);
    EXPECT_EQ(world.module.AddRetypedEvent("XDRG", "d", "bars", "A"), 0);
    EXPECT_EQ(world.module.AddRetypedEvent("XDRG", "d", "UND", "A"), 0);
    EXPECT_TRUE(world.module.GetRetypedTypes().empty());
    EXPECT_EQ(world.Types().GetCount(), count);

    // An empty description is a description.
    const int id = world.module.RegisterEvent(base, "", UNIT_KNOT, {});
    ASSERT_NE(id, 0);
    EXPECT_EQ(world.Listed().size(), 1u);
    EXPECT_STREQ(world.Types().GetDescription(id), "");
    // A name that is there already gives that type unchanged, listed once more.
    EXPECT_EQ(world.module.RegisterEvent(world.Types().FindByName("XDRV"), "other", UNIT_VOLTS,
                                         world.Types().GetName(id)),
              id);
    // The list holds one entry for each successful call, not for each type, so the same id stands
    // in it twice. The base remains XDRG although the second call asked for XDRV.
    EXPECT_EQ(world.module.GetRetypedTypes(), (std::vector<int>{id, id}));
    EXPECT_EQ(world.Types().GetBaseType(id), base);
}

TEST_F(RetyperModule, BothCommandsAreEnabledExactlyWhileAVdbIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    // The order matters: the VDB is closed in the second pass and stays closed for the command
    // calls after the loop.
    for (const bool open : {true, false}) {
        if (!open) {
            root->GetVdb()->Close();
        }
        for (const int id : {32700, 32701}) {
            CCmdUI state;
            // Starts from the opposite of the expected state, so a handler that does nothing would
            // fail. The unrelated id 32933 below is tried with both states and has to keep each.
            state.Enable(!open);
            module->OnUpdateCommandUI(id, state);
            EXPECT_EQ(state.enabled, open) << id;
        }
        for (const bool before : {false, true}) {
            CCmdUI other;
            other.Enable(before);
            module->OnUpdateCommandUI(32933, other);
            EXPECT_EQ(other.enabled, before);
        }
    }
    // Without a VDB the commands show no dialog.
    module->OnCommand(32700);
    module->OnCommand(32701);
    EXPECT_TRUE(create->shown.empty());
    EXPECT_TRUE(undo->shown.empty());
}

TEST_F(RetyperModule, CreateGivesTheSourceANewTypeAndUndoGivesItBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    const CSourceAddress source = GenericSource();
    CDispatcher& dispatcher = *root->GetDispatcher();
    CESrc* old = dispatcher.FindEventSource(source);
    ASSERT_NE(old, nullptr);
    // A copy, since the command empties the old source's own list. It is compared with the new
    // source after creating and with the old one after the undo.
    const std::vector<ISourceChannel*> channels = old->Channels();
    ASSERT_FALSE(channels.empty());
    const int rules = RuleCount();

    create->Answer(IDOK, {source, "Lube oil pressure", UNIT_BARS});
    module->OnCommand(32700);
    ASSERT_EQ(create->shown.size(), 1u);
    ASSERT_EQ(module->GetRetypedTypes().size(), 1u);
    const int type = module->GetRetypedTypes()[0];
    IEventTypes& types = *root->GetEventTypes();
    const std::string name = types.GetName(type);
    EXPECT_TRUE(name.starts_with("RT_")) << name;
    EXPECT_STREQ(types.GetDescription(type), "Lube oil pressure");
    EXPECT_STREQ(types.GetUnitCodeOf(type), "BARS");
    EXPECT_EQ(types.GetBaseType(type), source.eventType);

    // Old and new source differ in the event type alone; main, sub and index stay the same.
    CSourceAddress target = source;
    target.eventType = type;
    EXPECT_EQ(RuleCount(), rules + 1);
    CSourceAddress mapped = source;
    EXPECT_TRUE(root->GetMessageFilter()->MapChannel(source, mapped));
    EXPECT_EQ(mapped, target);
    CESrc* moved = dispatcher.FindEventSource(target);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Channels(), channels);
    EXPECT_FALSE(moved->IsHidden());
    EXPECT_TRUE(old->IsHidden());
    EXPECT_TRUE(old->Channels().empty());
    const CEGSrc* group = root->GetEventGroups()->FindGroup(GROUP_OTHER_EVENTS);
    ASSERT_NE(group, nullptr);
    EXPECT_NE(group->FindType(type), nullptr);
    // The reading now carries the new type, while the event for the whole sentence keeps XDR: the
    // rule covers one address, not the line.
    EXPECT_EQ(TypeNames(kGenericLine), (std::vector<std::string>{name, "XDR"}));

    // The undo dialog's answer is the pair that makes up the rule, the original address first and
    // the retyped one second.
    undo->Answer(IDOK, {source, target});
    module->OnCommand(32701);
    ASSERT_EQ(undo->shown.size(), 1u);
    EXPECT_EQ(RuleCount(), rules);
    EXPECT_FALSE(old->IsHidden());
    EXPECT_EQ(old->Channels(), channels);
    EXPECT_TRUE(moved->IsHidden());
    EXPECT_EQ(TypeNames(kGenericLine), (std::vector<std::string>{"XDRG", "XDR"}));
    // The type stays registered and listed, so the file keeps it and the next start registers it.
    EXPECT_EQ(module->GetRetypedTypes(), std::vector<int>{type});
    EXPECT_EQ(types.FindByName(name), type);
    // The test calls no save itself, so the configuration has to be on disk once the root is gone.
    // After this, root, module, types and the source pointers are no longer valid; name is a
    // string copy and still is.
    world.reset();

    TestRoot next(BuiltinModules());
    // The directory has to be set before Init(), which starts the modules and with them the
    // reading of the retyper's file.
    CProfile::WriteString("KOLT\\Global", "Config_Directory", conf.path().toStdString());
    ASSERT_TRUE(next->Init());
    // The type is looked up by name, because the id it had in the first root need not be the same
    // in this one.
    const int again = next->GetEventTypes()->FindByName(name);
    ASSERT_NE(again, 0);
    EXPECT_STREQ(next->GetEventTypes()->GetDescription(again), "Lube oil pressure");
    auto* nextModule = dynamic_cast<CModuleRetyper*>(next->FindModule("RETYPER"));
    ASSERT_NE(nextModule, nullptr);
    EXPECT_TRUE(nextModule->IsRetypedType(again));
}

TEST_F(RetyperModule, CancelledDialogsChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    const CSourceAddress source = GenericSource();
    const int rules = RuleCount();
    const int count = root->GetEventTypes()->GetCount();
    // No answer was scripted, so each dialog is shown once and counts as cancelled.
    module->OnCommand(32700);
    module->OnCommand(32701);
    EXPECT_EQ(create->shown.size(), 1u);
    EXPECT_EQ(undo->shown.size(), 1u);
    EXPECT_TRUE(module->GetRetypedTypes().empty());
    EXPECT_EQ(root->GetEventTypes()->GetCount(), count);
    EXPECT_EQ(RuleCount(), rules);
    EXPECT_FALSE(root->GetDispatcher()->FindEventSource(source)->IsHidden());
}

TEST_F(RetyperModule, ASourceTheFilterMapsAlreadyIsNotRetyped)
{
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    const CSourceAddress source = GenericSource();
    // The answers are used in order, one for each showing. Both name the same source, which is
    // already mapped when the second one is given.
    create->Answer(IDOK, {source, "first", UNIT_BARS});
    create->Answer(IDOK, {source, "second", UNIT_VOLTS});
    module->OnCommand(32700);
    const int rules = RuleCount();
    const int count = root->GetEventTypes()->GetCount();
    CSourceAddress target = source;
    target.eventType = module->GetRetypedTypes().at(0);
    const std::vector<ISourceChannel*> channels = root->GetDispatcher()->FindEventSource(target)->Channels();

    // The dialog still appears, so the refusal comes after its answer. It has to come before a
    // type is registered, or "second" would be left in the type table and the list without a rule.
    module->OnCommand(32700);
    EXPECT_EQ(create->shown.size(), 2u);
    EXPECT_EQ(module->GetRetypedTypes().size(), 1u);
    EXPECT_EQ(root->GetEventTypes()->GetCount(), count);
    EXPECT_EQ(RuleCount(), rules);
    EXPECT_EQ(root->GetDispatcher()->FindEventSource(target)->Channels(), channels);
    EXPECT_EQ(TypeNames(kGenericLine),
              (std::vector<std::string>{root->GetEventTypes()->GetName(target.eventType), "XDR"}));
}

} // namespace
