#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CTextFileLines;

// The recorder keeps one folder per minute of recording, named by a running eight-digit key split into
// four two-digit levels: key 1020304 is the folder "01/02/03/04/" below the data directory, and the
// next minute is key + 1.

// The minute's folder relative to the data directory, with a trailing '/'.
std::string MinuteDirectoryPath(std::uint32_t key);

// A name of exactly two decimal digits: one level of a minute folder's path.
bool IsMinuteLevelName(const std::string& name);

// The keys from first to last whose minute folders exist below the data directory, in ascending order.
// Only the two-digit folders that exist are walked, never the numbers between them, so a stray minute
// far from the others costs one folder, not the keys of the gap. A level that is a symbolic link is
// skipped and noted (CSkippedLinks).
std::vector<std::uint32_t> ListMinuteKeys(const std::filesystem::path& dataDirectory, std::uint32_t first,
                                          std::uint32_t last);

// The minute folders, and levels of them, below the data directory that are symbolic links, in listing
// order.
std::vector<std::filesystem::path> FindMinuteLinks(const std::filesystem::path& dataDirectory);

// Whether a folder on the way from the data directory to the minute's folder, or that folder, is a
// symbolic link.
bool IsLinkedMinute(const std::filesystem::path& dataDirectory, std::uint32_t key);

// The name of the minute folder's log: the first "*.log" file when its name carries ",DD," at offset
// 13, else "vdrevent.log" as the folder spells it; "notfound.fil", which opens nowhere, when the folder
// has no "*.log" file. Names are matched without regard to case; a log that is a symbolic link is
// skipped and noted.
std::string FindMinuteLogFile(const std::filesystem::path& directory);

// Unpacks the minute folder's first "*.zip" archive into the folder, within the bounds of one minute
// (kMinuteArchiveLimits). False when there is none, it is a symbolic link (skipped and noted) or it
// could not be unpacked whole; the latter gives the archive's path and the cause as the error.
bool ExtractZipInDirectory(const std::filesystem::path& minuteDirectory, std::string& error);

// Whether the import's scan unpacks the minute's archive into its folder (UnpackMinuteLog): it holds a
// "*.zip" archive, the first of which is no link, and no "*.log" file that is no link. Links are passed over
// without a note.
bool MinuteNeedsUnpacking(const std::filesystem::path& minuteDirectory);

// What reading a minute folder's log came to: the file read, or the one that could not be read (the log,
// or the archive it was to come from) and the cause. `missing` when the folder has no log (nor, for the
// scans, an archive that unpacked), so that a reader stepping over keys without a folder can pass it
// by; `archive` then names the archive beside the missing log, which LoadMinuteLog left packed.
struct MinuteLogRead
{
    std::string file;
    std::string cause;
    bool missing = false;
    std::string archive;
};

// Reads the minute folder's log (FindMinuteLogFile) and writes nothing: playback and the readings
// leave a recording as it lies. False when no log was read; `read` then says why.
bool LoadMinuteLog(CTextFileLines& reader, const std::string& directory, MinuteLogRead& read);

// LoadMinuteLog, a folder without a log having its archive unpacked first (ExtractZipInDirectory): the
// import scans' reading, the only one that unpacks a minute.
bool UnpackMinuteLog(CTextFileLines& reader, const std::string& directory, MinuteLogRead& read);
