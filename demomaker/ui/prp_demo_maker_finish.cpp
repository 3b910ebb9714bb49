/*
 * Closes the wizard by deciding the fate of the session and its work folder. Activation loads the
 * session's name and offers Back only when another page has set a return page. OnWizardFinish
 * combines the two check boxes, and UpdateControls keeps the name and the second box disabled
 * while the session is not to be saved.
 */
#include "demomaker/ui/prp_demo_maker_finish.h"

#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <utility>

CPrpDemoMakerFinish::CPrpDemoMakerFinish(IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(kDialogId, "Demo disk maker finished", root, module), m_name(new QLineEdit),
      m_saveSession(new QCheckBox("Save current session")),
      m_saveTemporary(new QCheckBox("Save temporary files"))
{
    m_name->setObjectName("1317");
    m_saveSession->setObjectName("1359");
    m_saveTemporary->setObjectName("1361");
    m_saveTemporary->setChecked(true);
    auto* layout = new QFormLayout(this);
    layout->addRow(new QLabel("Wizard finished"));
    layout->addRow(m_saveSession);
    layout->addRow("Session name", m_name);
    layout->addRow(m_saveTemporary);
    connect(m_saveSession, &QCheckBox::clicked, this, &CPrpDemoMakerFinish::UpdateControls);
    connect(m_saveTemporary, &QCheckBox::clicked, this, &CPrpDemoMakerFinish::UpdateControls);
}

void CPrpDemoMakerFinish::OnSetActive()
{
    Sheet()->SetWizardButtons(m_returnPage >= 0 ? PSWIZB_BACK | PSWIZB_FINISH : PSWIZB_FINISH);
    const CDiskSession* session = m_module->GetSession();
    // With no session the name field is emptied.
    m_name->setText(FromCp1252(session ? session->name : std::string()));
    UpdateControls();
}

void CPrpDemoMakerFinish::UpdateControls()
{
    m_name->setEnabled(m_saveSession->isChecked());
    // A disabled box keeps its check mark, so OnWizardFinish has to test the session box as well.
    m_saveTemporary->setEnabled(m_saveSession->isChecked());
}

int CPrpDemoMakerFinish::OnWizardBack()
{
    if (m_returnPage < 0) {
        return 0;
    }
    // The return page is reset before the other page becomes active, so it serves for one Back; a
    // later visit needs SetReturnPage again.
    Sheet()->SetActivePage(std::exchange(m_returnPage, -1));
    return -1;
}

bool CPrpDemoMakerFinish::OnWizardFinish()
{
    const bool save = m_saveSession->isChecked();
    // The folder goes before the session is stored or discarded, as the call takes no argument and
    // relies on the module's session. Saving with temporary files unchecked stores the session but
    // deletes the folder.
    if (!save || !m_saveTemporary->isChecked()) {
        m_module->DeleteSessionWorkFolder();
    }
    if (save) {
        m_module->StoreSession(ToCp1252(m_name->text()));
    } else {
        m_module->DiscardSession();
    }
    return true;
}
