/*
 * Turns transducer readings into calibrated "SIXNET" events by linear interpolation in the tables
 * of the calibration file. Init looks up the input types and registers one output type per row of
 * kOutputRows; while the file is parsed, OutputType picks one of them for each function from its
 * two letters. Process then matches an event to a function by its sources and queues a copy with
 * the calibrated value, leaving the event itself as it was.
 */
#include "modules/calibrator/module_calibrator.h"

#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/izennorith.h"
#include "events/event.h"
#include "events/event_groups.h"
#include "modules/calibrator/calibrator_reader.h"
#include "modules/nmea/nmea_sentence_module.h"

#include <algorithm>

namespace {

// The transducer types of the XDR readings, by name.
const char* const kTransducerTypes[] = {"XDRA", "XDRC", "XDRD", "XDRF", "XDRG", "XDRH", "XDRI",
                                        "XDRN", "XDRP", "XDRR", "XDRS", "XDRT", "XDRU", "XDRV"};

// The output types with the transducer and unit letters of the inputs that give them; the last,
// "SIXNET_G", is also the type of every other pair.
struct OutputRow
{
    char transducer;
    char unit;
    const char* name;
    const char* description;
    // Also decides how EmitCopy stores the result: one byte for VALUE_LOG, a double for VALUE_DBL.
    int valueKind;
    int measure;
};
// The row index is also the index into m_outputTypes, and the last row serves as the fallback, so
// a new row has to go before "SIXNET_G".
const OutputRow kOutputRows[] = {
    {'C', 'C', "SIXNET_T", "Temperature", VALUE_DBL, UNIT_DEG_C},
    {'A', 'D', "SIXNET_A", "Angular displacement", VALUE_DBL, UNIT_DEG},
    {'D', 'M', "SIXNET_L", "Linear displacement", VALUE_DBL, UNIT_METER},
    {'F', 'H', "SIXNET_Q", "Frequency", VALUE_DBL, UNIT_HERTZ},
    {'N', 'N', "SIXNET_N", "Force", VALUE_DBL, UNIT_NEWTON},
    {'P', 'P', "SIXNET_P", "Pressure", VALUE_DBL, UNIT_PASCAL},
    {'P', 'B', "SIXNET_B", "Pressure", VALUE_DBL, UNIT_BARS},
    {'R', 'l', "SIXNET_F", "Flow rate", VALUE_DBL, UNIT_LITSEC},
    {'T', 'R', "SIXNET_R", "Tachometer", VALUE_DBL, UNIT_RPM},
    {'H', 'P', "SIXNET_H", "Humidity", VALUE_DBL, UNIT_PERC},
    {'V', 'M', "SIXNET_V", "Volume", VALUE_DBL, UNIT_MCUBIC},
    {'U', 'V', "SIXNET_U", "Voltage", VALUE_DBL, UNIT_VOLTS},
    {'I', 'A', "SIXNET_C", "Current", VALUE_DBL, UNIT_AMPERS},
    {'S', ' ', "SIXNET_S", "Switch or valve", VALUE_LOG, UNIT_UND},
    {'G', ' ', "SIXNET_G", "Generic", VALUE_DBL, UNIT_UND},
};
// Init and OutputType index these tables by the sizes of the member arrays, so the lengths must
// agree.
static_assert(std::size(kTransducerTypes) == CModuleCalibrator::kTransducerTypeCount);
static_assert(std::size(kOutputRows) == CModuleCalibrator::kOutputTypeCount);

const ChannelTypeRow kSixnetChannel = {
    "SIXNET", "SIXNET", {"PROP", "OTHE"}, 2, {"VALUES", "MESSAGES", "TEXT"}};

} // namespace

bool CModuleCalibrator::Init(IZennorith* root)
{
    // Sets the registries that the registrations below use.
    KeepRoot(root);
    root->RegisterModule(GetName(), this);
    // Registered ahead of the output types, whose rows name "SIXNET" as their channel type.
    RegisterChannelType(*m_channelTypes, kSixnetChannel);
    for (std::size_t i = 0; i < m_transducerTypes.size(); ++i) {
        m_transducerTypes[i] = m_eventTypes->FindByName(kTransducerTypes[i]);
    }
    for (std::size_t i = 0; i < m_outputTypes.size(); ++i) {
        const OutputRow& row = kOutputRows[i];
        m_outputTypes[i] = RegisterSentenceType(*m_eventTypes, *m_channelTypes,
                                                {row.name,
                                                 row.description,
                                                 nullptr,
                                                 nullptr,
                                                 nullptr,
                                                 row.valueKind,
                                                 6,
                                                 {GROUP_NMEA_PROPRIETARY},
                                                 row.measure,
                                                 "SIXNET",
                                                 "%8.3f",
                                                 "####.###"});
    }
    return true;
}

int CModuleCalibrator::OutputType(char transducer, char unit) const
{
    // Both letters must match exactly, including case. 'P' with 'B' gives "SIXNET_B" and 'P' with
    // 'P' gives "SIXNET_P", while 'C' with 'F' matches no row and falls through to "SIXNET_G".
    for (std::size_t i = 0; i < m_outputTypes.size(); ++i) {
        if (kOutputRows[i].transducer == transducer && kOutputRows[i].unit == unit) {
            return m_outputTypes[i];
        }
    }
    return m_outputTypes.back();
}

bool CModuleCalibrator::IsTransducerType(int type) const
{
    // Type 0 is refused before the search, so an entry of the array that is 0 cannot match an
    // event.
    return type != 0 &&
           std::find(m_transducerTypes.begin(), m_transducerTypes.end(), type) != m_transducerTypes.end();
}

bool CModuleCalibrator::ParseFunctions(std::string_view text)
{
    // The callback uses this module's output types, so Init must have registered them before a
    // file is parsed.
    CCalibratorReader reader([this](char transducer, char unit) { return OutputType(transducer, unit); });
    const bool parsed = reader.Read(text);
    // Taken over on failure too: the reader has emptied its list by then, so the old functions do
    // not survive a bad file.
    m_functions = std::move(reader.GetFunctions());
    return parsed;
}

std::vector<std::pair<std::int32_t, std::int32_t>> CModuleCalibrator::GetSelections() const
{
    return SelectionsOf(m_functions);
}

// The first pair of points of a function for the source that holds the reading, ends included, gives
// the calibrated value; two points of one raw value end that function's table.
void CModuleCalibrator::Process(CEventQueue& queue, CEvent* event)
{
    if (!IsTransducerType(event->address.eventType)) {
        return;
    }
    const std::optional<double> reading = Reading(*event);
    if (!reading) {
        return;
    }
    const double v = *reading;
    for (const CCalFunc& function : m_functions) {
        // The sources are compared here for equality, independently of how the filter selected the
        // event. Several functions may name the same source; they are tried in file order.
        if (function.mainSource != event->address.mainSource ||
            function.subSource != event->address.subSource) {
            continue;
        }
        // Written as i + 1 < size so that a table with no points or only one is skipped without
        // the unsigned size wrapping.
        for (std::size_t i = 0; i + 1 < function.points.size(); ++i) {
            const CCalPoint& p = function.points[i];
            const CCalPoint& q = function.points[i + 1];
            // Also keeps the division below from having a zero divisor. Only this table ends; a
            // later function for the same source is still tried.
            if (p.raw == q.raw) {
                break;
            }
            // A pair can match only where raw rises from one point to the next. A reading outside
            // every such pair gets no copy, as nothing is extrapolated.
            if (p.raw <= v && v <= q.raw) {
                // With the points (4, 0) and (20, 100), a reading of 12 gives 0 + 100 * 8 / 16 =
                // 50.
                EmitCopy(event, queue, function.outputType,
                         p.value + (q.value - p.value) * (v - p.raw) / (q.raw - p.raw));
                // One event yields at most one copy. A reading that equals a point shared by two
                // pairs is settled by the earlier pair.
                return;
            }
        }
    }
}
