/*
 * Cuts the header fields and the payload out of one AIS sentence and appends the payload to the
 * slot that the identifier names, until the count of parts reaches the announced total. The slots
 * keep text, count and total between calls, so sentences must be passed in the order they arrived.
 * A part out of order zeroes the count, which makes the rest of that message fail until a new
 * first part.
 */
#include "modules/ais/ais_assembler.h"

#include "modules/nmea/nmea_read_field.h"

#include <charconv>
#include <cstring>

namespace {

constexpr int kNumberSize = 3;    // two characters and the terminator
constexpr int kPayloadSize = 100; // of one sentence

// A decimal field as an integer: 0 when empty or not a number; a leading "+" and a fraction are
// passed over.
int FieldValue(const char* field)
{
    const char* begin = field + (*field == '+' ? 1 : 0);
    int value = 0;
    // Without digits from_chars leaves the value at 0, so an empty total or number fails the range
    // check in Add, while an empty identifier selects slot 0.
    std::from_chars(begin, begin + std::strlen(begin), value);
    return value;
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

CAisAssembler::Result CAisAssembler::Add(const char* text, int length, std::string_view& payload)
{
    char totalField[kNumberSize];
    char numberField[kNumberSize];
    char identifierField[kNumberSize];
    char channelField[kNumberSize];
    char part[kPayloadSize];
    int position = length > 0 && text[0] == '!' ? 7 : 6;
    position += ReadNmeaField(text, position, length, totalField, kNumberSize, kNmeaNumeric);
    position += ReadNmeaField(text, position, length, numberField, kNumberSize, kNmeaNumeric);
    position += ReadNmeaField(text, position, length, identifierField, kNumberSize, kNmeaNumeric);
    position += ReadNmeaField(text, position, length, channelField, kNumberSize, kNmeaNumeric);
    ReadNmeaField(text, position, length, part, kPayloadSize, kNmeaAnyChar);

    const int total = FieldValue(totalField);
    const int number = FieldValue(numberField);
    const int identifier = FieldValue(identifierField);
    if (!InRange(identifier, 0, kSlotCount - 1) || !InRange(number, 1, 9) || !InRange(total, 1, 9)) {
        return kMalformed;
    }
    CCarried<Slot>& carried = m_slots[std::size_t(identifier)];
    Slot& slot = number == 1 ? carried.Write() : carried.Read();
    if (number == 1) {
        slot.length = 0;
        slot.received = 0;
        slot.total = std::int16_t(total);
        slot.partLeftOut = false;
        slot.text[0] = '\0';
    } else if (total != slot.total) {
        // A later part of another message: joined here, it would splice two messages into one.
        slot.received = 0;
        return kDropped;
    }
    // If part 3 follows part 1, the count is 2 against number 3 and the message is dropped; a late
    // part 2 then counts 1 and is dropped too.
    if (++slot.received != number) {
        slot.received = 0;
        return kDropped;
    }
    const auto partLength = std::int16_t(std::strlen(part));
    if (slot.length + partLength > kAisPayloadLimit) {
        // The count is kept, so later parts still pass the order check; the flag refuses the text
        // at the last part, since it would have a gap.
        slot.partLeftOut = true;
        return kDropped;
    }
    // The extra byte copies the terminator, for which the slot's text has one character beyond the
    // limit.
    std::memcpy(slot.text + slot.length, part, std::size_t(partLength) + 1);
    slot.length = std::int16_t(slot.length + partLength);
    if (slot.received != total) {
        return kPending;
    }
    if (slot.partLeftOut) {
        return kDropped;
    }
    payload = std::string_view(slot.text, std::size_t(slot.length));
    return kComplete;
}
