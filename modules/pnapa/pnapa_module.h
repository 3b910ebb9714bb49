#pragma once

#include "modules/nmea/nmea_sentence_module.h"

class CEvent;
class CEventQueue;

// The module "PNAPA": the loading computer's stability ("PNAPA1") and strength ("PNAPA2") sentences,
// decoded into one event per valid value.
class CModulePnapa : public CNmeaSentenceModule
{
public:
    CModulePnapa() : CNmeaSentenceModule("PNAPA") {}
    ~CModulePnapa() override;
    std::string GetConfigFiles() const override { return {}; }

protected:
    void RegisterTypes() override;
};

// Decode callbacks of "PNAPA1" and "PNAPA2": the sentence stays, processed, with its parsed record as
// value; each valid value follows as an event of its own type. False when nothing was parsed.
bool DecodePnapa1(CEvent* event, CEventQueue& queue);
bool DecodePnapa2(CEvent* event, CEventQueue& queue);
// The value events of a parsed sentence event; false when it has no record.
bool EmitPnapa1(CEvent* event, CEventQueue& queue);
bool EmitPnapa2(CEvent* event, CEventQueue& queue);
