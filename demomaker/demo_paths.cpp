/*
 * Checks and normalises text that is to become a path or a folder name. The checks work on the
 * text alone and do not look at the disk, so they neither need the folder to exist nor resolve
 * links. IsWorkFolder builds on IsGuidText, and IsBelow expects both arguments in the form
 * NormalisedStoredPath gives.
 */
#include "demomaker/demo_paths.h"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWorkFolderPrefix = "DM-SESSION-";
constexpr std::string_view kBlanks = " \t\r\n\v\f";

} // namespace

bool IsGuidText(std::string_view text)
{
    constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    if (text.size() != kShape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast keeps bytes above 127 from reaching isxdigit as negative numbers, which it does
        // not accept.
        const bool hex = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kShape[i] == '-' ? text[i] != '-' : !hex) {
            return false;
        }
    }
    return true;
}

std::optional<fs::path> NormalisedStoredPath(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string clean(text);
    std::replace(clean.begin(), clean.end(), '\\', '/');
    fs::path path;
    // Blanks that dropping a trailing separator bares are trimmed in turn, so that a normalised path
    // normalises to itself.
    do {
        const std::size_t first = clean.find_first_not_of(kBlanks);
        if (first == std::string::npos) {
            return std::nullopt;
        }
        path = fs::path(clean.substr(first, clean.find_last_not_of(kBlanks) - first + 1)).lexically_normal();
        if (!path.is_absolute()) {
            return std::nullopt;
        }
        // Normalising "/a/b/" keeps the last separator, which shows as an empty filename; the
        // parent is then "/a/b". The root has no filename either and must stay as it is.
        if (!path.has_filename() && path != path.root_path()) {
            path = path.parent_path();
        }
        clean = path.string();
    } while (clean.find_last_not_of(kBlanks) + 1 != clean.size());
    return path;
}

std::string WorkFolderName(const std::string& uuid)
{
    return std::string(kWorkFolderPrefix) + uuid;
}

bool IsWorkFolder(const fs::path& folder)
{
    const std::string name = folder.filename().string();
    return name.starts_with(kWorkFolderPrefix) &&
           IsGuidText(std::string_view(name).substr(kWorkFolderPrefix.size()));
}

bool IsBelow(const fs::path& path, const fs::path& folder)
{
    // Against "/a", "/a/b" gives "b", "/a" gives "." and "/ab" gives "../ab": the comparison goes
    // by whole components, not by characters.
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

bool IsPlainName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}
