#pragma once

#include <filesystem>
#include <string>

// The whole file as bytes; empty when it does not open.
std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// Fixtures are written with CR LF, as the program writes its files; other writers end lines with LF or
// a lone CR. The same text with every CR LF as the given line end.
std::string WithLineEnds(const std::string& text, const std::string& lineEnd);
