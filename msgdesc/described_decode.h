#pragma once

#include <string>

class CDispEl;
class CEvent;
class CEventQueue;
class CMP_Message;

// The decode callback of every described message's type: queues the sentence's event, processed, and
// after it the derived events of its fields. False, with the event queued undecoded, for a type that
// the catalogue does not know.
bool DecodeDescribedMessage(CEvent* event, CEventQueue& queue);
// Matches the event's sentence against the message's expression and emits the derived events; false
// when it did not match.
bool MatchMessage(CMP_Message& message, CEvent* event, CEventQueue& queue);
// The name callback of every described field's type: for an event source of a field with named bits,
// the name of the bit its index element stands for (the number after the last "~" of its name, else
// its leading number); empty otherwise.
void SourceSubName(std::string& text, CDispEl* element);
