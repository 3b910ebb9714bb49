/*
 * Adds a copy of the open VDB's configuration to the VDB list under names the user enters.
 * OnInitDialog presets the directory name, description and data location before the base class
 * initialises; OnOK finds the open VDB's row and hands it to AddUserVdb with the entered texts and
 * a GUID text. The dialog ends with OK only once the list has accepted the new entry.
 */
#include "dialogs/store/dlg_database_save_as.h"

#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "platform/message_box.h"

CDlgDatabaseSaveAs::CDlgDatabaseSaveAs(QWidget* parent)
    : CDlgDatabaseNames("Save VDB configuration As...", parent)
{}

bool CDlgDatabaseSaveAs::OnInitDialog()
{
    IZennorith* root = GetZennorith();
    if (IVdbList* vdbs = root ? root->GetVdbList() : nullptr) {
        vdbs->MakeVdbDirectoryName(m_newDirectory);
    }
    m_description = "New Database Info";
    if (IVdb* vdb = root ? root->GetVdb() : nullptr) {
        m_dataLocation = vdb->GetSecondDirectory();
    }
    return CDlgDatabaseNames::OnInitDialog();
}

void CDlgDatabaseSaveAs::OnOK()
{
    if (!UpdateData(true)) {
        return;
    }
    IZennorith* root = GetZennorith();
    IVdbList* vdbs = root ? root->GetVdbList() : nullptr;
    IVdb* vdb = root ? root->GetVdb() : nullptr;
    if (!vdbs || !vdb) {
        return;
    }
    const CVdbInfo* row = vdbs->FindByNames(vdb->GetText1(), vdb->GetDirectory(), vdb->GetSecondDirectory());
    if (!row) {
        AppMessageBox("The open VDB is not in the list of databases; its configuration cannot be saved as "
                      "another database.",
                      MessageIcon::Error);
        return;
    }
    // The GUID text comes first because AddUserVdb takes it; if none could be made, the short
    // circuit below leaves the list untouched.
    const bool identified = root->GetCommon()->MakeGuidText(m_identity);
    if (!identified ||
        !vdbs->AddUserVdb(row, m_newDirectory, m_name, m_dataLocation, m_description, m_identity)) {
        // A list that told why, naming the file and the cause, said it all.
        if (!identified || !vdbs->WasReported()) {
            AppMessageBox("The VDB configuration could not be saved as \"" + m_name + "\".",
                          MessageIcon::Error);
        }
        // The dialog stays open, so the user can change the entries and press OK again.
        return;
    }
    EndDialog(kIdOk);
}
