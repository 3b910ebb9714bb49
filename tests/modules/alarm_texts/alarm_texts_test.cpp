/*
 * Checks the text that NmeaAlarmText builds from an alarm record: the kind for its number, then
 * condition, acknowledgement and bracketed free text. Record fills a record under an explicit mask
 * of valid fields, and Text hands it over by pointer. Whole strings are compared, so the order of
 * the parts and the separators are pinned too.
 */
#include "modules/alarm_texts/alarm_texts.h"
#include "modules/nmea/nmea_records.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

NMEA_ALR_DATA Record(std::uint16_t valid, std::int16_t number, char condition = 0, char acknowledged = 0,
                     const char* text = "")
{
    NMEA_ALR_DATA r{};
    r.valid = valid;
    r.number = number;
    r.condition = condition;
    r.acknowledged = acknowledged;
    std::strncpy(r.text, text, NMEA_ALR_DATA::kTextLength);
    return r;
}

std::string Text(const NMEA_ALR_DATA& record)
{
    return NmeaAlarmText(&record);
}

constexpr std::uint16_t kNumber = NMEA_ALR_DATA::kNumber;
constexpr std::uint16_t kCondition = NMEA_ALR_DATA::kCondition;
constexpr std::uint16_t kAck = NMEA_ALR_DATA::kAcknowledged;
constexpr std::uint16_t kText = NMEA_ALR_DATA::kText;

} // namespace

TEST(NmeaAlarmText, KindConditionAcknowledgementAndText)
{
    EXPECT_EQ(Text(Record(kNumber | kCondition | kAck | kText, 12, 'A', 'V', "12AB")),
              "Status Information : Threshold exeeded : Not acknowledged [12AB]");
    EXPECT_EQ(Text(Record(kNumber | kCondition | kAck, 1, 'V', 'A')), "Fire Alarm : Off : Acknowledged");
    // The acknowledgement letter is filled in but its bit is not set, so it must not show.
    EXPECT_EQ(Text(Record(kNumber | kCondition, 24, 'A', 'A')), "General Information : Threshold exeeded");
    // The acknowledgement only follows a condition.
    EXPECT_EQ(Text(Record(kNumber | kAck | kText, 0, 0, 'A', "X")), "Empty poll to VDR [X]");
    EXPECT_EQ(Text(Record(kNumber, 21)), "Reset External Fault");
}

TEST(NmeaAlarmText, UnknownOrMissingNumbersGiveNoText)
{
    EXPECT_EQ(NmeaAlarmText(nullptr), "");
    const NMEA_ALR_DATA ten = Record(kNumber, 10);
    EXPECT_EQ(NmeaAlarmText(&ten), "");
    const NMEA_ALR_DATA negative = Record(kNumber, -1);
    EXPECT_EQ(NmeaAlarmText(&negative), "");
    // The number 1 would give "Fire Alarm", but without its valid bit it counts as missing.
    const NMEA_ALR_DATA noNumber = Record(kCondition, 1, 'A');
    EXPECT_EQ(NmeaAlarmText(&noNumber), "");
}

TEST(NmeaAlarmText, TheLongestTextIsWhole)
{
    // The kText bit is not set, yet the text is expected in brackets.
    NMEA_ALR_DATA r = Record(kNumber | kCondition | kAck, 19, 'A', 'V');
    std::memset(r.text, 'Z', sizeof r.text); // no terminator: the text is read up to 59 characters
    const std::string text = Text(r);
    EXPECT_EQ(text, "Acknowledge External Fault : Threshold exeeded : Not acknowledged [" +
                        std::string(59, 'Z') + "]");
    // 26 for the kind, 3 + 17 for the condition, 3 + 16 for the acknowledgement and 2 + 59 + 1 for
    // the bracketed text.
    EXPECT_EQ(text.size(), 127u);
}
