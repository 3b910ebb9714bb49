/*
 * Passes the caller's view-class registry to one register function after another; a new
 * subsystem's windows become known to callers of RegisterWindowFactories once its call is added
 * here.
 */
#include "shell/window_factories.h"

#include "channels/ui/data_windows.h"
#include "conning/ui/conning_windows.h"
#include "instruments/ui/field_windows.h"
#include "instruments/ui/graph_windows.h"
#include "instruments/ui/instrument_windows.h"
#include "modules/ais/ui/ais_windows.h"

// One call per subsystem's register function.
void RegisterWindowFactories(IViewClasses& viewClasses)
{
    RegisterDataWindows(viewClasses);
    RegisterInstrumentWindows(viewClasses);
    RegisterGraphWindows(viewClasses);
    RegisterConningWindows(viewClasses);
    RegisterFieldWindows(viewClasses);
    RegisterAisWindows(viewClasses);
}
