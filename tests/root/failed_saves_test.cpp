/*
 * Checks what is left on disk and shown to the user when a save cannot write its file, and that an
 * unchanged VDB list is not saved at exit. The fixture builds a loaded root first and only then
 * overwrites its files with marker bytes, so memory holds real data while the disk holds known
 * text. Each save then runs in a child process under a file size limit and sends back one string
 * with its result, box count and box texts. The parent compares that string and the directory
 * tree, which both processes share.
 */
#include "core/event_types.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/ivdb_list.h"
#include "demomaker/module_demo_maker.h"
#include "events/dispatcher.h"
#include "events/message_filter.h"
#include "events/time_index_table.h"
#include "modules/retyper/module_retyper.h"
#include "support/child_process.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/fixture_vdb.h"
#include "support/test_root.h"
#include "support/tree_listing.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Serves both as the folder name under conf/demomaker and as the UUID in config.znr, so that the
// entry and its folder belong together.
constexpr const char* kDemoConfiguration = "6F9619FF-8B86-d011-B42D-000000000001";

// A root in a sandbox with an open VDB, a listed row, and the retyper and the demo maker holding
// something to save; every file a save below writes is there already with bytes of its own.
class FailedSaves : public testing::Test
{
protected:
    FailedSaves() : root({[] { return new CModuleRetyper(); }, [] { return new CModuleDemoMaker(); }})
    {
        root.environment.UseOwnDirectories();
        vdb = LayVdb(Path("db/vdb"));
        // The list must be on disk before Init so that its row is there for the cases that take
        // GetHeadPosition. Its directory, name and "ID-1" are repeated in SetIdentity below, which
        // makes the open VDB the listed one.
        WriteFileBytes(Path("db/databases.znr"),
                       "\"Trial\",\"" + vdb + "\",\"" + vdb + "\",\"USER\",\"\",\"ID-1\",\"\",\"\",0\r\n");
        root->Init();
        RegisterFixtureTypes(*root);
        root->GetVdb()->SetIdentity(vdb, vdb, "Trial", "", false, "ID-1");
        root->GetVdb()->Open();
        RegisterRetypedType();
        LoadDemoConfiguration();
        // This comes last: marker text written before Init or LoadConfig would be read in place of
        // the real list and configuration.
        for (const char* file :
             {"db/databases.znr", "db/vdb/timetable.znr", "db/vdb/sources.znr", "db/vdb/srcmapper.znr",
              "db/vdb/configuration.znr", "db/vdb/ais_limit.znr", "db/unfinished.znr",
              "conf/retyper/config.znr", "conf/demomaker/config.znr"}) {
            fs::create_directories(fs::path(Path(file)).parent_path());
            WriteFileBytes(Path(file), std::string("kept ") + file + "\r\n");
        }
    }

    std::string Path(const std::string& name = {}) const { return root.environment.Path(name); }
    IVdrModule* Module(const char* name) const { return root.root->FindModule(name); }

    // A void helper, because gtest's ASSERT macros return from the function they stand in and
    // cannot be used in a constructor. A failure here ends only the helper; the constructor goes
    // on.
    void RegisterRetypedType()
    {
        CEventTypeRecord base;
        base.name = "XDRG";
        root->GetEventTypes()->Register(base, false);
        ASSERT_NE(static_cast<CModuleRetyper*>(Module("RETYPER"))
                      ->AddRetypedEvent("XDRG", "Lube oil", "BARS", "RT_OIL"),
                  0);
    }

    void LoadDemoConfiguration()
    {
        fs::create_directories(Path(std::string("conf/demomaker/") + kDemoConfiguration));
        WriteFileBytes(Path(std::string("conf/demomaker/") + kDemoConfiguration + "/Bridge.txt"), "Bridge");
        const std::string uuid = kDemoConfiguration;
        WriteFileBytes(Path("conf/demomaker/config.znr"),
                       "CONFIG {\r\n   NAME = \"Bridge\"\r\n   UUID = \"" + uuid +
                           "\"\r\n   DB = \"ID-1\"\r\n   TIME = 1700000000\r\n}\r\n");
        ASSERT_TRUE(static_cast<CModuleDemoMaker*>(Module("DEMOMAKER"))->LoadConfig());
    }

    TestRoot root;
    std::string vdb;
};

// Each writer of the store, of a VDB and of the modules, run where no file may grow past a few
// bytes: the file it would replace keeps its bytes, nothing is left beside it, the call says it failed
// and a message names the file and the cause.
TEST_F(FailedSaves, KeepTheOldFileAndSayWhichFileAndWhy)
{
    struct Case
    {
        const char* what;
        const char* file;
        std::function<bool()> save;
        // Where nothing gathers them, each file that could not be written shows a box of its own.
        std::size_t boxes = 1;
    };
    IZennorith& r = *root;
    const std::string folder = vdb + "/";
    const Case cases[] = {
        {"VDB list", "db/databases.znr",
         [&] {
             // The rename happens in the child's memory only, so the later cases still start from
             // "Trial".
             r.GetVdbList()->SetNames(r.GetVdbList()->GetHeadPosition(), "Renamed", "");
             return r.GetVdbList()->Write();
         }},
        {"time table", "db/vdb/timetable.znr", [&] { return r.GetTimeTable()->Write(vdb); }},
        {"sources", "db/vdb/sources.znr", [&] { return r.GetDispatcher()->Save(folder + "sources.znr"); }},
        {"source mapping", "db/vdb/srcmapper.znr",
         [&] { return r.GetMessageFilter()->Write(folder + CMessageFilter::kFileName); }},
        {"channels", "db/vdb/configuration.znr",
         [&] { return r.GetChannelsList()->Save(folder + "configuration.znr"); }},
        {"default configuration", "db/vdb/configuration.znr",
         [&] { return r.GetDispatcher()->WriteDefaultConfiguration(folder + "configuration.znr"); }},
        {"whole VDB configuration", "db/vdb/sources.znr", [&] { return r.GetVdb()->SaveConfiguration({}); },
         4},
        {"AIS limit", "db/vdb/ais_limit.znr",
         [&] { return r.GetVdb()->WriteAisLimit(CTimeValue::FromMilliseconds(int64_t(123456789))); }},
        {"store journal", "db/unfinished.znr",
         [&] {
             // The journal cannot be written here, and the tree comparison below also proves that
             // no "db/new" stays behind.
             return r.GetVdbList()->AddUserVdb(r.GetVdbList()->GetHeadPosition(), Path("db/new"), "Copy", vdb,
                                               "", "ID-2");
         }},
        {"retyper", "conf/retyper/config.znr", [&] { return Module("RETYPER")->SaveSettings(); }},
        {"demo maker", "conf/demomaker/config.znr", [&] { return Module("DEMOMAKER")->SaveSettings(); }},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so that a change is reported under the save that made it.
        const TreeListing before = ListTree(Path());
        const std::optional<std::string> reply = RunInChildProcess([&] {
            const ExpectMessageBoxes expect;
            // Set inside the child, so the parent can still write its files and test output. With
            // 4 bytes allowed, a longer file fails with EFBIG. If the limit could not be set, the
            // save is not run and the reply begins with "no limit", which fails the check below.
            const FileSizeLimit limit(4);
            std::string text = limit.Applied() ? (c.save() ? "saved" : "failed") : "no limit";
            text += " in " + std::to_string(root.ui.boxes.size());
            for (const MessageBoxRequest& box : root.ui.boxes) {
                text += "\n" + box.text;
            }
            return text;
        });

        ASSERT_TRUE(reply) << c.what;
        // The line break after the count makes the match exact: "failed in 1" would also fit a
        // reply of 10 boxes.
        EXPECT_TRUE(reply->starts_with("failed in " + std::to_string(c.boxes) + "\n"))
            << c.what << ": " << *reply;
        EXPECT_NE(reply->find("\"" + Path(c.file) + "\"\n" + std::strerror(EFBIG)), std::string::npos)
            << c.what << ": " << *reply;
        // The tree comparison finds files added beside the old one; the next check reads the
        // file's own bytes against its marker, for example "kept db/databases.znr".
        EXPECT_EQ(TreeChanges(before, ListTree(Path())), "") << c.what;
        EXPECT_EQ(ReadFileBytes(Path(c.file)), std::string("kept ") + c.file + "\r\n") << c.what;
    }
}

// An exit writes the list only when it changed: where nothing may be written, as in a read-only store,
// it says nothing, and elsewhere the file stays the very file it was.
TEST(ListAtExit, AnUnchangedListIsNotWrittenAgain)
{
    TestRoot root;
    root.environment.UseOwnDirectories();
    const std::string file = root.environment.Path("db/databases.znr");
    const std::string bytes = ReadFileBytes(ZNR_TEST_DATA "/vdblist/databases.znr");
    WriteFileBytes(file, bytes);
    root->Init();
    ASSERT_EQ(root->GetVdbList()->GetCount(), 3);
    struct stat before = {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);

    const std::optional<std::string> reply = RunInChildProcess([&] {
        const ExpectMessageBoxes expect;
        // At a limit of 0 not even one byte can be written, so an attempt to save the list would
        // fail. Shutdown runs here on the child's copy of the root, which leaves the parent's root
        // initialised for its own Shutdown below.
        const FileSizeLimit limit(0);
        const bool ended = limit.Applied() && root->Shutdown();
        return std::string(ended ? "ended" : "not ended") + " boxes:" + std::to_string(root.ui.boxes.size());
    });
    // A child that gave no reply leaves the optional empty, which also fails this comparison.
    EXPECT_EQ(reply, "ended boxes:0");

    ASSERT_TRUE(root->Shutdown());
    struct stat after = {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // Equal bytes alone would not show a save that puts a new file in the old one's place; the
    // inode number would differ then.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFileBytes(file), bytes);
}

} // namespace
