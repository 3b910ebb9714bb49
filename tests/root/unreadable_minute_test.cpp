// A minute of an imported VDB whose log cannot be read when the program plays it: the real root, its
// VDB and playback clock name it once in System errors at the playback time and play on behind it.
#include "channels/ch_error.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "events/minute_directory.h"
#include "events/time_index_table.h"
#include "support/imported_recording.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"
#include "support/unreadable_file.h"

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class UnreadableMinute : public testing::Test
{
protected:
    void SetUp() override
    {
        const fs::path tree = MakeRecorderTree(fs::path(directory.path().toStdString()) / "recorder",
                                               {.minutes = 3, .timeStep = 1000});
        ASSERT_FALSE(tree.empty());
        imported = ImportAndOpen(tree.string());
        ASSERT_NE(imported, nullptr);
        TestRoot& root = *imported;
        errors = ErrorChannel(root);
        ASSERT_NE(errors, nullptr);
        log = root->GetVdb()->GetSecondDirectoryPath() + MinuteDirectoryPath(1) + "vdrevent.log";
        ASSERT_TRUE(fs::exists(log)) << log;
    }

    // The System errors lines that name a minute.
    Lines MinuteLines() const { return UnreadMinuteLines(*errors); }
    // MinuteLines, after playing the recording from its start to its end.
    Lines PlayAndName()
    {
        TestRoot& root = *imported;
        root->GetEventLoader()->SetCurrentTime(root->GetTimeTable()->GetStartTime());
        PlayToTheEnd(root);
        EXPECT_GT(root->GetEventLoader()->GetTimeB(), root->GetTimeTable()->CopyEntry(2).begin);
        return MinuteLines();
    }
    // The line naming the log, at the begin of the minute after it, where playback goes on.
    std::string Named(const std::string& cause)
    {
        const CTimeValue next = (*imported)->GetTimeTable()->CopyEntry(2).begin;
        return "<" + next.Format(CTimeValue::kHmsMs) + "> Cannot read the recorded minute " + log + ": " +
               cause;
    }

    QTemporaryDir directory;
    std::unique_ptr<TestRoot> imported;
    CChError* errors = nullptr;
    std::string log;
};

TEST_F(UnreadableMinute, TheProgramNamesAnUnreadableAndThenADeletedMinuteOncePerPlayback)
{
    ASSERT_EQ((*imported)->GetTimeTable()->GetCount(), 3);
    {
        const UnreadableFile unreadable(log);
        EXPECT_EQ(PlayAndName(), Lines{Named("Permission denied")});
    }
    fs::remove(log);
    EXPECT_EQ(PlayAndName(), Lines{Named("No such file or directory")});
}

// The last minute's log goes: playback ends with the minute before it and names it as the data ends.
TEST_F(UnreadableMinute, TheProgramNamesADeletedLastMinuteAsTheDataEnds)
{
    TestRoot& root = *imported;
    const CTimeIndexTable& table = *root->GetTimeTable();
    const std::string last =
        root->GetVdb()->GetSecondDirectoryPath() + MinuteDirectoryPath(2) + "vdrevent.log";
    ASSERT_TRUE(fs::remove(last));
    root->GetEventLoader()->SetCurrentTime(table.GetStartTime());
    PlayToTheEnd(root);
    EXPECT_EQ(MinuteLines(),
              Lines{"<" + table.CopyEntry(1).end.Format(CTimeValue::kHmsMs) +
                    "> Cannot read the recorded minute " + last + ": No such file or directory"});
}

} // namespace
