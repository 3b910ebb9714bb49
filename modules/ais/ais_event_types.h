#pragma once

#include <array>
#include <cstddef>

class IEventTypes;
class IChannelTypes;
class IViewClasses;

// The event types of the AIS module: one per measured value, then "AIVDX_01" to "AIVDX_22", one
// per AIS message type.
enum class AisType : int
{
    ROT,
    COG,
    SOG,
    HEA,
    LON,
    LAT,
    MMSI,
    ALT,
    Message01,
    Count = Message01 + 22
};

constexpr std::size_t kAisTypeCount = std::size_t(AisType::Count);

// Registry index of each AisType, in enum order; 0 where a registration failed.
using AisTypeIndexes = std::array<int, kAisTypeCount>;

// The registry index of the message type's event type; 0 for a type outside 1-22.
inline int AisMessageTypeIndex(const AisTypeIndexes& indexes, int messageType)
{
    return messageType >= 1 && messageType <= 22
               ? indexes[std::size_t(AisType::Message01) + std::size_t(messageType - 1)]
               : 0;
}

// The four AIS window kinds; a key that is registered already keeps its row.
void RegisterAisWindowKinds(IViewClasses& viewClasses);
// Registers the types on the base type "DP-NMEA-AIVDM-DATA": the value types keep an entry of
// their name that exists already, the message types replace it.
AisTypeIndexes RegisterAisEventTypes(IEventTypes& eventTypes, const IChannelTypes& channelTypes);
