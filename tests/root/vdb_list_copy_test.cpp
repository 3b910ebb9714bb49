/*
 * Checks what CVDBList does to folders on disk: importing a recording, deleting rows, copying a
 * VDB's own files or a range of its minutes, and saving under a new row. The base fixture builds a
 * store in a temporary folder, with fakes for the user interface, the VDB and the drive's free
 * space, and reads the list before a test starts. Rows enter through the list's file, which is
 * extended and read again, so they pass through the real parser. A derived fixture adds a
 * recording with a gap and the time table that describes it. Tests then compare the returned
 * value, the message boxes and the folder tree left behind.
 */
#include "events/minute_directory.h"
#include "events/time_index_table.h"
#include "root/unfinished_folders.h"
#include "root/vdb_list.h"
#include "root/vdb_temp.h"
#include "root/znr_common.h"
#include "support/child_process.h"
#include "support/delegating_common.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/working_folder.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The root's file services on a drive with as many free bytes as the test says.
class SmallDiskCommon final : public DelegatingCommon
{
public:
    std::uint64_t freeBytes = 0;

    // The box texts are computed from these numbers: 10 * 1024 * 1024 bytes show as "10240 Kb" in
    // an import and as "10.00 MB" in an export. The free bytes are not held to the total, so the
    // fixture's 1 << 30 gives 1024.00 MB free on a 10 MB drive.
    bool GetDiskFreeSpace(const std::string&, std::uint64_t& totalBytes, std::uint64_t& free,
                          std::uint64_t& clusterBytes) override
    {
        totalBytes = 10 * 1024 * 1024;
        free = freeBytes;
        clusterBytes = 4096;
        return true;
    }
};

class SmallDiskRoot : public FakeRoot
{
public:
    IZnrCommon* GetCommon() override { return &small; }
    SmallDiskCommon small;
};

// Gives a time counted from a fixed base, so results do not depend on the day of the run. At(1,
// 30) is 90,000 ms after the base, and a negative minute lies before it: At(-5) is 300,000 ms
// earlier. The offset is worked out as an int, which is ample for the few minutes used here.
CTimeValue At(int minute, int second = 0)
{
    return CTimeValue::FromMilliseconds(std::int64_t(1'000'000'000'000) + (minute * 60 + second) * 1000);
}

class VdbListCopy : public testing::Test
{
protected:
    // The temporary folder is a member, so it exists by the time this body runs and Path() can be
    // used. Reading comes last because it needs the store's directory to be set and made; a list
    // that has not been read refuses to be written.
    VdbListCopy()
    {
        root.directory = Path("store");
        root.userInterface = &ui;
        root.vdb = &vdb;
        // Far more than the test files need, so lack of room arises only where a test lowers it.
        root.small.freeBytes = 1 << 30;
        fs::create_directories(root.directory);
        list.Read();
    }

    std::string Path(const std::string& name) const
    {
        return (fs::path(m_dir.path().toStdString()) / name).string();
    }
    void Write(const std::string& name, const std::string& bytes = "x")
    {
        // The parent folders are made first, so a test can name a deeply nested file in one call.
        // The name is taken relative to the temporary folder, not to the store.
        fs::create_directories(fs::path(Path(name)).parent_path());
        WriteFileBytes(Path(name), bytes);
    }
    // A recorder tree with one file in each of the minutes, and its description beside them.
    std::string Recording(const std::string& name, const std::vector<std::uint32_t>& keys)
    {
        // Key 10 becomes the folder "00/00/00/10/". Each log holds 10 bytes, and the byte counts
        // and size limits in the tests rest on that.
        for (const std::uint32_t key : keys) {
            Write(name + "/" + MinuteDirectoryPath(key) + "vdrevent.log", "0123456789");
        }
        // Adds 8 bytes, so a recording of two minutes is 3 files with 28 bytes together.
        Write(name + "/vdrexport.txt", "; export");
        return Path(name);
    }
    // Every file and directory below the folder, relative and sorted; directories end in '/'.
    std::vector<std::string> Tree(const std::string& folder) const
    {
        std::vector<std::string> entries;
        // A missing folder gives an empty list instead of an exception from the iterator, so it
        // looks the same as an empty folder here; tests that care check for existence separately.
        if (!fs::exists(folder)) {
            return entries;
        }
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            entries.push_back(fs::relative(entry.path(), folder).string() +
                              (entry.is_directory() ? "/" : ""));
        }
        // The directory iterator promises no order. Sorting is by character code, which puts upper
        // case before lower: "VDREXPORT.TXT" comes ahead of "configuration.znr".
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    // Appends one line to the list's file and reads the whole list again. The fields are name,
    // directory, data directory, origin, an empty description, an identifier, two empty texts and
    // a number. The identifier comes from the count before the addition, so the first row is
    // "ID-0". On the first call there is no file yet, and the line then stands alone, without
    // header or footer.
    const CVdbInfo& AddRow(const std::string& directory, const std::string& dataDirectory,
                           const std::string& origin)
    {
        WriteFileBytes(root.directory + "/databases.znr",
                       ReadFileBytes(root.directory + "/databases.znr") + "\"Row\",\"" + directory + "\",\"" +
                           dataDirectory + "\",\"" + origin + "\",\"\",\"ID-" +
                           std::to_string(list.GetCount()) + "\",\"\",\"\",0\n");
        list.Read();
        VdbPosition last = list.GetHeadPosition();
        // The new line was appended, so its row is the last one. The dereference below counts on
        // the read having taken at least one row.
        for (VdbPosition p = last; p; list.GetNext(p)) {
            last = p;
        }
        return *last;
    }

    FakeUserInterface ui;
    SmallDiskRoot root;
    FakeVdb vdb;
    // Declared after the root whose address it is given, so it is destroyed before the root.
    CVDBList list{&root};

private:
    QTemporaryDir m_dir;
};

TEST_F(VdbListCopy, TooLittleRoomIsAskedAboutAndNoLeavesNothing)
{
    const ExpectMessageBoxes expectBoxes;
    const std::string source = Recording("medium", {10, 11});
    // The recording has 28 bytes in 3 files, more than these 20. Both figures are below one
    // kilobyte, which is why the box shows 0 Kb for each.
    root.small.freeBytes = 20;
    ui.answers = {IDNO};
    // The same folder is passed as the place for the data and as the VDB's own directory, so the
    // recording would go inside the new VDB.
    const std::string vdbDirectory = root.directory + "/2026-1214-1500-0000-0001";
    EXPECT_FALSE(
        list.ImportRecorderData("Trial", "", source, vdbDirectory, vdbDirectory, 10, 11, true, false));
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text, "Insufficient disk space.\nDirectory '" + source +
                                    "' contains 3 files\nTotal files size is 0 Kb\nDestination drive size: "
                                    "10240 Kb\nDestination drive free space: 0 Kb\n\nContinue?");
    EXPECT_EQ(ui.boxes[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(list.WasDeclined());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(fs::exists(vdbDirectory));
    // The list's file did not exist before, so its absence shows that a declined import does not
    // even write an empty list.
    EXPECT_FALSE(fs::exists(root.directory + "/databases.znr"));
    EXPECT_TRUE(vdb.open) << "the current VDB is closed only after the copy";
}

// Failures after the row was made take it away again, with every directory the import made; a
// folder the user chose keeps what it held.
TEST_F(VdbListCopy, AFailedImportLeavesNothingBehind)
{
    const ExpectMessageBoxes expectBoxes;
    const std::string source = Recording("medium", {10, 11});
    const std::string vdbDirectory = root.directory + "/new";
    // An empty box text means that the case does not check the boxes.
    struct Case
    {
        const char* what;
        std::uint32_t first;
        std::uint32_t last;
        std::string destination;
        std::string box;
    };
    // The two chosen folders differ in what they permit. "chosen" can take the minutes, and its
    // own file has to survive when they are removed again. In "blocked" a plain file is called
    // "00", the name of the topmost minute folder, so no minute folder can be made.
    Write("chosen/mine.txt");
    Write("blocked/00", "a file where the minutes go");
    const std::vector<Case> cases = {
        {"range upside down", 11, 10, vdbDirectory, "Unable to read the recorder data of minutes"},
        {"a target that refuses the minutes", 10, 11, Path("blocked"), "Unable to copy the recorder data"},
        {"the import refused", 10, 11, Path("chosen"), ""},
    };
    for (const Case& c : cases) {
        ui.boxes.clear();
        EXPECT_FALSE(list.ImportRecorderData("Trial", "", source, c.destination, vdbDirectory, c.first,
                                             c.last, true, false))
            << c.what;
        EXPECT_EQ(list.GetCount(), 0) << c.what;
        EXPECT_FALSE(fs::exists(vdbDirectory)) << c.what;
        if (!c.box.empty()) {
            ASSERT_EQ(ui.boxes.size(), 1U) << c.what;
            EXPECT_TRUE(ui.boxes[0].text.starts_with(c.box)) << ui.boxes[0].text;
        }
    }
    EXPECT_EQ(Tree(Path("chosen")), std::vector<std::string>{"mine.txt"});
    EXPECT_EQ(Tree(Path("blocked")), std::vector<std::string>{"00"});
    // The eight entries are the three nested "00/" levels, two minute folders, two logs and
    // vdrexport.txt.
    EXPECT_EQ(Tree(source).size(), 8U) << "the medium is never touched";
    EXPECT_FALSE(fs::exists(root.directory + "/databases.znr"));
}

// Data in the store goes with the VDB that no other row shares it with, so no folder of the store is
// left that no row names; a recording the user keeps outside the store is never deleted, and asking
// for it keeps the row.
TEST_F(VdbListCopy, DeletingLeavesNoFolderOfTheStoreThatNoRowNames)
{
    const ExpectMessageBoxes expectBoxes;
    // The flag deleteData is the caller's request; the other three are what must hold afterwards.
    // A row that is not deleted also keeps its folder and its data.
    struct Case
    {
        const char* what;
        std::string directory;
        std::string dataDirectory;
        const char* origin;
        bool deleteData;
        bool deleted;
        bool directoryGone;
        bool dataGone;
    };
    const std::string store = root.directory;
    // The request matters little for data inside the store: "/d7" goes although it was not asked
    // for, because no row would name it any more. Outside the store a USER row's recording stays.
    // Asking for it, as with medium3, refuses the whole deletion with one box, so not even the
    // row's own folder is lost.
    const std::vector<Case> cases = {
        {"USER, own data folder kept", store + "/u1", Path("medium1"), "USER", false, true, true, false},
        {"USER, data in its own folder", store + "/u2", store + "/u2", "USER", false, true, true, true},
        {"USER, data outside the store asked for", store + "/u3", Path("medium3"), "USER", true, false, false,
         false},
        {"USER, data in the store asked for", store + "/u4", store + "/d4", "USER", true, true, true, true},
        {"VDB, data in its own folder", store + "/v5", store + "/v5", "VDB", false, true, true, true},
        {"VDB, data in its own folder asked for", store + "/v6", store + "/v6", "VDB", true, true, true,
         true},
        {"VDB, data elsewhere in the store", store + "/v7", store + "/d7", "VDB", false, true, true, true},
        {"VDB, data elsewhere in the store asked for", store + "/v8", store + "/d8", "VDB", true, true, true,
         true},
    };
    for (const Case& c : cases) {
        // Write() takes names below the temporary folder, so the absolute paths of the case are
        // turned back into relative ones.
        Write(fs::relative(c.directory, Path("")).string() + "/configuration.znr");
        Write(fs::relative(c.dataDirectory, Path("")).string() + "/00/00/00/01/vdrevent.log");
        // The identifier is copied out of the row, since the row itself is gone once the deletion
        // succeeds.
        const std::string identifier = AddRow(c.directory, c.dataDirectory, c.origin).identifier;
        ui.boxes.clear();
        EXPECT_EQ(list.DeleteVdb(identifier, c.deleteData), c.deleted) << c.what;
        EXPECT_EQ(list.FindByName(identifier) == nullptr, c.deleted) << c.what;
        EXPECT_EQ(!fs::exists(c.directory), c.directoryGone) << c.what;
        // Looks for the minute folders rather than the data directory itself, because that is
        // where the recorded data lies.
        EXPECT_EQ(!fs::exists(c.dataDirectory + "/00"), c.dataGone) << c.what;
        EXPECT_EQ(ui.boxes.size(), c.deleted ? 0U : 1U) << c.what;
        // A refused row is still in the file, and the next AddRow would read it again along with
        // the new one. Clearing the memory, removing the file and reading anew gives the next case
        // an empty, loaded list.
        if (!c.deleted) {
            list.RemoveAll();
            fs::remove(root.directory + "/databases.znr");
            list.Read();
        }
    }
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.DeleteVdb("no such row", true));
}

// A "VDB" row whose data was copied to a folder the user chose keeps it unless asked, and then loses
// only the minute folders there.
TEST_F(VdbListCopy, DataOutsideTheStoreLosesOnlyItsMinuteFolders)
{
    const std::string data = Recording("chosen", {10});
    Write("chosen/notes.txt");
    // Taken before the loop. The pass that does not ask has to come first: it leaves the recording
    // whole, and the second pass then has minutes to remove.
    const std::vector<std::string> whole = Tree(data);
    const std::vector<std::string> unrecorded = {"notes.txt", "vdrexport.txt"};
    for (const bool asked : {false, true}) {
        // Each pass deletes the VDB's own folder, so it is made again here while the data folder
        // is carried over.
        Write(fs::relative(root.directory, Path("")).string() + "/v/configuration.znr");
        const std::string identifier = AddRow(root.directory + "/v", data, "VDB").identifier;
        ASSERT_TRUE(list.DeleteVdb(identifier, asked));
        EXPECT_EQ(Tree(data), asked ? unrecorded : whole);
        EXPECT_FALSE(fs::exists(root.directory + "/v"));
    }
}

// The VDB's folder holds its minutes too, so a copy has to pick its own files from among them.
// Subfolders such as "xtracfg" are taken with their contents, while "00" and ".hidden" are left
// out. A file name in capitals keeps its spelling in the copy.
TEST_F(VdbListCopy, AVdbsOwnFilesAreCopiedWithoutItsMinutes)
{
    Write("store/v/configuration.znr", "c");
    Write("store/v/sources.znr", "s");
    Write("store/v/xtracfg/pxovqconfig.txt", "p");
    Write("store/v/00/00/00/01/vdrevent.log");
    Write("store/v/.hidden/x");
    Write("store/v/VDREXPORT.TXT", "e");
    Write("store/v/vdrconfig.txt", "v");
    const CVdbInfo& row = AddRow(root.directory + "/v", root.directory + "/v", "VDB");
    ASSERT_TRUE(list.CopyDirectory(&row, Path("out1")));
    const std::vector<std::string> own = {"VDREXPORT.TXT", "configuration.znr", "sources.znr",
                                          "vdrconfig.txt", "xtracfg/",          "xtracfg/pxovqconfig.txt"};
    EXPECT_EQ(Tree(Path("out1")), own);
    // Without a second argument this has to give the same tree as CopyDirectory.
    ASSERT_TRUE(list.CopyConfigFiles(&row, nullptr, Path("out2")));
    EXPECT_EQ(Tree(Path("out2")), own);
    EXPECT_EQ(ReadFileBytes(Path("out2/VDREXPORT.TXT")), "e");
}

using RelativePlaces = VdbListCopy;

// A relative place would be taken from the process's working folder: nothing lands there or beside it.
TEST_F(RelativePlaces, TheCopiesRefuseARelativePlaceAndWriteNothing)
{
    Write("store/v/configuration.znr", "c");
    Write("store/v/vdrexport.txt", "e");
    Write("store/v/vdrconfig.txt", "v");
    const CVdbInfo& row = AddRow(root.directory + "/v", root.directory + "/v", "VDB");
    const WorkingFolder working;
    // Taken once before the loop, so a file left by one place would also show up under the places
    // after it.
    const TreeListing before = working.Listing();
    // These are a plain name, one with blanks around it, an explicit "./", a folder beside the
    // working folder, a nested one and the working folder itself.
    for (const char* place : {"ZZ", " ZZ ", "./ZZ", "../ZZ", "ZZ/sub", "."}) {
        SCOPED_TRACE(place);
        EXPECT_FALSE(list.CopyConfigFiles(&row, nullptr, place));
        EXPECT_FALSE(list.CopyDirectory(&row, place));
        EXPECT_EQ(TreeChanges(before, working.Listing()), "");
    }
}

// Adds a recording inside the store and a time table that matches it, for the operations that take
// a range of times. The base fixture is built first, so the root is ready when the temporary VDB
// is made from it.
class VdbListRange : public VdbListCopy
{
protected:
    VdbListRange() : temp(&root)
    {
        table = temp.GetTimeTable();
        // Minutes 10, 11 and 14 were recorded; 12 and 13 lie in a gap.
        table->SetSize(3);
        // An entry starts with the first and last time of a minute and the key of its folder.
        // At(n) belongs to key 10 + n, so At(2) and At(3) fall where no entry exists.
        table->SetEntry(0, {At(0), At(0, 59), 10, 3});
        table->SetEntry(1, {At(1), At(1, 59), 11, 3});
        table->SetEntry(2, {At(4), At(4, 59), 14, 3});
        source = Recording("store/v", {10, 11, 14});
        Write("store/v/xtracfg/a.txt");
        temp.SetIdentity(source, source, "Trial", "", false, "V");
        // AddRow reads the list again, so the pointer is taken last. It refers to a row held by
        // the list, and a test that reads the list again must fetch it anew.
        row = &AddRow(source, source, "VDB");
    }

    CVdbTemp temp;
    CTimeIndexTable* table;
    std::string source;
    const CVdbInfo* row;
};

// The minutes that were recorded are copied; a gap makes no folders.
TEST_F(VdbListRange, ARangeIsCopiedWithoutFoldersForItsGaps)
{
    // Both ends lie inside a minute: 1:30 in minute 11 and 4:10 in minute 14. A minute that is
    // touched is copied whole, minute 10 is left out, and the VDB's own files come along whatever
    // the range.
    ASSERT_TRUE(list.CopyHourDirectories(row, table, At(1, 30), At(4, 10), Path("out"), {}));
    EXPECT_EQ(Tree(Path("out")), (std::vector<std::string>{"00/", "00/00/", "00/00/00/", "00/00/00/11/",
                                                           "00/00/00/11/vdrevent.log", "00/00/00/14/",
                                                           "00/00/00/14/vdrevent.log", "vdrexport.txt",
                                                           "xtracfg/", "xtracfg/a.txt"}));
    EXPECT_FALSE(list.CopyHourDirectories(row, table, At(-5), At(1), Path("out"), {}))
        << "a time before the recording";
}

TEST_F(VdbListRange, TheWalkReportsWhatTheCopyWouldTake)
{
    std::vector<std::string> files;
    std::vector<std::string> directories;
    // The walk only reports through the two callbacks. The lists are not sorted before they are
    // compared, so the order counts as well: a folder comes before the folders within it, and the
    // minutes before the VDB's own folders.
    ASSERT_TRUE(list.CopyHourTree(
        row, table, At(1), At(4), {}, [&](const std::string& p) { files.push_back(fs::relative(p, source)); },
        [&](const std::string& p) { directories.push_back(fs::relative(p, source)); }));
    // The "." is the VDB's folder itself, reported first.
    EXPECT_EQ(directories, (std::vector<std::string>{".", "00", "00/00", "00/00/00", "00/00/00/11",
                                                     "00/00/00/14", "xtracfg"}));
    EXPECT_EQ(files, (std::vector<std::string>{"00/00/00/11/vdrevent.log", "00/00/00/14/vdrevent.log",
                                               "vdrexport.txt", "xtracfg/a.txt"}));
}

TEST_F(VdbListRange, ExportingARangeAsksFirst)
{
    const ExpectMessageBoxes expectBoxes;
    // Starts the record afresh, so that the question can be compared as the sole call of the
    // declined export.
    ui.calls.clear();
    ui.answers = {IDNO, IDYES};
    EXPECT_FALSE(list.CheckDiskSpace(row, &temp, At(0), At(1), Path("out")));
    EXPECT_TRUE(list.WasDeclined());
    EXPECT_FALSE(fs::exists(Path("out")));
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text,
              "Directory '" + source +
                  "' contains 4 files\nTotal files size: 0.00 MB\n\nDestination drive size: "
                  "10.00 MB\nDestination drive free space: 1024.00 MB\n\nContinue?");
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Question);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"box:Zennorith:" + ui.boxes[0].text}));
    ui.calls.clear();
    EXPECT_TRUE(list.CheckDiskSpace(row, &temp, At(0), At(1), Path("out")));
    EXPECT_FALSE(list.WasDeclined());
    // The copy's progress runs over the files the question counted, under the wait cursor.
    EXPECT_EQ(ui.calls.front(), "box:Zennorith:" + ui.boxes[1].text);
    EXPECT_EQ(std::vector<std::string>(ui.calls.begin() + 1, ui.calls.begin() + 3),
              (std::vector<std::string>{"wait:on", "progress:0..4::"}));
    // The end mirrors the start: the progress closes before the wait cursor is lifted.
    EXPECT_EQ(std::vector<std::string>(ui.calls.end() - 2, ui.calls.end()),
              (std::vector<std::string>{"progress:end", "wait:off"}));
    EXPECT_TRUE(fs::exists(Path("out/00/00/00/11/vdrevent.log")));
    // Minute 14 lies after the range and must not be made.
    EXPECT_FALSE(fs::exists(Path("out/00/00/00/14")));
}

// An export is a new folder, made beside its place and put there whole: a place that is there, one that
// cannot be made and a drive without room are refused before the question, and nothing new is left.
using ExportVdbTargetCopy = VdbListRange;

TEST_F(ExportVdbTargetCopy, IsRefusedBeforeTheQuestionWhereItCannotBeNew)
{
    const ExpectMessageBoxes expectBoxes;
    Write("earlier/mine.txt", "kept");
    Write("plain", "a file, not a folder");
    const struct
    {
        const char* what;
        std::string place;
        std::uint64_t freeBytes;
        std::string cause;
    } cases[] = {
        {"a folder that is there", Path("earlier"), 1 << 30,
         "The folder \"" + Path("earlier") + "\" already exists."},
        {"a drive without room", Path("new/deeper/out"), 0,
         "The range's 4 files take 0.00 MB; the drive of \"" + Path("new/deeper/out") +
             "\" has 0.00 MB free."},
        {"a place under a file", Path("plain/out"), 1 << 30,
         "Unable to create the folder \"" + Path("plain/out") + "\": Not a directory"},
    };
    // The whole temporary folder is compared, so parents made on the way count too: for
    // "new/deeper/out" neither "new" nor "new/deeper" may remain.
    const std::vector<std::string> before = Tree(Path(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root.small.freeBytes = c.freeBytes;
        ui.boxes.clear();
        // A Yes is at hand, so a question would let the export go on. The single box below holds
        // the refusal, which shows that no question was put.
        ui.answers = {IDYES};
        EXPECT_FALSE(list.CheckDiskSpace(row, &temp, At(0), At(1), c.place));
        // The two flags keep the outcomes apart for the caller: the user has been told of a
        // failure, or the user said No.
        EXPECT_TRUE(list.WasReported());
        EXPECT_FALSE(list.WasDeclined());
        ASSERT_EQ(ui.boxes.size(), 1U);
        EXPECT_EQ(ui.boxes[0].text, "The VDB data was not exported to \"" + c.place + "\".\n" + c.cause);
        EXPECT_EQ(Tree(Path("")), before);
    }
    ui.answers.clear();
}

// A copy cut short by a file it cannot write says which cause in one box and leaves nothing new.
TEST_F(ExportVdbTargetCopy, ACopyThatFailsLeavesNothingBehind)
{
    const std::vector<std::string> before = Tree(Path(""));
    // The size limit would hold for the rest of the process, so the copy runs in a child. Changes
    // to the child's memory do not reach this process, so the result, the flag and the box texts
    // come back as one string. The files on disk are shared, so the tree can be checked here.
    const std::optional<std::string> reply = RunInChildProcess([&] {
        const ExpectMessageBoxes expect;
        ui.answers = {IDYES};
        // Four bytes are fewer than the 10 of a log, so writing the first one fails with EFBIG.
        const FileSizeLimit limit(4);
        // A limit that could not be set gets its own text, so it is not mistaken for an export
        // that went through.
        std::string text =
            limit.Applied() ? (list.CheckDiskSpace(row, &temp, At(0), At(1), Path("out")) ? "done" : "failed")
                            : "no limit";
        text += list.WasReported() ? " and said why" : "";
        for (const MessageBoxRequest& box : ui.boxes) {
            text += "\n" + box.text;
        }
        return text;
    });
    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, "failed and said why\nDirectory '" + source +
                          "' contains 4 files\nTotal files size: 0.00 MB\n\nDestination drive size: 10.00 "
                          "MB\nDestination drive free space: 1024.00 MB\n\nContinue?\nThe VDB data was not "
                          "exported to \"" +
                          Path("out") + "\".\nUnable to copy the recorder data to \"" + Path("out") +
                          "\": " + std::strerror(EFBIG));
    EXPECT_EQ(Tree(Path("")), before);
}

// Counts the minute folders alone: 3 logs of 10 bytes are 30 bytes, while vdrexport.txt and
// xtracfg/a.txt stay out. Each log is rounded up to a full cluster, so 3 * 4096 = 12288 bytes are
// allocated. A cluster size of 0 cannot be rounded to and is refused.
TEST_F(VdbListRange, TheMinuteFoldersAreCounted)
{
    std::int64_t files = 0;
    std::int64_t directories = 0;
    std::uint64_t bytes = 0;
    std::uint64_t allocated = 0;
    ASSERT_TRUE(list.CopyHourRange(source, files, directories, bytes, 4096, allocated));
    EXPECT_EQ(files, 3);
    EXPECT_EQ(bytes, 30U);
    EXPECT_EQ(allocated, 3U * 4096);
    EXPECT_FALSE(list.CopyHourRange(source, files, directories, bytes, 0, allocated));
}

// Saving as copies the VDB's own files and writes the current configuration beside them.
TEST_F(VdbListRange, SavingAsANewRowNeedsBothTheCopyAndTheSave)
{
    const std::string target = root.directory + "/copy";
    {
        const ExpectMessageBoxes expectBoxes;
        EXPECT_FALSE(list.AddUserVdb(row, target, "Copy", source, "d", "NEW"));
        ASSERT_EQ(ui.boxes.size(), 1U);
        EXPECT_EQ(ui.boxes[0].text, "The VDB configuration was not saved as \"Copy\".\nUnable to save the "
                                    "configuration into \"" +
                                        target + "\"");
        ui.boxes.clear();
    }
    EXPECT_FALSE(fs::exists(target)) << "the fake VDB refuses to save";
    EXPECT_FALSE(fs::exists(root.directory + "/" + CUnfinishedFolders::kFileName));
    EXPECT_EQ(list.FindByName("NEW"), nullptr);

    // Differs from the fake only in that saving succeeds and leaves a file. The row's folder has
    // no configuration.znr, so the one found in the target must have come from here.
    struct SavingVdb : FakeVdb
    {
        bool SaveConfiguration(const std::string& directory) override
        {
            WriteFileBytes(directory + "/configuration.znr", "saved");
            return true;
        }
    } saving;
    // The list reaches the VDB through the root, so changing this pointer is enough for the same
    // call to succeed.
    root.vdb = &saving;
    ASSERT_TRUE(list.AddUserVdb(row, target, "Copy", source, "d", "NEW"));
    // No minute folders are here: the new row goes on naming the old data directory and shares the
    // recording.
    EXPECT_EQ(Tree(target),
              (std::vector<std::string>{"configuration.znr", "vdrexport.txt", "xtracfg/", "xtracfg/a.txt"}));
    const VdbPosition added = list.FindByName("NEW");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->origin, "USER");
    EXPECT_EQ(added->dataDirectory, source);
    EXPECT_NE(ReadFileBytes(root.directory + "/databases.znr").find("\"Copy\",\"" + target + "\""),
              std::string::npos);
}

} // namespace
