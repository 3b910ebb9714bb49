// Nothing under a recorder tree is followed through a symbolic link: a linked minute folder, a linked
// log and a zipped minute behind a link are skipped, each named once in one error box, and an import
// with or without copy neither copies what lies outside the tree nor writes there.
#include "app/builtin_modules.h"
#include "channels/channel.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/sources.h"
#include "events/minute_directory.h"
#include "events/src_event.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "platform/skipped_links.h"
#include "root/vdb_list.h"
#include "root/znr_common.h"
#include "support/expect_message_boxes.h"
#include "support/fake_channel_windows.h"
#include "support/fake_import_dialogs.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/recorder_tree.h"
#include "support/source_addresses.h"
#include "support/test_root.h"
#include "support/tree_listing.h"
#include "support/zip_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ends the minute's last sentence (a record of code 13) with the mark instead of its last field; the
// sentence as it now is.
std::string MarkLastSentence(const fs::path& log, const std::string& mark)
{
    std::string text = ReadFileBytes(log);
    const std::size_t begin = text.rfind("\r\n13,") + 2;
    const std::size_t end = text.find("\r\n", begin);
    const std::size_t field = text.rfind(',', end) + 1;
    text.replace(field, end - field, mark);
    WriteFileBytes(log, text);
    return text.substr(begin, field - begin) + mark;
}

class RecorderLinks : public testing::Test
{
protected:
    // Minutes 0 and 1 as recorded; minute 2 a link to a minute folder outside the tree; minute 3 with
    // its log a link to a log outside; minute 4 with only a link to a zipped minute outside.
    RecorderLinks() : factory((RegisterEventLoaderFactory(), 0)), root(BuiltinModules())
    {
        root->Init();
        root->SetDbStoreDirectory(Path("db"));
        tree = MakeRecorderTree(Path("recordings"), {.minutes = 5, .timeStep = 1000});
        const fs::path outside = Path("outside");
        fs::create_directories(outside);
        fs::rename(tree / MinuteDirectoryPath(2), outside / "minute");
        fs::create_directory_symlink(outside / "minute", tree / "00/00/00/02");
        fs::rename(tree / MinuteDirectoryPath(3) / "vdrevent.log", outside / "minute3.log");
        fs::create_symlink(outside / "minute3.log", tree / MinuteDirectoryPath(3) / "vdrevent.log");
        const fs::path minute4 = tree / MinuteDirectoryPath(4);
        MakeZip(outside / "00000004.zip", {{"vdrevent.log", ReadFileBytes(minute4 / "vdrevent.log")}});
        fs::remove(minute4 / "vdrevent.log");
        fs::create_symlink(outside / "00000004.zip", minute4 / "00000004.zip");
        links = {(tree / "00/00/00/02").string(), (tree / MinuteDirectoryPath(3) / "vdrevent.log").string(),
                 (minute4 / "00000004.zip").string()};
        EXPECT_TRUE(root->GetVdbList()->Read());
    }
    ~RecorderLinks() override
    {
        root->GetVdb()->Close();
        SetEventLoaderFactory({});
    }

    fs::path Path(const std::string& name) const { return root.environment.Path(name); }
    CVDBList& List() { return *static_cast<CVDBList*>(root->GetVdbList()); }

    VdbPosition Import(bool copy)
    {
        std::string directory;
        EXPECT_TRUE(List().MakeVdbDirectoryName(directory));
        const std::string destination = directory + "/data";
        if (!List().ImportRecorderData("Trial", "", tree.string(), destination, directory, 0, 4, copy,
                                       false)) {
            return nullptr;
        }
        return List().FindByNames("Trial", directory, copy ? destination : tree.string());
    }

    // Opens the VDB again, as the user does, and plays it to its end through a window on every source;
    // the sentences that reached the window. Only the boxes of the open are kept.
    std::set<std::string> OpenAndPlay()
    {
        root->GetVdb()->Close();
        root.ui.boxes.clear();
        windows.deliveries.clear();
        IVdbList& list = *root->GetVdbList();
        if (!root->SelectVdb(list.GetIdentifier(list.GetHeadPosition())) || !root->GetVdb()->Open()) {
            ADD_FAILURE() << "the VDB does not open";
            return {};
        }
        const std::vector<MessageBoxRequest> opened = root.ui.boxes;
        SOURCES all;
        for (const CSourceAddress& address : SourceAddresses(*root, [](const CESrc&) { return true; })) {
            all.AddTail(address);
        }
        CChannel* text =
            root->GetChannelsList()->CreateChannel("TEXT", all, "all", {}, {}, {}, nullptr, 0, -1);
        EXPECT_TRUE(text && text->ShowWindow(true));
        PlayToTheEnd(root);
        EXPECT_EQ(root.ui.boxes.size(), opened.size()) << "playback showed a box";
        root.ui.boxes = opened;
        std::set<std::string> delivered;
        for (const FakeChannelWindows::Delivery& d : windows.deliveries) {
            delivered.insert(d.text);
        }
        return delivered;
    }

    int factory;
    TestRoot root;
    FakeImportDialogs dialogs;
    FakeChannelWindows windows;
    fs::path tree;
    std::set<std::string> links;
};

TEST_F(RecorderLinks, ImportsSkipWhatLiesBehindALinkAndNameItOnce)
{
    const ExpectMessageBoxes expectBoxes;
    const TreeListing outside = ListTree(Path("outside"));
    const TreeListing recording = ListTree(tree);
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "with copy" : "without copy");
        root.ui.boxes.clear();
        const VdbPosition row = Import(copy);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(root.ui.boxes.size(), 1U);
        EXPECT_EQ(root.ui.boxes[0].text, CSkippedLinks::Text(links));
        EXPECT_EQ(TreeChanges(outside, ListTree(Path("outside"))), "");
        EXPECT_EQ(TreeChanges(recording, ListTree(tree)), "");
        if (copy) {
            const TreeListing copied = ListTree(row->dataDirectory);
            EXPECT_TRUE(copied.contains("00/00/00/01/vdrevent.log"));
            for (const char* skipped :
                 {"00/00/00/02", "00/00/00/03/vdrevent.log", "00/00/00/04/00000004.zip"}) {
                EXPECT_FALSE(copied.contains(skipped)) << skipped;
            }
            for (const auto& [name, what] : copied) {
                EXPECT_FALSE(what.starts_with("link")) << name;
            }
        }
        // Only the minutes that lie in the tree were scanned.
        const CTimeIndexTable* table = root->GetVdb()->GetTimeTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetCount(), 2);
    }
}

// What the import accepted opens: the open names the linked minute folder once, as the import did, and
// playback passes it by as a minute that is missing; so too a listed minute whose folder became a link
// later.
TEST_F(RecorderLinks, TheVdbOpensAndPlaysWithoutTheLinkedMinutes)
{
    const ExpectMessageBoxes expectBoxes;
    const fs::path log3 = tree / MinuteDirectoryPath(3) / "vdrevent.log";
    fs::remove(log3);
    fs::copy_file(Path("outside/minute3.log"), log3);
    // The minutes record the same sentences at the same offsets: the ones watched are told apart.
    const std::string behind = MarkLastSentence(Path("outside/minute/vdrevent.log"), "behind the link");
    const std::string after = MarkLastSentence(log3, "after the link");
    ASSERT_NE(Import(false), nullptr);
    EXPECT_EQ(root->GetVdb()->GetTimeTable()->GetCount(), 3);

    std::set<std::string> delivered = OpenAndPlay();
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    EXPECT_EQ(root.ui.boxes[0].text, CSkippedLinks::Text({(tree / "00/00/00/02").string()}));
    EXPECT_TRUE(delivered.contains(after)) << after;
    EXPECT_FALSE(delivered.contains(behind)) << "read through the link: " << behind;

    fs::rename(tree / "00/00/00/03", Path("outside/later"));
    fs::create_directory_symlink(Path("outside/later"), tree / "00/00/00/03");
    delivered = OpenAndPlay();
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    EXPECT_EQ(root.ui.boxes[0].text,
              CSkippedLinks::Text({(tree / "00/00/00/02").string(), (tree / "00/00/00/03").string()}));
    EXPECT_FALSE(delivered.empty());
    EXPECT_FALSE(delivered.contains(after)) << "read through the link: " << after;
}

// The walks of the file services report what they would copy or count without the links.
TEST_F(RecorderLinks, CountsAndWalksPassLinksBy)
{
    const ExpectMessageBoxes expectBoxes;
    CZnrCommon common;
    std::uint64_t bytes = 0;
    std::int64_t files = 0;
    {
        const CSkippedLinks gathered;
        ASSERT_TRUE(common.CountHourDirectories(tree.string(), 0, 4, bytes, files, {}));
        std::vector<std::string> walked;
        ASSERT_TRUE(common.ForEachFile(
            tree.string(), [&](const std::string& file) { walked.push_back(file); }, {}, true));
        for (const std::string& file : walked) {
            EXPECT_FALSE(links.contains(file)) << file;
        }
        EXPECT_EQ(ListMinuteKeys(tree, 0, 4), (std::vector<std::uint32_t>{0, 1, 3, 4}));
    }
    std::int64_t regular = 0;
    for (const auto& [name, what] : ListTree(tree)) {
        regular += what.starts_with("file") ? 1 : 0;
    }
    EXPECT_EQ(files, regular);
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    EXPECT_EQ(root.ui.boxes[0].text, CSkippedLinks::Text(links));
}

} // namespace
