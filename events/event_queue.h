#pragma once

#include "core/time_value.h"
#include "events/event_decode_hooks.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// The decode queue: raw lines go in, Resolve decodes them through their event types' callbacks, and the
// decoded events come out in order. It also carries the time base of the log being decoded. It owns
// every event it holds.
//
// The queue grows with what it is given, so that no event of a large minute is ever refused. It is
// read from its head: events put there last first, then the decoded events in order, then the lines
// still to decode.
class CEventQueue
{
public:
    // A recorder starts a new log every minute: a line whose offset from the time base lies outside
    // 0 to this was not written by one, and its time places it nowhere.
    static constexpr CTimeValue kLongestOffset = CTimeValue::FromMilliseconds(std::int64_t(120000));

    // Without hooks of its own the queue uses the program's (CZennorithDecodeHooks).
    explicit CEventQueue(bool nameSources = true, IEventDecodeHooks* hooks = nullptr);
    ~CEventQueue();
    CEventQueue(const CEventQueue&) = delete;
    CEventQueue& operator=(const CEventQueue&) = delete;

    // An event of the raw line at the tail.
    CEvent* AddLine(std::string_view line);
    // At the tail; while Resolve hands a decoded event to the post-scan filter, right behind it.
    CEvent* AddTail(CEvent* event);
    // At the head: the next event taken. Decode callbacks hand events back and emit derived ones so.
    CEvent* Add(CEvent* event)
    {
        if (event != nullptr) {
            m_head.push_back(event);
        }
        return event;
    }
    bool RemoveHead(CEvent*& event)
    {
        if (!m_head.empty()) {
            event = m_head.back();
            m_head.pop_back();
        } else if (m_decodedRead < m_decoded.size()) {
            event = m_decoded[m_decodedRead++];
        } else if (m_linesRead < m_lines.size()) {
            event = m_lines[m_linesRead++];
        } else {
            event = nullptr;
            Emptied();
        }
        return event != nullptr;
    }
    int32_t GetCount() const
    {
        return int32_t(m_head.size() + (m_decoded.size() - m_decodedRead) + (m_lines.size() - m_linesRead));
    }

    // Decodes until every event is finished, then queues the finished events in order, each followed
    // by what the post-scan filter adds for it.
    void Resolve();

    void ClearWindow();
    void SetWindow(CTimeValue begin, CTimeValue end);
    // The first call fixes the base time, the second the end time.
    CTimeValue OpenWindow(CTimeValue absolute, CTimeValue offset);
    // The absolute time of a line's offset. An offset outside the minute (see kLongestOffset) gives
    // the time it says, but does not move the end of the data.
    CTimeValue SetDuration(CTimeValue offset);
    // False for a time that lies outside the minute whose time base the queue holds.
    bool IsInMinute(CTimeValue time) const;
    CTimeValue GetWindowEnd() const;
    CTimeValue GetBaseTime() const { return m_baseTime; }
    CTimeValue GetEndTime() const { return m_endTime; }

    void SetUserData(int32_t n) { m_userValue = n; }
    int32_t GetUserData() const { return m_userValue; }
    bool GetNameSources() const { return m_nameSources; }

    // A decoder that drops an event because the source tree lacks its sub source says so here, so
    // that a scan reads the line again once the tree has it.
    void NoteMissingSub(std::int32_t main, std::int32_t sub);
    const std::vector<std::pair<std::int32_t, std::int32_t>>& GetMissingSubs() const { return m_missingSubs; }

private:
    // The next event to decode; null when none is left.
    CEvent* NextToDecode()
    {
        if (!m_head.empty()) {
            CEvent* event = m_head.back();
            m_head.pop_back();
            return event;
        }
        return m_linesRead < m_lines.size() ? m_lines[m_linesRead++] : nullptr;
    }
    // Every event has been taken: the lists start again at their beginnings.
    void Emptied();
    // Decoded events not yet taken are decoded again, ahead of the lines, as one queue did.
    void DecodeAgainWhatIsLeft();
    // The handler of an event type, from the hooks once while their handler stamp stays: a line
    // passes the decode loop two or three times, and asking the hooks costs several calls.
    EventDecodeFn HandlerOf(std::int32_t eventType)
    {
        const auto at = std::size_t(std::uint32_t(eventType));
        return at < m_handlers.size() && m_handlers[at].known ? m_handlers[at].handler
                                                              : LearnHandler(eventType);
    }
    EventDecodeFn LearnHandler(std::int32_t eventType);
    void ForgetHandlersUnlessStamped();

    struct KnownHandler
    {
        EventDecodeFn handler = nullptr;
        bool known = false;
    };
    // By event type; a type beyond it is asked for every time.
    static constexpr std::size_t kMostKnownHandlers = 4096;
    std::vector<KnownHandler> m_handlers;
    std::uint64_t m_handlerStamp = 0;

    // Each keeps its room from one Resolve to the next, and is read from its front without moving
    // what is behind it.
    std::vector<CEvent*> m_head; // the last put here is the first taken
    std::vector<CEvent*> m_decoded;
    std::size_t m_decodedRead = 0;
    std::vector<CEvent*> m_lines;
    std::size_t m_linesRead = 0;
    bool m_filtering = false;
    IEventDecodeHooks* m_hooks;
    CTimeValue m_baseTime;
    CTimeValue m_endTime;
    CTimeValue m_lastOffset;
    int32_t m_userValue = 0;
    bool m_nameSources;
    std::vector<std::pair<std::int32_t, std::int32_t>> m_missingSubs;
};

// A decode callback for types whose events are dropped.
bool DeleteEvent(CEvent* event, CEventQueue& queue);
