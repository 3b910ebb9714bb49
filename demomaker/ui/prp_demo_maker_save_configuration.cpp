/*
 * Asks for a configuration name and keeps it for the caller. The text passes through TakeTypedName
 * into m_name at Finish, and GetName gives it out afterwards.
 */
#include "demomaker/ui/prp_demo_maker_save_configuration.h"

#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "dialogs/typed_name.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"

#include <QFormLayout>
#include <QLineEdit>

CPrpDemoMakerSaveConfiguration::CPrpDemoMakerSaveConfiguration(IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(kDialogId, "Save current database configuration", root, module), m_edit(new QLineEdit)
{
    m_edit->setObjectName(QString::number(kNameId));
    auto* layout = new QFormLayout(this);
    layout->addRow("Configuration name:", m_edit);
}

void CPrpDemoMakerSaveConfiguration::OnSetActive()
{
    // The field starts from the stored name, empty at first, so text not accepted at Finish is
    // dropped on the next activation.
    m_edit->setText(FromCp1252(m_name));
    Sheet()->SetWizardButtons(PSWIZB_FINISH);
}

bool CPrpDemoMakerSaveConfiguration::OnWizardFinish()
{
    // A configuration of blanks could not be told from another in the list of stored ones.
    if (!TakeTypedName(m_edit->text(), "configuration name", m_name)) {
        // A refused name keeps the page open with the cursor in the field to correct.
        m_edit->setFocus();
        return false;
    }
    return true;
}
