/*
 * Recognises the events that carry a whole AIS record and finds the index name above an event's
 * source. The type range is cached in the object at the first successful lookup.
 */
#include "modules/ais/ais_message_types.h"

#include "core/event_types.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "modules/ais/ais_message_data.h"

const AIS_MESSAGE_DATA* CAisMessageTypes::RecordOf(const CEvent& event)
{
    // The size must match exactly, so a larger value is refused like a smaller one.
    if (event.extra != 0 || !IsAisMessage(event.address.eventType) ||
        event.GetValueSize() != sizeof(AIS_MESSAGE_DATA)) {
        return nullptr;
    }
    return event.GetValueAs<AIS_MESSAGE_DATA>();
}

std::string_view CAisMessageTypes::IndexName(const CEvent& event)
{
    const CISrc* index = event.source ? event.source->GetParent() : nullptr;
    return index ? std::string_view(index->GetName()) : std::string_view();
}

bool CAisMessageTypes::IsAisMessage(int eventType)
{
    // Zero means not found yet, so the lookup repeats at every call until "AIVDX_01" has an index.
    if (m_first == 0) {
        IZennorith* root = GetZennorith();
        const IEventTypes* types = root ? root->GetEventTypes() : nullptr;
        if (types == nullptr) {
            return false;
        }
        m_first = types->FindByName("AIVDX_01");
        m_last = types->FindByName("AIVDX_22");
    }
    return m_first != 0 && eventType >= m_first && eventType <= m_last;
}
