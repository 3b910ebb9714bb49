#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// A path that a stored file names or a user typed is normalised once, where it is read, and the text
// that was checked is the one every later step uses: no layer trims or re-parses it after the check.

// The path as one text: white space trimmed at both ends, '\' taken as '/', "." and ".." resolved, no
// trailing separator. Nothing when the text is blank, holds a NUL byte, or is relative: the program has
// no current directory to take a relative path from.
std::optional<std::filesystem::path> NormalisedPath(std::string_view text);

// Where a normalised path lies against the database store.
enum class StorePlace
{
    Inside,  // strictly below the store, no step below it a symbolic link
    Root,    // the store itself
    Linked,  // below the store, but reached through a symbolic link
    Outside, // anywhere else (a folder above the store included)
};
StorePlace PlaceInStore(const std::filesystem::path& path, const std::filesystem::path& store);

// The stored text normalised, when it names a folder strictly inside the store that is reached without
// a link; nothing for the store itself, a folder above or beside it, one behind a link, or a relative
// text.
std::optional<std::filesystem::path> PathInStore(std::string_view text, const std::filesystem::path& store);

// Whether the normalised path is the folder or lies below it, by their texts alone.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder);

// Whether the normalised path is the folder or lies below it, by their texts or with the links of both
// resolved as far as they exist: a folder named through a link and by its real path is one folder.
bool IsWithinResolved(const std::filesystem::path& path, const std::filesystem::path& folder);

// Whether no step of the absolute path, from the file system's root on, is a symbolic link.
bool ReachedWithoutLinks(const std::filesystem::path& path);
