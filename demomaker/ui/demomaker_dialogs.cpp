#include "demomaker/ui/demomaker_dialogs.h"

#include "core/module_dialogs.h"
#include "demomaker/demomaker_dialog_data.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "demomaker/ui/dlg_demomaker_configs.h"
#include "demomaker/ui/prp_demo_maker_birn.h"
#include "demomaker/ui/prp_demo_maker_configs.h"
#include "demomaker/ui/prp_demo_maker_copy_database.h"
#include "demomaker/ui/prp_demo_maker_decision.h"
#include "demomaker/ui/prp_demo_maker_erase.h"
#include "demomaker/ui/prp_demo_maker_finish.h"
#include "demomaker/ui/prp_demo_maker_save_configuration.h"
#include "demomaker/ui/prp_demo_maker_select_database.h"
#include "demomaker/ui/prp_demo_maker_select_range.h"
#include "demomaker/ui/prp_demo_maker_start.h"
#include "demomaker/ui/prp_demomaker_main.h"
#include "demomaker/ui/prp_select_media.h"

#include <QApplication>

namespace {

// The wizard over the main window with its eleven pages in their places; the active page hears of the
// module's changes while it runs.
int RunDemoMakerWizard(IZennorith* root, CModuleDemoMaker& module)
{
    CDemoMakerPrSheet sheet(root, &module, DemoMakerMainWindow());
    sheet.AddPage(new CPrpDemoMakerStart(root, &module));
    sheet.AddPage(new CPrpSelectMedia(root, &module));
    sheet.AddPage(new CPrpDemoMakerErase(root, &module));
    sheet.AddPage(new CPrpDemomakerMain(root, &module));
    sheet.AddPage(new CPrpDemoMakerSelectDatabase(root, &module));
    sheet.AddPage(new CPrpDemoMakerSelectRange(root, &module));
    sheet.AddPage(new CPrpDemoMakerDecision(root, &module));
    sheet.AddPage(new CPrpDemoMakerConfigs(root, &module));
    sheet.AddPage(new CPrpDemoMakerCopyDatabase(root, &module));
    sheet.AddPage(new CPrpDemoMakerBirn(root, &module));
    sheet.AddPage(new CPrpDemoMakerFinish(root, &module));
    module.SetWizardListener([&sheet](CModuleDemoMaker::Change change) {
        if (CDemoMakerPage* page = sheet.GetActivePage()) {
            page->OnModuleChange(change);
        }
    });
    const int answer = sheet.DoModal();
    module.SetWizardListener({});
    return answer == CDemoMakerPrSheet::ID_WIZFINISH ? int(IDOK) : int(IDCANCEL);
}

} // namespace

void RegisterDemoMakerDialogs(IModuleDialogs& dialogs)
{
    dialogs.SetModalDialog(
        "DEMOMAKER", kDlgDemoMakerWizard,
        ModalDialog<CModuleDemoMaker>([](IZennorith* root, IVdrModule*, CModuleDemoMaker& module) {
            return RunDemoMakerWizard(root, module);
        }));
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
                CDemoMakerPrSheet sheet(root, demoMaker, nullptr);
                auto* page = new CPrpDemoMakerSaveConfiguration(root, demoMaker);
                sheet.AddPage(page);
                if (sheet.DoModal() != CDemoMakerPrSheet::ID_WIZFINISH) {
                    return int(IDCANCEL);
                }
                data.name = page->GetName();
                return int(IDOK);
            }));
}
