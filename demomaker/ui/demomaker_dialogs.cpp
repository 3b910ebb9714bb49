#include "demomaker/ui/demomaker_dialogs.h"

#include "core/module_dialogs.h"
#include "demomaker/demomaker_dialog_data.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/dlg_demomaker_configs.h"

#include <QApplication>

void RegisterDemoMakerDialogs(IModuleDialogs& dialogs)
{
    dialogs.SetModalDialog(
        "DEMOMAKER", kDlgDemomakerConfigs,
        ModalDialog<CModuleDemoMaker>([](IZennorith* root, IVdrModule*, CModuleDemoMaker& module) {
            CDlgDemomakerConfigs dialog(root, &module, QApplication::activeWindow());
            return dialog.DoModal();
        }));
}
