/*
 * Passes the data of VESSEL events to the channel status, comparing each event's type with the key
 * that Initialize looked up; a key of 0 matches nothing.
 */
#include "channels/ch_vessel_id.h"

#include "channels/channels_list.h"
#include "channels/ichannel_status.h"
#include "core/event_types.h"
#include "events/event.h"

bool CChVesselId::Initialize()
{
    const IEventTypes* types = GetList() ? GetList()->GetEventTypes() : nullptr;
    m_vesselType = types ? types->FindByName("VESSEL") : 0;
    return true;
}

void CChVesselId::ProcessEvent(CEvent* event)
{
    IChannelStatus* status = GetChannelStatus();
    const char* data = event->GetData();
    if (status && m_vesselType != 0 && event->address.eventType == m_vesselType && data) {
        status->SetVesselId(data);
    }
}
