#pragma once

#include "demomaker/ui/demo_maker_page.h"

class QLineEdit;
class QProgressBar;

// "Copy Databases" (dialog 317): writes the session's folder copy, as the Finish road does, with the
// overall progress (1313), the progress of the VDB at work (1314) and its name ("Database:" 1310); then
// the Burn page for a burner session, else the Finish page. No page leads here.
class CPrpDemoMakerCopyDatabase : public CDemoMakerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 317;
    // The steps of a range whose file count is unknown.
    static constexpr int kUnknownCountSteps = 1000;

    CPrpDemoMakerCopyDatabase(IZennorith* root, CModuleDemoMaker* module);

    void OnSetActive() override;
    int OnWizardNext() override;
    // Checks every range's data, writes the copy and moves on.
    void Copy();

private:
    QProgressBar* m_overall;
    QProgressBar* m_database;
    QLineEdit* m_name;
};
