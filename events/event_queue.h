#pragma once

#include "core/time_value.h"
#include "events/event_decode_hooks.h"

#include <cstdint>
#include <deque>
#include <vector>

// The decode queue: raw lines go in, Resolve decodes them through their event types' callbacks, and the
// decoded events come out in order. It also carries the time base of the log being decoded. It owns
// every event it holds.
//
// The queue grows with what it is given, so that no event of a large minute is ever refused; adding
// moves no queued event.
class CEventQueue
{
public:
    // Without hooks of its own the queue uses the program's (CZennorithDecodeHooks).
    explicit CEventQueue(bool nameSources = true, IEventDecodeHooks* hooks = nullptr);
    ~CEventQueue();
    CEventQueue(const CEventQueue&) = delete;
    CEventQueue& operator=(const CEventQueue&) = delete;

    // An event of the raw line at the tail.
    CEvent* AddLine(const char* text);
    CEvent* AddTail(CEvent* event);
    // At the head: the next event taken. Decode callbacks hand events back and emit derived ones so.
    CEvent* Add(CEvent* event);
    bool RemoveHead(CEvent*& event);
    int32_t GetCount() const { return int32_t(m_events.size()); }

    // Decodes until every event is finished, then queues the finished events in order, each followed
    // by what the post-scan filter adds for it.
    void Resolve();

    void ClearWindow();
    void SetWindow(CTimeValue begin, CTimeValue end);
    // The first call fixes the base time, the second the end time.
    CTimeValue OpenWindow(CTimeValue absolute, CTimeValue offset);
    CTimeValue SetDuration(CTimeValue offset);
    CTimeValue GetWindowEnd() const;
    CTimeValue GetBaseTime() const { return m_baseTime; }
    CTimeValue GetEndTime() const { return m_endTime; }

    void SetUserData(int32_t n) { m_userValue = n; }
    int32_t GetUserData() const { return m_userValue; }
    bool GetNameSources() const { return m_nameSources; }

private:
    std::deque<CEvent*> m_events;
    std::vector<CEvent*> m_finished;
    IEventDecodeHooks* m_hooks;
    CTimeValue m_baseTime;
    CTimeValue m_endTime;
    CTimeValue m_lastOffset;
    int32_t m_userValue = 0;
    bool m_nameSources;
};

// A decode callback for types whose events are dropped.
bool DeleteEvent(CEvent* event, CEventQueue& queue);
