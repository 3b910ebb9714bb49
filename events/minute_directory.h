#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The recorder keeps one folder per minute of recording, named by a running eight-digit key split into
// four two-digit levels: key 1020304 is the folder "01/02/03/04/" below the data directory, and the
// next minute is key + 1.

// The minute's folder relative to the data directory, with a trailing '/'.
std::string MinuteDirectoryPath(std::uint32_t key);

// The name of the minute folder's log: the first "*.log" file when its name carries ",DD," at offset
// 13, else "vdrevent.log" as the folder spells it; "notfound.fil", which opens nowhere, when the folder
// has no "*.log" file. Names are matched without regard to case.
std::string FindMinuteLogFile(const std::filesystem::path& directory);

// Unpacks the minute folder's first "*.zip" archive into the folder. False when there is none or it
// could not be unpacked whole; the latter gives the archive's path and the cause as the error.
bool ExtractZipInDirectory(const std::filesystem::path& minuteDirectory, std::string& error);
