/*
 * Tests the module that joins a sine source and a cosine source into one channel of type AZIPOD.
 * Creating a channel adds message filter records that give the sources' events the module's own
 * sine and cosine types, and the channel listens at those retyped addresses; deleting it takes the
 * records and the channel away again. The first test registers the module on a bare root and
 * checks its tables, while the others use the fixture's open recording. They compare the number of
 * filter records before and after each step, so a record left behind or added twice shows up.
 */
#include "channels/channel.h"
#include "core/channel_types.h"
#include "core/cmd_ui.h"
#include "core/event_types.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "core/text_utils.h"
#include "core/view_classes.h"
#include "events/dispatcher.h"
#include "events/message_filter.h"
#include "events/src_event.h"
#include "modules/azipod/azipod_dialog_data.h"
#include "modules/azipod/module_azipod.h"
#include "root/zennorith.h"
#include "support/azipod_world.h"
#include "support/fake_root.h"
#include "support/scripted_module_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The Azipod recording open, with the module's dialog scripted.
class AzipodModule : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can use the pointers
        // below without checking them.
        ASSERT_TRUE(world.IsReady());
        root = world.root;
        module = world.module;
        sine = world.sine;
        cosine = world.cosine;
        dialog = std::make_unique<ScriptedModuleDialog<DlgManageAzipodData>>(*root->GetModuleDialogs(),
                                                                             "AZIPOD", kDlgManageAzipod);
    }

    // Reduces the module's list to its source pointers in the order given, so that a test can
    // compare it with a plain vector.
    std::vector<CESrc*> FreeSources() const
    {
        std::vector<CESrc*> sources;
        for (const SrcComboItem& item : module->GetFreeSources()) {
            sources.push_back(item.source);
        }
        return sources;
    }
    int RuleCount() const { return world.RuleCount(); }
    CSourceAddress Target(const CESrc* source, int eventType) const
    {
        // Only the event type changes: this is the address under which a source's events arrive
        // once a filter record has retyped them.
        CSourceAddress address = source->GetAddress();
        address.eventType = eventType;
        return address;
    }

    // Declared before the dialog and so destroyed after it, because the scripted dialog is built
    // on the module dialogs of this world's root.
    AzipodWorld world;
    CZennorith* root = nullptr;
    CModuleAzipod* module = nullptr;
    CESrc* sine = nullptr;
    CESrc* cosine = nullptr;
    std::unique_ptr<ScriptedModuleDialog<DlgManageAzipodData>> dialog;
};

TEST(AzipodModuleTypes, TheWindowKindsTheChannelTypeAndTheAngleTypesAreRegistered)
{
    FakeRoot root;
    // XDRG has to be registered before the module's Init, since both angle types are expected to
    // carry its id as their base type.
    CEventTypeRecord xdrg;
    xdrg.name = "XDRG";
    xdrg.valueKind = 2;
    const int base = root.eventTypes.Register(xdrg, false);
    CModuleAzipod module;
    ASSERT_TRUE(module.Init(&root));
    root.channelTypes.Finalise();
    EXPECT_EQ(root.FindModule("AZIPOD"), &module);
    EXPECT_STREQ(module.GetName(), "AZIPOD");
    EXPECT_EQ(module.GetConfigFiles(), "");
    EXPECT_FALSE(module.StoreConfiguration({}));

    const IViewClasses& views = root.viewClasses;
    const int angle = views.FindByKey("AZIPOD");
    const int extended = views.FindByKey("AZIPODFULL");
    ASSERT_NE(angle, 0);
    ASSERT_NE(extended, 0);
    // Naming std::pair in the first row fixes the element type of the list, and the second row's
    // braces convert to it.
    for (const auto& [row, caption] : {std::pair{angle, "Azipod angle"}, {extended, "Azipod extended"}}) {
        EXPECT_STREQ(views.GetCaption(row), caption);
        EXPECT_EQ(views.GetKind(row), VIEW_KIND_VALUE);
        EXPECT_FALSE(views.IsScaled(row));
        EXPECT_FALSE(views.HasNoZoom(row));
    }

    const IChannelTypes& types = root.channelTypes;
    const int type = types.FindType("AZIPOD");
    ASSERT_NE(type, 0);
    EXPECT_STREQ(types.GetDisplayName(type), "AZIPOD");
    EXPECT_EQ(types.GetKind(type), 2);
    EXPECT_EQ(types.GetGroupsText(type), "8,6,");
    // The three are the angle window, which is the default, the extended window and the TEXT view.
    EXPECT_EQ(types.GetViewCount(type), 3);
    EXPECT_EQ(types.GetDefaultView(type), angle);
    EXPECT_TRUE(types.SupportsView(type, extended));
    EXPECT_TRUE(types.SupportsView(type, views.FindByKey("TEXT")));
    EXPECT_EQ(types.GetFlagByte(type), 0);
    EXPECT_EQ(types.GetExtraValue(type), 0);
    const std::unique_ptr<CChannel> channel(types.CreateChannelObject(type));
    EXPECT_NE(channel, nullptr);

    for (const auto& [name, description, id] :
         {std::tuple{"AZIPOD_SIN", "Azipod SIN message", module.GetSinType()},
          {"AZIPOD_COS", "Azipod COS message", module.GetCosType()}}) {
        IEventTypes& events = root.eventTypes;
        EXPECT_EQ(events.FindByName(name), id);
        const CEventTypeRecord& record = *events.GetRecord(id);
        EXPECT_EQ(record.baseType, base);
        EXPECT_EQ(record.description, description);
        // The types decode nothing themselves; sources come to them through the filter records
        // that the tests below create.
        EXPECT_EQ(record.decode, nullptr);
        EXPECT_EQ(record.subName, nullptr);
        EXPECT_EQ(record.valueKind, 2);
        EXPECT_EQ(record.displayWidth, -1);
        EXPECT_EQ(record.decimals, 6);
        EXPECT_EQ(record.groups[0], 10);
        EXPECT_EQ(record.unit, 0);
        EXPECT_EQ(record.channelType, type);
        EXPECT_EQ(record.valueFormat, "");
        EXPECT_EQ(record.displayMask, "");
    }
}

TEST_F(AzipodModule, TheCommandIsEnabledExactlyWhileAVdbIsOpen)
{
    // The open round has to come first, because the recording stays closed after the second round.
    for (const bool open : {true, false}) {
        if (!open) {
            root->GetVdb()->Close();
        }
        CCmdUI state;
        // The state starts as the opposite of what is expected, so a handler that left it alone
        // would fail in both rounds.
        state.Enable(!open);
        module->OnUpdateCommandUI(32933, state);
        EXPECT_EQ(state.enabled, open);
        // 32700 is not the module's command, so its state must stay as it was set.
        CCmdUI other;
        other.Enable(true);
        module->OnUpdateCommandUI(32700, other);
        EXPECT_TRUE(other.enabled);
        module->OnCommand(32933);
        module->OnCommand(32700);
        // The count is one in both rounds: the open round shows the dialog for 32933 and not for
        // 32700, and the closed round adds nothing.
        EXPECT_EQ(dialog->shown.size(), 1u) << open;
    }
    // Without an open VDB the module lists nothing and creates nothing.
    EXPECT_TRUE(module->GetFreeSources().empty());
    EXPECT_TRUE(module->GetAzipodChannels().empty());
    EXPECT_EQ(module->CreateAzipodChannel(*sine, *cosine, "Pod"), nullptr);
}

TEST_F(AzipodModule, CreateRetypesBothSourcesAndTheSinesArriveWithTheirValues)
{
    EXPECT_EQ(FreeSources(), (std::vector<CESrc*>{sine, cosine}));
    const int rules = RuleCount();
    const int count = root->GetChannelsList()->GetCount();

    CChannel* channel = module->CreateAzipodChannel(*sine, *cosine, "Pod 1");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(root->GetChannelsList()->GetCount(), count + 1);
    EXPECT_EQ(channel->GetTypeName(), "AZIPOD");
    EXPECT_EQ(channel->GetName(), "Pod 1");
    EXPECT_EQ(channel->GetDefaultName(), "Pod 1");
    EXPECT_EQ(channel->GetPane(), 0);
    EXPECT_EQ(channel->GetGroupBits(), 0u);
    ASSERT_EQ(channel->GetEvents().size(), 2u);
    EXPECT_EQ(channel->GetEvents()[0]->GetAddress(), Target(sine, module->GetSinType()));
    EXPECT_EQ(channel->GetEvents()[1]->GetAddress(), Target(cosine, module->GetCosType()));
    EXPECT_EQ(RuleCount(), rules + 2);
    // The same variable is input and output of MapChannel: it goes in as the raw sine address and
    // comes back with the sine type.
    CSourceAddress mapped = sine->GetAddress();
    ASSERT_TRUE(root->GetMessageFilter()->MapChannel(mapped, mapped));
    EXPECT_EQ(mapped, Target(sine, module->GetSinType()));
    // A source that has a filter record is no longer offered for a new channel.
    EXPECT_TRUE(FreeSources().empty());
    EXPECT_EQ(module->GetAzipodChannels(), std::vector<CChannel*>{channel});

    const std::vector<FakeChannelWindows::Delivery> updates = world.Play(*channel);
    Strings sines;
    Strings cosines;
    for (const FakeChannelWindows::Delivery& update : updates) {
        if (update.address == Target(sine, module->GetSinType())) {
            sines.push_back(StringFormat("%.6f", update.Real()));
            // The index is size() - 1 because the line above has just added this reading. The real
            // must equal the parsed text exactly, not just to six decimals, and at() throws if
            // more sines arrive than were recorded.
            EXPECT_EQ(update.Real(), std::strtod(world.sines.at(sines.size() - 1).c_str(), nullptr));
        } else if (update.address == Target(cosine, module->GetCosType())) {
            cosines.push_back(StringFormat("%.6f", update.Real()));
        } else {
            // The channel has just these two addresses, so an update of another type would mean
            // that an event got through without being retyped.
            ADD_FAILURE() << "an update of type " << update.address.eventType;
        }
    }
    EXPECT_EQ(sines, world.sines);
    EXPECT_EQ(cosines, world.cosines);
}

TEST_F(AzipodModule, DeleteRemovesBothRecordsAndTheChannelAndFreesTheSources)
{
    const int rules = RuleCount();
    const int count = root->GetChannelsList()->GetCount();
    CChannel* channel = module->CreateAzipodChannel(*sine, *cosine, "Pod 1");
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(module->DeleteAzipodChannel(*channel));
    EXPECT_EQ(RuleCount(), rules);
    EXPECT_EQ(root->GetChannelsList()->GetCount(), count);
    EXPECT_TRUE(module->GetAzipodChannels().empty());
    EXPECT_EQ(FreeSources(), (std::vector<CESrc*>{sine, cosine}));
    CSourceAddress address = sine->GetAddress();
    // With the record gone, the filter no longer maps the raw address.
    EXPECT_FALSE(root->GetMessageFilter()->MapChannel(address, address));
}

TEST_F(AzipodModule, TheChannelAndItsRecordsComeBackWithTheSavedConfiguration)
{
    ASSERT_NE(module->CreateAzipodChannel(*sine, *cosine, "Pod 1"), nullptr);
    const int rules = RuleCount();
    IVdb& vdb = *root->GetVdb();
    ASSERT_TRUE(vdb.SaveConfiguration({}));
    // Read before Close, since the same VDB is selected again by this identifier.
    const std::string identifier = vdb.GetText3();
    vdb.Close();
    ASSERT_TRUE(root->SelectVdb(identifier));
    ASSERT_TRUE(root->GetVdb()->Open());
    EXPECT_EQ(RuleCount(), rules);
    const std::vector<CChannel*> channels = module->GetAzipodChannels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0]->GetName(), "Pod 1");
    ASSERT_EQ(channels[0]->GetEvents().size(), 2u);
    // The old pointer dates from before the VDB was closed, so the source is looked up again in
    // the reopened one.
    sine = AzipodWorld::Reading(*root, "Pod sin");
    ASSERT_NE(sine, nullptr);
    EXPECT_EQ(channels[0]->GetEvents()[0]->GetAddress(), Target(sine, module->GetSinType()));
    // Each recorded line pair gives one sine and one cosine update, hence twice the number of
    // sines.
    EXPECT_EQ(world.Play(*channels[0]).size(), 2 * world.sines.size());
}

TEST_F(AzipodModule, OneSourceForSineAndCosineAddsOneRecord)
{
    const int rules = RuleCount();
    CChannel* channel = module->CreateAzipodChannel(*sine, *sine, "Same");
    ASSERT_NE(channel, nullptr);
    // The first record already maps the source's address, so the second role adds none, and
    // deleting the channel has just this one to remove.
    EXPECT_EQ(RuleCount(), rules + 1);
    EXPECT_EQ(FreeSources(), std::vector<CESrc*>{cosine});
    ASSERT_TRUE(module->DeleteAzipodChannel(*channel));
    EXPECT_EQ(RuleCount(), rules);
}

TEST_F(AzipodModule, AMappedSourceKeepsItsRecordAndTheChannelIsStillMade)
{
    CSourceAddress elsewhere = sine->GetAddress();
    // A record made beforehand sends the sine to sub source 9 instead of to the module's type.
    elsewhere.subSource = 9;
    ASSERT_NE(root->GetMessageFilter()->Add(sine->GetAddress(), {}, elsewhere, {}), nullptr);
    // Counted after that record was added, so the one more expected below is the cosine's alone.
    const int rules = RuleCount();
    CChannel* channel = module->CreateAzipodChannel(*sine, *cosine, "Pod 1");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(RuleCount(), rules + 1);
    CSourceAddress mapped = sine->GetAddress();
    ASSERT_TRUE(root->GetMessageFilter()->MapChannel(mapped, mapped));
    // The earlier mapping wins: creating the channel neither replaces nor changes it.
    EXPECT_EQ(mapped, elsewhere);
}

TEST_F(AzipodModule, NoNameMakesNothingAndOnlyAChannelOfTwoSourcesIsDeleted)
{
    const int rules = RuleCount();
    const int count = root->GetChannelsList()->GetCount();
    EXPECT_EQ(module->CreateAzipodChannel(*sine, *cosine, ""), nullptr);
    EXPECT_EQ(RuleCount(), rules);
    EXPECT_EQ(root->GetChannelsList()->GetCount(), count);

    // One and three are the counts on either side of the two that a deletable channel has.
    for (const int sourceCount : {1, 3}) {
        SOURCES sources;
        for (int i = 0; i < sourceCount; ++i) {
            // Index 1 is the cosine and the others are the sine, so a count of 3 gives sine,
            // cosine, sine, all under the sine type.
            sources.AddTail(Target(i == 1 ? cosine : sine, module->GetSinType()));
        }
        // Both addresses are made known to the dispatcher before a channel is created on them.
        root->GetDispatcher()->GetOrCreateEventSource(Target(sine, module->GetSinType()));
        root->GetDispatcher()->GetOrCreateEventSource(Target(cosine, module->GetSinType()));
        CChannel* odd =
            root->GetChannelsList()->CreateChannel("AZIPOD", sources, "Odd", "Odd", {}, {}, nullptr, 0, 0);
        ASSERT_NE(odd, nullptr);
        EXPECT_FALSE(module->DeleteAzipodChannel(*odd)) << sourceCount;
        // The refused channel must still be listed, and the newest one comes last.
        EXPECT_EQ(module->GetAzipodChannels().back(), odd);
    }
}

} // namespace
