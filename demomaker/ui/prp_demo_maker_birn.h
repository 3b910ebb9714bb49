#pragma once

#include "demomaker/ui/burner_page.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Burn CD/DVD" (dialog 322): the session's burner and its medium, the copy's image size, and the
// burn (1343) or erase (1326) job with its state (1330) and progress (1314). While a job runs the main
// window, and with it the wizard, is disabled.
class CPrpDemoMakerBirn : public CBurnerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 322;

    CPrpDemoMakerBirn(IZennorith* root, CModuleDemoMaker* module);

    void OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;
    // Shows the Finish page and keeps the wizard open.
    bool OnWizardFinish() override;
    // While a job runs: "Abort operation?"; Yes aborts it.
    bool OnQueryCancel() override;

    // Reads the burner again and builds the image; "Burn" is enabled when it can be written.
    void ReadDevice();
    void Burn();

private:
    void SetBusy(bool busy) override;
    void ShowProgress(BurnerKitFacade& kit, int state) override;
    void OnJobEnded(const CBurnJobFlags::Snapshot& job, BurnerKitFacade& kit) override;
    void EnableControls(bool enabled);

    QProgressBar* m_progress;
    QLineEdit* m_size;
    QCheckBox* m_finalize;
    QCheckBox* m_eject;
    QPushButton* m_refresh;
    QPushButton* m_burn;
};
