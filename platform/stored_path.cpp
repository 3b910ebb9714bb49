#include "platform/stored_path.h"

#include "platform/path_containment.h"

#include <algorithm>
#include <string>

namespace fs = std::filesystem;

namespace {

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

fs::path WithoutTrailingSeparator(fs::path path)
{
    while (!path.has_filename() && path.has_relative_path()) {
        path = path.parent_path();
    }
    return path;
}

} // namespace

std::optional<fs::path> NormalisedPath(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    // The system reads a path up to its first NUL byte: a text holding one would name another folder
    // than the one checked.
    if (text.empty() || text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string slashed(text);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const fs::path path(slashed);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    const fs::path normal = WithoutTrailingSeparator(path.lexically_normal());
    // A separator that went may bare white space to trim: the text that is kept must normalise to itself.
    return normal.string() == text ? normal : NormalisedPath(normal.string());
}

StorePlace PlaceInStore(const fs::path& path, const fs::path& store)
{
    const fs::path root = WithoutTrailingSeparator(store.lexically_normal());
    // A store at the file system's root would make every folder the program's own.
    if (!root.is_absolute() || !root.has_relative_path() || !path.is_absolute()) {
        return StorePlace::Outside;
    }
    const fs::path normal = WithoutTrailingSeparator(path.lexically_normal());
    if (!IsWithin(normal, root)) {
        return StorePlace::Outside;
    }
    const fs::path inside = normal.lexically_relative(root);
    if (inside == ".") {
        return StorePlace::Root;
    }
    return ContainedPath(root, inside.string()) ? StorePlace::Inside : StorePlace::Linked;
}

std::optional<fs::path> PathInStore(std::string_view text, const fs::path& store)
{
    std::optional<fs::path> path = NormalisedPath(text);
    if (!path || PlaceInStore(*path, store) != StorePlace::Inside) {
        return std::nullopt;
    }
    return path;
}

bool IsWithin(const fs::path& path, const fs::path& folder)
{
    const fs::path inside = path.lexically_relative(folder);
    return !inside.empty() && *inside.begin() != "..";
}

bool IsWithinResolved(const fs::path& path, const fs::path& folder)
{
    const auto resolved = [](const fs::path& text) {
        std::error_code error;
        fs::path real = fs::weakly_canonical(text, error);
        return error ? text : real;
    };
    return IsWithin(path, folder) || IsWithin(resolved(path), resolved(folder));
}

bool ReachedWithoutLinks(const fs::path& path)
{
    fs::path walk;
    for (const fs::path& part : path) {
        walk /= part;
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(walk, ec))) {
            return false;
        }
    }
    return path.is_absolute();
}
