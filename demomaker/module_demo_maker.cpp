/*
 * Keeps the stored sessions and VDB configurations together with the one session being edited, and
 * connects them to commands, VDB events and the wizard. A session is created, copied or opened
 * from a stored record into a working copy; ranges and configuration entries are edited there, and
 * StoreSession moves it into the list, while closing or discarding drops it. Positions handed out
 * are addresses of list elements and are found again by address. When a VDB is deleted, what
 * depended on it is removed everywhere and the wizard is told.
 */
#include "demomaker/module_demo_maker.h"

#include "core/cmd_ui.h"
#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "core/iznr_common.h"
#include "core/module_dialogs.h"
#include "demomaker/burner_kit_facade.h"
#include "demomaker/demo_paths.h"
#include "demomaker/demomaker_dialog_data.h"
#include "demomaker/list_position.h"
#include "platform/message_box.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

template <class T> int CountOfVdb(const std::list<T>& list, const std::string& db)
{
    return int(std::count_if(list.begin(), list.end(), [&](const T& item) { return item.db == db; }));
}

// Every occurrence of the text replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again: "a" to "aa" turns "bab" into "baab". An empty search text would
    // match everywhere and is skipped.
    for (std::size_t at = from.empty() ? std::string::npos : text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string NormalisedText(const std::string& text)
{
    const auto path = NormalisedStoredPath(text);
    return path ? path->string() : std::string();
}

} // namespace

// Null selects the module's own system clock or storage. A passed object is kept by pointer and
// must outlive the module.
CModuleDemoMaker::CModuleDemoMaker(const IClock* clock, const IStorage* storage)
    : m_clock(clock ? clock : &m_systemClock), m_storage(storage ? storage : &m_systemStorage)
{}

CModuleDemoMaker::~CModuleDemoMaker() = default;

bool CModuleDemoMaker::Init(IZennorith* root)
{
    m_root = root;
    root->RegisterModule(GetName(), this);
    return true;
}

bool CModuleDemoMaker::Start()
{
    LoadConfig();
    return true;
}

bool CModuleDemoMaker::SaveSettings()
{
    return SaveConfig();
}

bool CModuleDemoMaker::OnRecorderDataCopied()
{
    // The list is read again before the wizard is told, so that its listener finds the new VDBs.
    if (IVdbList* list = VdbList()) {
        list->Read();
    }
    TellWizard(Change::VdbList);
    return false;
}

bool CModuleDemoMaker::OnVdbDeleted()
{
    IVdbList* list = VdbList();
    // Without a list VdbExists is false for every VDB, and the steps below would erase everything.
    if (!list) {
        return true;
    }
    list->Read();
    // Configurations go before the session entries, because RemoveMissingFrom checks the entries
    // against this list.
    std::erase_if(m_configurations,
                  [&](const CConfigInfo& configuration) { return !VdbExists(configuration.db); });
    if (m_session) {
        RemoveMissingFrom(*m_session);
    }
    for (CDiskSession& session : m_sessions) {
        RemoveMissingFrom(session);
    }
    TellWizard(Change::VdbList);
    return true;
}

// Entries of missing VDBs and of stored configurations that are gone; an entry of a VDB's current
// configuration stays while its VDB does.
void CModuleDemoMaker::RemoveMissingFrom(CDiskSession& session) const
{
    std::erase_if(session.configurations, [&](const CConfigInfo& entry) {
        if (!VdbExists(entry.db)) {
            return true;
        }
        return !entry.uuid.empty() &&
               std::none_of(m_configurations.begin(), m_configurations.end(),
                            [&](const CConfigInfo& stored) { return stored.uuid == entry.uuid; });
    });
    std::erase_if(session.ranges, [&](const CRangeInfo& range) { return !VdbExists(range.db); });
}

bool CModuleDemoMaker::OnVdbOpened()
{
    if (!m_wizardOpen) {
        return false;
    }
    // The VDB just opened becomes the wizard's selection, even when TellWizardOfVdb finds no
    // change to report.
    if (const IVdb* vdb = m_root ? m_root->GetVdb() : nullptr) {
        m_selectedVdb = vdb->GetText3();
    }
    TellWizardOfVdb();
    return true;
}

bool CModuleDemoMaker::OnVdbClosed()
{
    TellWizardOfVdb();
    return m_wizardOpen;
}

// Empty when there is no VDB object or when it is there but not open, so an empty text means that
// no VDB is open.
std::string CModuleDemoMaker::OpenVdbIdentifier() const
{
    const IVdb* vdb = m_root ? m_root->GetVdb() : nullptr;
    return vdb && vdb->IsOpen() ? vdb->GetText3() : std::string();
}

bool CModuleDemoMaker::IsOpenVdb(const std::string& db) const
{
    const std::string open = OpenVdbIdentifier();
    return !open.empty() && open == db;
}

// The pages' own temporary VDBs are opened and closed too: only a change of the open VDB is told.
void CModuleDemoMaker::TellWizardOfVdb()
{
    if (std::string open = OpenVdbIdentifier(); open != m_toldVdb) {
        // Remembered before the listener runs, so a VDB event raised by the listener is compared
        // with the new state.
        m_toldVdb = std::move(open);
        TellWizard(Change::Vdb);
    }
}

void CModuleDemoMaker::TellWizard(Change change)
{
    // A change made by the listener itself comes back here while m_telling is set and is dropped,
    // not queued; without that the listener could call itself without end.
    if (m_wizardOpen && m_wizardListener && !m_telling) {
        m_telling = true;
        m_wizardListener(change);
        m_telling = false;
    }
}

void CModuleDemoMaker::OnCommand(int id)
{
    if (!m_root) {
        return;
    }
    if (id == kWizardCommand) {
        RunWizard();
    } else if (id == kSaveConfigurationCommand && IsVdbOpen()) {
        // The name is used only after IDOK, so a cancelled dialog stores nothing.
        DemoMakerSaveConfigurationData choice;
        if (RunModuleDialog(*m_root, *this, kDlgDemoMakerSaveConfiguration, choice) == IDOK) {
            SaveCurrentConfiguration(choice.name);
        }
    } else if (id == kConfigurationsCommand) {
        RunModuleDialog(*m_root, *this, kDlgDemomakerConfigs, *this);
    }
}

void CModuleDemoMaker::OnUpdateCommandUI(int id, CCmdUI& state)
{
    if (id == kWizardCommand) {
        state.Enable(!m_wizardOpen && HasDialog(kDlgDemoMakerWizard));
    } else if (id == kSaveConfigurationCommand) {
        state.Enable(IsVdbOpen() && HasDialog(kDlgDemoMakerSaveConfiguration));
    } else if (id == kConfigurationsCommand) {
        state.Enable(!m_configurations.empty() && HasDialog(kDlgDemomakerConfigs));
    }
}

// Runs the wizard from start to finish: the kit and the starting values are set before the sheet
// opens, and EndWizard clears them once it has returned. HasDialog is true only with a root, so
// the root can be used below without a further check.
bool CModuleDemoMaker::RunWizard()
{
    if (m_wizardOpen || !HasDialog(kDlgDemoMakerWizard)) {
        return false;
    }
    m_kit = m_kitMaker ? m_kitMaker() : MakeBurnerKit();
    m_wizardOpen = true;
    // The VDB open at the start counts as already told; only a later change reaches the listener.
    m_toldVdb = OpenVdbIdentifier();
    m_sizeEstimate = 0;
    RunModuleDialog(*m_root, *this, kDlgDemoMakerWizard, *this);
    EndWizard();
    return true;
}

// Drops the session without touching its work folder. An unstored session whose folder is to go
// must be closed or discarded before the wizard ends.
void CModuleDemoMaker::EndWizard()
{
    m_kit.reset();
    m_wizardOpen = false;
    ClearSession();
}

// Closes the current session first, which deletes the work folder of an unstored one. On failure
// there is no session at all.
bool CModuleDemoMaker::NewSession(const std::string& name)
{
    CloseSession();
    m_session = MakeSession(name);
    return m_session.has_value();
}

// Fills in a session with a fresh UUID but creates nothing on disk. Nothing is returned without a
// UUID or without a usable temporary directory, so a session made here has a work folder path.
std::optional<CDiskSession> CModuleDemoMaker::MakeSession(const std::string& name) const
{
    IZnrCommon* common = m_root ? m_root->GetCommon() : nullptr;
    CDiskSession session;
    // The order matters: MakeGuidText fills the UUID from which the work folder is then named.
    if (!common || !common->MakeGuidText(session.uuid) || DefaultWorkFolder(session.uuid).empty()) {
        return std::nullopt;
    }
    session.name = name;
    session.time = Now();
    session.path = "/Zennorith-" + session.uuid;
    session.temp = DefaultWorkFolder(session.uuid);
    return session;
}

// With "/tmp" as temporary directory the result is "/tmp/DM-SESSION-" and the UUID; it is empty
// when that directory is blank or relative.
std::string CModuleDemoMaker::DefaultWorkFolder(const std::string& uuid) const
{
    const auto temp = m_root ? NormalisedStoredPath(m_root->GetTempDirectory()) : std::nullopt;
    return temp ? (*temp / WorkFolderName(uuid)).string() : std::string();
}

// Replaces the current session by a working copy of a stored one. For a position that is not in
// the list it returns false, and the fresh session made first remains the current one.
bool CModuleDemoMaker::OpenSession(const CDiskSession* stored)
{
    CloseSession();
    NewSession({});
    const CDiskSession* source = FindStored(stored);
    if (!source || !m_session) {
        return false;
    }
    // A copy by value: edits reach the stored record only through StoreSession.
    m_session = *source;
    m_session->stored = true;
    RenewWorkFolders();
    return true;
}

// Makes a new, unstored session from a stored one, with its own UUID, destination and work folder,
// and copies the work folder's files across. The checks for the source and for free space come
// first, so a refusal there leaves the current session as it was.
bool CModuleDemoMaker::CopySession(const CDiskSession* stored, const std::string& name)
{
    const CDiskSession* source = FindStored(stored);
    IZnrCommon* common = m_root ? m_root->GetCommon() : nullptr;
    if (!source || !common) {
        return false;
    }
    const std::string sourceFolder = DefaultWorkFolder(source->uuid);
    std::uint64_t total = 0;
    std::uint64_t free = 0;
    std::uint64_t cluster = 0;
    std::uint64_t bytes = 0;
    std::int64_t files = 0;
    std::uint64_t allocated = 0;
    common->CountFiles(sourceFolder, bytes, files, 0, allocated, {});
    // The space check counts only when the free space could be found out; otherwise the copy goes
    // ahead.
    if (common->GetDiskFreeSpace(fs::path(sourceFolder).parent_path().string(), total, free, cluster) &&
        free < bytes) {
        ErrorBox("There are not enough free space");
        return false;
    }
    const CDiskSession copy = *source;
    // Reset here, the old session is gone before NewSession closes it, so no work folder is
    // deleted on the way.
    m_session.reset();
    if (!NewSession({})) {
        return false;
    }
    if (m_root->MayWriteAt(m_session->temp)) {
        common->CopyTree(sourceFolder, m_session->temp, {}, nullptr);
    }
    m_session->name = name.empty() ? "Copy of " + copy.name : name;
    m_session->mediaLetter = copy.mediaLetter;
    m_session->driveType = copy.driveType;
    // The copy keeps the creation time of its source, not the time of copying.
    m_session->time = copy.time;
    m_session->mediaTypeIndex = copy.mediaTypeIndex;
    for (CRangeInfo range : copy.ranges) {
        // A range's path may lead into the source's work folder, whose name holds its UUID. With
        // the UUIDs A and B, "/tmp/DM-SESSION-A/x" becomes "/tmp/DM-SESSION-B/x".
        range.path = Replaced(range.path, copy.uuid, m_session->uuid);
        m_session->ranges.push_back(std::move(range));
    }
    m_session->configurations = copy.configurations;
    RenewWorkFolders();
    return true;
}

// Compares addresses without reading through the position, so null or a position that is not in
// the list gives null.
const CDiskSession* CModuleDemoMaker::FindStored(const CDiskSession* position) const
{
    const auto it = std::find_if(m_sessions.begin(), m_sessions.end(),
                                 [&](const CDiskSession& s) { return &s == position; });
    return it == m_sessions.end() ? nullptr : &*it;
}

// Needs a root and a current session, which both callers make sure of before they call.
void CModuleDemoMaker::RenewWorkFolders()
{
    IZnrCommon* common = m_root->GetCommon();
    if (const auto temp = NormalisedStoredPath(m_root->GetTempDirectory());
        temp && m_root->MayWriteAt(temp->string())) {
        // The pattern comes out as "DM-SESSION-*" and is applied to the temporary directory.
        common->DeleteFiles(temp->string(), WorkFolderName("*"));
    }
    // SetMedia can put any path into temp, so the folder is created only when its name has the
    // form of a work folder.
    if (IsWorkFolder(m_session->temp) && m_root->MayWriteAt(m_session->temp)) {
        common->CreateDirectoryTree(m_session->temp);
    }
}

// Moves the current session to the end of the list and leaves none open. The name is taken only
// for a session stored for the first time; one opened from the list keeps its own. Only the list
// in memory changes here.
bool CModuleDemoMaker::StoreSession(const std::string& name)
{
    if (!m_session) {
        return false;
    }
    if (m_session->stored) {
        // The stored record goes, not the work folder it shares with this session.
        std::erase_if(m_sessions, [&](const CDiskSession& s) { return s.uuid == m_session->uuid; });
    } else {
        m_session->name = name;
    }
    m_session->stored = true;
    // The old record was erased, so positions that pointed to it are no longer valid, and a
    // session stored again comes last.
    m_sessions.push_back(std::move(*m_session));
    m_session.reset();
    return true;
}

// The work folder of a stored session is shared with its record in the list and stays; that of an
// unstored one has no other user and goes.
bool CModuleDemoMaker::CloseSession()
{
    if (m_session && !m_session->stored) {
        DeleteWorkFolder(m_session->temp);
    }
    m_session.reset();
    m_selectedVdb.clear();
    return true;
}

bool CModuleDemoMaker::DiscardSession()
{
    if (!m_session) {
        return false;
    }
    if (!m_session->stored) {
        // Goes by the UUID's default folder, not by temp, so a work folder placed elsewhere
        // through SetMedia is left alone.
        DeleteSessionFolder(m_session->uuid);
    }
    m_session.reset();
    return true;
}

void CModuleDemoMaker::ClearSession()
{
    m_session.reset();
    m_selectedVdb.clear();
}

// The UUID becomes part of a path to be deleted, so anything but GUID text is refused. True says
// that the text was accepted, not that a folder was removed.
bool CModuleDemoMaker::DeleteSessionFolder(const std::string& uuid)
{
    if (!IsGuidText(uuid)) {
        return false;
    }
    DeleteWorkFolder(DefaultWorkFolder(uuid));
    return true;
}

// Deletes only a folder whose name has the form of a work folder. An unusable path, another name
// or a folder that is not there counts as done and gives true; false means that deleting was not
// permitted or failed.
bool CModuleDemoMaker::DeleteWorkFolder(const std::string& folder) const
{
    const auto path = NormalisedStoredPath(folder);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present.
    if (!path || !IsWorkFolder(*path) || !fs::exists(fs::symlink_status(*path, ec))) {
        return true;
    }
    IZnrCommon* common = m_root ? m_root->GetCommon() : nullptr;
    return common && m_root->MayWriteAt(path->string()) && common->DeleteTree(path->string(), {});
}

bool CModuleDemoMaker::RemoveStoredSession(const std::string& uuid)
{
    const auto it = std::find_if(m_sessions.begin(), m_sessions.end(),
                                 [&](const CDiskSession& s) { return s.uuid == uuid; });
    return it != m_sessions.end() && RemoveStoredSessionAt(&*it);
}

bool CModuleDemoMaker::RemoveStoredSessionAt(const CDiskSession* position)
{
    if (!FindStored(position)) {
        return false;
    }
    // The folder goes first, because erasing the record frees the path. The result tells whether
    // the record was removed, whatever became of the folder.
    DeleteWorkFolder(position->temp);
    return EraseAt(m_sessions, position);
}

const CDiskSession* CModuleDemoMaker::GetFirstSession() const
{
    return FirstOf(m_sessions);
}

const CDiskSession* CModuleDemoMaker::GetNextSession(const CDiskSession* position) const
{
    return NextOf(m_sessions, position);
}

bool CModuleDemoMaker::SetMedia(char letter, int driveType, const std::string& path, const std::string& temp,
                                int mediaTypeIndex)
{
    if (!m_session) {
        return false;
    }
    m_session->mediaLetter = letter;
    m_session->driveType = driveType;
    // Blank or relative text becomes an empty path here, so the getters return either a normalised
    // absolute path or nothing.
    m_session->path = NormalisedText(path);
    m_session->temp = NormalisedText(temp);
    m_session->mediaTypeIndex = mediaTypeIndex;
    return true;
}

std::string CModuleDemoMaker::GetSessionPath() const
{
    return m_session ? m_session->path : std::string();
}

std::string CModuleDemoMaker::GetSessionTemp() const
{
    return m_session ? m_session->temp : std::string();
}

int CModuleDemoMaker::GetMediaKind() const
{
    return m_session ? m_session->driveType : 0;
}

char CModuleDemoMaker::GetMediaLetter() const
{
    return m_session ? m_session->mediaLetter : char(0);
}

int CModuleDemoMaker::GetMediaTypeIndex() const
{
    const char letter = GetMediaLetter();
    // Only a burner, numbered by a digit, has a media type: '1' gives the stored index and 'D'
    // gives -1. Without a session the letter is 0, so the session is not read then.
    return letter >= '0' && letter <= '9' ? m_session->mediaTypeIndex : -1;
}

const CRangeInfo* CModuleDemoMaker::AddRange(const std::string& db, CTimeValue from, CTimeValue to,
                                             std::int64_t size, std::int32_t count, const std::string& path)
{
    if (!m_session) {
        return nullptr;
    }
    // The returned position stays valid while other ranges are added or removed, as list elements
    // do not move.
    return &m_session->ranges.emplace_back(CRangeInfo{db, NormalisedText(path), from, to, size, count});
}

const CRangeInfo* CModuleDemoMaker::GetFirstRange() const
{
    return m_session ? FirstOf(m_session->ranges) : nullptr;
}

const CRangeInfo* CModuleDemoMaker::GetNextRange(const CRangeInfo* position) const
{
    return m_session ? NextOf(m_session->ranges, position) : nullptr;
}

int CModuleDemoMaker::GetRangeCount() const
{
    return m_session ? int(m_session->ranges.size()) : 0;
}

bool CModuleDemoMaker::SetRangeSize(const CRangeInfo* position, std::int64_t size)
{
    if (!m_session) {
        return false;
    }
    // The position points to a constant element, so the walk finds the same element in a form that
    // can be changed.
    for (CRangeInfo& range : m_session->ranges) {
        if (&range == position) {
            range.size = size;
            return true;
        }
    }
    return false;
}

// Removing the last range of a VDB also removes the session's configuration entries for it. With
// two ranges the first call erases just that range, and the second takes the entries along. The
// position is read here, so it must be a live element of the session.
bool CModuleDemoMaker::DeleteRange(const CRangeInfo* position)
{
    if (!m_session || !position) {
        return false;
    }
    // Copied, because the element that holds the text is erased below.
    const std::string db = position->db;
    return CountRangesOfVdb(db) == 1 ? RemoveVdbFromSession(db) : RemoveRangeAt(position);
}

// Leaves the configuration entries alone even when the VDB has no range left, unlike DeleteRange.
bool CModuleDemoMaker::RemoveRangeAt(const CRangeInfo* position)
{
    return m_session && EraseAt(m_session->ranges, position);
}

// True whenever there is a session, even if it held nothing of the VDB.
bool CModuleDemoMaker::RemoveVdbFromSession(const std::string& db)
{
    if (!m_session) {
        return false;
    }
    std::erase_if(m_session->ranges, [&](const CRangeInfo& range) { return range.db == db; });
    std::erase_if(m_session->configurations, [&](const CConfigInfo& entry) { return entry.db == db; });
    return true;
}

// True means that nothing had to go; false means that ranges were removed or that there is no
// session. Configuration entries are not touched.
bool CModuleDemoMaker::DropMissingRanges()
{
    if (!m_session) {
        return false;
    }
    return std::erase_if(m_session->ranges, [&](const CRangeInfo& range) { return !VdbExists(range.db); }) ==
           0;
}

int CModuleDemoMaker::CountRangesOfVdb(const std::string& db) const
{
    return m_session ? CountOfVdb(m_session->ranges, db) : 0;
}

// Writes the VDB's configuration into a folder of its own and lists it. Whether the VDB is open is
// not asked here; OnCommand does that before it shows the dialog.
bool CModuleDemoMaker::SaveCurrentConfiguration(const std::string& name)
{
    IVdb* vdb = m_root ? m_root->GetVdb() : nullptr;
    IZnrCommon* common = m_root ? m_root->GetCommon() : nullptr;
    CConfigInfo configuration{{}, name, vdb ? vdb->GetText3() : std::string(), Now()};
    const auto config = m_root ? NormalisedStoredPath(m_root->GetConfigDirectory()) : std::nullopt;
    // MakeGuidText comes last, so a UUID is made only when everything else is there.
    if (!vdb || !common || !config || !common->MakeGuidText(configuration.uuid)) {
        return false;
    }
    const std::string folder = (*config / "demomaker" / configuration.uuid).string();
    // The record is added only after both steps succeed, so a failed save leaves no entry in the
    // list.
    if (!common->CreateDirectoryTree(folder) || !vdb->SaveConfiguration(folder)) {
        ErrorBox("Unable to save the VDB configuration into \"" + folder + "\"");
        return false;
    }
    m_configurations.push_back(std::move(configuration));
    if (IVdbList* list = m_wizardOpen ? VdbList() : nullptr) {
        list->Read();
    }
    TellWizard(Change::Configurations);
    return true;
}

const CConfigInfo* CModuleDemoMaker::GetFirstConfiguration() const
{
    return FirstOf(m_configurations);
}

const CConfigInfo* CModuleDemoMaker::GetNextConfiguration(const CConfigInfo* position) const
{
    return NextOf(m_configurations, position);
}

// Only the record in the list goes: the files in its folder stay, and entries already copied into
// a session remain there.
bool CModuleDemoMaker::DeleteConfiguration(const CConfigInfo* position)
{
    return EraseAt(m_configurations, position);
}

int CModuleDemoMaker::CountConfigurationsOfVdb(const std::string& db) const
{
    return CountOfVdb(m_configurations, db);
}

// An empty UUID marks the entry as the VDB's current configuration. Duplicates are not looked for,
// so a second call adds a second entry.
void CModuleDemoMaker::AddCurrentConfiguration(const std::string& db, const std::string& name,
                                               std::uint32_t time, const std::string& uuid)
{
    if (m_session) {
        m_session->configurations.push_back({uuid, name, db, time});
    }
}

void CModuleDemoMaker::AddStoredConfiguration(const CConfigInfo& configuration)
{
    if (m_session) {
        m_session->configurations.push_back(configuration);
    }
}

// An unknown UUID adds nothing, and the caller is not told.
void CModuleDemoMaker::AddConfigurationByUuid(const std::string& uuid)
{
    const auto it = std::find_if(m_configurations.begin(), m_configurations.end(),
                                 [&](const CConfigInfo& stored) { return stored.uuid == uuid; });
    if (it != m_configurations.end()) {
        AddStoredConfiguration(*it);
    }
}

// Puts the current configuration first and the stored ones behind it in list order. Calling it
// twice for one VDB doubles its entries, so it belongs to the moment a VDB joins the session.
void CModuleDemoMaker::AddVdbConfigurations(const std::string& db)
{
    if (!m_session) {
        return;
    }
    AddCurrentConfiguration(db, kCurrentConfigName, Now(), {});
    for (const CConfigInfo& stored : m_configurations) {
        if (stored.db == db) {
            AddStoredConfiguration(stored);
        }
    }
}

// Throws away the chosen entries and starts again from the ranges: first one current entry for
// each VDB, then the stored configurations of those VDBs.
void CModuleDemoMaker::RebuildSessionConfigurations()
{
    if (!m_session) {
        return;
    }
    m_session->configurations.clear();
    // The set reduces several ranges of one VDB to a single identifier and sorts them, which fixes
    // the order of the current entries.
    std::set<std::string> dbs;
    for (const CRangeInfo& range : m_session->ranges) {
        dbs.insert(range.db);
    }
    for (const std::string& db : dbs) {
        AddCurrentConfiguration(db, kCurrentConfigName, Now(), {});
    }
    for (const CConfigInfo& stored : m_configurations) {
        if (dbs.contains(stored.db)) {
            AddStoredConfiguration(stored);
        }
    }
}

// Compares counts, not entries, so it relies on the session holding no duplicates and no entries
// of VDBs without a range. Ranges of A, A and B with three stored configurations of A and none of
// B give 2 + 3 = 5 expected entries.
bool CModuleDemoMaker::HasAllConfigurations() const
{
    if (!m_session) {
        return false;
    }
    std::set<std::string> dbs;
    for (const CRangeInfo& range : m_session->ranges) {
        dbs.insert(range.db);
    }
    std::size_t expected = dbs.size();
    for (const CConfigInfo& stored : m_configurations) {
        expected += dbs.contains(stored.db) ? 1 : 0;
    }
    return m_session->configurations.size() == expected;
}

void CModuleDemoMaker::ClearSessionConfigurations()
{
    if (m_session) {
        m_session->configurations.clear();
    }
}

bool CModuleDemoMaker::RemoveSessionConfigurationAt(const CConfigInfo* position)
{
    return m_session && EraseAt(m_session->configurations, position);
}

const CConfigInfo* CModuleDemoMaker::GetFirstSessionConfiguration() const
{
    return m_session ? FirstOf(m_session->configurations) : nullptr;
}

const CConfigInfo* CModuleDemoMaker::GetNextSessionConfiguration(const CConfigInfo* position) const
{
    return m_session ? NextOf(m_session->configurations, position) : nullptr;
}

int CModuleDemoMaker::GetSessionConfigurationCount() const
{
    return m_session ? int(m_session->configurations.size()) : 0;
}

int CModuleDemoMaker::CountSessionConfigurationsOfVdb(const std::string& db) const
{
    return m_session ? CountOfVdb(m_session->configurations, db) : 0;
}

// Whole seconds, with fractions dropped; 32 unsigned bits last until the year 2106.
std::uint32_t CModuleDemoMaker::Now() const
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(m_clock->Now().time_since_epoch());
    return std::uint32_t(seconds.count());
}

IVdbList* CModuleDemoMaker::VdbList() const
{
    return m_root ? m_root->GetVdbList() : nullptr;
}

// The root may hold a VDB object that is not open, so having the pointer is not enough.
bool CModuleDemoMaker::IsVdbOpen() const
{
    const IVdb* vdb = m_root ? m_root->GetVdb() : nullptr;
    return vdb && vdb->IsOpen();
}

// Without a list every VDB counts as missing, which matters to callers that erase by this answer.
bool CModuleDemoMaker::VdbExists(const std::string& db) const
{
    const IVdbList* list = VdbList();
    return list && list->FindByName(db);
}

// True implies that the root is set, so callers may use it after this check.
bool CModuleDemoMaker::HasDialog(int dialog) const
{
    const IModuleDialogs* dialogs = m_root ? m_root->GetModuleDialogs() : nullptr;
    return dialogs && dialogs->HasDialog(GetName(), dialog);
}
