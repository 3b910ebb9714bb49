/*
 * Hands the root's dialog registry to each module's register function in turn.
 */
#include "shell/module_dialog_factories.h"

#include "core/izennorith.h"
#include "demomaker/ui/demomaker_dialogs.h"
#include "modules/azipod/ui/azipod_dialogs.h"
#include "modules/retyper/ui/retyper_dialogs.h"

// One call per module's register function.
void RegisterModuleDialogs(IZennorith& root)
{
    IModuleDialogs* dialogs = root.GetModuleDialogs();
    // Without a registry nothing is registered, and the caller gets no sign of it.
    if (!dialogs) {
        return;
    }
    RegisterAzipodDialogs(*dialogs);
    RegisterRetyperDialogs(*dialogs);
    RegisterDemoMakerDialogs(*dialogs);
}
