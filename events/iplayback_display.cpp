/*
 * One pointer serves the whole process; it stays null until a display is set.
 */
#include "events/iplayback_display.h"

namespace {

IPlaybackDisplay* g_display = nullptr;

} // namespace

void SetPlaybackDisplay(IPlaybackDisplay* display)
{
    g_display = display;
}

IPlaybackDisplay* GetPlaybackDisplay()
{
    return g_display;
}
