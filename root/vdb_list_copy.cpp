/*
 * Adds VDBs to the list in the database store, by importing recorder data or saving a
 * configuration under a new name, and copies VDB files, configurations and ranges of minute
 * folders out of it. Both ways of adding run in one order: check the folders, record what is
 * already on disk, note the new folders in the journal, fill them, write the list, and undo it all
 * if a step fails. Exports fill a staged folder that is put in place once it is complete. Shared
 * state tells the caller how a run ended: m_declined after the user said no, m_reported while
 * failures show their own box. m_copyErrors holds files that could not be read until UnreadFiles
 * takes them.
 */
#include "core/directory_text.h"
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "events/minute_directory.h"
#include "events/time_index_table.h"
#include "platform/directory_listing.h"
#include "platform/message_box.h"
#include "platform/save_failures.h"
#include "platform/scan_directory.h"
#include "platform/skipped_links.h"
#include "platform/staged_folder.h"
#include "platform/stored_path.h"
#include "root/unfinished_folders.h"
#include "root/vdb_list.h"
#include "root/wait_progress.h"
#include "root/znr_common.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What an operation is about to fill, noted before it starts, so that a failure takes away what the
// operation added there and nothing else: a directory that is yet to be made goes whole (from its
// first missing parent on), one that exists loses only the entries that were not there before.
class CAddedFiles
{
public:
    // Has to run before anything is made, because the state of the disk at this moment decides
    // what Remove deletes later.
    void Watch(const std::string& directory)
    {
        Watched watched;
        watched.directory = RemoveTrailingSeparators(directory);
        std::error_code ec;
        // Climbs while both the folder and its parent are missing. With only /s present, /s/a/b/c
        // becomes /s/a/b, then /s/a, and stops there because /s exists. The has_relative_path test
        // ends the climb at a root, which is its own parent. symlink_status makes a link count as
        // existing even when its target is gone.
        while (!fs::exists(fs::symlink_status(watched.directory, ec)) &&
               !fs::exists(fs::symlink_status(watched.directory.parent_path(), ec)) &&
               watched.directory.has_relative_path()) {
            watched.directory = watched.directory.parent_path();
        }
        watched.existed = fs::exists(fs::symlink_status(watched.directory, ec));
        for (const CZnrCommon::Entry& entry : CZnrCommon::EntriesOrNone(watched.directory)) {
            watched.names.insert(entry.name);
        }
        m_watched.push_back(std::move(watched));
    }

    // Works on a best-effort basis: errors are not returned, so one entry that cannot be deleted
    // does not keep the others from being tried.
    void Remove(IZnrCommon& common) const
    {
        for (const Watched& watched : m_watched) {
            std::error_code ec;
            if (!watched.existed) {
                // The folder may never have been made, or may be gone already: two watched folders
                // under the same missing parent both climb to that parent, and the first of them
                // removes it.
                if (fs::exists(fs::symlink_status(watched.directory, ec))) {
                    common.DeleteTree(watched.directory.string(), {});
                }
                continue;
            }
            for (const CZnrCommon::Entry& entry : CZnrCommon::EntriesOrNone(watched.directory)) {
                // Entries are compared by name alone, so a file that was overwritten under its old
                // name stays with its new content.
                if (watched.names.contains(entry.name)) {
                    continue;
                }
                const fs::path path = watched.directory / entry.name;
                if (entry.directory) {
                    common.DeleteTree(path.string(), {});
                } else {
                    fs::remove(path, ec);
                }
            }
        }
    }

private:
    // One watched place: directory is either the folder that existed or the topmost missing one,
    // and names is consulted only when existed is true.
    struct Watched
    {
        fs::path directory;
        bool existed = false;
        std::set<std::string> names;
    };
    std::vector<Watched> m_watched;
};

// What an import or a Save As adds to the store: noted in the store's journal before anything is made,
// so that a program killed on the way leaves nothing the next start keeps, and taken away whole when the
// operation fails.
class CStoreAddition
{
public:
    // Construct this before the first folder is made, since the constructor takes the record that
    // Undo relies on. watched holds every folder to be filled; made holds just the topmost missing
    // folders inside the store, and may be empty.
    CStoreAddition(IZnrCommon& common, const std::string& store, const std::vector<std::string>& watched,
                   std::vector<std::string> made)
        : m_common(common), m_store(store), m_unfinished(store), m_made(std::move(made))
    {
        for (const std::string& directory : watched) {
            m_added.Watch(directory);
        }
    }

    // The store made when missing and the folders noted; false, shown after the text, when either fails.
    bool Begin(const std::string& notDone)
    {
        // With no new folder in the store there is nothing to journal. m_noted stays false, so End
        // will not touch the journal either.
        if (m_made.empty()) {
            return true;
        }
        std::string failure = "Unable to create the database store \"" + m_store + "\"";
        // The store folder comes first because the journal belongs to it, and the note comes
        // before the caller makes any of the folders.
        if (!m_common.CreateDirectoryTree(m_store) || !m_unfinished.Note(m_made, failure)) {
            ErrorBox(notDone + "\n" + failure);
            return false;
        }
        m_noted = true;
        return true;
    }
    // Deletes first and forgets afterwards: if the program dies in between, the journal still
    // names the folders. It may also follow a failed Begin, where End then does nothing.
    void Undo()
    {
        m_added.Remove(m_common);
        End();
    }
    // The flag is cleared as it is read, so a second call has no effect. On success, call it only
    // after the list with the new row is written; until then the folders must still count as
    // unfinished.
    void End()
    {
        if (std::exchange(m_noted, false)) {
            m_unfinished.Forget(m_made);
        }
    }

private:
    IZnrCommon& m_common;
    std::string m_store;
    CUnfinishedFolders m_unfinished;
    std::vector<std::string> m_made;
    CAddedFiles m_added;
    bool m_noted = false;
};

// Lets CopyHourTree pass over hidden folders and the folders of the minute tree, which its walk
// over the keys deals with.
bool IsOwnFolderName(const std::string& name)
{
    return !name.starts_with('.') && !CZnrCommon::IsMinuteLevelName(name);
}

// Rounds down, so 2047 bytes give 1. The signed result fits the %lld of the message texts.
long long Kilobytes(std::uint64_t bytes)
{
    return static_cast<long long>(bytes / 1024);
}

// Keeps the fraction for the %.2f of the export texts: 1572864 bytes give 1.5.
double Megabytes(std::uint64_t bytes)
{
    return double(bytes) / 1048576.0;
}

} // namespace

// With copy set, the minutes are copied to the destination and the new VDB reads them there;
// without it, the VDB points at the source folder and only the VDB folder is filled. Returns true
// once the row is in the written list, even if some files could not be read.
bool CVDBList::ImportRecorderData(const std::string& name, const std::string& description,
                                  const std::string& source, const std::string& destination,
                                  const std::string& vdbDirectory, std::uint32_t firstKey,
                                  std::uint32_t lastKey, bool copy, bool inherit)
{
    m_declined = false;
    // Past the store's hold every failure shows its one box; a store left to another program was told
    // when it was left.
    m_reported = !m_root->IsStoreLeft();
    const std::string notImported = "The recorder data of \"" + source + "\" was not imported.";
    // Each folder is normalised once, here; the texts checked are the ones copied to, listed and scanned.
    ImportFolders folders;
    // The order matters: folders is filled by CheckImportFolders, and everything below uses it
    // without a further test.
    if (!CheckStoreFiles(notImported) ||
        !CheckImportFolders(source, destination, vdbDirectory, copy, folders) || !m_root->HoldsStore()) {
        return false;
    }
    std::uint64_t driveBytes = 0;
    std::uint64_t freeBytes = 0;
    std::uint64_t clusterBytes = 0;
    if (!m_common->GetDiskFreeSpace(folders.destination, driveBytes, freeBytes, clusterBytes)) {
        ErrorBox("Unable to get the free space of the drive of \"" + folders.destination + "\"");
        return false;
    }
    const CSkippedLinks skippedLinks;
    const std::vector<std::string> made =
        copy ? std::vector{folders.vdb, folders.data} : std::vector{folders.vdb};
    // FoldersToMake looks at the disk, so it has to run while the folders are still missing. A
    // data folder outside the store yields no journal entry, but it is still watched and so still
    // cleaned up by Undo.
    CStoreAddition addition(*m_common, m_root->GetDbStoreDirectory(), made, FoldersToMake(made));
    m_copyErrors.clear();
    IVdb* vdb = m_root->GetVdb();
    // A failed import is told in its one box, which names the files that could not be read when they
    // are why nothing was imported.
    const auto fail = [&] {
        // Every failure after this point must leave through here, otherwise new folders and their
        // journal note stay behind. Clearing m_copyErrors keeps these files out of the next
        // import's message.
        addition.Undo();
        m_copyErrors.clear();
        return false;
    };
    if (!addition.Begin(notImported)) {
        return fail();
    }
    if (!m_common->CreateDirectoryTree(folders.vdb)) {
        ErrorBox("Unable to create the VDB directory \"" + folders.vdb + "\"");
        return fail();
    }
    // The copy has to be finished before ImportVdb, which imports from folders.data.
    if (copy && !CopyRecorderData(folders.source, folders.data, firstKey, lastKey, driveBytes, freeBytes)) {
        return fail();
    }
    // Both calls take their row out of m_rows again when they fail, so only the VDB and the
    // folders are left to handle here.
    if (!ImportVdb(name, description, folders, firstKey, lastKey, copy, inherit, notImported) ||
        !ListNewRow(notImported)) {
        // The VDB is closed before Undo deletes the folder it was working in.
        vdb->Close();
        return fail();
    }
    addition.End();
    m_root->NotifyVdbAdded();
    m_reported = false;
    // Unread files are only a warning at this point: the import stands and the result remains
    // true.
    if (const std::string unread = UnreadFiles(vdb->GetImportErrors()); !unread.empty()) {
        WarningBox(unread);
    }
    return true;
}

// Points the shared VDB at the new folders, limits it to the key range and runs its import. On
// success the new row is the last of m_rows, not yet written to disk; on failure m_rows is as it
// was before. The caller closes the VDB and removes the folders.
bool CVDBList::ImportVdb(const std::string& name, const std::string& description,
                         const ImportFolders& folders, std::uint32_t firstKey, std::uint32_t lastKey,
                         bool copy, bool inherit, const std::string& notDone)
{
    CVdbInfo row;
    row.name = name;
    row.directory = folders.vdb;
    row.dataDirectory = folders.data;
    row.description = description;
    // Records whether the VDB has its own copy of the data or uses the folder the user pointed to.
    row.origin = copy ? "VDB" : "USER";
    if (!m_common->MakeGuidText(row.identifier)) {
        ErrorBox("Unable to make an identifier for the VDB \"" + name + "\"");
        return false;
    }
    IVdb* vdb = m_root->GetVdb();
    vdb->Close();
    vdb->SetIdentity(row.directory, row.dataDirectory, name, description, inherit, row.identifier);
    // The limits are set after the new identity and before Import, so that they are in place when
    // the data is scanned. A VDB without a table is imported without them.
    if (CTimeIndexTable* table = vdb->GetTimeTable()) {
        table->SetLimitA(firstKey);
        table->SetLimitB(lastKey);
    }
    // The move empties row, so it must come after SetIdentity, which still reads its fields.
    m_rows.push_back(std::move(row));
    // An import that found nothing to play was shown by the VDB; the files that the modules and the
    // VDB could not write fail the import, named in one message.
    CSaveFailures failures;
    m_root->PrepareVdbConfig();
    const bool imported = vdb->Import();
    const std::string failed = failures.Take();
    if (imported && failed.empty()) {
        return true;
    }
    // One box at most is shown here. Save failures come first; unread files are named only when
    // the table ended up empty; in the remaining case nothing is added.
    if (!failed.empty()) {
        ErrorBox(notDone + "\n" + failed);
    } else if (const CTimeIndexTable* table = vdb->GetTimeTable();
               table && table->GetCount() == 0 && !vdb->GetImportErrors().empty()) {
        // The scan left its unread files to the import: nothing else could be read.
        ErrorBox(notDone + "\n" + UnreadFiles(vdb->GetImportErrors()));
    }
    m_rows.pop_back();
    return false;
}

// Expects the new row to be the last of m_rows. If the list cannot be written, that row is
// dropped, so memory does not show a VDB the file lacks; the caller still has to undo the folders.
bool CVDBList::ListNewRow(const std::string& notDone)
{
    std::string failure;
    if (WriteFile(failure)) {
        return true;
    }
    ErrorBox(notDone + "\n" + failure);
    m_rows.pop_back();
    return false;
}

// Fills folders only when all three paths pass, and leaves it untouched on failure. The
// destination must be an absolute path even when nothing is to be copied.
bool CVDBList::CheckImportFolders(const std::string& source, const std::string& destination,
                                  const std::string& vdbDirectory, bool copy, ImportFolders& folders) const
{
    const std::string& storeText = m_root->GetDbStoreDirectory();
    const std::optional<fs::path> vdbFolder = StorePath(vdbDirectory);
    if (!vdbFolder) {
        ErrorBox("The VDB directory \"" + vdbDirectory +
                 "\" is no folder of its own inside the database store \"" + storeText + "\"");
        return false;
    }
    const std::optional<fs::path> sourceFolder = Normalised(source);
    if (!sourceFolder) {
        ErrorBox("The recorder data directory \"" + source + "\" is no absolute path");
        return false;
    }
    const std::optional<fs::path> dataFolder = Normalised(destination);
    const fs::path store = Normalised(storeText).value_or(fs::path());
    // The checks against the store apply only to a copy, as nothing is written to the destination
    // otherwise. With the store at /data/db, a copy to /data is refused because that folder holds
    // the store.
    if (!dataFolder ||
        (copy && (IsWithin(store, *dataFolder) || PlaceInStore(*dataFolder, store) == StorePlace::Linked))) {
        ErrorBox("The recorder data cannot be copied to \"" + destination +
                 "\": the folder is no absolute path, holds the database store or lies behind a symbolic "
                 "link in it.");
        return false;
    }
    // The last value is the folder the VDB will read: the destination after a copy, the source
    // otherwise.
    folders = {vdbFolder->string(), sourceFolder->string(), dataFolder->string(),
               (copy ? dataFolder : sourceFolder)->string()};
    return true;
}

// Empties m_copyErrors, so a second call reports the scan errors alone. Copy errors are put in
// front, so the file named is one of them if there are any. Returns an empty text when there is
// nothing to tell.
std::string CVDBList::UnreadFiles(const std::vector<std::string>& scanErrors)
{
    std::vector<std::string> errors = std::move(m_copyErrors);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly.
    m_copyErrors.clear();
    errors.insert(errors.end(), scanErrors.begin(), scanErrors.end());
    if (errors.empty()) {
        return {};
    }
    // One error reads "1 file ... what it holds was left out", three read "3 files ... what they
    // hold was left out".
    const int count = int(errors.size());
    return StringFormat("%d file%s of the recorder data could not be read; what %s was left out.\n\nThe "
                        "first:\n%s",
                        count, count == 1 ? "" : "s", count == 1 ? "it holds" : "they hold",
                        errors.front().c_str());
}

// Counts the range first, since the count feeds both the space question and the progress total,
// and then copies. A false result has either shown an error box or set m_declined.
bool CVDBList::CopyRecorderData(const std::string& source, const std::string& destination,
                                std::uint32_t firstKey, std::uint32_t lastKey, std::uint64_t driveBytes,
                                std::uint64_t freeBytes)
{
    IZnrUserInterface* ui = m_root->GetUserInterface();
    std::uint64_t bytes = 0;
    std::int64_t files = 0;
    bool counted = false;
    {
        // The inner block ends this progress before any message box opens. The total is not known
        // yet, hence the 0.
        CWaitProgress busy(ui);
        counted = m_common->CountHourDirectories(source, firstKey, lastKey, bytes, files, busy.Progress(0));
    }
    if (!counted) {
        ErrorBox(StringFormat("Unable to read the recorder data of minutes %08u to %08u in \"%s\"", firstKey,
                              lastKey, source.c_str()));
        return false;
    }
    // Data exactly as large as the free space also raises the question. Yes goes on regardless,
    // whereas CheckDiskSpace refuses a range that does not fit.
    if (bytes >= freeBytes &&
        AppMessageBox(
            StringFormat("Insufficient disk space.\nDirectory '%s' contains %lld files\nTotal files "
                         "size is %lld Kb\nDestination drive size: %lld Kb\nDestination drive free "
                         "space: %lld Kb\n\nContinue?",
                         source.c_str(), static_cast<long long>(files), Kilobytes(bytes),
                         Kilobytes(driveBytes), Kilobytes(freeBytes)),
            MessageIcon::None, MessageButtons::YesNo) != IDYES) {
        // Marks the user's own choice, so that the caller can tell it from an error; no box is
        // shown for it.
        m_declined = true;
        return false;
    }
    bool copied = false;
    // The first file that could not be written, in the words of every failed save.
    std::string unwritten;
    {
        CWaitProgress busy(ui);
        copied = m_common->CopyHourDirectories(
            source, destination, firstKey, lastKey, busy.Progress(files),
            [this](const std::string& error) { m_copyErrors.push_back(error); },
            [&unwritten](const std::string& failure) {
                // The text is a path, a line break and the cause, and it is split at the last
                // break: "/d/f" and "Disk full" become Unable to save "/d/f" with Disk full on the
                // next line. The callback relies on that break being there, because substr would
                // throw without it.
                const std::size_t cause = failure.rfind('\n');
                if (unwritten.empty()) {
                    unwritten =
                        "\nUnable to save \"" + failure.substr(0, cause) + "\"" + failure.substr(cause);
                }
            });
    }
    if (!copied) {
        ErrorBox("Unable to copy the recorder data from \"" + source + "\" to \"" + destination + "\"" +
                 unwritten);
    }
    return copied;
}

// Keeps each folder once: with /db/a missing, /db/a/vdb and /db/a/data both lead to /db/a, which
// is listed a single time.
std::vector<std::string> CVDBList::FoldersToMake(const std::vector<std::string>& paths) const
{
    std::vector<std::string> folders;
    for (const std::string& path : paths) {
        const std::string folder = FirstMissingFolder(path);
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
    }
    return folders;
}

// Walks down from the store, one path part at a time. With the store /db and /db/a present,
// /db/a/b/c gives /db/a/b. The result is empty when the path is not accepted as lying in the store
// or when every part exists.
std::string CVDBList::FirstMissingFolder(const std::string& path) const
{
    const std::optional<fs::path> folder = StorePath(path);
    const std::optional<fs::path> store = Normalised(m_root->GetDbStoreDirectory());
    if (!folder || !store) {
        return {};
    }
    fs::path step = *store;
    for (const fs::path& part : folder->lexically_relative(*store)) {
        step /= part;
        std::error_code ec;
        // A link counts as present even if its target is missing, so it is not taken for a folder
        // this operation will make.
        if (!fs::exists(fs::symlink_status(step, ec))) {
            return step.string();
        }
    }
    return {};
}

// Copies the files of the row at position into a new folder, saves the current configuration there
// and lists the result as a new row. The recorder data is not copied; the new row refers to the
// given dataDirectory.
bool CVDBList::AddUserVdb(VdbPosition position, const std::string& newDirectory, const std::string& name,
                          const std::string& dataDirectory, const std::string& description,
                          const std::string& identifier)
{
    m_declined = false;
    m_reported = !m_root->IsStoreLeft();
    if (!m_root->HoldsStore()) {
        return false;
    }
    const std::string notSaved = "The VDB configuration was not saved as \"" + name + "\".";
    if (!CheckStoreFiles(notSaved)) {
        return false;
    }
    // Each row keeps an identifier and a folder of its own.
    const std::string directory = FolderText(newDirectory);
    // The identifier is what gets looked up by FindByName. The folder is compared with those of
    // all rows through SameFolders, on its normalised text, so that two rows cannot share one
    // folder.
    if (!Find(position) || directory.empty() || FindByName(identifier) ||
        std::any_of(m_rows.begin(), m_rows.end(),
                    [&](const CVdbInfo& row) { return SameFolders(row.directory, directory); })) {
        ErrorBox(notSaved + "\nThe folder \"" + newDirectory +
                 "\" is no new folder of its own inside the database store, the identifier \"" + identifier +
                 "\" is taken, or the VDB is no longer listed.");
        return false;
    }
    CStoreAddition addition(*m_common, m_root->GetDbStoreDirectory(), {directory},
                            FoldersToMake({directory}));
    const auto fail = [&] {
        addition.Undo();
        return false;
    };
    if (!addition.Begin(notSaved)) {
        return fail();
    }
    // The copy goes first, so that the configuration saved next is not overwritten by the older
    // files of the source row.
    if (!CopyDirectory(position, directory)) {
        ErrorBox(notSaved + "\nUnable to copy the files of \"" + position->directory + "\" into \"" +
                 directory + "\"");
        return fail();
    }
    {
        // Has to exist before SaveConfiguration runs in order to collect its failures. If none was
        // noted, the general text naming the folder is shown instead.
        CSaveFailures failures;
        if (!m_root->GetVdb()->SaveConfiguration(directory)) {
            const std::string failed = failures.Take();
            ErrorBox(
                notSaved + "\n" +
                (failed.empty() ? "Unable to save the configuration into \"" + directory + "\"" : failed));
            return fail();
        }
    }
    CVdbInfo& row = m_rows.emplace_back();
    row.name = name;
    row.directory = directory;
    row.dataDirectory = dataDirectory;
    row.description = description;
    row.origin = "USER";
    row.identifier = identifier;
    if (!ListNewRow(notSaved)) {
        return fail();
    }
    // From here on the row in the written list keeps the folder, so its journal note can go.
    addition.End();
    m_reported = false;
    return true;
}

// Copies nothing: it adds up files, folders and sizes of the subfolders named 00 to 99 directly
// below directory. Missing ones are skipped. If a scan fails it returns false, and the outputs
// hold the sums of the folders scanned before it.
bool CVDBList::CopyHourRange(const std::string& directory, std::int64_t& files, std::int64_t& directories,
                             std::uint64_t& bytes, std::uint64_t clusterBytes, std::uint64_t& allocatedBytes)
{
    // Cleared here because the loop only adds, so values left in the caller's variables cannot
    // leak into the sums.
    files = 0;
    directories = 0;
    bytes = 0;
    allocatedBytes = 0;
    CWaitProgress busy(m_root->GetUserInterface());
    for (int level = 0; level < 100; ++level) {
        const std::string name = StringFormat("%02d", level);
        if (!m_common->SubdirectoryExists(name, directory)) {
            continue;
        }
        DIRECTORY_SCAN scan;
        if (!ScanDirectory(fs::path(RemoveTrailingSeparators(directory)) / name, scan, clusterBytes)) {
            return false;
        }
        files += scan.files;
        directories += scan.folders;
        bytes += scan.bytes;
        allocatedBytes += scan.allocatedBytes;
    }
    return true;
}

// Shows no message; the caller tells the failure. position is read unchecked, so it must refer to
// a listed row.
bool CVDBList::CopyDirectory(VdbPosition position, const std::string& destination)
{
    const std::string from = FolderText(position->directory);
    if (from.empty()) {
        return false;
    }
    const std::optional<std::string> to = WritablePlace(*m_root, destination);
    return to && CZnrCommon::CopyVdbFiles(from, *to);
}

bool CVDBList::CopyRecorderFiles(VdbPosition position, const std::string& destination)
{
    return CopyRecorderFiles(position, destination, {});
}

// Copies the VDB's files and, from the data folder, just vdrconfig.txt and vdrexport.txt; the
// minutes are left to CopyMinutes. It goes on after a file that fails, so the result is false if
// any failed, and onUnwritten, which may be empty, hears of them.
bool CVDBList::CopyRecorderFiles(VdbPosition position, const std::string& destination,
                                 const PathCallback& onUnwritten)
{
    // A relative place would put the loose files in the working folder.
    const std::optional<std::string> place = WritablePlace(*m_root, destination);
    const std::string from = FolderText(position->directory);
    if (!place || from.empty()) {
        return false;
    }
    const fs::path to = *place;
    bool copied = CZnrCommon::CopyVdbFiles(from, to.string(), onUnwritten);
    const fs::path data = FolderText(position->dataDirectory);
    for (const DirectoryEntry& entry : ListDirectory(data, [](const std::string& name) {
             return name == "vdrconfig.txt" || name == "vdrexport.txt";
         })) {
        // A link is noted and left out, without making the copy count as failed.
        if (entry.link) {
            CSkippedLinks::Note(data / entry.name);
        } else if (!entry.directory) {
            std::error_code error;
            if (!CZnrCommon::CopyWritable(data / entry.name, to / entry.name, error)) {
                copied = false;
                if (onUnwritten) {
                    // Path, line break, cause: CopyConfigFiles splits the text at that break.
                    onUnwritten((to / entry.name).string() + "\n" + error.message());
                }
            }
        }
    }
    return copied;
}

// The IVdb argument is not used. A VDB that is not listed or a place that may not be written gives
// a plain false; later failures are also noted in CSaveFailures for the caller to show.
bool CVDBList::CopyConfigFiles(VdbPosition position, IVdb*, const std::string& destination)
{
    const std::optional<std::string> place =
        m_loaded && Find(position) ? WritablePlace(*m_root, destination) : std::nullopt;
    if (!place) {
        return false;
    }
    // Copied beside its place and put there whole: a copy that fails leaves an earlier configuration as
    // it was and nothing of its own, not even the folders made for it.
    const fs::path target = fs::path(RemoveTrailingSeparators(*place));
    CStagedFolder staged(target);
    std::string failure;
    std::string why;
    if (!staged.Make(why)) {
        failure = target.string() + "\n" + why;
    } else {
        // The first file that could not be written is named where it was to go.
        const auto note = [&](const std::string& unwritten) {
            // Turns a path in the work folder into its final one: with work folder /o/w and target
            // /o/cfg, /o/w/sub/a.txt becomes /o/cfg/sub/a.txt. A relative path of "." means the
            // work folder itself, and so the target. Later failures are ignored.
            const std::size_t cause = unwritten.find('\n');
            const fs::path inside = fs::path(unwritten.substr(0, cause)).lexically_relative(staged.Work());
            if (failure.empty() && cause != std::string::npos) {
                failure = (inside == "." ? target : target / inside).string() + unwritten.substr(cause);
            }
        };
        // The earlier configuration is replaced only after every file was copied; a single failure
        // skips FinishReplacing.
        if (CopyRecorderFiles(position, staged.Work().string(), note) && staged.FinishReplacing(why)) {
            return true;
        }
        if (failure.empty()) {
            failure = target.string() + "\n" + why;
        }
    }
    // Each way to this point has put a line break into failure, so the split finds one.
    const std::size_t cause = failure.find('\n');
    CSaveFailures::Note("Unable to save \"" + failure.substr(0, cause) + "\"" + failure.substr(cause));
    return false;
}

// Does the whole export, not just the space check: it checks the place, asks the user, copies the
// range and puts the folder in place. After false, m_declined means the user said no, and
// m_reported still false means no box was shown and the caller has to tell.
bool CVDBList::CheckDiskSpace(VdbPosition position, IVdb* vdb, CTimeValue first, CTimeValue last,
                              const std::string& destination)
{
    m_declined = false;
    m_reported = false;
    CTimeIndexTable* table = vdb ? vdb->GetTimeTable() : nullptr;
    if (!m_loaded || !table || !Find(position)) {
        return false;
    }
    // Nothing is asked where nothing may be written.
    const std::optional<std::string> to = WritablePlace(*m_root, destination);
    if (!to) {
        return false;
    }
    // From here every failure is told in one box that names the folder and the cause.
    m_reported = true;
    const std::string notExported = "The VDB data was not exported to \"" + *to + "\".\n";
    // An export is a folder of its own: one that is there is never mixed with another export.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(*to, ec))) {
        ErrorBox(notExported + "The folder \"" + *to + "\" already exists.");
        return false;
    }
    // Made before the free space is asked for, so that the query gets a folder that already
    // exists.
    CStagedFolder staged(*to);
    std::string cause;
    if (!staged.Make(cause)) {
        ErrorBox(notExported + "Unable to create the folder \"" + *to + "\": " + cause);
        return false;
    }
    std::uint64_t driveBytes = 0;
    std::uint64_t freeBytes = 0;
    std::uint64_t clusterBytes = 0;
    if (!m_common->GetDiskFreeSpace(staged.Work().string(), driveBytes, freeBytes, clusterBytes)) {
        ErrorBox(notExported + "Unable to get the free space of the drive of \"" + *to + "\"");
        return false;
    }
    std::uint64_t bytes = 0;
    std::int64_t files = 0;
    std::uint64_t allocated = 0;
    if (!vdb->ScanHourDirectories(first, last, bytes, files, 2048, allocated, {}, {})) {
        ErrorBox(notExported + "Unable to read the recorder data of the range in \"" + vdb->GetDirectory() +
                 "\"");
        return false;
    }
    // A copy that cannot fit is no choice to offer.
    if (bytes >= freeBytes) {
        ErrorBox(notExported + StringFormat("The range's %lld files take %.2f MB; the drive of \"%s\" has "
                                            "%.2f MB free.",
                                            static_cast<long long>(files), Megabytes(bytes), to->c_str(),
                                            Megabytes(freeBytes)));
        return false;
    }
    const std::string question = StringFormat(
        "Directory '%s' contains %lld files\nTotal files size: %.2f MB\n\nDestination drive size: %.2f "
        "MB\nDestination drive free space: %.2f MB\n\nContinue?",
        vdb->GetDirectory().c_str(), static_cast<long long>(files), Megabytes(bytes), Megabytes(driveBytes),
        Megabytes(freeBytes));
    if (AppMessageBox(question, MessageIcon::Question, MessageButtons::YesNo) != IDYES) {
        m_declined = true;
        return false;
    }
    bool copied = false;
    {
        CWaitProgress busy(m_root->GetUserInterface());
        // Copies into the work folder, so nothing stands at the final place yet if this fails.
        copied = CopyMinutes(position, table, first, last, staged.Work().string(), busy.Progress(files),
                             [&cause](const std::string& failure) {
                                 if (cause.empty()) {
                                     // Keeps the cause of the first failure: a path followed by
                                     // "Disk full" on the next line gives ": Disk full". Without a
                                     // line break, rfind gives npos, adding 1 wraps to 0, and the
                                     // whole text is used.
                                     cause = ": " + failure.substr(failure.rfind('\n') + 1);
                                 }
                             });
    }
    if (!copied) {
        ErrorBox(notExported + "Unable to copy the recorder data to \"" + *to + "\"" + cause);
        return false;
    }
    if (!staged.Finish(cause)) {
        ErrorBox(notExported + "Unable to put the copy in place as \"" + *to + "\": " + cause);
        return false;
    }
    m_reported = false;
    return true;
}

bool CVDBList::CopyHourDirectories(VdbPosition position, CTimeIndexTable* table, CTimeValue first,
                                   CTimeValue last, const std::string& destination,
                                   const ProgressCallback& callback)
{
    return CopyMinutes(position, table, first, last, destination, callback, {});
}

// Turns the two times into minute keys with the table and copies from the row's data folder. Both
// times must be found in the table. It shows no box; false may also mean an unusable source or a
// destination that may not be written.
bool CVDBList::CopyMinutes(VdbPosition position, CTimeIndexTable* table, CTimeValue first, CTimeValue last,
                           const std::string& destination, const ProgressCallback& callback,
                           const PathCallback& onUnwritten)
{
    std::uint32_t firstKey = 0;
    std::uint32_t lastKey = 0;
    if (!table || !table->LocateEntry(first, firstKey) || !table->LocateEntry(last, lastKey)) {
        return false;
    }
    const std::string from = FolderText(position->dataDirectory);
    if (from.empty()) {
        return false;
    }
    const std::optional<std::string> to = WritablePlace(*m_root, destination);
    return to && m_common->CopyHourDirectories(from, *to, firstKey, lastKey, callback, {}, onUnwritten);
}

// Copies nothing: it reports the files and folders an export of the range consists of, through
// callbacks that may both be empty. The base folder is reported before the times are looked up, so
// the caller may have received it even when the result is false.
bool CVDBList::CopyHourTree(VdbPosition position, CTimeIndexTable* table, CTimeValue first, CTimeValue last,
                            const std::string& dataDirectory, const PathCallback& onFile,
                            const PathCallback& onDirectory)
{
    const fs::path base = FolderText(dataDirectory.empty() ? position->dataDirectory : dataDirectory);
    if (onDirectory) {
        onDirectory(base.string());
    }
    std::uint32_t firstKey = 0;
    std::uint32_t lastKey = 0;
    if (!table || !table->LocateEntry(first, firstKey) || !table->LocateEntry(last, lastKey)) {
        return false;
    }
    std::set<std::string> reported;
    for (const std::uint32_t key : ListMinuteKeys(base, firstKey, lastKey)) {
        const std::string minute = RemoveTrailingSeparators(MinuteDirectoryPath(key));
        // Cuts the minute's path at each of its four levels: "01/02/03/04" gives "01", "01/02",
        // "01/02/03" and the whole, so parents are reported before children. reported keeps a
        // level shared by several minutes from being told twice.
        for (const std::size_t length : {2, 5, 8, 11}) {
            const std::string level = minute.substr(0, length);
            std::error_code ec;
            if (!reported.contains(level) && fs::is_directory(base / level, ec)) {
                reported.insert(level);
                if (onDirectory) {
                    onDirectory((base / level).string());
                }
            }
        }
        for (const CZnrCommon::Entry& entry : CZnrCommon::EntriesOrNone(base / minute)) {
            if (!CZnrCommon::SkipLink(entry, base / minute) && entry.file && onFile) {
                onFile((base / minute / entry.name).string());
            }
        }
    }
    // The second pass covers what lies beside the minute tree: loose files and folders of other
    // names. Minute folders are left out here, or those outside the range would be reported too.
    for (const CZnrCommon::Entry& entry : CZnrCommon::EntriesOrNone(base)) {
        if (CZnrCommon::SkipLink(entry, base)) {
            continue;
        }
        if (entry.file && onFile) {
            onFile((base / entry.name).string());
        } else if (entry.directory && IsOwnFolderName(entry.name)) {
            m_common->ForEachFile((base / entry.name).string(), onFile, onDirectory, false);
        }
    }
    return true;
}
