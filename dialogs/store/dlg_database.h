#pragma once

#include "dialogs/znr_dialog.h"

class CExtListCtrl;
class IVdbList;

// Lists the known VDBs to open one; Edit renames the selected one, in a store this program may write.
class CDlgDatabase : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 167;
    static constexpr int kListId = 1020;
    static constexpr int kEditId = 3;

    explicit CDlgDatabase(QWidget* parent = nullptr);

    // The chosen VDB after OK.
    std::string m_name;
    std::string m_description;
    std::string m_location;
    std::string m_dataLocation;
    std::string m_identity;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelectionChanged();
    void OnEdit();

    IVdbList* m_vdbList = nullptr;
    CExtListCtrl* m_list;
};
