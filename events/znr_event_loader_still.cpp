// The loader while stopped: the windows show the recording at the playback time.
#include "events/znr_event_loader.h"

#include "core/ivdb_channels_list.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "events/isource_channel.h"
#include "events/src_event.h"
#include "events/time_index_table.h"

#include <QTimer>
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

void ZNREventLoader::ShowCurrentState(ISourceChannel* only)
{
    if (!IsVdbOpen() || m_playing || m_mode == kModeStep) {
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

void ZNREventLoader::CatchUp()
{
    const bool all = m_catchUpAll;
    const std::vector<const ISourceChannel*> asked = std::move(m_catchUpChannels);
    DropCatchUp();
    // Playback started, or step mode took over, since it was asked for: they bring the windows there.
    if (!IsVdbOpen() || m_playing || m_mode == kModeStep) {
        return;
    }
    const CTimeIndexTable* table = TimeTable();
    if (!table) {
        return;
    }
    LookUpRecordTypes();
    StartReading();
    const CTimeValue until = m_currentTime;
    // At the start of the data the ruler stands just before the first record: nothing was recorded yet.
    const bool positioned = until > table->GetStartTime() && PositionReader(until, false);
    if (all) {
        SendCommand(RESET);
    }
    NameLeftOut();
    if (!positioned) {
        return;
    }
    CEventQueue queue(false, m_hooks);
    queue.SetWindow(m_minuteBegin, m_minuteEnd);
    std::vector<ISourceChannel*> shown;
    std::vector<CEvent*> events;
    std::string_view line;
    bool reading = true;
    while (reading && ActiveReader().NextLine(line)) {
        if (line.empty()) {
            continue;
        }
        // Lines are handed out terminated in the reader's buffer.
        Decode(queue, line.data(), events);
        for (CEvent* event : events) {
            if (!reading || !FixTime(*event)) {
                continue;
            }
            if (event->time > until) {
                reading = false;
                continue;
            }
            BindSource(*event);
            if (!event->source || (m_audioType != 0 && event->address.eventType == m_audioType)) {
                continue;
            }
            if (event->command == UPDATE) {
                event->command = UPDATE_NON_SHOW;
            }
            // By position: a receiver that changes the source's bindings ends the walk early, never badly.
            const std::vector<ISourceChannel*>& channels = event->source->Channels();
            for (std::size_t i = 0; i < channels.size(); ++i) {
                ISourceChannel* channel = channels[i];
                if (!all && std::find(asked.begin(), asked.end(), channel) == asked.end()) {
                    continue;
                }
                channel->DeliverEvent(event);
                if (std::find(shown.begin(), shown.end(), channel) == shown.end()) {
                    shown.push_back(channel);
                }
            }
        }
        // Ancestors outlive the delivery: the line's events go together.
        for (CEvent* event : events) {
            delete event;
        }
        events.clear();
    }
    const std::unique_ptr<CEvent> show(CEvent::CEventCommand(until, SHOW));
    for (ISourceChannel* channel : shown) {
        channel->ProcessEvent(show.get());
    }
}
