/*
 * Offers the selected VDB's configurations that the session does not hold yet and adds the chosen
 * ones to it. FillList compares the session's entries with the stored ones and writes both
 * identifiers into hidden columns; OnWizardNext reads them back from the selected rows, calls the
 * module and shows the main page. A change of configurations reported by the module refills the
 * list.
 */
#include "demomaker/ui/prp_demo_maker_configs.h"

#include "core/ivdb_list.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "demomaker/ui/local_time_text.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

CPrpDemoMakerConfigs::CPrpDemoMakerConfigs(IZennorith* root, CModuleDemoMaker* module)
    : CDemoMakerPage(kDialogId, "Copy Databases", root, module), m_list(new QTreeWidget)
{
    m_list->setObjectName("1320");
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({"Config name", "Database", "Date", "DbUuid", "Uuid"});
    m_list->hideColumn(kDbUuid);
    m_list->hideColumn(kUuid);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Select configurations to add into demo:"));
    layout->addWidget(m_list, 1);
    auto* row = new QHBoxLayout;
    for (const auto& [id, text] : {std::pair{1331, "Remove selected"}, std::pair{1332, "Add all configs"}}) {
        auto* button = new QPushButton(text);
        button->setObjectName(QString::number(id));
        // Hidden, yet UpdateButtons still looks both up by number and sets their state, so they
        // must exist.
        button->hide();
        row->addWidget(button);
    }
    layout->addLayout(row);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CPrpDemoMakerConfigs::UpdateButtons);
}

void CPrpDemoMakerConfigs::OnSetActive()
{
    // Rebuilt only when the session has none, so a set the user has already put together survives
    // a return to this page.
    if (m_module->GetSessionConfigurationCount() == 0) {
        m_module->RebuildSessionConfigurations();
    }
    FillList();
}

void CPrpDemoMakerConfigs::FillList()
{
    m_list->clear();
    const std::string db = m_module->GetSelectedVdb();
    const VdbPosition row = m_vdbList ? m_vdbList->FindByName(db) : nullptr;
    const std::string vdbName = row ? m_vdbList->GetName(row) : std::string();
    bool hasCurrent = false;
    std::vector<std::string> taken;
    for (const CConfigInfo* c = m_module->GetFirstSessionConfiguration(); c;
         c = m_module->GetNextSessionConfiguration(c)) {
        // An empty uuid marks the current configuration, as opposed to a stored one; it counts as
        // present only if it belongs to the selected VDB.
        hasCurrent = hasCurrent || (c->db == db && c->uuid.empty());
        taken.push_back(c->uuid);
    }
    const auto add = [this, &vdbName](const CConfigInfo& entry) {
        new QTreeWidgetItem(m_list, {FromCp1252(entry.name), FromCp1252(vdbName), LocalTimeText(entry.time),
                                     FromCp1252(entry.db), FromCp1252(entry.uuid)});
    };
    // The current configuration is offered as a row of its own, with the present time and an empty
    // uuid by which OnWizardNext recognises it.
    if (!hasCurrent) {
        add({{}, CModuleDemoMaker::kCurrentConfigName, db, m_module->Now()});
    }
    for (const CConfigInfo* c = m_module->GetFirstConfiguration(); c; c = m_module->GetNextConfiguration(c)) {
        // If the VDB has a, b and c stored and the session holds b, the rows a and c remain.
        if (c->db == db && std::find(taken.begin(), taken.end(), c->uuid) == taken.end()) {
            add(*c);
        }
    }
    UpdateButtons();
}

void CPrpDemoMakerConfigs::UpdateButtons()
{
    GetDlgItem(1331)->setEnabled(!m_list->selectedItems().isEmpty());
    GetDlgItem(1332)->setEnabled(!m_module->HasAllConfigurations());
    // Next depends on what the session holds, not on the selection; with no row selected
    // OnWizardNext keeps the page.
    Sheet()->SetWizardButtons(m_module->GetSessionConfigurationCount() > 0 ? PSWIZB_BACK | PSWIZB_NEXT
                                                                           : PSWIZB_BACK);
}

int CPrpDemoMakerConfigs::OnWizardNext()
{
    const QList<QTreeWidgetItem*> rows = m_list->selectedItems();
    if (rows.isEmpty()) {
        return -1;
    }
    for (const QTreeWidgetItem* row : rows) {
        const std::string uuid = ToCp1252(row->text(kUuid));
        if (uuid.empty()) {
            // The time is taken anew, so it is the moment of adding and not the one shown in the
            // list.
            m_module->AddCurrentConfiguration(ToCp1252(row->text(kDbUuid)),
                                              CModuleDemoMaker::kCurrentConfigName, m_module->Now(), {});
        } else {
            m_module->AddConfigurationByUuid(uuid);
        }
    }
    Sheet()->SetActivePage(kPageMain);
    return -1;
}

int CPrpDemoMakerConfigs::OnWizardBack()
{
    Sheet()->SetActivePage(kPageMain);
    return -1;
}

void CPrpDemoMakerConfigs::OnModuleChange(CModuleDemoMaker::Change change)
{
    if (change == CModuleDemoMaker::Change::Configurations) {
        FillList();
    }
}

void CPrpDemoMakerConfigs::OnReset()
{
    Sheet()->SetActivePage(kPageFinish);
}
