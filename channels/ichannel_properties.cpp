/*
 * Keeps one process-wide pointer to the properties target, null until set and not owned.
 */
#include "channels/ichannel_properties.h"

namespace {

IChannelProperties* g_properties = nullptr;

} // namespace

void SetChannelProperties(IChannelProperties* properties)
{
    g_properties = properties;
}

IChannelProperties* GetChannelProperties()
{
    return g_properties;
}
