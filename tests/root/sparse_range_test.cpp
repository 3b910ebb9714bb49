// A stray minute far from the others costs one folder, not the keys between: the count, the copy and
// the scans walk the minute folders that exist, and a copy makes no empty folders for a gap.
#include "app/builtin_modules.h"
#include "core/ivdb.h"
#include "events/minute_directory.h"
#include "events/session_scan.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "root/vdb_list.h"
#include "support/fake_import_dialogs.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"
#include "support/tree_listing.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SparseRange : public testing::Test
{
protected:
    // Minutes 0 to 2, and the minute after them recorded under the last key there is.
    SparseRange() : factory((RegisterEventLoaderFactory(), 0)), root(BuiltinModules())
    {
        root->Init();
        root->SetDbStoreDirectory(root.environment.Path("db"));
        tree = MakeRecorderTree(root.environment.Path("recordings"), {.minutes = 4, .timeStep = 1000});
        StampMinuteLogs(tree, 0, 4, CTimeValue(2021, 6, 1, 12, 0, 0, 0));
        fs::create_directories(tree / "99/99/99");
        fs::rename(tree / MinuteDirectoryPath(3), tree / "99/99/99/99");
        EXPECT_TRUE(root->GetVdbList()->Read());
    }
    ~SparseRange() override { SetEventLoaderFactory({}); }

    long Calls(const std::string& prefix) const
    {
        return std::count_if(root.ui.calls.begin(), root.ui.calls.end(),
                             [&](const std::string& call) { return call.starts_with(prefix); });
    }

    int factory;
    TestRoot root;
    FakeImportDialogs dialogs;
    fs::path tree;
};

TEST_F(SparseRange, OnlyTheMinuteFoldersThatExistAreWalked)
{
    EXPECT_EQ(ListMinuteKeys(tree, 0, 99999999), (std::vector<std::uint32_t>{0, 1, 2, 99999999}));
    EXPECT_EQ(ListMinuteKeys(tree, 1, 99999998), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(ListMinuteKeys(tree, 99999999, 99999999), (std::vector<std::uint32_t>{99999999}));
    EXPECT_TRUE(ListMinuteKeys(tree, 3, 99999998).empty());
    EXPECT_TRUE(ListMinuteKeys(tree, 2, 1).empty());
    EXPECT_TRUE(ListMinuteKeys(tree / "missing", 0, 99999999).empty());
}

// The import dialog's session scan steps its progress only where minutes are, and a gap ends a session.
// The stray minute's log was written a minute after the others, too soon for the keys between, so the
// scan takes the logs' own times in a second pass: one step for each pass.
TEST_F(SparseRange, TheSessionScanSeesTwoSessions)
{
    const std::vector<VdrSessionData> sessions = ScanRecorderSessions(tree, 0, 99999999, &root.ui);
    ASSERT_EQ(sessions.size(), 2U);
    EXPECT_EQ(sessions[0].firstMinute, 0U);
    EXPECT_EQ(sessions[0].lastMinute, 2U);
    EXPECT_EQ(sessions[1].firstMinute, 99999999U);
    EXPECT_EQ(sessions[1].lastMinute, 99999999U);
    EXPECT_EQ(Calls("progress:pos:"), 2);
}

TEST_F(SparseRange, AnImportCopiesTheMinutesAndNoGap)
{
    CVDBList& list = *static_cast<CVDBList*>(root->GetVdbList());
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    ASSERT_TRUE(CTimeIndexTable::FormatHourKey(tree.string(), first, last));
    EXPECT_EQ(last, 99999999U);
    std::string directory;
    ASSERT_TRUE(list.MakeVdbDirectoryName(directory));
    ASSERT_TRUE(
        list.ImportRecorderData("Sparse", "", tree.string(), directory, directory, first, last, true, false));
    const TreeListing copied = ListTree(directory);
    for (const char* minute : {"00/00/00/00", "00/00/00/01", "00/00/00/02", "99/99/99/99"}) {
        EXPECT_TRUE(copied.contains(std::string(minute) + "/vdrevent.log")) << minute;
    }
    for (const auto& [name, what] : copied) {
        EXPECT_TRUE(what != "dir" || !fs::is_empty(fs::path(directory) / name)) << "empty folder " << name;
    }
    // Every pass of the import scan met the four minutes and nothing between them.
    const long scanned = Calls("idle");
    EXPECT_GT(scanned, 0);
    EXPECT_EQ(scanned % 4, 0);
    EXPECT_LE(scanned, 16);
    EXPECT_EQ(root->GetVdb()->GetTimeTable()->GetCount(), 4);
}

} // namespace
