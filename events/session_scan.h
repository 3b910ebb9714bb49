#pragma once

#include "core/time_value.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class IZnrUserInterface;

// One stretch of recording without a break, as the import offers it for choosing a range.
struct VdrSessionData
{
    std::uint32_t firstMinute = 0;
    std::uint32_t lastMinute = 0;
    CTimeValue start;
    CTimeValue end;
    int zippedMinutes = 0;
};

// The files of a minute folder that tell the minute's time.
enum class MinuteFileKind
{
    None,
    NamedLog,     // "YYMMDD,HHMMSS" + one digit or comma + ",DD," ... ".log"
    MinuteLog,    // "vdrevent.log"
    NamedArchive, // "YYMMDD,HHMMSS," ... ".zip"
    MinuteArchive // "D12345678.zip" or "12345678.zip", holding the minute's "vdrevent.log"
};

// Names are matched without regard to case.
MinuteFileKind ClassifyMinuteFile(const std::string& name);

// The time a named log or archive carries in its first 13 characters ("YYMMDD,HHMMSS", years from
// 2000); invalid when they are no date and time.
CTimeValue NameTime(const std::string& name);

// How far the recorder's clock was from the file's time: the start time on the log's sixth line
// ("5,0,YYYYMMDD,HHMMSS.fff") minus the reference (the file's last-write time). Invalid when the
// log has no such line. Lines end with CR LF, LF or a lone CR and count up to 126 characters.
CTimeValue ReadLogTimeOffset(std::string_view logText, CTimeValue reference);

// The start of a log file, enough for ReadLogTimeOffset; empty when it cannot be read.
std::string ReadLogHead(const std::filesystem::path& log);

// The start of the "vdrevent.log" that a minute archive holds, read in memory; false when the
// archive cannot be read or has none.
bool ExtractZippedLog(const std::filesystem::path& archive, std::string& logText);

// A minute folder whose files tell no time, so that the sessions leave it out: the first file that
// could have told it, and why it did not.
struct LeftOutMinute
{
    std::uint32_t minute = 0;
    std::filesystem::path file;
    std::string cause;
};

// Walks the minute folders first..last below the source and returns the sessions of continuous
// recording: a minute whose time is more than 10 s before or more than 70 s after the expected end
// of the one before, or a minute without data, ends a session. Minutes are timed by their named log,
// else by their log's last-write time corrected by the first readable log's offset, else the same
// way by their archives. When two minutes' files were written much closer together than the minutes
// they hold, those times are not the recording's (a copy or a checkout that did not keep them), and
// every minute is timed by the start its own log records instead. Progress goes to the user
// interface when one is given; the minutes left out, each once, to `leftOut` when one is given. A folder
// without a log or an archive records nothing and is not counted among them.
std::vector<VdrSessionData> ScanRecorderSessions(const std::filesystem::path& source, std::uint32_t first,
                                                 std::uint32_t last, IZnrUserInterface* userInterface,
                                                 std::vector<LeftOutMinute>* leftOut = nullptr);
