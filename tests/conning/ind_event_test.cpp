/*
 * Checks that an event binding splits its index text into names, and that a list of bindings picks
 * its source from a dispatcher in list order.
 */
#include "conning/ind_event.h"

#include "core/event_types.h"
#include "core/source_address.h"
#include "events/dispatcher.h"
#include "events/src_event.h"

#include <gtest/gtest.h>

namespace {

TEST(IndEvent, TheIndexTextIsSplitAtCommasWithoutBlanksOrEmptyNames)
{
    const struct
    {
        const char* text;
        std::vector<std::string> names;
        const char* joined;
    } cases[] = {
        {"PORT, STBD", {"PORT", "STBD"}, "PORT,STBD"},
        {" ,, ,", {}, ""},
        {"", {}, ""},
        {"A B,,C", {"AB", "C"}, "AB,C"},
    };
    for (const auto& c : cases) {
        const IndEvent event(7, c.text);
        EXPECT_EQ(event.GetIndexNames(), c.names) << c.text;
        EXPECT_EQ(event.GetIndexText(), c.joined) << c.text;
    }
    // A name that is too long is cut to kMaxIndexName characters; the binding is not refused.
    EXPECT_EQ(IndEvent(1, std::string(200, 'x')).GetIndexNames().front().size(), IndEvent::kMaxIndexName);
}

// The first binding that finds a source wins; a binding's index is its first index name's number.
TEST(IndEvent, TheFirstBindingWithASourceFindsIt)
{
    CEventTypes types;
    CDispatcher dispatcher(&types);
    dispatcher.RegisterIndexName("STBD", 2);
    CESrc* starboard = dispatcher.GetOrCreateEventSource({10, 1, 2, 5});
    CESrc* plain = dispatcher.GetOrCreateEventSource({10, 1, 0, 6});
    IndEventList events;
    EXPECT_EQ(FindEventSource(events, dispatcher), nullptr);
    events.Add(5, "PORT");
    // PORT was never registered, so its number is 0, and the only source of type 5 so far has
    // index 2: no match.
    EXPECT_EQ(events.begin()->GetFirstIndexNumber(dispatcher), 0);
    EXPECT_EQ(FindEventSource(events, dispatcher), nullptr);
    // With no names left the index is 0, which matches the plain source of type 6. This binding
    // stands before the STBD one, so starboard is not reached.
    events.Add(6, " , ");
    events.Add(5, "STBD,PORT");
    EXPECT_EQ(FindEventSource(events, dispatcher), plain);
    IndEventList copy;
    copy.Add(1, "x");
    copy.CopyFrom(events);
    copy.RemoveAll();
    // The third binding alone is left, and its first name STBD gives index 2, hence starboard.
    copy.AddCopy(*std::next(events.begin(), 2));
    EXPECT_EQ(FindEventSource(copy, dispatcher), starboard);
    EXPECT_EQ(copy.GetCount(), 1);
}

} // namespace
