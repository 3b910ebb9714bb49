/*
 * Connects sentence modules to the NMEA module: Init finds the services, checks that they are
 * ready and lets the derived class add its event types, and the Emit functions turn decoded values
 * into child events. A table row becomes a type record in which names are replaced by indices, so
 * a base or channel type must be registered before the rows that name it.
 */
#include "modules/nmea/nmea_sentence_module.h"

#include "core/channel_types.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "events/src_event.h"
#include "modules/nmea/nmea_module.h"

bool CNmeaSentenceModule::Init(IZennorith* root)
{
    m_root = root;
    m_eventTypes = root->GetEventTypes();
    m_channelTypes = root->GetChannelTypes();
    // The lookup may give null or a module without this interface; the dynamic_cast leaves m_nmea
    // null in both cases, and the test below then stops before it asks for the type.
    m_nmea = dynamic_cast<IModuleNmeaMessages*>(root->FindModule("NMEA"));
    // "UPNMEA" and the transducer types come with the NMEA module's own registration.
    if (m_nmea == nullptr || m_eventTypes->FindByName("UPNMEA") == 0) {
        root->RegisterModule(m_name, this);
        return false;
    }
    root->RegisterModule(m_name, this);
    RegisterTypes();
    return true;
}

int CNmeaSentenceModule::RegisterType(const SentenceTypeRow& row)
{
    return RegisterSentenceType(*m_eventTypes, *m_channelTypes, row);
}

int RegisterSentenceType(IEventTypes& eventTypes, const IChannelTypes& channelTypes,
                         const SentenceTypeRow& row)
{
    CEventTypeRecord record;
    record.baseType = row.baseType ? eventTypes.FindByName(row.baseType) : 0;
    record.decode = row.decode;
    record.subName = row.subName;
    record.valueKind = row.valueKind;
    record.displayWidth = -1;
    record.decimals = row.decimals;
    record.groups = row.groups;
    record.unit = row.unit;
    record.name = row.name;
    record.description = row.description;
    record.channelType = row.channelType ? channelTypes.FindType(row.channelType) : 0;
    record.valueFormat = row.valueFormat;
    record.displayMask = row.displayMask;
    return eventTypes.Register(record, false);
}

namespace {

CEvent* Child(CEvent* parent, int index, int type)
{
    CEvent* child = CEvent::CEventFromParent(parent, false);
    child->address.index = index;
    child->address.eventType = type;
    return child;
}

} // namespace

void EmitByte(CEvent* parent, CEventQueue& queue, int index, int type, std::uint8_t value)
{
    CEvent* child = Child(parent, index, type);
    // The value goes in before the queue receives the child; afterwards this function no longer
    // touches it.
    child->SetValueUChar(value);
    queue.Add(child);
}

void EmitReal(CEvent* parent, CEventQueue& queue, int index, int type, double value)
{
    CEvent* child = Child(parent, index, type);
    child->SetValueDouble(value);
    queue.Add(child);
}

const CESrc* AsEventSource(const CDispEl* element)
{
    // The kind is compared first because static_cast checks nothing at run time.
    return element != nullptr && element->GetKind() == CDispEl::KindEvent ? static_cast<const CESrc*>(element)
                                                                          : nullptr;
}
