#include "demomaker/ui/prp_demo_maker_erase.h"

#include "core/izennorith.h"
#include "demomaker/burner_kit_facade.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "dialogs/znr_wizard.h"
#include "platform/message_box.h"
#include "platform/user_interface.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

QLineEdit* ReadOnly(int id)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::number(id));
    field->setReadOnly(true);
    return field;
}

// Whether the medium's last session has a demonstration copy at its root.
bool HoldsDemoCopy(BurnerKitFacade& kit)
{
    kit.ClearImage();
    const bool imported = kit.ImportSession(0, "/");
    const std::vector<std::string> names = imported ? kit.ImageNames("/") : std::vector<std::string>();
    kit.ClearImage();
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name) { return name.rfind("Zennorith-", 0) == 0; });
}

} // namespace

CPrpDemoMakerErase::CPrpDemoMakerErase(IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(kDialogId, "Erase medium", root, module), m_timer(new QTimer(this)),
      m_status(ReadOnly(1330)), m_holds(ReadOnly(1355))
{
    auto* erase = new QPushButton("Eraze");
    erase->setObjectName("1326");
    auto* quick = new QCheckBox("quick erase");
    quick->setObjectName("1327");
    quick->setChecked(true);
    erase->setEnabled(false);
    m_readout = {ReadOnly(1324), ReadOnly(1321), ReadOnly(1039), ReadOnly(1037), erase, quick};
    auto* sizes = new QGroupBox("Sizes");
    auto* sizesLayout = new QGridLayout(sizes);
    sizesLayout->addWidget(new QLabel("Total"), 0, 0);
    sizesLayout->addWidget(m_readout.total, 0, 1);
    sizesLayout->addWidget(new QLabel("Free"), 1, 0);
    sizesLayout->addWidget(m_readout.free, 1, 1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Device info"), 0, 0);
    layout->addWidget(m_readout.device, 0, 1);
    layout->addWidget(new QLabel("Medium info"), 1, 0);
    layout->addWidget(m_readout.medium, 1, 1);
    layout->addWidget(sizes, 2, 0, 1, 2);
    layout->addWidget(m_holds, 3, 0, 1, 2);
    layout->addWidget(quick, 4, 0);
    layout->addWidget(erase, 4, 1);
    layout->addWidget(new QLabel("Status"), 5, 0);
    layout->addWidget(m_status, 5, 1);
    layout->setRowStretch(6, 1);
    connect(m_timer, &QTimer::timeout, this, &CPrpDemoMakerErase::Poll);
    connect(erase, &QPushButton::clicked, this, &CPrpDemoMakerErase::Erase);
}

void CPrpDemoMakerErase::OnSetActive()
{
    Sheet()->SetWizardButtons(PSWIZB_BACK);
    ReadDevice();
}

void CPrpDemoMakerErase::ReadDevice()
{
    BurnerKitFacade* kit = m_module->GetKit();
    if (!m_readout.Read(*m_module) || !kit) {
        return;
    }
    if (!kit->HoldsData()) {
        m_holds->setText("No any data was found on disk");
    } else {
        m_holds->setText(HoldsDemoCopy(*kit) ? "Zennorith data was foud on disk"
                                             : "Non Zennorith data was foud on disk");
    }
}

void CPrpDemoMakerErase::Erase()
{
    BurnerKitFacade* kit = m_module->GetKit();
    if (!kit || !kit->IsErasable() ||
        !kit->Erase(
            m_readout.quick->isChecked(), [flags = m_flags](int failure, void*) { flags->End(failure); },
            this)) {
        return;
    }
    m_flags->Begin(false);
    Sheet()->SetWizardButtons(0);
    m_readout.erase->setEnabled(false);
    m_readout.quick->setEnabled(false);
    m_timer->start(100);
    if (IZnrUserInterface* ui = m_root->GetUserInterface()) {
        ui->BeginWaitCursor();
    }
}

void CPrpDemoMakerErase::Poll()
{
    BurnerKitFacade* kit = m_module->GetKit();
    if (!kit) {
        return;
    }
    ShowBurnState(*kit, m_shownState, *m_status);
    const CBurnJobFlags::Snapshot job = m_flags->TakeDone();
    if (!job.done) {
        return;
    }
    Sheet()->SetWizardButtons(PSWIZB_NEXT);
    m_timer->stop();
    if (IZnrUserInterface* ui = m_root->GetUserInterface()) {
        ui->EndWaitCursor();
    }
    AppMessageBox(job.failed ? "Errors detected while erasing disk" : "Disk was erased.",
                  job.failed ? MessageIcon::Error : MessageIcon::Information);
    m_flags->Clear();
}
