/*
 * Owns the channels of both panes and keeps, beside them, which pages are in use, their captions
 * and the page each pane shows. CreateChannel builds a channel from a type name and source
 * addresses, binds it to its event sources and may show its window at once; broadcasts then reach
 * the channels through DeliverAmong. Window state lives in one record per channel and page:
 * switching a page stores what is open in the old record and reopens what the new one marks.
 * Special channels are also held by plain pointers into the list, so removal has to clear those
 * first.
 */
#include "channels/channels_list.h"

#include "channels/ch_error.h"
#include "channels/ch_exp_msg.h"
#include "channels/channel.h"
#include "channels/error_event.h"
#include "channels/ichannel_windows.h"
#include "channels/ichild_frame.h"
#include "core/channel_types.h"
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "core/sources.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "platform/user_interface.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Indexed by Special: CreateChannel casts the index of the matching name straight to that enum, so
// the order here must follow it.
constexpr const char* kSpecialNames[] = {"STATIC", "ERROR", "LOG", "EXPUNSUP", "EXPNMEA"};

// Channel groups whose channels OpenDefaultWindows places, with the page that shows them.
constexpr int kVideoGroup = 1;
constexpr int kNavigationGroup = 3;
constexpr int kAlarmsGroup = 5;
constexpr int kCompositeGroup = 9;

// May return null. Callers test for it, so the page bookkeeping goes on without a user interface.
IZnrUserInterface* UserInterface(IZennorith* player)
{
    return player ? player->GetUserInterface() : nullptr;
}

} // namespace

// The player must not be null, as the registries are fetched from it here. The vdb may be null:
// there is then no dispatcher, every source address stays unbound and no event is delivered.
CChannelsList::CChannelsList(IZennorith* player, IVdb* vdb)
    : m_player(player), m_vdb(vdb), m_channelTypes(player->GetChannelTypes()),
      m_eventTypes(player->GetEventTypes()), m_viewClasses(player->GetViewClasses()),
      m_dispatcher(vdb ? vdb->GetDispatcher() : nullptr)
{}

CChannelsList::~CChannelsList()
{
    // Done in the body, while the other members still exist, because the channels hold a pointer
    // to this list.
    RemoveAll();
}

// Gives 1 for the right pane and 0 for the left, which also stands in when there are no channel
// windows.
int CChannelsList::ActivePane()
{
    const IChannelWindows* windows = GetChannelWindows();
    return windows && windows->IsRightPaneActive() ? 1 : 0;
}

// Empties addresses on every path, whether or not a channel results. Returns null when the type
// yields no channel object or when Initialize refuses. Otherwise the list owns the channel and the
// caller gets a plain pointer, good until the channel is removed.
CChannel* CChannelsList::CreateChannel(const std::string& typeName, SOURCES& addresses,
                                       const std::string& name, const std::string& defaultName,
                                       const std::vector<std::uint8_t>& extra,
                                       const std::string& parameterText, const PageViews* pages, int pane,
                                       int groupBits)
{
    const int typeKey = m_channelTypes->FindType(typeName);
    std::unique_ptr<CChannel> channel(m_channelTypes->CreateChannelObject(typeKey));
    if (!channel) {
        addresses.RemoveAll();
        return nullptr;
    }
    channel->Place(this, typeKey, pane);
    // Each name stands in for the other when one is empty: a name of "" with the default "Depth"
    // makes both "Depth".
    channel->SetName(name.empty() ? defaultName : name);
    channel->SetDefaultName(defaultName.empty() ? name : defaultName);
    int bits = groupBits;
    // Only -1 asks for the type's own groups. A value of 0 is taken as given and puts the channel
    // in no group.
    if (groupBits == -1) {
        bits = 0;
        m_channelTypes->GetGroups(typeKey, bits);
    }
    channel->SetGroupBits(std::uint32_t(bits));
    // Addresses without an event source stay with the channel, unbound.
    while (!addresses.IsEmpty()) {
        const CSourceAddress address = addresses.RemoveHead();
        if (CESrc* source = m_dispatcher ? m_dispatcher->FindEventSource(address) : nullptr) {
            channel->m_events.push_back(source);
        } else {
            channel->m_unboundSources.push_back(address);
        }
    }
    // The extra bytes and the parameter text go in before Initialize, so that it can work from
    // them.
    channel->SetExtra(extra);
    channel->m_initString = parameterText;
    channel->SetParameterText(parameterText);
    if (!channel->Initialize()) {
        return nullptr;
    }
    // Sources learn of the channel only after Initialize succeeds. On refusal the channel is
    // destroyed, and a source attached earlier would be left with a dangling pointer.
    for (CESrc* source : channel->m_events) {
        source->AttachChannel(channel.get());
    }
    // Taken before the move below, which leaves the unique_ptr empty.
    CChannel* made = channel.get();
    m_channels.push_back(std::move(channel));

    if (pages) {
        for (int page = 0; page < PAGE_VIEW_DATA::kPageCount; ++page) {
            const PAGE_VIEW_DATA& given = (*pages)[std::size_t(page)];
            PAGE_VIEW_DATA& own = made->GetPage(page);
            own.opened = given.opened;
            own.captionShown = given.captionShown;
            own.sizeIndex = given.sizeIndex;
            // A given kind of 0 is stored as -1; other kinds pass unchanged.
            own.viewKind = given.viewKind == 0 ? -1 : given.viewKind;
            // Without a valid placement the channel keeps the one it already has.
            if (given.placementValid) {
                own.placement = given.placement;
                own.placementValid = true;
            }
            own.settings = given.settings;
        }
        // Tests the given record, not the channel's own, where a kind of 0 has just become -1 and
        // would pass. The active page of the channel's pane must be set before this call for the
        // right windows to open.
        const PAGE_VIEW_DATA& shown = (*pages)[std::size_t(GetActivePage(made->GetPane()))];
        if (shown.viewKind != 0 && shown.opened) {
            made->ShowWindow(true);
        }
    }
    for (int special = 0; special < kSpecialCount; ++special) {
        // The first channel of a type takes the slot and later ones leave it alone. Once that
        // channel is removed, the slot stays empty until another of the type is created.
        if (!m_special[std::size_t(special)] && made->GetTypeName() == kSpecialNames[special]) {
            m_special[std::size_t(special)] = made;
            SetExportDefaults(*made, Special(special));
        }
    }
    return made;
}

// The first export channel of each kind starts with the options its exports use most.
void CChannelsList::SetExportDefaults(CChannel& channel, Special special)
{
    auto* exporter = dynamic_cast<CChExpMsg*>(&channel);
    if (!exporter) {
        return;
    }
    ExportOptions& options = exporter->GetOptions();
    if (special == kExpUnsup) {
        options.dateTimeColumns = true;
        options.splitFields = true;
        options.headerLine = true;
    } else if (special == kExpNmea) {
        options.separatorKind = 2;
        options.headerLine = false;
    }
}

void CChannelsList::RemoveChannel(CChannel* channel)
{
    // The slots do not own their channel, so they are cleared before the erase below destroys it.
    for (CChannel*& special : m_special) {
        if (special == channel) {
            special = nullptr;
        }
    }
    const auto it = std::find_if(m_channels.begin(), m_channels.end(),
                                 [&](const std::unique_ptr<CChannel>& c) { return c.get() == channel; });
    if (it != m_channels.end()) {
        m_channels.erase(it);
    }
}

bool CChannelsList::RemoveAll()
{
    m_special.fill(nullptr);
    // Each channel closes its window and lets go of its sources as it goes.
    std::vector<std::unique_ptr<CChannel>> channels = std::move(m_channels);
    // The channels are destroyed with the local vector on return, so whatever they ask of the list
    // by then finds it empty.
    m_channels.clear();
    return true;
}

// The position is a one-based index, and 0 means the end. With two channels, position 1 gives the
// first and becomes 2, position 2 gives the second and becomes 0, and a further call returns null.
CChannel* CChannelsList::GetNext(ChannelPosition& position) const
{
    if (position == 0 || position > m_channels.size()) {
        position = 0;
        return nullptr;
    }
    CChannel* channel = m_channels[position - 1].get();
    position = position < m_channels.size() ? position + 1 : 0;
    return channel;
}

// The answer depends on the pane active at the moment, so lists built from it go stale when the
// user changes panes.
bool CChannelsList::IsListed(const CChannel& channel) const
{
    return !channel.GetTypeName().starts_with("AUDIO") &&
           m_channelTypes->GetFlagByte(channel.GetTypeKey()) == 0 && channel.GetPane() == ActivePane();
}

std::vector<CChannel*> CChannelsList::GetListedChannels(std::uint32_t groupMask) const
{
    std::vector<CChannel*> listed;
    for (const auto& channel : m_channels) {
        if (IsListed(*channel) && channel->MatchesCategory(groupMask)) {
            listed.push_back(channel.get());
        }
    }
    return listed;
}

// Asks the registry about the type, so group bits set on a single channel do not count, unlike in
// GetListedChannels.
std::vector<CChannel*> CChannelsList::GetListedChannelsOfGroup(int group) const
{
    std::vector<CChannel*> listed;
    for (const auto& channel : m_channels) {
        if (IsListed(*channel) && m_channelTypes->InGroup(channel->GetTypeKey(), group)) {
            listed.push_back(channel.get());
        }
    }
    return listed;
}

std::vector<CChannel*> CChannelsList::GetShownChannels(bool madeByUser) const
{
    std::vector<CChannel*> shown;
    for (const auto& channel : m_channels) {
        // Handmade channels are taken whatever their type's flag byte; otherwise the flag byte
        // alone decides. Both panes count here.
        const bool taken =
            madeByUser ? channel->IsHandmade() : m_channelTypes->GetFlagByte(channel->GetTypeKey()) == 0;
        if (channel->GetTypeName() != "AUDIO" && taken) {
            shown.push_back(channel.get());
        }
    }
    return shown;
}

void CChannelsList::SendError(const std::string& text, CTimeValue time)
{
    if (m_vdb && m_vdb->IsOpen()) {
        SendErrorEvent(this, text, time);
    }
}

bool CChannelsList::ShowsError(const std::string& text) const
{
    // A line is the text after its time.
    const auto* errors = dynamic_cast<const CChError*>(GetErrorChannel());
    // Without an error channel nothing is shown and the answer is false. Matching by ending means
    // that a longer message closing with the same words counts too.
    return errors && std::ranges::any_of(errors->GetLines(),
                                         [&text](const std::string& line) { return line.ends_with(text); });
}

void CChannelsList::SendCommand(int command)
{
    // The event is destroyed when this method returns, so a channel must copy what it wants to
    // keep.
    const std::unique_ptr<CEvent> event(CEvent::CEventCommand(CTimeValue::Invalid(), command));
    DeliverEvent(event.get());
}

void CChannelsList::SendJump(CTimeValue time)
{
    const std::unique_ptr<CEvent> event(CEvent::CEventCommand(time, JUMP));
    DeliverEvent(event.get());
}

void CChannelsList::DeliverEvent(CEvent* event)
{
    DeliverAmong(nullptr, event);
}

// The vector must be sorted by address, since DeliverAmong searches it by bisection. An empty
// vector reaches no channel, whereas the null that DeliverEvent passes means no restriction.
void CChannelsList::DeliverTo(const std::vector<const ISourceChannel*>& channels, CEvent* event)
{
    DeliverAmong(&channels, event);
}

void CChannelsList::DeliverAmong(const std::vector<const ISourceChannel*>* only, CEvent* event)
{
    if (!m_vdb || !m_vdb->IsOpen()) {
        return;
    }
    // By position: a channel may not remove channels while it takes a broadcast, but must not crash it.
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        // Refers to the channel itself, not to its slot, so it stays good if the vector grows
        // during ProcessEvent. The size is read anew on each pass, so a channel added meanwhile
        // gets the event too.
        CChannel& channel = *m_channels[i];
        const std::string& type = channel.GetTypeName();
        const bool leftOnly = type == "ERROR" || type == "STATIC";
        if (channel.GetTypeKey() == 0 || type == "LOG" || type == "EXPUNSUP" || type == "EXPNMEA" ||
            (leftOnly && channel.GetPane() == 1) ||
            (only && !std::binary_search(only->begin(), only->end(),
                                         static_cast<const ISourceChannel*>(&channel), std::less<>()))) {
            continue;
        }
        channel.ProcessEvent(event);
    }
}

// Shows the window on the page just to learn whether it opens, records the answer and hides it
// again. It leaves the left pane's active page changed, which the caller must put back.
void CChannelsList::ProbeDefaultWindow(CChannel& channel, int page)
{
    m_activePage[0] = page;
    if (!channel.HasWindow()) {
        channel.ShowWindow(true);
    }
    const bool open = channel.IsWindowOpen();
    channel.GetPage(page).opened = open;
    if (open) {
        channel.ShowWindow(false);
    }
}

// Tries pages 3, 2 and 1 before page 0, whose windows stay up. A channel in groups 3 and 1 is thus
// probed and hidden on page 1, then left showing on page 0.
void CChannelsList::OpenDefaultWindows()
{
    for (const auto& owned : m_channels) {
        CChannel& channel = *owned;
        const int type = channel.GetTypeKey();
        if (channel.GetPane() != 0 || channel.GetTypeName().starts_with("AUDIO") ||
            m_channelTypes->GetFlagByte(type) != 0) {
            continue;
        }
        if (m_channelTypes->InGroup(type, kCompositeGroup)) {
            ProbeDefaultWindow(channel, 3);
        }
        if (m_channelTypes->InGroup(type, kAlarmsGroup)) {
            ProbeDefaultWindow(channel, 2);
        }
        if (m_channelTypes->InGroup(type, kNavigationGroup)) {
            ProbeDefaultWindow(channel, 1);
        }
        if (m_channelTypes->InGroup(type, kVideoGroup)) {
            m_activePage[0] = 0;
            if (!channel.HasWindow()) {
                channel.ShowWindow(true);
            }
        }
    }
    m_activePage[0] = 0;
}

int CChannelsList::GetPageCount() const
{
    return int(std::count(m_pageUsed.begin(), m_pageUsed.end(), true));
}

int CChannelsList::GetActivePage(int pane) const
{
    return m_activePage[pane == 1 ? 1 : 0];
}

// Switches the active pane to another page. Going from page 0 to 2, an open window sets the
// channel's record 0 to opened and is hidden; then the channels whose record 2 says opened are
// shown. Going back restores the first set.
void CChannelsList::ResetPageChannels(int page)
{
    if (!IsPage(page)) {
        return;
    }
    const int pane = ActivePane();
    const int shown = m_activePage[std::size_t(pane)];
    for (const auto& channel : m_channels) {
        if (channel->GetPane() != pane) {
            continue;
        }
        const bool open = channel->IsWindowOpen();
        channel->GetPage(shown).opened = open;
        if (open) {
            channel->ShowWindow(false);
        }
    }
    // Must come between the two loops: the first closes windows under the old page, the second
    // opens them under the new one.
    m_activePage[std::size_t(pane)] = page;
    for (const auto& channel : m_channels) {
        PAGE_VIEW_DATA& record = channel->GetPage(page);
        if (channel->GetPane() == pane && record.opened) {
            channel->ShowWindow(true);
            // The flag matters only while the page is away; the next switch writes it again from
            // the live window.
            record.opened = false;
        }
    }
}

void CChannelsList::ResetPageRecord(PAGE_VIEW_DATA& record) const
{
    record = PAGE_VIEW_DATA();
    record.captionShown = true;
    record.settings = m_channelTypes->GetDefaultSettings();
}

// Also resets this page's record in every channel of both panes, so calling it for a page already
// in use discards the window state stored there.
bool CChannelsList::SetPage(int page, const std::string& caption)
{
    if (!IsPage(page)) {
        return false;
    }
    m_pageUsed[std::size_t(page)] = true;
    m_pageCaption[std::size_t(page)] = caption;
    if (IZnrUserInterface* ui = UserInterface(m_player)) {
        ui->AddPage(page, caption);
    }
    for (const auto& channel : m_channels) {
        ResetPageRecord(channel->GetPage(page));
    }
    return true;
}

int CChannelsList::AddPage(const std::string& caption)
{
    // Takes the lowest free number: with pages 0, 1 and 3 in use, the new page is 2. When none is
    // free the result is -1.
    const auto free = std::find(m_pageUsed.begin(), m_pageUsed.end(), false);
    if (free == m_pageUsed.end()) {
        return -1;
    }
    const int page = int(free - m_pageUsed.begin());
    return SetPage(page, caption) ? page : -1;
}

bool CChannelsList::RemovePage(int page)
{
    if (!IsPage(page)) {
        return false;
    }
    // Only the mark goes. The caption and the channels' records stay until SetPage overwrites
    // them.
    m_pageUsed[std::size_t(page)] = false;
    if (IZnrUserInterface* ui = UserInterface(m_player)) {
        ui->RemovePage(page);
    }
    return true;
}

bool CChannelsList::IsPageUsed(int page) const
{
    return IsPage(page) && m_pageUsed[std::size_t(page)];
}

std::string CChannelsList::GetPageCaption(int page) const
{
    return IsPage(page) ? m_pageCaption[std::size_t(page)] : std::string();
}

void CChannelsList::RebuildPages()
{
    IZnrUserInterface* ui = UserInterface(m_player);
    if (!ui) {
        return;
    }
    ui->RemoveAllPages();
    for (int page = 0; page < PAGE_VIEW_DATA::kPageCount; ++page) {
        if (m_pageUsed[std::size_t(page)]) {
            ui->AddPage(page, m_pageCaption[std::size_t(page)]);
        }
    }
    // Comes last, when the pages it names have been added again.
    ui->SetActivePage(m_activePage[0], m_activePage[1]);
}

// Makes the right pane a copy of the left. It relies on list order: apart from the types skipped
// below, each left channel must be directly followed by its right twin.
void CChannelsList::ActivatePage()
{
    m_activePage[1] = m_activePage[0];
    if (IZnrUserInterface* ui = UserInterface(m_player)) {
        ui->SetActivePage(m_activePage[0], m_activePage[1]);
    }
    // Every left channel is followed by its twin on the right pane.
    CChannel* raised = nullptr;
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        CChannel& left = *m_channels[i];
        const std::string& type = left.GetTypeName();
        if (type == "AUDIO" || type == "STATIC" || type == "ERROR" || left.GetPane() != 0) {
            continue;
        }
        // Steps onto the twin, and the loop's own increment then passes it. With STATIC, left A,
        // right A, left B, right B, the pairs are 1 with 2 and 3 with 4.
        if (++i == m_channels.size()) {
            break;
        }
        CChannel& right = *m_channels[i];
        right.SetGroupBits(left.GetGroupBits());
        right.SetName(left.GetName());
        for (int page = 0; page < PAGE_VIEW_DATA::kPageCount; ++page) {
            if (m_pageUsed[std::size_t(page)]) {
                right.GetPage(page) = left.GetPage(page);
            }
        }
        if (left.IsWindowOpen()) {
            // The left pane's page serves for the right one as well, since both were made equal at
            // the start.
            right.GetPage(m_activePage[0]).placementValid = true;
            right.ShowWindow(true);
            right.GetPageState().opened = false;
            raised = &right;
        }
    }
    // Raised after the loop, so only the last twin opened comes to the top.
    if (raised && raised->GetFrame()) {
        raised->GetFrame()->RaiseToTop();
    }
}
