#pragma once

#include "core/event_types.h"
#include "core/vdr_module.h"

#include <array>
#include <cstdint>
#include <string>

class IChannelTypes;
class IModuleNmeaMessages;
class CESrc;
class CEvent;
class CEventQueue;

// One event type as a module's table gives it: base type and channel type by name (none: null), the
// display width left open.
struct SentenceTypeRow
{
    const char* name;
    const char* description;
    const char* baseType;
    EventDecodeFn decode;
    EventSubNameFn subName;
    int valueKind;
    int decimals;
    std::array<int, 3> groups;
    int unit;
    const char* channelType;
    const char* valueFormat = "";
    const char* displayMask = "";
};

// Registers the row without replacing a type of its name; its index (0 when refused).
int RegisterSentenceType(IEventTypes& eventTypes, const IChannelTypes& channelTypes,
                         const SentenceTypeRow& row);

// The base of the modules whose sentences the module "NMEA" recognises for them (or whose types build on
// its types): Init keeps the root and its registries and finds "NMEA"; while that module or its types
// are missing it registers the module's name only and returns false, so that the root tries again
// after the others. Once they are there it registers the name and runs RegisterTypes.
class CNmeaSentenceModule : public CVdrModule
{
public:
    bool Init(IZennorith* root) final;
    const char* GetName() const final { return m_name; }

protected:
    explicit CNmeaSentenceModule(const char* name) : m_name(name) {}
    virtual void RegisterTypes() = 0;
    // Registers the row without replacing a type of its name; its index (0 when refused).
    int RegisterType(const SentenceTypeRow& row);

    IZennorith* m_root = nullptr;
    IEventTypes* m_eventTypes = nullptr;
    IChannelTypes* m_channelTypes = nullptr;
    IModuleNmeaMessages* m_nmea = nullptr;

private:
    const char* m_name;
};

// A derived event of the sentence event at the index and of the type, with one byte or a real as its
// value, handed to the queue.
void EmitByte(CEvent* parent, CEventQueue& queue, int index, int type, std::uint8_t value);
void EmitReal(CEvent* parent, CEventQueue& queue, int index, int type, double value);

// The element as an event source; null for any other kind.
const CESrc* AsEventSource(const CDispEl* element);
