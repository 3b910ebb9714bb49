/*
 * Queues a described sentence's event and then has its message's expression matched, so that the
 * derived events follow it in the queue. Both the decode callback and the name callback go through
 * the current catalogue, keyed by event type, and treat a missing catalogue like an unknown type.
 */
#include "msgdesc/described_decode.h"

#include "events/event.h"
#include "events/event_queue.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "msgdesc/mp_struct.h"
#include "msgdesc/mp_text.h"

bool DecodeDescribedMessage(CEvent* event, CEventQueue& queue)
{
    CMP_Struct* catalogue = CMP_Struct::Current();
    CMP_Message* message = catalogue ? catalogue->FindMessageType(event->address.eventType) : nullptr;
    // The event is the loop's to deliver either way: left out of the queue it would be lost.
    queue.Add(event);
    event->processed = true;
    if (message == nullptr) {
        return false;
    }
    MatchMessage(*message, event, queue);
    return true;
}

bool MatchMessage(CMP_Message& message, CEvent* event, CEventQueue& queue)
{
    CMP_Struct* catalogue = CMP_Struct::Current();
    return message.Match(event, queue, catalogue ? catalogue->GetDispatcher() : nullptr);
}

void SourceSubName(std::string& text, CDispEl* element)
{
    // Cleared first, so that the early return below leaves the text empty.
    text.clear();
    auto* source = element != nullptr && element->GetKind() == CDispEl::KindEvent
                       ? static_cast<CESrc*>(element)
                       : nullptr;
    CMP_Struct* catalogue = CMP_Struct::Current();
    const CMP_Field* field = source != nullptr && catalogue != nullptr
                                 ? catalogue->FindFieldType(source->GetEventType())
                                 : nullptr;
    if (field == nullptr || !field->HasSubFields() || source->GetParent() == nullptr) {
        return;
    }
    // The index text sits in the parent's name: "2~5" is read from "5" and gives bit 5, while a
    // name without "~" is read from its start.
    const std::string& name = source->GetParent()->GetName();
    const std::size_t tilde = name.rfind('~');
    const int bit = LeadingInteger(name.c_str() + (tilde == std::string::npos ? 0 : tilde + 1));
    text = field->GetSubName(bit);
}
