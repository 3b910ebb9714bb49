/*
 * Builds an alarm's text from left to right: the kind looked up by number, then the optional
 * parts. The record's valid bits decide which numeric and status fields may be read. Condition
 * 'V', acknowledged 'A' and the text "DECK" on alarm 1 give "Fire Alarm : Off : Acknowledged
 * [DECK]".
 */
#include "modules/alarm_texts/alarm_texts.h"

#include "modules/nmea/nmea_records.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct AlarmKind
{
    std::int32_t number;
    const char* text;
};

// Looked up by number, not by position: the numbers have gaps, such as 10 and 11, so the array
// must not be indexed with them.
constexpr AlarmKind kAlarmKinds[] = {
    {0, "Empty poll to VDR"},
    {1, "Fire Alarm"},
    {2, "Acknowledge Fire Alarm"},
    {3, "Reset Fire Alarm"},
    {4, "Fault Alarm"},
    {5, "Acknowledge Fault Alarm"},
    {6, "Reset Fault Alarm"},
    {7, "General Fault Alarm"},
    {8, "External Fault Alarm"},
    {9, "Reset Disturbance Alarm"},
    {12, "Status Information"},
    {17, "Disturbance Alarm"},
    {18, "Acknowledge General Fault"},
    {19, "Acknowledge External Fault"},
    {20, "Reset General Fault"},
    {21, "Reset External Fault"},
    {24, "General Information"},
};

} // namespace

std::string NmeaAlarmText(const NMEA_ALR_DATA* record)
{
    if (record == nullptr || (record->valid & NMEA_ALR_DATA::kNumber) == 0) {
        return {};
    }
    const AlarmKind* kind = nullptr;
    for (const AlarmKind& k : kAlarmKinds) {
        if (k.number == record->number) {
            kind = &k;
            break;
        }
    }
    if (kind == nullptr) {
        return {};
    }
    std::string text = kind->text;
    if ((record->valid & NMEA_ALR_DATA::kCondition) != 0) {
        text += record->condition == 'A' ? " : Threshold exeeded" : " : Off";
        // The acknowledgement is nested on purpose of the output: without a valid condition it is
        // left out, even when its own bit is set.
        if ((record->valid & NMEA_ALR_DATA::kAcknowledged) != 0) {
            text += record->acknowledged == 'A' ? " : Acknowledged" : " : Not acknowledged";
        }
    }
    if (record->text[0] != '\0') {
        text += " [";
        // strnlen stops at kTextLength, so a text that fills its field without a terminator is
        // still read within bounds.
        text.append(record->text, strnlen(record->text, NMEA_ALR_DATA::kTextLength));
        text += "]";
    }
    return text;
}
