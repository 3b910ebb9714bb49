#pragma once

#include <cstdint>

// Where an event comes from: the four numbers that place it in the source tree.
struct CSourceAddress
{
    static constexpr int32_t kRecorder = 999999999; // "VDR Internal"

    int32_t mainSource = 0;
    int32_t subSource = 0;
    int32_t index = 0;
    int32_t eventType = 0;

    friend bool operator==(const CSourceAddress&, const CSourceAddress&) = default;
};
