#include "modules/norcontrol/norcontrol_module.h"

#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/izennorith.h"
#include "core/vdb_data_file.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_groups.h"
#include "events/event_queue.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "modules/nmea/nmea_decoders.h"
#include "modules/nmea/nmea_parsers.h"
#include "modules/nmea/nmea_records.h"
#include "platform/scan_speculation.h"

#include <array>
#include <cstring>

namespace {

struct LetterType
{
    char letter;
    const char* name;
    const char* description;
    int decimals;
    int unit;
    const char* channelType;
};

const LetterType kLetterTypes[] = {
    {'A', "XDRA_NORCONTROL", "NORCONTROL XDR Angular displacement", 0, UNIT_DEG, "XDRA"},
    {'C', "XDRC_NORCONTROL", "NORCONTROL XDR Temperature", 6, UNIT_DEG_C, "XDRC"},
    {'D', "XDRD_NORCONTROL", "NORCONTROL XDR Linear displacement", 6, UNIT_METER, "XDRD"},
    {'F', "XDRF_NORCONTROL", "NORCONTROL XDR Frequency", 6, UNIT_HERTZ, "XDRF"},
    {'G', "XDRG_NORCONTROL", "NORCONTROL XDR Generic data", 6, UNIT_UND, "XDRG"},
    {'H', "XDRH_NORCONTROL", "NORCONTROL XDR Humidity", 6, UNIT_PERC, "XDRH"},
    {'I', "XDRI_NORCONTROL", "NORCONTROL XDR Current", 6, UNIT_AMPERS, "XDRI"},
    {'N', "XDRN_NORCONTROL", "NORCONTROL XDR Force", 6, UNIT_NEWTON, "XDRN"},
    {'P', "XDRP_NORCONTROL", "NORCONTROL XDR Pressure", 6, UNIT_PASCAL, "XDRP"},
    {'R', "XDRR_NORCONTROL", "NORCONTROL XDR Flow rate", 6, UNIT_LITSEC, "XDRR"},
    {'T', "XDRT_NORCONTROL", "NORCONTROL XDR Tachometer", 6, UNIT_RPM, "XDRT"},
    {'U', "XDRU_NORCONTROL", "NORCONTROL XDR Voltage", 6, UNIT_VOLTS, "XDRU"},
    {'V', "XDRV_NORCONTROL", "NORCONTROL XDR Volume", 6, UNIT_MCUBIC, "XDRV"},
    {'S', "XDRS_NORCONTROL", "NORCONTROL XDR Switch or valve", 0, UNIT_ALR, "XDRS"},
};
constexpr std::size_t kLetterCount = std::size(kLetterTypes);

// The module-wide values that the callbacks read; cleared with the module that set them.
struct NorcontrolState
{
    const CModuleNorcontrol* owner = nullptr;
    IZennorith* root = nullptr;
    std::array<int, kLetterCount> letterTypes{};
};

NorcontrolState& State()
{
    static NorcontrolState state;
    return state;
}

// The per-letter type of a transducer type letter; 0 for a letter without one.
int LetterTypeOf(char letter)
{
    for (std::size_t k = 0; k < kLetterCount; ++k) {
        if (kLetterTypes[k].letter == letter) {
            return State().letterTypes[k];
        }
    }
    return 0;
}

} // namespace

CModuleNorcontrol::~CModuleNorcontrol()
{
    if (State().owner == this) {
        State() = NorcontrolState();
    }
}

void CModuleNorcontrol::RegisterTypes()
{
    NorcontrolState state;
    state.owner = this;
    state.root = m_root;
    RegisterType({"XDR_NORCONTROL",
                  "NORCONTROL XDR message",
                  "XDR",
                  DecodeNorcontrolXdr,
                  nullptr,
                  VALUE_UND,
                  0,
                  {GROUP_OTHER_EVENTS},
                  UNIT_UND,
                  nullptr});
    for (std::size_t k = 0; k < kLetterCount; ++k) {
        const LetterType& t = kLetterTypes[k];
        const bool isSwitch = t.letter == 'S';
        state.letterTypes[k] = RegisterType({t.name,
                                             t.description,
                                             "XDR_NORCONTROL",
                                             nullptr,
                                             NameNorcontrolSource,
                                             isSwitch ? VALUE_LOG : VALUE_DBL,
                                             t.decimals,
                                             {isSwitch ? GROUP_ALARMS_STATUS : GROUP_OTHER_EVENTS},
                                             t.unit,
                                             t.channelType});
    }
    State() = state;
}

bool DecodeNorcontrolXdr(CEvent* event, CEventQueue& queue)
{
    IZennorith* root = State().root;
    CDispatcher* dispatcher = root ? root->GetDispatcher() : nullptr;
    const CSourceAddress& a = event->address;
    if (dispatcher && !dispatcher->HasNorcontrolTexts()) {
        // A decode made ahead reads no texts; it refuses when the read could bring some: only with the
        // file and the sub source in the tree.
        if (CScanSpeculation* speculation = CScanSpeculation::Current()) {
            speculation->NoteTreeRead();
            if (dispatcher->FindSub(a.mainSource, a.subSource) &&
                !FindVdbDataFile(root->GetVdb(), "VDR.dat").empty()) {
                speculation->Refuse();
            }
        } else {
            dispatcher->ReadNorcontrolFile(a.mainSource, a.subSource,
                                           FindVdbDataFile(root->GetVdb(), "VDR.dat"));
        }
    }
    event->processed = true;
    queue.Add(event);
    std::string sentence;
    if (CopyNmeaSentence(event, sentence)) {
        EmitXdrTransducers(event, queue, sentence.data(), LetterTypeOf);
    }
    return true;
}

void NameNorcontrolSource(std::string& text, CDispEl* element)
{
    const CESrc* source = AsEventSource(element);
    IZennorith* root = State().root;
    const CDispatcher* dispatcher = root ? root->GetDispatcher() : nullptr;
    text = source && dispatcher ? dispatcher->GetIndexLabel(source->GetParent()->GetNumber()) : std::string();
}
