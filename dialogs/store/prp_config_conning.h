#pragma once

#include "core/config_pages.h"
#include "dialogs/znr_wizard.h"

#include <string>

class IZennorith;
class IVdrModule;

// The composite views' page of the options wizard: the folder of the layouts and their pictures
// ("KOLT\Global" ConningDirectory). The wizard page of the module "CONNING".
class CPrpConfigConning : public CZnrPropertyPage, public IConfigPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 326;
    static constexpr const char* kModuleName = "CONNING";
    static constexpr const char* kSection = "KOLT\\Global";
    static constexpr const char* kKey = "ConningDirectory";

    // The folder as stored, else the configuration folder's "conning/".
    CPrpConfigConning(IZennorith* root = nullptr, IVdrModule* module = nullptr);

    // The folder must be a full path outside the database store; a missing one is made after asking.
    int OnWizardNext() override;
    // Stores the folder.
    void OnSheetFinished() override;

    bool UpdateData(bool save = true);
    const std::string& GetDirectory() const { return m_directory; }

    // Registers the page's factory for the module "CONNING".
    static void Register(IConfigPages& pages);

private:
    // The database store the wizard ends with.
    std::string WizardStore(IZennorith& root) const;

    std::string m_directory; // 1036
};
