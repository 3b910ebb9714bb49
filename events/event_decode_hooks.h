#pragma once

#include "core/event_types.h"

#include <cstdint>

class IPostScanFilter;
struct CSourceAddress;

// What the decode loop asks of the rest of the program while it decodes a line: the event-type
// registry's decode callbacks, the dispatcher's index names, the current VDB's message filter and
// post-scan filter.
class IEventDecodeHooks
{
public:
    // The decode callback of the type (CEventTypes::GetHandler); null for none or an unknown type.
    virtual EventDecodeFn GetHandler(int eventType) = 0;
    // Handlers GetHandler gave hold while this stays the same (IEventTypes::GetHandlerStamp); 0, as
    // here, when they may change at any time and are asked for anew in every Resolve.
    virtual std::uint64_t GetHandlerStamp() { return 0; }
    // Sets address.index from the event's index name (CDispatcher::ResolveIndexName).
    virtual void ResolveIndexName(CEvent* event) = 0;
    // Rewrites the address in place (CMessageFilter::MapChannel).
    virtual void MapChannel(CSourceAddress& address) = 0;
    // The current VDB's post-scan filter; null when there is none.
    virtual IPostScanFilter* GetPostScanFilter() = 0;

protected:
    ~IEventDecodeHooks() = default;
};

// The program's hooks: the root's event-type registry and the current VDB's parts. Every queue made
// without hooks of its own uses them; without a root, events pass undecoded.
class CZennorithDecodeHooks final : public IEventDecodeHooks
{
public:
    static CZennorithDecodeHooks& Instance();

    EventDecodeFn GetHandler(int eventType) override;
    std::uint64_t GetHandlerStamp() override;
    void ResolveIndexName(CEvent* event) override;
    void MapChannel(CSourceAddress& address) override;
    IPostScanFilter* GetPostScanFilter() override;
};
