/*
 * Gives recorded NMEA sentences the event type registered for their names. Init takes the shared
 * state behind NmeaState() if it has no owner yet, and RegisterTypes then sets the decode callback
 * and fills in the standard names. When an event is decoded, DecodeNmeaSentence reads its header,
 * has ResolveSentenceType replace the type in place and queues the event. The owner's destructor
 * empties the shared state.
 */
#include "modules/nmea/nmea_module.h"

#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/izennorith.h"
#include "core/view_classes.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "modules/nmea/nmea_module_state.h"
#include "modules/vdr_base/vdr_base.h"

#include <string_view>

namespace {

bool Register(CNmeaSentenceTable& table, const char* name, int eventType)
{
    return name != nullptr && table.Add(name, eventType);
}

// The sentence's name: all up to the first comma.
std::string_view SentenceName(const char* text)
{
    const char* end = text;
    while (*end != ',' && *end != '\0') {
        ++end;
    }
    return {text, std::size_t(end - text)};
}

} // namespace

CModuleNmeaMessages::~CModuleNmeaMessages()
{
    // The decode callbacks must not reach a root or types that are going away.
    if (NmeaState().owner == this) {
        // The whole state is replaced, so names that other modules registered in the three tables
        // go too. A module that is not the owner leaves it alone.
        NmeaState() = NmeaModuleState();
    }
}

bool CModuleNmeaMessages::Init(IZennorith* root)
{
    m_root = root;
    m_eventTypes = root->GetEventTypes();
    m_channelTypes = root->GetChannelTypes();
    m_viewClasses = root->GetViewClasses();
    NmeaModuleState& state = NmeaState();
    if (state.owner == nullptr) {
        state = NmeaModuleState();
        state.owner = this;
        state.root = root;
    }
    // Without the recorder's type its callback would land on type 0, the one of every fresh line.
    const int nmea = m_eventTypes->FindByName("NMEA");
    if (nmea == 0) {
        // RegisterTypes is not reached on this path, so the module makes itself findable by name
        // here. An owner stays the owner, and its next Init fills in the type below.
        root->RegisterModule("NMEA", this);
        return false;
    }
    if (state.owner == this) {
        state.nmeaType = nmea;
    }
    RegisterNmeaWindowKinds(*m_viewClasses);
    RegisterTypes();
    return true;
}

void CModuleNmeaMessages::RegisterTypes()
{
    m_root->RegisterModule("NMEA", this);
    RegisterNmeaChannelTypes(*m_channelTypes);
    NmeaModuleState& state = NmeaState();
    m_eventTypes->SetValue(state.nmeaType, DecodeNmeaSentence);
    const NmeaTypeIndexes types = RegisterNmeaEventTypes(*m_eventTypes, *m_channelTypes);
    if (state.owner == this) {
        state.types = types;
    }
    for (const NmeaStandardSentence& sentence : kNmeaStandardSentences) {
        // The result is not used: a name that is registered already keeps its type.
        RegisterStandardSentence(sentence.name, types[std::size_t(sentence.type)]);
    }
}

bool CModuleNmeaMessages::RegisterStandardSentence(const char* name, int eventType)
{
    return Register(NmeaState().standard, name, eventType);
}

bool CModuleNmeaMessages::RegisterProprietarySentence(const char* name, int eventType)
{
    return Register(NmeaState().proprietary, name, eventType);
}

bool CModuleNmeaMessages::RegisterExclamationSentence(const char* name, int eventType)
{
    return Register(NmeaState().exclamation, name, eventType);
}

bool ResolveSentenceType(const char* text, std::int32_t& eventType)
{
    const NmeaModuleState& state = NmeaState();
    if (text == nullptr || *text == '\0' || eventType != state.nmeaType) {
        return false;
    }
    const std::string_view name = SentenceName(text);
    // The prefixes are tested before a talker is cut off. "GPGGA,..." falls through to the last
    // branch and is looked up as "GGA", while "!AIVDM,..." loses only its "!" and is looked up as
    // "AIVDM".
    if (name.starts_with('P')) {
        eventType = state.proprietary.Find(name, state.types[std::size_t(NmeaType::UPNMEA)]);
    } else if (name.starts_with('!')) {
        eventType = state.exclamation.Find(name.substr(1), eventType);
    } else if (name.starts_with("DR")) {
        eventType = state.types[std::size_t(NmeaType::VDROUTPUT)];
    } else if (name.size() >= 3) {
        // The talker's two letters are not part of the key.
        eventType = state.standard.Find(name.substr(2), eventType);
    }
    return true;
}

bool DecodeNmeaSentence(CEvent* event, CEventQueue& queue)
{
    if (!ReadRecordHeader(event, queue) || !ResolveSentenceType(event->GetData(), event->address.eventType)) {
        // The event is not queued on this path, so it must be freed here.
        delete event;
        return true;
    }
    if (event->address.eventType == NmeaState().nmeaType) {
        event->processed = true;
    }
    queue.Add(event);
    return true;
}
