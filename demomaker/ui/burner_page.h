#pragma once

#include "demomaker/burner_kit_facade.h"
#include "demomaker/ui/burner_readout.h"
#include "demomaker/ui/demo_maker_page.h"

#include <memory>

class QLineEdit;
class QTimer;

// A page that reads out the session's burner and runs the kit's jobs on it: the read-out's controls,
// among them "Eraze" (1326) and "quick erase" (1327), and the state of a running job (1330). While a job
// runs the wizard's buttons are off and the kit's end is polled every 100 ms; a box tells the result.
class CBurnerPage : public CDemoMakerPage
{
    Q_OBJECT

public:
    CBurnerPage(int dialogId, const char* caption, IZennorith* root, CModuleDemoMaker* module);

    void Erase();
    bool IsBusy() const { return m_flags->Busy(); }

protected:
    static QLineEdit* ReadOnlyField(int id);

    // False when the kit does not start it.
    bool StartBurn(BurnerKitFacade& kit);
    // The page's own part of starting a job (true) and of its end, before the result is told (false).
    virtual void SetBusy(bool /*busy*/) {}
    // At each poll of a running job, after its state is shown.
    virtual void ShowProgress(BurnerKitFacade&, int /*state*/) {}
    // Once the result was told.
    virtual void OnJobEnded(const CBurnJobFlags::Snapshot&, BurnerKitFacade&) {}

    CBurnerReadout m_readout;
    QLineEdit* m_status;

private:
    BurnerKitFacade::DoneCallback JobEnd() const;
    void Begin(bool burning);
    void Poll();

    std::shared_ptr<CBurnJobFlags> m_flags = std::make_shared<CBurnJobFlags>();
    int m_shownState = 0;
    QTimer* m_timer;
};
