/*
 * Adds typed, calibrated copies of the generic and switch transducer readings that a configuration
 * file describes. Init registers the channel and event types and keeps their numbers in m_types,
 * in the order of kTypeRows. ParseFunctions needs those numbers, since it writes them into the
 * inputs as output types, so Init comes first. Process then matches readings against m_functions
 * and emits the copies, while Label finds descriptions through m_byKey. The free callback
 * NameDauSource reaches the module through g_module.
 */
#include "modules/dau/module_dau.h"

#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/event_groups.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "modules/dau/dau_reader.h"
#include "modules/nmea/nmea_sentence_module.h"

namespace {

// The module the sub-name callback asks; set while one lives.
CModuleDau* g_module = nullptr;

// One event type to register. The row's position is also its index in m_types; rows without a
// letter are reached through the row constants below.
struct DauTypeRow
{
    char letter; // of an analog input's transducer; 0 for the others
    const char* name;
    const char* description;
    const char* baseType;
    int valueKind;
    int measure;
    const char* valueFormat;
    const char* displayMask;
    const char* channelType;
};
// An analog input's type is "EV_DAU_XDR_" and its transducer letter, or the generic type.
const DauTypeRow kTypeRows[] = {
    {'C', "EV_DAU_XDR_C", "Temperature", "XDRG", VALUE_DBL, UNIT_DEG_C, "%8.3f", "####.###", "DAU"},
    {'A', "EV_DAU_XDR_A", "Angular displacement", "XDRG", VALUE_DBL, UNIT_DEG, "%8.3f", "####.###", "DAU"},
    {'D', "EV_DAU_XDR_D", "Linear displacement", "XDRG", VALUE_DBL, UNIT_METER, "%8.3f", "####.###", "DAU"},
    {'F', "EV_DAU_XDR_F", "Frequency", "XDRG", VALUE_DBL, UNIT_HERTZ, "%8.3f", "####.###", "DAU"},
    {'N', "EV_DAU_XDR_N", "Force", "XDRG", VALUE_DBL, UNIT_NEWTON, "%8.3f", "####.###", "DAU"},
    {'P', "EV_DAU_XDR_P", "Pressure", "XDRG", VALUE_DBL, UNIT_PASCAL, "%8.3f", "####.###", "DAU"},
    {'R', "EV_DAU_XDR_R", "Flow rate", "XDRG", VALUE_DBL, UNIT_LITSEC, "%8.3f", "####.###", "DAU"},
    {'T', "EV_DAU_XDR_T", "Tachometer", "XDRG", VALUE_DBL, UNIT_RPM, "%8.3f", "####.###", "DAU"},
    {'H', "EV_DAU_XDR_H", "Humidity", "XDRG", VALUE_DBL, UNIT_PERC, "%8.3f", "####.###", "DAU"},
    {'V', "EV_DAU_XDR_V", "Volume", "XDRG", VALUE_DBL, UNIT_MCUBIC, "%8.3f", "####.###", "DAU"},
    {'U', "EV_DAU_XDR_U", "Voltage", "XDRG", VALUE_DBL, UNIT_VOLTS, "%8.3f", "####.###", "DAU"},
    {'I', "EV_DAU_XDR_I", "Current", "XDRG", VALUE_DBL, UNIT_AMPERS, "%8.3f", "####.###", "DAU"},
    {0, "EV_DAU_XDR_G", "Generic", "XDRG", VALUE_DBL, UNIT_UND, "%8.3f", "####.###", "DAU"},
    {0, "EV_DAU_XDR_S", "Switch or valve", "XDRS", VALUE_LOG, UNIT_UND, "", "###", "DAUS"},
    {0, "EV_DAU_XDR_ALR", "On/Off", "XDRS", VALUE_LOG, UNIT_ALR, "", "###", "DAUS"},
    {0, "EV_DAU_XDR_DOOR", "Open/Closed", "XDRS", VALUE_LOG, UNIT_DOOR, "", "######", "DAUS"},
};
// m_types is filled by row number, so the table and the array must have one length. The constants
// below are positions in the table: a row inserted before them shifts them, which this check does
// not notice.
static_assert(std::size(kTypeRows) == CModuleDau::kEventTypeCount);
constexpr std::size_t kGenericRow = 12;
constexpr std::size_t kSwitchRow = 13;
constexpr std::size_t kAlarmRow = 14;
constexpr std::size_t kDoorRow = 15;

const ChannelTypeRow kChannelTypes[] = {
    {"DAU", "DAU", {"NMEA", "NAVI"}, 2, {"DIGITEX", "VALUES", "GRAPH", "TEXT"}},
    {"DAUS", "DAU switches", {"NMEA", "ALAR"}, 2, {"SWITCH", "VALUES", "GRAPH", "TEXT"}},
};

// ParseFunctions stores and Label looks up with this same text, so both must build it here.
// Sources 1 and 2 with the name "OIL" give "1-2-OIL".
std::string Key(std::int32_t mainSource, std::int32_t subSource, const std::string& name)
{
    return StringFormat("%d-%d-%s", int(mainSource), int(subSource), name.c_str());
}

// The analog value along the input's table: between two points on their line, below the first or
// above the last on the line of the first or last pair. Fewer than two points, or two of one raw value
// before the reading's pair, leave the reading as it is.
double Calibrated(const CDauCalFunc& input, double v)
{
    // With the points (0, 0), (10, 100) and (20, 300) there are two pairs. A reading of 15 passes
    // the first pair and gives 100 + 200 * 5 / 10 = 200 on the second; -5 gives -50 on the first,
    // and 25 gives 400 on the second. The search takes the first pair whose upper raw value
    // reaches the reading, so it relies on raw values that rise through the table.
    const std::size_t pairs = input.points.size() < 2 ? 0 : input.points.size() - 1;
    for (std::size_t i = 0; i < pairs; ++i) {
        const CDauCalPoint& p = input.points[i];
        const CDauCalPoint& q = input.points[i + 1];
        // Equal raw values would make the divisor below zero.
        if (p.raw == q.raw) {
            break;
        }
        if (v <= q.raw || i + 1 == pairs) {
            return p.value + (q.value - p.value) * (v - p.raw) / (q.raw - p.raw);
        }
    }
    return v;
}

} // namespace

CModuleDau::CModuleDau() : CCalibrationModule("dau", "dauconfig.txt")
{
    g_module = this;
}

CModuleDau::~CModuleDau()
{
    // A module created later has taken the pointer over, and the end of an earlier one must not
    // clear it.
    if (g_module == this) {
        g_module = nullptr;
    }
}

bool CModuleDau::Init(IZennorith* root)
{
    KeepRoot(root);
    root->RegisterModule(GetName(), this);
    // The channel types go in before the event types, whose rows refer to them by name.
    for (const ChannelTypeRow& row : kChannelTypes) {
        RegisterChannelType(*m_channelTypes, row);
    }
    // Process compares incoming event types with these two numbers. They are the base types that
    // the rows below name as well.
    m_generic = m_eventTypes->FindByName("XDRG");
    m_switch = m_eventTypes->FindByName("XDRS");
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        const DauTypeRow& row = kTypeRows[i];
        m_types[i] = RegisterSentenceType(*m_eventTypes, *m_channelTypes,
                                          {row.name,
                                           row.description,
                                           row.baseType,
                                           nullptr,
                                           NameDauSource,
                                           row.valueKind,
                                           6,
                                           {GROUP_NMEA_PROPRIETARY},
                                           row.measure,
                                           row.channelType,
                                           row.valueFormat,
                                           row.displayMask});
    }
    return true;
}

int CModuleDau::AnalogType(char transducer) const
{
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        // The letter 0 marks rows that are no analog quantity, so a transducer letter of 0 must
        // not match them. It falls through to the generic type, as does a letter without a row.
        if (kTypeRows[i].letter != 0 && kTypeRows[i].letter == transducer) {
            return m_types[i];
        }
    }
    return m_types[kGenericRow];
}

bool CModuleDau::ParseFunctions(std::string_view text)
{
    DauOutputTypes types{[this](char transducer) { return AnalogType(transducer); }, m_types[kAlarmRow],
                         m_types[kDoorRow]};
    CDauReader reader(std::move(types));
    const bool parsed = reader.Read(text);
    // A failed parse leaves the reader's list empty, so the inputs of an earlier file are gone as
    // well. The key map holds positions in m_functions and must be rebuilt whenever that list
    // changes.
    m_functions = std::move(reader.GetFunctions());
    m_byKey.clear();
    for (std::size_t i = 0; i < m_functions.size(); ++i) {
        const CDauCalFunc& input = m_functions[i];
        m_byKey[Key(input.mainSource, input.subSource, input.name)] = i;
    }
    // After a failure this stays false, and Label asks for the VDB's file again at its next call.
    m_loaded = parsed;
    return parsed;
}

void CModuleDau::DropFunctions()
{
    m_functions.clear();
    m_byKey.clear();
    m_loaded = false;
}

std::vector<std::pair<std::int32_t, std::int32_t>> CModuleDau::GetSelections() const
{
    return SelectionsOf(m_functions);
}

// The first input of the reading's source and name gives the copy; a reading of a configured source
// whose name no input has is copied under the generic or switch type.
void CModuleDau::Process(CEventQueue& queue, CEvent* event)
{
    const int type = event->address.eventType;
    const bool analog = type != 0 && type == m_generic;
    // Type 0 is ruled out on its own, because m_generic and m_switch are 0 until Init has set them
    // and would otherwise match an event of type 0.
    if (!analog && (type == 0 || type != m_switch)) {
        return;
    }
    const std::optional<double> reading = Reading(*event);
    if (!reading) {
        return;
    }
    const double v = *reading;
    bool sourceConfigured = false;
    for (const CDauCalFunc& input : m_functions) {
        if (input.mainSource != event->address.mainSource || input.subSource != event->address.subSource) {
            continue;
        }
        if (input.name != event->indexName) {
            // Remembers that the source is configured while the search goes on, since a later
            // input may still have the reading's name.
            sourceConfigured = true;
            continue;
        }
        // An inverted switch turns 0 into 1 and any other value into 0; one that is not inverted
        // passes its value on unchanged. The table is used for generic readings alone.
        const double value = analog ? Calibrated(input, v) : input.invert ? (v == 0 ? 1 : 0) : v;
        EmitCopy(event, queue, input.outputType, value);
        return;
    }
    if (sourceConfigured) {
        EmitCopy(event, queue, m_types[analog ? kGenericRow : kSwitchRow], v);
    }
}

std::string CModuleDau::Label(const CDispEl* element)
{
    if (!m_loaded) {
        LoadVdbCopy();
    }
    const CISrc* index = nullptr;
    // The kind is checked before the cast, because CDispEl serves for several kinds of element. An
    // event source is named by its parent, the index element.
    if (element != nullptr && element->GetKind() == CDispEl::KindEvent) {
        index = static_cast<const CESrc*>(element)->GetParent();
    } else if (element != nullptr && element->GetKind() == CDispEl::KindIndex) {
        index = static_cast<const CISrc*>(element);
    }
    if (index == nullptr) {
        return "-------------";
    }
    const CSSrc* sub = index->GetParent();
    const auto found = m_byKey.find(Key(sub->GetParent()->GetNumber(), sub->GetNumber(), index->GetName()));
    return found != m_byKey.end() ? m_functions[found->second].description : "<" + index->GetName() + ">";
}

void NameDauSource(std::string& text, CDispEl* element)
{
    // The callback can be asked when no module exists, and then gives an empty name.
    text = g_module ? g_module->Label(element) : std::string();
}
