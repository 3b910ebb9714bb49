#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CDispatcher;
class CESrc;

// One event binding of a composite-display indicator: an event type of the registry and the index
// names the layout gives for it, in order.
class IndEvent
{
public:
    static constexpr std::size_t kMaxIndexName = 127;

    // The index text is split at commas; blanks are dropped everywhere and empty names skipped. A
    // name longer than kMaxIndexName keeps its first kMaxIndexName characters.
    IndEvent(int eventType, const std::string& indexText);

    int GetEventType() const { return m_eventType; }
    const std::vector<std::string>& GetIndexNames() const { return m_indexNames; }
    // The names joined with "," and no blanks.
    std::string GetIndexText() const;
    // The dispatcher's number of the first name; 0 without names or for a name it does not know.
    int GetFirstIndexNumber(const CDispatcher& dispatcher) const;

private:
    int m_eventType;
    std::vector<std::string> m_indexNames;
};

// An indicator's bindings, in the order the layout gives them.
class IndEventList
{
public:
    void RemoveAll() { m_events.clear(); }
    void CopyFrom(const IndEventList& other) { m_events = other.m_events; }
    void AddCopy(const IndEvent& event) { m_events.push_back(event); }
    void Add(int eventType, const std::string& indexText) { m_events.emplace_back(eventType, indexText); }
    int GetCount() const { return int(m_events.size()); }
    bool IsEmpty() const { return m_events.empty(); }

    auto begin() const { return m_events.begin(); }
    auto end() const { return m_events.end(); }

private:
    std::vector<IndEvent> m_events;
};

// The source of the first binding that finds one: the dispatcher's first event source of the
// binding's type with the binding's first index number. Null when none does.
CESrc* FindEventSource(const IndEventList& events, const CDispatcher& dispatcher);
