#pragma once

#include "dialogs/store/dlg_database_names.h"

// Saves the open VDB's configuration as a new VDB on the same recorder data.
class CDlgDatabaseSaveAs : public CDlgDatabaseNames
{
    Q_OBJECT

public:
    explicit CDlgDatabaseSaveAs(QWidget* parent = nullptr);

    // The new VDB after OK.
    std::string m_dataLocation;
    std::string m_newDirectory;
    std::string m_identity;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
