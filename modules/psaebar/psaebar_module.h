#pragma once

#include "modules/nmea/nmea_sentence_module.h"

#include <string>

class CEvent;
class CEventQueue;
class CDispEl;

// The module "PSAEBAR": an alarm system's "PSAEBAR" (alarms and their NACK states of one unit) and
// "PSAEBAS" (alarms sent to a unit) sentences, decoded into one logic event per alarm bit. The alarm
// texts come from the VDB's "psaebar-config.txt", read once per VDB during the import scan into the
// dispatcher's extra data "PSAEBAR" (CExtraPsaebar), which the sources file keeps.
class CModulePsaebar : public CNmeaSentenceModule
{
public:
    CModulePsaebar() : CNmeaSentenceModule("PSAEBAR") {}
    ~CModulePsaebar() override;
    // The alarm texts it reads are the recorder's configuration as much as the others'.
    std::string GetConfigFiles() const override;

protected:
    void RegisterTypes() override;
};

// Decode callbacks: the sentence stays, processed, with its parsed record as value; the alarm events
// follow, alarm 1 first. False when nothing was parsed.
bool DecodePsaebar(CEvent* event, CEventQueue& queue);
bool DecodePsaebas(CEvent* event, CEventQueue& queue);
// The alarm (and state) events of a parsed sentence event; false when it has no record.
bool EmitPsaebar(CEvent* event, CEventQueue& queue);
bool EmitPsaebas(CEvent* event, CEventQueue& queue);

// Labels of the alarm sources: the alarm's text, else "Unit %d: alarm %d"; " NACK status" after it for
// a state, "Send to " before it for "PSAEBAS". An index element gives its own name, any other element
// "-------------".
void NamePsaebarAlarmSource(std::string& text, CDispEl* element);
void NamePsaebarStateSource(std::string& text, CDispEl* element);
void NamePsaebasAlarmSource(std::string& text, CDispEl* element);
