/*
 * Builds an "AZIPOD" channel from two "XDRG" sources by configuration alone: the module registers
 * its types once, then edits the message filter and the channel list whenever the dialog asks. The
 * filter links the steps. Creation adds a record from each reading to a retyped address,
 * GetFreeSources follows those records forward to see what is taken, and DeleteAzipodChannel
 * follows them backward to remove them. The two event types come from RegisterTypes, so Init has
 * to run before a channel is created.
 */
#include "modules/azipod/module_azipod.h"

#include "channels/channel.h"
#include "core/channel_types.h"
#include "core/cmd_ui.h"
#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "core/module_dialogs.h"
#include "core/sources.h"
#include "core/view_classes.h"
#include "events/dispatcher.h"
#include "events/event_groups.h"
#include "events/message_filter.h"
#include "events/src_event.h"
#include "modules/azipod/azipod_dialog_data.h"

#include <algorithm>

namespace {

// The sine and cosine types differ only in name and description; both hold doubles, derive from
// the same base and belong to the given channel type.
int RegisterAngleType(IEventTypes& types, const char* name, const char* description, int base,
                      int channelType)
{
    CEventTypeRecord record;
    record.baseType = base;
    record.valueKind = VALUE_DBL;
    record.displayWidth = -1;
    record.decimals = 6;
    record.groups = {GROUP_OTHER_EVENTS, 0, 0};
    record.name = name;
    record.description = description;
    record.channelType = channelType;
    return types.Register(record, false);
}

// Copies the address and replaces only the event type, so the rest of the target address equals
// that of the reading.
CSourceAddress Retyped(const CESrc& source, int eventType)
{
    CSourceAddress address = source.GetAddress();
    address.eventType = eventType;
    return address;
}

} // namespace

bool CModuleAzipod::Init(IZennorith* root)
{
    m_root = root;
    RegisterTypes();
    return true;
}

void CModuleAzipod::RegisterTypes()
{
    // The module is registered before the registries are tested, so it is known to the root even
    // when one of them is absent; the two event types then stay 0.
    m_root->RegisterModule(GetName(), this);
    IViewClasses* views = m_root->GetViewClasses();
    IChannelTypes* channelTypes = m_root->GetChannelTypes();
    IEventTypes* eventTypes = m_root->GetEventTypes();
    if (!views || !channelTypes || !eventTypes) {
        return;
    }
    views->RegisterViewClass({0, "AZIPOD", "Azipod angle", false, VIEW_KIND_VALUE, false});
    views->RegisterViewClass({0, "AZIPODFULL", "Azipod extended", false, VIEW_KIND_VALUE, false});
    // The channel type comes first because its number goes into both event type records below.
    const int channelType = RegisterChannelType(
        *channelTypes, {kChannelType, "AZIPOD", {"PROP", "OTHE"}, 2, {"AZIPOD", "AZIPODFULL", "TEXT"}});
    const int base = eventTypes->FindByName("XDRG");
    m_sinType = RegisterAngleType(*eventTypes, "AZIPOD_SIN", "Azipod SIN message", base, channelType);
    m_cosType = RegisterAngleType(*eventTypes, "AZIPOD_COS", "Azipod COS message", base, channelType);
}

bool CModuleAzipod::StoreConfiguration(const std::string&)
{
    return false;
}

void CModuleAzipod::OnCommand(int id)
{
    // Repeats the test of OnUpdateCommandUI, so a command that arrives while no VDB is open does
    // nothing.
    if (id == kChannelsCommand && IsVdbOpen()) {
        DlgManageAzipodData data;
        RunModuleDialog(*m_root, *this, kDlgManageAzipod, data);
    }
}

void CModuleAzipod::OnUpdateCommandUI(int id, CCmdUI& state)
{
    if (id == kChannelsCommand) {
        state.Enable(IsVdbOpen());
    }
}

std::vector<SrcComboItem> CModuleAzipod::GetFreeSources() const
{
    // IsVdbOpen is true only with a root, which is why m_root is used below without a test of its
    // own.
    if (!IsVdbOpen()) {
        return {};
    }
    const CDispatcher* dispatcher = m_root->GetDispatcher();
    const CMessageFilter* filter = m_root->GetMessageFilter();
    const IEventTypes* types = m_root->GetEventTypes();
    if (!dispatcher || !filter || !types) {
        return {};
    }
    std::vector<SrcComboItem> items = dispatcher->FillComboByType(types->FindByName("XDRG"));
    // The address goes in as the source and comes back as the target of its mapping. A source is
    // dropped only when it is mapped and the target is shown by an "AZIPOD" channel; one that is
    // mapped elsewhere stays in the list.
    std::erase_if(items, [&](const SrcComboItem& item) {
        CSourceAddress target = item.source->GetAddress();
        return filter->MapChannel(target, target) && IsAzipodChannel(dispatcher->FindEventSource(target));
    });
    return items;
}

bool CModuleAzipod::IsAzipodChannel(const CESrc* source) const
{
    // A mapped address may have no event source, in which case no channel can be using it.
    if (!source) {
        return false;
    }
    const std::vector<ISourceChannel*>& channels = source->Channels();
    return std::any_of(channels.begin(), channels.end(), [](ISourceChannel* channel) {
        // The source lists its channels by interface; those that are not a CChannel give null here
        // and are passed over.
        const auto* shown = dynamic_cast<const CChannel*>(channel);
        return shown && shown->GetTypeName() == kChannelType;
    });
}

std::vector<CChannel*> CModuleAzipod::GetAzipodChannels() const
{
    std::vector<CChannel*> channels;
    const IVdbChannelsList* list = IsVdbOpen() ? m_root->GetChannelsList() : nullptr;
    // Position 0 ends the walk and also stands for a missing list, so without an open VDB the
    // result is empty. GetNext moves the position on.
    for (ChannelPosition position = list ? list->GetHeadPosition() : 0; position;) {
        CChannel* channel = list->GetNext(position);
        if (channel && channel->GetTypeName() == kChannelType) {
            channels.push_back(channel);
        }
    }
    return channels;
}

CChannel* CModuleAzipod::CreateAzipodChannel(const CESrc& sine, const CESrc& cosine, const std::string& name)
{
    CMessageFilter* filter = m_root ? m_root->GetMessageFilter() : nullptr;
    CDispatcher* dispatcher = m_root ? m_root->GetDispatcher() : nullptr;
    IVdbChannelsList* list = m_root ? m_root->GetChannelsList() : nullptr;
    // Everything is tested before the first record is added, so a refusal leaves the filter, the
    // sources and the list as they were.
    if (name.empty() || !IsVdbOpen() || !filter || !dispatcher || !list) {
        return nullptr;
    }
    const CSourceAddress sineTarget = Retyped(sine, m_sinType);
    const CSourceAddress cosineTarget = Retyped(cosine, m_cosType);
    filter->Add(sine.GetAddress(), {}, sineTarget, {});
    filter->Add(cosine.GetAddress(), {}, cosineTarget, {});
    // Both target sources are made before the channel that is built on their addresses.
    dispatcher->GetOrCreateEventSource(sineTarget);
    dispatcher->GetOrCreateEventSource(cosineTarget);
    SOURCES sources;
    // Sine goes in first and cosine second; the list carries no other mark of which is which than
    // the event type.
    sources.AddTail(sineTarget);
    sources.AddTail(cosineTarget);
    return list->CreateChannel(kChannelType, sources, name, name, {}, {}, nullptr, 0, 0);
}

bool CModuleAzipod::DeleteAzipodChannel(CChannel& channel)
{
    CMessageFilter* filter = m_root ? m_root->GetMessageFilter() : nullptr;
    IVdbChannelsList* list = m_root ? m_root->GetChannelsList() : nullptr;
    if (!filter || !list || channel.GetEvents().size() != 2) {
        return false;
    }
    // The channel holds the retyped sources, so the filter is asked for the address that feeds
    // each one, and the record is removed under that address. A source without a record is skipped
    // and does not stop the deletion.
    for (const CESrc* source : channel.GetEvents()) {
        CSourceAddress mapped;
        if (filter->GetSourceOf(source->GetAddress(), mapped)) {
            filter->Remove(mapped);
        }
    }
    // Comes last because the loop above still reads the channel's events.
    list->RemoveChannel(&channel);
    return true;
}

bool CModuleAzipod::IsVdbOpen() const
{
    const IVdb* vdb = m_root ? m_root->GetVdb() : nullptr;
    return vdb && vdb->IsOpen();
}
