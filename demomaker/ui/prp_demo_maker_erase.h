#pragma once

#include "demomaker/ui/burner_page.h"

class QLineEdit;

// "Erase medium" (dialog 328): the session's burner and its medium, whether the medium's last session
// holds a demonstration copy (1355), and "Eraze" (1326). After the erase only Next, to the Main page, is
// left.
class CPrpDemoMakerErase : public CBurnerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 328;

    CPrpDemoMakerErase(IZennorith* root, CModuleDemoMaker* module);

    void OnSetActive() override;

private:
    void ReadDevice();
    void SetBusy(bool busy) override;

    QLineEdit* m_holds;
};
