#pragma once

#include "core/ptr_ring_queue.h"
#include "core/time_value.h"
#include "events/event_decode_hooks.h"

#include <cstdint>
#include <memory>
#include <vector>

// The decode queue: raw lines go in, Resolve decodes them through their event types' callbacks, and the
// decoded events come out in order. It also carries the time base of the log being decoded. It owns
// every event it holds.
//
// A queue holds at most 100000 events. The adders return null for an event the full queue refuses; the
// queue counts it and deletes it when the current (or next) Resolve returns, so that a decode callback
// that still touches an event it handed over does no harm. Nothing is queued or decoded from it.
class CEventQueue
{
public:
    static constexpr int32_t kInitialCapacity = 1000;
    static constexpr int32_t kGrowStep = 1000;
    static constexpr int32_t kMaximum = 100000;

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
    int32_t GetCount() const { return m_ring.GetCount(); }
    // Events refused because the queue was full, since it was made.
    int64_t GetRefusedCount() const { return m_refused; }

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
    CEvent* Refuse(CEvent* event);

    CTypedPtrRingQueue<CEvent> m_ring{kInitialCapacity, kGrowStep, kMaximum, false};
    std::vector<CEvent*> m_finished;
    std::vector<std::unique_ptr<CEvent>> m_refusedEvents;
    IEventDecodeHooks* m_hooks;
    CTimeValue m_baseTime;
    CTimeValue m_endTime;
    CTimeValue m_lastOffset;
    int64_t m_refused = 0;
    int32_t m_userValue = 0;
    bool m_nameSources;
};

// A decode callback for types whose events are dropped.
bool DeleteEvent(CEvent* event, CEventQueue& queue);
