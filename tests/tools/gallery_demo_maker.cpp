// The demo maker's dialogs and each page of its wizard, shown at its place in the wizard with a new
// session.
#include "core/ivdb.h"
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
#include "dialog_gallery.h"
#include "root/zennorith.h"

#include <cstdio>
#include <functional>

namespace {

using PageMaker = std::function<CDemoMakerPage*(IZennorith*, CModuleDemoMaker*)>;

template <class Page> PageMaker Make()
{
    return [](IZennorith* root, CModuleDemoMaker* module) { return new Page(root, module); };
}

struct WizardPage
{
    int dialogId;
    PageMaker make;
};

// In the wizard's order (DemoMakerPageIndex).
const WizardPage kWizardPages[] = {
    {CPrpDemoMakerStart::kDialogId, Make<CPrpDemoMakerStart>()},
    {CPrpSelectMedia::kDialogId, Make<CPrpSelectMedia>()},
    {CPrpDemoMakerErase::kDialogId, Make<CPrpDemoMakerErase>()},
    {CPrpDemomakerMain::kDialogId, Make<CPrpDemomakerMain>()},
    {CPrpDemoMakerSelectDatabase::kDialogId, Make<CPrpDemoMakerSelectDatabase>()},
    {CPrpDemoMakerSelectRange::kDialogId, Make<CPrpDemoMakerSelectRange>()},
    {CPrpDemoMakerDecision::kDialogId, Make<CPrpDemoMakerDecision>()},
    {CPrpDemoMakerConfigs::kDialogId, Make<CPrpDemoMakerConfigs>()},
    {CPrpDemoMakerCopyDatabase::kDialogId, Make<CPrpDemoMakerCopyDatabase>()},
    {CPrpDemoMakerBirn::kDialogId, Make<CPrpDemoMakerBirn>()},
    {CPrpDemoMakerFinish::kDialogId, Make<CPrpDemoMakerFinish>()},
};

// The session is made only to show the pages: closing lets it go instead of asking to save it, which
// would stop a grab of every dialog.
class GalleryWizard : public CDemoMakerPrSheet
{
public:
    using CDemoMakerPrSheet::CDemoMakerPrSheet;

    void reject() override
    {
        GetModule()->CloseSession();
        CDemoMakerPrSheet::reject();
    }
};

int RunWizardAt(CZennorith& root, CModuleDemoMaker& module, int index)
{
    GalleryWizard sheet(&root, &module, nullptr);
    for (const WizardPage& page : kWizardPages) {
        sheet.AddPage(page.make(&root, &module));
    }
    module.NewSession("Gallery");
    // The pages past the choice of a database show the one chosen there: the open VDB.
    const IVdb* vdb = root.GetVdb();
    if (vdb && index > kPageSelectDatabase) {
        module.SetSelectedVdb(vdb->GetText3());
    }
    sheet.SetActivePage(index);
    return sheet.DoModal();
}

} // namespace

bool AddDemoMakerOpeners(GalleryOpeners& openers, CZennorith& root)
{
    auto* module = dynamic_cast<CModuleDemoMaker*>(root.FindModule("DEMOMAKER"));
    if (!module) {
        std::fprintf(stderr,
                     "the root has no demo maker module \"DEMOMAKER\": its dialogs cannot be opened\n");
        return false;
    }
    // A configuration saved from the open VDB, so that the configurations dialog lists one.
    if (root.GetVdb()) {
        module->SaveCurrentConfiguration("Bridge set-up");
    }
    openers.modal[338] = [&root, module] { return CDlgDemomakerConfigs(&root, module, nullptr).DoModal(); };
    openers.modal[CPrpDemoMakerSaveConfiguration::kDialogId] = [&root, module] {
        CDemoMakerPrSheet sheet(&root, module, nullptr);
        sheet.AddPage(new CPrpDemoMakerSaveConfiguration(&root, module));
        return sheet.DoModal();
    };
    for (int index = 0; index < int(std::size(kWizardPages)); ++index) {
        openers.modal[kWizardPages[index].dialogId] = [&root, module, index] {
            return RunWizardAt(root, *module, index);
        };
    }
    return true;
}
