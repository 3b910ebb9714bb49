/*
 * Binds a channel to its event sources and to at most one window frame, and passes events on to
 * that frame's view. Place has to run before a window can open, since the type, the pane and the
 * page settings come from the channel list. Commands and jumps are wrapped in an event and take
 * the same ProcessEvent path as recorded data. Window state is kept per page, and the page active
 * in the channel's pane decides which record is used.
 */
#include "channels/channel.h"

#include "channels/channels_list.h"
#include "channels/ichannel_properties.h"
#include "channels/ichannel_windows.h"
#include "channels/ichild_frame.h"
#include "core/channel_types.h"
#include "core/text_utils.h"
#include "core/view_classes.h"
#include "events/event.h"
#include "events/src_event.h"
#include "platform/user_interface.h"

#include <algorithm>
#include <memory>

namespace {

constexpr std::int32_t kHidden = 0; // show command of a frame placed before it is shown

} // namespace

CChannel::CChannel() = default;

CChannel::~CChannel()
{
    CloseWindow();
    // The loop walks m_events itself, so DetachChannel must not call back into RemoveEventSource.
    for (CESrc* source : m_events) {
        source->DetachChannel(this);
    }
}

CChannel* CChannel::Create()
{
    return new CChannel();
}

void CChannel::Place(CChannelsList* list, int typeKey, int pane)
{
    m_list = list;
    m_typeKey = typeKey;
    // Any pane but 1 counts as pane 0, so both 2 and -1 give 0.
    m_pane = pane == 1 ? 1 : 0;
    const IChannelTypes* types = list->GetChannelTypes();
    m_typeName = types->GetName(typeKey);
    for (PAGE_VIEW_DATA& page : m_pages) {
        page.settings = list->GetChannelTypes()->GetDefaultSettings();
    }
}

IChannelTypes* CChannel::ChannelTypes() const
{
    return m_list ? m_list->GetChannelTypes() : nullptr;
}

int CChannel::ActivePage() const
{
    return m_list ? m_list->GetActivePage(m_pane) : 0;
}

void CChannel::SaveViewState()
{
    if (m_frame) {
        PAGE_VIEW_DATA& page = GetPageState();
        page.placement = m_frame->GetPlacement();
        page.placementValid = true;
    }
}

void CChannel::AttachView(QWidget*) {}

void CChannel::DetachView(QWidget*) {}

const char* CChannel::GetSourceText(int) const
{
    return nullptr;
}

void* CChannel::GetPrivateObject()
{
    return nullptr;
}

// The result says whether the type has a view kind, not whether a window opened or closed: when
// OpenWindow fails, true is still returned.
bool CChannel::ShowWindow(bool show)
{
    const IChannelTypes* types = ChannelTypes();
    if (!types || types->GetViewCount(m_typeKey) == 0) {
        return false;
    }
    if (show) {
        OpenWindow(GetPageState().viewKind);
    } else {
        CloseWindow();
    }
    return true;
}

void CChannel::DeliverEvent(CEvent* event)
{
    ProcessEvent(event);
}

void CChannel::PostCommand(int command)
{
    // The event is destroyed when this call returns, so an override of ProcessEvent must not keep
    // the pointer.
    const std::unique_ptr<CEvent> event(CEvent::CEventCommand(CTimeValue::Invalid(), command));
    ProcessEvent(event.get());
}

void CChannel::ProcessEvent(CEvent* event)
{
    // Audio events bypass the frame and go to the shell's windows interface, open window or not;
    // without that interface they are dropped.
    if (m_typeName == "AUDIO") {
        if (IChannelWindows* windows = GetChannelWindows()) {
            windows->PassAudioEvent(event);
        }
        return;
    }
    if (IsWindowOpen()) {
        m_frame->PassToView(event);
    }
}

void CChannel::JumpTo(CTimeValue time)
{
    const std::unique_ptr<CEvent> event(CEvent::CEventCommand(time, JUMP));
    ProcessEvent(event.get());
}

void CChannel::PreloadEvent(CEvent*) {}

bool CChannel::ShowsLastValue()
{
    const IViewClasses* views = m_list ? m_list->GetViewClasses() : nullptr;
    if (!IsWindowOpen() || !views) {
        return false;
    }
    const int kind = GetViewKind();
    // Without channel types the kind can still be -1, so the range is checked before the table is
    // asked.
    return kind >= 0 && kind < views->GetCount() && views->GetKind(kind) != VIEW_KIND_TEXT;
}

bool CChannel::Initialize()
{
    return true;
}

void CChannel::SetParameterText(const std::string&) {}

void CChannel::StoreSettings() {}

IChannelPropertyPage* CChannel::GetPropertyPage()
{
    return nullptr;
}

bool CChannel::TestPropertyPage(IChannelPropertyPage*, bool)
{
    return false;
}

bool CChannel::ReleasePropertyPage()
{
    return false;
}

bool CChannel::EditProperties()
{
    IChannelProperties* properties = GetChannelProperties();
    return properties && properties->CanEdit() && properties->Edit(*this) == IDOK;
}

bool CChannel::CanEditProperties() const
{
    const IChannelProperties* properties = GetChannelProperties();
    return properties && properties->CanEdit();
}

bool CChannel::OpenWindow(int viewKind)
{
    if (m_frame || (m_typeName == "STATIC" && m_events.empty())) {
        return false;
    }
    IChannelWindows* windows = GetChannelWindows();
    const IChannelTypes* types = ChannelTypes();
    // While this is set IsWindowOpen answers false, so an event arriving during the set-up is not
    // passed to a view that is still being built.
    m_busy = true;
    PAGE_VIEW_DATA& page = GetPageState();
    page.viewKind = viewKind == -1 && types ? types->GetDefaultView(m_typeKey) : viewKind;
    m_frame = windows ? windows->CreateDataWindowFrame(this, page.viewKind) : nullptr;
    if (m_frame) {
        // A stored placement is used once; its size is the one the user left, where the frame takes it.
        if (page.placementValid) {
            // The copy is placed hidden and shown afterwards, so the window comes up at its final
            // position; the page's record keeps its own show command.
            WindowPlacement placement = page.placement;
            placement.showCmd = kHidden;
            m_frame->SetPlacement(placement);
            page.placementValid = false;
        } else {
            m_frame->FitToView();
        }
        m_frame->Show();
        m_frame->SetTitle(m_name);
    }
    m_busy = false;
    return m_frame != nullptr;
}

bool CChannel::CloseWindow()
{
    if (!m_frame) {
        return false;
    }
    // The frame pointer stays set during Destroy because SaveViewState reads the placement through
    // it, while the busy flag keeps events away from the view that is going.
    m_busy = true;
    // The frame may call SaveViewState and CloseWindowRef while it goes.
    m_frame->Destroy();
    m_frame = nullptr;
    m_busy = false;
    return true;
}

void CChannel::CloseWindowRef()
{
    m_frame = nullptr;
}

bool CChannel::IsWindowOpen() const
{
    return m_frame && !m_busy && m_frame->HasView();
}

PAGE_VIEW_DATA& CChannel::GetPageState()
{
    return GetPage(ActivePage());
}

int& CChannel::GetViewKind()
{
    // This is a reference into the page record, so the default that replaces -1 stays there for
    // later calls.
    int& viewKind = GetPageState().viewKind;
    if (viewKind == -1) {
        if (const IChannelTypes* types = ChannelTypes()) {
            viewKind = types->GetDefaultView(m_typeKey);
        }
    }
    return viewKind;
}

void CChannel::SetEvents(const std::vector<CESrc*>& sources)
{
    // A copy: the caller may hand the channel's own list.
    const std::vector<CESrc*> chosen = sources;
    // All old bindings go before the new ones are made, so a source in both lists is detached and
    // attached again. Null entries are skipped; a source listed twice is bound twice.
    for (CESrc* source : m_events) {
        source->DetachChannel(this);
    }
    m_events.clear();
    for (CESrc* source : chosen) {
        if (source) {
            source->AttachChannel(this);
            m_events.push_back(source);
        }
    }
}

void CChannel::AddEventSource(CESrc* source)
{
    m_events.push_back(source);
}

void CChannel::RemoveEventSource(const CESrc* source)
{
    // Only the first match goes: a source bound twice stays bound once.
    const auto it = std::find(m_events.begin(), m_events.end(), source);
    if (it != m_events.end()) {
        m_events.erase(it);
    }
}

void CChannel::OnSourceDeleted(const CESrc* source)
{
    // Every binding of the source goes, and each leaves one address: a source bound twice adds
    // two, so saving still writes two SOURCE lines. The address is read from the source, which
    // must therefore still be alive during this call.
    const auto bound = std::count(m_events.begin(), m_events.end(), source);
    std::erase(m_events, source);
    for (auto i = bound; i > 0; --i) {
        m_unboundSources.push_back(source->GetAddress());
    }
}

const std::string& CChannel::GetUnboundTypeName(std::size_t index) const
{
    static const std::string none;
    // OnSourceDeleted adds addresses without names, so the index can lie past the end of the
    // names; the static string gives the returned reference something lasting to refer to.
    return index < m_unboundTypeNames.size() ? m_unboundTypeNames[index] : none;
}

std::string CChannel::GetSourcesText() const
{
    // Index and event type are ignored here: sources [1,0], [1,0] and [2,3] give "2:[1,0], [2,3]",
    // and a single pair is written without the count.
    std::vector<std::pair<int, int>> pairs;
    for (const CESrc* source : m_events) {
        const CSourceAddress address = source->GetAddress();
        const std::pair<int, int> pair(address.mainSource, address.subSource);
        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) {
            pairs.push_back(pair);
        }
    }
    if (pairs.empty()) {
        return "No sources";
    }
    std::string text = pairs.size() == 1 ? std::string() : StringFormat("%d:", int(pairs.size()));
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        AppendFormat(text, i == 0 ? "[%d,%d]" : ", [%d,%d]", pairs[i].first, pairs[i].second);
    }
    return text;
}

std::string CChannel::FormatSources() const
{
    return m_name + " " + GetSourcesText();
}

ChannelListRow CChannel::GetListRow() const
{
    ChannelListRow row;
    row.shown = m_frame ? "Yes" : "No";
    row.name = m_name;
    // One unbound address or one source marked diff is enough for "Not in config", even beside
    // current sources. A channel with no sources at all ends up as "Text file".
    const bool foreign = !m_unboundSources.empty() || std::any_of(m_events.begin(), m_events.end(),
                                                                  [](const CESrc* s) { return s->diff; });
    const bool current =
        std::any_of(m_events.begin(), m_events.end(), [](const CESrc* s) { return s->curr; });
    row.info = foreign ? "Not in config" : current ? "" : "Text file";
    row.source = GetSourcesText();
    const IChannelTypes* types = ChannelTypes();
    row.type = types ? types->GetDisplayName(m_typeKey) : m_typeName;
    const IViewClasses* views = m_list ? m_list->GetViewClasses() : nullptr;
    // Read from the record directly, as GetViewKind would change it; a kind still at -1 gives an
    // empty caption.
    const int viewKind = m_pages[std::size_t(ActivePage())].viewKind;
    row.view = !m_frame                                                 ? "HIDDEN"
               : views && viewKind >= 0 && viewKind < views->GetCount() ? views->GetCaption(viewKind)
                                                                        : "";
    return row;
}
