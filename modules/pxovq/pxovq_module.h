#pragma once

#include "modules/nmea/nmea_sentence_module.h"

#include <cstdint>
#include <string>

class CEvent;
class CEventQueue;
class CDispEl;
class IViewClasses;
struct PXOVQ_OBJECT;

// The module "PXOVQ": the alarm central's sentence "PXOVQ", kept as an event with its alarm record for
// the PXOVQ text window, and the states of the doors, sprinklers and other objects that its messages
// report, for the objects that the VDB's "pxovqconfig.txt" configures (read during the import scan into
// the dispatcher's PXOVQ table, which the sources file keeps).
class CModulePxovq : public CNmeaSentenceModule
{
public:
    CModulePxovq() : CNmeaSentenceModule("PXOVQ") {}
    ~CModulePxovq() override;
    std::string GetConfigFiles() const override { return "pxovqconfig.txt"; }
    // A scan reads a configuration file again that failed in an earlier scan.
    void OnImportScanStarting() override;

protected:
    void RegisterTypes() override;
};

// Decode callback of "PXOVQ": the sentence stays, processed, with its alarm record as value, and its
// message gives the states of the configured objects it addresses. While the dispatcher has no PXOVQ
// table, a queue that names sources reads "pxovqconfig.txt" first. False when nothing was parsed.
bool DecodePxovq(CEvent* event, CEventQueue& queue);
// The object-state events of a parsed sentence event; true when its message was one of the central's
// (a range, cmobject or sprinkler message) for objects in the table.
bool EmitPxovq(CEvent* event, CEventQueue& queue);
// The label of an object's source: its supplementary text, else "[loop,section.address in] name text";
// "No name specified" for a source without an object. An index element gives its own name, any other
// element "-------------".
void NamePxovqSource(std::string& text, CDispEl* element);

// '0' to '9' and 'A' to 'F' give 0 to 15, every other character -1.
int HexDigitValue(char c);
// The byte of a pair of hexadecimal digits; -1 when either is not one.
int HexByteValue(char high, char low);
// The state of an object from a range message's state byte: 0 open, 1 closed or active, 255 unknown.
std::uint8_t PxovqObjectState(const PXOVQ_OBJECT& object, std::uint8_t stateByte);
