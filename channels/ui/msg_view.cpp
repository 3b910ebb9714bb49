/*
 * Passes an event through the base window, then adds its line, with a prefix such as "[3,1] " or
 * none, and last hands it to HandleCommand.
 */
#include "channels/ui/msg_view.h"

#include "channels/channel.h"
#include "core/text_utils.h"
#include "events/event.h"

void CMsgView::OnEvent(CEvent* event)
{
    CBaseWnd::OnEvent(event);
    const CChannel* channel = GetChannel();
    const bool manySources = channel && channel->GetEvents().size() > 1;
    AddEventLine(event, manySources
                            ? StringFormat("[%d,%d] ", event->address.mainSource, event->address.subSource)
                            : std::string());
    HandleCommand(event);
}
