/*
 * Checks the writing of text files with CR LF line ends, and above all that a replace leaves the
 * old file whole until the new one is complete. The fixture puts down kept.txt before each test; a
 * test then opens a file in one of several ways, writes, and learns from Close whether it worked.
 * Failures are brought about for real, with a limit on the file size or a folder that is not
 * there, and the folder is then looked over for leftovers.
 */
#include "platform/crlf_text_file.h"

#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/tree_listing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

class CrLfTextFileTest : public ::testing::Test
{
protected:
    fs::path Path(const char* name) const { return fs::path(dir.path().toStdString()) / name; }

    // The old file and nothing else beside it.
    void ExpectOldFileAlone() const
    {
        EXPECT_EQ(ReadFileBytes(Path("kept.txt")), "old\r\n");
        // A temporary file left behind by a replace would make the count 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(Path("")), fs::directory_iterator()), 1);
    }

    void SetUp() override { std::ofstream(Path("kept.txt"), std::ios::binary) << "old\r\n"; }

    QTemporaryDir dir;
};

TEST_F(CrLfTextFileTest, EveryLineFeedBecomesCrLfAndNothingElseChanges)
{
    struct Case
    {
        std::vector<std::string> writes;
        std::string bytes;
    };
    // A CR already in the text is not looked at, so "\r\n" comes out as "\r\r\n". Separate writes
    // join without a line end between them, and a byte outside ASCII passes unchanged.
    const Case cases[] = {
        {{}, ""},
        {{"no line end"}, "no line end"},
        {{"a\nb\n"}, "a\r\nb\r\n"},
        {{"\n\n"}, "\r\n\r\n"},
        {{"line\r\n"}, "line\r\r\n"},
        {{"split ", "line\n", "", "\xB0\n"}, "split line\r\n\xB0\r\n"},
    };
    for (const Case& c : cases) {
        // Each round works on the file the round before left, so both ways must drop the old
        // content whole, even when nothing is written.
        for (const bool replace : {false, true}) {
            CCrLfTextFile file;
            ASSERT_TRUE(replace ? file.Replace(Path("kept.txt")) : file.Create(Path("kept.txt")));
            for (const std::string& text : c.writes) {
                file.Write(text);
            }
            ASSERT_TRUE(file.Close());
            EXPECT_EQ(ReadFileBytes(Path("kept.txt")), c.bytes) << c.bytes;
        }
    }
    EXPECT_EQ(ToCrLf("a\nb"), "a\r\nb");
}

TEST_F(CrLfTextFileTest, ReplacedFileChangesOnlyAtClose)
{
    {
        // The block ends the object's life, so the check after it sees what the destructor leaves
        // behind.
        CCrLfTextFile file;
        ASSERT_TRUE(file.Replace(Path("kept.txt")));
        file.Write("new\n");
        EXPECT_EQ(ReadFileBytes(Path("kept.txt")), "old\r\n");
        // Abandoned without Close.
    }
    ExpectOldFileAlone();
}

TEST_F(CrLfTextFileTest, FailedReplaceLeavesTheOldFileWholeAndSaysWhy)
{
    // Small enough for Qt's buffer, the write itself fails only at the flush.
    for (const std::size_t size : {std::size_t(10), std::size_t(100000)}) {
        // Both start as the opposite of what is expected, and the results are carried out of the
        // block to be checked once the limit is gone.
        bool opened = false;
        bool closed = true;
        std::string failure;
        {
            const FileSizeLimit limit(4);
            ASSERT_TRUE(limit.Applied());
            CCrLfTextFile file;
            opened = file.Replace(Path("kept.txt"));
            // Even the small text takes 12 bytes with its CR LF, over the limit of 4.
            file.Write(std::string(size, 'x') + "\n");
            closed = file.Close();
            failure = file.GetFailure();
        }

        EXPECT_TRUE(opened);
        EXPECT_FALSE(closed) << size;
        EXPECT_EQ(failure, "\"" + Path("kept.txt").string() + "\"\n" + std::strerror(EFBIG));
        ExpectOldFileAlone();
    }
}

TEST_F(CrLfTextFileTest, SavingShowsTheFileAndTheCause)
{
    FakeUserInterface ui;
    const ExpectMessageBoxes expect;
    EXPECT_TRUE(SaveTextFile(Path("kept.txt"), "new\n"));
    EXPECT_EQ(ReadFileBytes(Path("kept.txt")), "new\r\n");
    EXPECT_TRUE(ui.boxes.empty());

    EXPECT_FALSE(SaveTextFile(Path("missing/a.txt"), "new\n"));
    // Stops the test here if there is no box, since the lines below read the first one.
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text,
              "Unable to save \"" + Path("missing/a.txt").string() + "\"\n" + std::strerror(ENOENT));
    EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Error);
}

TEST_F(CrLfTextFileTest, AWriteThatFailsNamesItsReasonAndAGoodOneNone)
{
    CCrLfTextFile file;
    ASSERT_TRUE(file.Create(Path("kept.txt")));
    file.Write("text\n");
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.GetErrorText(), "");
    {
        // The file holds 6 bytes by now, so the append opens well under the limit and only the
        // long text runs past it. The same object is used again after a good Close, and the new
        // failure must replace the empty reason.
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Applied());
        ASSERT_TRUE(file.Append(Path("kept.txt")));
        file.Write(std::string(100000, 'x') + "\n");
        EXPECT_FALSE(file.Close());
    }
    EXPECT_EQ(file.GetErrorText(), "File too large");
}

TEST_F(CrLfTextFileTest, MissingFolderFailsWithItsReasonAndWritesNothing)
{
    for (const int way : {0, 1, 2}) {
        CCrLfTextFile file;
        const fs::path path = Path("missing/a.txt");
        EXPECT_FALSE(way == 0 ? file.Create(path) : way == 1 ? file.Append(path) : file.Replace(path)) << way;
        EXPECT_EQ(file.GetErrorText(), "No such file or directory") << way;
        // A write after a failed open must do no harm, and the failure must last through Close.
        file.Write("text\n");
        EXPECT_TRUE(file.Failed());
        EXPECT_FALSE(file.Close());
    }
    ExpectOldFileAlone();
}

// A replace into folders that are yet to be made makes them; one that fails, is discarded or abandoned
// takes them away again, and leaves the folders that stood as they were.
TEST_F(CrLfTextFileTest, FoldersMadeForAReplaceGoWhenItFails)
{
    const fs::path path = Path("made/deeper/a.txt");
    {
        CCrLfTextFile file;
        ASSERT_TRUE(file.ReplaceInNewFolders(path));
        file.Write("text\n");
        ASSERT_TRUE(file.Close());
        EXPECT_EQ(ReadFileBytes(path), "text\r\n");
        // The attempts below must find both folders missing again, and the listing they are
        // compared with must not contain them.
        fs::remove_all(Path("made"));
    }
    const TreeListing before = ListTreeExactly(Path(""));
    const auto failed = [&] {
        // Lives only inside the lambda, so the limit is gone before the tree is listed.
        const FileSizeLimit limit(4);
        EXPECT_TRUE(limit.Applied());
        CCrLfTextFile file;
        EXPECT_TRUE(file.ReplaceInNewFolders(path));
        file.Write("more than four bytes\n");
        EXPECT_FALSE(file.Close());
        EXPECT_EQ(file.GetErrorText(), std::strerror(EFBIG));
    };
    const auto discarded = [&] {
        CCrLfTextFile file;
        EXPECT_TRUE(file.ReplaceInNewFolders(path));
        file.Write("text\n");
        file.Discard();
        // After a discard Close reports failure, so a caller cannot take the file for saved.
        EXPECT_FALSE(file.Close());
    };
    const auto abandoned = [&] {
        CCrLfTextFile file;
        EXPECT_TRUE(file.ReplaceInNewFolders(path));
        // No Close: the destructor alone has to take the new folders away.
        file.Write("text\n");
    };
    const auto underAFile = [&] {
        CCrLfTextFile file;
        // kept.txt is a file, so no folder can be made below it. The attempt fails at opening and
        // must leave that file alone.
        EXPECT_FALSE(file.ReplaceInNewFolders(Path("kept.txt/deeper/a.txt")));
        EXPECT_EQ(file.GetErrorText(), std::strerror(ENOTDIR));
    };
    // Each lambda has a type of its own; std::function gives the list a single one. All attempts
    // share one tree, so what one leaves behind shows up right after it.
    for (const auto& attempt : {std::function<void()>(failed), std::function<void()>(discarded),
                                std::function<void()>(abandoned), std::function<void()>(underAFile)}) {
        attempt();
        EXPECT_EQ(TreeChanges(before, ListTreeExactly(Path(""))), "");
        ExpectOldFileAlone();
    }
}

} // namespace
