#pragma once

#include <string_view>

class CEvent;
struct AIS_MESSAGE_DATA;

// Which events the AIS windows take as AIS messages: those of an event type from "AIVDX_01" to
// "AIVDX_22" of the process's root, looked up by name until the AIS module has registered them.
class CAisMessageTypes
{
public:
    // The record of an AIS message event with extra value 0; null for any other event, and for one
    // whose value is missing or smaller than a whole record.
    const AIS_MESSAGE_DATA* RecordOf(const CEvent& event);

    // The name of the index element the event's source lies under; empty when it has none.
    static std::string_view IndexName(const CEvent& event);

private:
    bool IsAisMessage(int eventType);

    int m_first = 0;
    int m_last = 0;
};
