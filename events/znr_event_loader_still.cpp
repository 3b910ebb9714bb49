// The loader brings the windows to a time: stopped, in step mode, and as playback starts.
#include "events/znr_event_loader.h"

#include "core/ivdb_channels_list.h"
#include "core/vdb_data_file.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "events/isource_channel.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "events/time_index_table.h"

#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr CTimeValue Ms(std::int64_t ms)
{
    return CTimeValue::FromMilliseconds(ms);
}

} // namespace

bool ZNREventLoader::Reach::Has(const ISourceChannel* channel) const
{
    return all || std::binary_search(asked.begin(), asked.end(), channel, std::less<>());
}

void ZNREventLoader::ShowCurrentState(ISourceChannel* only)
{
    if (!IsVdbOpen() || m_playing) {
        return;
    }
    if (only) {
        m_catchUpChannels.push_back(only);
    } else {
        m_catchUpAll = true;
    }
    if (!m_catchUp) {
        m_catchUp = std::make_unique<QTimer>();
        m_catchUp->setSingleShot(true);
        m_catchUp->setInterval(0);
        QObject::connect(m_catchUp.get(), &QTimer::timeout, [this] { CatchUp(); });
    }
    m_catchUp->start();
}

void ZNREventLoader::DropCatchUp()
{
    if (m_catchUp) {
        m_catchUp->stop();
    }
    m_catchUpAll = false;
    m_catchUpChannels.clear();
}

CTimeValue ZNREventLoader::ShownUntil() const
{
    if (m_mode != kModeStep) {
        return m_currentTime;
    }
    const std::int64_t ms = m_currentTime.Milliseconds();
    return Ms(ms - ms % 1000 + 999);
}

void ZNREventLoader::CatchUp()
{
    Reach reach{m_catchUpAll, std::move(m_catchUpChannels)};
    DropCatchUp();
    // Playback started since it was asked for: it brings the windows there.
    if (!IsVdbOpen() || m_playing) {
        return;
    }
    std::sort(reach.asked.begin(), reach.asked.end(), std::less<>());
    // At the start of the data the ruler stands just before the first record: nothing was recorded yet.
    const CTimeIndexTable* table = TimeTable();
    const CTimeValue until = ShownUntil();
    const bool started = table && until > table->GetStartTime();
    // In step mode by seconds the next step goes on from where the windows now stand; by source it looks
    // for the source's next event from the time itself.
    m_stepInProgress =
        BringTo(started ? until : CTimeValue::Invalid(), reach) && m_mode == kModeStep && !m_stepSource;
}

ZNREventLoader::ValueSourceSets ZNREventLoader::ValueSources(const Reach& reach) const
{
    ValueSourceSets sets;
    const CDispatcher* dispatcher = Dispatcher();
    if (!dispatcher) {
        return sets;
    }
    std::unordered_map<const ISourceChannel*, int> fedBy;
    for (const auto& main : dispatcher->Mains()) {
        for (SrcPosition subs = dispatcher->GetFirstChildPosition(main.get()); subs;) {
            const CSSrc* sub = dispatcher->GetNextChild(main.get(), subs);
            for (SrcPosition indexes = dispatcher->GetFirstChildPosition(sub); indexes;) {
                const CISrc* index = dispatcher->GetNextChild(sub, indexes);
                for (SrcPosition events = dispatcher->GetFirstChildPosition(index); events;) {
                    const CESrc* source = dispatcher->GetNextChild(index, events);
                    for (ISourceChannel* channel : source->Channels()) {
                        if (reach.Has(channel) && channel->ShowsLastValue()) {
                            sets.lacking.insert(source);
                            ++fedBy[channel];
                        }
                    }
                }
            }
        }
    }
    for (const CESrc* source : sets.lacking) {
        if (std::any_of(source->Channels().begin(), source->Channels().end(),
                        [&](const ISourceChannel* channel) {
                            const auto fed = fedBy.find(channel);
                            return fed != fedBy.end() && fed->second > 1;
                        })) {
            sets.shared.insert(source);
        }
    }
    return sets;
}

bool ZNREventLoader::BringTo(CTimeValue until, const Reach& reach, bool start, bool show)
{
    const CTimeIndexTable* table = TimeTable();
    if (!table) {
        return false;
    }
    LookUpRecordTypes();
    // A start keeps what its caller's reading left out (Play starts one; a search passed minutes over),
    // to be named after the start's reset.
    if (!start) {
        StartReading();
    }
    // Decoders look for the files they lack at every sentence: the folders are asked once.
    const CSteadyDataFolders steady;
    const bool positioned = until.IsValid() && until >= table->GetStartTime() && PositionReader(until, false);
    if (start && positioned && m_minuteBegin > until) {
        m_currentTime = until = m_minuteBegin;
    }
    if (reach.all) {
        SendCommand(RESET);
        if (start && positioned) {
            SendCommand(START_PLAY);
        }
    }
    NameLeftOut();
    ValueSourceSets sources = ValueSources(reach);
    LastLines last;
    // A start in real time names the sound it starts within, as playing there would.
    const bool sound = start && m_mode == kModeNormal;
    if (positioned) {
        CEventQueue queue(false, m_hooks);
        queue.SetWindow(m_minuteBegin, m_minuteEnd);
        std::vector<CEvent*> decoded;
        std::string_view line;
        for (std::size_t number = 0; ActiveReader().NextLine(line); ++number) {
            // Lines are handed out terminated in the reader's buffer.
            Decode(queue, line.data(), decoded);
            // Ancestors outlive the delivery: the line's events go together.
            std::vector<std::unique_ptr<CEvent>> events(decoded.begin(), decoded.end());
            decoded.clear();
            for (const auto& event : events) {
                FixTime(*event);
            }
            const auto timed = std::find_if(events.begin(), events.end(),
                                            [](const auto& event) { return event->time.IsValid(); });
            if (timed != events.end() && ((*timed)->time > until || (start && (*timed)->time == until))) {
                // The line belongs to a later time: playback, or the next step, reads it again.
                ActiveReader().PrevLine(line);
                break;
            }
            DeliverLine(std::move(events), number, reach, sound, sources, last);
        }
    }
    DeliverAgain(last, LookBack(until, reach, sources.lacking));
    if (show) {
        Show(until, reach);
    }
    return positioned;
}

void ZNREventLoader::DeliverLine(std::vector<std::unique_ptr<CEvent>> events, std::size_t number,
                                 const Reach& reach, bool sound, ValueSourceSets& sources, LastLines& last)
{
    std::vector<const CESrc*> lastOf;
    for (const auto& event : events) {
        if (!event->time.IsValid()) {
            continue;
        }
        BindSource(*event);
        if (!event->source || (!sound && m_audioType != 0 && event->address.eventType == m_audioType)) {
            continue;
        }
        sources.lacking.erase(event->source);
        if (sources.shared.contains(event->source)) {
            lastOf.push_back(event->source);
        }
        if (event->command == UPDATE) {
            event->command = UPDATE_NON_SHOW;
        }
        // By position: a receiver that changes the source's bindings ends the walk early, never badly.
        const std::vector<ISourceChannel*>& channels = event->source->Channels();
        for (std::size_t i = 0; i < channels.size(); ++i) {
            if (reach.Has(channels[i])) {
                channels[i]->DeliverEvent(event.get());
            }
        }
    }
    if (!lastOf.empty()) {
        const KeptLine kept = std::make_shared<const std::vector<std::unique_ptr<CEvent>>>(std::move(events));
        for (const CESrc* source : lastOf) {
            last[source] = {number, kept};
        }
    }
}

void ZNREventLoader::DeliverAgain(const LastLines& last, const std::unordered_set<const ISourceChannel*>& fed)
{
    if (fed.empty()) {
        return;
    }
    // Each kept line once, in reading order, with the sources whose last event it holds.
    std::map<std::size_t, std::pair<KeptLine, std::unordered_set<const CESrc*>>> lines;
    for (const auto& [source, line] : last) {
        auto& entry = lines[line.number];
        entry.first = line.events;
        entry.second.insert(source);
    }
    for (const auto& [number, line] : lines) {
        for (const auto& event : *line.first) {
            if (!event->time.IsValid() || !event->source || !line.second.contains(event->source)) {
                continue;
            }
            const std::vector<ISourceChannel*>& channels = event->source->Channels();
            for (std::size_t i = 0; i < channels.size(); ++i) {
                if (fed.contains(channels[i])) {
                    channels[i]->DeliverEvent(event.get());
                }
            }
        }
    }
}

std::unordered_set<const ISourceChannel*> ZNREventLoader::LookBack(CTimeValue until, const Reach& reach,
                                                                   std::unordered_set<const CESrc*>& lacking)
{
    const CTimeIndexTable* table = TimeTable();
    int index = 0;
    std::uint32_t key = 0;
    CTimeValue begin;
    CTimeValue end;
    if (lacking.empty() || !table || !until.IsValid()) {
        return {};
    }
    if (!table->Locate(until, index, key, begin, end)) {
        if (table->GetCount() == 0 || until < table->GetStartTime()) {
            return {};
        }
        index = table->GetCount();
    }
    // The minute of the time was read forward; its time base and work path stay the playback's.
    const std::string workPath = m_workPath;
    const MinuteLogRead unread = m_unread;
    CTextFileLines reader;
    CEventQueue queue(false, m_hooks);
    std::vector<CEvent*> decoded;
    // The lines found, newest first, with the events in each that a source lacked.
    std::vector<std::pair<std::vector<std::unique_ptr<CEvent>>, std::vector<bool>>> found;
    for (int minute = index - 1; minute >= 0 && minute >= index - kLookBackMinutes && !lacking.empty();
         --minute) {
        const CTimeIndexEntry entry = table->CopyEntry(minute);
        if (!LoadLog(reader, entry.key)) {
            continue;
        }
        queue.SetWindow(entry.begin, entry.end);
        reader.Rewind(1);
        std::string_view line;
        while (!lacking.empty() && reader.PrevLine(line)) {
            if (line.empty()) {
                continue;
            }
            Decode(queue, line.data(), decoded);
            std::vector<std::unique_ptr<CEvent>> events(decoded.begin(), decoded.end());
            decoded.clear();
            // A source's last event in the line is the one it showed.
            std::vector<bool> lacked(events.size());
            for (std::size_t i = events.size(); i-- > 0;) {
                CEvent& event = *events[i];
                if (!event.time.IsValid()) {
                    event.time = entry.begin;
                }
                BindSource(event);
                lacked[i] = event.source && event.time.IsValid() && event.time <= until &&
                            !(m_audioType != 0 && event.address.eventType == m_audioType) &&
                            lacking.erase(event.source) != 0;
            }
            if (std::find(lacked.begin(), lacked.end(), true) != lacked.end()) {
                found.emplace_back(std::move(events), std::move(lacked));
            }
        }
    }
    m_workPath = workPath;
    m_unread = unread;
    // Oldest first, and within a line in its order: a channel fed by several sources ends on the newest.
    std::unordered_set<const ISourceChannel*> fed;
    for (auto line = found.rbegin(); line != found.rend(); ++line) {
        for (std::size_t i = 0; i < line->first.size(); ++i) {
            CEvent* event = line->first[i].get();
            if (!line->second[i]) {
                continue;
            }
            if (event->command == UPDATE) {
                event->command = UPDATE_NON_SHOW;
            }
            const std::vector<ISourceChannel*>& channels = event->source->Channels();
            for (std::size_t k = 0; k < channels.size(); ++k) {
                if (reach.Has(channels[k]) && channels[k]->ShowsLastValue()) {
                    fed.insert(channels[k]);
                    channels[k]->DeliverEvent(event);
                }
            }
        }
    }
    return fed;
}

void ZNREventLoader::Show(CTimeValue time, const Reach& reach)
{
    IVdbChannelsList* channels = Channels();
    if (!channels) {
        return;
    }
    const std::unique_ptr<CEvent> show(CEvent::CEventCommand(time, SHOW));
    if (reach.all) {
        channels->DeliverEvent(show.get());
    } else {
        channels->DeliverTo(reach.asked, show.get());
    }
}
