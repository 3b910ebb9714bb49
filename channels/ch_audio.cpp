/*
 * Turns the file events of the bound sources into sound and audio bar updates. Initialize builds
 * the player and then the source list in the same order, so one index names a source in the list,
 * in the player and in the event passed on. DeliverEvent notes the file and time for its source
 * and hands the event to the base channel, while PreloadEvent queues a coming file in the player.
 * The player may be missing when there is no sound device, and events are then dropped.
 */
#include "channels/ch_audio.h"

#include "channels/audio_clock.h"
#include "channels/audio_player2.h"
#include "channels/channels_list.h"
#include "channels/ichannel_windows.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "platform/clock.h"
#include "platform/path_containment.h"

#include <cstring>
#include <filesystem>

namespace {

const CSystemClock& SteadyClock()
{
    // Built on first use and kept until the program ends, so the reference held by a playback
    // clock stays valid.
    static const CSystemClock clock;
    return clock;
}

// The file a recorded name gives inside the recording's data folder; empty when there is none.
std::string ResolveAudioFile(const std::string& folder, const std::string& recorded)
{
    if (folder.empty()) {
        return {};
    }
    // A name recorded with the folder in front is cut down to the rest: with folder "/rec/",
    // "/rec/a.mp3" becomes "a.mp3". Other names go to the containment check as they are.
    const std::string name = recorded.starts_with(folder) ? recorded.substr(folder.size()) : recorded;
    const std::optional<std::filesystem::path> file = FindContainedPath(folder, name);
    std::error_code ec;
    // The form with an error code does not throw, so a file that cannot be examined counts as
    // none.
    return file && std::filesystem::is_regular_file(*file, ec) ? file->string() : std::string();
}

} // namespace

CChAudio::CChAudio() = default;

// Defined here, where the player's type is complete, as unique_ptr needs it for deletion. Members
// go in reverse order of declaration, so the player and its streams are gone before the clock they
// read.
CChAudio::~CChAudio() = default;

const AUDIO_SOURCE* CChAudio::Source(int index) const
{
    return index >= 0 && index < int(m_sources.size()) ? &m_sources[std::size_t(index)] : nullptr;
}

int CChAudio::GetSourceMain(int index) const
{
    const AUDIO_SOURCE* source = Source(index);
    return source ? source->mainSource : -1;
}

int CChAudio::GetSourceSub(int index) const
{
    const AUDIO_SOURCE* source = Source(index);
    return source ? source->subSource : -1;
}

const char* CChAudio::GetSourceName(int index) const
{
    const AUDIO_SOURCE* source = Source(index);
    return source ? source->name.c_str() : nullptr;
}

CTimeValue CChAudio::GetSourceTime(int index) const
{
    const AUDIO_SOURCE* source = Source(index);
    return source ? source->pendingTime : CTimeValue::Invalid();
}

const std::string& CChAudio::GetPendingFile(int index) const
{
    // Gives the returned reference something lasting to refer to when the index is out of range.
    static const std::string none;
    const AUDIO_SOURCE* source = Source(index);
    return source ? source->pendingFile : none;
}

const char* CChAudio::GetSourceText(int index) const
{
    const AUDIO_SOURCE* source = Source(index);
    return source ? source->pendingFile.c_str() : nullptr;
}

CAudioPlayer2* CChAudio::GetPlayer() const
{
    return m_sources.empty() ? nullptr : m_player.get();
}

bool CChAudio::IsSourceEnabled(int index) const
{
    const AUDIO_SOURCE* source = Source(index);
    return source && source->enabled != 0;
}

void CChAudio::SetSourceEnabled(int index, bool enabled)
{
    if (index >= 0 && index < int(m_sources.size())) {
        m_sources[std::size_t(index)].enabled = enabled ? 1 : 0;
    }
}

void CChAudio::SaveViewState()
{
    // The streams hold plain pointers to the bar's check boxes and would go on using them from
    // their own threads, so they are taken away here.
    if (m_player) {
        for (int i = 0; i < int(m_sources.size()); ++i) {
            m_player->SetCheckBox(i, nullptr);
        }
    }
    CChannel::SaveViewState();
}

// Gives the first source with both numbers equal, or -1; a later duplicate of the same pair is
// never reached.
int CChAudio::FindSource(const CEvent* event) const
{
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        if (m_sources[i].mainSource == event->address.mainSource &&
            m_sources[i].subSource == event->address.subSource) {
            return int(i);
        }
    }
    return -1;
}

void CChAudio::DeliverEvent(CEvent* event)
{
    if (m_sources.empty() || !m_player) {
        return;
    }
    const int index = FindSource(event);
    if (index < 0) {
        return;
    }
    AUDIO_SOURCE& source = m_sources[std::size_t(index)];
    // Noted even for an event that is not shown, so that the source's current file and start time
    // are known after the position has moved.
    source.pendingFile = event->GetValueText();
    source.pendingTime = event->time;
    if (event->command == UPDATE_NON_SHOW) {
        return;
    }
    // The command is changed in the event itself, so the base channel and whatever sees the event
    // after it find PLAY_SOUND.
    if (event->command == UPDATE) {
        event->command = PLAY_SOUND;
    }
    event->address.index = index;
    ProcessEvent(event);
}

void CChAudio::PreloadEvent(CEvent* event)
{
    if (m_sources.empty() || !m_player) {
        return;
    }
    const int index = FindSource(event);
    if (index < 0) {
        return;
    }
    AUDIO_SOURCE& source = m_sources[std::size_t(index)];
    // With nothing pending, the first event read ahead only leaves the marker; it will start its
    // file when delivered. The next one finds the text filled and is queued to follow.
    // DeliverEvent overwrites the marker with the real name.
    if (source.pendingFile.empty()) {
        source.pendingFile = std::string(kReadAhead);
        return;
    }
    m_player->QueueNextFile(index, event->GetValueText(), double(event->time.Milliseconds()));
}

IZennorith* CChAudio::Root() const
{
    return GetList() ? GetList()->GetRoot() : GetZennorith();
}

IVdb* CChAudio::Vdb() const
{
    IZennorith* root = Root();
    // A channel in a list uses the list's VDB even if that is null; the root is asked only when
    // there is no list.
    return GetList() ? GetList()->GetVdb() : root ? root->GetVdb() : nullptr;
}

void CChAudio::MakePlayer()
{
    IZennorith* root = Root();
    const IEventLoader* loader = root ? root->GetEventLoader() : nullptr;
    AudioStreamServices services;
    if (loader) {
        // The streams get a plain pointer to this clock, so the channel keeps it and makes it
        // before the player.
        m_clock = std::make_unique<CLoaderAudioClock>(*loader, SteadyClock());
        services.clock = m_clock.get();
    }
    const IVdb* vdb = Vdb();
    const std::string folder = vdb ? vdb->GetSecondDirectoryPath() : std::string();
    // The folder is captured by value because the streams call this long after the function has
    // returned.
    services.resolve = [folder](const std::string& recorded) { return ResolveAudioFile(folder, recorded); };
    services.report = [](const std::string& text) {
        // The windows are looked up at each report, so a report made while there are none is
        // dropped.
        if (IChannelWindows* windows = GetChannelWindows()) {
            windows->ReportAudioError(text);
        }
    };
    std::string error;
    m_player = CAudioPlayer2::Create(int(GetEvents().size()), services, error);
    // Without a sound device playback goes on silent; the text goes to the system errors once, as a
    // box at every opening would stop machines that have no sound at all.
    if (!m_player) {
        // The services were passed by value, so the report function can still be called here.
        services.report(error.empty() ? "Unexpected data error" : error);
    }
}

bool CChAudio::Initialize()
{
    MakePlayer();
    IVdb* vdb = Vdb();
    const CDispatcher* dispatcher = vdb ? vdb->GetDispatcher() : nullptr;
    const std::vector<std::uint8_t>& extra = GetExtra();
    m_sources.clear();
    for (const CESrc* eventSource : GetEvents()) {
        AUDIO_SOURCE source;
        const CSourceAddress address = eventSource->GetAddress();
        source.mainSource = address.mainSource;
        source.subSource = address.subSource;
        source.name =
            dispatcher ? dispatcher->GetSubName(address.mainSource, address.subSource) : std::string();
        const std::size_t i = m_sources.size();
        // One stored byte per source, in order; sources beyond the stored bytes start enabled.
        // With one byte 0 and two sources, the first is off and the second on.
        source.enabled = i < extra.size() ? extra[i] : 1;
        m_sources.push_back(std::move(source));
    }
    if (!m_sources.empty()) {
        // Comes after the loop because the bar is given this channel, whose sources must be
        // complete by then.
        if (IChannelWindows* windows = GetChannelWindows()) {
            windows->RebuildAudioBar(this);
        }
    }
    return true;
}

void CChAudio::StoreSettings()
{
    // Written in source order as 0 or 1, the layout Initialize reads back by index.
    std::vector<std::uint8_t> extra;
    for (const AUDIO_SOURCE& source : m_sources) {
        extra.push_back(source.enabled != 0 ? 1 : 0);
    }
    SetExtra(std::move(extra));
}
