// The loader's readings of the recording in one pass: step mode, the import scans, search, export,
// play-to-file and graph data.
#include "events/znr_event_loader.h"

#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/izennorith.h"
#include "core/vdb_data_file.h"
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

} // namespace

// Shared reading

bool ZNREventLoader::PositionReader(CTimeValue time, bool backward)
{
    const CTimeIndexTable* table = TimeTable();
    int index = 0;
    std::uint32_t key = 0;
    CTimeValue begin;
    CTimeValue end;
    if (!table || !table->Locate(time, index, key, begin, end)) {
        return false;
    }
    while (!OpenMinuteFile(key)) {
        index += backward ? -1 : 1;
        if (index < 0 || index >= table->GetCount()) {
            return false;
        }
        key = table->CopyEntry(index).key;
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
        const DecodingScope decoding(m_workPath);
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
    const CSteadyDataFolders steady;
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

namespace {

// The whole second a time lies in: what the time field shows of it.
CTimeValue SecondOf(CTimeValue time)
{
    return Ms(time.Milliseconds() - time.Milliseconds() % 1000);
}

} // namespace

// A step lands on a time, and every window then shows the last value recorded before the end of the
// second the time field shows (a step by source: the second of the source's event): never a later
// second, nor an earlier one. The reader stops before the first line past that second, so that the next
// step forward delivers only what comes after it; a step back, or a first step, brings the windows to
// their second as a stop there does.
void ZNREventLoader::Step(bool backward)
{
    const CTimeIndexTable* table = TimeTable();
    if (!table || table->GetCount() == 0) {
        return;
    }
    const CTimeValue first = table->GetStartTime();
    const CTimeValue last = table->GetEndTime();
    const CTimeValue current = std::clamp(m_currentTime, first, last);
    const CTimeValue span = Ms(std::int64_t(m_stepSeconds) * 1000);
    DropCatchUp();
    StepTarget target;
    if (backward) {
        if (m_stepSource) {
            target.event = StepSourceBefore(current);
            target.shown = target.event.value_or(first);
        } else {
            target.shown = std::max(SecondOf(current - span), first);
        }
        m_stepInProgress = false;
    } else if (!m_stepSource) {
        target.shown = std::min(SecondOf(current + span), last);
    }
    if (!m_stepInProgress) {
        // The SHOW follows the step. By source, the step looks for the source's next event from the time
        // itself.
        const CTimeValue until = backward       ? SecondOf(*target.shown) + Ms(999)
                                 : m_stepSource ? current
                                                : SecondOf(current) + Ms(999);
        if (!BringTo(until, Reach{true, {}}, false, false)) {
            NameLeftOut();
            return;
        }
        m_stepInProgress = true;
    }
    const bool ended = !backward && !StepForward(target, current);
    CTimeValue landing = last;
    if (target.event) {
        landing = std::clamp(*target.event + Ms(backward ? -1 : 1), first, last);
    } else if (target.shown && (backward || !ended)) {
        landing = *target.shown;
    }
    SetCurrentTime(landing);
    // The step brought the windows there itself.
    DropCatchUp();
    MovePosition();
    // The end of the second shown: the step source's own, where the landing stands just beside it.
    Show(target.shown ? SecondOf(std::min(*target.shown, last)) + Ms(999) : ShownUntil(), Reach{true, {}});
    NameLeftOut();
}

std::optional<CTimeValue> ZNREventLoader::StepSourceBefore(CTimeValue current)
{
    if (!PositionReader(current, true)) {
        return std::nullopt;
    }
    CEventQueue queue(false, m_hooks);
    queue.SetWindow(m_minuteBegin, m_minuteEnd);
    std::optional<CTimeValue> found;
    std::string line;
    std::vector<CEvent*> events;
    while (!found && ReadLine(queue, true, line)) {
        Decode(queue, line.c_str(), events);
        for (CEvent* decoded : events) {
            const std::unique_ptr<CEvent> event(decoded);
            if (!found && FixTime(*event) && event->time <= current) {
                BindSource(*event);
                if (event->source == m_stepSource) {
                    found = event->time;
                }
            }
        }
        events.clear();
    }
    return found;
}

bool ZNREventLoader::StepForward(StepTarget& target, CTimeValue current)
{
    const CSteadyDataFolders steady;
    CEventQueue queue(false, m_hooks);
    queue.SetWindow(m_minuteBegin, m_minuteEnd);
    std::string line;
    std::vector<CEvent*> events;
    while (ReadLine(queue, false, line)) {
        Decode(queue, line.c_str(), events);
        std::optional<CTimeValue> lineTime;
        for (CEvent* event : events) {
            if (FixTime(*event) && !lineTime) {
                lineTime = event->time;
            }
        }
        const bool later = lineTime && target.shown && *lineTime >= SecondOf(*target.shown) + Ms(1000);
        if (later) {
            // The line belongs to a later second: the next step reads it again.
            std::string_view passed;
            ActiveReader().PrevLine(passed);
        } else {
            // The whole line goes: a sentence's derived events may come before the sentence itself.
            for (CEvent* event : events) {
                if (!event->time.IsValid()) {
                    continue;
                }
                BindSource(*event);
                event->SendToSourceChannels();
                if (!target.shown && event->source == m_stepSource && event->time >= current) {
                    target.event = target.shown = event->time;
                }
            }
        }
        // Ancestors outlive the delivery: the line's events go together.
        for (CEvent* event : events) {
            delete event;
        }
        events.clear();
        if (later) {
            return true;
        }
    }
    return false;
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
    StartReading();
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
        NameLeftOut();
        return 1;
    }
    if (playing) {
        Start(false);
    }
    NameLeftOut();
    return positioned && !sourceSeen ? -1 : 0;
}

void ZNREventLoader::DeliverFound(CEvent& found, bool restart)
{
    SetCurrentTime(found.time);
    MovePosition();
    SendCommand(RESET);
    if (restart) {
        // The start brings the windows there, the event found with the rest.
        Start(false);
        return;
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
    StartReading();
    const bool positioned = exportChannel && PositionReader(start, false);
    NameLeftOut();
    if (!positioned) {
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
    NameLeftOut(end);
    channel.SetMinutesLeftOut(int(m_leftOut.size()));
    hand(start, STOP_PLAY);
    return !(ReportFileError(channel, reported) || failed);
}

bool ZNREventLoader::PlayToFile(CTimeValue start, CTimeValue end, IReportChannel* logChannel)
{
    StartReading();
    // The first row shows what the sources hold at the start, as every row does: what the start's
    // minute recorded before it, and the minute before that when the data runs on from it (a start
    // on a minute's border shows the values of the second before). That minute lies outside the
    // range: when it cannot be read, the report misses nothing.
    CTimeValue readFrom = start;
    const CTimeIndexTable* times = TimeTable();
    int startIndex = 0;
    std::uint32_t startKey = 0;
    CTimeValue startMinute;
    CTimeValue startMinuteEnd;
    if (times && times->Locate(start, startIndex, startKey, startMinute, startMinuteEnd) && startIndex > 0) {
        const CTimeIndexEntry before = times->CopyEntry(startIndex - 1);
        if (startMinute - before.end <= kLongestPlayedGap) {
            readFrom = before.begin;
        }
    }
    const bool positioned = logChannel && PositionReader(readFrom, false);
    std::erase_if(m_unnamed, [&](const UnreadMinute& minute) {
        return startMinute.IsValid() && minute.begin < startMinute;
    });
    NameLeftOut();
    if (!positioned) {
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
        // A report time at least every millisecond, so that the rows always move on.
        const CTimeValue reportInterval = std::max(channel.GetReportInterval(), Ms(1));
        const CTimeValue flushInterval = channel.GetFlushInterval();
        CTimeValue last = start;
        // The next report time, the start first; its row holds what the sources hold at that moment,
        // so it is written once the reading has passed it, before the event that passed it counts.
        CTimeValue due = start;
        CTimeValue flush = start;
        const auto showUntil = [&](CTimeValue time) {
            for (; time > due && !failed; due += reportInterval) {
                hand(due, SHOW);
            }
        };
        // Data that goes on at `time`: over a gap the report jumps from its last time and its steps
        // start again there; else the rows up to it are due.
        const auto reach = [&](CTimeValue time) {
            if (time - last > kLongestPlayedGap) {
                hand(last, JUMP);
                due = flush = time;
            }
            showUntil(time);
        };
        // The minute of the time index the reading meets next; the ones it passes over unread have no
        // rows, and nothing the sources held before them is shown after them.
        const CTimeIndexTable& table = *times;
        const auto indexOf = [&table](CTimeValue time) {
            int index = 0;
            std::uint32_t key = 0;
            CTimeValue begin;
            CTimeValue end;
            table.Locate(time, index, key, begin, end);
            return index;
        };
        int next = indexOf(start);
        std::set<CESrc*> holding;
        const auto passUnread = [&](CTimeValue time, int reached) {
            for (; next < reached; ++next) {
                const CTimeIndexEntry unread = table.CopyEntry(next);
                if (unread.begin > time) {
                    return;
                }
                reach(unread.begin);
                while (due < unread.end) {
                    due += reportInterval;
                }
                last = std::max(last, unread.end);
                for (CESrc* source : holding) {
                    source->SetLastEvent(nullptr);
                }
                holding.clear();
            }
            next = reached + 1;
        };
        const auto advance = [&](CTimeValue time, int reached) {
            passUnread(time, reached);
            reach(time);
            last = time;
            if (time >= flush + flushInterval) {
                flush += flushInterval;
                hand(flush, FLUSH);
            }
        };
        const CTimeValue readBegin = m_minuteBegin.IsValid() ? std::min(m_minuteBegin, start) : start;
        ReadRange(readBegin, end, [&](CEvent& event) {
            // A line without a time of its own takes its minute's begin: it does not turn the report
            // back.
            advance(std::max(event.time, last), m_index);
            if (event.source && event.source->IsKeepingLastEvent()) {
                event.source->SetLastEvent(&event);
                holding.insert(event.source);
            }
            return !failed;
        });
        if (!failed) {
            // Data that ends before the end's minute passed over the minutes up to it unread.
            const int endMinute = indexOf(end);
            advance(end, m_index < endMinute ? endMinute + 1 : m_index);
        }
    }
    NameLeftOut(end);
    channel.SetMinutesLeftOut(int(m_leftOut.size()));
    // The last row is the end of the range.
    hand(end, STOP_PLAY);
    return !failed;
}

bool ZNREventLoader::CollectGraphData(CTimeValue from, CTimeValue to,
                                      const std::vector<IGraphSeries*>& series)
{
    StartReading();
    const bool positioned = PositionReader(from, false);
    if (positioned) {
        ReadRange(from, to, [&](CEvent& event) {
            for (IGraphSeries* one : series) {
                if (one->GetEventSource() == event.source) {
                    one->Append(event.time, event);
                }
            }
            return true;
        });
    }
    NameLeftOut(to);
    return positioned;
}
