/*
 * Runs the copy step of the wizard without input from the user. Activation hides the buttons, adds
 * up the steps of the session's ranges and schedules Copy, which walks the same ranges, has the
 * module ensure the data of each, writes the folder copy unless the media kind is the burner, and
 * then calls OnWizardNext itself. Both walks weigh a range with StepsOf, so the overall bar
 * reaches its maximum at the last range.
 */
#include "demomaker/ui/prp_demo_maker_copy_database.h"

#include "core/ivdb_list.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "demomaker/ui/prp_select_media.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace {

// A count of -1 weighs 1000 steps and other negative counts weigh 0, so ranges of 250 and -1 files
// total 1250.
int StepsOf(const CRangeInfo& range)
{
    return range.count == -1 ? CPrpDemoMakerCopyDatabase::kUnknownCountSteps : std::max(range.count, 0);
}

QProgressBar* Bar(int id)
{
    auto* bar = new QProgressBar;
    bar->setObjectName(QString::number(id));
    bar->setTextVisible(false);
    return bar;
}

} // namespace

CPrpDemoMakerCopyDatabase::CPrpDemoMakerCopyDatabase(IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(kDialogId, "Copy Databases", root, module), m_overall(Bar(1313)), m_database(Bar(1314)),
      m_name(new QLineEdit)
{
    m_name->setObjectName("1310");
    m_name->setReadOnly(true);
    auto* layout = new QFormLayout(this);
    layout->addRow("Overall progress", m_overall);
    layout->addRow("Database:", m_name);
    layout->addRow("Database progress", m_database);
}

void CPrpDemoMakerCopyDatabase::OnSetActive()
{
    Sheet()->SetWizardButtons(0);
    int total = 0;
    for (const CRangeInfo* r = m_module->GetFirstRange(); r; r = m_module->GetNextRange(r)) {
        total += StepsOf(*r);
    }
    m_overall->setRange(0, total);
    m_overall->setValue(0);
    // Copy does its work in one call on the GUI thread, so the delay lets the event loop show the
    // page first.
    QTimer::singleShot(200, this, &CPrpDemoMakerCopyDatabase::Copy);
}

void CPrpDemoMakerCopyDatabase::Copy()
{
    for (const CRangeInfo* r = m_module->GetFirstRange(); r; r = m_module->GetNextRange(r)) {
        const VdbPosition row = m_vdbList ? m_vdbList->FindByName(r->db) : nullptr;
        m_name->setText(row ? FromCp1252(m_vdbList->GetName(row)) : QString());
        m_database->setRange(0, StepsOf(*r));
        m_database->setValue(0);
        m_module->EnsureRangeData(*r);
        m_database->setValue(m_database->maximum());
        m_overall->setValue(m_overall->value() + StepsOf(*r));
    }
    if (m_module->GetMediaKind() != CPrpSelectMedia::kBurnerDriveType) {
        m_module->WriteDemoToFolder();
    }
    // No button is enabled on this page, so the move to the next one has to come from here.
    OnWizardNext();
}

int CPrpDemoMakerCopyDatabase::OnWizardNext()
{
    Sheet()->SetActivePage(m_module->GetMediaKind() == CPrpSelectMedia::kBurnerDriveType ? kPageBurn
                                                                                         : kPageFinish);
    // The page is already chosen above; -1 keeps the sheet from taking its own step as well.
    return -1;
}
