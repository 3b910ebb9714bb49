/*
 * Lists a folder's entries in a fixed order, filtered by a caller's test on the lower-cased name.
 */
#include "platform/directory_listing.h"

#include <algorithm>

namespace fs = std::filesystem;

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return text;
}

std::vector<DirectoryEntry> ListDirectory(const fs::path& directory,
                                          const std::function<bool(const std::string& lowerName)>& match)
{
    std::vector<DirectoryEntry> found;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(directory, ec)) {
        std::string name = item.path().filename().string();
        // The test sees "vdr.dat", but the entry keeps the spelling on disk, "VDR.dat", which
        // opening it needs.
        if (!match || match(LowerCase(name))) {
            // A link to a folder comes out with link true and directory false, as the status is
            // the link's own.
            const fs::file_status status = item.symlink_status(ec);
            found.push_back({std::move(name), fs::is_directory(status), fs::is_symlink(status)});
        }
    }
    // Compares bytes, so "B" sorts before "a".
    std::sort(found.begin(), found.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return found;
}
