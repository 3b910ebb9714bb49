#include "dialogs/store/dlg_database.h"

#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "dialogs/store/dlg_database_rename.h"
#include "dialogs/store/vdb_rows.h"
#include "shell/controls/ext_list_ctrl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CDlgDatabase::CDlgDatabase(QWidget* parent) : CZnrDialog(kDialogId, "Select", parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = AddVdbList(*this, *layout, kListId, QAbstractItemView::SingleSelection);
    auto* buttons = new QHBoxLayout;
    QPushButton* edit = MakeButton(kEditId, "Edit");
    edit->setEnabled(false);
    buttons->addWidget(edit);
    buttons->addLayout(MakeOkCancel());
    layout->addLayout(buttons);
    connect(edit, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(m_list, &CExtListCtrl::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    connect(m_list, &CExtListCtrl::itemDoubleClicked, this, [this] {
        if (m_list->selectedItems().size() == 1) {
            OnOK();
        }
    });
}

bool CDlgDatabase::OnInitDialog()
{
    if (!OpenOverVdbList(*this, *m_list, false, m_vdbList)) {
        return false;
    }
    const bool shown = CZnrDialog::OnInitDialog();
    // The list opens with no row chosen: OK acts only once one is.
    OnSelectionChanged();
    return shown;
}

void CDlgDatabase::OnSelectionChanged()
{
    const bool one = m_list->selectedItems().size() == 1;
    // A rename is written to the list at once; a program that left the store to another never writes it.
    const IZennorith* root = GetZennorith();
    EnableItem(kEditId, one && root && !root->IsStoreLeft());
    EnableItem(kIdOk, one);
}

void CDlgDatabase::OnOK()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    const CVdbInfo* row =
        selected.size() == 1 && m_vdbList ? m_vdbList->FindByName(RowIdentifier(*selected.front())) : nullptr;
    if (!row) {
        EndDialog(kIdCancel);
        return;
    }
    m_name = row->name;
    m_description = row->description;
    m_location = row->directory;
    m_dataLocation = row->dataDirectory;
    m_identity = row->identifier;
    EndDialog(kIdOk);
}

void CDlgDatabase::OnEdit()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    IZennorith* root = GetZennorith();
    // Taking hold of the store may read again a list another program changed since, so the row is
    // found after it; why the store is not held is said by the root.
    if (selected.size() != 1 || !m_vdbList || !root || !root->HoldsStore()) {
        return;
    }
    // The row the item stands for, whatever other rows are named.
    const CVdbInfo* row = m_vdbList->FindByName(RowIdentifier(*selected.front()));
    if (!row) {
        return;
    }
    const std::string oldName = row->name;
    const std::string oldDescription = row->description;
    CDlgDatabaseRename rename(this);
    rename.m_name = oldName;
    rename.m_description = oldDescription;
    rename.m_renamed = row;
    if (rename.DoModal() != kIdOk) {
        return;
    }
    m_vdbList->SetNames(row, rename.m_name, rename.m_description);
    // A failed write has said why; the row keeps the names the file holds.
    if (!m_vdbList->Write()) {
        m_vdbList->SetNames(row, oldName, oldDescription);
    }
    ListVdbs(*m_list, m_vdbList, false);
    OnSelectionChanged();
}
