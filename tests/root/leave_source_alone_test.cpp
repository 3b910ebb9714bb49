// The bridge sample imported where it lies, without copy; after the import a minute's log went into an
// archive beside it, with a notes file that the archive holds otherwise. The real root's playback and
// Find, the exports and the graph name the minute and leave the recorder's tree as it was, byte for byte.
#include "channels/ch_error.h"
#include "channels/channel.h"
#include "channels/channel_kinds.h"
#include "core/event_types.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "events/dispatcher.h"
#include "events/find_condition.h"
#include "events/minute_directory.h"
#include "events/src_event.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "support/fake_text_channels.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/test_root.h"
#include "support/tree_listing.h"
#include "support/zip_fixture.h"

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A reading of the recording through the root; the playback time at which it names the minute is the
// playback clock's when it ends, or after playback the begin of the minute behind the one left out.
struct Reading
{
    const char* name;
    std::function<void(TestRoot& root, CESrc* heading)> read;
    bool playback = false;
};

void PrintTo(const Reading& reading, std::ostream* out)
{
    *out << reading.name;
}

constexpr int kDamaged = 2;

class LeaveSourceAlone : public testing::TestWithParam<Reading>
{
protected:
    void SetUp() override
    {
        tree = fs::path(directory.path().toStdString()) / "bridge-5min";
        fs::copy(fs::path(ZNR_TEST_DATA) / "../../samples/bridge-5min", tree, fs::copy_options::recursive);
        imported = ImportInPlaceAndOpen(tree.string());
        ASSERT_NE(imported, nullptr);
        // The program's factory, which its commands make their readings' loaders with.
        RegisterEventLoaderFactory();
        TestRoot& root = *imported;
        ASSERT_EQ(root->GetVdb()->GetSecondDirectoryPath(), tree.string() + "/");
        errors = ErrorChannel(root);
        ASSERT_NE(errors, nullptr);
        std::vector<CESrc*> headings;
        root->GetDispatcher()->CollectSourcesOfType(root->GetEventTypes()->FindByName("HDT_TH"), headings);
        ASSERT_FALSE(headings.empty());
        heading = headings.front();
        folder = tree / MinuteDirectoryPath(root->GetTimeTable()->CopyEntry(kDamaged).key);
        const std::string log = ReadFileBytes(folder / "vdrevent.log");
        ASSERT_FALSE(log.empty());
        MakeZip(folder / "00000002.zip", {{"vdrevent.log", log}, {"notes.txt", "from the archive\r\n"}});
        WriteFileBytes(folder / "notes.txt", "beside the archive\r\n");
        fs::remove(folder / "vdrevent.log");
        before = ListTreeExactly(tree);
    }

    void TearDown() override { SetEventLoaderFactory({}); }

    // The System errors lines that name a minute.
    Lines Named() const { return UnreadMinuteLines(*errors); }

    QTemporaryDir directory;
    fs::path tree;
    std::unique_ptr<TestRoot> imported;
    CChError* errors = nullptr;
    CESrc* heading = nullptr;
    fs::path folder;
    TreeListing before;
};

TEST_P(LeaveSourceAlone, AReadingNamesTheMinuteAndWritesNothingInTheRecorderTree)
{
    TestRoot& root = *imported;
    GetParam().read(root, heading);
    const CTimeValue at = GetParam().playback ? root->GetTimeTable()->CopyEntry(kDamaged + 1).begin
                                              : root->GetEventLoader()->GetTimeB();
    EXPECT_EQ(Named(), Lines{"<" + at.Format(CTimeValue::kHmsMs) + "> Cannot read the recorded minute " +
                             (folder / "vdrevent.log").string() +
                             ": No such file or directory; the archive 00000002.zip beside it was not "
                             "unpacked"});
    EXPECT_EQ(TreeChanges(before, ListTreeExactly(tree)), "");
}

// A loader of the program's own making, as its commands make one for a reading.
std::unique_ptr<IEventLoader> ReadingLoader(TestRoot& root)
{
    std::unique_ptr<IEventLoader> loader = CreateEventLoader(&*root, root->GetVdb());
    loader->Init();
    return loader;
}

const Reading kReadings[] = {
    {.name = "Playback", .read = [](TestRoot& root, CESrc*) { PlayToTheEnd(root); }, .playback = true},
    // A condition no value meets: the search reads to the end.
    {.name = "Find",
     .read =
         [](TestRoot& root, CESrc* heading) {
             CFindCondition condition;
             condition.source = heading;
             condition.realA = -1;
             EXPECT_NE(root->GetEventLoader()->Find(condition, false), 1);
         }},
    {.name = "Export",
     .read =
         [](TestRoot& root, CESrc* heading) {
             FakeExportChannel channel;
             channel.sources = {heading};
             const CTimeIndexTable& table = *root->GetTimeTable();
             EXPECT_TRUE(
                 ReadingLoader(root)->ExportAsText(table.GetStartTime(), table.GetEndTime(), &channel));
             EXPECT_EQ(channel.minutesLeftOut, 1);
         }},
    {.name = "PlayToFile",
     .read =
         [](TestRoot& root, CESrc* heading) {
             FakeReportChannel report;
             report.sources = {heading};
             const CTimeIndexTable& table = *root->GetTimeTable();
             EXPECT_TRUE(ReadingLoader(root)->PlayToFile(table.GetStartTime(), table.GetEndTime(), &report));
             EXPECT_EQ(report.minutesLeftOut, 1);
         }},
    {.name = "GraphLoad",
     .read =
         [](TestRoot& root, CESrc* heading) {
             CChannel* graph = root->GetChannelsList()->GetStaticChannel();
             auto* loading = dynamic_cast<IStaticGraphChannel*>(graph);
             ASSERT_NE(loading, nullptr);
             graph->SetEvents({heading});
             const CTimeIndexTable& table = *root->GetTimeTable();
             EXPECT_TRUE(loading->LoadRange(table.GetStartTime(), table.GetEndTime()));
         }},
};

INSTANTIATE_TEST_SUITE_P(Readings, LeaveSourceAlone, testing::ValuesIn(kReadings),
                         [](const testing::TestParamInfo<Reading>& info) { return info.param.name; });

} // namespace
