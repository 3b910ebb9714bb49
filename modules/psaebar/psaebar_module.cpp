#include "modules/psaebar/psaebar_module.h"

#include "core/channel_types.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "core/vdb_data_file.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_groups.h"
#include "events/event_queue.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "modules/nmea/nmea_decoders.h"
#include "modules/nmea/nmea_module.h"
#include "modules/nmea/nmea_parsers.h"
#include "modules/psaebar/extra_psaebar.h"
#include "modules/psaebar/psaebar_config_reader.h"
#include "platform/scan_speculation.h"

#include <memory>

namespace {

const char* const kExtraName = "PSAEBAR";
const char* const kConfigFile = "psaebar-config.txt";

enum AlarmKind
{
    kPsaebarAlarm,
    kPsaebarState,
    kPsaebasAlarm,
    kAlarmKinds
};

// The module-wide values that the callbacks read; cleared with the module that set them.
struct PsaebarState
{
    const CModulePsaebar* owner = nullptr;
    IZennorith* root = nullptr;
    int types[kAlarmKinds] = {};
};

PsaebarState& State()
{
    static PsaebarState state;
    return state;
}

// The alarms of one byte of a parsed record, the lowest in its most significant bit. Unit 1 has fewer
// alarms; 0 leaves the byte out for it.
struct AlarmGroup
{
    int byte;
    int first;
    int last;
    int lastOfUnit1;
    AlarmKind kind;
};

// In the order of emission; the queue hands them on in reverse, alarm 1 first. The record's bytes are
// as ParseHex8 and ParseHex5 place the sentence's fields.
const AlarmGroup kPsaebarGroups[] = {
    {7, 17, 20, 0, kPsaebarState}, {6, 9, 16, 15, kPsaebarState}, {5, 1, 8, 8, kPsaebarState},
    {4, 17, 20, 0, kPsaebarAlarm}, {3, 9, 16, 15, kPsaebarAlarm}, {2, 1, 8, 8, kPsaebarAlarm},
};
const AlarmGroup kPsaebasGroups[] = {
    {4, 17, 20, 0, kPsaebasAlarm}, {3, 9, 16, 16, kPsaebasAlarm}, {2, 1, 8, 8, kPsaebasAlarm}};

constexpr int kUnitByte = 0;

const ChannelTypeRow kChannelTypes[] = {
    {"PSAEBA", "Proprietary PSAEBA message", {"PROP", "OTHE"}, 2, {"TEXT"}},
    {"PSAEBAR_A", "PSAEBAR alarm", {"PROP", "OTHE"}, 2, {"SWITCH", "TEXT", "GRAPH"}},
    {"PSAEBAR_S", "PSAEBAR alarm state", {"PROP", "OTHE"}, 2, {"SWITCH", "TEXT", "GRAPH"}},
    {"PSAEBAS_A", "PSAEBAS alarm", {"PROP", "OTHE"}, 2, {"SWITCH", "TEXT", "GRAPH"}},
};

SentenceTypeRow Sentence(const char* name, const char* description, EventDecodeFn decode)
{
    return {name,     description, "UPNMEA", decode, nullptr, VALUE_UND, 0, {GROUP_NMEA_PROPRIETARY},
            UNIT_UND, "PSAEBA"};
}

SentenceTypeRow Alarm(const char* name, const char* description, const char* sentence, EventSubNameFn subName,
                      int unit, const char* channelType)
{
    return {name, description,           sentence, nullptr,    subName, VALUE_LOG,
            0,    {GROUP_ALARMS_STATUS}, unit,     channelType};
}

template <std::size_t N> bool Emit(CEvent* event, CEventQueue& queue, const AlarmGroup (&groups)[N])
{
    const auto* record = event->GetValueAs<NMEA_HEX_DATA>();
    if (record == nullptr) {
        return false;
    }
    const int unit = record->bytes[kUnitByte];
    for (const AlarmGroup& group : groups) {
        const int last = unit == 1 ? group.lastOfUnit1 : group.last;
        if ((record->valid & (1u << group.byte)) == 0) {
            continue;
        }
        for (int alarm = last; alarm >= group.first; --alarm) {
            const bool set = (record->bytes[group.byte] & (0x80 >> (alarm - group.first))) != 0;
            EmitByte(event, queue, unit << 16 | alarm, State().types[group.kind], set ? 1 : 0);
        }
    }
    return true;
}

template <int (*Parse)(char*, NMEA_HEX_DATA&), bool (*EmitAlarms)(CEvent*, CEventQueue&)>
bool Decode(CEvent* event, CEventQueue& queue)
{
    queue.Add(event);
    event->processed = true;
    auto* record = event->AttachRecord<NMEA_HEX_DATA>();
    std::string sentence;
    if (!CopyNmeaSentence(event, sentence) || Parse(sentence.data(), *record) < 1) {
        return false;
    }
    return EmitAlarms(event, queue);
}

// The VDB's alarm texts, read at its first "PSAEBAR" sentence; they name the alarms' index elements.
void LoadAlarmTexts(const CEvent& event, IZennorith& root, CDispatcher& dispatcher)
{
    auto owned = std::make_unique<CExtraPsaebar>();
    CExtraPsaebar& texts = *owned;
    dispatcher.SetExtraData(kExtraName, std::move(owned));
    texts.loaded = ReadPsaebarConfig(FindVdbDataFile(root.GetVdb(), kConfigFile), texts);
    texts.failed = !texts.loaded;
    if (!texts.loaded) {
        return;
    }
    const CSourceAddress& a = event.address;
    dispatcher.GetOrCreateSub(a.mainSource, a.subSource);
    for (const CExtraPsaebarRecord& record : texts.records) {
        CISrc* index = dispatcher.GetOrCreateIndex(a.mainSource, a.subSource, record.number);
        if (!record.text.empty() && index->GetName().empty()) {
            index->SetName(record.text);
        }
    }
}

std::string AlarmLabel(const CESrc& source)
{
    const std::uint32_t address = std::uint32_t(source.GetParent()->GetNumber());
    IZennorith* root = State().root;
    const CDispatcher* dispatcher = root ? root->GetDispatcher() : nullptr;
    const auto* texts =
        dispatcher ? dynamic_cast<const CExtraPsaebar*>(dispatcher->FindExtraData(kExtraName)) : nullptr;
    const std::string* text = texts ? texts->FindText(std::int32_t(address)) : nullptr;
    if (text && !text->empty()) {
        return *text;
    }
    return StringFormat("Unit %d: alarm %d", int(address >> 16), int(address & 0xFFFF));
}

void NameSource(std::string& text, const CDispEl* element, const char* before, const char* after)
{
    if (const CESrc* source = AsEventSource(element)) {
        text = before + AlarmLabel(*source) + after;
    } else if (element != nullptr && element->GetKind() == CDispEl::KindIndex) {
        text = static_cast<const CISrc*>(element)->GetName();
    } else {
        text = "-------------";
    }
}

std::unique_ptr<CExtraDispatcherData> MakeExtraPsaebar()
{
    return std::make_unique<CExtraPsaebar>();
}

} // namespace

CModulePsaebar::~CModulePsaebar()
{
    if (State().owner == this) {
        State() = PsaebarState();
    }
}

std::string CModulePsaebar::GetConfigFiles() const
{
    return kConfigFile;
}

void CModulePsaebar::RegisterTypes()
{
    CExtraDispatcherData::RegisterClass(CExtraPsaebar::kClassName, MakeExtraPsaebar);
    for (const ChannelTypeRow& row : kChannelTypes) {
        RegisterChannelType(*m_channelTypes, row);
    }
    PsaebarState state;
    state.owner = this;
    state.root = m_root;
    const int psaebas = RegisterType(Sentence("PSAEBAS", "PSAEBAS message", DecodePsaebas));
    const int psaebar = RegisterType(Sentence("PSAEBAR", "PSAEBAR message", DecodePsaebar));
    state.types[kPsaebasAlarm] = RegisterType(
        Alarm("PSAEBAS_ALR", "PSAEBAS alarm", "PSAEBAS", NamePsaebasAlarmSource, UNIT_ALR, "PSAEBAS_A"));
    state.types[kPsaebarAlarm] = RegisterType(
        Alarm("PSAEBAR_ALR", "PSAEBAR alarm", "PSAEBAR", NamePsaebarAlarmSource, UNIT_ALR, "PSAEBAR_A"));
    state.types[kPsaebarState] = RegisterType(Alarm("PSAEBAR_ALRST", "PSAEBAR alarm state", "PSAEBAR",
                                                    NamePsaebarStateSource, UNIT_STAT, "PSAEBAR_S"));
    State() = state;
    m_nmea->RegisterProprietarySentence("PSAEBAS", psaebas);
    m_nmea->RegisterProprietarySentence("PSAEBAR", psaebar);
}

bool DecodePsaebar(CEvent* event, CEventQueue& queue)
{
    IZennorith* root = State().root;
    CDispatcher* dispatcher = root ? root->GetDispatcher() : nullptr;
    // A decode made ahead leaves the texts to the minutes before it.
    if (queue.GetNameSources() && dispatcher && !dispatcher->FindExtraData(kExtraName) &&
        !CScanSpeculation::Refuses()) {
        LoadAlarmTexts(*event, *root, *dispatcher);
    }
    return Decode<ParseHex8, EmitPsaebar>(event, queue);
}

bool DecodePsaebas(CEvent* event, CEventQueue& queue)
{
    return Decode<ParseHex5, EmitPsaebas>(event, queue);
}

bool EmitPsaebar(CEvent* event, CEventQueue& queue)
{
    return Emit(event, queue, kPsaebarGroups);
}

bool EmitPsaebas(CEvent* event, CEventQueue& queue)
{
    return Emit(event, queue, kPsaebasGroups);
}

void NamePsaebarAlarmSource(std::string& text, CDispEl* element)
{
    NameSource(text, element, "", "");
}

void NamePsaebarStateSource(std::string& text, CDispEl* element)
{
    NameSource(text, element, "", " NACK status");
}

void NamePsaebasAlarmSource(std::string& text, CDispEl* element)
{
    NameSource(text, element, "Send to ", "");
}
