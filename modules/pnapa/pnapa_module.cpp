#include "modules/pnapa/pnapa_module.h"

#include "core/channel_types.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "events/event.h"
#include "events/event_groups.h"
#include "events/event_queue.h"
#include "modules/nmea/nmea_decoders.h"
#include "modules/nmea/nmea_module.h"
#include "modules/nmea/nmea_parsers.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int kPnapa1Values = 9;
constexpr int kPnapa2Values = 8;

// The module-wide type indexes that the decode callbacks read; cleared with the module that set them.
struct PnapaState
{
    const CModulePnapa* owner = nullptr;
    std::array<int, kPnapa1Values> pnapa1{};
    std::array<int, kPnapa2Values> pnapa2{};
};

PnapaState& State()
{
    static PnapaState state;
    return state;
}

SentenceTypeRow Sentence(const char* name, const char* description, EventDecodeFn decode)
{
    return {name,     description, "UPNMEA", decode, nullptr, VALUE_UND, 0, {GROUP_NMEA_PROPRIETARY},
            UNIT_UND, "PNAPA"};
}

SentenceTypeRow Value(const char* name, const char* description, const char* sentence, int unit)
{
    return {name, description, sentence, nullptr, nullptr, VALUE_DBL, 6, {GROUP_OTHER_EVENTS}, unit, "PNAPA"};
}

const SentenceTypeRow kPnapa1Rows[kPnapa1Values] = {
    Value("PNAPA1_DF", "PNAPA Draft Forward", "PNAPA1", UNIT_METER),
    Value("PNAPA1_DA", "PNAPA Draft Aft", "PNAPA1", UNIT_METER),
    Value("PNAPA1_HA", "PNAPA Heeling Angle", "PNAPA1", UNIT_DEG),
    Value("PNAPA1_GMC", "PNAPA GM Correction", "PNAPA1", UNIT_METER),
    Value("PNAPA1_GMMH", "PNAPA GM Metacentric Height", "PNAPA1", UNIT_METER),
    Value("PNAPA1_GMR", "PNAPA GM Required", "PNAPA1", UNIT_METER),
    Value("PNAPA1_D", "PNAPA Displacement", "PNAPA1", UNIT_TONN),
    Value("PNAPA1_WD", "PNAPA Water Density", "PNAPA1", UNIT_TPM3),
    Value("PNAPA1_DL", "PNAPA Deflection", "PNAPA1", UNIT_METER),
};

const SentenceTypeRow kPnapa2Rows[kPnapa2Values] = {
    Value("PNAPA2_BM", "PNAPA BM max", "PNAPA2", UNIT_TMET),
    Value("PNAPA2_SF", "PNAPA SF max", "PNAPA2", UNIT_TONN),
    Value("PNAPA2_BMX", "PNAPA BM max X", "PNAPA2", UNIT_METER),
    Value("PNAPA2_SFX", "PNAPA SF max X", "PNAPA2", UNIT_METER),
    Value("PNAPA2_BMR", "PNAPA BMR max", "PNAPA2", UNIT_PERC),
    Value("PNAPA2_SFR", "PNAPA SFR max", "PNAPA2", UNIT_PERC),
    Value("PNAPA2_BMRX", "PNAPA BMR max X", "PNAPA2", UNIT_METER),
    Value("PNAPA2_SFRX", "PNAPA SFR max X", "PNAPA2", UNIT_METER),
};

template <std::size_t N> bool Emit(CEvent* event, CEventQueue& queue, const std::array<int, N>& types)
{
    const auto* record = event->GetValueAs<NMEA_VALUES_DATA>();
    if (record == nullptr) {
        return false;
    }
    for (std::size_t k = 0; k < N; ++k) {
        if (record->valid & (1u << k)) {
            EmitReal(event, queue, event->address.index, types[k], record->values[k]);
        }
    }
    return true;
}

template <int (*Parse)(char*, NMEA_VALUES_DATA&), bool (*EmitValues)(CEvent*, CEventQueue&)>
bool Decode(CEvent* event, CEventQueue& queue)
{
    queue.Add(event);
    event->processed = true;
    auto* record = event->AttachRecord<NMEA_VALUES_DATA>();
    std::string sentence;
    if (!CopyNmeaSentence(event, sentence) || Parse(sentence.data(), *record) < 1) {
        return false;
    }
    return EmitValues(event, queue);
}

} // namespace

CModulePnapa::~CModulePnapa()
{
    if (State().owner == this) {
        State() = PnapaState();
    }
}

void CModulePnapa::RegisterTypes()
{
    RegisterChannelType(*m_channelTypes,
                        {"PNAPA", "PNAPA", {"PROP", "OTHE"}, 2, {"DIGITEX", "TEXT", "GRAPH"}, 0, 0});
    PnapaState state;
    state.owner = this;
    const int pnapa1 = RegisterType(Sentence("PNAPA1", "PNAPA1  message", DecodePnapa1));
    const int pnapa2 = RegisterType(Sentence("PNAPA2", "PNAPA2  message", DecodePnapa2));
    std::transform(std::begin(kPnapa1Rows), std::end(kPnapa1Rows), state.pnapa1.begin(),
                   [this](const SentenceTypeRow& row) { return RegisterType(row); });
    std::transform(std::begin(kPnapa2Rows), std::end(kPnapa2Rows), state.pnapa2.begin(),
                   [this](const SentenceTypeRow& row) { return RegisterType(row); });
    State() = state;
    m_nmea->RegisterProprietarySentence("PNAPA1", pnapa1);
    m_nmea->RegisterProprietarySentence("PNAPA2", pnapa2);
}

bool DecodePnapa1(CEvent* event, CEventQueue& queue)
{
    return Decode<ParseValues9, EmitPnapa1>(event, queue);
}

bool DecodePnapa2(CEvent* event, CEventQueue& queue)
{
    return Decode<ParseValues8, EmitPnapa2>(event, queue);
}

bool EmitPnapa1(CEvent* event, CEventQueue& queue)
{
    return Emit(event, queue, State().pnapa1);
}

bool EmitPnapa2(CEvent* event, CEventQueue& queue)
{
    return Emit(event, queue, State().pnapa2);
}
