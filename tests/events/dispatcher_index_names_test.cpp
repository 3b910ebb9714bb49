#include "events/dispatcher.h"
#include "events/event.h"
#include "src_test_types.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>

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

} // namespace
