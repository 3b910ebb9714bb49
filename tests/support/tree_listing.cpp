/*
 * Takes snapshots of a folder as a map from relative path to description and compares two of them.
 * ListTreeExactly refines the result of ListTree, relying on its "link to " and "file " prefixes,
 * so the texts must change together. Only listings made by the same function compare usefully.
 */
#include "support/tree_listing.h"

#include "support/file_bytes.h"

#include <functional>

namespace fs = std::filesystem;

TreeListing ListTree(const fs::path& folder)
{
    TreeListing listing;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().lexically_relative(folder).string();
        // symlink_status describes the link itself, where status would describe its target.
        const fs::file_status status = it->symlink_status(ec);
        if (fs::is_symlink(status)) {
            listing[name] = "link to " + fs::read_symlink(it->path(), ec).string();
        } else if (fs::is_directory(status)) {
            listing[name] = "dir";
        } else if (!fs::is_regular_file(status)) {
            // A FIFO is never opened: a read would wait for a writer.
            listing[name] = "special";
        } else {
            const std::string bytes = ReadFileBytes(it->path());
            // std::hash is only sure to repeat within one run of the program, so listings are not
            // for storing.
            listing[name] = "file " + std::to_string(bytes.size()) + " " +
                            std::to_string(std::hash<std::string>()(bytes));
        }
    }
    return listing;
}

TreeListing ListTreeExactly(const fs::path& folder)
{
    TreeListing listing = ListTree(folder);
    for (auto& [name, what] : listing) {
        const fs::path path = folder / name;
        if (what.starts_with("link to ")) {
            continue; // never followed
        }
        if (what.starts_with("file ")) {
            // "file 3 <checksum>" becomes "file abc" for a file holding abc; the write time is
            // appended below.
            what = "file " + ReadFileBytes(path);
        }
        std::error_code ec;
        what += " written " + std::to_string(fs::last_write_time(path, ec).time_since_epoch().count());
    }
    return listing;
}

std::string TreeChanges(const TreeListing& before, const TreeListing& after)
{
    std::string changes;
    for (const auto& [name, what] : before) {
        const auto found = after.find(name);
        // An entry whose description changed is reported by both loops: if `a` turns from folder
        // to file, the result is "-a +a ".
        if (found == after.end() || found->second != what) {
            changes += "-" + name + " ";
        }
    }
    for (const auto& [name, what] : after) {
        const auto found = before.find(name);
        if (found == before.end() || found->second != what) {
            changes += "+" + name + " ";
        }
    }
    return changes;
}
