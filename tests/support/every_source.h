#pragma once

#include <vector>

class CDispatcher;
class CESrc;
class ISourceChannel;

// The channel hears every event source of the dispatcher's tree, as it stands now, while this lives.
class ChannelOnEverySource
{
public:
    ChannelOnEverySource(const CDispatcher& dispatcher, ISourceChannel& channel);
    ~ChannelOnEverySource();
    ChannelOnEverySource(const ChannelOnEverySource&) = delete;
    ChannelOnEverySource& operator=(const ChannelOnEverySource&) = delete;

private:
    ISourceChannel& m_channel;
    std::vector<CESrc*> m_sources;
};
