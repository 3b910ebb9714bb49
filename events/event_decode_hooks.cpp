/*
 * Answers the decode loop's questions from the program's root object, fetched anew on each call.
 * Without a root, or without the part asked for, a hook returns null or 0, or leaves its argument
 * alone.
 */
#include "events/event_decode_hooks.h"

#include "core/izennorith.h"
#include "events/dispatcher.h"
#include "events/message_filter.h"

namespace {

IEventTypes* RootEventTypes()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetEventTypes() : nullptr;
}

} // namespace

CZennorithDecodeHooks& CZennorithDecodeHooks::Instance()
{
    static CZennorithDecodeHooks hooks;
    return hooks;
}

EventDecodeFn CZennorithDecodeHooks::GetHandler(int eventType)
{
    IEventTypes* types = RootEventTypes();
    // The registry is asked only for types from 0 to GetCount() - 1.
    if (types == nullptr || eventType < 0 || eventType >= types->GetCount()) {
        return nullptr;
    }
    return types->GetHandler(eventType);
}

std::uint64_t CZennorithDecodeHooks::GetHandlerStamp()
{
    IEventTypes* types = RootEventTypes();
    return types ? types->GetHandlerStamp() : 0;
}

void CZennorithDecodeHooks::ResolveIndexName(CEvent* event)
{
    IZennorith* root = GetZennorith();
    if (CDispatcher* dispatcher = root ? root->GetDispatcher() : nullptr) {
        dispatcher->ResolveIndexName(event);
    }
}

void CZennorithDecodeHooks::MapChannel(CSourceAddress& address)
{
    IZennorith* root = GetZennorith();
    if (CMessageFilter* filter = root ? root->GetMessageFilter() : nullptr) {
        // The address serves as both input and output, so the mapped result replaces it.
        filter->MapChannel(address, address);
    }
}

IPostScanFilter* CZennorithDecodeHooks::GetPostScanFilter()
{
    IZennorith* root = GetZennorith();
    return root ? root->GetPostScanFilter() : nullptr;
}
