/*
 * Lets the user pick the VDB for a new range and passes its identifier to the module. The combo
 * box carries list positions as item data; FillList rebuilds them, OnSelectionChanged shows the
 * details of the current one and enables Next, and OnWizardNext stores the choice, opens the VDB
 * if asked and goes to the range page. A change of the VDB list refills the box and restores the
 * choice by name.
 */
#include "demomaker/ui/prp_demo_maker_select_database.h"

#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"
#include "platform/path_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

VdbPosition RowOf(const QComboBox& list)
{
    // With no current item the data is an invalid QVariant, which converts to 0 and so to a null
    // position.
    return reinterpret_cast<VdbPosition>(list.currentData().value<quintptr>());
}

} // namespace

CPrpDemoMakerSelectDatabase::CPrpDemoMakerSelectDatabase(IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(kDialogId, "Select Database", root, module), m_list(new QComboBox),
      m_description(new QLineEdit), m_location(new QLineEdit), m_open(new QCheckBox("Open this database"))
{
    m_list->setObjectName("1307");
    m_description->setObjectName("1308");
    m_location->setObjectName("1309");
    m_open->setObjectName("1338");
    m_description->setReadOnly(true);
    m_location->setReadOnly(true);
    m_open->setChecked(true);
    auto* layout = new QFormLayout(this);
    layout->addRow("Available Databases:", m_list);
    layout->addRow("Description:", m_description);
    layout->addRow("Data location:", m_location);
    layout->addRow(m_open);
    connect(m_list, &QComboBox::currentIndexChanged, this, &CPrpDemoMakerSelectDatabase::OnSelectionChanged);
}

void CPrpDemoMakerSelectDatabase::OnSetActive()
{
    Sheet()->SetWizardButtons(PSWIZB_BACK);
    FillList();
    const std::string selected = m_module->GetSelectedVdb();
    for (int i = 0; i < m_list->count(); ++i) {
        // Without a VDB list the box is empty, so this loop does not reach m_vdbList then.
        if (const VdbPosition row = reinterpret_cast<VdbPosition>(m_list->itemData(i).value<quintptr>());
            m_vdbList->GetIdentifier(row) == selected) {
            m_list->setCurrentIndex(i);
        }
    }
    OnSelectionChanged();
}

void CPrpDemoMakerSelectDatabase::FillList()
{
    // Clearing and adding items change the current index; the blocker keeps OnSelectionChanged
    // from running on a half-filled box.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    if (!m_vdbList) {
        return;
    }
    // GetNext advances row itself, and a null position ends the walk.
    for (VdbPosition row = m_vdbList->GetHeadPosition(); row; m_vdbList->GetNext(row)) {
        m_list->addItem(FromCp1252(m_vdbList->GetName(row)), QVariant::fromValue(quintptr(row)));
    }
    // QComboBox makes the first item added to an empty box current; -1 undoes that, so no VDB is
    // chosen on the user's behalf.
    m_list->setCurrentIndex(-1);
}

void CPrpDemoMakerSelectDatabase::OnSelectionChanged()
{
    const VdbPosition row = RowOf(*m_list);
    if (!row) {
        return;
    }
    Sheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    m_description->setText(FromCp1252(m_vdbList->GetDescription(row)));
    m_location->setText(PathText(m_vdbList->GetDataDirectory(row)));
}

int CPrpDemoMakerSelectDatabase::OnWizardNext()
{
    const VdbPosition row = RowOf(*m_list);
    // Next does nothing without a chosen row, for example after the chosen VDB has left the list.
    if (!row) {
        return -1;
    }
    const std::string identifier = m_vdbList->GetIdentifier(row);
    // Stored before the page change, because the range page reads the selected VDB when it becomes
    // active.
    m_module->SetSelectedVdb(identifier);
    if (m_open->isChecked()) {
        IVdb* vdb = m_root->GetVdb();
        // The switch is skipped when the wanted VDB is already the open one.
        if (!vdb || !vdb->IsOpen() || vdb->GetText3() != identifier) {
            m_root->SwitchVdb(identifier);
        }
    }
    Sheet()->SetActivePage(kPageSelectRange);
    return -1;
}

void CPrpDemoMakerSelectDatabase::OnModuleChange(CModuleDemoMaker::Change change)
{
    if (change != CModuleDemoMaker::Change::VdbList) {
        return;
    }
    // The positions are rebuilt by FillList, so the choice is carried over by its text. findText
    // gives -1 for a name that is gone, which leaves the box without a choice; the signals are
    // live again here, so a name found also refreshes the details.
    const QString chosen = m_list->currentText();
    FillList();
    m_list->setCurrentIndex(m_list->findText(chosen));
}

int CPrpDemoMakerSelectDatabase::OnWizardBack()
{
    Sheet()->SetActivePage(kPageMain);
    return -1;
}
