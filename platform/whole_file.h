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
