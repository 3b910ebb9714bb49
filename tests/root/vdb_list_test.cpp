/*
 * Checks how CVDBList reads, writes and searches its file databases.znr, and which folders it
 * regards as its own. A test writes a text in the store's place, has the list read it, and
 * inspects the rows or the bytes written back. Writing depends on an earlier successful read,
 * which is what keeps an unreadable file from being replaced. Folder names contain a time and
 * random numbers, so a fake clock and a fixed seed make them predictable.
 */
#include "core/text_utils.h"
#include "root/vdb_list.h"
#include "support/expect_message_boxes.h"
#include "support/fake_clock.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kHeader = "; This file is created by 'Zennorith' application\r\n"
                            "; WARNING: Manual modifying this file can cause system fault\r\n"
                            ";\r\n"
                            ";\r\n";
const std::string kFooter = "; --- the end of file ---\r\n";

// ZNR_TEST_DATA is a string literal, joined to the rest of the path when compiling.
std::string Fixture()
{
    return ReadFileBytes(ZNR_TEST_DATA "/vdblist/databases.znr");
}

class VdbList : public testing::Test
{
protected:
    // Makes the store but does not read the list, because some tests need one that has not been
    // read.
    VdbList()
    {
        root.directory = Path("store");
        fs::create_directories(root.directory);
    }

    std::string Path(const std::string& name) const
    {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }
    std::string File() const { return root.directory + "/databases.znr"; }
    // Reads the text as the store's file.
    void ReadText(const std::string& text)
    {
        WriteFileBytes(File(), text);
        // An assertion that fails here leaves only this helper; the calling test goes on with
        // whatever the list holds.
        ASSERT_TRUE(list.Read());
    }
    // Collects the rows in the order of the file, so that tests can address them by index.
    std::vector<const CVdbInfo*> Rows() const
    {
        std::vector<const CVdbInfo*> rows;
        for (VdbPosition p = list.GetHeadPosition(); p; list.GetNext(p)) {
            rows.push_back(p);
        }
        return rows;
    }

    FakeUserInterface ui;
    FakeRoot root;
    FakeClock clock;
    CVDBList list{&root, &clock};

private:
    QTemporaryDir m_dir;
};

TEST_F(VdbList, TheFileRoundTripsByteForByteWhateverItsLineEnds)
{
    // Whichever line end was read, the file is written with the fixture's own. The message shows
    // the code of the last character, so "\r\n" and "\n" both appear as 10 and "\r" as 13.
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        ReadText(WithLineEnds(Fixture(), lineEnd));
        ASSERT_EQ(list.GetCount(), 3) << "line end " << int(lineEnd[std::strlen(lineEnd) - 1]);
        ASSERT_TRUE(list.Write());
        EXPECT_EQ(ReadFileBytes(File()), Fixture());
    }
    const std::vector<const CVdbInfo*> rows = Rows();
    EXPECT_EQ(rows[0]->name, "Bridge trial");
    // The literal is split because C is a hex digit and would otherwise be taken into the escape.
    // The degree sign is expected as the single byte B0, not as UTF-8.
    EXPECT_EQ(rows[0]->description, "Sea trial 15 \xB0"
                                    "C");
    EXPECT_EQ(rows[0]->origin, "VDB");
    EXPECT_EQ(rows[0]->number, 3);
    EXPECT_EQ(rows[1]->dataDirectory, "/media/recorder/2008");
    EXPECT_EQ(rows[1]->origin, "USER");
    EXPECT_EQ(rows[1]->identifier, "0B9E4D11-2C3A-4f5e-8D7C-6B5A49382716");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(VdbList, AnEmptyListKeepsItsSixLines)
{
    // A file without rows still counts as loaded, which is why the write that follows is allowed
    // and gives back the header and footer.
    ReadText(kHeader + kFooter);
    EXPECT_TRUE(list.IsLoaded());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    ASSERT_TRUE(list.Write());
    EXPECT_EQ(ReadFileBytes(File()), kHeader + kFooter);
}

TEST_F(VdbList, RowsAreTakenByTheirFields)
{
    // The expected fields are not in the order of the line: the file has the origin before the
    // description, and its identifier is checked apart from them.
    struct Case
    {
        const char* line;
        std::vector<std::string> fields; // name, directory, data, description, origin, file id, vessel id
        int number;
    };
    // An empty data directory falls back to the directory. Blanks around unquoted fields are
    // dropped, and a comma inside quotes belongs to the text. A quote inside a quoted field ends
    // it and the rest up to the comma is lost, so "say "hi" there" gives "say ". The number is
    // read from its leading digits, so " 17 and more" gives 17, and a missing one is 0.
    const Case cases[] = {
        {R"("A","C:\db\a","","VDB","desc")", {"A", "C:\\db\\a", "C:\\db\\a", "desc", "VDB", "", ""}, 0},
        {"A , C:\\db\\a , , USER , x", {"A", "C:\\db\\a", "C:\\db\\a", "x", "USER", "", ""}, 0},
        {R"("A","/d","","X","")", {"A", "/d", "/d", "", "X", "", ""}, 0},
        {R"("A","/d","/e","VDB","say "hi" there","id","f","v",42)",
         {"A", "/d", "/e", "say ", "VDB", "f", "v"},
         42},
        {R"("A","/d","/e","VDB","","id","f","v", 17 and more)", {"A", "/d", "/e", "", "VDB", "f", "v"}, 17},
        {R"("A,B","/d","/e","VDB","")", {"A,B", "/d", "/e", "", "VDB", "", ""}, 0},
    };
    for (const Case& c : cases) {
        ReadText(kHeader + c.line + "\r\n" + kFooter);
        ASSERT_EQ(list.GetCount(), 1) << c.line;
        const CVdbInfo& row = *list.GetHeadPosition();
        EXPECT_EQ((std::vector<std::string>{row.name, row.directory, row.dataDirectory, row.description,
                                            row.origin, row.fileIdentifier, row.vesselIdentifier}),
                  c.fields)
            << c.line;
        EXPECT_EQ(row.number, c.number) << c.line;
        EXPECT_FALSE(row.identifier.empty()) << c.line;
    }
    // A row without an identifier gets a new one.
    ReadText(kHeader + R"("A","/d","","VDB","x")" + "\r\n" + kFooter);
    // The length of a UUID in text form: 32 hex digits and 4 hyphens.
    EXPECT_EQ(list.GetHeadPosition()->identifier.size(), 36U);
    EXPECT_TRUE(ui.boxes.empty());
}

// A line that describes no row is reported; the file is copied aside before anything could overwrite it,
// and the rows that could be read stay.
TEST_F(VdbList, ADamagedFileIsReportedAndKept)
{
    const ExpectMessageBoxes expectBoxes;
    const char* damaged[] = {
        R"("A","/d","","VDB")",                   // four fields
        R"("","/d","","VDB","x")",                // no name
        R"("A","","","VDB","x")",                 // no directory
        R"("A","/d","","","x")",                  // no origin
        R"("A","/d","","VDB","x","unterminated)", // a quote that never closes
        R"("A)",
    };
    for (const char* line : damaged) {
        // Each line starts with an empty store; otherwise the copy from the line before would
        // still be there and this one would get another name.
        fs::remove_all(root.directory);
        fs::create_directories(root.directory);
        const std::string text = Fixture().substr(0, Fixture().rfind(kFooter)) + line + "\r\n" + kFooter;
        ui.boxes.clear();
        ReadText(text);
        EXPECT_EQ(list.GetCount(), 3) << line;
        ASSERT_EQ(ui.boxes.size(), 1U) << line;
        EXPECT_NE(ui.boxes[0].text.find("(line 8)"), std::string::npos) << ui.boxes[0].text;
        EXPECT_EQ(ReadFileBytes(File() + ".damaged"), text) << line;
        // Writing drops the bad line, so the result equals the fixture; the lost text survives
        // only in the copy.
        ASSERT_TRUE(list.Write());
        EXPECT_EQ(ReadFileBytes(File()), Fixture()) << line;
    }
    // A second damaged read keeps a second copy.
    WriteFileBytes(File(), kHeader + "\"A\r\n");
    ASSERT_TRUE(list.Read());
    // The last pass of the loop left its ".damaged" copy, so this one gets a number instead of
    // replacing it.
    EXPECT_EQ(ReadFileBytes(File() + ".damaged1"), kHeader + "\"A\r\n");
}

TEST_F(VdbList, AFileThatCannotBeReadIsNeverOverwritten)
{
    const ExpectMessageBoxes expectBoxes;
    // A directory in the file's place reads with an error.
    fs::create_directories(File());
    // A failed read leaves the list unloaded, and that state is what makes Write refuse below.
    EXPECT_FALSE(list.Read());
    EXPECT_FALSE(list.IsLoaded());
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_NE(ui.boxes[0].text.find("Unable to read VDB configuration file"), std::string::npos);
    EXPECT_FALSE(list.Write());
    EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(VdbList, WritingNeedsAReadListAndReportsFailure)
{
    const ExpectMessageBoxes expectBoxes;
    WriteFileBytes(File(), Fixture());
    // Refused because nothing has been read yet. It shows no box, since the count further down
    // finds only the one from the failed write.
    EXPECT_FALSE(list.Write());
    EXPECT_EQ(ReadFileBytes(File()), Fixture());

    ASSERT_TRUE(list.Read());
    // File() follows the root's directory, so the list now writes into a folder that does not
    // exist. Write does not make the folder, and the open fails with ENOENT.
    root.directory = Path("gone");
    EXPECT_FALSE(list.Write());
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text,
              "Unable to open VDB configuration file \"" + File() + "\"\n" + std::strerror(ENOENT));
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Error);

    // With no file and no row there is nothing to keep.
    list.RemoveAll();
    // A missing file is not an error: it reads as an empty list. Writing that list succeeds
    // without making a file or its folder.
    ASSERT_TRUE(list.Read());
    EXPECT_TRUE(list.Write());
    EXPECT_FALSE(fs::exists(Path("gone")));
}

TEST_F(VdbList, StoredTextsReadBackAsWritten)
{
    ReadText(kHeader + R"("A","/d","","VDB","x")" + "\r\n" + kFooter);
    // A quote would end the field and a line break would end the row, so neither can be stored as
    // it is. Double quotes become single ones, and CR and LF become one blank each, which is why
    // two blanks separate the words.
    list.SetNames(list.GetHeadPosition(), "Quote \"q\"", "two\r\nlines");
    ASSERT_TRUE(list.Write());
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.GetName(list.GetHeadPosition()), "Quote 'q'");
    EXPECT_EQ(list.GetDescription(list.GetHeadPosition()), "two  lines");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(VdbList, FindingRows)
{
    ReadText(Fixture());
    const std::vector<const CVdbInfo*> rows = Rows();
    EXPECT_EQ(list.FindByName("0B9E4D11-2C3A-4f5e-8D7C-6B5A49382716"), rows[1]);
    // The identifier has to match in case as well.
    EXPECT_EQ(list.FindByName("0b9e4d11-2c3a-4f5e-8d7c-6b5a49382716"), nullptr);
    EXPECT_EQ(list.FindByNames("Harbour", "/store/harbour", "/media/recorder/2008"), rows[1]);
    // All three texts have to match; here the data directory differs.
    EXPECT_EQ(list.FindByNames("Harbour", "/store/harbour", "/store/harbour"), nullptr);

    const std::string fileId = "00000000-0000-0000-0000-000000000001";
    // The search starts after the given row, or at the head for a null one, so passing each result
    // back visits all matches. Rows 0 and 2 carry these texts; row 1 joins them once SetRowTexts
    // has changed it.
    EXPECT_EQ(list.FindNext(fileId, "1000001", 3, nullptr), rows[0]);
    EXPECT_EQ(list.FindNext(fileId, "1000001", 3, rows[0]), rows[2]);
    EXPECT_EQ(list.FindNext(fileId, "1000001", 3, rows[2]), nullptr);
    EXPECT_EQ(list.FindNext(fileId, "1000001", 4, nullptr), nullptr);
    list.SetRowTexts(rows[1]->identifier, fileId, "1000001", 3);
    EXPECT_EQ(list.FindNext(fileId, "1000001", 3, rows[0]), rows[1]);
    // An unknown identifier changes no row, and the search below finds nothing with these texts.
    list.SetRowTexts("no such row", "x", "y", 9);
    EXPECT_EQ(list.FindNext("x", "y", 9, nullptr), nullptr);

    std::string text;
    EXPECT_TRUE(list.GetRowBytes(rows[2], 64, text));
    EXPECT_EQ(text, "Ship_A_2007");
    // The limit cuts the text: 6 bytes of "Ship_A_2007" leave "Ship_A". A limit of 0 is refused.
    EXPECT_TRUE(list.GetRowBytes(rows[2], 6, text));
    EXPECT_EQ(text, "Ship_A");
    EXPECT_FALSE(list.GetRowBytes(rows[2], 0, text));

    list.RemoveAll();
    EXPECT_FALSE(list.IsLoaded());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.FindByName("0B9E4D11-2C3A-4f5e-8D7C-6B5A49382716"), nullptr);
}

TEST_F(VdbList, RowsTellWhetherTheirDirectoriesHoldAVdb)
{
    const std::string vdb = root.directory + "/one";
    fs::create_directories(vdb);
    WriteFileBytes(Path("file"), "x");
    // Row A has a real folder for both places. Row B fails on both counts: its directory is
    // missing, and its data directory is a plain file.
    ReadText(kHeader + "\"A\",\"" + vdb + "\",\"\",\"VDB\",\"\"\r\n\"B\",\"" + Path("missing") + "\",\"" +
             Path("file") + "\",\"USER\",\"\"\r\n" + kFooter);
    const std::vector<const CVdbInfo*> rows = Rows();
    // Without a configuration.znr the answer is 0, although the folder exists and GetRowText
    // accepts the row.
    EXPECT_EQ(list.IsVdbDirectory(rows[0]), 0);
    EXPECT_TRUE(list.GetRowText(rows[0]));
    EXPECT_FALSE(list.GetRowText(rows[1]));
    EXPECT_FALSE(list.GetRowText(nullptr));
    WriteFileBytes(vdb + "/configuration.znr", "VERSION = 1509\r\n");
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // With the file there, the answer is a time in seconds since 1970. The file was just written,
    // so it must be close to now; 5 seconds allow for a slow run.
    EXPECT_NEAR(double(list.IsVdbDirectory(rows[0])), double(now), 5.0);
}

TEST_F(VdbList, NewDirectoryNamesAreFreeInTheListAndOnDisk)
{
    // 37 years of 365 days are 13,505 days, which is 23 December 2006 in UTC. The name uses local
    // time, so the expected text is built from LocalNow rather than written out.
    clock.now = std::chrono::system_clock::from_time_t(0) + std::chrono::hours(24 * 365 * 37);
    const std::tm at = LocalNow(clock);
    std::srand(7);
    // The first number drawn fills the last group of the name, modulo 10000; the second fills the
    // two digits after the seconds, modulo 100.
    const int r1 = std::rand();
    const int r2 = std::rand();
    const std::string first =
        StringFormat("%04d-%02d%02d-%02d%02d-%02d%02d-%04d", at.tm_year + 1900, at.tm_mon + 1, at.tm_mday,
                     at.tm_hour, at.tm_min, at.tm_sec, r2 % 100, r1 % 10000);
    ASSERT_TRUE(list.Read());
    std::string made;
    std::srand(7);
    ASSERT_TRUE(list.MakeVdbDirectoryName(made));
    EXPECT_EQ(made, root.directory + "/" + first);

    // Taken by a directory on disk, or by a row's name: the next numbers are drawn.
    fs::create_directories(made);
    // The same seed yields the same first name again, so the call has to notice that it is taken
    // and draw further.
    std::srand(7);
    ASSERT_TRUE(list.MakeVdbDirectoryName(made));
    EXPECT_NE(made, root.directory + "/" + first);
    // With the folder gone, the row's name is all that stands in the way; its directory lies
    // elsewhere and cannot clash.
    fs::remove(root.directory + "/" + first);
    ReadText(kHeader + "\"" + first + "\",\"/elsewhere\",\"\",\"VDB\",\"\"\r\n" + kFooter);
    std::srand(7);
    ASSERT_TRUE(list.MakeVdbDirectoryName(made));
    EXPECT_NE(made, root.directory + "/" + first);
    EXPECT_EQ(made.rfind(root.directory + "/", 0), 0U);

    // Without a store directory there is no place for a new folder, so no name is made.
    root.directory.clear();
    EXPECT_FALSE(list.MakeVdbDirectoryName(made));
}

// Only directories below the store are the program's own to delete; a row may name any folder.
TEST_F(VdbList, DeletingStaysInsideTheStore)
{
    const std::string outside = Path("recordings/trial");
    // The comma operator makes the folder before the file in it is written, and passes on the
    // path.
    WriteFileBytes((fs::create_directories(outside), outside + "/vdrevent.log"), "kept");
    const std::string inside = root.directory + "/2007-0315-1402-0731-0412";
    WriteFileBytes((fs::create_directories(inside), inside + "/sources.znr"), "gone");
    // A path through this link starts with the store's name but ends outside it, so comparing the
    // beginning of the text would not be enough.
    fs::create_directory_symlink(Path("recordings"), root.directory + "/link");
    const std::string home = QDir::homePath().toStdString();
    struct Case
    {
        std::string directory;
        bool own;
    };
    // The store itself is not its own to delete, with or without a trailing slash, and ".." leads
    // out of it again. A trailing slash on a folder below the store does no harm.
    const Case cases[] = {
        {"/", false},
        {home, false},
        {outside, false},
        {root.directory, false},
        {root.directory + "/", false},
        {root.directory + "/../recordings/trial", false},
        {root.directory + "/link/trial", false},
        {"relative/path", false},
        {inside + "/", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list.IsStoreDirectory(c.directory), c.own) << c.directory;
    }
    // The row names a folder outside the store, and being listed does not make it deletable.
    ReadText(kHeader + "\"Trial\",\"" + outside + "\",\"\",\"VDB\",\"\"\r\n" + kFooter);
    EXPECT_FALSE(list.DeleteVdbDirectory(list.GetDirectory(list.GetHeadPosition()), {}));
    EXPECT_EQ(ReadFileBytes(outside + "/vdrevent.log"), "kept");
    EXPECT_FALSE(list.DeleteVdbDirectory(root.directory + "/link/trial", {}));
    EXPECT_EQ(ReadFileBytes(outside + "/vdrevent.log"), "kept");
    EXPECT_TRUE(list.DeleteVdbDirectory(inside, {}));
    EXPECT_FALSE(fs::exists(inside));
    // Deleting a VDB's folder must leave the store around it standing.
    EXPECT_TRUE(fs::exists(root.directory));
}

} // namespace
