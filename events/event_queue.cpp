/*
 * Runs events through decode callbacks until none has a handler left to run. Resolve takes from
 * the head stack first and then from the lines, so whatever a callback puts back with Add is
 * handled before the next line. Finished events collect in m_decoded, from which RemoveHead later
 * gives them out. The time window is separate state that callers set and query.
 */
#include "events/event_queue.h"

#include "events/block_pool.h"
#include "events/event.h"
#include "events/post_scan_filter.h"

#include <algorithm>

namespace {

// Both ends count: 0 and 120000 ms pass, 120001 ms does not.
bool IsMinuteOffset(CTimeValue offset)
{
    return offset >= CTimeValue::Zero() && offset <= CEventQueue::kLongestOffset;
}

} // namespace

CEventQueue::CEventQueue(bool nameSources, IEventDecodeHooks* hooks)
    : m_hooks(hooks ? hooks : &CZennorithDecodeHooks::Instance()), m_nameSources(nameSources)
{}

CEventQueue::~CEventQueue()
{
    // RemoveHead drains all three lists, so events never resolved or never taken are freed as
    // well.
    CEvent* event = nullptr;
    while (RemoveHead(event)) {
        delete event;
    }
}

CEvent* CEventQueue::AddLine(std::string_view line)
{
    const BlockPoolScope pooled;
    return AddTail(CEvent::CEventFromLine(line));
}

CEvent* CEventQueue::AddTail(CEvent* event)
{
    // Lines wait for decoding, but an event added by the filter goes straight to the finished ones
    // and is not decoded in this pass.
    if (event != nullptr) {
        (m_filtering ? m_decoded : m_lines).push_back(event);
    }
    return event;
}

void CEventQueue::Emptied()
{
    m_decoded.clear();
    m_decodedRead = 0;
    m_lines.clear();
    m_linesRead = 0;
}

void CEventQueue::DecodeAgainWhatIsLeft()
{
    if (m_decodedRead == m_decoded.size()) {
        m_decoded.clear();
        m_decodedRead = 0;
        return;
    }
    // With 5 decoded of which 2 were taken, and 4 lines of which 1 was read, the new list holds 3
    // + 3 = 6 events. Those already taken are left out, as they belong to the taker.
    std::vector<CEvent*> lines(m_decoded.begin() + std::ptrdiff_t(m_decodedRead), m_decoded.end());
    lines.insert(lines.end(), m_lines.begin() + std::ptrdiff_t(m_linesRead), m_lines.end());
    m_lines = std::move(lines);
    m_linesRead = 0;
    m_decoded.clear();
    m_decodedRead = 0;
}

EventDecodeFn CEventQueue::LearnHandler(std::int32_t eventType)
{
    const EventDecodeFn handler = m_hooks->GetHandler(eventType);
    // A negative type turns into a huge index, -1 into 4294967295, and so fails the limit below
    // instead of indexing the table.
    const auto at = std::size_t(std::uint32_t(eventType));
    if (at < kMostKnownHandlers) {
        if (at >= m_handlers.size()) {
            // Entries that fill the gap have known false, so their types still ask the hooks. A
            // null handler is remembered like any other.
            m_handlers.resize(at + 1);
        }
        m_handlers[at] = {handler, true};
    }
    return handler;
}

void CEventQueue::ForgetHandlersUnlessStamped()
{
    const std::uint64_t stamp = m_hooks->GetHandlerStamp();
    // A stamp of 0 never allows reuse: the table is then emptied at each Resolve.
    if (stamp == 0 || stamp != m_handlerStamp) {
        m_handlers.clear();
        m_handlerStamp = stamp;
    }
}

void CEventQueue::Resolve()
{
    const BlockPoolScope pooled;
    DecodeAgainWhatIsLeft();
    // Handlers do not change while lines decode.
    ForgetHandlersUnlessStamped();
    IPostScanFilter* filter = m_hooks->GetPostScanFilter();
    // Each event is finished where its decoding ends, so that the queue is walked once.
    while (CEvent* event = NextToDecode()) {
        if (!event->processed) {
            if (!event->indexName.empty() && !event->indexResolved) {
                m_hooks->ResolveIndexName(event);
            }
            m_hooks->MapChannel(event->address);
            // Looked up last, so that it uses the address as name resolution and channel mapping
            // leave it.
            if (EventDecodeFn decode = HandlerOf(event->address.eventType)) {
                // The callback now owns the event and may have deleted it, so it must not be
                // touched afterwards. To keep it, the callback hands it back with Add.
                decode(event, *this);
                continue;
            }
        }
        m_decoded.push_back(event);
        if (filter != nullptr) {
            m_filtering = true;
            filter->Apply(*this, event);
            m_filtering = false;
        }
    }
    // Every line has been read by now; this drops pointers, not events.
    m_lines.clear();
    m_linesRead = 0;
}

void CEventQueue::ClearWindow()
{
    m_baseTime.SetInvalid();
    m_endTime.SetInvalid();
    m_lastOffset.SetInvalid();
}

void CEventQueue::SetWindow(CTimeValue begin, CTimeValue end)
{
    m_baseTime = begin;
    m_endTime = end;
    m_lastOffset.SetInvalid();
}

CTimeValue CEventQueue::OpenWindow(CTimeValue absolute, CTimeValue offset)
{
    if (!m_baseTime.IsValid()) {
        // An absolute time of 12:00:05 at offset 5 s puts the base at 12:00:00.
        m_baseTime = absolute - offset;
    } else if (!m_endTime.IsValid()) {
        m_endTime = m_baseTime + offset;
    }
    return GetWindowEnd();
}

CTimeValue CEventQueue::SetDuration(CTimeValue offset)
{
    if (!IsMinuteOffset(offset)) {
        return m_baseTime.IsValid() ? m_baseTime + offset : CTimeValue::Invalid();
    }
    m_lastOffset = offset;
    return GetWindowEnd();
}

bool CEventQueue::IsInMinute(CTimeValue time) const
{
    // An unknown time or base counts as inside. With base 10:00:00, 10:02:00 is inside and
    // 09:59:59 is not.
    return !time.IsValid() || !m_baseTime.IsValid() || IsMinuteOffset(time - m_baseTime);
}

void CEventQueue::NoteMissingSub(std::int32_t main, std::int32_t sub)
{
    const std::pair<std::int32_t, std::int32_t> missing{main, sub};
    if (std::find(m_missingSubs.begin(), m_missingSubs.end(), missing) == m_missingSubs.end()) {
        m_missingSubs.push_back(missing);
    }
}

CTimeValue CEventQueue::GetWindowEnd() const
{
    if (m_baseTime.IsValid() && m_lastOffset.IsValid()) {
        return m_baseTime + m_lastOffset;
    }
    return CTimeValue::Invalid();
}

bool DeleteEvent(CEvent* event, CEventQueue&)
{
    delete event;
    return true;
}
