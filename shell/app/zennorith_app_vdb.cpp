/*
 * Carries out the menu commands around a VDB: open, import, export, save, delete and the list of
 * recently used ones. RegisterVdbCommands ties command numbers to methods and to the conditions
 * that enable them. Opening by dialog, by recent entry or after a save under another name meets in
 * OpenWithIdentity, while ImportVdrData opens its VDB itself. Recent entries travel as
 * "location/name" strings: RecentPath builds them, m_recentMenuPaths holds those the popup shows,
 * and FindVdbRow splits them again to look up the VDB.
 */
#include "shell/app/zennorith_app.h"

#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "core/opening_imported_vdb.h"
#include "dialogs/idialogs.h"
#include "events/dispatcher.h"
#include "events/time_index_table.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/path_containment.h"
#include "platform/save_failures.h"
#include "shell/app/recent_file_list.h"
#include "shell/frame/command_map.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/menus.h"
#include "shell/ruler/ruler.h"

#include <QMenu>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// Entry n of the recent popup has command 36000 + n, so the eight entries take 36000 to 36007, and
// no other command may use these numbers.
constexpr int kFirstRecentCommand = 36000;
constexpr int kRecentCommandCount = 8;

struct SplitPath
{
    std::string directory; // the location, without the separator
    std::string name;      // the whole last component
};

// A stored path may have been written with '\\' between location and name.
SplitPath Split(const std::string& path)
{
    // The last separator of either kind counts: "/data/trips\run1.vdb" gives "/data/trips" and
    // "run1.vdb".
    const std::size_t separator = path.find_last_of("/\\");
    // A bare name leaves the directory empty, so FindVdbRow can match it only with a row whose
    // directory is empty too.
    if (separator == std::string::npos) {
        return {{}, path};
    }
    return {path.substr(0, separator), path.substr(separator + 1)};
}

std::string RecentPath(const std::string& location, const std::string& name)
{
    // Split undoes this join as long as the name holds no separator; FindVdbRow relies on that to
    // compare both parts.
    return location + "/" + name;
}

// The stored recent entries, up to the first empty one.
std::vector<std::string> StoredRecentPaths()
{
    // A list object of its own is read here, so the result is what was last written, and
    // m_recentFiles is not touched.
    CRecentFileList stored(CZennorithApp::kRecentFileSection, "File", kRecentCommandCount);
    stored.ReadList();
    std::vector<std::string> paths;
    for (int j = 0; j < stored.GetSize() && !stored[j].empty(); ++j) {
        paths.push_back(stored[j]);
    }
    return paths;
}

} // namespace

void CZennorithApp::RegisterVdbCommands(CCommandMap& commands)
{
    // The conditions ask m_root at each call, so they follow the current state. The state lambdas
    // below hold copies of them, because these locals are gone once the method returns.
    const auto vdbOpen = [this] {
        const IVdb* vdb = m_root->GetVdb();
        return vdb && vdb->IsOpen();
    };
    const auto playing = [this] {
        const IEventLoader* loader = m_root->GetEventLoader();
        return loader && loader->IsPlaying();
    };
    // A store left to another program is only opened and played.
    const auto writable = [this] { return !m_root->IsStoreLeft(); };
    const auto closedWith = [vdbOpen](int dialog) {
        return [vdbOpen, dialog](CCmdUI& state) { state.Enable(!vdbOpen() && HasDialog(dialog)); };
    };
    const auto closedWritableWith = [vdbOpen, writable](int dialog) {
        return [vdbOpen, writable, dialog](CCmdUI& state) {
            state.Enable(!vdbOpen() && writable() && HasDialog(dialog));
        };
    };
    const auto openStoppedWith = [vdbOpen, playing](int dialog) {
        return [vdbOpen, playing, dialog](CCmdUI& state) {
            state.Enable(vdbOpen() && !playing() && HasDialog(dialog));
        };
    };
    const auto openStoppedWritableWith = [vdbOpen, playing, writable](int dialog) {
        return [vdbOpen, playing, writable, dialog](CCmdUI& state) {
            state.Enable(vdbOpen() && !playing() && writable() && HasDialog(dialog));
        };
    };
    commands.SetHandler(
        32788, [this] { ImportVdrData(); }, closedWritableWith(185));
    commands.SetHandler(
        32784, [this] { OpenVdb(); }, closedWith(167));
    commands.SetHandler(
        32787, [this] { CloseVdb(kCloseAsk); }, [vdbOpen](CCmdUI& state) { state.Enable(vdbOpen()); });
    commands.SetHandler(
        32851, [this] { DeleteVdb(); }, closedWritableWith(186));
    commands.SetHandler(
        32844, [this] { ExportVdb(); }, openStoppedWith(222));
    commands.SetHandler(
        32971, [this] { SaveVdbConfiguration(); },
        [vdbOpen, playing, writable](CCmdUI& state) { state.Enable(vdbOpen() && !playing() && writable()); });
    commands.SetHandler(
        32986, [this] { SaveVdbConfigurationAs(); }, openStoppedWritableWith(1384));
    commands.SetHandler(
        32980, [this] { ExportVdbConfiguration(); }, openStoppedWith(348));
    commands.SetHandler(
        32908, [this] { ShowOptions(); }, [vdbOpen](CCmdUI& state) { state.Enable(!vdbOpen()); });
    commands.SetHandler(
        32870, [this] { SimulateVdrFiles(); }, closedWith(199));
    // An entry acts only while the popup shows it.
    for (int n = 0; n < kRecentCommandCount; ++n) {
        // With three entries shown, 36000 to 36002 are enabled and 36003 to 36007 are not.
        commands.SetHandler(
            kFirstRecentCommand + n, [this, n] { OpenRecentVdb(n); },
            [this, n](CCmdUI& state) { state.Enable(n < int(m_recentMenuPaths.size())); });
    }
    m_mainFrame->SetFillRecentVdbMenu(
        [this](QMenu* popup, int& firstId) { FillRecentVdbMenu(popup, firstId); });
}

// A visible find dialog gives false. Once PrepareFindDialog has run its step, a dialog that could
// not be created counts as ready.
bool CZennorithApp::IsFindDialogReady() const
{
    return m_findStepDone && (!m_findDialog || m_findDialog->isHidden());
}

void CZennorithApp::PrepareFindDialog()
{
    IDialogs* dialogs = GetDialogs();
    if (m_findDialog || !dialogs || !m_mainFrame) {
        return;
    }
    // Set before the creation, so the step counts as done even if CreateFind gives nothing;
    // without dialogs or a main frame the flag is left alone.
    m_findStepDone = true;
    m_findDialog = dialogs->CreateFind(m_mainFrame.get());
    if (m_findDialog) {
        m_findDialog->hide();
    }
    m_mainFrame->setFocus();
}

// Expects that no other VDB is open; closing the old one is up to the caller. The identity must be
// set before Open, and ListConfigFiles does nothing until the VDB is open.
void CZennorithApp::OpenWithIdentity(const std::string& location, const std::string& dataLocation,
                                     const std::string& name, const std::string& description,
                                     const std::string& identifier)
{
    IVdb* vdb = m_root->GetVdb();
    vdb->SetIdentity(location, dataLocation, name, description, false, identifier);
    vdb->Open();
    ListConfigFiles();
    m_mainFrame->UpdateModeIndicator();
}

bool CZennorithApp::SaveConfiguration(IVdb& vdb)
{
    // Has to exist before the save starts, so that it can gather the files that fail; their text
    // goes below the headline, or the headline stands alone if there is none.
    CSaveFailures failures;
    if (vdb.SaveConfiguration({})) {
        return true;
    }
    const std::string files = failures.Take();
    AppMessageBox("Error when saving VDB configuration" + (files.empty() ? "" : "\n\n" + files),
                  MessageIcon::Error);
    return false;
}

bool CZennorithApp::OpenVdb()
{
    IDialogs* dialogs = GetDialogs();
    DlgDatabaseData chosen;
    if (!dialogs || dialogs->Database(chosen) != IDOK) {
        return false;
    }
    // Does not look for an open VDB itself, but relies on the command being enabled only while
    // none is open.
    m_recentFiles->Add(RecentPath(chosen.location, chosen.name));
    OpenWithIdentity(chosen.location, chosen.dataLocation, chosen.name, chosen.description,
                     chosen.identifier);
    PrepareFindDialog();
    return true;
}

void CZennorithApp::ListConfigFiles()
{
    const IVdb* vdb = m_root->GetVdb();
    std::vector<CFGFILE_DATA>& files = m_mainFrame->GetConfigFiles();
    // Without a directory the names would be looked up wherever the program happens to run.
    if (!vdb->IsOpen() || vdb->GetSecondDirectoryPath().empty() || !files.empty()) {
        return;
    }
    const std::string directory = vdb->GetSecondDirectoryPath();
    const std::string text = "vdrexport.txt;vdrconfig.txt;" + m_root->GetModulesText();
    std::size_t begin = 0;
    // The "<=" lets an empty last piece pass through: with no modules text the size is 28, the
    // last round starts at 28, takes an empty name that is skipped, and ends with begin at 29.
    while (begin <= text.size()) {
        std::size_t end = text.find(';', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        // Recorder media name their files without regard to case; a module's file may lie in a folder.
        const std::string wanted = text.substr(begin, end - begin).substr(0, CFGFILE_DATA::kMaxName);
        const auto found = wanted.empty() ? std::nullopt : FindContainedPath(directory, wanted);
        // symlink_status does not follow links, so a link is left out even if it points to a
        // regular file. Opening the stream tests that the file can be read.
        if (found && std::filesystem::is_regular_file(std::filesystem::symlink_status(*found)) &&
            std::ifstream(*found, std::ios::binary)) {
            // Stored relative to the VDB directory with forward slashes: "/data/run1/mod/a.txt"
            // under "/data/run1" becomes "mod/a.txt".
            files.push_back(CFGFILE_DATA{found->lexically_relative(directory).generic_string(), {}});
        }
        begin = end + 1;
    }
}

bool CZennorithApp::ImportVdrData()
{
    const IVdb* current = m_root->GetVdb();
    // The open VDB is closed before the dialog appears, so cancelling the dialog afterwards leaves
    // no VDB open.
    if (current && current->IsOpen() && !CloseVdb(kCloseAsk)) {
        return false;
    }
    IDialogs* dialogs = GetDialogs();
    DlgDatabaseImportData imported;
    if (!dialogs || dialogs->DatabaseImport(imported) != IDOK) {
        return false;
    }
    WarnAboutRecorderConfigurations();
    IVdb* vdb = m_root->GetVdb();
    // Tells code reached from Open that this VDB comes from an import; the flag must be set before
    // the call and cleared after it.
    OpeningImportedVdb = true;
    vdb->Open();
    OpeningImportedVdb = false;
    ListConfigFiles();
    vdb->ImportTextFiles();
    {
        // What this save cannot write, the save below tries again and tells.
        CSaveFailures untold;
        vdb->SaveConfiguration({});
        untold.Take();
    }

    if (IVdbChannelsList* list = m_root->GetChannelsList()) {
        // The loop below goes through pages 0 to 3, so the page is noted first and its channels
        // are reset last.
        const int noted = list->GetActivePage(0);
        if (!m_root->IsImporting()) {
            list->OpenDefaultWindows();
            for (int page = 0; page < 4; ++page) {
                list->ResetPageChannels(page);
                m_mainFrame->TileDataWindows(true);
            }
        }
        list->ResetPageChannels(noted);
    }
    m_mainFrame->UpdateModeIndicator();
    PrepareFindDialog();
    m_recentFiles->Add(RecentPath(imported.location, imported.name));
    // Saves again now that the windows and channels are set up, this time with a message on
    // failure. The import counts as done either way.
    SaveConfiguration(*vdb);
    return true;
}

void CZennorithApp::WarnAboutRecorderConfigurations()
{
    const CDispatcher* dispatcher = m_root->GetDispatcher();
    const CTimeIndexTable* table = m_root->GetTimeTable();
    if (!dispatcher || !table || dispatcher->GetConfigNumber() == 0 ||
        !dispatcher->HasForeignConfiguration()) {
        return;
    }
    std::string text = "Data recorded with different VDR configurations found:\n";
    for (int first = 0; first < table->GetCount();) {
        const CTimeIndexEntry begin = table->CopyEntry(first);
        int last = first;
        // Only neighbouring entries with the same number are joined: 3, 3, 5, 3 gives three lines,
        // one for the first two entries and one for each of the others.
        while (last + 1 < table->GetCount() &&
               table->CopyEntry(last + 1).configNumber == begin.configNumber) {
            ++last;
        }
        text += begin.begin.Format(17) + " ... " + table->CopyEntry(last).end.Format(17) + "  config " +
                std::to_string(begin.configNumber) + "\n";
        first = last + 1;
    }
    AppMessageBox(text, MessageIcon::Warning);
}

bool CZennorithApp::ExportVdb()
{
    IDialogs* dialogs = GetDialogs();
    const CRuler* ruler = m_mainFrame ? m_mainFrame->GetRuler() : nullptr;
    if (!dialogs || !ruler) {
        return false;
    }
    // The dialog starts with the time range of the ruler's data; the target is read back from the
    // same structure once it is confirmed.
    DlgDatabaseExportData data{
        CRulerModel::FirstRecordTime(ruler->Model().GetDataStart()), ruler->Model().GetDataEnd(), {}};
    if (dialogs->DatabaseExport(data) != IDOK) {
        return false;
    }
    m_mainFrame->GetStatusBar()->SetFileMessageText("VDB written to ", data.target);
    return true;
}

bool CZennorithApp::ExportVdbConfiguration()
{
    IVdb* vdb = m_root->GetVdb();
    // In a store left to another program the configuration exported is the one saved there.
    if (vdb && vdb->IsOpen() && !m_root->IsStoreLeft()) {
        StopPlayback();
        // The save comes before the dialog, and a failed one ends the export, so that an outdated
        // configuration is not exported.
        if (!SaveConfiguration(*vdb)) {
            return false;
        }
    }
    IDialogs* dialogs = GetDialogs();
    DlgConfigVdbExportData data;
    if (!dialogs || dialogs->ConfigVdbExport(data) != IDOK) {
        return false;
    }
    if (m_mainFrame) {
        m_mainFrame->GetStatusBar()->SetFileMessageText("VDB configuration written to ", data.path);
    }
    return true;
}

bool CZennorithApp::SaveVdbConfiguration()
{
    IVdb* vdb = m_root->GetVdb();
    if (!vdb || !vdb->IsOpen()) {
        // With no VDB open there is nothing to save, which counts as success.
        return true;
    }
    StopPlayback();
    return SaveConfiguration(*vdb);
}

void CZennorithApp::SaveVdbConfigurationAs()
{
    IDialogs* dialogs = GetDialogs();
    DlgDatabaseSaveAsData copy;
    if (!dialogs || dialogs->DatabaseSaveAs(copy) != IDOK) {
        return;
    }
    m_mainFrame->SetWaitCursor(true);
    // Comes after the dialog, so cancelling keeps the current VDB open, and before
    // OpenWithIdentity, which sets a new identity on the VDB that m_root gives. Changes are
    // discarded without a question.
    CloseVdb(kCloseDiscard);
    m_recentFiles->Add(RecentPath(copy.location, copy.name));
    OpenWithIdentity(copy.location, copy.dataLocation, copy.name, copy.description, copy.identifier);
    PrepareFindDialog();
    m_mainFrame->SetWaitCursor(false);
}

bool CZennorithApp::DeleteVdb()
{
    if (IDialogs* dialogs = GetDialogs()) {
        dialogs->DatabaseDelete();
    }
    return true;
}

bool CZennorithApp::ShowOptions()
{
    m_root->ShowConfigDialog();
    return true;
}

void CZennorithApp::SimulateVdrFiles()
{
    if (IDialogs* dialogs = GetDialogs()) {
        dialogs->SimulateVdrFiles();
    }
}

void CZennorithApp::FillRecentVdbMenu(QMenu* popup, int& firstId)
{
    // Stays at the placeholder when there are no entries; otherwise the first entry sets it to
    // 36000.
    firstId = CMainFrame::kRecentVdbPlaceholder;
    popup->clear();
    const std::vector<std::string> paths = StoredRecentPaths();
    for (int j = 0; j < int(paths.size()); ++j) {
        std::string shown = Split(paths[std::size_t(j)]).name;
        if (const std::size_t dot = shown.find_last_of('.'); dot != std::string::npos) {
            // Only the last extension goes: "run1.a.vdb" is shown as "run1.a". The full path is
            // kept for opening.
            shown.erase(dot);
        }
        QAction* item = popup->addAction(FromCp1252(shown));
        SetCommandId(item, kFirstRecentCommand + j);
        // The frame is the context object, so Qt drops the connection when the frame is destroyed
        // and the captured pointer is not used after that.
        QObject::connect(item, &QAction::triggered, m_mainFrame.get(),
                         [frame = m_mainFrame.get(), id = kFirstRecentCommand + j] { frame->OnCommand(id); });
        if (j == 0) {
            firstId = kFirstRecentCommand;
        }
    }
    // OpenRecentVdb takes its index from this copy, so a click opens the entry that was shown even
    // if the stored order has changed since.
    m_recentMenuPaths = paths;
}

void CZennorithApp::OpenRecentVdb(int n)
{
    if (n < 0 || n >= int(m_recentMenuPaths.size())) {
        return;
    }
    const std::string path = m_recentMenuPaths[std::size_t(n)];
    // An entry that names no VDB any more goes, and the open VDB stays open.
    if (!FindVdbRow(path)) {
        m_recentFiles->Remove(path);
        m_recentFiles->WriteList();
        return;
    }
    // A refused close leaves both the open VDB and the recent list as they were.
    if (!CloseVdb(kCloseAsk)) {
        return;
    }
    // The row is looked up again here, since it may have gone during the close; the entry is then
    // removed. WriteList below stores either outcome.
    if (!OpenVdbByPath(path)) {
        m_recentFiles->Remove(path);
    }
    m_recentFiles->WriteList();
}

const CVdbInfo* CZennorithApp::FindVdbRow(const std::string& path) const
{
    const IVdbList* list = m_root->GetVdbList();
    if (!list) {
        return nullptr;
    }
    const SplitPath wanted = Split(path);
    VdbPosition position = list->GetHeadPosition();
    for (VdbPosition row = position; row; row = list->GetNext(position)) {
        // Both parts must match exactly, including case, and the first matching row wins.
        if (list->GetName(row) == wanted.name && list->GetDirectory(row) == wanted.directory) {
            return row;
        }
    }
    return nullptr;
}

// The caller must have closed any open VDB. False means that no row matched and nothing was
// changed.
bool CZennorithApp::OpenVdbByPath(const std::string& path)
{
    const VdbPosition row = FindVdbRow(path);
    if (!row) {
        return false;
    }
    // Needs no null check, because FindVdbRow finds a row only when the list exists.
    const IVdbList* list = m_root->GetVdbList();
    m_recentFiles->Add(path);
    OpenWithIdentity(list->GetDirectory(row), list->GetDataDirectory(row), list->GetName(row),
                     list->GetDescription(row), list->GetIdentifier(row));
    PrepareFindDialog();
    return true;
}

void CZennorithApp::RemoveRecentVdb(const std::string& path)
{
    // Without a recent list there is nothing to remove; otherwise the change is written at once.
    if (!m_recentFiles) {
        return;
    }
    m_recentFiles->Remove(path);
    m_recentFiles->WriteList();
}
