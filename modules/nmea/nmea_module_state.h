#pragma once

#include "modules/nmea/nmea_event_types.h"

#include <functional>
#include <map>
#include <string>

class IZennorith;
class CModuleNmeaMessages;

// Sentence name -> event type; case-sensitive, looked up without copying the name.
using NmeaSentenceMap = std::map<std::string, int, std::less<>>;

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
