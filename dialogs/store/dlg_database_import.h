#pragma once

#include "dialogs/znr_dialog.h"
#include "events/session_scan.h"
#include "platform/drive_kind.h"

#include <cstdint>
#include <vector>

// Imports a recorder's data tree into a new VDB: checks the source, refuses slow media unless the
// data is copied, copies a tree whose archives cannot be unpacked where it lies, keeps at most six months,
// lets the user pick a session and a range of it, and hands the rest to the VDB list. After OK the new VDB is
// the current one.
class CDlgDatabaseImport : public CZnrDialog
{
    Q_OBJECT

public:
    static constexpr int kDialogId = 185;
    static constexpr std::uint32_t kMaxMinutes = 259200; // 180 days

    // Optical drives are slow, and removable ones under 100 GB or with under 5 GB free.
    // `spaceKnown` tells whether the drive's size and free bytes could be had.
    static bool IsSlowSource(DriveKind kind, bool spaceKnown, std::uint64_t totalBytes,
                             std::uint64_t freeBytes);
    // The source's last folder name, which names the VDB and its copy; empty for a root.
    static std::string LastComponent(const std::string& source);

    explicit CDlgDatabaseImport(QWidget* parent = nullptr);

    int m_copy = 0;             // 1041
    std::string m_source;       // 1037
    std::string m_destination;  // 1038
    std::string m_name;         // 1044
    std::string m_description;  // 1046
    int m_inherit = 0;          // 1262
    int m_skipScan = 0;         // 1263
    std::string m_vdbDirectory; // the new VDB's directory in the database store

protected:
    bool OnInitDialog() override;
    bool DoDataExchange(DataExchange exchange) override;
    void OnOK() override;

private:
    void EnableAfterSource(bool enable);
    void OnBrowseSource();
    void OnBrowseDestination();
    bool AskSelectAgain() const;
    // Says that the data is copied when an archive of minutes first..last cannot be unpacked where it
    // lies, and ticks the copy; false when the dialog stays open.
    bool CopyUnwritableSource(std::uint32_t first, std::uint32_t last);
    // Names the minutes the session scan left out, each with its cause, in one box.
    static void ReportLeftOut(const std::vector<LeftOutMinute>& leftOut);
    // The range to import; false when the dialog stays open (or has ended).
    bool ChooseRange(std::uint32_t& first, std::uint32_t& last, bool& rangeChanged);
};
