#pragma once

#include "dialogs/store/dlg_database_names.h"

// Renames a VDB: the open dialog presets the texts and reads them back after OK.
class CDlgDatabaseRename : public CDlgDatabaseNames
{
    Q_OBJECT

public:
    explicit CDlgDatabaseRename(QWidget* parent);

protected:
    bool OnInitDialog() override;
};
