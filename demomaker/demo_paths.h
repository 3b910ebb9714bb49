#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The demo maker's checks of paths and names that come from its stored files or from its pages.

// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" in hexadecimal digits of either case.
bool IsGuidText(std::string_view text);

// The path as one text: white space trimmed, '\' taken as '/', "." and ".." resolved, no trailing
// separator. Nothing for a blank or relative text or one holding a NUL byte.
std::optional<std::filesystem::path> NormalisedStoredPath(std::string_view text);

// "DM-SESSION-" and the UUID: the name of a session's work folder.
std::string WorkFolderName(const std::string& uuid);

// Whether the folder is one the program made for a session: its name is "DM-SESSION-" and a GUID text.
bool IsWorkFolder(const std::filesystem::path& folder);

// Whether the normalised path lies strictly below the normalised folder, by their texts alone.
bool IsBelow(const std::filesystem::path& path, const std::filesystem::path& folder);

// Whether the text can name one folder inside another: not empty, no separator, no NUL, not "." or "..".
bool IsPlainName(std::string_view name);
