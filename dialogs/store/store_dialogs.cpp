/*
 * Runs the database dialogs for callers that deal in plain data structs. Each method builds its
 * dialog on the stack, hands over what it needs, runs it modally and returns its result code.
 * Where a dialog gives something back, the struct is written only on IDOK, so after a Cancel it
 * still holds what the caller put in.
 */
#include "dialogs/app_dialogs.h"

#include "dialogs/store/dlg_config_vdb_export.h"
#include "dialogs/store/dlg_database.h"
#include "dialogs/store/dlg_database_delete.h"
#include "dialogs/store/dlg_database_export.h"
#include "dialogs/store/dlg_database_import.h"
#include "dialogs/store/dlg_database_save_as.h"
#include "dialogs/store/dlg_new_events.h"
#include "dialogs/store/dlg_select_stored_db_config.h"
#include "platform/user_interface.h"

int CAppDialogs::Database(DlgDatabaseData& data)
{
    CDlgDatabase dialog(m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        // The braces fill the struct by position, so this order must match its members; two of one
        // type swapped here would still compile.
        data = {dialog.m_name, dialog.m_description, dialog.m_location, dialog.m_dataLocation,
                dialog.m_identity};
    }
    return result;
}

int CAppDialogs::DatabaseImport(DlgDatabaseImportData& data)
{
    CDlgDatabaseImport dialog(m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data = {dialog.m_vdbDirectory, dialog.m_name};
    }
    return result;
}

int CAppDialogs::DatabaseExport(DlgDatabaseExportData& data)
{
    // The start and end are handed to the constructor, and only the target is copied back.
    CDlgDatabaseExport dialog(data.dataStart, data.dataEnd, m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.target = dialog.m_target;
    }
    return result;
}

int CAppDialogs::DatabaseSaveAs(DlgDatabaseSaveAsData& data)
{
    CDlgDatabaseSaveAs dialog(m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data = {dialog.m_newDirectory, dialog.m_dataLocation, dialog.m_name, dialog.m_description,
                dialog.m_identity};
    }
    return result;
}

int CAppDialogs::ConfigVdbExport(DlgConfigVdbExportData& data)
{
    CDlgConfigVdbExport dialog(m_owner);
    const int result = dialog.DoModal();
    if (result == IDOK) {
        data.path = dialog.m_path;
    }
    return result;
}

int CAppDialogs::DatabaseDelete()
{
    CDlgDatabaseDelete dialog(m_owner);
    // Set before DoModal, which returns only when the dialog is over.
    dialog.m_removeRecentVdb = m_removeRecentVdb;
    return dialog.DoModal();
}

// Asked by the VDB's import, which has no window to own them.
int CAppDialogs::NewEvents(DlgNewEventsData& data)
{
    CDlgNewEvents dialog;
    dialog.m_sources = data.sources;
    return dialog.DoModal();
}

int CAppDialogs::SelectStoredDbConfig(DlgSelectStoredDbConfigData& data)
{
    CDlgSelectStoredDbConfig dialog;
    dialog.m_vdbList = data.vdbList;
    dialog.m_current = data.current;
    dialog.m_fileIdentifier = data.fileIdentifier;
    dialog.m_vesselIdentifier = data.vesselIdentifier;
    dialog.m_number = data.number;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        // The choice alone goes back; the other fields are input.
        data.current = dialog.m_current;
    }
    return result;
}
