/*
 * Wraps a text in an event carrying the given time and has the errors channel process it before
 * returning.
 */
#include "channels/error_event.h"

#include "channels/channel.h"
#include "channels/channels_list.h"
#include "events/event.h"

void SendErrorEvent(CChannelsList* list, const std::string& text, CTimeValue time)
{
    CChannel* errors = list ? list->GetErrorChannel() : nullptr;
    if (!errors) {
        return;
    }
    CEvent event(text.c_str());
    event.time = time;
    event.SetData(event.GetRawText());
    errors->ProcessEvent(&event);
}
