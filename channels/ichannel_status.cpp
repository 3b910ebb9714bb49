/*
 * Keeps one process-wide, unowned pointer to the status target, null until set.
 */
#include "channels/ichannel_status.h"

namespace {

IChannelStatus* g_status = nullptr;

} // namespace

void SetChannelStatus(IChannelStatus* status)
{
    g_status = status;
}

IChannelStatus* GetChannelStatus()
{
    return g_status;
}
