#pragma once

#include "core/ivdb_list.h"
#include "dialogs/znr_dialog.h"

#include <functional>

class CExtListCtrl;

// Lists the known VDBs and deletes the selected ones, each after its own confirmation, with or
// without their recorder data.
class CDlgDatabaseDelete : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 186;
    static constexpr int kListId = 1020;
    static constexpr int kDeleteId = 1009;

    // Whether the recorder data may go with a VDB: the check box's first state, whether the user may
    // change it, and whether a checked box is to be confirmed once more.
    struct DataDecision
    {
        bool checked = false;
        bool locked = false;
        bool askFirst = false;
        friend bool operator==(const DataDecision&, const DataDecision&) = default;
    };
    // The box says what the VDB list will do with the data: checked and locked where the data goes
    // with the VDB, free (and asked about once more) where the user decides, unchecked and locked
    // where it stays whatever is asked.
    static DataDecision DecideDataDeletion(DataDeletion rule);
    // The text the confirmation shows; for data that stays, with the reason.
    static std::string Description(const CVdbInfo& row, DataDeletion rule);

    explicit CDlgDatabaseDelete(QWidget* parent = nullptr);

    // Tells the application that a VDB went, by its path (location, '/', name), so that it leaves
    // the recent-VDB list.
    std::function<void(const std::string& path)> m_removeRecentVdb;

protected:
    bool OnInitDialog() override;

private:
    // Delete acts only on chosen rows.
    void EnableDelete();
    void OnDelete();
    void Delete(const CVdbInfo& row);
    // Asks when another VDB reads the same recorder data; false when the user declined.
    bool OtherUsersConsent(const CVdbInfo& row) const;

    IVdbList* m_vdbList = nullptr;
    CExtListCtrl* m_list;
};
