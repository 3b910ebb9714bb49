/*
 * Turns eight-digit minute keys into four nested two-digit folders and back, and finds, unpacks
 * and loads the log in such a folder. LoadMinuteLog reads only what is already there;
 * UnpackMinuteLog tries that first, extracts the archive only when the log is missing, then loads
 * again. Links are not followed when keys are listed or a log or archive is chosen; those passed
 * over on the way are reported to CSkippedLinks.
 */
#include "events/minute_directory.h"

#include "core/text_utils.h"
#include "events/text_file_lines.h"
#include "platform/directory_listing.h"
#include "platform/skipped_links.h"
#include "platform/zip_extract.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

namespace {

constexpr const char* kUsualLog = "vdrevent.log";
// Stands for "no log here". LoadMinuteLog still tries to open it, so the error comes from the open
// itself, and then reports the usual name instead.
constexpr const char* kNoLog = "notfound.fil";

bool IsLogName(const std::string& lowerName)
{
    return lowerName.ends_with(".log");
}

// The minute folder's first "*.zip" entry, the one unpacking takes; none when it is a folder.
std::optional<DirectoryEntry> FirstArchive(const std::filesystem::path& minuteDirectory)
{
    const std::vector<DirectoryEntry> archives = ListDirectory(
        minuteDirectory, [](const std::string& lowerName) { return lowerName.ends_with(".zip"); });
    if (archives.empty() || archives.front().directory) {
        return std::nullopt;
    }
    // The entry may still be a link; each caller tests for that before it counts on the archive.
    return archives.front();
}

// The keys below the level whose path and key prefix are given; `span` keys share one folder of it.
void CollectMinuteKeys(const std::filesystem::path& level, std::uint64_t prefix, std::uint64_t span,
                       std::uint32_t first, std::uint32_t last, std::vector<std::uint32_t>& keys)
{
    for (const DirectoryEntry& entry : ListDirectory(level, IsMinuteLevelName)) {
        // The lowest key under this folder. At the top, "24" gives 24 * 1000000 = 24000000; below
        // it, with prefix 24 and span 10000, "03" gives 2403 * 10000 = 24030000.
        const std::uint64_t low = (prefix * 100 + std::uint64_t(std::stoi(entry.name))) * span;
        // Skips a folder only when its whole key range lies outside first to last; one that
        // overlaps in part is entered and its children are tested in turn. With first at 24031200,
        // folder 24/02 ends at 24029999 and is passed over.
        if (low + span - 1 < first || low > last || !(entry.directory || entry.link)) {
            continue;
        }
        // Tested after the range, so only links that could hold wanted minutes are noted. Nothing
        // below a link is listed.
        if (entry.link) {
            CSkippedLinks::Note(level / entry.name);
        } else if (span == 1) {
            keys.push_back(std::uint32_t(low));
        } else {
            // low / span is the prefix with this folder's two digits added, and each level down
            // covers a hundredth of the keys: 1000000, 10000, 100, 1.
            CollectMinuteKeys(level / entry.name, low / span, span / 100, first, last, keys);
        }
    }
}

// The depth counts the levels still to list, this one included. Links are collected at every level
// but not entered.
void FindLinksBelow(const std::filesystem::path& level, int depth, std::vector<std::filesystem::path>& links)
{
    for (const DirectoryEntry& entry : ListDirectory(level, IsMinuteLevelName)) {
        if (entry.link) {
            links.push_back(level / entry.name);
        } else if (entry.directory && depth > 1) {
            FindLinksBelow(level / entry.name, depth - 1, links);
        }
    }
}

} // namespace

// CollectMinuteKeys relies on this check: it passes the names straight to std::stoi, which throws
// on text that is not a number.
bool IsMinuteLevelName(const std::string& name)
{
    return name.size() == 2 && name[0] >= '0' && name[0] <= '9' && name[1] >= '0' && name[1] <= '9';
}

std::vector<std::uint32_t> ListMinuteKeys(const std::filesystem::path& dataDirectory, std::uint32_t first,
                                          std::uint32_t last)
{
    std::vector<std::uint32_t> keys;
    if (first <= last) {
        CollectMinuteKeys(dataDirectory, 0, 1000000, first, last, keys);
    }
    return keys;
}

std::vector<std::filesystem::path> FindMinuteLinks(const std::filesystem::path& dataDirectory)
{
    std::vector<std::filesystem::path> links;
    FindLinksBelow(dataDirectory, 4, links);
    return links;
}

bool IsLinkedMinute(const std::filesystem::path& dataDirectory, std::uint32_t key)
{
    std::filesystem::path level = dataDirectory;
    std::error_code ec;
    // The path ends in a slash, which would add an empty last name to the loop; parent_path drops
    // just that, so all four levels are tested. The data directory itself is not.
    for (const std::filesystem::path& name : std::filesystem::path(MinuteDirectoryPath(key)).parent_path()) {
        level /= name;
        // symlink_status looks at the link rather than what it points to. A level that does not
        // exist counts as no link.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(level, ec))) {
            return true;
        }
    }
    return false;
}

std::string MinuteDirectoryPath(std::uint32_t key)
{
    // Key 24031205 becomes "24/03/12/05/". LoadMinuteLog appends the file name directly, so the
    // closing slash is needed.
    return StringFormat("%02u/%02u/%02u/%02u/", key / 1000000, key / 10000 % 100, key / 100 % 100, key % 100);
}

std::string FindMinuteLogFile(const std::filesystem::path& directory)
{
    std::vector<DirectoryEntry> logs = ListDirectory(directory, IsLogName);
    std::erase_if(logs, [&](const DirectoryEntry& e) {
        if (e.link) {
            CSkippedLinks::Note(directory / e.name);
        }
        return e.directory || e.link;
    });
    if (logs.empty()) {
        return kNoLog;
    }
    const std::string& first = logs.front().name;
    // Thirteen characters, the four of ",dd," and the four of ".log" make 21, so a longer name has
    // something between the marks. The length test comes first because substr throws when it
    // starts past the end. Only the first log listed is tested this way.
    if (first.size() > 21 && LowerCase(first.substr(13, 4)) == ",dd,") {
        return first;
    }
    const auto usual = std::find_if(logs.begin(), logs.end(),
                                    [](const DirectoryEntry& e) { return LowerCase(e.name) == kUsualLog; });
    // When there are logs but none has the usual name, that name is returned all the same, so the
    // result need not exist.
    return usual == logs.end() ? kUsualLog : usual->name;
}

// False with an empty error means there was nothing to unpack, or only a link; false with text
// means that unpacking failed.
bool ExtractZipInDirectory(const std::filesystem::path& minuteDirectory, std::string& error)
{
    error.clear();
    const std::optional<DirectoryEntry> archive = FirstArchive(minuteDirectory);
    if (!archive) {
        return false;
    }
    const std::filesystem::path path = minuteDirectory / archive->name;
    if (archive->link) {
        CSkippedLinks::Note(path);
        return false;
    }
    const ZipResult result = ExtractZip(path, minuteDirectory, kMinuteArchiveLimits);
    if (!result.ok) {
        // UnpackMinuteLog splits this at the first line break, so the path must stay alone on the
        // first line.
        error = path.string() + "\n" + result.error;
    }
    return result.ok;
}

bool MinuteNeedsUnpacking(const std::filesystem::path& minuteDirectory)
{
    const std::vector<DirectoryEntry> logs = ListDirectory(minuteDirectory, IsLogName);
    // One regular log of whatever name is enough to say no; folders and links with such names do
    // not count.
    if (std::any_of(logs.begin(), logs.end(),
                    [](const DirectoryEntry& e) { return !e.directory && !e.link; })) {
        return false;
    }
    const std::optional<DirectoryEntry> archive = FirstArchive(minuteDirectory);
    return archive && !archive->link;
}

bool LoadMinuteLog(CTextFileLines& reader, const std::string& directory, MinuteLogRead& read)
{
    const std::string name = FindMinuteLogFile(directory);
    if (reader.Load(directory + name)) {
        read = {directory + name, {}, false, {}};
        return true;
    }
    // A folder without a log is named by its usual one.
    const int error = reader.GetError();
    read = {directory + (name == kNoLog ? kUsualLog : name),
            std::generic_category().message(error),
            error == ENOENT,
            {}};
    // The archive is named only when the log is absent, so a log that exists but cannot be read
    // does not point to it.
    if (read.missing) {
        if (const std::optional<DirectoryEntry> archive = FirstArchive(directory);
            archive && !archive->link) {
            read.archive = archive->name;
        }
    }
    return false;
}

bool UnpackMinuteLog(CTextFileLines& reader, const std::string& directory, MinuteLogRead& read)
{
    if (LoadMinuteLog(reader, directory, read)) {
        return true;
    }
    // A log that is there but failed to load is left alone, and the first load's error stands.
    if (!read.missing) {
        return false;
    }
    std::string error;
    if (ExtractZipInDirectory(directory, error)) {
        return LoadMinuteLog(reader, directory, read);
    }
    // Without an error text there was no archive to take, and the result of the first load, a
    // missing log, stays in read.
    if (!error.empty()) {
        // The archive's path, then what the unpacking said.
        const std::size_t end = error.find('\n');
        // The missing flag is false here, so a broken archive is told apart from a minute that has
        // no log.
        read = {error.substr(0, end),
                end == std::string::npos ? std::string() : error.substr(end + 1),
                false,
                {}};
    }
    return false;
}
