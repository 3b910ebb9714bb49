#include "shell/window_factories.h"

#include "channels/ui/data_windows.h"
#include "conning/ui/conning_windows.h"

// One call per subsystem's register function.
void RegisterWindowFactories(IViewClasses& viewClasses)
{
    RegisterDataWindows(viewClasses);
    RegisterConningWindows(viewClasses);
}
