/*
 * Turns constant tables into registry entries: window kinds for the views, and event types for the
 * measured values and the numbered messages. The event types share one base type but use two
 * channel types, one for values and one for messages. Position in the tables decides everything: a
 * row's place is its AisType, and the returned indexes are stored in the same order for
 * AisMessageTypeIndex to look up.
 */
#include "modules/ais/ais_event_types.h"

#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/view_classes.h"
#include "events/event_groups.h"

#include <cstdio>

namespace {

struct WindowKindRow
{
    const char* key;
    const char* caption;
    int kind;
};

const WindowKindRow kWindowKinds[] = {
    {"AIS", "AIS text", VIEW_KIND_TEXT},
    {"AIST", "AIS table", VIEW_KIND_TEXT},
    {"AISM", "AIS map", VIEW_KIND_MAP},
    {"AISMT", "AIS map+table", VIEW_KIND_MAP},
};

struct ValueRow
{
    const char* name;
    const char* description;
    int valueKind;
    int unit;
    int decimals;
};

// In AisType order. The altitude's events carry a real, so its type says so.
const ValueRow kValueTypes[] = {
    {"AIVDX_ROT", "ROT", VALUE_DBL, UNIT_DEGMIN, 2},    {"AIVDX_COG", "COG", VALUE_DBL, UNIT_DEG, 2},
    {"AIVDX_SOG", "SOG", VALUE_DBL, UNIT_KNOT, 2},      {"AIVDX_HEA", "Heading", VALUE_DBL, UNIT_DEG, 2},
    {"AIVDX_LON", "Longitude", VALUE_DBL, UNIT_LON, 2}, {"AIVDX_LAT", "Latitude", VALUE_DBL, UNIT_LAT, 2},
    {"AIVDX_MMSI", "MMSI", VALUE_INT, UNIT_UND, 0},     {"AIVDX_ALT", "Altitude", VALUE_DBL, UNIT_METER, 0},
};

// The place in the list gives the message type, first entry type 1; the number inside the text is
// only shown. An entry put in the middle would shift the names and indexes of all that follow.
const char* const kMessageDescriptions[] = {
    "1 Position report",
    "2 Position report",
    "3 Position report",
    "4 Base station report",
    "5 Static and voyage related data",
    "6 Binary addressed message",
    "7 Binary acknowledge",
    "8 Binary broadcast message",
    "9 Standard SAR aircraft position report",
    "10 UTC/date inquiry",
    "11 UTC/date response",
    "12 Addressed safety related message",
    "13 Safety related acknowledge",
    "14 Safety related broadcast message",
    "15 Interrogation",
    "16 Assigned mode command",
    "17 DGNSS broadcast binary message",
    "18 Standard Class B equipment position report ",
    "19 Extended Class B equipment position report",
    "20 Data link management message",
    "21 Aids-to-navigation report",
    "22 Channel management",
};

// The tables are matched to the enum by position alone, so a row without its enumerator must stop
// the build: 8 value rows equal Message01, and 8 + 22 equal the count of 30.
static_assert(std::size(kValueTypes) == std::size_t(AisType::Message01));
static_assert(std::size(kValueTypes) + std::size(kMessageDescriptions) == kAisTypeCount);

CEventTypeRecord Record(const char* name, const char* description, int base, int valueKind, int unit,
                        int decimals, int channelType)
{
    CEventTypeRecord record;
    record.baseType = base;
    record.valueKind = valueKind;
    record.displayWidth = -1;
    record.decimals = decimals;
    record.groups = {GROUP_NMEA_PROPRIETARY};
    record.unit = unit;
    record.name = name;
    record.description = description;
    record.channelType = channelType;
    return record;
}

} // namespace

void RegisterAisWindowKinds(IViewClasses& viewClasses)
{
    for (const WindowKindRow& row : kWindowKinds) {
        VIEW_CLASS_INFO info;
        info.key = row.key;
        info.caption = row.caption;
        info.kind = row.kind;
        info.scaled = true;
        info.noZoom = true;
        viewClasses.RegisterViewClass(info);
    }
}

// The base type and both channel types are looked up once, at the start, so they have to be
// registered before this is called. One running index goes through both loops, which therefore
// must stay in this order.
AisTypeIndexes RegisterAisEventTypes(IEventTypes& eventTypes, const IChannelTypes& channelTypes)
{
    AisTypeIndexes indexes{};
    const int base = eventTypes.FindByName("DP-NMEA-AIVDM-DATA");
    const int values = channelTypes.FindType("AIVD2");
    const int messages = channelTypes.FindType("AIVD3");
    std::size_t next = 0;
    for (const ValueRow& row : kValueTypes) {
        indexes[next++] = eventTypes.Register(
            Record(row.name, row.description, base, row.valueKind, row.unit, row.decimals, values), false);
    }
    for (const char* description : kMessageDescriptions) {
        char name[16];
        // The running index is 8 when this loop starts, so the first name is 8 - 8 + 1,
        // "AIVDX_01", and the last 29 - 8 + 1, "AIVDX_22".
        std::snprintf(name, sizeof name, "AIVDX_%02d", int(next - std::size(kValueTypes) + 1));
        indexes[next++] =
            eventTypes.Register(Record(name, description, base, VALUE_UND, UNIT_UND, 0, messages), true);
    }
    return indexes;
}
