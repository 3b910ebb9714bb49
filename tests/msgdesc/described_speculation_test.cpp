#include "described_world.h"
#include "msgdesc/pcre_pattern.h"
#include "msgdesc_test_support.h"
#include "platform/scan_speculation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// A CONCAT of two fields: an empty field leaves the value of an earlier sentence, even of an earlier
// minute.
const std::string kFields = "STRING -> STRING { NAME = \"A\" }\nSTRING -> STRING { NAME = \"B\" }\n"
                            "CONCAT { NAME = \"J\" FIELDS = { \"A\", \"B\" } }";
const std::string kScan = "FIELD(\"A\") SEPARATOR FIELD(\"B\") VIRTUAL(\"J\")";

struct Ahead
{
    Texts events;
    bool refused = false;
};

Ahead DecodeAhead(DescribedWorld& world, CScanSpeculation& speculation, const Texts& sentences)
{
    const CScanSpeculation::Scope scope(speculation);
    Ahead ahead;
    ahead.events = world.Derived(sentences);
    ahead.refused = speculation.Refused();
    return ahead;
}

// A minute decoded ahead refuses only where a value it joins comes from the minutes before it; the
// values it set carry on into the next minute once the scan takes it.
TEST(DescribedSpeculation, AJoinOfValuesFromEarlierMinutesRefuses)
{
    DescribedWorld inOrder(MessageText(kFields, kScan));
    DescribedWorld ahead(MessageText(kFields, kScan));
    ASSERT_TRUE(inOrder.ready && ahead.ready);
    const Texts first{"XXABC,x,y"};
    ASSERT_EQ(ahead.Derived(first), inOrder.Derived(first));

    // The join takes A from the minute before: only the scan in order knows it.
    CScanSpeculation refused;
    EXPECT_TRUE(DecodeAhead(ahead, refused, {"XXABC,,z"}).refused);

    // Both values set before the join: the minute stands on its own.
    CScanSpeculation speculation;
    const Ahead taken = DecodeAhead(ahead, speculation, {"XXABC,p,q", "XXABC,,r"});
    EXPECT_FALSE(taken.refused);
    EXPECT_EQ(taken.events, inOrder.Derived({"XXABC,p,q", "XXABC,,r"}));
    EXPECT_EQ(taken.events, (Texts{"DP-NMEA-A =\"p\"", "DP-NMEA-B =\"q\"", "DP-NMEA-J =\"pq\"",
                                   "DP-NMEA-B =\"r\"", "DP-NMEA-J =\"pr\""}));

    // Taken, the minute leaves A and B as the scan in order would.
    speculation.InstallCarried();
    EXPECT_EQ(ahead.Derived({"XXABC,,s"}), inOrder.Derived({"XXABC,,s"}));
    EXPECT_EQ(ahead.Derived({"XXABC,,s"}).back(), "DP-NMEA-J =\"ps\"");
}

// Threads matching one expression at once each read their own captures.
TEST(DescribedSpeculation, ThreadsMatchOneExpressionAtOnce)
{
    CPcrePattern pattern;
    ASSERT_TRUE(pattern.Compile("^(\\w+),(\\d+)$"));
    std::atomic<int> wrong{0};
    const auto match = [&](const std::string& word) {
        for (int k = 0; k < 2000; ++k) {
            const std::string subject = word + "," + std::to_string(k);
            if (pattern.Match(subject.data(), subject.size()) != 3) {
                ++wrong;
                continue;
            }
            PCRE2_UCHAR** captures = CPcrePattern::GetSubstrings();
            if (captures == nullptr || reinterpret_cast<const char*>(captures[1]) != word ||
                reinterpret_cast<const char*>(captures[2]) != std::to_string(k)) {
                ++wrong;
            }
            if (captures != nullptr) {
                pcre2_substring_list_free(const_cast<PCRE2_SPTR*>(captures));
            }
        }
    };
    std::thread other(match, "left");
    match("right");
    other.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace
