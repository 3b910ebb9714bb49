#pragma once

#include "modules/nmea/nmea_event_types.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class IZennorith;
class CModuleNmeaMessages;

// Sentence name -> event type; case-sensitive, looked up without copying the name.
struct NmeaNameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept
    {
        return std::hash<std::string_view>{}(name);
    }
};
using NmeaSentenceMap = std::unordered_map<std::string, int, NmeaNameHash, std::equal_to<>>;

// The module-wide values of "NMEA": filled by the first module's initialisation, read by the decode
// callbacks, dropped with that module.
struct NmeaModuleState
{
    const CModuleNmeaMessages* owner = nullptr;
    IZennorith* root = nullptr;
    int nmeaType = 0;
    NmeaTypeIndexes types{};
    NmeaSentenceMap standard;
    NmeaSentenceMap proprietary;
    NmeaSentenceMap exclamation;
};

NmeaModuleState& NmeaState();

inline int NmeaTypeIndex(NmeaType type)
{
    return NmeaState().types[std::size_t(type)];
}
