/*
 * Shows the module's stored configurations as a two-level tree and deletes the selected one.
 * FillTree puts the address of a CConfigInfo into its item, OnSelChanged turns the current item
 * back into m_selected, and OnDelete hands that pointer to the module. The addresses come from the
 * module, so the tree has to be filled again when its configurations change.
 */
#include "demomaker/ui/dlg_demomaker_configs.h"

#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "demomaker/demomaker_dialog_data.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/ui/local_time_text.h"
#include "platform/codepage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

// Item data: the configuration's position, none for a VDB node.
constexpr int kPositionRole = Qt::UserRole;

} // namespace

CDlgDemomakerConfigs::CDlgDemomakerConfigs(IZennorith* root, CModuleDemoMaker* module, QWidget* parent)
    : CZnrDialog(kDlgDemomakerConfigs, "Configurations", parent), m_root(root), m_module(module)
{
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QString::number(kTreeId));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setMinimumSize(300, 200);
    QPushButton* remove = MakeButton(kDeleteId, "Delete");
    QPushButton* close = MakeButton(kIdOk, "Close", true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(remove);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnSelChanged(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(close, &QPushButton::clicked, this, &CZnrDialog::accept);
}

QString CDlgDemomakerConfigs::ItemText(const CConfigInfo& configuration)
{
    return LocalTimeText(configuration.time) + ' ' +
           FromCp1252(configuration.name.empty() ? std::string("Unnamed") : configuration.name);
}

bool CDlgDemomakerConfigs::OnInitDialog()
{
    FillTree();
    return CZnrDialog::OnInitDialog();
}

void CDlgDemomakerConfigs::FillTree()
{
    m_tree->clear();
    const IVdbList* list = m_root ? m_root->GetVdbList() : nullptr;
    std::vector<std::string> dbs;
    // First pass: the distinct VDB identifiers in order of first appearance. Stored entries of A,
    // B, A give the node A with two children and B with one. Entries without an identifier get no
    // node and do not show.
    for (const CConfigInfo* c = m_module ? m_module->GetFirstConfiguration() : nullptr; c;
         c = m_module->GetNextConfiguration(c)) {
        if (!c->db.empty() && std::find(dbs.begin(), dbs.end(), c->db) == dbs.end()) {
            dbs.push_back(c->db);
        }
    }
    for (const std::string& db : dbs) {
        const VdbPosition row = list ? list->FindByName(db) : nullptr;
        // A VDB the list no longer has is named by its identifier.
        auto* node = new QTreeWidgetItem(m_tree, {FromCp1252(row ? list->GetName(row) : db)});
        // m_module needs no check here: without a module dbs is empty and the loop body is not
        // reached.
        for (const CConfigInfo* c = m_module->GetFirstConfiguration(); c;
             c = m_module->GetNextConfiguration(c)) {
            if (c->db == db) {
                auto* child = new QTreeWidgetItem(node, {ItemText(*c)});
                child->setData(0, kPositionRole, QVariant::fromValue(quintptr(c)));
            }
        }
    }
    m_tree->expandAll();
    // The old pointer may belong to an entry that has gone, so a refill ends with nothing selected
    // and Delete disabled.
    m_selected = nullptr;
    EnableItem(kDeleteId, false);
}

void CDlgDemomakerConfigs::OnSelChanged()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    // A VDB node carries no data under this role, so the value converts to 0 and m_selected
    // becomes null, which disables Delete.
    m_selected =
        item ? reinterpret_cast<const CConfigInfo*>(item->data(0, kPositionRole).value<quintptr>()) : nullptr;
    EnableItem(kDeleteId, m_selected != nullptr);
}

void CDlgDemomakerConfigs::OnDelete()
{
    if (!m_selected || !m_module) {
        return;
    }
    m_module->DeleteConfiguration(m_selected);
    // Cleared at once, as the pointer must not be used after its entry is deleted.
    m_selected = nullptr;
    m_module->OnVdbDeleted();
    FillTree();
}
