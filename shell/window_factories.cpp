#include "shell/window_factories.h"

#include "channels/ui/data_windows.h"
#include "conning/ui/conning_windows.h"
#include "instruments/ui/field_windows.h"
#include "instruments/ui/instrument_windows.h"

// One call per subsystem's register function.
void RegisterWindowFactories(IViewClasses& viewClasses)
{
    RegisterDataWindows(viewClasses);
    RegisterInstrumentWindows(viewClasses);
    RegisterConningWindows(viewClasses);
    RegisterFieldWindows(viewClasses);
}
