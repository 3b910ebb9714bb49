/*
 * Keeps one process-wide, unowned pointer to the windows target, null until set.
 */
#include "channels/ichannel_windows.h"

namespace {

IChannelWindows* g_windows = nullptr;

} // namespace

void SetChannelWindows(IChannelWindows* windows)
{
    g_windows = windows;
}

IChannelWindows* GetChannelWindows()
{
    return g_windows;
}
