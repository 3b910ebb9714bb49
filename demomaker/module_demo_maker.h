#pragma once

#include "core/time_value.h"
#include "core/vdr_module.h"
#include "demomaker/config_info.h"
#include "demomaker/disk_session.h"
#include "demomaker/range_info.h"
#include "platform/clock.h"
#include "platform/storage.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class BurnerKitFacade;
class CDemoCopy;
class IVdbList;

// The module "DEMOMAKER": gathers time ranges of VDBs and their configurations into demonstration
// sessions, keeps the stored sessions and configurations in "demomaker/config.znr" of the configuration
// directory, and writes a session's demonstration copy into a folder or a disk image. The root's module
// list leaves it out, so the program never creates it; it works once something creates it, gives it to
// Init and Start, and sends it its commands. Its wizard and dialogs come through the module-dialog seam.
//
// Positions in its lists are element pointers, valid until the element is removed; operations on the
// current session do nothing and answer false, null or 0 without one.
class CModuleDemoMaker : public CVdrModule
{
public:
    // Whether the VDB of that identifier is the root's open one.
    bool IsOpenVdb(const std::string& db) const;
    // What the open wizard's page hears of: the VDB list was read again, a VDB was opened or closed,
    // a configuration was stored.
    enum class Change
    {
        VdbList,
        Vdb,
        Configurations
    };
    static constexpr int kWizardCommand = 32702;
    static constexpr int kSaveConfigurationCommand = 32971;
    static constexpr int kConfigurationsCommand = 32972;
    static constexpr const char* kCurrentConfigName = "Current config";

    // The system's clock and storage when none is given.
    explicit CModuleDemoMaker(const IClock* clock = nullptr, const IStorage* storage = nullptr);
    ~CModuleDemoMaker() override;
    CModuleDemoMaker(const CModuleDemoMaker&) = delete;
    CModuleDemoMaker& operator=(const CModuleDemoMaker&) = delete;

    bool Init(IZennorith* root) override;
    // Reads the file; true whatever the reader reported.
    bool Start() override;
    bool SaveSettings() override;
    bool OnRecorderDataCopied() override;
    bool OnVdbDeleted() override;
    bool OnVdbOpened() override;
    bool OnVdbClosed() override;
    bool StoreConfiguration(const std::string&) override { return false; }
    void OnCommand(int id) override;
    void OnUpdateCommandUI(int id, CCmdUI& state) override;
    const char* GetName() const override { return "DEMOMAKER"; }
    std::string GetConfigFiles() const override { return {}; }

    IZennorith* GetRoot() const { return m_root; }
    // The present time by the module's clock, seconds since 1970 (UTC).
    std::uint32_t Now() const;

    // The wizard: runs through the seam with a kit of its own, then drops the current session (its work
    // folder stays). False, running nothing, while one runs or when the seam has none.
    bool RunWizard();
    bool IsWizardOpen() const { return m_wizardOpen; }
    // The running wizard's burning kit; null without a wizard.
    BurnerKitFacade* GetKit() const { return m_kit.get(); }
    // What makes the wizard's kit; the system's kit when none is set.
    void SetKitMaker(std::function<std::unique_ptr<BurnerKitFacade>()> maker)
    {
        m_kitMaker = std::move(maker);
    }
    const IStorage& GetStorage() const { return *m_storage; }
    // Where the running wizard hears of changes; set by the wizard while it runs.
    void SetWizardListener(std::function<void(Change)> listener) { m_wizardListener = std::move(listener); }

    void SetSelectedVdb(const std::string& identifier) { m_selectedVdb = identifier; }
    const std::string& GetSelectedVdb() const { return m_selectedVdb; }
    // Tenths of a megabyte for a folder copy, image blocks for a burner's; 0 while not computed.
    int GetSizeEstimate() const { return m_sizeEstimate; }
    void SetSizeEstimate(int estimate) { m_sizeEstimate = estimate; }

    // Sessions. A new session has a fresh UUID, the present time, the image folder "/Zennorith-<UUID>"
    // as PATH and "DM-SESSION-<UUID>" in the temporary directory as work folder.
    bool NewSession(const std::string& name);
    // A working copy of the stored session with an empty work folder: every "DM-SESSION-*" of the
    // temporary directory is swept first.
    bool OpenSession(const CDiskSession* stored);
    // A new session with the stored one's ranges and configurations; false, with a message, when the
    // temporary directory has too little room for the stored session's work folder.
    bool CopySession(const CDiskSession* stored, const std::string& name);
    // The current session becomes stored, in place of the stored one it was opened from.
    bool StoreSession(const std::string& name);
    // Drops the current session; a session that is not stored loses its work folder (only ever a
    // "DM-SESSION-<GUID>" folder). The selected VDB is emptied.
    bool CloseSession();
    // As CloseSession, but false without a session, and the selected VDB stays.
    bool DiscardSession();
    // Deletes the current session's work folder, only ever a "DM-SESSION-<GUID>" folder; true when it
    // is gone or was never one.
    bool DeleteSessionWorkFolder() const { return !m_session || DeleteWorkFolder(m_session->temp); }
    // Drops the current session record, touching no folder, and empties the selected VDB.
    void ClearSession();
    bool HasSession() const { return m_session.has_value(); }
    const CDiskSession* GetSession() const { return m_session ? &*m_session : nullptr; }
    // Deletes "DM-SESSION-<UUID>" in the temporary directory; false for a UUID that is no GUID text.
    bool DeleteSessionFolder(const std::string& uuid);
    bool RemoveStoredSession(const std::string& uuid);
    // Deletes the stored session's work folder and its record; false when the list has no such session.
    bool RemoveStoredSessionAt(const CDiskSession* position);
    const CDiskSession* GetFirstSession() const;
    const CDiskSession* GetNextSession(const CDiskSession* position) const;

    // Media: where the copy goes. The folders are normalised; a blank or relative one stays empty.
    bool SetMedia(char letter, int driveType, const std::string& path, const std::string& temp,
                  int mediaTypeIndex);
    std::string GetSessionPath() const;
    std::string GetSessionTemp() const;
    int GetMediaKind() const;
    char GetMediaLetter() const;
    // -1 unless the media letter numbers a burner.
    int GetMediaTypeIndex() const;

    // Ranges of the current session.
    const CRangeInfo* AddRange(const std::string& db, CTimeValue from, CTimeValue to, std::int64_t size,
                               std::int32_t count, const std::string& path);
    const CRangeInfo* GetFirstRange() const;
    const CRangeInfo* GetNextRange(const CRangeInfo* position) const;
    int GetRangeCount() const;
    // The range's measured size in bytes; false for a position the session does not hold.
    bool SetRangeSize(const CRangeInfo* position, std::int64_t size);
    // The last range of a VDB takes the VDB's configuration entries with it.
    bool DeleteRange(const CRangeInfo* position);
    bool RemoveRangeAt(const CRangeInfo* position);
    bool RemoveVdbFromSession(const std::string& db);
    // Deletes the ranges whose VDB the list no longer has; true when none was deleted.
    bool DropMissingRanges();
    int CountRangesOfVdb(const std::string& db) const;

    // Stored configurations.
    // The open VDB's configuration files saved into a new folder below "demomaker"; false, with a
    // message, when they could not be saved.
    bool SaveCurrentConfiguration(const std::string& name);
    const CConfigInfo* GetFirstConfiguration() const;
    const CConfigInfo* GetNextConfiguration(const CConfigInfo* position) const;
    // The record goes; its folder stays on disk.
    bool DeleteConfiguration(const CConfigInfo* position);
    int CountConfigurationsOfVdb(const std::string& db) const;

    // Configuration entries of the current session.
    void AddCurrentConfiguration(const std::string& db, const std::string& name, std::uint32_t time,
                                 const std::string& uuid);
    void AddStoredConfiguration(const CConfigInfo& configuration);
    void AddConfigurationByUuid(const std::string& uuid);
    // A "Current config" entry of the VDB, then every stored configuration of it.
    void AddVdbConfigurations(const std::string& db);
    void RebuildSessionConfigurations();
    bool HasAllConfigurations() const;
    void ClearSessionConfigurations();
    bool RemoveSessionConfigurationAt(const CConfigInfo* position);
    const CConfigInfo* GetFirstSessionConfiguration() const;
    const CConfigInfo* GetNextSessionConfiguration(const CConfigInfo* position) const;
    int GetSessionConfigurationCount() const;
    int CountSessionConfigurationsOfVdb(const std::string& db) const;

    // The demonstration copy of the current session (demomaker/module_demo_maker_copy.cpp). A copy or
    // image that misses something it should hold is reported once and answers false.
    // Adds the copy to the kit's image; the caller clears the image first.
    bool BuildDemoTree(BurnerKitFacade& kit);
    // Writes the copy into "Zennorith-<UUID>" below the session's PATH, an existing folder. Nothing is
    // written where a symbolic link lies in that folder or where the fixed root files go.
    bool WriteDemoToFolder();
    // Sets the size estimate in tenths of a megabyte.
    bool ComputeDemoSize();
    // EnsureRangeData for every range, in order; false at the first that fails.
    bool EnsureSessionData();
    // Whether the range's recorder data can be read, asking for a missing medium; copies it into the
    // range's PATH when that is a folder of the session's work folder.
    bool EnsureRangeData(const CRangeInfo& range);

    // "demomaker/config.znr" (demomaker/module_demo_maker_file.cpp). Reading appends to the lists; a
    // syntax error is shown and keeps the blocks before it. The file that did not read is kept as
    // "config.znr.bak" before it is first written over.
    bool LoadConfig();
    bool SaveConfig();
    // The whole file as SaveConfig writes it; the stored names lose their double quotes.
    std::string ConfigText();
    // A new session record with its defaults; nothing without a GUID or a temporary directory.
    std::optional<CDiskSession> MakeSession(const std::string& name) const;
    // The default work folder of a session with that UUID.
    std::string DefaultWorkFolder(const std::string& uuid) const;

private:
    std::string OpenVdbIdentifier() const;
    friend class CDemoCopy;

    IVdbList* VdbList() const;
    bool IsVdbOpen() const;
    bool VdbExists(const std::string& db) const;
    bool HasDialog(int dialog) const;
    std::string ConfigFilePath() const;
    // Deletes the folder when it is a work folder; true when it is gone or was never one.
    bool DeleteWorkFolder(const std::string& folder) const;
    // Every "DM-SESSION-*" of the temporary directory, then the session's own work folder made anew.
    void RenewWorkFolders();
    void EndWizard();
    void TellWizard(Change change);
    void TellWizardOfVdb();
    // The stored session at the position; null when the list has none there.
    const CDiskSession* FindStored(const CDiskSession* position) const;
    void RemoveMissingFrom(CDiskSession& session) const;

    IZennorith* m_root = nullptr;
    CSystemClock m_systemClock;
    const IClock* m_clock;
    CSystemStorage m_systemStorage;
    const IStorage* m_storage;
    int m_sizeEstimate = 0;
    bool m_wizardOpen = false;
    std::unique_ptr<BurnerKitFacade> m_kit;
    std::function<std::unique_ptr<BurnerKitFacade>()> m_kitMaker;
    std::function<void(Change)> m_wizardListener;
    bool m_telling = false;
    // The open VDB the wizard was last told of; empty for none.
    std::string m_toldVdb;
    std::string m_selectedVdb;
    std::optional<CDiskSession> m_session;
    std::list<CDiskSession> m_sessions;
    std::list<CConfigInfo> m_configurations;
    // The file that did not read at Start; kept aside before it is first written over.
    std::string m_unreadFile;
};
