/*
 * Lists, counts, copies and deletes folder trees, and answers smaller questions about paths, disk
 * space and GUID texts. The walks load a folder through Entries, sorted and with links told apart,
 * before they act on it, and go down by recursion. Copying, counting and visiting pass links to
 * SkipLink, while deletion removes the link itself. Counts are added to the caller's variables, so
 * these need a start value; causes of failure travel in errno or as a path and message handed to a
 * callback.
 */
#include "root/znr_common.h"

#include "core/directory_text.h"
#include "core/text_utils.h"
#include "events/minute_directory.h"
#include "platform/disk_space.h"
#include "platform/file_copy.h"
#include "platform/skipped_links.h"

#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fnmatch.h>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Keeps the copying, counting and visiting walks out of folders whose name starts with a dot;
// files with such names are still handled.
bool IsWalked(const CZnrCommon::Entry& entry)
{
    return entry.directory && !entry.name.starts_with('.');
}

std::string Trimmed(std::string text)
{
    return TrimString(text);
}

// The text without white space at its ends and without trailing separators, as the existence tests
// take a name.
std::string CleanDirectoryText(const std::string& path)
{
    std::string text = Trimmed(path);
    while (!text.empty() && (text.back() == '/' || text.back() == '\\')) {
        text.pop_back();
    }
    return text;
}

// The folder an operation acts on: exactly the text it was given, less trailing separators. Paths are
// normalised once where they are read (platform/stored_path.h); trimming here again would act on
// another folder than the one that was checked.
fs::path Folder(const std::string& path)
{
    return fs::path(RemoveTrailingSeparators(path));
}

fs::path Joined(const std::string& directory, const std::string& name)
{
    return fs::path(CleanDirectoryText(directory)) / Trimmed(name);
}

// Whether an absolute path names something of the kind, with errno telling why not.
bool Exists(const fs::path& path, bool directory)
{
    if (path.empty() || !path.is_absolute()) {
        errno = path.empty() ? ENOENT : EINVAL;
        return false;
    }
    std::error_code ec;
    // status follows links, so here a link to a folder counts as a folder, unlike in Entries.
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        errno = ENOENT;
        return false;
    }
    // With `directory` false, whatever exists and is not a folder passes, devices and pipes
    // included.
    if (fs::is_directory(status) != directory) {
        errno = EEXIST;
        return false;
    }
    return true;
}

// Space a file takes when stored in whole clusters. With 4096-byte clusters, 5000 gives (5000 +
// 4095) / 4096 = 2 clusters, so 8192; 4096 stays 4096 and 0 stays 0. The cluster size must not be
// zero.
std::uint64_t RoundUp(std::uint64_t size, std::uint64_t cluster)
{
    return (size + cluster - 1) / cluster * cluster;
}

// The system's cause when the file cannot be read to its end; 0 when it can.
int ReadError(const fs::path& path)
{
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                                  &std::fclose);
    if (!file) {
        return errno;
    }
    char buffer[65536];
    // A short block is either the end or an error, and ferror tells which. A file of exactly 65536
    // bytes takes a second read, which returns 0.
    while (std::fread(buffer, 1, sizeof buffer, file.get()) == sizeof buffer) {
    }
    return std::ferror(file.get()) ? errno : 0;
}

// A copy that failed because its source does not read is left out whole and named; any other failure
// is the target's, and fails the copy.
bool LeaveOutUnreadable(const fs::path& from, const fs::path& to, const PathCallback& onUnreadable)
{
    const int error = ReadError(from);
    if (error == 0) {
        return false;
    }
    std::error_code ec;
    fs::remove(to, ec);
    if (onUnreadable) {
        onUnreadable(from.string() + "\n" + std::strerror(error));
    }
    return true;
}

void NoteUnwritten(const fs::path& to, const std::error_code& error, const PathCallback& onUnwritten)
{
    if (onUnwritten) {
        onUnwritten(to.string() + "\n" + error.message());
    }
}

bool CopyOrNote(const fs::path& from, const fs::path& to, const PathCallback& onUnwritten)
{
    std::error_code ec;
    if (CZnrCommon::CopyWritable(from, to, ec)) {
        return true;
    }
    NoteUnwritten(to, ec, onUnwritten);
    return false;
}

// Compares resolved paths component by component, so a shared name prefix does not count:
// /data/vdb2 is not inside /data/vdb, but /data/vdb/copy is, and so is /data/vdb itself.
// weakly_canonical accepts a target that does not exist yet.
bool IsInside(const fs::path& inner, const fs::path& outer)
{
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    const fs::path b = fs::weakly_canonical(outer, ec);
    const auto [stop, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    // A trailing separator gives the outer path an empty last component, as in /data/vdb/, which
    // the inner path need not have.
    return stop == b.end() || (std::next(stop) == b.end() && stop->empty());
}

} // namespace

std::optional<std::vector<CZnrCommon::Entry>> CZnrCommon::Entries(const fs::path& directory)
{
    std::error_code ec;
    fs::directory_iterator it(directory, ec);
    if (ec) {
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            return std::nullopt;
        }
        Entry entry{it->path().filename().string()};
        std::error_code statusError;
        // symlink_status looks at the entry itself. Devices, sockets and entries whose status
        // cannot be read leave all three flags false, and the copying and counting walks then pass
        // them over.
        const fs::file_status status = it->symlink_status(statusError);
        entry.directory = fs::is_directory(status);
        entry.file = fs::is_regular_file(status);
        entry.link = fs::is_symlink(status);
        if (entry.file) {
            entry.size = it->file_size(statusError);
        }
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

std::vector<CZnrCommon::Entry> CZnrCommon::EntriesOrNone(const fs::path& directory)
{
    return Entries(directory).value_or(std::vector<Entry>{});
}

bool CZnrCommon::IsMinuteLevelName(const std::string& name)
{
    // The leading :: calls the free function; without it the member would call itself without end.
    return ::IsMinuteLevelName(name);
}

bool CZnrCommon::SkipLink(const Entry& entry, const fs::path& directory)
{
    if (entry.link) {
        CSkippedLinks::Note(directory / entry.name);
    }
    return entry.link;
}

bool CZnrCommon::CopyWritable(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    return CopyWritable(from, to, ec);
}

bool CZnrCommon::CopyWritable(const fs::path& from, const fs::path& to, std::error_code& error)
{
    error = CopyWritableFile(from, to);
    return !error;
}

bool CZnrCommon::CreateDirectoryTree(const std::string& path)
{
    const fs::path directory = Folder(path);
    if (!directory.is_absolute()) {
        errno = EINVAL;
        return false;
    }
    std::error_code ec;
    fs::create_directories(directory, ec);
    std::error_code status;
    // Success is judged by the folder being there, as create_directories returns false for one
    // that already existed.
    if (fs::is_directory(directory, status)) {
        return true;
    }
    errno = ec ? ec.value() : EEXIST;
    return false;
}

bool CZnrCommon::GetDiskFreeSpace(const std::string& path, std::uint64_t& totalBytes,
                                  std::uint64_t& freeBytes, std::uint64_t& clusterBytes)
{
    DiskSpace space;
    if (!GetDiskSpace(fs::path(Trimmed(path)), space)) {
        return false;
    }
    totalBytes = space.totalBytes;
    freeBytes = space.freeBytes;
    clusterBytes = space.blockBytes;
    return true;
}

bool CZnrCommon::SubdirectoryExists(const std::string& name, const std::string& parent)
{
    return Exists(Joined(parent, name), true);
}

bool CZnrCommon::DirectoryExists(const std::string& path)
{
    return Exists(fs::path(CleanDirectoryText(path)), true);
}

bool CZnrCommon::FileExistsIn(const std::string& name, const std::string& directory)
{
    return Exists(Joined(directory, name), false);
}

bool CZnrCommon::FileExists(const std::string& path)
{
    return Exists(fs::path(CleanDirectoryText(path)), false);
}

bool CZnrCommon::MakeGuidText(std::string& text)
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull()) {
        return false;
    }
    // The third group comes in lower-case hex and the others in upper case, so comparisons with
    // text from elsewhere need to ignore case.
    text = StringFormat("%08X-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X", unsigned(id.data1),
                        unsigned(id.data2), unsigned(id.data3), id.data4[0], id.data4[1], id.data4[2],
                        id.data4[3], id.data4[4], id.data4[5], id.data4[6], id.data4[7]);
    return true;
}

bool CZnrCommon::RemoveTrailingBackslash(std::string& text)
{
    while (!text.empty() && (text.back() == '/' || text.back() == '\\')) {
        text.pop_back();
    }
    return true;
}

bool CZnrCommon::AddTrailingBackslash(std::string& text)
{
    // An empty text is refused, since a separator added to it would name the root.
    if (text.empty()) {
        return false;
    }
    if (text.back() != '/' && text.back() != '\\') {
        text += '/';
    }
    return true;
}

bool CZnrCommon::CopyTree(const std::string& source, const std::string& target,
                          const ProgressCallback& callback, std::int64_t* counter)
{
    std::int64_t own = 0;
    std::int64_t& count = counter ? *counter : own;
    return CopyFolder(Folder(source), Folder(target), callback, count, {}, OnFailure::kGoOn);
}

// `count` runs through the whole recursion, so the callback sees one rising total. With kStop a
// failure returns before the next entry is touched; with kGoOn it only shows in the result.
bool CZnrCommon::CopyFolder(const fs::path& from, const fs::path& to, const ProgressCallback& callback,
                            std::int64_t& count, const PathCallback& onUnwritten, OnFailure onFailure)
{
    // A copy into itself would never end.
    if (IsInside(to, from)) {
        errno = EINVAL;
        return false;
    }
    const auto entries = Entries(from);
    if (!entries || !CreateDirectoryTree(to.string())) {
        return false;
    }
    bool copied = true;
    for (const Entry& entry : *entries) {
        if (!copied && onFailure == OnFailure::kStop) {
            return false;
        }
        if (SkipLink(entry, from)) {
            continue;
        }
        if (entry.file) {
            // The copy stands left of && so that it still runs after an earlier failure; the other
            // way round, the first failure would skip all later files.
            copied = CopyOrNote(from / entry.name, to / entry.name, onUnwritten) && copied;
            ++count;
            if (callback) {
                callback(count);
            }
        } else if (IsWalked(entry)) {
            copied =
                CopyFolder(from / entry.name, to / entry.name, callback, count, onUnwritten, onFailure) &&
                copied;
        }
    }
    return copied;
}

// Subfolders add to the same totals. A folder that cannot be read makes the result false, yet what
// was counted elsewhere stays in them.
bool CZnrCommon::CountFiles(const std::string& directory, std::uint64_t& bytes, std::int64_t& files,
                            std::uint64_t clusterBytes, std::uint64_t& allocatedBytes,
                            const ProgressCallback& callback)
{
    const fs::path folder = Folder(directory);
    const auto entries = Entries(folder);
    if (!entries) {
        return false;
    }
    bool counted = true;
    for (const Entry& entry : *entries) {
        if (SkipLink(entry, folder)) {
            continue;
        }
        if (entry.file) {
            ++files;
            bytes += entry.size;
            // Zero means that the allocated size is not wanted, and testing it keeps RoundUp from
            // dividing by zero.
            if (clusterBytes != 0) {
                allocatedBytes += RoundUp(entry.size, clusterBytes);
            }
            if (callback) {
                callback(files);
            }
        } else if (IsWalked(entry)) {
            counted = CountFiles((folder / entry.name).string(), bytes, files, clusterBytes, allocatedBytes,
                                 callback) &&
                      counted;
        }
    }
    return counted;
}

// Tells of a folder before its contents. The list is complete before onFile is called, so a
// callback may remove its file without disturbing the walk.
bool CZnrCommon::ForEachFile(const std::string& directory, const PathCallback& onFile,
                             const PathCallback& onDirectory, bool skipFirst)
{
    const std::string folder = Folder(directory).string();
    if (!skipFirst && onDirectory) {
        onDirectory(folder);
    }
    const auto entries = Entries(folder);
    if (!entries) {
        return false;
    }
    for (const Entry& entry : *entries) {
        const std::string path = folder + "/" + entry.name;
        if (SkipLink(entry, folder)) {
            continue;
        }
        if (IsWalked(entry)) {
            ForEachFile(path, onFile, onDirectory, false);
        } else if (entry.file && onFile) {
            onFile(path);
        }
    }
    return true;
}

bool CZnrCommon::DeleteFiles(const std::string& directory, const std::string& pattern)
{
    const fs::path folder = Folder(directory);
    // fnmatch takes the dot in *.* literally and would miss names without one, such as README.
    const std::string glob = pattern == "*.*" ? "*" : pattern;
    const auto entries = Entries(folder);
    if (!entries) {
        return false;
    }
    bool found = false;
    bool deleted = true;
    for (const Entry& entry : *entries) {
        // The match ignores case. Without FNM_PERIOD a leading dot is matched by *, so dot files
        // go too, while dot folders are kept.
        if (fnmatch(glob.c_str(), entry.name.c_str(), FNM_CASEFOLD) != 0 ||
            (entry.directory && entry.name.starts_with('.'))) {
            continue;
        }
        found = true;
        std::error_code ec;
        // A matching folder goes with its contents, a link only by itself. The removal stands
        // before && so that an earlier failure does not prevent it.
        deleted = (entry.directory ? DeleteTree((folder / entry.name).string(), {})
                                   : fs::remove(folder / entry.name, ec)) &&
                  deleted;
    }
    return found && deleted;
}

bool CZnrCommon::DeleteTree(const std::string& directory, const PathCallback& callback)
{
    const fs::path folder = Folder(directory);
    std::error_code ec;
    // Refuses a relative path, which includes an empty one, and a link, because listing through it
    // would delete the contents of the folder it points to.
    if (!folder.is_absolute() || fs::is_symlink(fs::symlink_status(folder, ec))) {
        errno = EINVAL;
        return false;
    }
    const auto entries = Entries(folder);
    if (!entries) {
        return false;
    }
    for (const Entry& entry : *entries) {
        const fs::path path = folder / entry.name;
        if (entry.directory) {
            DeleteTree(path.string(), callback);
        } else if (!fs::remove(path, ec)) {
            continue;
        }
        if (callback) {
            callback(path.string());
        }
    }
    fs::remove(folder, ec);
    // remove takes only an empty folder, so anything left below keeps this one in place and shows
    // in this single test; no failure needs to be carried up.
    return !fs::exists(fs::symlink_status(folder, ec));
}

// Counts in two passes: first the files directly in the minute folders of the key range, then the
// rest of the root.
bool CZnrCommon::CountHourDirectories(const std::string& root, std::uint32_t firstKey, std::uint32_t lastKey,
                                      std::uint64_t& bytes, std::int64_t& files,
                                      const ProgressCallback& callback)
{
    if (lastKey < firstKey) {
        return false;
    }
    const fs::path base = Folder(root);
    std::int64_t minuteFiles = 0;
    for (const std::uint32_t key : ListMinuteKeys(base, firstKey, lastKey)) {
        const fs::path minute = base / MinuteDirectoryPath(key);
        for (const Entry& entry : EntriesOrNone(minute)) {
            if (SkipLink(entry, minute) || !entry.file) {
                continue;
            }
            ++files;
            bytes += entry.size;
            // Reports after each 50 minute files, on a counter of its own, but hands over the
            // overall total. If `files` came in as 10, the first call gets 60.
            if (++minuteFiles % 50 == 0 && callback) {
                callback(files);
            }
        }
    }
    bool counted = true;
    std::uint64_t unused = 0;
    for (const Entry& entry : EntriesOrNone(base)) {
        if (SkipLink(entry, base)) {
            continue;
        }
        if (entry.file) {
            ++files;
            bytes += entry.size;
            if (callback) {
                callback(files);
            }
        } else if (IsWalked(entry) && !IsMinuteLevelName(entry.name)) {
            // Two-digit folders stay out here: the first pass took those in range, and the others
            // are not wanted. Cluster size 0 leaves `unused` untouched.
            counted = CountFiles((base / entry.name).string(), bytes, files, 0, unused, callback) && counted;
        }
    }
    return counted;
}

// Copies the selected minute folders first, then the rest of the root. An unreadable file is left
// out only among the minute files; elsewhere it ends the copy as a write failure does.
bool CZnrCommon::CopyHourDirectories(const std::string& source, const std::string& target,
                                     std::uint32_t firstKey, std::uint32_t lastKey,
                                     const ProgressCallback& callback, const PathCallback& onUnreadable,
                                     const PathCallback& onUnwritten)
{
    if (lastKey < firstKey) {
        return false;
    }
    const fs::path from = Folder(source);
    const fs::path to = Folder(target);
    // The first file that cannot be written ends the copy: on a full disk every later one would be
    // made empty.
    std::int64_t count = 0;
    for (const std::uint32_t key : ListMinuteKeys(from, firstKey, lastKey)) {
        const std::string minute = MinuteDirectoryPath(key);
        if (!CreateDirectoryTree((to / minute).string())) {
            return false;
        }
        for (const Entry& entry : EntriesOrNone(from / minute)) {
            if (SkipLink(entry, from / minute) || !entry.file) {
                continue;
            }
            std::error_code ec;
            // The right side runs only after a failed copy, so a source is read again just to find
            // out which side failed. `ec` keeps the copy's own cause for the report.
            if (!CopyWritable(from / minute / entry.name, to / minute / entry.name, ec) &&
                !LeaveOutUnreadable(from / minute / entry.name, to / minute / entry.name, onUnreadable)) {
                NoteUnwritten(to / minute / entry.name, ec, onUnwritten);
                return false;
            }
            // Files left out as unreadable count too. With 120 minute files the callback gets 50
            // and 100; the next file of the second pass then reports 121.
            if (++count % 50 == 0 && callback) {
                callback(count);
            }
        }
    }
    for (const Entry& entry : EntriesOrNone(from)) {
        if (SkipLink(entry, from)) {
            continue;
        }
        if (entry.file) {
            if (!CopyOrNote(from / entry.name, to / entry.name, onUnwritten)) {
                return false;
            }
            ++count;
            if (callback) {
                callback(count);
            }
        } else if (IsWalked(entry) && !IsMinuteLevelName(entry.name) &&
                   !CopyFolder(from / entry.name, to / entry.name, callback, count, onUnwritten,
                               OnFailure::kStop)) {
            return false;
        }
    }
    return true;
}

bool CZnrCommon::CopyVdbFiles(const std::string& source, const std::string& target,
                              const PathCallback& onUnwritten)
{
    const fs::path from = Folder(source);
    const fs::path to = Folder(target);
    if (IsInside(to, from)) {
        errno = EINVAL;
        return false;
    }
    // CreateDirectoryTree and CopyFolder need an object, which a static function lacks; the class
    // declares no data, so a fresh one will do.
    CZnrCommon common;
    const auto entries = Entries(from);
    if (!entries) {
        return false;
    }
    if (!common.CreateDirectoryTree(to.string())) {
        // CreateDirectoryTree leaves its cause in errno, which must be read before another call
        // can change it.
        NoteUnwritten(to, std::error_code(errno, std::generic_category()), onUnwritten);
        return false;
    }
    bool copied = true;
    std::int64_t count = 0;
    for (const Entry& entry : *entries) {
        if (SkipLink(entry, from)) {
            continue;
        }
        if (entry.file) {
            copied = CopyOrNote(from / entry.name, to / entry.name, onUnwritten) && copied;
        } else if (IsWalked(entry) && !IsMinuteLevelName(entry.name)) {
            // Two-digit names are filtered at this level alone; deeper down CopyFolder takes such
            // folders as ordinary ones.
            copied = common.CopyFolder(from / entry.name, to / entry.name, {}, count, onUnwritten,
                                       OnFailure::kGoOn) &&
                     copied;
        }
    }
    return copied;
}
