/*
 * Runs burn and erase jobs on the module's kit and follows them from the user-interface thread. A
 * started job sets the shared flags and the timer; the kit's callback only marks the end in those
 * flags, and the next poll picks it up, restores the page and tells the result.
 */
#include "demomaker/ui/burner_page.h"

#include "core/izennorith.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "platform/message_box.h"
#include "platform/user_interface.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

CBurnerPage::CBurnerPage(int dialogId, const char* caption, IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(dialogId, caption, root, module), m_status(ReadOnlyField(1330)),
      m_timer(new QTimer(this))
{
    auto* erase = new QPushButton("Eraze");
    erase->setObjectName("1326");
    // Stays off until the read-out finds an erasable medium.
    erase->setEnabled(false);
    auto* quick = new QCheckBox("quick erase");
    quick->setObjectName("1327");
    quick->setChecked(true);
    // The order follows the members of CBurnerReadout: device, medium, total, free, erase, quick.
    m_readout = {
        ReadOnlyField(1324), ReadOnlyField(1321), ReadOnlyField(1039), ReadOnlyField(1037), erase, quick};
    connect(m_timer, &QTimer::timeout, this, &CBurnerPage::Poll);
    connect(erase, &QPushButton::clicked, this, &CBurnerPage::Erase);
}

QLineEdit* CBurnerPage::ReadOnlyField(int id)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::number(id));
    field->setReadOnly(true);
    return field;
}

BurnerKitFacade::DoneCallback CBurnerPage::JobEnd() const
{
    // The kit may end late, after the page went; the flags outlive it.
    return [flags = m_flags](int failure, void*) { flags->End(failure); };
}

bool CBurnerPage::StartBurn(BurnerKitFacade& kit)
{
    if (!kit.Burn(JobEnd(), this)) {
        return false;
    }
    Begin(true);
    return true;
}

void CBurnerPage::Erase()
{
    BurnerKitFacade* kit = m_module->GetKit();
    // The checks run left to right, so the kit is asked to erase only an erasable medium, and the
    // page turns busy only when the job was started.
    if (kit && kit->IsErasable() && kit->Erase(m_readout.quick->isChecked(), JobEnd(), this)) {
        Begin(false);
    }
}

void CBurnerPage::Begin(bool burning)
{
    m_flags->Begin(burning);
    Sheet()->SetWizardButtons(0);
    m_readout.erase->setEnabled(false);
    m_readout.quick->setEnabled(false);
    SetBusy(true);
    m_timer->start(100);
    if (IZnrUserInterface* ui = m_root->GetUserInterface()) {
        ui->BeginWaitCursor();
    }
}

void CBurnerPage::Poll()
{
    BurnerKitFacade* kit = m_module->GetKit();
    if (!kit) {
        return;
    }
    ShowBurnState(*kit, m_shownState, *m_status);
    ShowProgress(*kit, m_shownState);
    // Takes the done flag but leaves burning or erasing set, so IsBusy() stays true while the
    // result is shown.
    const CBurnJobFlags::Snapshot job = m_flags->TakeDone();
    if (!job.done) {
        return;
    }
    // Stopped before the box opens, so no further poll runs while it is up.
    m_timer->stop();
    SetBusy(false);
    if (IZnrUserInterface* ui = m_root->GetUserInterface()) {
        ui->EndWaitCursor();
    }
    const char* text = job.burning ? (job.failed ? "Errors detected while birning" : "Data was written.")
                                   : (job.failed ? "Errors detected while erasing disk" : "Disk was erased.");
    AppMessageBox(text, job.failed ? MessageIcon::Error : MessageIcon::Information);
    // Cleared before OnJobEnded, so a job started from there keeps its own flags; the snapshot is
    // a copy and still tells which job ended.
    m_flags->Clear();
    OnJobEnded(job, *kit);
}
