/*
 * Burns the session's demo to a disc and shows how the job goes. ReadDevice refreshes the readout,
 * builds an image to learn its size and decides whether Burn is enabled; Burn builds the image
 * anew and hands the kit to StartBurn. The overridden hooks then react to the job: SetBusy locks
 * the window, ShowProgress moves the bar, and OnJobEnded may eject and reads the burner again. The
 * page has to be in a sheet before it is activated, since its methods call through Sheet().
 */
#include "demomaker/ui/prp_demo_maker_birn.h"

#include "demomaker/burner_kit_facade.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "demomaker/ui/prp_demo_maker_finish.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"
#include "platform/message_box.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

template <class T> T* Control(int id, const char* text)
{
    auto* control = new T(QString::fromLatin1(text));
    control->setObjectName(QString::number(id));
    return control;
}

} // namespace

CPrpDemoMakerBirn::CPrpDemoMakerBirn(IZennorith* root, CModuleDemoMaker* module)
    : CBurnerPage(kDialogId, "Burn CD/DVD", root, module), m_progress(new QProgressBar),
      m_size(ReadOnlyField(1322)), m_finalize(Control<QCheckBox>(1325, "Finalize disk")),
      m_eject(Control<QCheckBox>(1329, "Eject media after burning")),
      m_refresh(Control<QPushButton>(1323, "Refresh")), m_burn(Control<QPushButton>(1343, "Burn"))
{
    m_progress->setObjectName("1314");
    m_progress->setTextVisible(false);
    m_eject->setChecked(true);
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
    // Here row is one past the last used row; that empty row takes the spare height and keeps the
    // controls at the top.
    layout->setRowStretch(row, 1);
    connect(m_refresh, &QPushButton::clicked, this, &CPrpDemoMakerBirn::ReadDevice);
    connect(m_burn, &QPushButton::clicked, this, &CPrpDemoMakerBirn::Burn);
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
        // LayOut runs only once the tree is built, and a failure of either leaves Burn disabled.
        // The size is set in both cases.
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
    // When the kit reports data on the medium, ImportSession has to come after the clearing and
    // before the demo tree is built.
    if (kit->HoldsData()) {
        kit->ImportSession(0, "/");
    }
    m_module->BuildDemoTree(*kit);
    kit->LayOut();
    kit->SetFinalize(m_finalize->isChecked());
    if (!StartBurn(*kit)) {
        AppMessageBox("Failed to burn media", MessageIcon::Information);
    }
}

void CPrpDemoMakerBirn::EnableControls(bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(m_finalize), static_cast<QWidget*>(m_eject),
                             static_cast<QWidget*>(m_refresh)}) {
        control->setEnabled(enabled);
    }
}

void CPrpDemoMakerBirn::SetBusy(bool busy)
{
    EnableControls(!busy);
    // Stays disabled even when the job is over; ReadDevice is what enables it again, once it has
    // read the burner and built the image.
    m_burn->setEnabled(false);
    if (!busy) {
        Sheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        BurnerKitFacade* kit = m_module->GetKit();
        const bool erasable = kit && kit->IsErasable();
        // With no kit, or a medium that cannot be erased, both erase controls stay off.
        m_readout.erase->setEnabled(erasable);
        m_readout.quick->setEnabled(erasable);
    }
    // The sheet's event filter sees this change and copies the state, so the wizard's buttons are
    // locked along with the main window.
    if (QWidget* main = Sheet()->GetMainWindow()) {
        main->setEnabled(!busy);
    }
    setEnabled(!busy);
}

void CPrpDemoMakerBirn::ShowProgress(BurnerKitFacade& kit, int state)
{
    // The test for image blocks avoids a division by zero. 600 of 2400 blocks give 60000 / 2400 =
    // 25; the 64-bit product keeps large block counts from overflowing.
    if (state == BurnerKitFacade::kWriting && kit.ImageBlocks() > 0) {
        m_progress->setValue(int(std::uint64_t(kit.BlocksWritten()) * 100 / kit.ImageBlocks()));
    }
}

void CPrpDemoMakerBirn::OnJobEnded(const CBurnJobFlags::Snapshot& job, BurnerKitFacade& kit)
{
    // Ejecting depends on job.burning as well as the check box, and comes before ReadDevice so
    // that the readout shows the drive as it is afterwards.
    if (job.burning && m_eject->isChecked()) {
        kit.Eject();
    }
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
    // With no job running the page has no objection. After Yes the sheet goes on to its own
    // question about the unsaved session.
    if (!IsBusy()) {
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
