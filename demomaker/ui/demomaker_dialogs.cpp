/*
 * Hooks two dialogs into the module dialog registry as callbacks that build the dialog on the
 * stack, run it modally and return its result code. The save sheet passes the name back through
 * the data object, which is written after Finish and left untouched otherwise.
 */
#include "demomaker/ui/demomaker_dialogs.h"

#include "core/module_dialogs.h"
#include "demomaker/demomaker_dialog_data.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "demomaker/ui/dlg_demomaker_configs.h"
#include "demomaker/ui/prp_demo_maker_save_configuration.h"

#include <QApplication>

void RegisterDemoMakerDialogs(IModuleDialogs& dialogs)
{
    dialogs.SetModalDialog(
        "DEMOMAKER", kDlgDemomakerConfigs,
        ModalDialog<CModuleDemoMaker>([](IZennorith* root, IVdrModule*, CModuleDemoMaker& module) {
            CDlgDemomakerConfigs dialog(root, &module, QApplication::activeWindow());
            return dialog.DoModal();
        }));
    dialogs.SetModalDialog(
        "DEMOMAKER", kDlgDemoMakerSaveConfiguration,
        ModalDialog<DemoMakerSaveConfigurationData>(
            [](IZennorith* root, IVdrModule* module, DemoMakerSaveConfigurationData& data) {
                auto* demoMaker = dynamic_cast<CModuleDemoMaker*>(module);
                // Without a main window the sheet installs no event filter and follows no enabled
                // state.
                CDemoMakerPrSheet sheet(root, demoMaker, nullptr);
                auto* page = new CPrpDemoMakerSaveConfiguration(root, demoMaker);
                sheet.AddPage(page);
                if (sheet.DoModal() != CDemoMakerPrSheet::ID_WIZFINISH) {
                    return int(IDCANCEL);
                }
                // The stack inside the sheet owns the page, so the name must be read while the
                // sheet still exists.
                data.name = page->GetName();
                return int(IDOK);
            }));
}
