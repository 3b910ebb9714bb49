#pragma once

#include <array>
#include <cstdint>
#include <string_view>

union AIS_MESSAGE_FIELDS;

// Decoding of a joined AIS payload: six-bit de-armouring, the fields of each layout and the values
// derived from them. Nothing here allocates or needs an event.

constexpr int kAisPayloadLimit = 180;              // characters of a joined payload
constexpr int kAisBitLimit = kAisPayloadLimit * 6; // one element per bit
using AisBits = std::array<std::uint8_t, kAisBitLimit>;

// How AisTakeField reads a field.
enum AisFieldKind : int
{
    kAisUnsigned,
    kAisSigned, // two's complement of its width
    kAisText,   // width / 6 characters
};

// Turns the payload's characters ("0" to "W" and "`" to "w") into bits, most significant first.
// Bits after the payload, and from a character outside that alphabet on, read as 0; such a character
// is reported on the standard output. Characters past kAisPayloadLimit are not read.
void AisPayloadToBits(std::string_view payload, AisBits& bits);

// Reads the field of `width` bits at `position`: a number into `number`, or a text into `text` (which
// holds width / 6 characters and a terminator). Returns the position after the field. Fields must lie
// inside the bit array.
int AisTakeField(const AisBits& bits, int position, int width, AisFieldKind kind, std::int32_t* number,
                 char* text);

// Decodes a joined payload of message type 1, 2, 3, 4, 5, 9, 18, 19 or 21 into its layout, with its
// texts trimmed and its derived values; false, leaving the fields alone, for any other type.
bool DecodeAisMessage(std::string_view payload, AIS_MESSAGE_FIELDS& fields);
