#pragma once

#include "demomaker/ui/demo_maker_page.h"

#include <string>

class QLineEdit;

// "Save current database configuration" (dialog 320), the one page of the sheet of the module's
// command "Save current configuration to use it in demo maker": the name (1319) the open VDB's
// configuration is stored under.
class CPrpDemoMakerSaveConfiguration : public CDemoMakerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 320;
    static constexpr int kNameId = 1319;

    CPrpDemoMakerSaveConfiguration(IZennorith* root, CModuleDemoMaker* module);

    void OnSetActive() override;
    bool OnWizardFinish() override;

    // The name as read at Finish.
    const std::string& GetName() const { return m_name; }

private:
    QLineEdit* m_edit;
    std::string m_name;
};
