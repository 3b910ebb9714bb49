/*
 * Holds the NMEA module's registration data as constant tables and walks them to fill three
 * registries: window kinds, channel types and event types. The steps build on each other by name,
 * so they have to run in that order: channel types list window kind keys, and event types look up
 * their channel type by name. Within the event types the sentences come first, because the
 * transducer quantities, the alarm indication and the measured fields take a sentence type as
 * their base. The resulting registry indexes are collected in one array addressed by NmeaType,
 * which the caller receives. Nothing here keeps state between calls.
 */
#include "modules/nmea/nmea_event_types.h"

#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/view_classes.h"
#include "events/event_groups.h"
#include "modules/nmea/nmea_decoders.h"

namespace {

using T = NmeaType;

// Used for types whose value is not a real number: the sentence types, the XDRS switch and the
// alarm indication.
const char* const kNoMask = "";
// Display mask of the types that carry a real (VALUE_DBL). The decimals count is set apart from
// it, row by row, so the two dashes after the point do not limit a type to two decimals: GGA_LAT
// has this mask and 6 decimals.
const char* const kValueMask = "--.--";

// One window kind. Rows hold only what differs between the kinds; what they have in common is set
// in RegisterNmeaWindowKinds.
struct WindowKindRow
{
    // The name by which kChannelTypes refers to the kind, so renaming a key here means renaming it
    // in those rows too.
    const char* key;
    const char* caption;
};

// Several kinds can serve one channel type and one kind several channel types: HDG offers both HDG
// and HDGM, while HTCL is listed by HTC and HTD, and COORD by GGA, GLL and GNS. Keys that
// kChannelTypes uses but this table lacks, such as TEXT, GRAPH, SWITCH and DIGITEX, have to be
// registered elsewhere.
const WindowKindRow kWindowKinds[] = {
    {"DPT", "Depth"},
    {"GGA", "Coordinates (GGA format)"},
    {"GLL", "Coordinates (GLL format)"},
    {"GNS", "Coordinates (GNS format)"},
    {"HDG", "Heading (HDG format)"},
    {"HDT", "Heading (HDT format)"},
    {"HTC", "Rudder angle (HTC format)"},
    {"HTD", "Rudder angle (HTD format)"},
    {"MWV", "Wind"},
    {"RSA", "Rudder sensor angle (short RSA format)"},
    {"VBW", "Speed"},
    {"VTG", "Course"},
    {"ZDA", "Date/time"},
    {"HDGM", "Heading (HDG magnetic)"},
    {"HTCL", "Rudder limit (HTC and HTD format)"},
    {"RSA2", "Rudder sensor angle (RSA format)"},
    {"VBW2", "Speed extended"},
    {"ZDA2", "Digit time"},
    {"XDRA", "Angle digit"},
    {"XDRC", "Temperature digit"},
    {"XDRD", "Displacement digit"},
    {"XDRF", "Frequency digit"},
    {"XDRG", "Generic digit"},
    {"XDRH", "Hum digit"},
    {"XDRI", "Current digit"},
    {"XDRN", "Force digit"},
    {"XDRP", "Pressure digit"},
    {"XDRR", "Flow digit"},
    {"XDRT", "Tachometer digit"},
    {"XDRU", "Voltage digit"},
    {"XDRV", "Volume digit"},
    {"VBWBT", "Speed ovet ground (BT)"},
    {"VBWWT", "Speed through water (WT)"},
    {"COORD", "Coordinates (short format)"},
};

// The first string of a row is the key that RegisterNmeaEventTypes searches for, so it must match
// the channelType of a sentence row, the name of a quantity row or the base of a field row. ALARM
// is the exception: its name is written out where ALR_IND is registered. ALARM and XDRS, the two
// on/off quantities, are the rows that offer the SWITCH window kind.
const ChannelTypeRow kChannelTypes[] = {
    {"ALARM", "Alarm (ALR)", {"NMEA", "ALAR"}, 3, {"SWITCH", "TEXT", "GRAPH"}, 0, 0},
    {"DBK", "Depth (DBK)", {"NMEA", "NAVI"}, 2, {"DPT", "TEXT", "GRAPH"}, 0, 4},
    {"DBS", "Depth (DBS)", {"NMEA", "NAVI"}, 2, {"DPT", "TEXT", "GRAPH"}, 0, 4},
    {"DBT", "Depth (DBT)", {"NMEA", "NAVI"}, 2, {"DPT", "TEXT", "GRAPH"}, 0, 4},
    {"DPT", "Depth (DPT)", {"NMEA", "NAVI"}, 2, {"DPT", "TEXT", "GRAPH"}, 0, 4},
    {"DTM", "Datum reference (DTM)", {"NMEA", "NAVI"}, 2, {"TEXT"}, 0, 4},
    {"GGA", "Position (GGA)", {"NMEA", "NAVI"}, 2, {"GGA", "COORD", "TEXT", "GRAPH"}, 0, 4},
    {"GLL", "Position (GLL)", {"NMEA", "NAVI"}, 2, {"GLL", "COORD", "TEXT", "GRAPH"}, 0, 4},
    {"GNS", "Position (GNS)", {"NMEA", "NAVI"}, 2, {"GNS", "COORD", "TEXT", "GRAPH"}, 0, 4},
    {"HDG", "Heading (HDG)", {"NMEA", "NAVI"}, 2, {"HDG", "HDGM", "TEXT", "GRAPH"}, 0, 4},
    {"HDT", "Heading true (HDT)", {"NMEA", "NAVI"}, 2, {"HDT", "TEXT", "GRAPH"}, 0, 4},
    {"HTC", "Heading/track control (HTC)", {"NMEA", "NAVI"}, 2, {"HTC", "HTCL", "TEXT", "GRAPH"}, 0, 4},
    {"HTD", "Heading/track control (HTD)", {"NMEA", "NAVI"}, 2, {"HTD", "HTCL", "TEXT", "GRAPH"}, 0, 4},
    {"MWV", "Wind (MWV)", {"NMEA", "NAVI"}, 2, {"DIGITEX", "TEXT", "GRAPH", "MWV"}, 0, 4},
    {"RSA", "Rudder sensor (RSA)", {"NMEA", "NAVI"}, 2, {"RSA", "RSA2", "TEXT", "GRAPH"}, 0, 4},
    {"VBW", "Speed (VBW)", {"NMEA", "NAVI"}, 2, {"VBW2", "VBW", "VBWBT", "VBWWT", "TEXT", "GRAPH"}, 0, 4},
    {"VTG", "COG and SOG (VTG)", {"NMEA", "NAVI"}, 2, {"VTG", "TEXT", "GRAPH"}, 0, 4},
    {"VHW",
     "Water speed and heading (VHW)",
     {"NMEA", "NAVI"},
     2,
     {"DIGITEX", "VALUES", "TEXT", "GRAPH"},
     0,
     4},
    {"ROT", "Rate of turn (ROT)", {"NMEA", "NAVI"}, 2, {"DIGITEX", "TEXT", "GRAPH"}, 0, 4},
    {"XDRA", "Angle (XDR,A)", {"NMEA", "NAVI"}, 2, {"XDRA", "TEXT", "GRAPH"}, 0, 4},
    {"XDRC", "Temperature (XDR,C)", {"NMEA"}, 2, {"XDRC", "TEXT", "GRAPH"}, 0, 4},
    {"XDRD", "Displacement (XDR,D)", {"NMEA"}, 2, {"XDRD", "TEXT", "GRAPH"}, 0, 4},
    {"XDRF", "Frequency (XDR,F)", {"NMEA"}, 2, {"XDRF", "TEXT", "GRAPH"}, 0, 4},
    {"XDRG", "Generic data (XDR,G)", {"NMEA"}, 2, {"XDRG", "TEXT", "GRAPH"}, 0, 4},
    {"XDRH", "Humidity (XDR,H)", {"NMEA"}, 2, {"XDRH", "TEXT", "GRAPH"}, 0, 4},
    {"XDRI", "Current (XDR,I)", {"NMEA"}, 2, {"XDRI", "TEXT", "GRAPH"}, 0, 4},
    {"XDRN", "Force (XDR,N)", {"NMEA"}, 2, {"XDRN", "TEXT", "GRAPH"}, 0, 4},
    {"XDRP", "Pressure (XDR,P)", {"NMEA"}, 2, {"XDRP", "TEXT", "GRAPH"}, 0, 4},
    {"XDRR", "Flow rate (XDR,R)", {"NMEA"}, 2, {"XDRR", "TEXT", "GRAPH"}, 0, 4},
    {"XDRT", "Tachometer (XDR,T)", {"NMEA", "NAVI"}, 2, {"XDRT", "TEXT", "GRAPH"}, 0, 4},
    {"XDRU", "Voltage (XDR,U)", {"NMEA"}, 2, {"XDRU", "TEXT", "GRAPH"}, 0, 4},
    {"XDRV", "Volume (XDR,V)", {"NMEA"}, 2, {"XDRV", "TEXT", "GRAPH"}, 0, 4},
    {"XDRS", "Switches (XDR,S)", {"NMEA", "ALAR"}, 3, {"SWITCH", "TEXT", "GRAPH"}, 0, 5},
};

// Sentence types: base "NMEA", no value of their own beyond the record.
struct SentenceRow
{
    // Slot of the result array that receives the registry index. The row's position in the table
    // does not matter for it.
    T type;
    const char* name;
    const char* description;
    // Callback that parses the sentence and queues its derived events. Null for UPNMEA and
    // VDROUTPUT, which get no decoder from this module.
    EventDecodeFn decode;
    // Up to three event groups; a row that names fewer leaves the rest 0 through aggregate
    // initialization. DBK, for example, becomes {GROUP_NMEA_MESSAGES, GROUP_DEPTH, 0}.
    std::array<int, 3> groups;
    // Channel type name, or null for none. ALR and XDR have none because what they report is shown
    // through their derived types, in ALARM and in the XDR quantity channels. NMEAP and TEXT are
    // not in kChannelTypes, so they must already be known to the registry from elsewhere.
    const char* channelType;
    int decimals;
};

// A new standard sentence needs its NmeaType value, a row here and an entry in
// kNmeaStandardSentences, whose fixed size must grow with it. If it has measured fields, it also
// needs rows in kFieldTypes and a channel type of its own name.
const SentenceRow kSentenceTypes[] = {
    {T::UPNMEA,
     "UPNMEA",
     "Proprietary NMEA message",
     nullptr,
     {GROUP_NMEA_PROPRIETARY, GROUP_UNSUPPORTED, GROUP_GENERIC_MESSAGES},
     "NMEAP",
     0},
    {T::VDROUTPUT, "VDROUTPUT", "VDR output", nullptr, {GROUP_NMEA_MESSAGES}, "TEXT", 0},
    {T::ALR, "ALR", "Alarm (ALR)", DecodeAlr, {GROUP_NMEA_MESSAGES}, nullptr, 0},
    {T::DBK, "DBK", "Depth (DBK)", DecodeDbk, {GROUP_NMEA_MESSAGES, GROUP_DEPTH}, "DBK", 0},
    {T::DBS, "DBS", "Depth (DBS)", DecodeDbs, {GROUP_NMEA_MESSAGES, GROUP_DEPTH}, "DBS", 0},
    {T::DBT, "DBT", "Depth (DBT)", DecodeDbt, {GROUP_NMEA_MESSAGES, GROUP_DEPTH}, "DBT", 0},
    {T::DPT, "DPT", "Depth (DPT)", DecodeDpt, {GROUP_NMEA_MESSAGES, GROUP_DEPTH}, "DPT", 0},
    {T::DTM, "DTM", "Datum reference (DTM)", DecodeDtm, {GROUP_NMEA_MESSAGES}, "DTM", 0},
    {T::GGA, "GGA", "Coordinates (GGA)", DecodeGga, {GROUP_NMEA_MESSAGES, GROUP_POSITION}, "GGA", 0},
    {T::GLL, "GLL", "Coordinates (GLL)", DecodeGll, {GROUP_NMEA_MESSAGES, GROUP_POSITION}, "GLL", 0},
    {T::GNS, "GNS", "Coordinates (GNS)", DecodeGns, {GROUP_NMEA_MESSAGES, GROUP_POSITION}, "GNS", 0},
    {T::HDG, "HDG", "Heading (HDG)", DecodeHdg, {GROUP_NMEA_MESSAGES, GROUP_COURSE_HEADING}, "HDG", 0},
    {T::HDT, "HDT", "Heading (HDT)", DecodeHdt, {GROUP_NMEA_MESSAGES, GROUP_COURSE_HEADING}, "HDT", 0},
    {T::HTC,
     "HTC",
     "Heading/track control command (HTC)",
     DecodeHtc,
     {GROUP_NMEA_MESSAGES, GROUP_COURSE_HEADING},
     "HTC",
     0},
    {T::HTD,
     "HTD",
     "Heading/track control data (HTD)",
     DecodeHtd,
     {GROUP_NMEA_MESSAGES, GROUP_COURSE_HEADING},
     "HTD",
     0},
    {T::MWV, "MWV", "Wind speed and angle (MWV)", DecodeMwv, {GROUP_NMEA_MESSAGES, GROUP_WIND}, "MWV", 0},
    {T::RSA,
     "RSA",
     "Rudder sensor angle (RSA)",
     DecodeRsa,
     {GROUP_NMEA_MESSAGES, GROUP_RUDDER_ENGINE},
     "RSA",
     0},
    {T::VBW, "VBW", "Speed (VBW)", DecodeVbw, {GROUP_NMEA_MESSAGES, GROUP_SPEED}, "VBW", 0},
    {T::VTG,
     "VTG",
     "COG and SOG (VTG)",
     DecodeVtg,
     {GROUP_NMEA_MESSAGES, GROUP_SPEED, GROUP_COURSE_HEADING},
     "VTG",
     0},
    {T::XDR, "XDR", "NMEA XDR message (XDR)", DecodeXdr, {GROUP_NMEA_MESSAGES}, nullptr, 0},
    {T::VHW, "VHW", "VHW - Water speed and heading", DecodeVhw, {GROUP_NMEA_MESSAGES, GROUP_SPEED}, "VHW", 0},
    {T::ROT, "ROT", "ROT - Rate of turn", DecodeRot, {GROUP_NMEA_MESSAGES}, "ROT", 1},
};

// Transducer quantities of XDR: base "XDR", each shown in the channel type of its own name.
struct QuantityRow
{
    // Also the target for the type letter of a transducer: a decoded "C" reading, for instance, is
    // meant for XDRC.
    T type;
    const char* name;
    const char* description;
    // VALUE_DBL for a measured quantity. XDRS alone is VALUE_LOG, since a switch is emitted as 1
    // or 0.
    int valueKind;
    int unit;
    int decimals;
    // A single group, unlike the sentence rows; it is widened to three entries when the record is
    // built.
    int group;
    const char* mask;
};

// The name doubles as the channel type key, so each row needs an equally named row in
// kChannelTypes. Units apply to the type as a whole, not to a single transducer, and XDRG, which
// can carry anything, therefore has UNIT_UND.
const QuantityRow kQuantityTypes[] = {
    {T::XDRA, "XDRA", "Angular displacement", VALUE_DBL, UNIT_DEG, 0, GROUP_OTHER_EVENTS, kValueMask},
    {T::XDRC, "XDRC", "Temperature", VALUE_DBL, UNIT_DEG_C, 1, GROUP_OTHER_EVENTS, kValueMask},
    {T::XDRD, "XDRD", "Linear displacement", VALUE_DBL, UNIT_METER, 1, GROUP_OTHER_EVENTS, kValueMask},
    {T::XDRF, "XDRF", "Frequency", VALUE_DBL, UNIT_HERTZ, 1, GROUP_OTHER_EVENTS, kValueMask},
    {T::XDRG, "XDRG", "Generic data", VALUE_DBL, UNIT_UND, 3, GROUP_OTHER_EVENTS, kValueMask},
    {T::XDRH, "XDRH", "Humidity", VALUE_DBL, UNIT_PERC, 1, GROUP_OTHER_EVENTS, kValueMask},
    {T::XDRI, "XDRI", "Current", VALUE_DBL, UNIT_AMPERS, 3, GROUP_OTHER_EVENTS, kValueMask},
    {T::XDRN, "XDRN", "Force", VALUE_DBL, UNIT_NEWTON, 1, GROUP_OTHER_EVENTS, kValueMask},
    {T::XDRP, "XDRP", "Pressure", VALUE_DBL, UNIT_PASCAL, 1, GROUP_OTHER_EVENTS, kValueMask},
    {T::XDRR, "XDRR", "Flow rate", VALUE_DBL, UNIT_LITSEC, 1, GROUP_OTHER_EVENTS, kValueMask},
    {T::XDRS, "XDRS", "Switch or valve", VALUE_LOG, UNIT_ALR, 0, GROUP_ALARMS_STATUS, kNoMask},
    {T::XDRT, "XDRT", "Tachometer", VALUE_DBL, UNIT_RPM, 1, GROUP_OTHER_EVENTS, kValueMask},
    {T::XDRU, "XDRU", "Voltage", VALUE_DBL, UNIT_VOLTS, 3, GROUP_OTHER_EVENTS, kValueMask},
    {T::XDRV, "XDRV", "Volume", VALUE_DBL, UNIT_MCUBIC, 2, GROUP_OTHER_EVENTS, kValueMask},
};

// Field types: one real of a sentence, shown in the channel type of that sentence.
struct FieldRow
{
    T type;
    const char* name;
    const char* description;
    // Name of the sentence type, used twice: as the base event type and as the channel type. Both
    // lookups must succeed under the same string, which is why a sentence with fields has a
    // channel type of its own name.
    const char* base;
    int unit;
    int decimals;
    int group;
};

// A type has exactly one unit, so a speed offered in several units takes several rows: MWV wind
// speed has MWV_S in m/s, MWV_SKM in km/h and MWV_SKN in knots, and the relative wind repeats the
// set as MWV_SR, MWV_SRKM and MWV_SRKN.
const FieldRow kFieldTypes[] = {
    {T::VBW_WL, "VBW_WL", "VBW Water speed longitudinal", "VBW", UNIT_KNOT, 2, GROUP_SPEED},
    {T::VBW_WT, "VBW_WT", "VBW Water speed transverse", "VBW", UNIT_KNOT, 2, GROUP_SPEED},
    {T::VBW_W, "VBW_W", "VBW Water speed resulting", "VBW", UNIT_KNOT, 2, GROUP_SPEED},
    {T::VBW_GL, "VBW_GL", "VBW Ground speed longitudinal", "VBW", UNIT_KNOT, 2, GROUP_SPEED},
    {T::VBW_GT, "VBW_GT", "VBW Ground speed transverse", "VBW", UNIT_KNOT, 2, GROUP_SPEED},
    {T::VBW_G, "VBW_G", "VBW Ground speed resulting", "VBW", UNIT_KNOT, 2, GROUP_SPEED},
    {T::VBW_SL, "VBW_SL", "VBW Stern transverse water speed", "VBW", UNIT_KNOT, 2, GROUP_SPEED},
    {T::VBW_ST, "VBW_ST", "VBW Stern transverse ground speed", "VBW", UNIT_KNOT, 2, GROUP_SPEED},
    {T::DPT_D, "DPT_D", "DPT Depth below transducer", "DPT", UNIT_METER, 1, GROUP_DEPTH},
    {T::DPT_O, "DPT_O", "DPT Distance from transducer to water-line/keel", "DPT", UNIT_METER, 1, GROUP_DEPTH},
    {T::DPT_RS, "DPT_RS", "DPT Maximum range scale in use", "DPT", UNIT_METER, 1, GROUP_DEPTH},
    {T::DBK_D, "DBK_D", "DBK Depth below keel", "DBK", UNIT_METER, 1, GROUP_DEPTH},
    {T::DBS_D, "DBS_D", "DBS Depth (DBS)", "DBS", UNIT_METER, 1, GROUP_DEPTH},
    {T::DBT_D, "DBT_D", "DBT Depth below transducer", "DBT", UNIT_METER, 1, GROUP_DEPTH},
    {T::HDG_SR, "HDG_SR", "HDG Magnetic sensor reading", "HDG", UNIT_DEG, 1, GROUP_COURSE_HEADING},
    {T::HDG_MD, "HDG_MD", "HDG Magnetic deviation", "HDG", UNIT_DEG, 2, GROUP_COURSE_HEADING},
    {T::HDG_MV, "HDG_MV", "HDG Magnetic variation", "HDG", UNIT_DEG, 2, GROUP_COURSE_HEADING},
    {T::HDG_MH, "HDG_MH", "HDG Magnetic heading", "HDG", UNIT_DEG, 1, GROUP_COURSE_HEADING},
    {T::HDG_TH, "HDG_TH", "HDG True heading", "HDG", UNIT_DEG, 1, GROUP_COURSE_HEADING},
    {T::HDT_TH, "HDT_TH", "HDT True heading", "HDT", UNIT_DEG, 1, GROUP_COURSE_HEADING},
    {T::HTC_RA, "HTC_RA", "HTC Commanded rudder angle", "HTC", UNIT_DEG, 1, GROUP_RUDDER_ENGINE},
    {T::HTC_RL, "HTC_RL", "HTC Commanded rudder angle limit", "HTC", UNIT_DEG, 1, GROUP_RUDDER_ENGINE},
    {T::HTD_RA, "HTD_RA", "HTD Rudder angle", "HTD", UNIT_DEG, 1, GROUP_RUDDER_ENGINE},
    {T::HTD_RL, "HTD_RL", "HTD Rudder angle limit", "HTD", UNIT_DEG, 1, GROUP_RUDDER_ENGINE},
    {T::MWV_S, "MWV_S", "MWV Wind speed (calc, m/s)", "MWV", UNIT_METSEC, 1, GROUP_WIND},
    {T::MWV_SKM, "MWV_SKM", "MWV Wind speed (calc, km/h)", "MWV", UNIT_KMH, 2, GROUP_WIND},
    {T::MWV_SKN, "MWV_SKN", "MWV Wind speed (calc, KNOT)", "MWV", UNIT_KNOT, 2, GROUP_WIND},
    {T::MWV_D, "MWV_D", "MWV Wind direction (calc)", "MWV", UNIT_DEG, 1, GROUP_WIND},
    {T::VTG_S, "VTG_S", "VTG Speed over ground", "VTG", UNIT_KNOT, 2, GROUP_SPEED},
    {T::VTG_HT, "VTG_HT", "VTG Course over ground, true", "VTG", UNIT_DEG, 1, GROUP_COURSE_HEADING},
    {T::VTG_HM, "VTG_HM", "VTG Course over ground, magnetic", "VTG", UNIT_DEG, 1, GROUP_COURSE_HEADING},
    {T::RSA_P, "RSA_P", "RSA Port rudder sensor", "RSA", UNIT_DEGP, 2, GROUP_RUDDER_ENGINE},
    {T::RSA_S, "RSA_S", "RSA Starboard (or single) rudder sensor", "RSA", UNIT_DEGP, 2, GROUP_RUDDER_ENGINE},
    {T::GGA_LAT, "GGA_LAT", "GGA Latitude", "GGA", UNIT_LAT, 6, GROUP_POSITION},
    {T::GGA_LON, "GGA_LON", "GGA Longitude", "GGA", UNIT_LON, 6, GROUP_POSITION},
    {T::GLL_LAT, "GLL_LAT", "GLL Latitude", "GLL", UNIT_LAT, 6, GROUP_POSITION},
    {T::GLL_LON, "GLL_LON", "GLL Longitude", "GLL", UNIT_LON, 6, GROUP_POSITION},
    {T::GNS_LAT, "GNS_LAT", "GNS Latitude", "GNS", UNIT_LAT, 6, GROUP_POSITION},
    {T::GNS_LON, "GNS_LON", "GNS Longitude", "GNS", UNIT_LON, 6, GROUP_POSITION},
    {T::VHW_HT, "VHW_HT", "VHW True heading", "VHW", UNIT_DEG, 1, GROUP_COURSE_HEADING},
    {T::VHW_HM, "VHW_HM", "VHW Magnetic heading", "VHW", UNIT_DEG, 1, GROUP_COURSE_HEADING},
    {T::VHW_S, "VHW_S", "VHW Water speed (knots)", "VHW", UNIT_KNOT, 2, GROUP_SPEED},
    {T::VHW_SK, "VHW_SK", "VHW Water speed (km/h)", "VHW", UNIT_KMH, 2, GROUP_SPEED},
    {T::MWV_SR, "MWV_SR", "MWV Wind speed (rel, m/s)", "MWV", UNIT_METSEC, 1, GROUP_WIND},
    {T::MWV_SRKM, "MWV_SRKM", "MWV Wind speed (rel, km/h)", "MWV", UNIT_KMH, 2, GROUP_WIND},
    {T::MWV_SRKN, "MWV_SRKN", "MWV Wind speed (rel, KNOT)", "MWV", UNIT_KNOT, 2, GROUP_WIND},
    {T::MWV_DR, "MWV_DR", "MWV Wind direction (rel)", "MWV", UNIT_DEG, 1, GROUP_WIND},
    {T::ROT_RT, "ROT_RT", "ROT Rate of turn", "ROT", UNIT_DEGMIN, 2, GROUP_NMEA_MESSAGES},
};

// The 1 stands for ALR_IND, which is registered by hand and has no table row. At present the sum
// is 22 + 14 + 1 + 48 = 85. Only totals are compared, so a row that repeats one type in place of
// another still compiles; keep the type of each row distinct when editing.
static_assert(std::size(kSentenceTypes) + std::size(kQuantityTypes) + 1 + std::size(kFieldTypes) ==
                  kNmeaTypeCount,
              "every NmeaType has one row");

// A record as the tables give it: no fixed width, no value format.
CEventTypeRecord Record(const char* name, const char* description, int base, int valueKind, int unit,
                        int decimals, std::array<int, 3> groups, int channelType, const char* mask)
{
    // The decode and subName callbacks are not touched here and stay as the record's own
    // construction leaves them; callers that need one set it on the returned copy before
    // registering.
    CEventTypeRecord record;
    record.baseType = base;
    record.valueKind = valueKind;
    // -1 means no fixed width.
    record.displayWidth = -1;
    record.decimals = decimals;
    record.groups = groups;
    record.unit = unit;
    record.name = name;
    record.description = description;
    record.channelType = channelType;
    record.displayMask = mask;
    return record;
}

} // namespace

// Maps sentence names to types for the twenty standard sentences; UPNMEA and VDROUTPUT are left
// out, as they are not standard names. The extern declaration in the header gives this constant
// external linkage, which a namespace-scope const would otherwise lack. The size is fixed at 20:
// an extra entry fails to compile, but a removed one would leave a null name at the end.
const std::array<NmeaStandardSentence, 20> kNmeaStandardSentences = {{
    {"ALR", T::ALR}, {"DBK", T::DBK}, {"DBS", T::DBS}, {"DBT", T::DBT}, {"DPT", T::DPT},
    {"DTM", T::DTM}, {"GGA", T::GGA}, {"GLL", T::GLL}, {"GNS", T::GNS}, {"HDG", T::HDG},
    {"HDT", T::HDT}, {"HTC", T::HTC}, {"HTD", T::HTD}, {"MWV", T::MWV}, {"ROT", T::ROT},
    {"RSA", T::RSA}, {"VBW", T::VBW}, {"VHW", T::VHW}, {"VTG", T::VTG}, {"XDR", T::XDR},
}};

void RegisterNmeaWindowKinds(IViewClasses& viewClasses)
{
    for (const WindowKindRow& row : kWindowKinds) {
        // Declared inside the loop so that no member carries over from the previous row.
        VIEW_CLASS_INFO info;
        info.key = row.key;
        info.caption = row.caption;
        info.kind = VIEW_KIND_VALUE;
        viewClasses.RegisterViewClass(info);
    }
}

// Has to run before RegisterNmeaEventTypes, which resolves channel type names to indexes at once
// and does not look again later.
void RegisterNmeaChannelTypes(IChannelTypes& channelTypes)
{
    for (const ChannelTypeRow& row : kChannelTypes) {
        RegisterChannelType(channelTypes, row);
    }
}

NmeaTypeIndexes RegisterNmeaEventTypes(IEventTypes& eventTypes, const IChannelTypes& channelTypes)
{
    // Value-initialized, so a slot that has not been filled yet reads 0. The code below relies on
    // slots only after the loop that fills them.
    NmeaTypeIndexes indexes{};
    // Stores the index under the enum value, not in call order: XDRA lands in slot 22 and ROT_RT
    // in slot 84, whichever is added first.
    auto add = [&](T type, const CEventTypeRecord& record) {
        indexes[std::size_t(type)] = eventTypes.Register(record, false);
    };
    // The null check keeps a missing name away from the lookup and gives index 0, meaning no
    // channel type.
    auto channel = [&](const char* name) { return name ? channelTypes.FindType(name) : 0; };

    // Looked up by name because this module does not register it; the recorder's "NMEA" type must
    // exist before this call.
    const int nmea = eventTypes.FindByName("NMEA");
    for (const SentenceRow& row : kSentenceTypes) {
        // VALUE_UND and UNIT_UND because a sentence event carries a decoded record, not a number
        // with a unit.
        CEventTypeRecord record = Record(row.name, row.description, nmea, VALUE_UND, UNIT_UND, row.decimals,
                                         row.groups, channel(row.channelType), kNoMask);
        record.decode = row.decode;
        add(row.type, record);
    }
    // Can be read only after the sentence loop has filled the slot; taken earlier it would be 0
    // and the quantities would lose their base.
    const int xdr = indexes[std::size_t(T::XDR)];
    for (const QuantityRow& row : kQuantityTypes) {
        CEventTypeRecord record = Record(row.name, row.description, xdr, row.valueKind, row.unit,
                                         row.decimals, {row.group}, channel(row.name), row.mask);
        // Several transducers can share one type letter, so the type name alone would not tell two
        // temperature sensors apart. This callback builds the display name from the sub source and
        // the transducer's name.
        record.subName = NameTransducerSource;
        add(row.type, record);
    }
    // Logical like XDRS, and based on ALR, whose slot was filled by the sentence loop. Its events
    // are split by alarm index, so the source name needs the index text that NameAlarmSource adds.
    CEventTypeRecord alarm = Record("ALR_IND", "ALR divided by index", indexes[std::size_t(T::ALR)],
                                    VALUE_LOG, UNIT_ALR, 0, {GROUP_OTHER_EVENTS}, channel("ALARM"), kNoMask);
    alarm.subName = NameAlarmSource;
    add(T::ALR_IND, alarm);
    for (const FieldRow& row : kFieldTypes) {
        // The base is found by name because a field row stores the sentence's name, not its
        // NmeaType. VTG_HT, for example, finds event type "VTG" as base and channel type "VTG",
        // and gets UNIT_DEG, 1 decimal and groups {GROUP_COURSE_HEADING, 0, 0}. No callbacks are
        // set: field events are made by the decoders and have nothing of their own to decode.
        add(row.type, Record(row.name, row.description, eventTypes.FindByName(row.base), VALUE_DBL, row.unit,
                             row.decimals, {row.group}, channel(row.base), kValueMask));
    }
    return indexes;
}
