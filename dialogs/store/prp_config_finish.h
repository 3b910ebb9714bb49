#pragma once

#include "dialogs/znr_wizard.h"

// The options wizard's last page, from which Finish stores the configuration.
class CPrpConfigFinish : public CZnrPropertyPage
{
    Q_OBJECT

public:
    static constexpr int kPageId = 325;

    CPrpConfigFinish();

    void OnSetActive() override;
    void OnWizardBack() override;
};
