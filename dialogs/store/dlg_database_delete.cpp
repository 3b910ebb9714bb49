/*
 * Lists the VDBs and deletes the selected ones in turn, each after its own confirmation. The
 * list's deletion rule for a VDB decides how the source data option is preset and whether a
 * further question is asked. Data that another VDB also uses needs one more consent. The actual
 * deletion is left to the VDB list, and the view is refilled once the whole selection has been
 * handled.
 */
#include "dialogs/store/dlg_database_delete.h"

#include "core/ivdb_list.h"
#include "core/text_utils.h"
#include "dialogs/store/dlg_del_db_confirm.h"
#include "dialogs/store/vdb_rows.h"
#include "platform/message_box.h"
#include "shell/controls/ext_list_ctrl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

namespace {

std::filesystem::path CanonicalFolder(const std::string& folder)
{
    // Resolves links and ".." so that different spellings of one folder compare equal, such as
    // "/data/a/../b" and "/data/b". If that fails, the path is tidied as text alone, which leaves
    // links unresolved.
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    return ec ? std::filesystem::path(folder).lexically_normal() : canonical;
}

} // namespace

CDlgDatabaseDelete::DataDecision CDlgDatabaseDelete::DecideDataDeletion(DataDeletion rule)
{
    // WithVdb presets the data option on and locks it; WhenAsked leaves it off and free, with a
    // further question if the user turns it on.
    switch (rule) {
    case DataDeletion::WithVdb:
        return {true, true, false};
    case DataDeletion::WhenAsked:
        return {false, false, true};
    case DataDeletion::Never:
        break;
    }
    // Never ends here: the option is off and locked.
    return {false, true, false};
}

std::string CDlgDatabaseDelete::Description(const CVdbInfo& row, DataDeletion rule)
{
    std::string text = "Database name:\n     " + row.name + "\n";
    if (!row.description.empty()) {
        text += "Database description:\n     " + row.description + "\n";
    }
    text += "Config location:\n     " + row.directory + "\n";
    text += "Source data location:\n     " + row.dataDirectory + "\n";
    if (rule == DataDeletion::Never) {
        text += std::string("The source data stays: ") + kDataKeptReason + "\n";
    }
    return text;
}

CDlgDatabaseDelete::CDlgDatabaseDelete(QWidget* parent) : CZnrDialog(kDialogId, "Delete", parent)
{
    auto* layout = new QVBoxLayout(this);
    m_list = AddVdbList(*this, *layout, kListId, QAbstractItemView::ExtendedSelection);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* remove = MakeButton(kDeleteId, "Delete");
    QPushButton* close = MakeButton(kIdCancel, "Close");
    buttons->addWidget(remove);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(close, &QPushButton::clicked, this, &CZnrDialog::reject);
    connect(m_list, &CExtListCtrl::itemSelectionChanged, this, [this] { EnableDelete(); });
    // Nothing is selected yet and no selection signal has come, so the button's first state is set
    // by hand.
    EnableDelete();
}

void CDlgDatabaseDelete::EnableDelete()
{
    EnableItem(kDeleteId, !m_list->selectedItems().isEmpty());
}

bool CDlgDatabaseDelete::OnInitDialog()
{
    // The list must open first; if it fails, the base initialisation is skipped and the result is
    // false.
    return OpenOverVdbList(*this, *m_list, true, m_vdbList) && CZnrDialog::OnInitDialog();
}

void CDlgDatabaseDelete::OnDelete()
{
    UpdateData(true);
    // Identifiers are collected before anything is deleted, because a deletion changes the list
    // and could leave row pointers invalid. Each row is looked up again just before its turn, and
    // one no longer found is skipped.
    std::vector<std::string> identities;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->isSelected()) {
            identities.push_back(RowIdentifier(*m_list->topLevelItem(i)));
        }
    }
    if (identities.empty() || !m_vdbList) {
        return;
    }
    for (const std::string& identity : identities) {
        if (const CVdbInfo* row = m_vdbList->FindByName(identity)) {
            Delete(*row);
        }
    }
    ListVdbs(*m_list, m_vdbList, true);
}

// Refusing at any step returns before DeleteVdb, so both this VDB and its data stay; OnDelete then
// goes on to the next one selected.
void CDlgDatabaseDelete::Delete(const CVdbInfo& row)
{
    const DataDeletion rule = m_vdbList->GetDataDeletion(&row);
    const DataDecision decision = DecideDataDeletion(rule);
    CDlgDelDbConfirm confirm(this);
    confirm.m_description = Description(row, rule);
    confirm.m_deleteData = decision.checked ? 1 : 0;
    confirm.m_lock = decision.locked ? 1 : 0;
    if (confirm.DoModal() != kIdOk) {
        return;
    }
    const bool deleteData = confirm.m_deleteData != 0;
    // With the data option off, neither this question nor the next is put, and only the VDB itself
    // is deleted.
    if (deleteData && decision.askFirst &&
        AppMessageBox(StringFormat("VDR data files located in  %s  will be deleted.\nProceed with deletion?",
                                   row.dataDirectory.c_str()),
                      MessageIcon::Question, MessageButtons::YesNo) != IDYES) {
        return;
    }
    // Asked under WithVdb as well, where the question above is skipped.
    if (deleteData && !OtherUsersConsent(row)) {
        return;
    }
    // The row goes with the deletion: keep what is still needed of it.
    const std::string identity = row.identifier;
    // A directory "/store" and a name "Ship" give "/store/Ship", the form handed to the
    // recent-list callback.
    const std::string path = row.directory + "/" + row.name;
    // The recent entry goes only after a successful deletion, and only if a callback was set.
    if (m_vdbList->DeleteVdb(identity, deleteData) && m_removeRecentVdb) {
        m_removeRecentVdb(path);
    }
}

// True without a question when no other row shares the data folder. Otherwise the first match asks
// once and its answer is final, however many more rows share the folder.
bool CDlgDatabaseDelete::OtherUsersConsent(const CVdbInfo& row) const
{
    const std::filesystem::path data = CanonicalFolder(row.dataDirectory);
    for (VdbPosition other = m_vdbList->GetHeadPosition(); other; m_vdbList->GetNext(other)) {
        // The row is in the list itself, so it is left out by identifier; otherwise it would
        // always match its own folder.
        if (other->identifier != row.identifier && CanonicalFolder(other->dataDirectory) == data) {
            return AppMessageBox(
                       StringFormat("VDR data files located in  %s  are used by other VDB. Deleting the "
                                    "files will make other VDB inoperative.\nProceed wth deletion?",
                                    row.dataDirectory.c_str()),
                       MessageIcon::Question, MessageButtons::YesNo) == IDYES;
        }
    }
    return true;
}
