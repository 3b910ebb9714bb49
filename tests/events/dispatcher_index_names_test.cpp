#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_index.h"
#include "platform/scan_speculation.h"
#include "src_test_types.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Names are looked up as their stored form (no double quote, at most 63 bytes), and the answers a
// thread remembers belong to one dispatcher and one generation of its names.
TEST(DispatcherIndexNames, LookupsFollowTheStoredFormAndTheDispatcher)
{
    SrcTestTypes types;
    CDispatcher dispatcher{&types.types};
    const std::string stored(63, 'N');
    const int quoted = dispatcher.AssignIndexNumber("SEA \"INLET\"");
    const int longName = dispatcher.AssignIndexNumber(stored + "first");
    int number = 0;
    for (int pass = 0; pass < 2; ++pass) { // the second pass is answered from the thread's memory
        ASSERT_TRUE(dispatcher.LookupIndexName("SEA 'INLET'", number));
        EXPECT_EQ(number, quoted);
        ASSERT_TRUE(dispatcher.LookupIndexName("SEA \"INLET\"", number));
        EXPECT_EQ(number, quoted);
        ASSERT_TRUE(dispatcher.LookupIndexName(stored + "second", number));
        EXPECT_EQ(number, longName);
        ASSERT_TRUE(dispatcher.LookupIndexName(stored, number));
        EXPECT_EQ(number, longName);
    }
    EXPECT_EQ(dispatcher.GetIndexText(longName), stored);
    EXPECT_FALSE(dispatcher.LookupIndexName("", number));

    CDispatcher other{&types.types};
    EXPECT_FALSE(other.LookupIndexName("SEA 'INLET'", number)) << "another dispatcher's names";
    other.AssignIndexNumber("FIRST");
    EXPECT_EQ(other.AssignIndexNumber("SEA 'INLET'"), 2);
    ASSERT_TRUE(dispatcher.LookupIndexName("SEA 'INLET'", number));
    EXPECT_EQ(number, quoted);

    dispatcher.Reset();
    EXPECT_FALSE(dispatcher.LookupIndexName("SEA 'INLET'", number)) << "names forgotten on reset";
    EXPECT_EQ(dispatcher.AssignIndexNumber(stored), 1);

    // Another thread remembers its own answers.
    std::thread([&] {
        int found = 0;
        EXPECT_TRUE(dispatcher.LookupIndexName(stored + "x", found));
        EXPECT_EQ(found, 1);
    }).join();
}

// Names of one family share length and ends, and a thread remembers more of them than fit one place:
// each keeps its own number, pass after pass, mixed with others that come and go.
TEST(DispatcherIndexNames, ManyAlikeNamesKeepTheirNumbers)
{
    SrcTestTypes types;
    CDispatcher dispatcher{&types.types};
    std::vector<std::string> names;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        names.push_back(std::string("XDR") + letter + " data");
        names.push_back(std::string(1, letter));
    }
    names.push_back(std::string(40, 'L')); // longer than a thread remembers
    names.push_back(std::string(40, 'L') + "x");
    for (int n = 0; n < 300; ++n) {
        names.push_back("#" + std::to_string(n));
    }
    std::vector<int> numbers;
    for (const std::string& name : names) {
        numbers.push_back(dispatcher.AssignIndexNumber(name));
    }
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < names.size(); i += pass + 1) {
            int number = 0;
            ASSERT_TRUE(dispatcher.LookupIndexName(names[i], number)) << names[i];
            EXPECT_EQ(number, numbers[i]) << names[i];
        }
    }
    int number = 0;
    EXPECT_FALSE(dispatcher.LookupIndexName("XDRA dat", number));
    EXPECT_FALSE(dispatcher.LookupIndexName("XDRA data ", number));
}

// The elements a thread found belong to one dispatcher and one generation of its tree.
TEST(DispatcherIndexNames, FoundIndexElementsFollowTheDispatcher)
{
    SrcTestTypes types;
    CDispatcher dispatcher{&types.types};
    CISrc* first = dispatcher.GetOrCreateIndex(3, 1, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dispatcher.FindIndex(3, 1, 2), first);
    EXPECT_EQ(dispatcher.GetOrCreateIndex(3, 1, 2), first);
    EXPECT_EQ(dispatcher.FindIndex(3, 2, 1), nullptr);
    EXPECT_EQ(dispatcher.FindIndex(1, 2, 3), nullptr);
    EXPECT_EQ(first->GetNumber(), 2);

    CDispatcher other{&types.types};
    EXPECT_EQ(other.FindIndex(3, 1, 2), nullptr) << "another dispatcher's element";
    CISrc* others = other.GetOrCreateIndex(3, 1, 2);
    EXPECT_NE(others, first);
    EXPECT_EQ(dispatcher.FindIndex(3, 1, 2), first);
    EXPECT_EQ(other.FindIndex(3, 1, 2), others);

    dispatcher.Reset();
    EXPECT_EQ(dispatcher.FindIndex(3, 1, 2), nullptr) << "elements forgotten on reset";
    CISrc* again = dispatcher.GetOrCreateIndex(3, 1, 2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(dispatcher.FindIndex(3, 1, 2), again);
    EXPECT_TRUE(dispatcher.Mains().size() == 1 && dispatcher.FindSub(3, 1) == again->GetParent());
}

// The named element answers as ResolveIndexName and GetOrCreateIndex do, per dispatcher, per sub source
// and per generation, and a refused speculation leaves nothing behind that a later look-up would take.
TEST(DispatcherIndexNames, NamedElementsAnswerAsTheTwoLookupsDo)
{
    SrcTestTypes types;
    CDispatcher dispatcher{&types.types};
    const auto resolve = [](CDispatcher& on, int main, int sub, const char* name) {
        CEvent event("");
        event.address.mainSource = main;
        event.address.subSource = sub;
        event.indexName.assign(name);
        CISrc* element = on.ResolveIndexElement(&event);
        return std::make_pair(element, event.address.index);
    };
    const char* const longName = "A transducer whose name is longer than thirty-one bytes";
    for (const char* name : {"XDRA data", longName}) {
        SCOPED_TRACE(name);
        const auto [first, number] = resolve(dispatcher, 3, 1, name);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, dispatcher.FindIndex(3, 1, number));
        EXPECT_EQ(resolve(dispatcher, 3, 1, name), std::make_pair(first, number)) << "asked again";
        const auto [otherSub, sameNumber] = resolve(dispatcher, 3, 2, name);
        EXPECT_EQ(sameNumber, number);
        EXPECT_NE(otherSub, first);
        EXPECT_EQ(otherSub, dispatcher.FindIndex(3, 2, number));
    }

    CDispatcher other{&types.types};
    other.AssignIndexNumber("FIRST");
    const auto [others, otherNumber] = resolve(other, 3, 1, "XDRA data");
    EXPECT_EQ(otherNumber, 2) << "another dispatcher's numbers";
    EXPECT_EQ(others, other.FindIndex(3, 1, 2));

    dispatcher.Reset();
    {
        CScanSpeculation speculation;
        const CScanSpeculation::Scope scope(speculation);
        EXPECT_EQ(resolve(dispatcher, 3, 1, "XDRA data"), std::make_pair(static_cast<CISrc*>(nullptr), 0))
            << "a reset forgets; a speculation makes nothing";
        EXPECT_TRUE(speculation.Refused());
    }
    const auto [again, newNumber] = resolve(dispatcher, 3, 1, "XDRA data");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(newNumber, 1);
    EXPECT_EQ(again, dispatcher.FindIndex(3, 1, 1));
}

} // namespace
