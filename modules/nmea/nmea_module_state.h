#pragma once

#include "modules/nmea/nmea_event_types.h"
#include "modules/nmea/nmea_sentence_table.h"

class IZennorith;
class CModuleNmeaMessages;

// The module-wide values of "NMEA": filled by the first module's initialisation, read by the decode
// callbacks, dropped with that module.
struct NmeaModuleState
{
    const CModuleNmeaMessages* owner = nullptr;
    IZennorith* root = nullptr;
    int nmeaType = 0;
    NmeaTypeIndexes types{};
    CNmeaSentenceTable standard;
    CNmeaSentenceTable proprietary;
    CNmeaSentenceTable exclamation;
};

// Inline: decoders ask for it several times a sentence.
inline NmeaModuleState& NmeaState()
{
    static NmeaModuleState state;
    return state;
}

inline int NmeaTypeIndex(NmeaType type)
{
    return NmeaState().types[std::size_t(type)];
}
