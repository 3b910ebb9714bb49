#pragma once

#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/izennorith.h"
#include "events/event_groups.h"
#include "modules/nmea/nmea_module.h"

// What the stock message descriptions give the AIS module, for window tests and benchmarks that run
// the AIS module alone, without the NMEA-PARSER module and its description files: the channel types "AIVDX",
// "AIVD2" and "AIVD3"; the sentence types "DP-NMEA-AIVDM-DATA", "DP-NMEA-AIVDO-DATA" and "DP-NMEA-VDO-DATA",
// bound to the decode functions "AIVDM_SPLIT" and "AIVDO_SPLIT" once these are registered; and the sentence
// names "!AIVDM",
// "!AIVDO" and "VDO" with the NMEA module when there is one. What is registered already is kept, so
// it may run again to bind the functions. Header-only, for benchmarks and fuzz targets too.
inline void RegisterAisDescriptions(IZennorith& root)
{
    IChannelTypes& channels = *root.GetChannelTypes();
    for (const char* name : {"AIVDX", "AIVD2", "AIVD3"}) {
        if (channels.FindType(name) == 0) {
            RegisterChannelType(channels,
                                {name, name, {"NMEA"}, 2, {"AIS", "AIST", "AISM", "AISMT", "TEXT"}});
        }
    }
    IEventTypes& types = *root.GetEventTypes();
    auto* nmea = dynamic_cast<IModuleNmeaMessages*>(root.FindModule("NMEA"));
    const struct
    {
        const char* type;
        const char* handler;
        const char* sentence;
        bool exclamation;
    } rows[] = {
        {"DP-NMEA-AIVDM-DATA", "AIVDM_SPLIT", "AIVDM", true},
        {"DP-NMEA-AIVDO-DATA", "AIVDO_SPLIT", "AIVDO", true},
        {"DP-NMEA-VDO-DATA", "AIVDO_SPLIT", "VDO", false},
    };
    for (const auto& row : rows) {
        int index = types.FindByName(row.type);
        if (index == 0) {
            CEventTypeRecord record;
            record.baseType = types.FindByName("NMEA");
            record.displayWidth = -1;
            record.groups = {GROUP_NMEA_PROPRIETARY};
            record.name = row.type;
            record.description = row.type;
            record.channelType = channels.FindType("AIVDX");
            index = types.Register(record, false);
        }
        if (EventDecodeFn handler = types.FindHandler(row.handler)) {
            types.SetValue(index, handler);
        }
        if (nmea != nullptr) {
            row.exclamation ? nmea->RegisterExclamationSentence(row.sentence, index)
                            : nmea->RegisterStandardSentence(row.sentence, index);
        }
    }
}
