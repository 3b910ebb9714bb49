#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// The recorder's configuration archive in a data directory: with "vdrexport.txt" the newest
// "xtracfg??????.zip", otherwise a "d*.zip" or the newest "nnnnnnnn.zip". Names are matched without
// regard to case; an empty path when there is none to unpack.
std::filesystem::path FindRecorderArchive(const std::filesystem::path& dataDirectory);

// Unpacks that archive into the data directory. A missing archive is no error; a failed extraction
// is shown in an error box and answers false.
bool UnpackRecorderArchives(const std::filesystem::path& dataDirectory);

// A folder that an import reading the recorder tree where it lies would unpack an archive into, and
// that cannot be written: the cause.
struct UnwritableFolder
{
    std::filesystem::path folder;
    std::string cause;
};

// The first such folder: the data directory when it holds the configuration archive, else a folder of
// the minutes first..last that holds only its archive. Nothing when every one can be written. Links are
// passed over without a note: the import names them.
std::optional<UnwritableFolder> FindUnwritableUnpackFolder(const std::filesystem::path& dataDirectory,
                                                           std::uint32_t first, std::uint32_t last);
