/*
 * Runs a CZnrCommon object against real files in a temporary folder: making and testing
 * directories, path and GUID text, counting, copying, walking, deleting and free space. The
 * fixture turns relative names into absolute paths below that folder, writes files of a chosen
 * size and lists a tree in sorted order, so that results can be compared as whole vectors. Tests
 * on trees build one with Write, call the method, then check the returned flag together with what
 * is on disk afterwards. Callbacks append what they hear to a vector, which fixes their order and
 * their totals. Failures get the same attention: errno where it is part of the result, and what a
 * failed copy leaves behind.
 */
#include "root/znr_common.h"
#include "support/cut_copy_ways.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, and QTemporaryDir deletes its folder when it is
// destroyed, so no test sees another's files.
class ZnrCommon : public testing::Test
{
protected:
    // Without a name this is the temporary folder itself. Names must be relative: operator/ of
    // fs::path drops the base when its right side is absolute.
    fs::path Path(const std::string& name = {}) const
    {
        const fs::path base = m_dir.path().toStdString();
        return name.empty() ? base : base / name;
    }
    std::string Text(const std::string& name = {}) const { return Path(name).string(); }
    // Creates the missing parent folders as well, so a test can name a deep path in one call. The
    // content is a run of 'x', since only the size matters; a size of 0 asks for an empty file.
    void Write(const std::string& name, std::size_t size = 1)
    {
        fs::create_directories(Path(name).parent_path());
        WriteFileBytes(Text(name), std::string(size, 'x'));
    }
    // Every file below the folder, relative and sorted.
    std::vector<std::string> Files(const std::string& folder) const
    {
        std::vector<std::string> files;
        // Hidden folders are entered too, so a hidden file that was copied by mistake would show
        // up in the list. A folder that does not exist makes the iterator throw, which fails the
        // test.
        for (const auto& entry : fs::recursive_directory_iterator(Path(folder))) {
            // Only files are listed. An empty directory leaves no trace here, so tests that care
            // about one check it with fs::exists.
            if (entry.is_regular_file()) {
                files.push_back(fs::relative(entry.path(), Path(folder)).string());
            }
        }
        // Directory iteration has no specified order; without the sort the comparisons with
        // literal vectors would depend on the file system.
        std::sort(files.begin(), files.end());
        return files;
    }

    CZnrCommon common;

private:
    QTemporaryDir m_dir;
};

TEST_F(ZnrCommon, DirectoryTreesAreMadeFromAbsolutePathsOnly)
{
    // Makes "a" exist beforehand, so the next call has to accept an existing level and add only
    // "b" and "c". The file itself serves as the obstacle at the end.
    Write("a/file");
    EXPECT_TRUE(common.CreateDirectoryTree(Text("a/b/c")));
    EXPECT_TRUE(fs::is_directory(Path("a/b/c")));
    EXPECT_TRUE(common.CreateDirectoryTree(Text("a/d/e") + "/"));
    EXPECT_TRUE(fs::is_directory(Path("a/d/e")));
    // Cleared first, so that EINVAL afterwards can only come from the refused relative path.
    errno = 0;
    EXPECT_FALSE(common.CreateDirectoryTree("relative/x"));
    EXPECT_EQ(errno, EINVAL);
    // A file in the way is left alone, and the tree is not there.
    EXPECT_FALSE(common.CreateDirectoryTree(Text("a/file/x")));
    EXPECT_TRUE(fs::is_regular_file(Path("a/file")));
}

// Each row feeds the same text to both methods, on separate copies because they change their
// argument in place.
TEST_F(ZnrCommon, TrailingSeparators)
{
    struct Case
    {
        std::string text;
        std::string removed;
        std::string added;
        bool addResult;
    };
    // Slash and backslash both count as separators. The first text ends in two backslashes and a
    // slash: removing takes all three, adding finds a separator and changes nothing. Empty text is
    // the one case where adding returns false; a slash added there would name the root.
    const Case cases[] = {
        {"/db/a\\\\/", "/db/a", "/db/a\\\\/", true},
        {"/db/a", "/db/a", "/db/a/", true},
        {"/db/a\\", "/db/a", "/db/a\\", true},
        {"", "", "", false},
    };
    for (const Case& c : cases) {
        std::string removed = c.text;
        // Removing reports success even when there was nothing to remove, as for "/db/a" and the
        // empty text.
        EXPECT_TRUE(common.RemoveTrailingBackslash(removed));
        EXPECT_EQ(removed, c.removed) << c.text;
        std::string added = c.text;
        EXPECT_EQ(common.AddTrailingBackslash(added), c.addResult) << c.text;
        EXPECT_EQ(added, c.added) << c.text;
    }
}

TEST_F(ZnrCommon, ExistenceTestsTellWhatHasTheName)
{
    Write("dir/file.txt");
    struct Case
    {
        std::string what;
        bool result;
        int error;
        bool got;
    };
    errno = 0;
    // The calls run while the table is built, in row order. The texts carry stray blanks and
    // separators on purpose: "dir// " and " dir " must still find the directory, while a text of
    // blanks alone names nothing.
    const Case cases[] = {
        {"directory", true, 0, common.DirectoryExists(Text("dir") + "// ")},
        {"file as directory", false, EEXIST, common.DirectoryExists(Text("dir/file.txt"))},
        {"missing directory", false, ENOENT, common.DirectoryExists(Text("none"))},
        {"empty directory text", false, ENOENT, common.DirectoryExists("  ")},
        {"file", true, 0, common.FileExists(Text("dir/file.txt"))},
        {"directory as file", false, EEXIST, common.FileExists(Text("dir"))},
        {"trimmed subdirectory", true, 0, common.SubdirectoryExists(" dir ", Text())},
        {"file in directory", true, 0, common.FileExistsIn("file.txt ", Text("dir") + "/")},
        {"missing file in directory", false, ENOENT, common.FileExistsIn("other.txt", Text("dir"))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.result) << c.what;
    }
    // Here errno is read straight after each call, before another call can change it. EEXIST means
    // that something of another kind has the name, ENOENT that nothing has it, and EINVAL that the
    // path is not absolute.
    errno = 0;
    common.DirectoryExists(Text("dir/file.txt"));
    EXPECT_EQ(errno, EEXIST);
    common.DirectoryExists(Text("none"));
    EXPECT_EQ(errno, ENOENT);
    common.DirectoryExists("relative");
    EXPECT_EQ(errno, EINVAL);
}

TEST_F(ZnrCommon, GuidTextsKeepTheirLetterCase)
{
    std::string first;
    std::string second;
    ASSERT_TRUE(common.MakeGuidText(first));
    ASSERT_TRUE(common.MakeGuidText(second));
    EXPECT_NE(first, second);
    for (const std::string& text : {first, second}) {
        // Fatal on purpose: the positions tested below only mean something in a text of exactly 36
        // characters, 32 digits and 4 hyphens.
        ASSERT_EQ(text.size(), 36U);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 13, 18 and 23. With those
            // handled first, the next branch covers exactly the third group, indexes 14 to 17, the
            // one group whose letters are lower case.
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                EXPECT_EQ(c, '-');
            } else if (i > 13 && i < 18) {
                EXPECT_TRUE(std::isdigit(c) || (c >= 'a' && c <= 'f')) << text;
            } else {
                EXPECT_TRUE(std::isdigit(c) || (c >= 'A' && c <= 'F')) << text;
            }
        }
    }
}

TEST_F(ZnrCommon, CountingRoundsToClustersAndAddsToTheTotals)
{
    Write("data/one", 1);
    Write("data/sub/full", 4096);
    Write("data/sub/empty", 0);
    Write("data/.git/skipped", 10);
    // The totals start at values other than zero to show that the method adds to them instead of
    // setting them.
    std::uint64_t bytes = 100;
    std::int64_t files = 1;
    std::uint64_t allocated = 7;
    std::vector<std::int64_t> heard;
    ASSERT_TRUE(common.CountFiles(Text("data"), bytes, files, 4096, allocated,
                                  [&](std::int64_t n) { return heard.push_back(n), 0; }));
    // The sizes are 1 + 4096 + 0 = 4097; the 10 bytes under ".git" are left out.
    EXPECT_EQ(bytes, 100U + 4097);
    EXPECT_EQ(files, 4);
    // With clusters of 4096 bytes, 1 byte takes 4096, a full 4096 stays 4096 and an empty file
    // takes nothing.
    EXPECT_EQ(allocated, 7U + 4096 + 4096);
    // The callback hears the running total, which includes the 1 that was there before: 2, 3, 4.
    EXPECT_EQ(heard, (std::vector<std::int64_t>{2, 3, 4}));
    EXPECT_FALSE(common.CountFiles(Text("missing"), bytes, files, 0, allocated, {}));
}

TEST_F(ZnrCommon, CopiesAreWritableAndEveryFailureIsReported)
{
    Write("from/a.txt");
    Write("from/b.txt");
    Write("from/sub/c.txt");
    Write("from/.hidden/d.txt");
    // Takes the write permission from the source file. The copy must be writable by its owner all
    // the same, as checked below.
    fs::permissions(Path("from/a.txt"), fs::perms::owner_read | fs::perms::group_read);
    std::vector<std::int64_t> heard;
    ASSERT_TRUE(common.CopyTree(
        Text("from"), Text("to/deep"), [&](std::int64_t n) { return heard.push_back(n), 0; }, nullptr));
    // Three calls for four source files: the one in ".hidden" is neither copied nor counted.
    EXPECT_EQ(heard, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(Files("to/deep"), (std::vector<std::string>{"a.txt", "b.txt", "sub/c.txt"}));
    EXPECT_NE(fs::status(Path("to/deep/a.txt")).permissions() & fs::perms::owner_write, fs::perms::none);

    // A directory where b.txt belongs: the others are still copied, and the copy says it failed.
    fs::create_directories(Path("blocked/b.txt"));
    // The counter goes on from its starting value and includes the file that failed: 10 plus
    // a.txt, b.txt and sub/c.txt gives 13.
    std::int64_t counter = 10;
    EXPECT_FALSE(common.CopyTree(Text("from"), Text("blocked"), {}, &counter));
    EXPECT_EQ(counter, 13);
    EXPECT_TRUE(fs::is_regular_file(Path("blocked/sub/c.txt")));

    // Into itself it would never end.
    EXPECT_FALSE(common.CopyTree(Text("from"), Text("from/sub/copy"), {}, nullptr));
    // The refused copy must not leave even an empty destination folder inside the source.
    EXPECT_FALSE(fs::exists(Path("from/sub/copy")));
    EXPECT_FALSE(common.CopyTree(Text("missing"), Text("to/other"), {}, nullptr));
}

TEST_F(ZnrCommon, WalksAreDirectoriesFirstInNameOrder)
{
    Write("tree/b.txt");
    Write("tree/a/x.txt");
    Write("tree/.hidden/y.txt");
    std::vector<std::string> seen;
    const std::string tree = Text("tree");
    // Cutting off the length of the root leaves the relative part. It also checks the form of the
    // paths: had the trailing slash of the first call been doubled, the entries would begin with
    // "//".
    const auto file = [&](const std::string& p) { seen.push_back("file:" + p.substr(tree.size())); };
    const auto directory = [&](const std::string& p) { seen.push_back("dir:" + p.substr(tree.size())); };
    ASSERT_TRUE(common.ForEachFile(tree + "/", file, directory, false));
    // With false as the last argument the root itself is reported first, as the bare "dir:". A
    // directory comes before its contents, and subdirectories come before the files beside them.
    EXPECT_EQ(seen, (std::vector<std::string>{"dir:", "dir:/a", "file:/a/x.txt", "file:/b.txt"}));
    seen.clear();
    ASSERT_TRUE(common.ForEachFile(tree, file, directory, true));
    // With true the root is left out, so the first entry is its first subdirectory.
    EXPECT_EQ(seen.front(), "dir:/a");
    EXPECT_FALSE(common.ForEachFile(Text("missing"), file, directory, true));
}

TEST_F(ZnrCommon, DeletingFollowsNoLink)
{
    Write("keep/precious.txt");
    Write("doomed/a.txt");
    Write("doomed/sub/b.txt");
    // The link points to a directory outside the doomed tree. Following it would delete
    // precious.txt.
    fs::create_directory_symlink(Path("keep"), Path("doomed/link"));
    std::vector<std::string> heard;
    ASSERT_TRUE(common.DeleteTree(Text("doomed"), [&](const std::string& p) { heard.push_back(p); }));
    EXPECT_FALSE(fs::exists(Path("doomed")));
    EXPECT_TRUE(fs::exists(Path("keep/precious.txt")));
    // Entries come in name order, with the contents of a folder before the folder, since only an
    // empty folder can be removed. The link is reported as a single entry and the top folder is
    // not reported.
    EXPECT_EQ(heard, (std::vector<std::string>{Text("doomed/a.txt"), Text("doomed/link"),
                                               Text("doomed/sub/b.txt"), Text("doomed/sub")}));

    // A link given as the tree itself is refused, and what it points to stays.
    fs::create_directory_symlink(Path("keep"), Path("alias"));
    EXPECT_FALSE(common.DeleteTree(Text("alias"), {}));
    EXPECT_TRUE(fs::exists(Path("keep/precious.txt")));
    EXPECT_FALSE(common.DeleteTree(Text("missing"), {}));

    // A hidden folder is the directory's as much as any other and goes with it; a link in it is
    // removed as the link.
    Write("dotted/.git/x");
    fs::create_directory_symlink(Path("keep"), Path("dotted/.git/link"));
    EXPECT_TRUE(common.DeleteTree(Text("dotted"), {}));
    EXPECT_FALSE(fs::exists(Path("dotted")));
    EXPECT_TRUE(fs::exists(Path("keep/precious.txt")));
}

TEST_F(ZnrCommon, DeletingFilesByPattern)
{
    Write("work/a.TXT");
    Write("work/b.txt");
    Write("work/c.log");
    Write("work/d.txt/inner");
    ASSERT_TRUE(common.DeleteFiles(Text("work"), "*.txt"));
    // The pattern ignores letter case, so a.TXT goes with b.txt. The folder d.txt matches as well,
    // and the file inside it is gone too.
    EXPECT_EQ(Files("work"), std::vector<std::string>{"c.log"});
    // Nothing matched, and that is reported as false rather than as an empty success.
    EXPECT_FALSE(common.DeleteFiles(Text("work"), "*.zip"));
    EXPECT_TRUE(common.DeleteFiles(Text("work") + "/", "*.*"));
    EXPECT_TRUE(Files("work").empty());
}

TEST_F(ZnrCommon, MinuteRangesAreCountedAndCopiedWithWhatLiesBesideThem)
{
    Write("rec/05/06/11/22/vdrevent.log", 10);
    Write("rec/05/06/11/22/picture.jpg", 20);
    Write("rec/05/06/11/23/vdrevent.log", 30);
    Write("rec/05/06/11/23/nested/ignored", 40);
    Write("rec/05/06/11/24/outside.log", 50);
    Write("rec/vdrexport.txt", 1);
    Write("rec/TxtImport/notes.txt", 2);
    Write("rec/.trash/x", 3);
    std::uint64_t bytes = 0;
    std::int64_t files = 0;
    std::vector<std::int64_t> heard;
    const auto progress = [&](std::int64_t n) { return heard.push_back(n), 0; };
    // Each pair of digits is one folder level with the leading zero dropped: 5061122 is
    // 05/06/11/22. The range includes both its ends.
    ASSERT_TRUE(common.CountHourDirectories(Text("rec"), 5061122, 5061123, bytes, files, progress));
    EXPECT_EQ(files, 5);
    // 10 + 20 from minute 22, 30 from minute 23, 1 from vdrexport.txt and 2 from TxtImport make
    // 63. Folders nested in a minute, minutes outside the range and hidden folders add nothing.
    EXPECT_EQ(bytes, 63U);
    // Five files give only two calls, the last of them with the full total.
    EXPECT_EQ(heard, (std::vector<std::int64_t>{4, 5}));
    EXPECT_FALSE(common.CountHourDirectories(Text("rec"), 5061123, 5061122, bytes, files, progress));

    // The range starts one minute before the first that exists; the gap is passed over without
    // failing the copy.
    ASSERT_TRUE(common.CopyHourDirectories(Text("rec"), Text("copy"), 5061121, 5061123, {}, {}, {}));
    EXPECT_EQ(Files("copy"),
              (std::vector<std::string>{"05/06/11/22/picture.jpg", "05/06/11/22/vdrevent.log",
                                        "05/06/11/23/vdrevent.log", "TxtImport/notes.txt", "vdrexport.txt"}));
    EXPECT_FALSE(fs::exists(Path("copy/05/06/11/21"))) << "a minute the source lacks makes no folder";
    EXPECT_FALSE(common.CopyHourDirectories(Text("rec"), Text("copy"), 2, 1, {}, {}, {}));

    // A folder in the place of vdrexport.txt makes that one copy fail. The minute folder is copied
    // nevertheless, so the result is false although most of the work was done.
    fs::create_directories(Path("blocked/vdrexport.txt"));
    EXPECT_FALSE(common.CopyHourDirectories(Text("rec"), Text("blocked"), 5061122, 5061122, {}, {}, {}));
    EXPECT_TRUE(fs::exists(Path("blocked/05/06/11/22/vdrevent.log")));
}

// A file that cannot be written ends the copy of a minute range: nothing after it is made, as on a
// full disk every later file would be made empty. Files of more than 4 KiB fail here.
TEST_F(ZnrCommon, AMinuteRangesCopyStopsAtItsFirstFailure)
{
    const CCopyWays::Way ways[] = {&CutWay<2, 4096, ENOSPC>};
    const CCopyWays taken(ways);
    struct Case
    {
        const char* failing;
        // Expected files in the sorted order of Files. The last one is the file that failed: it
        // was created but not written to its end, and the message check below takes it with
        // back().
        std::vector<std::string> made;
    };
    const Case cases[] = {
        {"rec/05/06/11/22/b.log", {"05/06/11/22/a.log", "05/06/11/22/b.log"}},
        {"rec/TxtImport/a.txt",
         {"05/06/11/22/a.log", "05/06/11/22/b.log", "05/06/11/22/c.log", "05/06/11/23/vdrevent.log",
          "TxtImport/a.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        // Both cases share one temporary folder, so the source and the copy of the case before
        // must go.
        fs::remove_all(Path("rec"));
        fs::remove_all(Path("copy"));
        for (const char* name : {"rec/05/06/11/22/a.log", "rec/05/06/11/22/b.log", "rec/05/06/11/22/c.log",
                                 "rec/05/06/11/23/vdrevent.log", "rec/TxtImport/a.txt", "rec/TxtImport/b.txt",
                                 "rec/vdrexport.txt"}) {
            // 5000 bytes is above the limit of 4096 and fails; 10 bytes passes.
            Write(name, name == std::string(c.failing) ? 5000 : 10);
        }
        std::vector<std::string> unwritten;
        EXPECT_FALSE(
            common.CopyHourDirectories(Text("rec"), Text("copy"), 5061122, 5061123, {}, {},
                                       [&](const std::string& failure) { unwritten.push_back(failure); }));
        EXPECT_EQ(Files("copy"), c.made);
        // Exactly one message, made of the destination path, a newline and the system's text for
        // the error. A second message would mean that the copy had gone on.
        EXPECT_EQ(unwritten, std::vector<std::string>{Text("copy") + "/" + c.made.back() + "\n" +
                                                      std::strerror(ENOSPC)});
    }
}

TEST_F(ZnrCommon, FreeSpaceOfADirectoryYetToBeMade)
{
    std::uint64_t total = 0;
    std::uint64_t available = 0;
    std::uint64_t cluster = 0;
    // None of the three levels exists, so the figures have to come from a folder further up.
    ASSERT_TRUE(common.GetDiskFreeSpace(Text("not/yet/made"), total, available, cluster));
    EXPECT_GT(total, 0U);
    EXPECT_LE(available, total);
    EXPECT_GT(cluster, 0U);
    EXPECT_FALSE(common.GetDiskFreeSpace("relative", total, available, cluster));
}

} // namespace
