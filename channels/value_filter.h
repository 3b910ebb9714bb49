#pragma once

#include <cstdint>
#include <map>

// What a window leaves out of its messages: event types and index elements (a ship's MMSI, say) by
// number. A key that is present is ignored; the byte stored with it is not consulted.
struct CValueFilter
{
    std::map<std::int32_t, std::uint8_t> ignoredEventTypes;
    std::map<std::int32_t, std::uint8_t> ignoredIndexes;
};
