/*
 * Picks the one archive that a recorder's data directory is unpacked from, unpacks it in place,
 * and finds ahead of an import a folder where unpacking could not write. The unpacking and the
 * check both ask FindRecorderArchive, so they agree on the archive. That lookup settles the naming
 * scheme by the presence of the export description, then filters the directory's listing by name,
 * drops links and compares the digits in the names. No state is kept between calls; each one looks
 * at the disk afresh.
 */
#include "root/recorder_archives.h"

#include "events/minute_directory.h"
#include "platform/directory_listing.h"
#include "platform/disk_space.h"
#include "platform/message_box.h"
#include "platform/skipped_links.h"
#include "platform/zip_extract.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Needs from <= to <= text.size(), which Newest ensures by testing the length first. An empty
// range counts as digits.
bool IsDigits(const std::string& text, size_t from, size_t to)
{
    return std::all_of(text.begin() + long(from), text.begin() + long(to),
                       [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool HasExportDescription(const fs::path& directory)
{
    const auto found =
        ListDirectory(directory, [](const std::string& name) { return name == "vdrexport.txt"; });
    // A folder of that name does not count, and a file system error counts as no file instead of
    // throwing.
    return std::any_of(found.begin(), found.end(), [&](const DirectoryEntry& e) {
        std::error_code ec;
        return fs::is_regular_file(directory / e.name, ec);
    });
}

// The entries without the symbolic links among them, which are noted, never unpacked.
std::vector<DirectoryEntry> WithoutLinks(std::vector<DirectoryEntry> entries, const fs::path& directory)
{
    std::erase_if(entries, [&](const DirectoryEntry& e) {
        if (e.link) {
            CSkippedLinks::Note(directory / e.name);
        }
        return e.link;
    });
    return entries;
}

// Among the names of the given length with digits at [digitsFrom, dot) and "." at dot, the one whose
// part before the dot compares greatest without regard to case.
std::string Newest(const std::vector<DirectoryEntry>& entries, size_t length, size_t digitsFrom, size_t dot)
{
    std::string best;
    for (const DirectoryEntry& e : entries) {
        // The length is tested first, as the index and the digit range rely on it. With 17, 7 and
        // 13, "xtracfg000012.zip" has its digits at 7 to 12 and beats "xtracfg000009.zip": equal
        // widths make text order number order.
        if (e.name.size() != length || e.name[dot] != '.' || !IsDigits(e.name, digitsFrom, dot)) {
            continue;
        }
        if (best.empty() || LowerCase(e.name.substr(0, dot)) > LowerCase(best.substr(0, dot))) {
            best = e.name;
        }
    }
    return best;
}

std::string FindConfigArchive(const fs::path& directory)
{
    const auto found = WithoutLinks(ListDirectory(directory,
                                                  [](const std::string& name) {
                                                      return name.size() == 17 &&
                                                             name.starts_with("xtracfg") &&
                                                             name.ends_with(".zip");
                                                  }),
                                    directory);
    if (found.empty() || found.front().directory) {
        return {};
    }
    // Six characters that are not digits pass the listing but not Newest: "xtracfgbackup.zip"
    // alone gives an empty name.
    return Newest(found, 17, 7, 13);
}

std::string FindDataArchive(const fs::path& directory)
{
    const auto found = WithoutLinks(
        ListDirectory(directory, [](const std::string& name) { return name.ends_with(".zip"); }), directory);
    if (found.empty() || found.front().directory) {
        return {};
    }
    const std::string& first = found.front().name;
    // A first match starting with d is taken whatever follows; otherwise eight digits and ".zip"
    // are needed. The length test then drops a short name such as "d1.zip", and the empty answer
    // of Newest with it.
    const std::string taken = (first[0] == 'd' || first[0] == 'D') ? first : Newest(found, 12, 0, 8);
    return taken.size() < 12 ? std::string() : taken;
}

} // namespace

fs::path FindRecorderArchive(const fs::path& dataDirectory)
{
    const std::string name = HasExportDescription(dataDirectory) ? FindConfigArchive(dataDirectory)
                                                                 : FindDataArchive(dataDirectory);
    return name.empty() ? fs::path() : dataDirectory / name;
}

bool UnpackRecorderArchives(const fs::path& dataDirectory)
{
    const fs::path archive = FindRecorderArchive(dataDirectory);
    if (archive.empty()) {
        return true;
    }
    const ZipResult result = ExtractZip(archive, dataDirectory);
    if (!result.ok) {
        ErrorBox("Cannot unpack \"" + archive.filename().string() + "\":\n" + result.error);
    }
    return result.ok;
}

std::optional<UnwritableFolder> FindUnwritableUnpackFolder(const fs::path& dataDirectory, std::uint32_t first,
                                                           std::uint32_t last)
{
    // Made before the lookups, which note the links they pass, so that TakePaths can drop those
    // notes before the object goes.
    CSkippedLinks quiet;
    std::vector<fs::path> folders;
    if (!FindRecorderArchive(dataDirectory).empty()) {
        folders.push_back(dataDirectory);
    }
    for (const std::uint32_t key : ListMinuteKeys(dataDirectory, first, last)) {
        const fs::path minute = (dataDirectory / MinuteDirectoryPath(key)).parent_path();
        if (MinuteNeedsUnpacking(minute)) {
            folders.push_back(minute);
        }
    }
    quiet.TakePaths();
    for (const fs::path& folder : folders) {
        if (std::string cause = WhyFolderCannotBeWritten(folder); !cause.empty()) {
            return UnwritableFolder{folder, std::move(cause)};
        }
    }
    return std::nullopt;
}
