#pragma once

#include <filesystem>

// The recorder's configuration archive in a data directory: with "vdrexport.txt" the newest
// "xtracfg??????.zip", otherwise a "d*.zip" or the newest "nnnnnnnn.zip". Names are matched without
// regard to case; an empty path when there is none to unpack.
std::filesystem::path FindRecorderArchive(const std::filesystem::path& dataDirectory);

// Unpacks that archive into the data directory. A missing archive is no error; a failed extraction
// is shown in an error box and answers false.
bool UnpackRecorderArchives(const std::filesystem::path& dataDirectory);
