#pragma once

#include <vector>

class CESrc;
class IChannelTypes;
class IEventTypes;

// What a chosen source tells the channel-type offer: its value kind and the channel type its event
// type names (0: none).
struct OfferedSource
{
    int valueKind = 0;
    int channelType = 0;
};

// The channel types a hand-made channel over the sources may have, as registry indexes in the order
// offered: "DIGIT" when every source holds reals, "SWITCH" when every one holds logic values, "TEXT"
// for any sources, and the sources' own type when those holding other values all name the same one.
// Types the registry lacks are left out; no sources, no offer.
std::vector<int> OfferChannelTypes(const std::vector<OfferedSource>& sources,
                                   const IChannelTypes& channelTypes);
std::vector<OfferedSource> DescribeSources(const std::vector<CESrc*>& sources, IEventTypes& eventTypes);
