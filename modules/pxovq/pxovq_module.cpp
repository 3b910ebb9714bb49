/*
 * Decodes PXOVQ alarm sentences and derives object states from them. RegisterTypes stores the root
 * and the type ids in one module-wide state, because the callbacks are plain functions without a
 * module pointer. DecodePxovq loads the configuration if the dispatcher has no table yet, queues
 * the sentence, parses its record and hands the event to EmitPxovq. That function picks the
 * message form by the first two bytes, looks addresses up in the table and emits state events
 * under the stored type ids. Without a registered module there is no root, and a decode yields
 * just the sentence.
 */
#include "modules/pxovq/pxovq_module.h"

#include "core/channel_types.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "core/vdb_data_file.h"
#include "core/view_classes.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_groups.h"
#include "events/event_queue.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "modules/nmea/nmea_decoders.h"
#include "modules/nmea/nmea_module.h"
#include "modules/nmea/nmea_parsers.h"
#include "modules/pxovq/pxovq_config_reader.h"
#include "modules/pxovq/pxovq_object.h"
#include "platform/scan_speculation.h"

#include <cstring>
#include <set>
#include <string_view>

namespace {

constexpr int kCentral = 1;
constexpr int kObjectMessage = 12;
// Ten characters hold five bytes, at 0, 2, 4, 6 and 8: the two of the message kind, then the loop,
// the section and, in a range message, the last section.
constexpr int kShortestMessage = 10;
constexpr int kAddressesPerSection = 5;
// The kinds fill the last part of an address, so a door and a cmobject can share the same loop,
// section and address and still be separate entries.
constexpr int kDoor = 2;
constexpr int kCmObject = 4;
constexpr int kSprinkler = 6;

// The module-wide values that the callbacks read; cleared with the module that set them.
struct PxovqState
{
    const CModulePxovq* owner = nullptr;
    IZennorith* root = nullptr;
    int doorIn = 0;
    int cmObject = 0;
    int sprinkler = 0;
    // Configuration files whose parse failed in this scan: read once, so their box is shown once.
    std::set<std::string> failedFiles;
};

PxovqState& State()
{
    static PxovqState state;
    return state;
}

const ChannelTypeRow kChannelTypes[] = {
    {"PXOVQ", "Proprietary PXOVQ message", {"NMEA", "OTHE"}, 2, {"PXOVQ", "TEXT"}},
    {"PXOVQ_DOOR_IN", "PXOVQ door state", {"PROP", "ALAR"}, 2, {"SWITCH", "TEXT", "GRAPH"}},
    {"PXOVQ_DOOR_OUT", "PXOVQ door message output", {"PROP", "ALAR"}, 2, {"SWITCH", "TEXT", "GRAPH"}},
    {"PXOVQ_SPRINKLER", "PXOVQ sprinkler state", {"PROP", "ALAR"}, 2, {"SWITCH", "TEXT", "GRAPH"}},
    {"PXOVQ_CMOBJECT", "PXOVQ cmobject state", {"PROP", "ALAR"}, 2, {"SWITCH", "TEXT", "GRAPH"}},
};

// These rows have no decode callback: a state event is derived from a PXOVQ message and does not
// come from a sentence of its own.
SentenceTypeRow ObjectState(const char* name, const char* description, int unit)
{
    return {name, description,           "PXOVQ", nullptr, NamePxovqSource, VALUE_LOG,
            0,    {GROUP_ALARMS_STATUS}, unit,    name};
}

// The message of an alarm record: its bytes as pairs of hexadecimal digits, read only inside the text.
class CMessage
{
public:
    // The text may fill its whole array without a closing zero, hence the bounded length; an
    // invalid text counts as empty. The view points into the record, which must outlive the
    // message.
    explicit CMessage(const NMEA_ALR_DATA& record)
        : m_text(record.text,
                 (record.valid & NMEA_ALR_DATA::kText) ? strnlen(record.text, sizeof record.text) : 0)
    {}
    std::size_t Length() const { return m_text.size(); }
    // The byte at character k; -1 where the pair is not hexadecimal or does not lie whole in the text.
    int Byte(std::size_t k) const
    {
        // With 10 characters, k = 8 reads the last pair and k = 9 gives -1.
        return k + 1 < m_text.size() ? HexByteValue(m_text[k], m_text[k + 1]) : -1;
    }

private:
    std::string_view m_text;
};

// Doors, else cmobjects, at the addresses 0 to 4 of the sections first to last.
bool EmitRange(CEvent* event, CEventQueue& queue, const CDispatcher& dispatcher, const CMessage& message)
{
    // Offsets count characters, two to a byte. The text "7AC9010305" plus three state bytes means
    // loop 1, sections 3 to 5, with the states at 10, 12 and 14.
    const int loop = message.Byte(4);
    const int first = message.Byte(6);
    const int last = message.Byte(8);
    // A reversed range has to be refused before the length is computed, since the negative
    // difference would wrap as an unsigned size. Sections 3 to 5 need (5 - 3) * 2 + 12 = 16
    // characters.
    if (loop < 0 || first < 0 || last < 0 || last < first ||
        message.Length() < std::size_t(last - first) * 2 + 12) {
        return false;
    }
    for (int section = first; section <= last; ++section) {
        const int stateByte = message.Byte(10 + std::size_t(section - first) * 2);
        const std::uint8_t state = std::uint8_t(stateByte);
        // One state byte serves all five addresses of its section; the masks of each configured
        // object pick the bits that concern it.
        for (int a = 0; a < kAddressesPerSection; ++a) {
            CESrc* source = nullptr;
            for (const auto& [kind, type] :
                 {std::pair{kDoor, State().doorIn}, std::pair{kCmObject, State().cmObject}}) {
                const CPxovqAddr address{kCentral, loop, section, a, kind};
                if (dispatcher.LookupPxovq(address, source)) {
                    // The masks and texts that give the byte its meaning are in the block kept by
                    // the source, so a source whose block does not read as an object emits
                    // nothing.
                    if (const auto object = ReadPxovqObject(source->GetExtra())) {
                        EmitByte(event, queue, address.Key(), type, PxovqObjectState(*object, state));
                    }
                    // A door found at the address ends the search, even if its block was
                    // unreadable, so a cmobject at the same address is then left alone.
                    break;
                }
            }
        }
    }
    // True means that the range was well formed, even if none of its addresses is in the table.
    return true;
}

// A state event for the object at address 0 of the message's section, when the table has it.
bool EmitSectionObject(CEvent* event, CEventQueue& queue, const CDispatcher& dispatcher,
                       const CMessage& message, int kind, int type, std::uint8_t state)
{
    // The caller has already worked out the state from the message, so the lookup just confirms
    // that the object is configured and its masks play no part.
    const CPxovqAddr address{kCentral, message.Byte(4), message.Byte(6), 0, kind};
    CESrc* source = nullptr;
    if (!dispatcher.LookupPxovq(address, source)) {
        return false;
    }
    EmitByte(event, queue, address.Key(), type, state);
    return true;
}

// The configuration is read while the table is empty, by a queue that names sources.
void ReadConfiguration(const CEvent& event, IZennorith& root, CDispatcher& dispatcher)
{
    const std::string path = FindVdbDataFile(root.GetVdb(), "pxovqconfig.txt");
    std::set<std::string>& failed = State().failedFiles;
    // DecodePxovq comes here again for later sentences as long as the table is missing; without
    // this test a bad file would be parsed anew for each of them.
    if (failed.count(path) != 0) {
        return;
    }
    // A decode made ahead leaves the table and the failures to the minutes before it; without the file
    // a read changes nothing that shows.
    if (CScanSpeculation* speculation = CScanSpeculation::Current()) {
        if (!path.empty()) {
            speculation->Refuse();
        }
        return;
    }
    if (ReadPxovqConfig(dispatcher, event.address.mainSource, event.address.subSource, path)) {
        dispatcher.ResolvePxovqSub();
    } else {
        failed.insert(path);
    }
}

} // namespace

CModulePxovq::~CModulePxovq()
{
    // Another instance may have registered since and taken the state over; destroying the older
    // one must not clear the values of the newer.
    if (State().owner == this) {
        State() = PxovqState();
    }
}

void CModulePxovq::OnImportScanStarting()
{
    State().failedFiles.clear();
}

void CModulePxovq::RegisterTypes()
{
    m_root->GetViewClasses()->RegisterViewClass(
        {0, "PXOVQ", "PXOVQ message text", true, VIEW_KIND_TEXT, true});
    for (const ChannelTypeRow& row : kChannelTypes) {
        RegisterChannelType(*m_channelTypes, row);
    }
    // The values are gathered in a local and published in one assignment, which also drops the
    // failures noted under an earlier registration. The sentence is registered last, so the
    // callback finds the root and the ids in place.
    PxovqState state;
    state.owner = this;
    state.root = m_root;
    const int pxovq = RegisterType({"PXOVQ",
                                    "PXOVQ message",
                                    "UPNMEA",
                                    DecodePxovq,
                                    nullptr,
                                    VALUE_UND,
                                    0,
                                    {GROUP_NMEA_PROPRIETARY},
                                    UNIT_UND,
                                    "PXOVQ"});
    state.doorIn = RegisterType(ObjectState("PXOVQ_DOOR_IN", "PXOVQ door state", UNIT_DOOR));
    RegisterType(ObjectState("PXOVQ_DOOR_OUT", "PXOVQ door message output", UNIT_DOOR));
    state.sprinkler = RegisterType(ObjectState("PXOVQ_SPRINKLER", "PXOVQ sprinkler state", UNIT_ALR));
    state.cmObject = RegisterType(ObjectState("PXOVQ_CMOBJECT", "PXOVQ cmobject state", UNIT_DOOR));
    State() = state;
    m_nmea->RegisterProprietarySentence("PXOVQ", pxovq);
}

bool DecodePxovq(CEvent* event, CEventQueue& queue)
{
    IZennorith* root = State().root;
    CDispatcher* dispatcher = root ? root->GetDispatcher() : nullptr;
    // This comes before the parse so that the sentence that triggers the reading can already
    // report states from the new table.
    if (dispatcher && !dispatcher->HasPxovqMap() && queue.GetNameSources()) {
        ReadConfiguration(*event, *root, *dispatcher);
    }
    // Queued before the parse, so a sentence that cannot be parsed is still kept, although the
    // function then returns false.
    queue.Add(event);
    event->processed = true;
    auto* record = event->AttachRecord<NMEA_ALR_DATA>();
    std::string sentence;
    if (!CopyNmeaSentence(event, sentence) || ParseAlr(sentence.data(), *record) < 1) {
        return false;
    }
    // The table is asked for again because it may just have been read. The result of EmitPxovq is
    // dropped: a sentence that addresses no known object still counts as decoded.
    if (dispatcher && dispatcher->HasPxovqMap()) {
        EmitPxovq(event, queue);
    }
    return true;
}

bool EmitPxovq(CEvent* event, CEventQueue& queue)
{
    const auto* record = event->GetValueAs<NMEA_ALR_DATA>();
    IZennorith* root = State().root;
    const CDispatcher* dispatcher = root ? root->GetDispatcher() : nullptr;
    if (record == nullptr || dispatcher == nullptr) {
        return false;
    }
    const CMessage message(*record);
    if (!(record->valid & NMEA_ALR_DATA::kNumber) || record->number != kObjectMessage ||
        message.Length() < kShortestMessage) {
        return false;
    }
    // Both bytes must be checked before they are joined, because a -1 would set all the upper bits
    // of the kind. The bytes 0x7A and 0xC9 join to 0x7AC9.
    if (message.Byte(0) < 0 || message.Byte(2) < 0) {
        return false;
    }
    const int kind = message.Byte(0) << 8 | message.Byte(2);
    switch (kind) {
    case 0x7AC9:
        return EmitRange(event, queue, *dispatcher, message);
    // The state is in the byte at 12: 0xD2 gives 1 and 0xD3 gives 0. Any other value, or a text
    // that ends before it, emits nothing.
    case 0x7AA0:
        return message.Byte(10) == 0xE8 && (message.Byte(12) == 0xD2 || message.Byte(12) == 0xD3) &&
               EmitSectionObject(event, queue, *dispatcher, message, kCmObject, State().cmObject,
                                 message.Byte(12) == 0xD2 ? 1 : 0);
    // Here the kind itself carries the state, 1 for 0x0CAA and 0 for 0x20AA; the byte at 10 must
    // be 0x89 in both.
    case 0x0CAA:
    case 0x20AA:
        return message.Byte(10) == 0x89 && EmitSectionObject(event, queue, *dispatcher, message, kSprinkler,
                                                             State().sprinkler, kind == 0x0CAA ? 1 : 0);
    default:
        return false;
    }
}

void NamePxovqSource(std::string& text, CDispEl* element)
{
    if (const CESrc* source = AsEventSource(element)) {
        const auto object = ReadPxovqObject(source->GetExtra());
        if (!object) {
            text = "No name specified";
        } else if (!object->supplText.empty()) {
            text = object->supplText;
        } else {
            // Loop 1, section 3, address 2 with the name "D7" and the text "Aft" reads "[1,3.2 in]
            // D7 Aft".
            text =
                StringFormat("[%d,%d.%d in] %s %s", object->address.loop, object->address.section,
                             object->address.address, object->objectName.c_str(), object->objectText.c_str());
        }
    } else if (element != nullptr && element->GetKind() == CDispEl::KindIndex) {
        text = static_cast<const CISrc*>(element)->GetName();
    } else {
        text = "-------------";
    }
}

int HexDigitValue(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

int HexByteValue(char high, char low)
{
    const int h = HexDigitValue(high);
    const int l = HexDigitValue(low);
    // "C9" gives 12 * 16 + 9 = 201. Both digits need the test: a bad low digit after a 3 would
    // otherwise give 3 * 16 - 1 = 47, which looks like a valid byte.
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

namespace {

// The first of the words that the text holds decides: "open" 0, "close" 1; `none` without either.
std::uint8_t WordState(const std::string& text, std::uint8_t none)
{
    // The order of this list decides, not the position in the text: "closed, not open" gives 0,
    // because "open" is searched first. Parts of words match too, so "closed" counts as "close".
    static const std::pair<const char*, std::uint8_t> kWords[] = {{"open", 0},  {"close", 1}, {"Open", 0},
                                                                  {"Close", 1}, {"OPEN", 0},  {"CLOSE", 1}};
    for (const auto& [word, state] : kWords) {
        if (text.find(word) != std::string::npos) {
            return state;
        }
    }
    return none;
}

} // namespace

std::uint8_t PxovqObjectState(const PXOVQ_OBJECT& object, std::uint8_t stateByte)
{
    // The masks and states are compared with the byte moved to bits 8 to 15: 0x04 becomes 0x0400,
    // which meets an active mask and state of 0x0400. An expected state with bits outside its mask
    // can never match.
    const std::uint32_t m = std::uint32_t(stateByte) << 8;
    // The active pair is tested first and wins if both match. A mask and state that are both zero
    // match any byte.
    if ((m & std::uint32_t(object.activeMask)) == std::uint32_t(object.activeState)) {
        return WordState(object.activeText, 1);
    }
    if ((m & std::uint32_t(object.deactiveMask)) == std::uint32_t(object.deactiveState)) {
        return WordState(object.deactiveText, 0);
    }
    return 255;
}
