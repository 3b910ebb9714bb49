/*
 * Runs the options wizard from a folders page, the pages supplied by the root and a closing page.
 * Only when it ends with Finish are the pages told and the folders handed to the root.
 */
#include "dialogs/store/config_wizard.h"

#include "core/config_pages.h"
#include "core/izennorith.h"
#include "dialogs/store/prp_config_conning.h"
#include "dialogs/store/prp_config_finish.h"
#include "dialogs/store/prp_config_main.h"

#include <algorithm>
#include <vector>

bool RunConfigWizard(IZennorith& root, QWidget* parent)
{
    CZnrWizard wizard("Zennorith configuration", parent);
    wizard.setObjectName(kConfigWizardName);
    auto* main = new CPrpConfigMain(&root);
    wizard.AddPage(main);
    std::vector<QWizardPage*> modulePages;
    for (IConfigPage* page : root.CreateConfigPages()) {
        // A page that is not also a QWizardPage cannot be shown and is left out.
        if (auto* widget = dynamic_cast<QWizardPage*>(page)) {
            wizard.AddPage(widget);
            modulePages.push_back(widget);
        }
    }
    wizard.AddPage(new CPrpConfigFinish);
    const bool finished = wizard.DoModal() == CZnrWizard::ID_WIZFINISH;
    if (finished) {
        // The folders are read from the main page while the wizard still exists, as its destructor
        // deletes the pages it owns.
        for (const int id : wizard.pageIds()) {
            if (auto* page = qobject_cast<CZnrPropertyPage*>(wizard.page(id))) {
                page->OnSheetFinished();
            }
        }
        root.SetConfigDirectory(main->m_configFolder);
        root.SetDbStoreDirectory(main->m_databaseFolder);
        root.SetTempDirectory(main->m_tempFolder);
    }
    // The modules' pages go back to the modules.
    for (const int id : wizard.pageIds()) {
        QWizardPage* page = wizard.page(id);
        if (std::find(modulePages.begin(), modulePages.end(), page) != modulePages.end()) {
            wizard.removePage(id);
            // removePage() does not delete the page but can leave it a child of the wizard, whose
            // destructor would then delete it. This runs after a cancel too.
            page->setParent(nullptr);
        }
    }
    return finished;
}

void RegisterConfigPages(IZennorith& root)
{
    CPrpConfigConning::Register(*root.GetConfigPages());
}
