#pragma once

#include "demomaker/ui/burner_readout.h"
#include "demomaker/ui/demo_maker_page.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// "Burn CD/DVD" (dialog 322): the session's burner and its medium, the copy's image size, and the
// burn (1343) or erase (1326) job with its state (1330) and progress (1314). While a job runs the main
// window, and with it the wizard, is disabled; the kit's end is polled every 100 ms.
class CPrpDemoMakerBirn : public CDemoMakerPage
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
    void Erase();
    bool IsBusy() const { return m_flags->Busy(); }

private:
    void EnterBusy();
    void LeaveBusy();
    void Poll();
    void EnableControls(bool enabled);

    std::shared_ptr<CBurnJobFlags> m_flags = std::make_shared<CBurnJobFlags>();
    CBurnerReadout m_readout;
    int m_shownState = 0;
    QTimer* m_timer;
    QProgressBar* m_progress;
    QLineEdit* m_size;
    QLineEdit* m_status;
    QCheckBox* m_finalize;
    QCheckBox* m_eject;
    QPushButton* m_refresh;
    QPushButton* m_burn;
};
