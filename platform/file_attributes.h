#pragma once

#include <optional>
#include <string>

// The one attribute the program reads and sets on its files: read-only, as bit 1, which a file has
// when nobody may write it.
constexpr unsigned kFileAttributeReadOnly = 1;

// Nothing when the file cannot be examined.
std::optional<unsigned> GetFileAttributes(const std::string& path);
// Takes every write permission from the file; false when it cannot.
bool MakeFileReadOnly(const std::string& path);
