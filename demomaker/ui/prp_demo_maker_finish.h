#pragma once

#include "demomaker/ui/demo_maker_page.h"

class QCheckBox;
class QLineEdit;

// "Demo disk maker finished" (dialog 319), the wizard's last page: Finish stores the session under the
// name (1317) when "Save current session" (1359) is checked, else drops it, and deletes the session's
// work folder unless both that and "Save temporary files" (1361) are checked.
class CPrpDemoMakerFinish : public CDemoMakerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 319;

    CPrpDemoMakerFinish(IZennorith* root, CModuleDemoMaker* module);

    // The page Back returns to once; none (-1) leaves Back to the sheet's own step.
    void SetReturnPage(int index) { m_returnPage = index; }

    void OnSetActive() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;

private:
    void UpdateControls();

    int m_returnPage = -1;
    QLineEdit* m_name;
    QCheckBox* m_saveSession;
    QCheckBox* m_saveTemporary;
};
