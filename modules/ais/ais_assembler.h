#pragma once

#include "modules/ais/ais_messages.h"
#include "platform/scan_speculation.h"

#include <array>
#include <cstdint>
#include <string_view>

// Joins the sentences of multi-sentence AIS messages ("!AIVDM,2,1,3,A,<payload>,0*hh"): one slot per
// sequential message identifier 0-9, each restarted by a sentence number 1. A sentence without an
// identifier uses slot 0. A message is handed out only when every part arrived in order; a part that
// belongs to no message in flight, and a message from which a part was left out, are dropped.
// A slot is carried from one sentence to the next: a first part starts it afresh, a later part
// continues what the sentences before it left.
class CAisAssembler
{
public:
    static constexpr int kSlotCount = 10;

    enum Result : int
    {
        kMalformed = -4, // a header field out of range; nothing changed
        kDropped = -3,   // a part missing, out of order, of another message, or too long
        kPending = 0,    // more parts are awaited
        kComplete = 1,   // `payload` holds the joined message
    };

    // The sentence text begins at its address ("!AIVDM" or "AIVDM"). The payload stays valid until the
    // next call.
    Result Add(const char* text, int length, std::string_view& payload);

private:
    struct Slot
    {
        char text[kAisPayloadLimit + 1] = {};
        std::int16_t total = 0;
        std::int16_t received = 0;
        std::int16_t length = 0;
        bool partLeftOut = false;
    };

    std::array<CCarried<Slot>, kSlotCount> m_slots;
};
