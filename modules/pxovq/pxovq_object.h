#pragma once

#include "events/src_pxovq_addr.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One configured object of the alarm central.
struct PXOVQ_OBJECT
{
    CPxovqAddr address;
    std::int32_t activeMask = 0;
    std::int32_t deactiveMask = 0;
    std::int32_t activeState = 0;
    std::int32_t deactiveState = 0;
    std::int32_t objectType = 0;
    std::string objectName;
    std::string activeText;
    std::string deactiveText;
    std::string objectText;
    std::string supplText;
};

// The block that the object's event source keeps and the sources file stores byte for byte: 32-bit
// little-endian words (the block's size, the address's five parts, the masks and states, the object
// type, the size of objectName with its zero, the positions of the other four texts counted from byte
// 64), then the five texts, each zero-terminated, from byte 64 on.
std::vector<std::uint8_t> NewPxovqObject(const PXOVQ_OBJECT& object);
// The object of a block; nothing when it is shorter than its fixed part. A text that is absent or does
// not end inside the block reads empty.
std::optional<PXOVQ_OBJECT> ReadPxovqObject(const std::vector<std::uint8_t>& block);
