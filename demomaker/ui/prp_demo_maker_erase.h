#pragma once

#include "demomaker/ui/burner_readout.h"
#include "demomaker/ui/demo_maker_page.h"

#include <memory>

class QLineEdit;
class QTimer;

// "Erase medium" (dialog 328): the session's burner and its medium, whether the medium's last session
// holds a demonstration copy (1355), and "Eraze" (1326). After the erase only Next, to the Main page, is
// left.
class CPrpDemoMakerErase : public CDemoMakerPage
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 328;

    CPrpDemoMakerErase(IZennorith* root, CModuleDemoMaker* module);

    void OnSetActive() override;
    void Erase();

private:
    void ReadDevice();
    void Poll();

    std::shared_ptr<CBurnJobFlags> m_flags = std::make_shared<CBurnJobFlags>();
    CBurnerReadout m_readout;
    int m_shownState = 0;
    QTimer* m_timer;
    QLineEdit* m_status;
    QLineEdit* m_holds;
};
