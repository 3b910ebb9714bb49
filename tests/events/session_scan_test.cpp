/*
 * Checks how a recording's minute folders are grouped into sessions, from the classification of
 * single file names up to the scan of whole trees. The first tests cover the parts a scan rests
 * on: the kind of a file, the time in its name, and the offset between a log's recorded start and
 * a reference time. The SessionScan tests then build trees, set the files' write times, damage or
 * archive some minutes, and compare the sessions found. Since times are derived from write times,
 * a file has to be stamped after its last change.
 */
#include "events/minute_directory.h"
#include "events/session_scan.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"
#include "support/recorder_tree.h"
#include "support/unreadable_file.h"
#include "support/zip_fixture.h"

#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The recorder's own header: the sixth line carries the log's start.
const std::string kHeader = "0,00003866-4fdd-5a2b-170f-048e00002ae3\r\n1,1,0\r\n2,1,0\r\n3,3\r\n"
                            "4,19927,simulated\r\n5,0,19990930,180000.311\r\n13,0,100,1,ASALR,x\r\n";
// The date and time on the header's sixth line, milliseconds included.
const CTimeValue kRecorded(1999, 9, 30, 18, 0, 0, 311);

CTimeValue Ms(std::int64_t ms)
{
    return CTimeValue::FromMilliseconds(ms);
}

TEST(ClassifyMinuteFile, TellsTheFourKindsFromTheirNearMisses)
{
    struct Case
    {
        const char* name;
        MinuteFileKind kind;
    };
    // A named log needs ",DD," from the 15th character on, in either letter case, after 14 digits
    // or commas: in "990930,1800001,DD,a.log" the first 14 are "990930,1800001". In
    // "990930,180000,ab.zip" the commas are 7th and 14th. A minute archive's stem has 8 or 9
    // characters, digits with an optional d or D in front, so 1234567 is too short and D123456789
    // too long.
    for (const Case& c : {
             Case{"vdrevent.log", MinuteFileKind::MinuteLog},
             Case{"VDREVENT.LOG", MinuteFileKind::MinuteLog},
             Case{"vdrevent.log.log", MinuteFileKind::MinuteLog},
             Case{"vdrevent.txt", MinuteFileKind::None},
             Case{"xvdrevent.log", MinuteFileKind::None},
             Case{"990930,1800001,DD,a.log", MinuteFileKind::NamedLog},
             Case{"990930,180000,,dd,.log", MinuteFileKind::NamedLog},
             Case{"990930,180000,1,DD,a.log", MinuteFileKind::None}, // ",DD," one place late
             Case{"990930,18000x1,DD,a.log", MinuteFileKind::None},  // a letter among the 14
             Case{"990930,1800001,DX,a.log", MinuteFileKind::None},
             Case{"990930,1800001,DD,a.txt", MinuteFileKind::None},
             Case{"990930,180000,ab.zip", MinuteFileKind::NamedArchive},
             Case{"990930,180000,ab.ZIP", MinuteFileKind::NamedArchive},
             Case{"990930,180000,ab,.zip", MinuteFileKind::None}, // a comma as 17th character
             Case{"9909301180000,ab.zip", MinuteFileKind::None},  // no comma as 7th
             Case{"990930,1800001ab.zip", MinuteFileKind::None},  // no comma as 14th
             Case{"12345678.zip", MinuteFileKind::MinuteArchive},
             Case{"D12345678.zip", MinuteFileKind::MinuteArchive},
             Case{"dd1234567.ZIP", MinuteFileKind::MinuteArchive},
             Case{"1234567x.zip", MinuteFileKind::None},
             Case{"X12345678.zip", MinuteFileKind::None},
             Case{"123456789.zip", MinuteFileKind::MinuteArchive},
             Case{"1234567.zip", MinuteFileKind::None},
             Case{"D123456789.zip", MinuteFileKind::None},
             Case{"12345678.log", MinuteFileKind::None},
         }) {
        EXPECT_EQ(ClassifyMinuteFile(c.name), c.kind) << c.name;
    }
}

TEST(NameTime, ReadsTheLeadingDateAndTime)
{
    struct Case
    {
        const char* name;
        CTimeValue time;
    };
    // The two-digit year is counted from 2000, so 99 gives 2099 here although the log header's
    // full year says 1999. A field out of its range, a comma inside the digits or a missing digit
    // gives the default CTimeValue, not a time moved to the nearest valid one.
    for (const Case& c : {
             Case{"990930,180102,DD,a.log", CTimeValue(2099, 9, 30, 18, 1, 2, 0)},
             Case{"070315,235959,x.zip", CTimeValue(2007, 3, 15, 23, 59, 59, 0)},
             Case{"080229,000000,x.zip", CTimeValue(2008, 2, 29, 0, 0, 0, 0)},
             Case{"070229,000000,x.zip", CTimeValue()}, // no 29 February in 2007
             Case{"071315,000000,x.zip", CTimeValue()},
             Case{"070300,000000,x.zip", CTimeValue()},
             Case{"070315,240000,x.zip", CTimeValue()},
             Case{"070315,006000,x.zip", CTimeValue()},
             Case{"0703,5,000000,x.zip", CTimeValue()},
             Case{"070315,00000", CTimeValue()},
         }) {
        EXPECT_EQ(NameTime(c.name), c.time) << c.name;
    }
}

TEST(ReadLogTimeOffset, TakesTheSixthLineWhateverTheLineEnds)
{
    const CTimeValue reference(2020, 1, 2, 3, 4, 5, 0);
    for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
        // The offset is recorded start minus reference, here negative by about twenty years;
        // adding it to the reference gives the recorded start back.
        EXPECT_EQ(ReadLogTimeOffset(WithLineEnds(kHeader, lineEnd), reference), kRecorded - reference)
            << int(lineEnd.back());
    }
    // Without anything after it, the sixth line still counts.
    EXPECT_EQ(ReadLogTimeOffset("a\nb\nc\nd\ne\n5,0,19990930,180000.311", reference), kRecorded - reference);
}

TEST(ReadLogTimeOffset, ShortAndDamagedLogsGiveNoOffset)
{
    const CTimeValue reference(2020, 1, 2, 3, 4, 5, 0);
    // Each entry breaks a single condition: the number of lines, the length of the sixth, its
    // digits, its month, or having any text at all.
    for (const std::string& log : {
             std::string("a\nb\nc\nd\n5,0,19990930,180000.311\n"),    // five lines
             std::string("a\nb\nc\nd\ne\n5,0,19990930,180000\n"),     // 22 characters
             std::string("a\nb\nc\nd\ne\n5,0,1999x930,180000.311\n"), // no date
             std::string("a\nb\nc\nd\ne\n5,0,19991330,180000.311\n"), // no month 13
             std::string(),
         }) {
        EXPECT_FALSE(ReadLogTimeOffset(log, reference).IsValid()) << log;
    }
    // An empty line is a line.
    EXPECT_EQ(ReadLogTimeOffset("a\nb\nc\nd\n\n5,0,19990930,180000.311\n", reference), kRecorded - reference);
    // A long line counts as one line, cut at 126 characters.
    const std::string longLine(500, 'x');
    // If the rest of the 500 characters were read on as further lines, the first line would count
    // as four and the start would no longer be on the sixth.
    EXPECT_EQ(ReadLogTimeOffset(longLine + "\nb\nc\nd\ne\n5,0,19990930,180000.311\n", reference),
              kRecorded - reference);
    // A readable log is not enough: without a valid reference there is nothing to measure the
    // offset from.
    EXPECT_FALSE(ReadLogTimeOffset(kHeader, CTimeValue()).IsValid());
}

TEST(ReadLogTimeOffset, ReadsAFileAndAnArchivedLog)
{
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    const CTimeValue reference(2020, 1, 2, 3, 4, 5, 0);
    WriteFileBytes(root / "vdrevent.log", kHeader);
    EXPECT_EQ(ReadLogTimeOffset(ReadLogHead(root / "vdrevent.log"), reference), kRecorded - reference);
    // A missing file reads as an empty text, which in turn yields no offset, so callers need no
    // separate check.
    EXPECT_EQ(ReadLogHead(root / "missing.log"), "");

    // The log is the second entry and in capitals, so it has to be found by name, whatever the
    // letter case, and not by its place.
    MakeZip(root / "00000001.zip", {{"readme.txt", "x"}, {"VDREVENT.LOG", kHeader}});
    std::string log;
    ASSERT_TRUE(ExtractZippedLog(root / "00000001.zip", log));
    EXPECT_EQ(log, kHeader);
    // The content would do, but an entry of another name is not taken for the log.
    MakeZip(root / "00000002.zip", {{"other.log", kHeader}});
    EXPECT_FALSE(ExtractZippedLog(root / "00000002.zip", log));
    WriteFileBytes(root / "00000003.zip", "not an archive");
    EXPECT_FALSE(ExtractZippedLog(root / "00000003.zip", log));
    // The four are the plain log and the three archives.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 4); // nothing unpacked
}

// Recorder trees from the simulator whose minute logs carry the given last-write times.
class SessionScan : public testing::Test
{
protected:
    fs::path Tree(int minutes)
    {
        RecorderTreeOptions options;
        options.minutes = minutes;
        options.timeStep = 20000;
        // A test may build several trees in the one temporary directory, so each gets a number of
        // its own.
        options.baseName = "tree" + std::to_string(++m_trees);
        return MakeRecorderTree(dir.path().toStdString(), options);
    }
    // The start the simulator wrote on the first log's sixth line.
    static CTimeValue Recorded(const fs::path& tree)
    {
        // Any valid time serves, because it cancels out: written + (recorded - written) is the
        // recorded start. Call this before a test damages, archives or removes the first log,
        // since it is read from there.
        const CTimeValue written(2000, 1, 1, 0, 0, 0, 0);
        return written + ReadLogTimeOffset(ReadLogHead(Log(tree, 0)), written);
    }
    static fs::path Log(const fs::path& tree, std::uint32_t minute)
    {
        // Only builds the path; the log need not exist, which lets tests name one they have moved
        // or removed.
        return tree / MinuteDirectoryPath(minute) / "vdrevent.log";
    }
    // Minute n's log written `steps[n]` ms after the one before; the first at a time of its own.
    static void Stamp(const fs::path& tree, const std::vector<std::int64_t>& steps)
    {
        CTimeValue written(2021, 6, 1, 12, 0, 0, 0);
        // The steps add up: {0, 60000, 60000} stamps 12:00, 12:01 and 12:02. Every minute covered
        // by the steps needs its log in place.
        for (size_t n = 0; n < steps.size(); ++n) {
            written += Ms(steps[n]);
            SetWriteTime(Log(tree, std::uint32_t(n)), written);
        }
    }

    QTemporaryDir dir;
    FakeUserInterface ui;

private:
    int m_trees = 0;
};

TEST_F(SessionScan, SplitsOnlyBeyondTenSecondsEarlyOrSeventySecondsLate)
{
    struct Case
    {
        std::int64_t step; // from the first minute's log to the second's
        size_t sessions;
    };
    // Logs are expected 60000 ms apart. Ten seconds early is 50000 and seventy late is 130000;
    // both limits still belong to the session, and one millisecond beyond either splits it.
    for (const Case& c : {Case{49999, 2}, Case{50000, 1}, Case{60000, 1}, Case{130000, 1}, Case{130001, 2}}) {
        const fs::path tree = Tree(2);
        Stamp(tree, {0, c.step});
        const CTimeValue recorded = Recorded(tree);
        const std::vector<VdrSessionData> sessions = ScanRecorderSessions(tree, 0, 1, nullptr);
        ASSERT_EQ(sessions.size(), c.sessions) << c.step;
        // The first log's own start times the first minute; the others follow its offset.
        EXPECT_EQ(sessions.front().start, recorded);
        // The end is the last log's time plus one minute: a step of 130000 ends the session 190000
        // ms after the recorded start.
        EXPECT_EQ(sessions.back().end, recorded + Ms(c.step + 60000));
        if (c.sessions == 1) {
            EXPECT_EQ(sessions[0].firstMinute, 0u);
            EXPECT_EQ(sessions[0].lastMinute, 1u);
        } else {
            EXPECT_EQ(sessions[0].lastMinute, 0u);
            EXPECT_EQ(sessions[1].firstMinute, 1u);
            EXPECT_EQ(sessions[1].start, recorded + Ms(c.step));
        }
    }
}

TEST_F(SessionScan, AMinuteWithoutDataEndsTheSession)
{
    const fs::path tree = Tree(5);
    Stamp(tree, {0, 60000, 60000, 60000, 60000});
    const CTimeValue recorded = Recorded(tree);
    // Minute 1 loses its whole folder, while minute 3 below keeps the folder but has no file that
    // counts as a log.
    fs::remove_all(tree / MinuteDirectoryPath(1));
    fs::rename(Log(tree, 3), tree / MinuteDirectoryPath(3) / "vdrevent.txt");
    const std::vector<VdrSessionData> sessions = ScanRecorderSessions(tree, 0, 4, nullptr);
    // The logs of minutes 0 and 2 are 120000 ms apart, within the 130000 allowed, so it is the
    // empty minute between them that ends the session and not the distance in time.
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_EQ(sessions[0].lastMinute, 0u);
    EXPECT_EQ(sessions[1].firstMinute, 2u);
    EXPECT_EQ(sessions[1].lastMinute, 2u);
    EXPECT_EQ(sessions[2].firstMinute, 4u);
    // The offset found at the first log still holds after the gaps: minute 4 lies four steps of
    // 60000 ms later.
    EXPECT_EQ(sessions[2].start, recorded + Ms(4 * 60000));
}

TEST_F(SessionScan, ZippedMinutesAreTimedByTheirArchiveAndCounted)
{
    const fs::path tree = Tree(4);
    Stamp(tree, {0, 60000, 60000, 60000});
    const CTimeValue recorded = Recorded(tree);
    // Has to equal the first time Stamp sets, or the archives would not line up with the logs of
    // minutes 0 and 3.
    const CTimeValue logWritten(2021, 6, 1, 12, 0, 0, 0);
    // Minutes 1 and 2 archived: their logs leave, the archives keep the logs' times.
    for (std::uint32_t minute : {1u, 2u}) {
        const fs::path folder = tree / MinuteDirectoryPath(minute);
        // Seven zeros and one digit make the eight characters of a minute archive's name, which
        // works for minutes 0 to 9.
        MakeZip(folder / ("0000000" + std::to_string(minute) + ".zip"),
                {{"vdrevent.log", ReadFileBytes(Log(tree, minute))}});
        // Making the archive gives it the current time, so the log's time is set afterwards.
        SetWriteTime(folder / ("0000000" + std::to_string(minute) + ".zip"), logWritten + Ms(minute * 60000));
        fs::remove(Log(tree, minute));
    }
    const std::vector<VdrSessionData> sessions = ScanRecorderSessions(tree, 0, 3, &ui);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].zippedMinutes, 2);
    EXPECT_EQ(sessions[0].end, recorded + Ms(4 * 60000));
    // The wait state encloses the whole scan, and the progress range is set from the first and
    // last minute before the first position is reported.
    EXPECT_EQ(ui.calls.front(), "wait:on");
    EXPECT_EQ(ui.calls[1], "progress:0..3:Scanning VDR recording's structure:");
    EXPECT_EQ(ui.calls[2], "progress:pos:0");
    EXPECT_EQ(ui.calls.back(), "wait:off");
}

TEST_F(SessionScan, AMinuteWithALogAndAnArchiveIsTimedByTheLog)
{
    const fs::path tree = Tree(2);
    Stamp(tree, {0, 60000});
    const CTimeValue recorded = Recorded(tree);
    const fs::path folder = tree / MinuteDirectoryPath(1);
    MakeZip(folder / "00000001.zip", {{"vdrevent.log", ReadFileBytes(Log(tree, 1))}});
    // Timed by the archive, minute 1 would be three hours late and start a second session.
    SetWriteTime(folder / "00000001.zip", CTimeValue(2021, 6, 1, 15, 0, 0, 0)); // hours away
    const std::vector<VdrSessionData> sessions = ScanRecorderSessions(tree, 0, 1, nullptr);
    ASSERT_EQ(sessions.size(), 1u);
    // An archive beside a log is not counted, as the minute does not depend on it.
    EXPECT_EQ(sessions[0].zippedMinutes, 0);
    EXPECT_EQ(sessions[0].end, recorded + Ms(120000));
}

TEST_F(SessionScan, MinutesWaitForAReadableLogBeforeTheyAreTimed)
{
    const fs::path tree = Tree(3);
    Stamp(tree, {0, 60000, 60000});
    // Read first, because the next line destroys the start it is taken from.
    const CTimeValue recorded = Recorded(tree);
    WriteFileBytes(Log(tree, 0), "damaged\r\n"); // no offset from it, so no time either
    const std::vector<VdrSessionData> sessions = ScanRecorderSessions(tree, 0, 2, nullptr);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].firstMinute, 1u);
    // The offset now comes from minute 1's log, whose recorded start is a minute after that of
    // minute 0.
    EXPECT_EQ(sessions[0].start, recorded + Ms(60000));
}

// A copy or a checkout that did not keep the files' times stamps them all at once: each minute is
// then timed by its own log, logs and archives alike, and the recording is one session again.
TEST_F(SessionScan, FilesWrittenTogetherAreTimedByTheirLogs)
{
    const CTimeValue copied(2021, 6, 1, 12, 0, 0, 0);
    for (const bool zipped : {false, true}) {
        SCOPED_TRACE(zipped ? "archives" : "logs");
        const fs::path tree = Tree(4);
        // Taken while the first log is still a plain file; the zipped round removes it below.
        const CTimeValue recorded = Recorded(tree);
        for (std::uint32_t minute = 0; minute < 4; ++minute) {
            fs::path file = Log(tree, minute);
            if (zipped) {
                file = tree / MinuteDirectoryPath(minute) / ("0000000" + std::to_string(minute) + ".zip");
                MakeZip(file, {{"vdrevent.log", ReadFileBytes(Log(tree, minute))}});
                fs::remove(Log(tree, minute));
            }
            // The files end up 1 ms apart, far below the 50000 ms a following minute needs, so
            // write times alone would make every minute a session.
            SetWriteTime(file, copied + Ms(minute));
        }
        // A minute whose log has no start is no minute of the recording.
        const fs::path damaged = zipped ? tree / MinuteDirectoryPath(2) / "00000002.zip" : Log(tree, 2);
        if (zipped) {
            MakeZip(damaged, {{"vdrevent.log", "damaged\r\n"}});
        } else {
            WriteFileBytes(damaged, "damaged\r\n");
        }
        // Rewriting the file has moved its write time to now, which would spoil the picture of
        // files written together.
        SetWriteTime(damaged, copied + Ms(2));
        const std::vector<VdrSessionData> sessions = ScanRecorderSessions(tree, 0, 3, nullptr);
        // The damaged minute 2 parts the recording: minutes 0 and 1 form one session and minute 3
        // the other.
        ASSERT_EQ(sessions.size(), 2u);
        EXPECT_EQ(sessions[0].start, recorded);
        EXPECT_EQ(sessions[0].end, recorded + Ms(2 * 60000));
        EXPECT_EQ(sessions[1].firstMinute, 3u);
        EXPECT_EQ(sessions[1].start, recorded + Ms(3 * 60000));
        // Minute 3 is the only one in the second session, hence a single archive in the zipped
        // round.
        EXPECT_EQ(sessions[1].zippedMinutes, zipped ? 1 : 0);
    }
}

TEST_F(SessionScan, NamedLogsCarryTheirOwnTime)
{
    const fs::path tree = dir.path().toStdString() + std::string("/named");
    for (std::uint32_t minute : {0u, 1u}) {
        fs::create_directories(tree / MinuteDirectoryPath(minute));
    }
    // The content holds no start, so the time can only come from the name: 210601,120000 is 1 June
    // 2021, 12:00:00.
    WriteFileBytes(tree / MinuteDirectoryPath(0) / "210601,120000,,DD,a.log", "x\r\n");
    WriteFileBytes(tree / MinuteDirectoryPath(1) / "210601,120100,,DD,a.log", "x\r\n");
    const std::vector<VdrSessionData> sessions = ScanRecorderSessions(tree, 0, 1, nullptr);
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].start, CTimeValue(2021, 6, 1, 12, 0, 0, 0));
    // The second name says 12:01, and the session runs on for one minute after its last log's
    // time.
    EXPECT_EQ(sessions[0].end, CTimeValue(2021, 6, 1, 12, 2, 0, 0));
}

// The minutes whose time cannot be read are named with the file that could have told it and why, each
// once although the scan passes the tree twice; a folder without a log or an archive recorded nothing.
TEST_F(SessionScan, EachMinuteLeftOutIsNamedOnceWithItsCause)
{
    const fs::path tree = Tree(7);
    const fs::path archive = tree / MinuteDirectoryPath(3) / "00000003.zip";
    MakeZip(archive, {{"other.txt", "no log\r\n"}});
    fs::remove(Log(tree, 3));
    // Minute 5 is left with neither log nor archive, so it must not appear among the minutes left
    // out.
    fs::remove(Log(tree, 5));
    WriteFileBytes(Log(tree, 1), "");
    WriteFileBytes(Log(tree, 2), "damaged\r\n");
    const UnreadableFile unreadable(Log(tree, 4));
    // Written together: the first pass by the files' times gives up, the second times each by its log.
    const CTimeValue copied(2021, 6, 1, 12, 0, 0, 0);
    // Minutes 3 and 5 are skipped because their logs are gone; the archive of minute 3 gets its
    // time separately.
    for (const std::uint32_t minute : {0u, 1u, 2u, 4u, 6u}) {
        SetWriteTime(Log(tree, minute), copied + Ms(minute));
    }
    SetWriteTime(archive, copied + Ms(3));
    std::vector<LeftOutMinute> leftOut;
    const std::vector<VdrSessionData> sessions = ScanRecorderSessions(tree, 0, 6, nullptr, &leftOut);
    // Only minutes 0 and 6 can be timed, each a session of its own.
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[1].firstMinute, 6u);
    std::vector<std::string> named;
    for (const LeftOutMinute& minute : leftOut) {
        // Number, file and cause are joined into one text, so a single comparison covers them all.
        named.push_back(std::to_string(minute.minute) + " " + minute.file.string() + " " + minute.cause);
    }
    // The exact list also rules out duplicates from the second pass and fixes the ascending order.
    // Minute 3 is named by its archive, the only file there that could have held a log.
    EXPECT_EQ(named, (std::vector<std::string>{
                         "1 " + Log(tree, 1).string() + " The log is empty",
                         "2 " + Log(tree, 2).string() + " The log records no start time",
                         "3 " + archive.string() + " It holds no vdrevent.log that can be read",
                         "4 " + Log(tree, 4).string() + " Permission denied",
                     }));
}

} // namespace
