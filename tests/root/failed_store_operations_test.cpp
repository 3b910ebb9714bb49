// An import, a Save As and a delete whose writes fail, as on a full store: each ends listed on disk or
// not at all, never half, and says so in one message that names the file and the system's cause.
#include "app/builtin_modules.h"
#include "core/ivdb.h"
#include "core/iznr_common.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "platform/save_failures.h"
#include "platform/skipped_links.h"
#include "root/unfinished_folders.h"
#include "root/vdb_list.h"
#include "support/calibration_world.h"
#include "support/child_process.h"
#include "support/expect_message_boxes.h"
#include "support/fake_import_dialogs.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/test_root.h"
#include "support/tree_listing.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kSample =
    (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal().string();
// Above every file of the sample and of a VDB's configuration, below a list with a long row.
constexpr rlim_t kListLimit = 200 * 1024;

// A store holding the sample imported as "Earlier", through the real root, list and built-in modules.
class SampleStore : public testing::Test
{
protected:
    SampleStore() : factory((RegisterEventLoaderFactory(), 0)), root(BuiltinModules())
    {
        root->Init();
        root->SetDbStoreDirectory(Store());
        List().Read();
    }
    ~SampleStore() override { SetEventLoaderFactory({}); }

    void SetUp() override
    {
        ASSERT_TRUE(Import("Earlier", true));
        earlier = List().GetIdentifier(List().GetHeadPosition());
        earlierFolder = List().GetDirectory(List().GetHeadPosition());
    }

    std::string Store(const std::string& name = {}) const
    {
        return root.environment.Path(name.empty() ? "db" : "db/" + name);
    }
    CVDBList& List() { return *static_cast<CVDBList*>(root->GetVdbList()); }
    std::string ListFile() const { return Store(CVDBList::kFileName); }

    bool Import(const std::string& name, bool copy)
    {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        std::string directory;
        return CTimeIndexTable::FormatHourKey(kSample, first, last) &&
               List().MakeVdbDirectoryName(directory) &&
               List().ImportRecorderData(name, "", kSample, directory, directory, first, last, copy, false);
    }

    // The open "Earlier" saved as a new VDB of the name.
    bool SaveAs(const std::string& name)
    {
        std::string directory;
        std::string identifier;
        const VdbPosition row = List().FindByName(earlier);
        return row && List().MakeVdbDirectoryName(directory) && root->GetCommon()->MakeGuidText(identifier) &&
               List().AddUserVdb(row, directory, name, row->dataDirectory, "", identifier);
    }

    // A row whose description makes the list's file longer than kListLimit, for a folder of its own.
    void AddLongRow()
    {
        fs::create_directories(Store("long"));
        WriteFileBytes(Store("long/keep.txt"), "keep");
        std::string text = ReadFileBytes(ListFile());
        const std::string row = "\"Long\",\"" + Store("long") + "\",\"\",\"USER\",\"" +
                                std::string(kListLimit + 1024, 'd') + "\",\"LONG\",\"\",\"\",0\r\n";
        text.insert(text.rfind("; ---"), row);
        WriteFileBytes(ListFile(), text);
        ASSERT_TRUE(List().Read());
        ASSERT_EQ(List().GetCount(), 2);
    }

    // Runs the operation in a child process under the file-size limit: whether it succeeded, then
    // each box it showed.
    std::vector<std::string> RunLimited(rlim_t bytes, const std::function<bool()>& operation)
    {
        const std::optional<std::string> reply = RunInChildProcess([&] {
            const ExpectMessageBoxes expect;
            root.ui.boxes.clear();
            const FileSizeLimit limit(bytes);
            std::string text = limit.Applied() ? (operation() ? "done" : "failed") : "no limit";
            for (const MessageBoxRequest& box : root.ui.boxes) {
                text += '\0' + box.text;
            }
            return text;
        });
        std::vector<std::string> parts;
        if (!reply) {
            return parts;
        }
        for (std::size_t begin = 0;;) {
            const std::size_t end = reply->find('\0', begin);
            parts.push_back(reply->substr(begin, end == std::string::npos ? end : end - begin));
            if (end == std::string::npos) {
                return parts;
            }
            begin = end + 1;
        }
    }

    // The folders of the store that no row of its list's file names, and the rows' folders that are
    // not in the store, as the next start reads the file; empty when they agree.
    std::string Disagreement()
    {
        CVDBList next(root.root.get());
        const bool read = next.Read();
        std::set<std::string> listed;
        for (VdbPosition row = next.GetHeadPosition(); row; next.GetNext(row)) {
            listed.insert(next.GetDirectory(row));
        }
        std::set<std::string> onDisk;
        for (const fs::directory_entry& entry : fs::directory_iterator(Store())) {
            if (entry.is_directory()) {
                onDisk.insert(entry.path().string());
            }
        }
        std::string text = read ? "" : "list not read\n";
        for (const std::string& folder : onDisk) {
            text += listed.contains(folder) ? "" : "not listed: " + folder + "\n";
        }
        for (const std::string& folder : listed) {
            text += onDisk.contains(folder) ? "" : "not on disk: " + folder + "\n";
        }
        return text;
    }

    int factory;
    TestRoot root;
    FakeImportDialogs dialogs;
    std::string earlier;
    std::string earlierFolder;
};

std::string Cause(int error)
{
    return std::strerror(error);
}

using FailedListWrite = SampleStore;

// An import and a Save As whose list write fails take away what they made at once and say so once,
// naming the list's file and the cause; the store is as it was.
TEST_F(FailedListWrite, AnImportOrASaveAsIsListedOrGoneWhole)
{
    AddLongRow();
    ASSERT_TRUE(root->SwitchVdb(earlier));
    struct Case
    {
        const char* what;
        std::function<bool()> operation;
        std::string message;
    };
    const Case cases[] = {
        {"import", [&] { return Import("Sample", true); },
         "The recorder data of \"" + kSample + "\" was not imported."},
        {"Save As", [&] { return SaveAs("Copy"); }, "The VDB configuration was not saved as \"Copy\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TreeListing before = ListTree(Store());
        const std::vector<std::string> reply = RunLimited(kListLimit, c.operation);
        ASSERT_EQ(reply.size(), 2U) << ::testing::PrintToString(reply);
        EXPECT_EQ(reply[0], "failed");
        EXPECT_TRUE(reply[1].starts_with(c.message)) << reply[1];
        EXPECT_NE(reply[1].find("\"" + ListFile() + "\"\n" + Cause(EFBIG)), std::string::npos) << reply[1];
        EXPECT_EQ(TreeChanges(before, ListTree(Store())), "");
        EXPECT_EQ(Disagreement(), "");
    }
}

// A delete the user confirmed frees the space even where neither the journal nor the list can be
// written: the row stays, listed with a folder that holds only the mark of a partly deleted VDB, and
// Delete, run again where the list can be written, removes the rest.
TEST_F(FailedListWrite, ADeleteFreesTheSpaceAndKeepsARowThatOpensToTheMessage)
{
    AddLongRow();
    for (const rlim_t limit : {kListLimit, rlim_t(0)}) {
        SCOPED_TRACE(limit);
        const std::string listed = ReadFileBytes(ListFile());
        const std::vector<std::string> reply =
            RunLimited(limit, [&] { return List().DeleteVdb(earlier, true); });
        ASSERT_EQ(reply.size(), 2U) << ::testing::PrintToString(reply);
        EXPECT_EQ(reply[0], "failed");
        EXPECT_TRUE(reply[1].starts_with("The VDB \"Earlier\" was partly deleted")) << reply[1];
        EXPECT_NE(reply[1].find("\"" + (limit == 0 ? Store(CUnfinishedFolders::kFileName) : ListFile()) +
                                "\"\n" + Cause(EFBIG)),
                  std::string::npos)
            << reply[1];
        EXPECT_EQ(ReadFileBytes(ListFile()), listed);
        const TreeListing left = ListTree(earlierFolder);
        ASSERT_EQ(left.size(), 1U);
        EXPECT_EQ(left.begin()->first, CVDBList::kPartlyDeletedName);
        EXPECT_EQ(Disagreement(), "");
    }
    ASSERT_TRUE(List().Read());
    const ExpectMessageBoxes expect;
    root.ui.boxes.clear();
    EXPECT_FALSE(root->SwitchVdb(earlier));
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    EXPECT_EQ(root.ui.boxes[0].text,
              "The VDB \"Earlier\" was partly deleted: the folder stayed.\nDelete it to remove the rest.");
    EXPECT_TRUE(List().DeleteVdb(earlier, true));
    EXPECT_FALSE(fs::exists(earlierFolder));
    EXPECT_EQ(List().GetCount(), 1);
    EXPECT_EQ(Disagreement(), "");
}

using MessageCount = SampleStore;

// Each failed import and Save As is one box that names the file and the cause.
TEST_F(MessageCount, EachFailedImportOrSaveAsIsOneBoxNamingTheFileAndTheCause)
{
    ASSERT_TRUE(root->SwitchVdb(earlier));
    const std::string notImported = "The recorder data of \"" + kSample + "\" was not imported.";
    const std::string notSaved = "The VDB configuration was not saved as \"Copy\".";
    struct Case
    {
        const char* what;
        rlim_t limit;
        std::function<bool()> operation;
        std::string message;
        std::string named;
    };
    const Case cases[] = {
        {"an import in place whose VDB files cannot be written", 300, [&] { return Import("Sample", false); },
         notImported, Cause(EFBIG)},
        {"an import that cannot note its folder", 16, [&] { return Import("Sample", true); }, notImported,
         "\"" + Store(CUnfinishedFolders::kFileName) + "\"\n" + Cause(EFBIG)},
        {"a Save As whose files cannot be written", 16, [&] { return SaveAs("Copy"); }, notSaved,
         Cause(EFBIG)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TreeListing before = ListTree(Store());
        const std::vector<std::string> reply = RunLimited(c.limit, c.operation);
        ASSERT_EQ(reply.size(), 2U) << ::testing::PrintToString(reply);
        EXPECT_EQ(reply[0], "failed");
        EXPECT_TRUE(reply[1].starts_with(c.message)) << reply[1];
        EXPECT_NE(reply[1].find(c.named), std::string::npos) << reply[1];
        EXPECT_EQ(TreeChanges(before, ListTree(Store())), "");
    }
}

// With the list's file a link, an import and a Save As are refused in one box that names it.
TEST_F(MessageCount, AnImportOrASaveAsWithALinkedListIsOneBoxNamingIt)
{
    ASSERT_TRUE(root->SwitchVdb(earlier));
    const std::string outside = root.environment.Path("outside.znr");
    fs::rename(ListFile(), outside);
    fs::create_symlink(outside, ListFile());
    const std::string kept = ReadFileBytes(outside);
    const ExpectMessageBoxes expect;
    struct Case
    {
        const char* what;
        bool readThroughTheLink;
        std::function<bool()> operation;
    };
    const Case cases[] = {
        {"an import after the list was read", false, [&] { return Import("Sample", true); }},
        {"a Save As after the list was read", false, [&] { return SaveAs("Copy"); }},
        {"an import when the list could not be read", true, [&] { return Import("Sample", true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.readThroughTheLink) {
            EXPECT_FALSE(List().Read());
        }
        const TreeListing before = ListTree(Store());
        root.ui.boxes.clear();
        EXPECT_FALSE(c.operation());
        ASSERT_EQ(root.ui.boxes.size(), 1U);
        EXPECT_NE(root.ui.boxes[0].text.find(CSkippedLinks::RefusedText(ListFile())), std::string::npos)
            << root.ui.boxes[0].text;
        EXPECT_EQ(TreeChanges(before, ListTree(Store())), "");
        EXPECT_EQ(ReadFileBytes(outside), kept);
    }
}

// A save with every file of the VDB failing is gathered whole: no box of its own, and one text that
// names each file and the cause.
TEST_F(MessageCount, AFailedSaveGathersEveryFileIntoOneText)
{
    ASSERT_TRUE(root->SwitchVdb(earlier));
    const std::optional<std::string> reply = RunInChildProcess([&] {
        const FileSizeLimit limit(4);
        CSaveFailures failures;
        const bool saved = root->GetVdb()->SaveConfiguration({});
        return std::string(saved ? "saved" : "failed") + " boxes:" + std::to_string(root.ui.boxes.size()) +
               "\n" + failures.Take();
    });
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->starts_with("failed boxes:0\n")) << *reply;
    for (const char* file : {"timetable.znr", "sources.znr", "srcmapper.znr", "configuration.znr"}) {
        EXPECT_NE(reply->find("\"" + earlierFolder + "/" + file + "\"\n" + Cause(EFBIG)), std::string::npos)
            << file << ": " << *reply;
    }
}

using DeleteDoesWhatItSays = SampleStore;

// A folder whose name begins with a dot is the VDB's as much as any other and goes with it.
TEST_F(DeleteDoesWhatItSays, AHiddenFolderGoesWithTheVdb)
{
    fs::create_directories(earlierFolder + "/.x");
    WriteFileBytes(earlierFolder + "/.x/file", "hidden");
    EXPECT_TRUE(List().DeleteVdb(earlier, true));
    EXPECT_FALSE(fs::exists(earlierFolder));
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_EQ(Disagreement(), "");
}

// A VDB a delete cut short opens to a message naming a file that stayed, and Delete removes the rest.
TEST_F(DeleteDoesWhatItSays, APartlyDeletedVdbOpensToTheMessageAndIsDeletedAgain)
{
    WriteFileBytes(earlierFolder + "/" + CVDBList::kPartlyDeletedName, "");
    const std::string stayed = earlierFolder + "/sources.znr";
    for (const fs::directory_entry& entry : fs::directory_iterator(earlierFolder)) {
        if (entry.path().filename() != CVDBList::kPartlyDeletedName && entry.path() != stayed) {
            fs::remove_all(entry.path());
        }
    }
    const ExpectMessageBoxes expect;
    EXPECT_FALSE(root->SwitchVdb(earlier));
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    EXPECT_EQ(root.ui.boxes[0].text, "The VDB \"Earlier\" was partly deleted: \"" + stayed +
                                         "\" stayed.\nDelete it to remove the rest.");
    EXPECT_TRUE(List().DeleteVdb(earlier, true));
    EXPECT_FALSE(fs::exists(earlierFolder));
    EXPECT_EQ(List().GetCount(), 0);
    EXPECT_EQ(root.ui.boxes.size(), 1U);
}

// The calibrator's copy into the VDB that cannot be written is named with its cause, and the file it
// would replace keeps its bytes.
using FailedCalibratorCopy = CalibrationWorld;

TEST_F(FailedCalibratorCopy, KeepsTheOldFileAndSaysWhichFileAndWhy)
{
    WriteRecorderFile("vdrcalibr.txt",
                      ReadFileBytes(fs::path(ZNR_TEST_DATA) / "calibrator" / "vdrcalibr.txt"));
    WriteVdbFile("calibrator/vdrcalibr.txt", "kept");
    const std::optional<std::string> reply = RunInChildProcess([&] {
        const FileSizeLimit limit(4);
        CSaveFailures failures;
        const bool installed = limit.Applied() && calibrator->InstallVdbConfiguration();
        return std::string(installed ? "installed" : "failed") + "\n" + failures.Take();
    });
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply,
              "failed\nUnable to save \"" + vdb.directory + "/calibrator/vdrcalibr.txt\"\n" + Cause(EFBIG));
    EXPECT_EQ(ReadFileBytes(fs::path(vdb.directory) / "calibrator" / "vdrcalibr.txt"), "kept");
}

} // namespace
