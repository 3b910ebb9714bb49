#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A whole file at once, for files that are decoded in memory (the scrambled conning layouts).

// The file's bytes; false with the errno of the failure (ENOENT when there is no such file).
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, int& error);

// Writes the bytes beside the file and puts them in its place only when every byte was written, so a
// failed write leaves the old file whole; false with the errno of the failure.
bool ReplaceWholeFile(const std::filesystem::path& path, std::string_view bytes, int& error);

// A folder written whole: filled beside its place and put there only when every file is in it.

// A new empty folder beside the place, named after it with a unique ending; empty with the errno of
// the failure.
std::filesystem::path MakeFolderBeside(const std::filesystem::path& place, int& error);

// Puts the folder in the place: where a folder stands there, the two are exchanged at once and the
// earlier one is removed. A file or link in the place is not replaced. False with the errno of the
// failure; the folder then stays where it was.
bool PutFolderInPlace(const std::filesystem::path& folder, const std::filesystem::path& place, int& error);
