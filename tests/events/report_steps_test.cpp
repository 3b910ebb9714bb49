// Play to file over the bridge sample with one minute's log gone, through the program's loader and its
// report channel: the report is the one of the whole recording without the rows of that minute, the row
// after them showing only what was read since.
#include "channels/ch_log.h"
#include "core/event_types.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "events/dispatcher.h"
#include "events/minute_directory.h"
#include "events/src_event.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/test_root.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr std::size_t kHeaderLines = 4;
// A row is its time, then a column of 20 characters after " , " for each source.
constexpr std::size_t kTimeWidth = 8;
constexpr std::size_t kColumnWidth = 23;
constexpr const char* kNothing = " , ********************";

Lines SplitLines(const std::string& text)
{
    Lines lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find("\r\n", at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string JoinLines(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

struct Case
{
    const char* name;
    // The minute of the time index whose log is gone.
    int minute;
    // The range's start after the data's start, and the step.
    std::int64_t offsetMs;
    int stepSeconds;
    // The rows of the whole recording's report that lie in the minute.
    Lines leftOut;
    // The row after them, and for each column (heading, depth) whether its value was read since.
    const char* after;
    std::vector<bool> readSince;
};

class ReportSteps : public testing::Test
{
protected:
    void SetUp() override
    {
        imported = ImportAndOpen((fs::path(ZNR_TEST_DATA) / "../../samples/bridge-5min").string());
        ASSERT_NE(imported, nullptr);
        // The program's factory, which its commands make their readings' loaders with.
        RegisterEventLoaderFactory();
        TestRoot& root = *imported;
        SOURCES sources;
        for (const char* type : {"HDT_TH", "DPT_D"}) {
            std::vector<CESrc*> found;
            root->GetDispatcher()->CollectSourcesOfType(root->GetEventTypes()->FindByName(type), found);
            ASSERT_FALSE(found.empty()) << type;
            sources.AddTail(found.front()->GetAddress());
        }
        report = dynamic_cast<CChLog*>(
            root->GetChannelsList()->CreateChannel("LOG", sources, "report", {}, {}, {}, nullptr, 0, -1));
        ASSERT_NE(report, nullptr);
        report->SetReportPath(directory.filePath("report.txt").toStdString());
        report->SetUseLocale(false);
    }

    void TearDown() override { SetEventLoaderFactory({}); }

    // The report of the range from the data's start plus the offset to the data's end, played as the
    // program's command plays it.
    std::string PlayToFile(std::int64_t offsetMs, int stepSeconds)
    {
        const CTimeIndexTable& table = *(*imported)->GetTimeTable();
        return PlayToFile(table.GetStartTime() + CTimeValue::FromMilliseconds(offsetMs), table.GetEndTime(),
                          stepSeconds);
    }
    std::string PlayToFile(CTimeValue start, CTimeValue end, int stepSeconds)
    {
        TestRoot& root = *imported;
        report->SetIntervals(CTimeValue::FromMilliseconds(std::int64_t(stepSeconds) * 1000),
                             CTimeValue::FromMilliseconds(std::int64_t(60000)));
        const std::unique_ptr<IEventLoader> loader = CreateEventLoader(&*root, root->GetVdb());
        loader->Init();
        root->GetDispatcher()->ResetSourceValues();
        EXPECT_TRUE(loader->PlayToFile(start, end, report));
        root->GetDispatcher()->ResetSourceValues();
        return ReadFileBytes(report->GetReportPath());
    }

    fs::path Log(int minute)
    {
        TestRoot& root = *imported;
        return root->GetVdb()->GetSecondDirectoryPath() +
               MinuteDirectoryPath(root->GetTimeTable()->CopyEntry(minute).key) + "vdrevent.log";
    }

    QTemporaryDir directory;
    std::unique_ptr<TestRoot> imported;
    CChLog* report = nullptr;
};

// The whole recording's report less the rows left out, the row after them keeping the columns read since
// and showing nothing in the others.
Lines Expected(const Lines& whole, const Case& c)
{
    Lines expected(whole.begin(), whole.begin() + kHeaderLines);
    std::size_t found = 0;
    for (std::size_t i = kHeaderLines; i < whole.size(); ++i) {
        const std::string& row = whole[i];
        const std::string time = row.substr(0, kTimeWidth);
        if (std::find(c.leftOut.begin(), c.leftOut.end(), time) != c.leftOut.end()) {
            ++found;
            continue;
        }
        if (time != c.after) {
            expected.push_back(row);
            continue;
        }
        ++found;
        std::string after = time;
        for (std::size_t column = 0; column < c.readSince.size(); ++column) {
            after +=
                c.readSince[column] ? row.substr(kTimeWidth + column * kColumnWidth, kColumnWidth) : kNothing;
        }
        expected.push_back(after);
    }
    EXPECT_EQ(found, c.leftOut.size() + 1) << "the whole report lacks a row the case names";
    return expected;
}

TEST_F(ReportSteps, RowsAtStepTimesNoneInTheMinuteLeftOutTheRowAfterWithWhatWasReadSince)
{
    // Every second the heading comes at 20 ms, the depth at 60 ms; each minute's log begins and ends
    // with the time of the minute's start and of the next one's.
    const Case cases[] = {
        {.name = "StepsOnTheMinutesStart",
         .minute = 2,
         .offsetMs = 0,
         .stepSeconds = 20,
         .leftOut = {"09:02:00", "09:02:20", "09:02:40"},
         .after = "09:03:00",
         .readSince = {false, false}},
        // The start the program's dialog offers.
        {.name = "StepsAMillisecondAfterTheMinutesStart",
         .minute = 2,
         .offsetMs = 1,
         .stepSeconds = 20,
         .leftOut = {"09:02:00", "09:02:20", "09:02:40"},
         .after = "09:03:00",
         .readSince = {false, false}},
        {.name = "StepsAfterTheFirstHeadingBeforeTheFirstDepth",
         .minute = 2,
         .offsetMs = 50,
         .stepSeconds = 20,
         .leftOut = {"09:02:00", "09:02:20", "09:02:40"},
         .after = "09:03:00",
         .readSince = {true, false}},
        {.name = "StepsOffTheMinutesStart",
         .minute = 2,
         .offsetMs = 0,
         .stepSeconds = 25,
         .leftOut = {"09:02:05", "09:02:30", "09:02:55"},
         .after = "09:03:20",
         .readSince = {true, true}},
        {.name = "TheFirstMinute",
         .minute = 0,
         .offsetMs = 0,
         .stepSeconds = 20,
         .leftOut = {"09:00:00", "09:00:20", "09:00:40"},
         .after = "09:01:00",
         .readSince = {false, false}},
        // The range's end, the report's last row.
        {.name = "TheLastMinute",
         .minute = 4,
         .offsetMs = 0,
         .stepSeconds = 20,
         .leftOut = {"09:04:00", "09:04:20", "09:04:40"},
         .after = "09:05:00",
         .readSince = {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines whole = SplitLines(PlayToFile(c.offsetMs, c.stepSeconds));
        ASSERT_GT(whole.size(), kHeaderLines);
        const fs::path log = Log(c.minute);
        const fs::path aside = log.string() + ".aside";
        fs::rename(log, aside);
        const std::string damaged = PlayToFile(c.offsetMs, c.stepSeconds);
        fs::rename(aside, log);
        EXPECT_EQ(damaged, JoinLines(Expected(whole, c)));
    }
}

// A range that starts on a minute's border, or inside a minute, has the rows of the whole recording's
// report from its start on: its first row shows what the sources hold there, recorded in the minute
// before (depth 23.2 at 09:00:59.060 for 09:01:00), as every later row does.
TEST_F(ReportSteps, TheFirstRowShowsWhatTheSourcesHoldAtTheStart)
{
    const CTimeIndexTable& table = *(*imported)->GetTimeTable();
    const Lines whole = SplitLines(PlayToFile(0, 10));
    ASSERT_GT(whole.size(), kHeaderLines);
    for (const std::int64_t offsetMs : {60000, 120000, 130000}) {
        SCOPED_TRACE(offsetMs);
        const CTimeValue start = table.GetStartTime() + CTimeValue::FromMilliseconds(offsetMs);
        const Lines part = SplitLines(PlayToFile(start, start + CTimeValue::FromMilliseconds(30000), 10));
        ASSERT_EQ(part.size(), kHeaderLines + 4);
        const std::string first = start.Format(CTimeValue::kHms);
        const auto from = std::find_if(whole.begin(), whole.end(),
                                       [&first](const std::string& row) { return row.starts_with(first); });
        ASSERT_LE(from + 3, whole.end()) << first;
        EXPECT_EQ(Lines(part.begin() + kHeaderLines, part.begin() + kHeaderLines + 3), Lines(from, from + 3));
        EXPECT_EQ(part[kHeaderLines].find(kNothing), std::string::npos) << part[kHeaderLines];
    }
}

} // namespace
