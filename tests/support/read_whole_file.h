#pragma once

#include <filesystem>
#include <string>

// Every byte of a file, line ends untouched; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
