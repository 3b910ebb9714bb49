/*
 * Joins names to a folder and gives no path for those that would step out of it. Both joining
 * functions first ask IsContainedName, which judges the text alone, then walk the normalised name
 * step by step and refuse a symbolic link. ContainedPath keeps the spelling given, while
 * FindContainedPath takes each step's spelling from the directory listing.
 */
#include "platform/path_containment.h"

#include "platform/directory_listing.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

fs::path WithSlashes(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return fs::path(name);
}

} // namespace

bool IsContainedName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string::npos) {
        return false;
    }
    const fs::path path = WithSlashes(name);
    // Whole components are compared: "a..b" passes, but "a\..\b" is refused although it would
    // normalise to "b".
    return std::none_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

std::optional<fs::path> ContainedPath(const fs::path& folder, const std::string& name)
{
    if (!IsContainedName(name)) {
        return std::nullopt;
    }
    fs::path walk = folder;
    for (const auto& part : WithSlashes(name).lexically_normal()) {
        // A name ending in a separator, such as "a/b/", yields an empty last component.
        if (part.empty()) {
            continue;
        }
        walk /= part;
        std::error_code ec;
        // symlink_status looks at the entry itself, not at what a link points to. A missing step
        // is no link, so a path still to be made passes.
        if (fs::is_symlink(fs::symlink_status(walk, ec))) {
            return std::nullopt;
        }
    }
    return walk;
}

std::optional<fs::path> FindContainedPath(const fs::path& folder, const std::string& name)
{
    if (!IsContainedName(name)) {
        return std::nullopt;
    }
    fs::path walk = folder;
    for (const auto& part : WithSlashes(name).lexically_normal()) {
        // The name "." means the folder itself, so it is not looked up in the listing.
        if (part.empty() || part == ".") {
            continue;
        }
        const std::string wanted = LowerCase(part.string());
        const std::vector<DirectoryEntry> found =
            ListDirectory(walk, [&](const std::string& lowerName) { return lowerName == wanted; });
        if (found.empty()) {
            return std::nullopt;
        }
        // A case-sensitive folder may hold both "Pic" and "PIC": the spelling asked for wins,
        // otherwise the first one listed.
        const auto exact = std::find_if(found.begin(), found.end(),
                                        [&](const DirectoryEntry& e) { return e.name == part.string(); });
        walk /= exact == found.end() ? found.front().name : exact->name;
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(walk, ec))) {
            return std::nullopt;
        }
    }
    return walk;
}
