#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CChannel;
class IEventTypes;
struct CValueFilter;

// One entry of a filter list: its text, its key, and whether it is shown (selected).
struct FilterEntry
{
    std::string text;
    std::int32_t key = 0;
    bool selected = true;
};

// The two lists of the message filter dialog for a channel: its event types (by description) and the
// index elements of its event sources (by name), each once, in the order the channel's sources give
// them; an entry is selected unless the filter ignores its key.
struct FilterLists
{
    std::vector<FilterEntry> types;
    std::vector<FilterEntry> indexes;
};

FilterLists BuildFilterLists(const CChannel& channel, const CValueFilter& filter, const IEventTypes* types);
// A selected entry's key leaves the ignored keys, an unselected one joins them with 1; keys that are
// not listed stay as they are.
void ApplyFilterLists(const FilterLists& lists, CValueFilter& filter);
