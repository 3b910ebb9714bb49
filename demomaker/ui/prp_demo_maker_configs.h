#pragma once

#include "demomaker/ui/demo_maker_page.h"

class QTreeWidget;

// "Copy Databases" (dialog 321): the configurations of the selected VDB that the session has not yet
// taken (1320, several rows): its current configuration and its stored ones. Next adds the selected
// rows to the session and returns to the Main page. "Remove selected" (1331) and "Add all configs"
// (1332) are hidden and do nothing; their enabled state follows the list.
class CPrpDemoMakerConfigs : public CDemoMakerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 321;
    // The columns; "DbUuid" and "Uuid" are carried, not shown.
    enum Column : int
    {
        kName = 0,
        kDatabase,
        kDate,
        kDbUuid,
        kUuid
    };

    CPrpDemoMakerConfigs(IZennorith* root, CModuleDemoMaker* module);

    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
    void OnReset() override;

private:
    void FillList();
    void UpdateButtons();

    QTreeWidget* m_list;
};
