#include "demomaker/ui/prp_demo_maker_birn.h"

#include "core/izennorith.h"
#include "demomaker/burner_kit_facade.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "demomaker/ui/prp_demo_maker_finish.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/user_interface.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

QLineEdit* ReadOnly(int id)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::number(id));
    field->setReadOnly(true);
    return field;
}

template <class T> T* Control(int id, const char* text)
{
    auto* control = new T(QString::fromLatin1(text));
    control->setObjectName(QString::number(id));
    return control;
}

} // namespace

CPrpDemoMakerBirn::CPrpDemoMakerBirn(IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(kDialogId, "Burn CD/DVD", root, module), m_timer(new QTimer(this)),
      m_progress(new QProgressBar), m_size(ReadOnly(1322)), m_status(ReadOnly(1330)),
      m_finalize(Control<QCheckBox>(1325, "Finalize disk")),
      m_eject(Control<QCheckBox>(1329, "Eject media after burning")),
      m_refresh(Control<QPushButton>(1323, "Refresh")), m_burn(Control<QPushButton>(1343, "Burn"))
{
    m_readout = {ReadOnly(1324),
                 ReadOnly(1321),
                 ReadOnly(1039),
                 ReadOnly(1037),
                 Control<QPushButton>(1326, "Eraze"),
                 Control<QCheckBox>(1327, "quick erase")};
    m_progress->setObjectName("1314");
    m_progress->setTextVisible(false);
    m_eject->setChecked(true);
    m_readout.quick->setChecked(true);
    m_readout.erase->setEnabled(false);
    auto* layout = new QGridLayout(this);
    const std::pair<const char*, QWidget*> rows[] = {{"Device info", m_readout.device},
                                                     {"Medium info", m_readout.medium},
                                                     {"Total", m_readout.total},
                                                     {"Free", m_readout.free},
                                                     {"Data size", m_size},
                                                     {"Status", m_status}};
    int row = 0;
    for (const auto& [label, field] : rows) {
        layout->addWidget(new QLabel(label), row, 0);
        layout->addWidget(field, row++, 1, 1, 2);
    }
    layout->addWidget(m_finalize, row, 0);
    layout->addWidget(m_eject, row++, 1);
    layout->addWidget(m_readout.quick, row, 0);
    layout->addWidget(m_readout.erase, row++, 1);
    layout->addWidget(m_progress, row++, 0, 1, 3);
    layout->addWidget(m_refresh, row, 1);
    layout->addWidget(m_burn, row++, 2);
    layout->setRowStretch(row, 1);
    connect(m_timer, &QTimer::timeout, this, &CPrpDemoMakerBirn::Poll);
    connect(m_refresh, &QPushButton::clicked, this, &CPrpDemoMakerBirn::ReadDevice);
    connect(m_burn, &QPushButton::clicked, this, &CPrpDemoMakerBirn::Burn);
    connect(m_readout.erase, &QAbstractButton::clicked, this, &CPrpDemoMakerBirn::Erase);
}

void CPrpDemoMakerBirn::OnSetActive()
{
    ReadDevice();
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    Sheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
}

void CPrpDemoMakerBirn::ReadDevice()
{
    bool ready = m_readout.Read(*m_module);
    if (BurnerKitFacade* kit = m_module->GetKit(); ready && kit) {
        kit->ClearImage();
        ready = m_module->BuildDemoTree(*kit) && kit->LayOut();
        m_size->setText(FromCp1252(BlocksText(kit->ImageBlocks())));
    }
    m_burn->setEnabled(ready);
}

void CPrpDemoMakerBirn::Burn()
{
    BurnerKitFacade* kit = m_module->GetKit();
    if (!kit) {
        return;
    }
    kit->ClearImage();
    if (kit->HoldsData()) {
        kit->ImportSession(0, "/");
    }
    m_module->BuildDemoTree(*kit);
    kit->LayOut();
    kit->SetFinalize(m_finalize->isChecked());
    if (!kit->Burn([flags = m_flags](int failure, void*) { flags->End(failure); }, this)) {
        AppMessageBox("Failed to burn media", MessageIcon::Information);
        return;
    }
    m_flags->Begin(true);
    EnterBusy();
}

void CPrpDemoMakerBirn::Erase()
{
    BurnerKitFacade* kit = m_module->GetKit();
    if (kit && kit->IsErasable() &&
        kit->Erase(
            m_readout.quick->isChecked(), [flags = m_flags](int failure, void*) { flags->End(failure); },
            this)) {
        m_flags->Begin(false);
        EnterBusy();
    }
}

void CPrpDemoMakerBirn::EnableControls(bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(m_finalize), static_cast<QWidget*>(m_eject),
                             static_cast<QWidget*>(m_refresh)}) {
        control->setEnabled(enabled);
    }
}

void CPrpDemoMakerBirn::EnterBusy()
{
    Sheet()->SetWizardButtons(0);
    EnableControls(false);
    for (QWidget* control : {static_cast<QWidget*>(m_readout.erase), static_cast<QWidget*>(m_readout.quick),
                             static_cast<QWidget*>(m_burn)}) {
        control->setEnabled(false);
    }
    m_timer->start(100);
    if (QWidget* main = Sheet()->GetMainWindow()) {
        main->setEnabled(false);
    }
    setEnabled(false);
    if (IZnrUserInterface* ui = m_root->GetUserInterface()) {
        ui->BeginWaitCursor();
    }
}

void CPrpDemoMakerBirn::LeaveBusy()
{
    EnableControls(true);
    m_burn->setEnabled(false);
    Sheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    BurnerKitFacade* kit = m_module->GetKit();
    const bool erasable = kit && kit->IsErasable();
    m_readout.erase->setEnabled(erasable);
    m_readout.quick->setEnabled(erasable);
    m_timer->stop();
    if (QWidget* main = Sheet()->GetMainWindow()) {
        main->setEnabled(true);
    }
    setEnabled(true);
    if (IZnrUserInterface* ui = m_root->GetUserInterface()) {
        ui->EndWaitCursor();
    }
}

void CPrpDemoMakerBirn::Poll()
{
    BurnerKitFacade* kit = m_module->GetKit();
    if (!kit) {
        return;
    }
    ShowBurnState(*kit, m_shownState, *m_status);
    if (m_shownState == BurnerKitFacade::kWriting && kit->ImageBlocks() > 0) {
        m_progress->setValue(int(std::uint64_t(kit->BlocksWritten()) * 100 / kit->ImageBlocks()));
    }
    const CBurnJobFlags::Snapshot job = m_flags->TakeDone();
    if (!job.done) {
        return;
    }
    const char* text = job.burning ? (job.failed ? "Errors detected while birning" : "Data was written.")
                                   : (job.failed ? "Errors detected while erasing disk" : "Disk was erased.");
    LeaveBusy();
    AppMessageBox(text, job.failed ? MessageIcon::Error : MessageIcon::Information);
    if (job.burning && m_eject->isChecked()) {
        kit->Eject();
    }
    m_flags->Clear();
    ReadDevice();
}

int CPrpDemoMakerBirn::OnWizardNext()
{
    if (auto* finish = qobject_cast<CPrpDemoMakerFinish*>(Sheet()->GetPage(kPageFinish))) {
        finish->SetReturnPage(kPageBurn);
    }
    Sheet()->SetActivePage(kPageFinish);
    return -1;
}

int CPrpDemoMakerBirn::OnWizardBack()
{
    Sheet()->SetActivePage(kPageMain);
    return -1;
}

bool CPrpDemoMakerBirn::OnWizardFinish()
{
    Sheet()->SetActivePage(kPageFinish);
    return false;
}

bool CPrpDemoMakerBirn::OnQueryCancel()
{
    if (!m_flags->Busy()) {
        return true;
    }
    if (AppMessageBox("Abort operation?", MessageIcon::Question, MessageButtons::YesNo) != IDYES) {
        return false;
    }
    if (BurnerKitFacade* kit = m_module->GetKit()) {
        kit->Abort();
    }
    return true;
}
