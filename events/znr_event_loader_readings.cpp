// The loader's readings of the recording in one pass: step mode, the import scans, search, export,
// play-to-file and graph data.
#include "events/znr_event_loader.h"

#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/iimport_dialogs.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "events/find_condition.h"
#include "events/igraph_series.h"
#include "events/iplayback_display.h"
#include "events/ireport_channel.h"
#include "events/isource_channel.h"
#include "events/minute_directory.h"
#include "events/picture_files.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/time_index_table.h"
#include "platform/message_box.h"
#include "platform/path_containment.h"
#include "platform/user_interface.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>

namespace {

constexpr CTimeValue Ms(std::int64_t ms)
{
    return CTimeValue::FromMilliseconds(ms);
}

// The status bar's progress control takes times as milliseconds shifted right by 16 bits.
int ProgressUnits(CTimeValue time)
{
    return int(time.Milliseconds() >> 16);
}

// The scans decode a minute in batches of lines, so that what one Resolve keeps alive stays in the
// caches.
constexpr int kScanBatchLines = 32;

struct CachedSource
{
    CSourceAddress address;
    CESrc* source = nullptr;
    bool filled = false;
};

constexpr std::size_t kSourceCacheSlots = 256;

std::size_t SourceCacheSlot(const CSourceAddress& address)
{
    const auto mix =
        std::uint32_t(address.mainSource) * 0x9E3779B1u ^ std::uint32_t(address.subSource) * 0x85EBCA77u ^
        std::uint32_t(address.index) * 0xC2B2AE3Du ^ std::uint32_t(address.eventType) * 0x27D4EB2Fu;
    return (mix ^ (mix >> 16)) % kSourceCacheSlots;
}

} // namespace

// Shared reading

bool ZNREventLoader::PositionReader(CTimeValue time, bool backward)
{
    const CTimeIndexTable* table = TimeTable();
    int index = 0;
    std::uint32_t key = 0;
    CTimeValue begin;
    CTimeValue end;
    if (!table || !table->Locate(time, index, key, begin, end) || !OpenMinuteFile(key)) {
        return false;
    }
    if (backward) {
        ActiveReader().Rewind(1);
    }
    return true;
}

bool ZNREventLoader::ReadLine(CEventQueue& queue, bool backward, std::string& line)
{
    for (;;) {
        if (backward ? ActiveReader().PrevLine(line) : ActiveReader().NextLine(line)) {
            if (!line.empty()) {
                return true;
            }
            continue;
        }
        if (!(backward ? OpenPrevMinuteFile() : OpenNextMinuteFile())) {
            return false;
        }
        queue.SetWindow(m_minuteBegin, m_minuteEnd);
    }
}

void ZNREventLoader::Decode(CEventQueue& queue, const char* line, std::vector<CEvent*>& events)
{
    {
        const DecodingScope decoding(this);
        queue.AddLine(line);
        queue.Resolve();
    }
    for (CEvent* event = nullptr; queue.RemoveHead(event);) {
        // A time outside its minute places the line nowhere.
        if (queue.IsInMinute(event->time)) {
            events.push_back(event);
        } else {
            delete event;
        }
    }
}

bool ZNREventLoader::FixTime(CEvent& event) const
{
    if (!event.time.IsValid()) {
        event.time = m_minuteBegin;
    }
    return event.time.IsValid();
}

void ZNREventLoader::BindSource(CEvent& event) const
{
    if (!event.source) {
        if (const CDispatcher* dispatcher = Dispatcher()) {
            event.source = dispatcher->FindEventSource(event.address);
        }
    }
}

void ZNREventLoader::ReadRange(CTimeValue from, CTimeValue to, const RangeVisitor& visit)
{
    IPlaybackDisplay* display = GetPlaybackDisplay();
    if (display) {
        display->ShowTimeProgress(ProgressUnits(from), ProgressUnits(to));
    }
    CEventQueue& queue = *m_lineQueue;
    queue.SetWindow(m_minuteBegin, m_minuteEnd);
    int progress = -1;
    bool reading = true;
    std::string line;
    std::vector<CEvent*> events;
    while (reading && ReadLine(queue, false, line)) {
        Decode(queue, line.c_str(), events);
        for (CEvent* decoded : events) {
            const std::unique_ptr<CEvent> event(decoded);
            if (!reading) {
                continue;
            }
            BindSource(*event);
            if (!FixTime(*event) || event->time < from) {
                continue;
            }
            if (event->time > to) {
                reading = false;
                continue;
            }
            if (display && ProgressUnits(event->time) != progress) {
                progress = ProgressUnits(event->time);
                display->SetTimeProgressPos(progress);
            }
            reading = visit(*event);
        }
        events.clear();
    }
    if (display) {
        display->HideTimeProgress();
    }
}

// Step mode

void ZNREventLoader::Step(bool backward)
{
    const CTimeIndexTable* table = TimeTable();
    if (!table || table->GetCount() == 0) {
        return;
    }
    if (!m_stepInProgress) {
        const CTimeValue time = std::clamp(m_currentTime, table->GetStartTime(), table->GetEndTime());
        if (!PositionReader(time, backward)) {
            return;
        }
        m_stepInProgress = true;
    }
    CEventQueue queue(false, m_hooks);
    queue.SetWindow(m_minuteBegin, m_minuteEnd);
    CTimeValue target = m_currentTime + Ms(std::int64_t(m_stepSeconds) * (backward ? -1000 : 1000));
    const auto beyond = [backward](CTimeValue time, CTimeValue mark) {
        return backward ? time < mark : time > mark;
    };
    bool endReached = false;
    bool arrived = false;
    std::string line;
    std::vector<CEvent*> events;
    while (!arrived) {
        if (!ReadLine(queue, backward, line)) {
            target = backward ? table->GetStartTime() : table->GetEndTime();
            endReached = true;
            break;
        }
        Decode(queue, line.c_str(), events);
        CTimeValue arrival;
        for (CEvent* decoded : events) {
            const std::unique_ptr<CEvent> event(decoded);
            // The rest of the line of the step's last event goes with it.
            if (arrived) {
                event->SendToSourceChannels();
                continue;
            }
            if (!FixTime(*event)) {
                continue;
            }
            BindSource(*event);
            event->SendToSourceChannels();
            if (m_stepSource) {
                if (event->source == m_stepSource && !beyond(m_currentTime, event->time)) {
                    arrival = event->time + Ms(backward ? -1 : 1);
                    arrived = true;
                }
            } else if (beyond(event->time, target)) {
                arrival = target;
                arrived = true;
            }
        }
        events.clear();
        if (arrived) {
            SetCurrentTime(arrival);
            MovePosition();
        }
    }
    SendCommand(SHOW);
    if (endReached) {
        SetCurrentTime(target);
        MovePosition();
    }
}

// Import scans

bool ZNREventLoader::ScanNew()
{
    const bool scanned = ScanMinutes(true);
    ShowScanErrors();
    return scanned;
}

bool ZNREventLoader::Rescan()
{
    m_missingSources.clear();
    const bool scanned = ScanMinutes(false);
    ShowScanErrors();
    return scanned;
}

void ZNREventLoader::ShowScanErrors() const
{
    IImportDialogs* dialogs = GetImportDialogs();
    if (m_scanErrors.empty() || !dialogs) {
        return;
    }
    DlgTextBoxData box{"Some errors were detected", {}};
    for (const std::string& error : m_scanErrors) {
        box.text += (box.text.empty() ? "" : "\n\n") + error;
    }
    dialogs->TextBox(box);
}

bool ZNREventLoader::ScanMinutesNew()
{
    return ScanMinutes(true);
}

bool ZNREventLoader::ScanMinutesKnown()
{
    return ScanMinutes(false);
}

CSourceAddress ZNREventLoader::GetNextDir(std::size_t& position) const
{
    if (position == 0 || position > m_missingSources.size()) {
        position = 0;
        return {};
    }
    const CSourceAddress address = m_missingSources[position - 1];
    position = position < m_missingSources.size() ? position + 1 : 0;
    return address;
}

bool ZNREventLoader::ScanMinutes(bool newSources)
{
    CTimeIndexTable* table = TimeTable();
    CDispatcher* dispatcher = Dispatcher();
    if (!table || !dispatcher) {
        return false;
    }
    m_scanErrors.clear();
    IZnrUserInterface* ui = UserInterface();
    if (ui) {
        ui->BeginProgress(0, table->GetKeyCount(), {}, {});
    }
    std::vector<CTimeIndexEntry> entries;
    WaitingMinutes waiting;
    ScannedMinute minute;
    const std::vector<std::uint32_t> keys =
        table->GetKeyCount() > 0 && m_vdb
            ? ListMinuteKeys(m_vdb->GetSecondDirectoryPath(), table->GetFirstKey(), table->GetLastKey())
            : std::vector<std::uint32_t>();
    int visited = 0;
    int subs = dispatcher->CountSubSources();
    for (const std::uint32_t key : keys) {
        if (ui) {
            ui->Idle();
        }
        ++visited;
        CTimeIndexEntry entry;
        if (ScanMinute(key, newSources, minute, entry)) {
            entries.push_back(entry);
            for (const SubAddress& sub : minute.missingSubs) {
                waiting[sub].push_back(key);
            }
            if (dispatcher->CountSubSources() != subs) {
                ReadWaitingMinutes(waiting, minute, [&] {
                    if (ui) {
                        ui->SetProgressPos(visited);
                    }
                });
                subs = dispatcher->CountSubSources();
            }
        }
    }
    KeepInTimeOrder(entries);
    table->BuildFromDirectories(entries);
    if (ui) {
        ui->EndProgress();
    }
    dispatcher->AggregateConfigFlags();
    return true;
}

// A decoder keeps some events only for a sub source the tree holds (an error record): a minute that
// dropped one is read again once a later minute has brought that sub source, so that the tree holds
// what a known-source scan of the same data meets. Only the new-source scan adds sub sources.
void ZNREventLoader::ReadWaitingMinutes(WaitingMinutes& waiting, ScannedMinute& minute,
                                        const std::function<void()>& pump)
{
    const CDispatcher* dispatcher = Dispatcher();
    for (;;) {
        std::set<std::uint32_t> due;
        for (auto it = waiting.begin(); it != waiting.end();) {
            if (dispatcher->FindSub(it->first.first, it->first.second)) {
                due.insert(it->second.begin(), it->second.end());
                it = waiting.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) {
            return;
        }
        for (const std::uint32_t key : due) {
            pump();
            CTimeIndexEntry again;
            ScanMinute(key, true, minute, again);
            for (const SubAddress& sub : minute.missingSubs) {
                waiting[sub].push_back(key);
            }
        }
    }
}

// A recorder clock set back, or a mangled time, makes a minute begin before the one before it ends:
// it then begins where that one ends, so that the time index stays in order; its lines keep their
// own times.
void ZNREventLoader::KeepInTimeOrder(std::vector<CTimeIndexEntry>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries[i].begin < entries[i - 1].end) {
            entries[i].begin = entries[i - 1].end;
        }
        entries[i].end = std::max(entries[i].end, entries[i].begin);
    }
}

void ZNREventLoader::NoteScanError(const std::string& path, const std::string& cause)
{
    m_scanErrors.push_back(path + "\n" + cause);
}

bool ZNREventLoader::LoadScannedLog(CTextFileLines& reader)
{
    if (LoadLog(reader, m_minuteDirectory)) {
        return true;
    }
    if (reader.GetError() != ENOENT) {
        NoteScanError(m_minuteDirectory + FindMinuteLogFile(m_minuteDirectory),
                      std::strerror(reader.GetError()));
        return false;
    }
    std::string error;
    if (ExtractZipInDirectory(m_minuteDirectory, error) && LoadLog(reader, m_minuteDirectory)) {
        return true;
    }
    if (!error.empty()) {
        m_scanErrors.push_back(error);
    } else if (reader.GetError() != ENOENT) {
        NoteScanError(m_minuteDirectory + FindMinuteLogFile(m_minuteDirectory),
                      std::strerror(reader.GetError()));
    }
    return false;
}

bool ZNREventLoader::ScanMinute(std::uint32_t key, bool newSources, ScannedMinute& minute,
                                CTimeIndexEntry& entry)
{
    CDispatcher* dispatcher = Dispatcher();
    m_key = key;
    UpdateMinutePaths();
    CTextFileLines& reader = ActiveReader();
    minute.Clear();
    if (!LoadScannedLog(reader)) {
        return false;
    }
    // The minute's events are noted as they are decoded, a few lines at a time; they count only once
    // the minute has its times.
    const IEventTypes* types = dispatcher->GetEventTypes();
    const int configType = EventType("CONFNO");
    const int pictureType = newSources ? EventType("PICTURE") : 0;
    CEventQueue queue(newSources, m_hooks);
    const auto resolve = [&] {
        {
            const DecodingScope decoding(this);
            queue.Resolve();
        }
        for (CEvent* event = nullptr; queue.RemoveHead(event);) {
            const std::unique_ptr<CEvent> owned(event);
            minute.Note(*event, configType, dispatcher->GetConfigNumber(),
                        types ? types->GetRecordIntB(event->address.eventType) : VALUE_UND, pictureType);
        }
    };
    int pending = 0;
    std::string_view line;
    while (reader.NextLine(line)) {
        queue.AddLine(line.data());
        if (++pending == kScanBatchLines) {
            resolve();
            pending = 0;
        }
    }
    resolve();

    entry.key = key;
    entry.configNumber = std::uint32_t(queue.GetUserData());
    entry.begin = queue.GetBaseTime();
    entry.end = queue.GetEndTime();
    if (!entry.end.IsValid() && queue.GetWindowEnd().IsValid() && !queue.GetWindowEnd().IsZero()) {
        entry.end = queue.GetWindowEnd();
    }
    if (!entry.begin.IsValid() || !entry.end.IsValid()) {
        if (!minute.events.empty()) {
            NoteScanError(m_minuteDirectory + FindMinuteLogFile(m_minuteDirectory),
                          "No time record: its lines cannot be placed in time");
        }
        return false;
    }
    if (newSources) {
        minute.missingSubs = queue.GetMissingSubs();
    }
    dispatcher->SetMaxEventsCount(std::max(dispatcher->GetMaxEventsCount(), int(minute.events.size())));
    ScanEvents(minute, newSources);
    return true;
}

// The notes keep their room from one minute to the next.
void ZNREventLoader::ScannedMinute::Clear()
{
    events.clear();
    missingSubs.clear();
    foreignNumbers.clear();
    foreign = false;
}

void ZNREventLoader::ScannedMinute::Note(const CEvent& event, int configType, int configNumber, int valueKind,
                                         int pictureType)
{
    if (configType != 0 && event.address.eventType == configType && event.HasValue() &&
        event.GetInt() != configNumber) {
        foreignNumbers.push_back(event.GetInt());
        foreign = true;
    }
    ScannedEvent& scanned = events.emplace_back();
    scanned.address = event.address;
    scanned.indexName = event.indexName;
    scanned.foreign = foreign;
    if (!event.HasValue()) {
        return;
    }
    if (pictureType > 0 && event.address.eventType == pictureType && event.extra == 0) {
        scanned.picturePath = static_cast<const char*>(event.GetValue());
    }
    const auto* bytes = static_cast<const unsigned char*>(event.GetValue());
    scanned.measured = true;
    switch (valueKind) {
    case VALUE_INT:
        scanned.value = event.GetInt();
        break;
    case VALUE_DBL:
        scanned.value = event.GetDouble();
        break;
    case VALUE_LOG:
        scanned.value = bytes[0];
        break;
    case VALUE_CHR:
        scanned.value = static_cast<signed char>(bytes[0]);
        break;
    default:
        scanned.measured = false;
        break;
    }
}

void ZNREventLoader::ScanEvents(const ScannedMinute& minute, bool newSources)
{
    CDispatcher* dispatcher = Dispatcher();
    for (const int number : minute.foreignNumbers) {
        dispatcher->NoteForeignConfiguration(number);
    }
    // A minute's events come from a few dozen sources, each met many times; the tree only grows
    // during the walk, so a source once found stays.
    std::array<CachedSource, kSourceCacheSlots> cache{};
    for (const ScannedEvent& event : minute.events) {
        CachedSource& slot = cache[SourceCacheSlot(event.address)];
        if (!slot.filled || !(slot.address == event.address)) {
            slot.address = event.address;
            slot.source = newSources ? dispatcher->GetOrCreateEventSource(event.address)
                                     : dispatcher->FindEventSource(event.address);
            slot.filled = true;
        }
        CESrc* source = slot.source;
        if (!source) {
            if (!newSources) {
                m_missingSources.push_back(event.address);
            }
            continue;
        }
        if (newSources && source->GetParent() && source->GetParent()->GetName().empty() &&
            !event.indexName.empty()) {
            source->GetParent()->SetName(event.indexName);
        }
        if (event.foreign) {
            source->SetDiff();
        } else {
            source->SetCurr();
        }
        if (newSources && !event.picturePath.empty() && source->GetExtra().empty()) {
            ProbePictureSize(*source, event.picturePath);
        }
        if (event.measured) {
            source->UpdateBounds(event.value);
        }
    }
}

// The decoder put the minute's folder in front of the recorded name; the name is looked up below the
// data folder as recorder media spell it, and never leaves it.
void ZNREventLoader::ProbePictureSize(CESrc& source, const std::string& path) const
{
    const std::string& folder = m_vdb ? m_vdb->GetSecondDirectoryPath() : std::string();
    if (folder.empty() || !path.starts_with(folder)) {
        return;
    }
    const std::optional<std::filesystem::path> file = FindContainedPath(folder, path.substr(folder.size()));
    PictureSize size;
    std::string message;
    if (!file || !LoadByExtension(file->string(), size, message)) {
        return;
    }
    std::vector<std::uint8_t> block(8);
    std::memcpy(block.data(), &size.width, 4);
    std::memcpy(block.data() + 4, &size.height, 4);
    source.SetExtra(std::move(block));
}

// Search

int ZNREventLoader::Find(CFindCondition& condition, bool backward)
{
    const CTimeIndexTable* table = TimeTable();
    const CDispatcher* dispatcher = Dispatcher();
    if (!table || table->GetCount() == 0 || !dispatcher || !condition.source) {
        return 0;
    }
    const int valueKind = dispatcher->GetEventTypes()
                              ? dispatcher->GetEventTypes()->GetRecordIntB(condition.source->GetEventType())
                              : VALUE_UND;
    // The search reads with the playback's reader: a running playback stops, and starts again at the
    // event found or where it was. The step reader starts afresh at the new time.
    const bool playing = m_playing;
    if (playing) {
        Stop(false);
    }
    m_stepInProgress = false;
    const CTimeValue current = std::clamp(m_currentTime, table->GetStartTime(), table->GetEndTime());
    CEventQueue queue(false, m_hooks);
    const bool positioned = PositionReader(current, backward);
    queue.SetWindow(m_minuteBegin, m_minuteEnd);
    int result = 0;
    bool sourceSeen = false;
    std::string line;
    std::vector<CEvent*> events;
    while (positioned && result == 0 && ReadLine(queue, backward, line)) {
        Decode(queue, line.c_str(), events);
        CEvent* found = nullptr;
        for (CEvent* event : events) {
            if (found || !FixTime(*event) || (backward ? event->time >= current : event->time <= current)) {
                continue;
            }
            event->source = dispatcher->FindEventSource(event->address);
            if (event->source == condition.source) {
                if (MatchFindCondition(condition, *event, valueKind)) {
                    found = event;
                } else {
                    sourceSeen = true;
                }
            }
        }
        if (found) {
            DeliverFound(*found, playing);
            result = 1;
        }
        // Ancestors outlive the delivery: the line's events go together.
        for (CEvent* event : events) {
            delete event;
        }
        events.clear();
    }
    if (result == 1) {
        return 1;
    }
    if (playing) {
        Start(false);
    }
    return positioned && !sourceSeen ? -1 : 0;
}

void ZNREventLoader::DeliverFound(CEvent& found, bool restart)
{
    SetCurrentTime(found.time);
    MovePosition();
    SendCommand(RESET);
    if (restart) {
        Start(false);
    }
    const std::vector<ISourceChannel*> channels = found.source->Channels();
    for (CEvent* event = &found; event; event = event->GetParent()) {
        for (ISourceChannel* channel : channels) {
            channel->DeliverEvent(event);
        }
    }
}

// Export, play-to-file, graph data

bool ZNREventLoader::ReportFileError(const ITextExportChannel& channel, bool& reported)
{
    const std::string error = channel.GetFileError();
    if (error.empty()) {
        return false;
    }
    if (!reported) {
        ErrorBox(error);
        reported = true;
    }
    return true;
}

bool ZNREventLoader::ExportAsText(CTimeValue start, CTimeValue end, ITextExportChannel* exportChannel)
{
    if (!exportChannel || !PositionReader(start, false)) {
        return false;
    }
    ITextExportChannel& channel = *exportChannel;
    const auto hand = [&](CTimeValue time, int command) {
        const std::unique_ptr<CEvent> event(CEvent::CEventCommand(time, command));
        channel.ProcessEvent(event.get());
    };
    bool reported = false;
    hand(start, START_PLAY);
    bool failed = ReportFileError(channel, reported);
    if (!failed) {
        ReadRange(start, end, [&](CEvent& event) {
            if (event.source && event.source->IsKeepingLastEvent()) {
                channel.ProcessEvent(&event);
                failed = ReportFileError(channel, reported);
            }
            return !failed;
        });
    }
    hand(start, STOP_PLAY);
    return !(ReportFileError(channel, reported) || failed);
}

bool ZNREventLoader::PlayToFile(CTimeValue start, CTimeValue end, IReportChannel* logChannel)
{
    if (!logChannel || !PositionReader(start, false)) {
        return false;
    }
    IReportChannel& channel = *logChannel;
    bool reported = false;
    bool failed = false;
    const auto hand = [&](CTimeValue time, int command) {
        const std::unique_ptr<CEvent> event(CEvent::CEventCommand(time, command));
        channel.ProcessEvent(event.get());
        failed = failed || ReportFileError(channel, reported);
    };
    hand(start, START_PLAY);
    if (!failed) {
        const CTimeValue reportInterval = channel.GetReportInterval();
        const CTimeValue flushInterval = channel.GetFlushInterval();
        CTimeValue last = start;
        CTimeValue report = start;
        CTimeValue flush = start;
        ReadRange(start, end, [&](CEvent& event) {
            if (event.time - last > kLongestPlayedGap) {
                hand(last, JUMP);
                report = flush = event.time;
                hand(event.time, SHOW);
            }
            last = event.time;
            if (event.time >= report + reportInterval) {
                report += reportInterval;
                hand(report, SHOW);
            }
            if (event.time >= flush + flushInterval) {
                flush += flushInterval;
                hand(report, FLUSH);
            }
            if (event.source && event.source->IsKeepingLastEvent()) {
                event.source->SetLastEvent(&event);
            }
            return !failed;
        });
    }
    hand(start, STOP_PLAY);
    return !failed;
}

bool ZNREventLoader::CollectGraphData(CTimeValue from, CTimeValue to,
                                      const std::vector<IGraphSeries*>& series)
{
    if (!PositionReader(from, false)) {
        return false;
    }
    ReadRange(from, to, [&](CEvent& event) {
        for (IGraphSeries* one : series) {
            if (one->GetEventSource() == event.source) {
                one->Append(event.time, event);
            }
        }
        return true;
    });
    return true;
}
