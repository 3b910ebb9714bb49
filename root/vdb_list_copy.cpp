#include "core/directory_text.h"
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "events/minute_directory.h"
#include "events/time_index_table.h"
#include "platform/directory_listing.h"
#include "platform/message_box.h"
#include "platform/scan_directory.h"
#include "root/vdb_list.h"
#include "root/wait_progress.h"
#include "root/znr_common.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What an operation is about to fill, noted before it starts, so that a failure takes away what the
// operation added there and nothing else: a directory that is yet to be made goes whole (from its
// first missing parent on), one that exists loses only the entries that were not there before.
class CAddedFiles
{
public:
    void Watch(const std::string& directory)
    {
        Watched watched;
        watched.directory = RemoveTrailingSeparators(directory);
        std::error_code ec;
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

    void Remove(IZnrCommon& common) const
    {
        for (const Watched& watched : m_watched) {
            std::error_code ec;
            if (!watched.existed) {
                if (fs::exists(fs::symlink_status(watched.directory, ec))) {
                    common.DeleteTree(watched.directory.string(), {});
                }
                continue;
            }
            for (const CZnrCommon::Entry& entry : CZnrCommon::EntriesOrNone(watched.directory)) {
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
    struct Watched
    {
        fs::path directory;
        bool existed = false;
        std::set<std::string> names;
    };
    std::vector<Watched> m_watched;
};

bool SameDirectory(const std::string& a, const std::string& b)
{
    return RemoveTrailingSeparators(a) == RemoveTrailingSeparators(b);
}

bool IsOwnFolderName(const std::string& name)
{
    return !name.starts_with('.') && !CZnrCommon::IsMinuteLevelName(name);
}

long long Kilobytes(std::uint64_t bytes)
{
    return static_cast<long long>(bytes / 1024);
}

double Megabytes(std::uint64_t bytes)
{
    return double(bytes) / 1048576.0;
}

} // namespace

bool CVDBList::ImportRecorderData(const std::string& name, const std::string& description,
                                  const std::string& source, const std::string& destination,
                                  const std::string& vdbDirectory, std::uint32_t firstKey,
                                  std::uint32_t lastKey, bool copy, bool inherit)
{
    m_declined = false;
    if (!m_loaded) {
        return false;
    }
    std::uint64_t driveBytes = 0;
    std::uint64_t freeBytes = 0;
    std::uint64_t clusterBytes = 0;
    if (!m_common->GetDiskFreeSpace(destination, driveBytes, freeBytes, clusterBytes)) {
        ErrorBox("Unable to get the free space of the drive of \"" + destination + "\"");
        return false;
    }
    CAddedFiles added;
    added.Watch(vdbDirectory);
    if (copy) {
        added.Watch(destination);
    }
    const auto fail = [&] {
        added.Remove(*m_common);
        return false;
    };
    if (!m_common->CreateDirectoryTree(vdbDirectory)) {
        ErrorBox("Unable to create the VDB directory \"" + vdbDirectory + "\"");
        return fail();
    }
    if (copy && !CopyRecorderData(source, destination, firstKey, lastKey, driveBytes, freeBytes)) {
        return fail();
    }
    CVdbInfo row;
    row.name = name;
    row.directory = vdbDirectory;
    row.dataDirectory = copy ? destination : source;
    row.description = description;
    row.origin = copy ? "VDB" : "USER";
    if (!m_common->MakeGuidText(row.identifier)) {
        ErrorBox("Unable to make an identifier for the VDB \"" + name + "\"");
        return fail();
    }
    m_rows.push_back(row);
    const VdbPosition position = &m_rows.back();
    IVdb* vdb = m_root->GetVdb();
    vdb->Close();
    vdb->SetIdentity(row.directory, row.dataDirectory, name, description, inherit, row.identifier);
    if (CTimeIndexTable* table = vdb->GetTimeTable()) {
        table->SetLimitA(firstKey);
        table->SetLimitB(lastKey);
    }
    m_root->PrepareVdbConfig();
    // An import that found nothing to play was shown by the VDB; no half-made VDB stays listed.
    if (!vdb->Import()) {
        vdb->Close();
        RemoveRow(position);
        return fail();
    }
    Write();
    m_root->NotifyVdbAdded();
    return true;
}

bool CVDBList::CopyRecorderData(const std::string& source, const std::string& destination,
                                std::uint32_t firstKey, std::uint32_t lastKey, std::uint64_t driveBytes,
                                std::uint64_t freeBytes)
{
    IZnrUserInterface* ui = m_root->GetUserInterface();
    std::uint64_t bytes = 0;
    std::int64_t files = 0;
    bool counted = false;
    {
        CWaitProgress busy(ui);
        counted = m_common->CountHourDirectories(source, firstKey, lastKey, bytes, files, busy.Progress(0));
    }
    if (!counted) {
        ErrorBox(StringFormat("Unable to read the recorder data of minutes %08u to %08u in \"%s\"", firstKey,
                              lastKey, source.c_str()));
        return false;
    }
    if (bytes >= freeBytes &&
        AppMessageBox(
            StringFormat("Insufficient disk space.\nDirectory '%s' contains %lld files\nTotal files "
                         "size is %lld Kb\nDestination drive size: %lld Kb\nDestination drive free "
                         "space: %lld Kb\n\nContinue?",
                         source.c_str(), static_cast<long long>(files), Kilobytes(bytes),
                         Kilobytes(driveBytes), Kilobytes(freeBytes)),
            MessageIcon::None, MessageButtons::YesNo) != IDYES) {
        m_declined = true;
        return false;
    }
    bool copied = false;
    {
        CWaitProgress busy(ui);
        copied = m_common->CopyHourDirectories(source, destination, firstKey, lastKey, busy.Progress(files));
    }
    if (!copied) {
        ErrorBox("Unable to copy the recorder data from \"" + source + "\" to \"" + destination + "\"");
    }
    return copied;
}

void CVDBList::RemoveRow(VdbPosition position)
{
    m_rows.remove_if([&](const CVdbInfo& row) { return &row == position; });
}

bool CVDBList::AddUserVdb(VdbPosition position, const std::string& newDirectory, const std::string& name,
                          const std::string& dataDirectory, const std::string& description,
                          const std::string& identifier)
{
    if (!m_loaded || !Find(position)) {
        return false;
    }
    CAddedFiles added;
    added.Watch(newDirectory);
    if (!CopyDirectory(position, newDirectory) || !m_root->GetVdb()->SaveConfiguration(newDirectory)) {
        added.Remove(*m_common);
        return false;
    }
    CVdbInfo& row = m_rows.emplace_back();
    row.name = name;
    row.directory = newDirectory;
    row.dataDirectory = dataDirectory;
    row.description = description;
    row.origin = "USER";
    row.identifier = identifier;
    Write();
    return true;
}

bool CVDBList::DeleteVdb(const std::string& identifier, bool deleteData)
{
    const VdbPosition position = FindByName(identifier);
    if (!position) {
        return false;
    }
    const CVdbInfo row = *position;
    // The user's choice alone decides about recorder data, whatever the row's origin.
    const bool withData = deleteData;
    {
        CWaitProgress busy(m_root->GetUserInterface());
        if (SameDirectory(row.directory, row.dataDirectory)) {
            if (withData) {
                DeleteWithProgress(row.directory);
            }
        } else {
            DeleteWithProgress(row.directory);
            if (withData && IsStoreDirectory(row.dataDirectory)) {
                DeleteWithProgress(row.dataDirectory);
            } else if (withData && row.origin == "VDB") {
                DeleteMinuteDirectories(row.dataDirectory);
            }
        }
        RemoveRow(position);
    }
    Write();
    m_root->NotifyVdbDeleted();
    return true;
}

void CVDBList::DeleteWithProgress(const std::string& directory)
{
    if (!IsStoreDirectory(directory)) {
        return;
    }
    DIRECTORY_SCAN scan;
    ScanDirectory(fs::path(RemoveTrailingSeparators(directory)), scan, 1024);
    IZnrUserInterface* ui = m_root->GetUserInterface();
    if (ui) {
        ui->BeginProgress(0, int(std::min<std::int64_t>(scan.files, INT32_MAX)), {}, {});
    }
    const ProgressCallback progress = ui ? ui->GetProgressCallback() : ProgressCallback();
    std::int64_t deleted = 0;
    DeleteVdbDirectory(directory, [&](const std::string&) {
        if (progress) {
            progress(++deleted);
        }
    });
    if (ui) {
        ui->EndProgress();
    }
}

// Outside the store only the minute folders are the program's: the rest of the folder is the user's.
void CVDBList::DeleteMinuteDirectories(const std::string& dataDirectory)
{
    const fs::path base(RemoveTrailingSeparators(dataDirectory));
    if (!base.is_absolute()) {
        return;
    }
    for (const CZnrCommon::Entry& entry : CZnrCommon::EntriesOrNone(base)) {
        if (entry.directory && CZnrCommon::IsMinuteLevelName(entry.name)) {
            m_common->DeleteTree((base / entry.name).string(), {});
        }
    }
}

bool CVDBList::CopyHourRange(const std::string& directory, std::int64_t& files, std::int64_t& directories,
                             std::uint64_t& bytes, std::uint64_t clusterBytes, std::uint64_t& allocatedBytes)
{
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

bool CVDBList::CopyDirectory(VdbPosition position, const std::string& destination)
{
    return CZnrCommon::CopyVdbFiles(position->directory, destination);
}

bool CVDBList::CopyRecorderFiles(VdbPosition position, const std::string& destination)
{
    bool copied = CopyDirectory(position, destination);
    const fs::path data(RemoveTrailingSeparators(position->dataDirectory));
    for (const DirectoryEntry& entry : ListDirectory(data, [](const std::string& name) {
             return name == "vdrconfig.txt" || name == "vdrexport.txt";
         })) {
        if (!entry.directory) {
            copied = CZnrCommon::CopyWritable(data / entry.name,
                                              fs::path(RemoveTrailingSeparators(destination)) / entry.name) &&
                     copied;
        }
    }
    return copied;
}

bool CVDBList::CopyConfigFiles(VdbPosition position, IVdb*, const std::string& destination)
{
    return m_loaded && Find(position) && CopyRecorderFiles(position, destination);
}

bool CVDBList::CheckDiskSpace(VdbPosition position, IVdb* vdb, CTimeValue first, CTimeValue last,
                              const std::string& destination)
{
    m_declined = false;
    CTimeIndexTable* table = vdb ? vdb->GetTimeTable() : nullptr;
    if (!m_loaded || !table || !Find(position)) {
        return false;
    }
    std::uint64_t driveBytes = 0;
    std::uint64_t freeBytes = 0;
    std::uint64_t clusterBytes = 0;
    if (!m_common->GetDiskFreeSpace(destination, driveBytes, freeBytes, clusterBytes)) {
        return false;
    }
    std::uint64_t bytes = 0;
    std::int64_t files = 0;
    std::uint64_t allocated = 0;
    if (!vdb->ScanHourDirectories(first, last, bytes, files, 2048, allocated, {}, {})) {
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
    CWaitProgress busy(m_root->GetUserInterface());
    const bool copied = CopyHourDirectories(position, table, first, last, destination, busy.Progress(files));
    if (!copied) {
        ErrorBox("Unable to copy the recorder data to \"" + destination + "\"");
    }
    return copied;
}

bool CVDBList::CopyHourDirectories(VdbPosition position, CTimeIndexTable* table, CTimeValue first,
                                   CTimeValue last, const std::string& destination,
                                   const ProgressCallback& callback)
{
    std::uint32_t firstKey = 0;
    std::uint32_t lastKey = 0;
    if (!table || !table->LocateEntry(first, firstKey) || !table->LocateEntry(last, lastKey)) {
        return false;
    }
    return m_common->CopyHourDirectories(position->dataDirectory, destination, firstKey, lastKey, callback);
}

bool CVDBList::CopyHourTree(VdbPosition position, CTimeIndexTable* table, CTimeValue first, CTimeValue last,
                            const std::string& dataDirectory, const PathCallback& onFile,
                            const PathCallback& onDirectory)
{
    const fs::path base(
        RemoveTrailingSeparators(dataDirectory.empty() ? position->dataDirectory : dataDirectory));
    if (onDirectory) {
        onDirectory(base.string());
    }
    std::uint32_t firstKey = 0;
    std::uint32_t lastKey = 0;
    if (!table || !table->LocateEntry(first, firstKey) || !table->LocateEntry(last, lastKey)) {
        return false;
    }
    std::set<std::string> reported;
    for (std::uint64_t key = firstKey; key <= lastKey; ++key) {
        const std::string minute = RemoveTrailingSeparators(MinuteDirectoryPath(std::uint32_t(key)));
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
            if (entry.file && onFile) {
                onFile((base / minute / entry.name).string());
            }
        }
    }
    for (const CZnrCommon::Entry& entry : CZnrCommon::EntriesOrNone(base)) {
        if (entry.file && onFile) {
            onFile((base / entry.name).string());
        } else if (entry.directory && IsOwnFolderName(entry.name)) {
            m_common->ForEachFile((base / entry.name).string(), onFile, onDirectory, false);
        }
    }
    return true;
}
