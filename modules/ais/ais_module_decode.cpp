/*
 * Carries a raw sentence event through to the AIS events made from it. The decode functions queue
 * the raw event and pass it to the current module, which joins the parts, decodes a complete
 * payload and finds or admits its sender. Only then are the name taken and the MMSI event, the
 * message event and the measured values queued. A message whose type is not decoded or whose
 * sender is refused therefore produces none of these. AssembleAivdm and AssembleAivdo take the
 * same path without an event and stop after the tables.
 */
#include "modules/ais/ais_module.h"

#include "core/ivdb.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/event_queue.h"
#include "modules/ais/ais_message_data.h"
#include "platform/message_box.h"

#include <cstring>

namespace {

constexpr double kUnitsPerDegree = 600000; // of 1/10000 minute

bool Split(CEvent* event, CEventQueue& queue, bool ownShip)
{
    // The raw event is queued before the events derived from it, and also when there is no module
    // to decode it.
    queue.Add(event);
    event->processed = true;
    if (CModuleAIS* module = CModuleAIS::Current()) {
        module->Split(event, queue, ownShip);
    }
    return true;
}

// Makes the events of one decoded message from the raw event of its last sentence.
class CAisEmitter
{
public:
    CAisEmitter(CEvent& raw, CEventQueue& queue, const AisTypeIndexes& types, std::int32_t mmsi)
        : m_raw(raw), m_queue(queue), m_types(types), m_mmsi(mmsi)
    {}

    // Only makes the event: the caller sets its value and then passes it to Add, which puts it in
    // the queue.
    CEvent* Event(int eventType)
    {
        // It reads the sentence through its parent and keeps a copy should it outlive it.
        CEvent* event = CEvent::CEventFromParent(&m_raw, false);
        // The sender's MMSI identifies the index by number, so no index name is kept.
        event->indexName.clear();
        event->address.index = m_mmsi;
        event->address.eventType = eventType;
        return event;
    }

    void Add(CEvent* event) { m_queue.Add(event); }

    void Real(AisType type, double value, bool when = true)
    {
        // When the value is not available, no event is made at all, rather than one with a
        // substitute value.
        if (when) {
            CEvent* event = Event(m_types[std::size_t(type)]);
            event->SetValueDouble(value);
            Add(event);
        }
    }

    template <class L> void Position(const L& m)
    {
        // There are 60 * 10000 units in a degree, so a raw longitude of 3000000 gives 5.0. The raw
        // field is tested because the derived minutes turn a missing coordinate into 0.
        Real(AisType::LON, m.longitude / kUnitsPerDegree, m.longitude != kAisNoLongitude);
        Real(AisType::LAT, m.latitude / kUnitsPerDegree, m.latitude != kAisNoLatitude);
    }

    template <class L> void Motion(const L& m)
    {
        Real(AisType::COG, m.courseOverGround / 10.0, m.courseOverGround != kAisNoCourse);
        Real(AisType::SOG, m.speedOverGround / 10.0, m.speedOverGround != kAisNoSpeed);
    }

    // Messages 1-3, 18 and 19 after the rate of turn.
    template <class L> void Underway(const L& m)
    {
        Motion(m);
        Real(AisType::HEA, m.trueHeading);
        Position(m);
    }

private:
    CEvent& m_raw;
    CEventQueue& m_queue;
    const AisTypeIndexes& m_types;
    std::int32_t m_mmsi;
};

} // namespace

bool OnAivdmSplit(CEvent* event, CEventQueue& queue)
{
    return Split(event, queue, false);
}

bool OnAivdoSplit(CEvent* event, CEventQueue& queue)
{
    return Split(event, queue, true);
}

void CModuleAIS::Split(CEvent* event, CEventQueue& queue, bool ownShip)
{
    const char* text = event->GetData();
    if (text == nullptr) {
        return;
    }
    // The data has to end with a terminator, as its length is measured here. Own-ship sentences
    // have their own assembler, so their parts cannot mix with those of other stations.
    Assemble(ownShip ? m_vdo : m_vdm, text, int(std::strlen(text)), {event, &queue});
}

int CModuleAIS::AssembleAivdm(const char* text, int length)
{
    // The empty sentence has neither event nor queue, so nothing is emitted and a new target is
    // admitted with an invalid time.
    return Assemble(m_vdm, text, length, {});
}

int CModuleAIS::AssembleAivdo(const char* text, int length)
{
    return Assemble(m_vdo, text, length, {});
}

int CModuleAIS::Assemble(CAisAssembler& assembler, const char* text, int length, const Sentence& sentence)
{
    std::string_view payload;
    const CAisAssembler::Result result = assembler.Add(text, length, payload);
    // Any other result goes back to the caller as it is. Once a message is complete the answer is
    // 0, even if DecodeMessage drops it.
    if (result != CAisAssembler::kComplete) {
        return result;
    }
    DecodeMessage(payload, sentence);
    return 0;
}

void CModuleAIS::DecodeMessage(std::string_view payload, const Sentence& sentence)
{
    AIS_MESSAGE_DATA record;
    std::uint8_t letter = 0;
    const CTimeValue when = sentence.event ? sentence.event->time : CTimeValue::Invalid();
    // The order matters: the MMSI and the type can be read from the record only after decoding has
    // succeeded, and a failed decode must not admit a target.
    if (!DecodeAisMessage(payload, record.message) ||
        !TargetLetter(record.Mmsi(), record.MessageType(), when, letter)) {
        return;
    }
    // Message 21 has a name too, but it is not taken over, so such a target stays listed under its
    // number.
    if (record.MessageType() == 5) {
        SetName(record.Mmsi(), record.message.staticVoyage.name);
    } else if (record.MessageType() == 19) {
        SetName(record.Mmsi(), record.message.extendedB.name);
    }
    record.Summarise();
    // The marker depends on the type of the raw event, not on the assembler that joined it.
    if (sentence.event != nullptr && sentence.queue != nullptr) {
        record.time = when;
        record.letter = letter;
        record.marker = IsOwnShip(*sentence.event) ? 'O' : 'M';
        Emit(record, sentence);
    }
}

bool CModuleAIS::TargetLetter(std::int32_t mmsi, int messageType, CTimeValue when, std::uint8_t& letter)
{
    // Known targets are answered first, so neither a full table nor a speculative scan holds up
    // their messages.
    if (FindTarget(mmsi, letter)) {
        return true;
    }
    if (!AddAisTarget(mmsi, m_nextLetter, when)) {
        return false;
    }
    // The letter is no unique key: the one-byte counter goes from 255 back to 0, and the table
    // takes up to 3000 targets. It advances only when a target was admitted.
    letter = m_nextLetter++;
    // The number stands in until a name arrives. Messages 5 and 19 bring one, and DecodeMessage
    // calls SetName for them right after this, so every target admitted here gets an entry.
    if (messageType != 5 && messageType != 19) {
        m_names[mmsi].Write() = StringFormat("%d", mmsi);
    }
    return true;
}

void CModuleAIS::SetName(std::int32_t mmsi, const char* name)
{
    // A known target has its entry already: a minute decoded ahead only writes its own copy.
    const auto it = m_names.find(mmsi);
    if (it != m_names.end()) {
        it->second.Write() = name;
    } else if (!CScanSpeculation::Refuses()) {
        // A new entry changes the map itself and not just one value, so it is made only when the
        // scan allows it.
        m_names[mmsi].Write() = name;
    }
}

bool CModuleAIS::AddAisTarget(std::int32_t mmsi, std::uint8_t letter, CTimeValue when)
{
    // A new target, and the one warning of the full table, come in the order of the recording; a full
    // table, once warned of, drops a new MMSI the same in any order.
    const bool full = m_targets.size() >= kTargetLimit;
    if ((!full || m_warnOverflow) && CScanSpeculation::Refuses()) {
        return false;
    }
    // The size alone decides, so with a full table even a known MMSI would be refused;
    // TargetLetter looks it up beforehand.
    if (!full) {
        m_targets.emplace(mmsi, letter);
        return true;
    }
    // The first MMSI after the 3000th target gets here with the flag set and causes the message
    // and the recorded limit; later ones are only refused until InstallVdbConfiguration sets the
    // flag again.
    if (m_warnOverflow) {
        m_warnOverflow = false;
        ShowMessageBox({StringFormat("No new AIS targets after %s",
                                     when.Format(CTimeValue::kDate | CTimeValue::kHms).c_str()),
                        "AIS table overflow", MessageIcon::Warning, MessageButtons::Ok});
        if (IVdb* vdb = m_root ? m_root->GetVdb() : nullptr) {
            vdb->WriteAisLimit(when);
        }
    }
    return false;
}

bool CModuleAIS::IsOwnShip(const CEvent& event) const
{
    const int type = event.address.eventType;
    // Type 0 is ruled out first, because m_vdoType is 0 when the VDO type is unknown and would
    // otherwise match an event without a type.
    return type != 0 && (type == m_aivdoType || type == m_vdoType);
}

void CModuleAIS::Emit(const AIS_MESSAGE_DATA& record, const Sentence& sentence)
{
    const AIS_MESSAGE_FIELDS& m = record.message;
    // Both pointers are dereferenced without a test; DecodeMessage calls this only when it has an
    // event and a queue.
    CAisEmitter emit(*sentence.event, *sentence.queue, m_types, record.Mmsi());

    // The queue gets the MMSI event first, then the message with its whole record, then the single
    // values.
    CEvent* mmsi = emit.Event(m_types[std::size_t(AisType::MMSI)]);
    mmsi->SetValuePointer(std::uint32_t(record.Mmsi()));
    emit.Add(mmsi);
    CEvent* message = emit.Event(AisMessageTypeIndex(m_types, record.MessageType()));
    *message->AttachRecord<AIS_MESSAGE_DATA>() = record;
    emit.Add(message);

    // The layouts share a union, so the message type must pick the same member here as the one
    // DecodeAisMessage filled.
    switch (record.MessageType()) {
    case 1:
    case 2:
    case 3:
        emit.Real(AisType::ROT, m.position.rateOfTurnDegrees,
                  m.position.rateOfTurnDegrees != AIS_MESSAGE_DATA::kNoRateOfTurn);
        emit.Underway(m.position);
        break;
    case 4:
        emit.Position(m.baseStation);
        break;
    case 9:
        emit.Motion(m.sarAircraft);
        emit.Position(m.sarAircraft);
        emit.Real(AisType::ALT, m.sarAircraft.altitude);
        break;
    case 18:
        emit.Underway(m.classB);
        break;
    case 19:
        emit.Underway(m.extendedB);
        break;
    case 21:
        emit.Position(m.aid);
        break;
    // Message 5 ends here: it has no measured values, so its two events above are all it gives.
    default:
        break;
    }
}
