#pragma once

#include "dialogs/znr_dialog.h"
#include "platform/drive_kind.h"

#include <functional>

class CExtListCtrl;
class IVdbList;
struct CVdbInfo;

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
    // Data the import copied into the VDB's own folder goes with it; data left where the recorder
    // wrote it may go only from a fixed drive, and only when the user ticks the box.
    static DataDecision DecideDataDeletion(const CVdbInfo& row, DriveKind dataDrive);
    // The text the confirmation shows.
    static std::string Description(const CVdbInfo& row);

    explicit CDlgDatabaseDelete(QWidget* parent = nullptr);

    // Tells the application that a VDB went, by its path (location, '/', name), so that it leaves
    // the recent-VDB list.
    std::function<void(const std::string& path)> m_removeRecentVdb;

protected:
    bool OnInitDialog() override;

private:
    bool Fill();
    void OnDelete();
    void Delete(const CVdbInfo& row);
    // Asks when another VDB reads the same recorder data; false when the user declined.
    bool OtherUsersConsent(const CVdbInfo& row) const;

    IVdbList* m_vdbList = nullptr;
    CExtListCtrl* m_list;
};
