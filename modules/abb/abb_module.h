#pragma once

#include "modules/nmea/nmea_sentence_module.h"

#include <string>

class CEvent;
class CEventQueue;
class CDispEl;

// The module "ABB": the sentences "PABBA" to "PABBZ", whose last letter addresses either ten analog
// channels or 256 switches, as the VDB's letter files "abb_ana.txt" and "abb_dig.txt" say (the
// dispatcher's ABB table). Decoded into one event per analog value or per switch.
class CModulePabb : public CNmeaSentenceModule
{
public:
    CModulePabb() : CNmeaSentenceModule("ABB") {}
    ~CModulePabb() override;
    std::string GetConfigFiles() const override { return "abb_dig.txt;abb_ana.txt"; }

protected:
    void RegisterTypes() override;
};

// Decode callback of the 26 letter types. While the dispatcher has no ABB channels it reads the letter
// files first; a sentence that still has none, or whose letter lies in neither range, becomes a
// processed "UPNMEA" event. Otherwise the sentence stays as a processed "PABB_UND" event and its
// values follow as "PABB_ANA" or "PABB_DIG" events, as far as the channel counts reach.
bool DecodePabb(CEvent* event, CEventQueue& queue);
// The name of an ABB source's index element (the channel name from the letter file); empty for any
// other element.
void NameAbbSource(std::string& text, CDispEl* element);
