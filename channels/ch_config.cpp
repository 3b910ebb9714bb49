/*
 * Looks up the CONFNO event type once in Initialize, then compares the value of each such event
 * with the dispatcher's configuration number.
 */
#include "channels/ch_config.h"

#include "channels/channels_list.h"
#include "channels/ichannel_status.h"
#include "core/event_types.h"
#include "events/dispatcher.h"
#include "events/event.h"

bool CChConfig::Initialize()
{
    const IEventTypes* types = GetList() ? GetList()->GetEventTypes() : nullptr;
    // Zero stands for no type, and ProcessEvent then ignores events of every type.
    m_configType = types ? types->FindByName("CONFNO") : 0;
    return true;
}

void CChConfig::ProcessEvent(CEvent* event)
{
    IChannelStatus* status = GetChannelStatus();
    const CDispatcher* dispatcher = GetList() ? GetList()->GetDispatcher() : nullptr;
    if (status && dispatcher && m_configType != 0 && event->address.eventType == m_configType &&
        event->HasValue()) {
        status->SetConfigMatch(event->GetInt() == dispatcher->GetConfigNumber());
    }
}
