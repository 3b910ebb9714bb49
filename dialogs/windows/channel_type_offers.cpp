/*
 * Works out which channel types suit a set of sources. DescribeSources reduces each source to a
 * value kind and a channel type, both looked up by its event type; OfferChannelTypes then decides
 * from those pairs and the registry alone.
 */
#include "dialogs/windows/channel_type_offers.h"

#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/event_value_kinds.h"
#include "events/src_event.h"

#include <algorithm>

std::vector<int> OfferChannelTypes(const std::vector<OfferedSource>& sources,
                                   const IChannelTypes& channelTypes)
{
    std::vector<int> offered;
    // Needed because a test for every source holds for an empty list, so both DIGIT and SWITCH
    // would be offered.
    if (sources.empty()) {
        return offered;
    }
    const auto every = [&sources](int kind) {
        return std::all_of(sources.begin(), sources.end(),
                           [kind](const OfferedSource& source) { return source.valueKind == kind; });
    };
    const auto offer = [&offered, &channelTypes](const char* name) {
        if (const int type = channelTypes.FindType(name); type > 0) {
            offered.push_back(type);
        }
    };
    if (every(VALUE_DBL)) {
        offer("DIGIT");
    }
    if (every(VALUE_LOG)) {
        offer("SWITCH");
    }
    offer("TEXT");
    // Stays -1 until a source of another value kind is met. Types 7 and 7 give 7, while 7 and 9,
    // or 7 and 0, end the offer without one.
    int own = -1;
    for (const OfferedSource& source : sources) {
        if (source.valueKind == VALUE_DBL || source.valueKind == VALUE_LOG) {
            continue;
        }
        if (own >= 0 && own != source.channelType) {
            return offered;
        }
        own = source.channelType;
    }
    // 0 means that no type is named; the search keeps out a type offered already, such as TEXT.
    if (own > 0 && std::find(offered.begin(), offered.end(), own) == offered.end()) {
        offered.push_back(own);
    }
    return offered;
}

std::vector<OfferedSource> DescribeSources(const std::vector<CESrc*>& sources, IEventTypes& eventTypes)
{
    std::vector<OfferedSource> described;
    for (const CESrc* source : sources) {
        const int type = source->GetEventType();
        const CEventTypeRecord* record = eventTypes.GetRecord(type);
        // An event type without a record counts as naming no channel type.
        described.push_back({eventTypes.GetRecordIntB(type), record ? record->channelType : 0});
    }
    return described;
}
