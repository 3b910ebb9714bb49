#pragma once

#include "demomaker/ui/demo_maker_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// "Select Database" (dialog 314): the VDB a range is taken from ("Available Databases:" 1307, with its
// description 1308 and data location 1309); "Open this database" (1338) opens it for playback on Next.
class CPrpDemoMakerSelectDatabase : public CDemoMakerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 314;

    CPrpDemoMakerSelectDatabase(IZennorith* root, CModuleDemoMaker* module);

    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

private:
    void FillList();
    void OnSelectionChanged();

    QComboBox* m_list;
    QLineEdit* m_description;
    QLineEdit* m_location;
    QCheckBox* m_open;
};
