/*
 * Removes a VDB from the list and its folders from disk, in an order that lets an interrupted
 * deletion be recognised and finished later. DeleteVdb plans the folders, lets Unlist note them
 * and take the row out, then empties them and removes the VDB's own folder last. When the list
 * cannot be written first, a mark file in that folder stands in for the note. RemoveUnfinished
 * retries the noted folders. Rows, list file and note have to agree, so a failed step puts the row
 * back.
 */
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "platform/crlf_text_file.h"
#include "platform/message_box.h"
#include "platform/scan_directory.h"
#include "platform/stored_path.h"
#include "root/unfinished_folders.h"
#include "root/vdb_list.h"
#include "root/wait_progress.h"
#include "root/znr_common.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <list>

namespace fs = std::filesystem;

// Names the first thing still in the folder for an error message. Plain directories are passed
// over, since they remain only because of what they hold; a link to a directory counts as an
// entry. The mark is skipped because it is kept on purpose.
std::string CVDBList::LeftBehind(const fs::path& folder)
{
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if ((!it->is_directory(ec) || it->is_symlink(ec)) && it->path() != folder / kPartlyDeletedName) {
            return "\"" + it->path().string() + "\"";
        }
    }
    return "the folder";
}

bool CVDBList::IsPartlyDeleted(const std::string& directory)
{
    std::error_code ec;
    // An empty directory would turn the mark into a path relative to the working folder. The
    // status is taken without following links, so a link of that name is no mark.
    return !directory.empty() &&
           fs::is_regular_file(fs::symlink_status(fs::path(directory) / kPartlyDeletedName, ec));
}

bool CVDBList::DeleteVdb(const std::string& identifier, bool deleteData)
{
    // Has to come before the row is looked up: taking hold of the store can read the list again,
    // which would leave an earlier position dangling.
    if (!m_root->HoldsStore()) {
        return false;
    }
    const VdbPosition position = FindByName(identifier);
    if (!position) {
        return false;
    }
    const DataDeletion rule = GetDataDeletion(position);
    if (deleteData && rule == DataDeletion::Never) {
        ErrorBox("The recorder data in \"" + position->dataDirectory + "\" is not deleted.\n" +
                 kDataKeptReason);
        return false;
    }
    const Deletion deletion = PlanDeletion(position, rule == DataDeletion::WithVdb ||
                                                         (deleteData && rule == DataDeletion::WhenAsked));
    const std::string notDeleted = "The VDB \"" + position->name + "\" was not deleted.\n";
    if (const std::string refused = StoreFileRefusal(); !refused.empty()) {
        ErrorBox(notDeleted + refused);
        return false;
    }
    // Splicing needs an iterator, so the row is found again by its address. Splicing moves the
    // node without copying it, so position stays valid while the row is in the taken list.
    const auto at =
        std::find_if(m_rows.begin(), m_rows.end(), [&](const CVdbInfo& row) { return &row == position; });
    // Taken before Unlist, because afterwards the iterator belongs to the other list and no longer
    // tells the row's old place.
    const auto next = std::next(at);
    std::list<CVdbInfo> taken;
    std::string failure;
    // A delete that can be noted first leaves a next start that finds the VDB gone; one that cannot,
    // as on a full store, still frees the space and marks the folder as partly deleted on the way.
    bool unlisted = Unlist(taken, at, deletion.removed, failure);
    // Without a folder of its own to carry the mark, nothing would record a half-done deletion, so
    // nothing is removed.
    if (!unlisted && !deletion.own) {
        ErrorBox(notDeleted + failure);
        return false;
    }
    if (!unlisted && !MarkPartlyDeleted(*deletion.own, notDeleted + failure + "\n")) {
        return false;
    }
    const bool emptied = RemoveContents(deletion);
    // The second attempt can succeed where the first failed, as the removed files may have freed
    // the space the write needs.
    if (emptied && !unlisted) {
        unlisted = Unlist(taken, at, deletion.removed, failure);
    }
    CUnfinishedFolders unfinished(m_root->GetDbStoreDirectory());
    if (emptied && unlisted) {
        // The folder goes last, together with any mark. If that fails the note stays for
        // RemoveUnfinished, and the VDB still counts as deleted.
        if (!deletion.own || DeleteWithProgress(*deletion.own, false)) {
            unfinished.Forget(deletion.removed);
        }
        m_root->NotifyVdbDeleted();
        return true;
    }
    // A folder that lost some files and kept others comes back as the partly deleted VDB it is.
    if (unlisted) {
        if (deletion.own) {
            MarkPartlyDeleted(*deletion.own, notDeleted);
        }
        m_rows.splice(next, taken);
        // The note is dropped only once the list file holds the row again.
        if (WriteFile(failure)) {
            unfinished.Forget(deletion.removed);
        }
    } else if (emptied) {
        ErrorBox("The VDB \"" + position->name + "\" was partly deleted: its files were removed, but it " +
                 "stays in the list; Delete removes the rest.\n" + failure);
    }
    return false;
}

// Decides which folders go. With directory "/db/a" and data in "/db/a/rec", keeping the data
// leaves both fields unset and only the row goes; deleting it sets own alone, which covers the
// data. Data elsewhere gets its own entry, and is listed in removed only when it lies in the
// store.
CVDBList::Deletion CVDBList::PlanDeletion(VdbPosition position, bool withData) const
{
    Deletion deletion;
    const std::optional<fs::path> own = StorePath(position->directory);
    const std::optional<fs::path> data = Normalised(position->dataDirectory);
    // Recorder data that stays keeps the folder that holds it.
    const bool dataInOwn = own && data && IsWithin(*data, *own);
    if (own && (withData || !dataInOwn)) {
        deletion.own = own;
        deletion.removed.push_back(own->string());
    }
    if (withData && data && !dataInOwn) {
        deletion.data = data;
        deletion.dataInStore = StorePath(position->dataDirectory).has_value();
        if (deletion.dataInStore) {
            deletion.removed.push_back(data->string());
        }
    }
    return deletion;
}

// Notes the folders before writing the list without the row, so that a stop between the two leaves
// no folder that neither names. A failed write undoes both steps and returns the row to its old
// place.
bool CVDBList::Unlist(std::list<CVdbInfo>& taken, std::list<CVdbInfo>::iterator at,
                      const std::vector<std::string>& removed, std::string& failure)
{
    CUnfinishedFolders unfinished(m_root->GetDbStoreDirectory());
    if (!unfinished.Note(removed, failure)) {
        return false;
    }
    const auto next = std::next(at);
    taken.splice(taken.begin(), m_rows, at);
    if (WriteFile(failure)) {
        return true;
    }
    m_rows.splice(next, taken);
    unfinished.Forget(removed);
    return false;
}

bool CVDBList::MarkPartlyDeleted(const fs::path& folder, const std::string& notDeleted)
{
    std::error_code ec;
    const fs::path mark = folder / kPartlyDeletedName;
    const fs::file_status status = fs::symlink_status(mark, ec);
    // An existing mark is enough, and a folder that is missing or is a link needs none.
    if (fs::is_regular_file(status) || !fs::is_directory(fs::symlink_status(folder, ec))) {
        return true;
    }
    CCrLfTextFile file;
    // Whatever else bears the mark's name, a link included, is not overwritten. The failure text
    // is then empty, which selects the "is no file" wording below.
    if (!fs::exists(status) && file.Create(mark) && file.Close()) {
        return true;
    }
    ErrorBox(notDeleted + "Unable to mark \"" + folder.string() + "\" as partly deleted: " +
             (file.GetFailure().empty() ? "\"" + mark.string() + "\" is no file" : file.GetFailure()));
    return false;
}

bool CVDBList::RemoveContents(const Deletion& deletion)
{
    CWaitProgress busy(m_root->GetUserInterface());
    bool gone = !deletion.own || DeleteWithProgress(*deletion.own, true);
    // Separate data is touched only after the own folder is emptied. In the store its whole tree
    // goes; outside, only the minute directories do.
    if (gone && deletion.data) {
        gone = deletion.dataInStore ? DeleteWithProgress(*deletion.data, false)
                                    : DeleteMinuteDirectories(*deletion.data);
    }
    return gone;
}

// A folder that is already gone counts as deleted, so a repeated Delete can get past it. With
// keepMark the folder and its mark stay and the other entries go one by one.
bool CVDBList::DeleteWithProgress(const fs::path& folder, bool keepMark)
{
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder, ec))) {
        return true;
    }
    DIRECTORY_SCAN scan;
    ScanDirectory(folder, scan, 1024);
    IZnrUserInterface* ui = m_root->GetUserInterface();
    if (ui) {
        // The bar takes an int, so larger file counts are clamped.
        ui->BeginProgress(0, int(std::min<std::int64_t>(scan.files, INT32_MAX)), {}, {});
    }
    const ProgressCallback progress = ui ? ui->GetProgressCallback() : ProgressCallback();
    std::int64_t deleted = 0;
    const PathCallback counted = [&](const std::string&) {
        if (progress) {
            progress(++deleted);
        }
    };
    bool removed = !keepMark && m_common->DeleteTree(folder.string(), counted);
    if (keepMark) {
        const auto entries = CZnrCommon::Entries(folder);
        removed = entries.has_value();
        for (const CZnrCommon::Entry& entry : entries.value_or(std::vector<CZnrCommon::Entry>{})) {
            const fs::path path = folder / entry.name;
            if (entry.name != kPartlyDeletedName) {
                // The deletion stands left of "&& removed", so one failure is remembered without
                // stopping the remaining entries.
                removed = (entry.directory ? m_common->DeleteTree(path.string(), counted)
                                           : (fs::remove(path, ec) && (counted(path.string()), true))) &&
                          removed;
            }
        }
    }
    if (ui) {
        ui->EndProgress();
    }
    if (!removed) {
        ErrorBox("Unable to delete \"" + folder.string() + "\": " + LeftBehind(folder) +
                 " could not be removed, so the VDB stays in the list.");
    }
    return removed;
}

bool CVDBList::DeleteMinuteDirectories(const fs::path& dataDirectory)
{
    if (!ReachedWithoutLinks(dataDirectory)) {
        ErrorBox("Unable to delete the recorder data in \"" + dataDirectory.string() +
                 "\": " + kDataKeptReason);
        return false;
    }
    for (const CZnrCommon::Entry& entry : CZnrCommon::EntriesOrNone(dataDirectory)) {
        // Other files and folders, and the data directory itself, stay. The first failure ends the
        // loop.
        if (entry.directory && CZnrCommon::IsMinuteLevelName(entry.name) &&
            !DeleteWithProgress(dataDirectory / entry.name, false)) {
            return false;
        }
    }
    return true;
}

void CVDBList::RemoveUnfinished()
{
    CUnfinishedFolders unfinished(m_root->GetDbStoreDirectory());
    std::vector<std::string> ended;
    for (const std::string& text : unfinished.Read()) {
        const std::optional<fs::path> folder = StorePath(text);
        std::error_code ec;
        // The tests run in order, so a tree is deleted only if its text still gives a store path,
        // no row names it and it exists. A failed deletion keeps the note for another try.
        if (!folder || IsNamedByOtherRow(nullptr, *folder) || !fs::exists(fs::symlink_status(*folder, ec)) ||
            m_common->DeleteTree(folder->string(), {})) {
            ended.push_back(text);
        }
    }
    unfinished.Forget(ended);
}
