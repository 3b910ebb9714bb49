/*
 * Splits a layout's index text into names and resolves bindings to event sources, asking the
 * dispatcher afresh on each call because no answer is stored.
 */
#include "conning/ind_event.h"

#include "events/dispatcher.h"

IndEvent::IndEvent(int eventType, const std::string& indexText) : m_eventType(eventType)
{
    std::string name;
    const auto flush = [&] {
        if (!name.empty()) {
            m_indexNames.push_back(name.substr(0, kMaxIndexName));
            name.clear();
        }
    };
    // Blanks inside a name go too: "A 1,,B" gives "A1" and "B".
    for (const char c : indexText) {
        if (c == ',') {
            flush();
        } else if (c != ' ' && c != '\t') {
            name += c;
        }
    }
    // The last name has no comma after it, so without this call it would be lost.
    flush();
}

std::string IndEvent::GetIndexText() const
{
    std::string text;
    for (const std::string& name : m_indexNames) {
        text += text.empty() ? name : "," + name;
    }
    return text;
}

int IndEvent::GetFirstIndexNumber(const CDispatcher& dispatcher) const
{
    int number = 0;
    if (m_indexNames.empty() || !dispatcher.LookupIndexName(m_indexNames.front(), number)) {
        // A failed lookup gives 0 whatever it left in number.
        return 0;
    }
    return number;
}

CESrc* FindEventSource(const IndEventList& events, const CDispatcher& dispatcher)
{
    for (const IndEvent& event : events) {
        if (CESrc* source = dispatcher.FindEventSourceByType(event.GetEventType(),
                                                             event.GetFirstIndexNumber(dispatcher))) {
            return source;
        }
    }
    return nullptr;
}
