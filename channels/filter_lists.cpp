/*
 * Translates between a filter's sets of ignored keys and the dialog's lists of shown entries.
 * BuildFilterLists reads the channel's sources into entries, and ApplyFilterLists writes the
 * edited selection back, so the meaning is inverted on both ways.
 */
#include "channels/filter_lists.h"

#include "channels/channel.h"
#include "channels/value_filter.h"
#include "core/event_types.h"
#include "events/src_event.h"
#include "events/src_index.h"

#include <algorithm>
#include <map>

namespace {

bool Listed(const std::vector<FilterEntry>& entries, std::int32_t key)
{
    return std::any_of(entries.begin(), entries.end(), [key](const FilterEntry& e) { return e.key == key; });
}

void Apply(const std::vector<FilterEntry>& entries, std::map<std::int32_t, std::uint8_t>& ignored)
{
    for (const FilterEntry& entry : entries) {
        if (entry.selected) {
            // Erasing a key that is not there does nothing, so applying the same lists twice gives
            // the same result.
            ignored.erase(entry.key);
        } else {
            ignored[entry.key] = 1;
        }
    }
}

} // namespace

FilterLists BuildFilterLists(const CChannel& channel, const CValueFilter& filter, const IEventTypes* types)
{
    FilterLists lists;
    for (CESrc* source : channel.GetEvents()) {
        const std::int32_t type = source->GetEventType();
        if (!Listed(lists.types, type)) {
            // Without a registry or a description the entry keeps an empty text, but its key can
            // still be filtered.
            const char* description = types ? types->GetDescription(type) : nullptr;
            lists.types.push_back(
                {description ? description : "", type, filter.ignoredEventTypes.count(type) == 0});
        }
        CISrc* index = source->GetParent();
        // A source without a parent adds its event type only.
        if (index && !Listed(lists.indexes, index->GetNumber())) {
            const std::int32_t number = index->GetNumber();
            lists.indexes.push_back({index->GetFullName(false, true, false, false), number,
                                     filter.ignoredIndexes.count(number) == 0});
        }
    }
    return lists;
}

void ApplyFilterLists(const FilterLists& lists, CValueFilter& filter)
{
    Apply(lists.types, filter.ignoredEventTypes);
    Apply(lists.indexes, filter.ignoredIndexes);
}
