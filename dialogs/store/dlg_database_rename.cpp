/*
 * Reuses the names dialog for renaming: here only the window title and the OK button's text
 * differ.
 */
#include "dialogs/store/dlg_database_rename.h"

#include <QPushButton>

CDlgDatabaseRename::CDlgDatabaseRename(QWidget* parent) : CDlgDatabaseNames("", parent) {}

bool CDlgDatabaseRename::OnInitDialog()
{
    setWindowTitle("Rename Database");
    Item<QPushButton>(kIdOk)->setText("Rename");
    return CDlgDatabaseNames::OnInitDialog();
}
