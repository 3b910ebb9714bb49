/*
 * Times the minute folders of a recording and joins them into sessions. ScanSessions takes the
 * folders that ListMinuteKeys returns; MinuteTime finds a file in each that yields a time from its
 * name, write time or log, and CSessionBuilder extends the open session or starts another. The
 * offsets in ScanOffsets are shared by the minutes of one pass, because a write time becomes a
 * recorder time only through them. CFileTimeCheck can abandon the first pass, and
 * ScanRecorderSessions then repeats the scan with the logs' start times in place of write times.
 */
#include "events/session_scan.h"

#include "events/minute_directory.h"
#include "platform/directory_listing.h"
#include "platform/user_interface.h"
#include "platform/zip_extract.h"

#include <cerrno>
#include <fstream>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLogLineLimit = 126;
constexpr int kOffsetLine = 6;
// Four characters before the time and the 19 of "YYYYMMDD,HHMMSS.fff".
constexpr std::size_t kOffsetLineMinimum = 23;
// The six lines are at the log's start; a damaged log with endless lines is not read further.
constexpr std::size_t kLogHeadBytes = 64 * 1024;
constexpr std::int64_t kMinute = 60000;
constexpr std::int64_t kEarlyTolerance = 10000;
constexpr std::int64_t kLateTolerance = 70000;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool DigitsOrCommas(const std::string& name, std::size_t count)
{
    if (name.size() < count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsDigit(name[i]) && name[i] != ',') {
            return false;
        }
    }
    return true;
}

bool AllOf(std::string_view text, std::string_view allowed)
{
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

int TwoDigits(const std::string& name, std::size_t at)
{
    return (name[at] - '0') * 10 + (name[at + 1] - '0');
}

CTimeValue LastWriteTime(const fs::path& file)
{
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(file, ec);
    return ec ? CTimeValue::Invalid() : CTimeValue::FromFileTime(&time);
}

CTimeValue Sum(CTimeValue a, CTimeValue b)
{
    return a.IsValid() && b.IsValid() ? a + b : CTimeValue::Invalid();
}

// Turns the minutes' times into sessions as the scan meets them.
class CSessionBuilder
{
public:
    // Minutes have to come in rising order, and an invalid time stands for a break. The minute
    // numbers are not compared with each other, so the caller has to report a gap itself.
    void Add(std::uint32_t minute, CTimeValue time, int zipped)
    {
        if (!time.IsValid()) {
            Close();
            return;
        }
        // After a minute that starts at 12:00:00 the expected end is 12:01:00, so the next may
        // start from 12:00:50 to 12:02:10, both included.
        if (m_open && (m_open->end.Milliseconds() > time.Milliseconds() + kEarlyTolerance ||
                       m_open->end.Milliseconds() + kLateTolerance < time.Milliseconds())) {
            Close();
        }
        const CTimeValue end = time + CTimeValue::FromMilliseconds(kMinute);
        if (!m_open) {
            m_open = VdrSessionData{minute, minute, time, end, zipped};
            return;
        }
        m_open->lastMinute = minute;
        // The end follows the latest minute's own time, so small deviations do not add up over a
        // long session.
        m_open->end = end;
        m_open->zippedMinutes += zipped;
    }

    std::vector<VdrSessionData> Finish()
    {
        Close();
        return std::move(m_sessions);
    }

private:
    void Close()
    {
        if (m_open) {
            m_sessions.push_back(*m_open);
            m_open.reset();
        }
    }

    std::optional<VdrSessionData> m_open;
    std::vector<VdrSessionData> m_sessions;
};

// How one scan times its minutes from their files' last-write times: each offset is taken from the
// first minute of its kind that yields one. A tree whose times were not kept (a copy or a checkout
// stamps its files all at once) is timed by each minute's own log instead.
struct ScanOffsets
{
    CTimeValue log;
    CTimeValue archive;
    bool fromLogs = false;
};

// A minute's time and how it was found; without one, the first file that could have told it and why
// it did not.
struct MinuteTiming
{
    CTimeValue time;
    int zipped = 0;
    bool fromFileTime = false;
    fs::path untimed;
    std::string cause;
};

bool IsLogKind(MinuteFileKind kind)
{
    return kind == MinuteFileKind::NamedLog || kind == MinuteFileKind::MinuteLog;
}

std::string WhyUntimed(const fs::path& file, MinuteFileKind kind)
{
    if (kind == MinuteFileKind::NamedLog || kind == MinuteFileKind::NamedArchive) {
        return "Its name holds no valid date and time";
    }
    if (kind == MinuteFileKind::MinuteArchive) {
        std::string log;
        return ExtractZippedLog(file, log) ? "Its log records no start time"
                                           : "It holds no vdrevent.log that can be read";
    }
    // Cleared so that an error left by an earlier call is not reported when the open sets none.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const int error = errno;
        return error != 0 ? std::generic_category().message(error) : "It cannot be read";
    }
    return in.peek() == std::ifstream::traits_type::eof() ? "The log is empty"
                                                          : "The log records no start time";
}

CTimeValue LogMinuteTime(const fs::path& file, ScanOffsets& offsets)
{
    if (offsets.fromLogs) {
        // Measured against zero, the offset is the start time itself.
        return ReadLogTimeOffset(ReadLogHead(file), CTimeValue::Zero());
    }
    const CTimeValue written = LastWriteTime(file);
    // Logs are tried until one gives an offset, which then holds for the pass. A log that starts
    // at 12:00:00 and was written at 10:00:58 gives 1:59:02, and a next one written at 10:01:58 is
    // timed 12:01:00 without being read.
    if (!offsets.log.IsValid() && written.IsValid()) {
        offsets.log = ReadLogTimeOffset(ReadLogHead(file), written);
    }
    return Sum(written, offsets.log);
}

CTimeValue ArchiveMinuteTime(const fs::path& file, ScanOffsets& offsets)
{
    std::string log;
    if (offsets.fromLogs) {
        return ExtractZippedLog(file, log) ? ReadLogTimeOffset(log, CTimeValue::Zero()) : CTimeValue();
    }
    const CTimeValue written = LastWriteTime(file);
    if (!offsets.archive.IsValid() && written.IsValid()) {
        // An archive whose log cannot be extracted sets the offset to zero, so from then on
        // archives count with their bare write times; an extracted log without a start time leaves
        // the offset open for the next archive.
        offsets.archive = ExtractZippedLog(file, log) ? ReadLogTimeOffset(log, written) : CTimeValue::Zero();
    }
    return Sum(written, offsets.archive);
}

CTimeValue FileTime(const fs::path& file, MinuteFileKind kind, ScanOffsets& offsets)
{
    switch (kind) {
    case MinuteFileKind::NamedLog:
    case MinuteFileKind::NamedArchive:
        return NameTime(file.filename().string());
    case MinuteFileKind::MinuteLog:
        return LogMinuteTime(file, offsets);
    case MinuteFileKind::MinuteArchive:
        return ArchiveMinuteTime(file, offsets);
    case MinuteFileKind::None:
        break;
    }
    return {};
}

MinuteTiming MinuteTime(const fs::path& directory, ScanOffsets& offsets)
{
    const std::vector<DirectoryEntry> entries = ListDirectory(directory);
    MinuteTiming untimed;
    // Two passes over the listing let a log that tells the time win over an archive, whatever
    // their order.
    for (const bool archives : {false, true}) {
        for (const DirectoryEntry& entry : entries) {
            const MinuteFileKind kind = ClassifyMinuteFile(entry.name);
            // Links and directories are passed over even when their names fit; the last test keeps
            // logs to the first pass and archives to the second.
            if (entry.directory || entry.link || kind == MinuteFileKind::None ||
                IsLogKind(kind) == archives) {
                continue;
            }
            const fs::path file = directory / entry.name;
            const CTimeValue time = FileTime(file, kind, offsets);
            if (time.IsValid()) {
                // CFileTimeCheck tests only times marked here; with fromLogs set nothing is
                // marked, so the second scan cannot be abandoned.
                const bool fromFileTime = !offsets.fromLogs && (kind == MinuteFileKind::MinuteLog ||
                                                                kind == MinuteFileKind::MinuteArchive);
                return {time, archives ? 1 : 0, fromFileTime, {}, {}};
            }
            // The search goes on, as a later file may still tell the time; the first failure is
            // returned only if none does.
            if (untimed.untimed.empty()) {
                untimed.untimed = file;
                untimed.cause = WhyUntimed(file, kind);
            }
        }
    }
    return untimed;
}

// A recorder writes a minute's log as the minute passes: logs written less than half the time apart
// that the minutes between them hold did not keep the times the recorder gave them. (Logs a little
// closer than that are a clock set back, which the sessions themselves show.)
class CFileTimeCheck
{
public:
    // Expects rising minute numbers, since their difference is unsigned. Minutes 10 and 14 are 4
    // minutes apart, so their times have to differ by at least 2 minutes; a time that runs
    // backwards fails as well. Minutes without a write time do not become the reference.
    bool Kept(std::uint32_t minute, const MinuteTiming& timing)
    {
        if (!timing.fromFileTime) {
            return true;
        }
        const bool kept = !m_last || timing.time.Milliseconds() - m_lastTime.Milliseconds() >=
                                         std::int64_t(minute - *m_last) * kMinute / 2;
        m_last = minute;
        m_lastTime = timing.time;
        return kept;
    }

private:
    std::optional<std::uint32_t> m_last;
    CTimeValue m_lastTime;
};

std::vector<VdrSessionData> ScanSessions(const fs::path& source, std::uint32_t first, std::uint32_t last,
                                         IZnrUserInterface* userInterface, bool fromLogs, bool& timesKept,
                                         std::vector<LeftOutMinute>& leftOut)
{
    // A repeated scan starts with an empty list, so a minute is not reported twice.
    leftOut.clear();
    ScanOffsets offsets;
    offsets.fromLogs = fromLogs;
    CSessionBuilder sessions;
    CFileTimeCheck check;
    timesKept = true;
    std::optional<std::uint32_t> previous;
    for (const std::uint32_t n : ListMinuteKeys(source, first, last)) {
        if (userInterface && n % 50 == 0) {
            userInterface->SetProgressPos(int(n));
        }
        // A minute without a folder ends a session like a minute without data.
        if (previous && n != *previous + 1) {
            // One invalid minute is enough for a gap of any length, as it closes the open session.
            sessions.Add(*previous + 1, CTimeValue::Invalid(), 0);
        }
        const MinuteTiming timing = MinuteTime(source / MinuteDirectoryPath(n), offsets);
        if (!check.Kept(n, timing)) {
            timesKept = false;
            return {};
        }
        // A folder with no candidate file has no path here: it ends the session but is not listed.
        if (!timing.time.IsValid() && !timing.untimed.empty()) {
            leftOut.push_back({n, timing.untimed, timing.cause});
        }
        sessions.Add(n, timing.time, timing.zipped);
        previous = n;
    }
    return sessions.Finish();
}

} // namespace

MinuteFileKind ClassifyMinuteFile(const std::string& name)
{
    const std::string lower = LowerCase(name);
    if (lower.ends_with(".log")) {
        if (lower.starts_with("vdrevent.log")) {
            return MinuteFileKind::MinuteLog;
        }
        if (DigitsOrCommas(name, 14) && lower.compare(14, 4, ",dd,") == 0) {
            return MinuteFileKind::NamedLog;
        }
        return MinuteFileKind::None;
    }
    if (!lower.ends_with(".zip")) {
        return MinuteFileKind::None;
    }
    // With 14 matching characters and ".zip" behind them the name has at least 18, so position 16
    // exists.
    if (DigitsOrCommas(name, 14) && name[6] == ',' && name[13] == ',' && name[16] != ',') {
        return MinuteFileKind::NamedArchive;
    }
    const std::string_view view(lower);
    if ((lower.size() == 13 && AllOf(view.substr(0, 9), "d0123456789")) ||
        (lower.size() == 12 && AllOf(view.substr(0, 8), "0123456789"))) {
        return MinuteFileKind::MinuteArchive;
    }
    return MinuteFileKind::None;
}

CTimeValue NameTime(const std::string& name)
{
    if (name.size() < 13 || name[6] != ',') {
        return {};
    }
    for (const std::size_t at : {0, 2, 4, 7, 9, 11}) {
        if (!IsDigit(name[at]) || !IsDigit(name[at + 1])) {
            return {};
        }
    }
    const int month = TwoDigits(name, 2);
    const int day = TwoDigits(name, 4);
    const int hour = TwoDigits(name, 7);
    const int minute = TwoDigits(name, 9);
    const int second = TwoDigits(name, 11);
    CTimeValue time(2000 + TwoDigits(name, 0), month, day, hour, minute, second, 0);
    // The day has no upper bound here: reading it back is what catches the 31st of a 30-day month.
    const bool exists = month >= 1 && month <= 12 && day >= 1 && hour < 24 && minute < 60 && second < 60 &&
                        time.GetDay() == day;
    return exists ? time : CTimeValue();
}

CTimeValue ReadLogTimeOffset(std::string_view logText, CTimeValue reference)
{
    std::string_view line;
    int lines = 0;
    std::size_t at = 0;
    while (lines < kOffsetLine && at < logText.size()) {
        const std::size_t end = std::min(logText.find_first_of("\r\n", at), logText.size());
        // A longer line is cut, yet still counts once, because the next line starts behind its
        // real end.
        line = logText.substr(at, std::min(end - at, kLogLineLimit));
        ++lines;
        // CR LF counts as one end; taking it for two would add an empty line and spoil the count
        // to six.
        at = end + (logText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    CTimeValue start;
    if (lines < kOffsetLine || line.size() < kOffsetLineMinimum || !reference.IsValid() ||
        !start.FromText(line.substr(4))) {
        return {};
    }
    return start - reference;
}

std::string ReadLogHead(const fs::path& log)
{
    std::ifstream in(log, std::ios::binary);
    std::string head(kLogHeadBytes, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // A log shorter than the limit leaves the stream in a failed state, so the bytes really read
    // are counted; a file that did not open gives 0 and so an empty text.
    head.resize(in ? head.size() : std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

bool ExtractZippedLog(const fs::path& archive, std::string& logText)
{
    // The limit is the one ReadLogHead uses, so zipped and plain logs are searched equally far.
    return ReadZipEntryStart(archive, "vdrevent.log", kLogHeadBytes, logText);
}

std::vector<VdrSessionData> ScanRecorderSessions(const fs::path& source, std::uint32_t first,
                                                 std::uint32_t last, IZnrUserInterface* userInterface,
                                                 std::vector<LeftOutMinute>* leftOut)
{
    std::vector<LeftOutMinute> untimed;
    if (userInterface) {
        userInterface->BeginWaitCursor();
        userInterface->BeginProgress(int(first), int(last), "Scanning VDR recording's structure", {});
    }
    bool timesKept = true;
    std::vector<VdrSessionData> sessions =
        ScanSessions(source, first, last, userInterface, false, timesKept, untimed);
    if (!timesKept) {
        // This scan times minutes by the start in their logs, while named files keep the time in
        // their names. The progress runs through the range a second time.
        sessions = ScanSessions(source, first, last, userInterface, true, timesKept, untimed);
    }
    if (leftOut) {
        *leftOut = std::move(untimed);
    }
    if (userInterface) {
        userInterface->EndProgress();
        userInterface->EndWaitCursor();
    }
    return sessions;
}
