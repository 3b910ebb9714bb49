#include "dialogs/store/dlg_database.h"

#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "dialogs/store/dlg_database_rename.h"
#include "dialogs/store/vdb_rows.h"
#include "platform/message_box.h"
#include "shell/controls/ext_list_ctrl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CDlgDatabase::CDlgDatabase(QWidget* parent) : CZnrDialog(kDialogId, "Select", parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = new CExtListCtrl(this);
    m_list->setObjectName(QString::number(kListId));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(540, 220);
    layout->addWidget(m_list);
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
    IZennorith* root = GetZennorith();
    m_vdbList = root ? root->GetVdbList() : nullptr;
    resize(sizeHint());
    layout()->activate();
    if (!Fill()) {
        AppMessageBox("No available databases to be opened", MessageIcon::Error);
        EndDialog(kIdCancel);
        return false;
    }
    const bool shown = CZnrDialog::OnInitDialog();
    // The list opens with no row chosen: OK acts only once one is.
    OnSelectionChanged();
    return shown;
}

bool CDlgDatabase::Fill()
{
    if (!m_vdbList || m_vdbList->GetCount() == 0) {
        return false;
    }
    SetVdbColumns(*m_list, false);
    FillVdbRows(*m_list, *m_vdbList, false);
    return true;
}

void CDlgDatabase::OnSelectionChanged()
{
    const bool one = m_list->selectedItems().size() == 1;
    EnableItem(kEditId, one);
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
    if (selected.size() != 1 || !m_vdbList) {
        return;
    }
    // The row the item stands for, whatever other rows are named.
    const CVdbInfo* row = m_vdbList->FindByName(RowIdentifier(*selected.front()));
    if (!row) {
        return;
    }
    CDlgDatabaseRename rename(this);
    rename.m_name = row->name;
    rename.m_description = row->description;
    if (rename.DoModal() != kIdOk) {
        return;
    }
    m_vdbList->SetNames(row, rename.m_name, rename.m_description);
    m_vdbList->Write();
    Fill();
    OnSelectionChanged();
}
