#pragma once

#include "core/vdr_module.h"

#include <cstdint>
#include <string>

class CEvent;
class CEventQueue;
class IEventTypes;
class IChannelTypes;
class IViewClasses;

// What other modules ask of "NMEA": the event type that a sentence name stands for. Reached from
// the module found by name with a dynamic_cast. Each registration returns false and changes nothing
// when the name is registered already.
class IModuleNmeaMessages
{
public:
    // A formatter without talker, such as "GGA".
    virtual bool RegisterStandardSentence(const char* name, int eventType) = 0;
    // The whole proprietary name, its leading "P" included.
    virtual bool RegisterProprietarySentence(const char* name, int eventType) = 0;
    // The name without its leading "!".
    virtual bool RegisterExclamationSentence(const char* name, int eventType) = 0;

protected:
    ~IModuleNmeaMessages() = default;
};

// The module "NMEA": gives every recorded sentence the event type registered for its name, and
// registers the standard sentences with their decoders, event types, channel types and window kinds.
class CModuleNmeaMessages : public CVdrModule, public IModuleNmeaMessages
{
public:
    ~CModuleNmeaMessages() override;
    // False (to be tried again) while the recorder's type "NMEA" is missing.
    bool Init(IZennorith* root) override;
    const char* GetName() const override { return "NMEA"; }
    std::string GetConfigFiles() const override { return {}; }

    bool RegisterStandardSentence(const char* name, int eventType) override;
    bool RegisterProprietarySentence(const char* name, int eventType) override;
    bool RegisterExclamationSentence(const char* name, int eventType) override;

    virtual void RegisterTypes();

private:
    IZennorith* m_root = nullptr;
    IEventTypes* m_eventTypes = nullptr;
    IChannelTypes* m_channelTypes = nullptr;
    IViewClasses* m_viewClasses = nullptr;
};

// Decode callback of the type "NMEA": reads the record header, makes the time absolute and gives
// the event the type of its sentence; an unknown sentence stays "NMEA", processed. A record whose
// header does not read is deleted.
bool DecodeNmeaSentence(CEvent* event, CEventQueue& queue);
// The type of the sentence at the text, for an event of type "NMEA"; false, changing nothing, for
// an empty text or another type. The text is not changed.
bool ResolveSentenceType(const char* text, std::int32_t& eventType);
