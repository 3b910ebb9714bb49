#pragma once

#include "core/event_types.h"
#include "events/event.h"
#include "modules/ais/ais_message_data.h"
#include "modules/ais/ais_messages.h"
#include "support/ais_encoder.h"

#include <cstdint>
#include <memory>
#include <string>

// The record of an encoded message as the AIS module makes it: decoded, summarised, dated, marked
// 'O' (own ship) or 'M' (another station). Header-only, for benchmarks and tools too.
inline AIS_MESSAGE_DATA AisRecord(const AisBitWriter& bits, char marker, CTimeValue time,
                                  std::uint8_t letter = 'A')
{
    AIS_MESSAGE_DATA record;
    DecodeAisMessage(bits.Payload(), record.message);
    record.Summarise();
    record.time = time;
    record.marker = marker;
    record.letter = letter;
    return record;
}

// The message event of a record as the AIS module emits it: its message type's event type
// ("AIVDX_01" ...), the sender's MMSI as index, the record as value.
inline std::unique_ptr<CEvent> AisMessageEvent(const IEventTypes& types, const AIS_MESSAGE_DATA& record,
                                               int command = UPDATE)
{
    char name[16];
    std::snprintf(name, sizeof name, "AIVDX_%02d", record.MessageType());
    auto event = std::make_unique<CEvent>("");
    event->address.mainSource = 2;
    event->address.subSource = 1;
    event->address.index = record.Mmsi();
    event->address.eventType = types.FindByName(name);
    event->time = record.time;
    event->command = command;
    event->SetValueBytes(&record, sizeof record);
    return event;
}
