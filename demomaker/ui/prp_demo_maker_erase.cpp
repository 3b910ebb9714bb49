/*
 * Shows what the medium in the burner holds before it is erased and limits the wizard buttons
 * around that work. Activation offers Back and calls ReadDevice, which fills the readout inherited
 * from CBurnerPage and then words the kind of data found. That last answer needs a session import
 * into the kit's image, so reading the device also empties that image.
 */
#include "demomaker/ui/prp_demo_maker_erase.h"

#include "demomaker/burner_kit_facade.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "dialogs/znr_wizard.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

// Whether the medium's last session has a demonstration copy at its root.
bool HoldsDemoCopy(BurnerKitFacade& kit)
{
    // The kit's image serves as scratch space: it is cleared first so that the names come from the
    // import alone, and again afterwards so that no imported entry stays in it.
    kit.ClearImage();
    const bool imported = kit.ImportSession(0, "/");
    const std::vector<std::string> names = imported ? kit.ImageNames("/") : std::vector<std::string>();
    kit.ClearImage();
    // rfind with position 0 matches at the start of the name only: "Zennorith-1" counts, "Old
    // Zennorith-1" does not.
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name) { return name.rfind("Zennorith-", 0) == 0; });
}

} // namespace

CPrpDemoMakerErase::CPrpDemoMakerErase(IZennorith* root, CModuleDemoMaker* module)
    : CBurnerPage(kDialogId, "Erase medium", root, module), m_holds(ReadOnlyField(1355))
{
    auto* sizes = new QGroupBox("Sizes");
    auto* sizesLayout = new QGridLayout(sizes);
    sizesLayout->addWidget(new QLabel("Total"), 0, 0);
    // The readout fields and m_status belong to the base page; this constructor merely places
    // them.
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
    layout->addWidget(m_readout.quick, 4, 0);
    layout->addWidget(m_readout.erase, 4, 1);
    layout->addWidget(new QLabel("Status"), 5, 0);
    layout->addWidget(m_status, 5, 1);
    layout->setRowStretch(6, 1);
}

void CPrpDemoMakerErase::OnSetActive()
{
    Sheet()->SetWizardButtons(PSWIZB_BACK);
    ReadDevice();
}

void CPrpDemoMakerErase::ReadDevice()
{
    BurnerKitFacade* kit = m_module->GetKit();
    // Without a successful readout or a kit there is nothing to ask about the data, and m_holds
    // keeps its text.
    if (!m_readout.Read(*m_module) || !kit) {
        return;
    }
    // An empty medium is settled here, so a session import is tried only when there is data.
    if (!kit->HoldsData()) {
        m_holds->setText("No any data was found on disk");
    } else {
        m_holds->setText(HoldsDemoCopy(*kit) ? "Zennorith data was foud on disk"
                                             : "Non Zennorith data was foud on disk");
    }
}

void CPrpDemoMakerErase::SetBusy(bool busy)
{
    // The start of the work leaves the buttons alone; its end replaces Back with Next.
    if (!busy) {
        Sheet()->SetWizardButtons(PSWIZB_NEXT);
    }
}
