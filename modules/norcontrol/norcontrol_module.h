#pragma once

#include "modules/nmea/nmea_sentence_module.h"

#include <string>

class CEvent;
class CEventQueue;
class CDispEl;

// The module "NORCONTROL": the XDR sentences of the Norcontrol automation, which the VDB's message
// filter gives the type "XDR_NORCONTROL", decoded into one event per transducer. Their labels join the
// transducer's name with its text from the VDB's "VDR.dat".
class CModuleNorcontrol : public CNmeaSentenceModule
{
public:
    CModuleNorcontrol() : CNmeaSentenceModule("NORCONTROL") {}
    ~CModuleNorcontrol() override;
    std::string GetConfigFiles() const override { return {}; }

protected:
    void RegisterTypes() override;
};

// Decode callback of "XDR_NORCONTROL": reads "VDR.dat" while the dispatcher has no Norcontrol texts;
// the sentence stays, processed, and its transducers follow with their names as index names.
bool DecodeNorcontrolXdr(CEvent* event, CEventQueue& queue);
// The dispatcher's label of an event source's index ("[name] text", "[name]" or "INDEX=%d"); empty for
// any other element.
void NameNorcontrolSource(std::string& text, CDispEl* element);
