#pragma once

#include <string>

class CEvent;
class CEventQueue;
class CDispEl;

// Decode callbacks of the standard sentence types. Each hands the event back processed, with its
// decoded-sentence record as the value (XDR keeps none), and queues one derived event per measured
// quantity. A sentence of more than kNmeaSentenceLimit characters is not parsed: it keeps an empty
// record and gives no derived event.
constexpr int kNmeaSentenceLimit = 255;

bool DecodeAlr(CEvent* event, CEventQueue& queue);
bool DecodeVbw(CEvent* event, CEventQueue& queue);
bool DecodeDbk(CEvent* event, CEventQueue& queue);
bool DecodeDbs(CEvent* event, CEventQueue& queue);
bool DecodeDbt(CEvent* event, CEventQueue& queue);
bool DecodeDpt(CEvent* event, CEventQueue& queue);
bool DecodeHdg(CEvent* event, CEventQueue& queue);
bool DecodeHdt(CEvent* event, CEventQueue& queue);
bool DecodeHtc(CEvent* event, CEventQueue& queue);
bool DecodeHtd(CEvent* event, CEventQueue& queue);
bool DecodeMwv(CEvent* event, CEventQueue& queue);
bool DecodeVhw(CEvent* event, CEventQueue& queue);
bool DecodeRot(CEvent* event, CEventQueue& queue);
bool DecodeVtg(CEvent* event, CEventQueue& queue);
bool DecodeRsa(CEvent* event, CEventQueue& queue);
bool DecodeDtm(CEvent* event, CEventQueue& queue);
bool DecodeGga(CEvent* event, CEventQueue& queue);
bool DecodeGll(CEvent* event, CEventQueue& queue);
bool DecodeGns(CEvent* event, CEventQueue& queue);
bool DecodeXdr(CEvent* event, CEventQueue& queue);

// The event's sentence for a parser, which splits its input in place: a private copy, so the event's
// text stays as recorded. False when the event has none or it is longer than kNmeaSentenceLimit.
bool CopyNmeaSentence(const CEvent* event, std::string& copy);

// The transducers of an XDR sentence (a writable copy, split in place) as derived events, in order: one for
// each whose type letter `typeOf` gives an event type (0: none), with the transducer's name (double quotes
// made single) as its index name, which names its index element while the queue names sources. A switch ("S")
// is 1 or 0, any other quantity its value.
using XdrTypeFn = int (*)(char letter);
void EmitXdrTransducers(CEvent* event, CEventQueue& queue, char* sentence, XdrTypeFn typeOf);

// Emitters: the derived events of a decoded sentence event; false without emitting when the event
// has no value.
bool EmitAlr(CEvent* event, CEventQueue& queue);
bool EmitVbw(CEvent* event, CEventQueue& queue);
bool EmitDbk(CEvent* event, CEventQueue& queue);
bool EmitDbs(CEvent* event, CEventQueue& queue);
bool EmitDbt(CEvent* event, CEventQueue& queue);
bool EmitDpt(CEvent* event, CEventQueue& queue);
bool EmitHdg(CEvent* event, CEventQueue& queue);
bool EmitHdt(CEvent* event, CEventQueue& queue);
bool EmitHtc(CEvent* event, CEventQueue& queue);
bool EmitHtd(CEvent* event, CEventQueue& queue);
bool EmitMwv(CEvent* event, CEventQueue& queue);
bool EmitVhw(CEvent* event, CEventQueue& queue);
bool EmitRot(CEvent* event, CEventQueue& queue);
bool EmitVtg(CEvent* event, CEventQueue& queue);
bool EmitRsa(CEvent* event, CEventQueue& queue);
bool EmitGga(CEvent* event, CEventQueue& queue);
bool EmitGll(CEvent* event, CEventQueue& queue);
bool EmitGns(CEvent* event, CEventQueue& queue);

// Display names of event sources: an alarm by its sub source and the text of its index, a
// transducer by its sub source and its name. Empty for an element that is not an event source.
void NameAlarmSource(std::string& text, CDispEl* element);
void NameTransducerSource(std::string& text, CDispEl* element);
