#pragma once

#include "dialogs/znr_dialog.h"

#include <cstdint>

class IVdbList;
class QListWidget;
struct CVdbInfo;

// Offers the earlier VDBs of the same recording, to take over the playback configuration of one.
class CDlgSelectStoredDbConfig : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 341;
    static constexpr int kListId = 1020;

    explicit CDlgSelectStoredDbConfig(QWidget* parent = nullptr);

    // A candidate's line: "(" + the last change of its configuration (the VDB list's IsVdbDirectory,
    // 0 for none) in the locale's date and time + ") " + its name.
    static QString RowText(const std::string& name, std::int64_t changed);

    // Set by the caller to the first candidate; after OK the chosen row.
    const CVdbInfo* m_current = nullptr;
    IVdbList* m_vdbList = nullptr;
    std::string m_fileIdentifier;
    std::string m_vesselIdentifier;
    int m_number = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelectionChanged();

    QListWidget* m_list;
};
