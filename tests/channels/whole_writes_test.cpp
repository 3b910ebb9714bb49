// Every export and report the program writes for the user (Play to file, Export events, Export
// unsupported data, Export VDB configuration), through the program's loader, channels and VDB list on
// the bridge sample, failing for want of room, under a file-size limit and in a folder that may not be
// written, over an earlier file and into a new folder: the earlier file stays byte for byte, nothing of
// the failed write is left (no file, no temporary, no folder made for it), one box names the file and
// the system's cause, and the run does not count as written, so the status bar says nothing of it.
#include "channels/ch_exp_msg.h"
#include "channels/ch_log.h"
#include "core/event_types.h"
#include "core/ievent_loader.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/ivdb_list.h"
#include "core/sources.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "support/child_process.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/imported_recording.h"
#include "support/read_only_folder.h"
#include "support/small_file_system.h"
#include "support/test_root.h"
#include "support/tree_listing.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kEarlier = "the earlier file\r\nwhich stays\r\n";
// Far below what each writer writes over the whole recording.
constexpr std::uint64_t kRoomLeft = 4096;

// A writer of the program, run over the whole recording into the path as its command runs it; true
// where the command would say the file was written.
struct Writer
{
    const char* what;
    // What its one box says, given the file it names and the cause.
    std::function<std::string(const std::string&, const std::string&)> said;
    std::function<bool(TestRoot&, const std::string&)> write;
    // Where the path is a folder, the earlier file in it.
    const char* inside = "";
};

fs::path EarlierFile(const Writer& writer, const fs::path& target)
{
    return *writer.inside == '\0' ? target : target / writer.inside;
}

enum class Way
{
    kFull,
    kSizeLimit,
    kReadOnly,
};

class WholeWrites : public testing::Test
{
protected:
    void SetUp() override
    {
        imported = ImportAndOpen((fs::path(ZNR_TEST_DATA) / "../../samples/bridge-5min").string());
        ASSERT_NE(imported, nullptr);
        RegisterEventLoaderFactory();
        TestRoot& root = *imported;
        for (const char* type : {"HDT_TH", "DPT_D", "GGA_LAT", "VTG_SOG"}) {
            root->GetDispatcher()->CollectSourcesOfType(root->GetEventTypes()->FindByName(type), sources);
        }
        ASSERT_GE(sources.size(), 2U);
    }

    void TearDown() override { SetEventLoaderFactory({}); }

    // The channel of the kind the program keeps for the command, bound to the sources.
    CChannel* Channel(const char* type, CChannel* kept)
    {
        if (!kept) {
            SOURCES none;
            kept =
                (*imported)->GetChannelsList()->CreateChannel(type, none, type, {}, {}, {}, nullptr, 0, -1);
        }
        if (kept) {
            kept->SetEvents(sources);
        }
        return kept;
    }

    std::vector<Writer> Writers()
    {
        IVdbChannelsList& list = *(*imported)->GetChannelsList();
        auto* report = dynamic_cast<CChLog*>(Channel("LOG", list.GetLogChannel()));
        auto* events = dynamic_cast<CChExpMsg*>(Channel("EXPNMEA", list.GetExpNmeaChannel()));
        auto* unsupported = dynamic_cast<CChExpMsg*>(Channel("EXPUNSUP", list.GetExpUnsupChannel()));
        EXPECT_TRUE(report && events && unsupported);
        const auto exporter = [](CChExpMsg* channel) {
            return [channel](TestRoot& root, const std::string& path) {
                channel->SetFileNamePattern(path);
                const std::unique_ptr<IEventLoader> loader = CreateEventLoader(&*root, root->GetVdb());
                loader->Init();
                const CTimeIndexTable& table = *root->GetTimeTable();
                return loader->ExportAsText(table.GetStartTime(), table.GetEndTime(), channel);
            };
        };
        const auto cannotWrite = [](const char* word) {
            return [word](const std::string& file, const std::string& cause) {
                return "Cannot write the " + std::string(word) + " file " + file + ": " + cause;
            };
        };
        return {
            {"Play to file", cannotWrite("report"),
             [report](TestRoot& root, const std::string& path) {
                 report->SetReportPath(path);
                 report->SetIntervals(CTimeValue::FromMilliseconds(std::int64_t(1000)),
                                      CTimeValue::FromMilliseconds(std::int64_t(60000)));
                 const std::unique_ptr<IEventLoader> loader = CreateEventLoader(&*root, root->GetVdb());
                 loader->Init();
                 const CTimeIndexTable& table = *root->GetTimeTable();
                 return loader->PlayToFile(table.GetStartTime(), table.GetEndTime(), report);
             }},
            {"Export events", cannotWrite("export"), exporter(events)},
            {"Export unsupported data", cannotWrite("export"), exporter(unsupported)},
            // The files of the VDB's folder and the recorder's own, into a folder of their own, named in
            // the one box by the file or folder that failed.
            {"Export VDB configuration",
             [](const std::string& file, const std::string& cause) {
                 return "Unable to save \"" + file + "\"\n" + cause;
             },
             [](TestRoot& root, const std::string& path) {
                 IVdb& vdb = *root->GetVdb();
                 IVdbList& list = *root->GetVdbList();
                 return list.CopyConfigFiles(
                     list.FindByNames(vdb.GetText1(), vdb.GetDirectory(), vdb.GetSecondDirectory()), &vdb,
                     path);
             },
             "configuration.znr"},
        };
    }

    // In a child process: the folder made unwritable the row's way, with the earlier file in it or
    // none, and the writer run into it. What came of it: how the folder failed ("mounted" a full
    // small file system, "limited" the file size, "locked" the folder), whether the command would say
    // written, the boxes, and what changed in the folder.
    std::optional<std::string> Outcome(const Writer& writer, Way way, bool earlier, const fs::path& folder,
                                       const std::string& target)
    {
        fs::create_directories(folder);
        return RunInChildProcess([&]() -> std::string {
            std::string how = "limited";
            if (way == Way::kFull && MountSmallFileSystem(folder, 1 << 20).empty()) {
                how = "mounted";
            }
            const fs::path earlierFile = EarlierFile(writer, target);
            if (earlier) {
                fs::create_directories(earlierFile.parent_path());
                std::ofstream(earlierFile, std::ios::binary) << kEarlier;
            }
            std::optional<FileSizeLimit> limit;
            std::optional<ReadOnlyFolder> locked;
            if (way == Way::kReadOnly) {
                how = "locked";
                locked.emplace(folder, ReadOnlyWay::Permissions);
                if (locked->Path().empty()) {
                    return "skip " + locked->SkipReason();
                }
            } else if (how == "mounted") {
                if (!LeaveFree(folder / "filler", kRoomLeft)) {
                    return "no room left to fill";
                }
            } else if (!limit.emplace(kRoomLeft).Applied()) {
                return "no file-size limit";
            }
            const TreeListing before = ListTreeExactly(folder);
            const ExpectMessageBoxes expect;
            const bool written = writer.write(*imported, target);
            limit.reset();
            std::string text = how + (written ? " written" : " not written");
            for (const MessageBoxRequest& box : imported->ui.boxes) {
                text += "\n[" + box.text + "]";
            }
            text += "\nchanged: " + TreeChanges(before, ListTreeExactly(folder));
            if (earlier) {
                text += ReadFileBytes(earlierFile) == kEarlier ? "\nearlier kept" : "\nearlier changed";
            }
            return text;
        });
    }

    QTemporaryDir directory;
    std::unique_ptr<TestRoot> imported;
    std::vector<CESrc*> sources;
};

TEST_F(WholeWrites, AFailedWriteLeavesTheEarlierFileAndNothingElseAndSaysWhy)
{
    const fs::path base = directory.path().toStdString();
    int folderNumber = 0;
    for (const Writer& writer : Writers()) {
        for (const Way way : {Way::kFull, Way::kSizeLimit, Way::kReadOnly}) {
            for (const bool earlier : {true, false}) {
                SCOPED_TRACE(std::string(writer.what) + " way " + std::to_string(int(way)) +
                             (earlier ? " over an earlier file" : " into a new folder"));
                const fs::path folder = base / ("out" + std::to_string(++folderNumber));
                const std::string target = (earlier ? folder / "written" : folder / "new" / "written");
                const std::optional<std::string> outcome = Outcome(writer, way, earlier, folder, target);
                ASSERT_TRUE(outcome);
                if (outcome->starts_with("skip ")) {
                    GTEST_SKIP() << *outcome;
                }
                const std::string how = outcome->substr(0, outcome->find(' '));
                const int cause = how == "mounted" ? ENOSPC : how == "limited" ? EFBIG : EACCES;
                // A folder's copy names the file that failed where it was to go, or the folder that could
                // not be made.
                std::string named = target;
                if (*writer.inside != '\0') {
                    const std::size_t at = outcome->find(folder.string());
                    ASSERT_NE(at, std::string::npos) << *outcome;
                    named = outcome->substr(at, outcome->find('"', at) - at);
                    EXPECT_TRUE(named.starts_with(target) || named == fs::path(target).parent_path().string())
                        << named;
                }
                EXPECT_EQ(*outcome, how + " not written\n[" + writer.said(named, std::strerror(cause)) +
                                        "]\nchanged: " + (earlier ? "\nearlier kept" : ""));
            }
        }
    }
}

// Unhindered, each writer puts its whole file in place, over an earlier one and into a folder it makes.
TEST_F(WholeWrites, AWriteThatSucceedsReplacesTheEarlierFileWhole)
{
    const fs::path base = directory.path().toStdString();
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.what);
        const fs::path folder = base / writer.what;
        const fs::path earlierFile = EarlierFile(writer, folder / "written");
        fs::create_directories(earlierFile.parent_path());
        std::ofstream(earlierFile, std::ios::binary) << kEarlier;
        const ExpectMessageBoxes expect;
        ASSERT_TRUE(writer.write(*imported, (folder / "written").string()));
        const std::string whole = ReadFileBytes(earlierFile);
        EXPECT_GT(whole.size(), kRoomLeft);
        EXPECT_TRUE(whole.ends_with("\r\n"));
        ASSERT_TRUE(writer.write(*imported, (folder / "new" / "written").string()));
        EXPECT_EQ(TreeChanges(ListTree(folder / "written"), ListTree(folder / "new" / "written")), "");
        EXPECT_TRUE(imported->ui.boxes.empty());
    }
}

} // namespace
