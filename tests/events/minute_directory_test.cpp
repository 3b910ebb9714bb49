/*
 * Checks how a minute's folder is located and its log found, with the log either lying open or
 * packed in a zip archive. A numeric key becomes a folder path, a search of that folder picks the
 * log's name, and extraction puts an archive's content beside it so that the same search then
 * succeeds. Loading a log only reports an archive it could use, while a separate unpacking call
 * changes the folder. The tests build small folders on disk and compare names, error texts and
 * folder listings.
 */
#include "events/minute_directory.h"
#include "events/text_file_lines.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"
#include "support/tree_listing.h"
#include "support/zip_fixture.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class MinuteDirectory : public testing::Test
{
protected:
    // A fresh minute folder holding the given files (a name ending in '/' is a folder).
    fs::path Minute(const std::vector<std::string>& names)
    {
        // The counter gives the folders the names 1, 2, 3 and so on under one temporary folder, so
        // cases in a loop never see each other's files. A file placed in parent_path() lies
        // outside the minute but is still removed with the fixture.
        const fs::path minute = fs::path(dir.path().toStdString()) / std::to_string(++m_count);
        fs::create_directories(minute);
        for (const std::string& name : names) {
            if (name.ends_with('/')) {
                fs::create_directories(minute / name);
            } else {
                // The files get the same short content whatever their name, even those called
                // .zip, so such an archive could not really be unpacked. That is enough for tests
                // that look at names alone.
                WriteFileBytes(minute / name, "13,0,1,1,x\r\n");
            }
        }
        return minute;
    }

    QTemporaryDir dir;
    FakeUserInterface ui;

private:
    int m_count = 0;
};

TEST(MinuteDirectoryPath, SplitsTheKeyIntoFourLevels)
{
    EXPECT_EQ(MinuteDirectoryPath(0), "00/00/00/00/");
    EXPECT_EQ(MinuteDirectoryPath(99), "00/00/00/99/");
    EXPECT_EQ(MinuteDirectoryPath(100), "00/00/01/00/");
    // The key is padded to eight digits and cut into pairs: 1020304 is 01020304, hence
    // 01/02/03/04. The ending slash lets a file name be appended directly.
    EXPECT_EQ(MinuteDirectoryPath(1020304), "01/02/03/04/");
    EXPECT_EQ(MinuteDirectoryPath(99999999), "99/99/99/99/");
}

TEST_F(MinuteDirectory, TheLogIsFoundByTheFirstLogNameInSortedOrder)
{
    const std::string dated = "20240315_1200,DD,0001.log"; // 25 characters, ",DD," at 13
    struct Case
    {
        std::vector<std::string> files;
        std::string log;
    };
    // The first fitting name in sorted order wins, in its own spelling, so the dated name comes
    // before vdrevent.log. If files end in .log but none fits, as with a.log, the answer is
    // vdrevent.log although no such file exists. Without a .log file it is notfound.fil, and a
    // folder named 0.log does not count as one.
    for (const Case& c :
         {Case{{"vdrevent.log"}, "vdrevent.log"}, Case{{"VDREVENT.LOG", "picture.jpg"}, "VDREVENT.LOG"},
          Case{{dated, "vdrevent.log"}, dated},
          Case{{"20240315_1200,dd,0001.LOG"}, "20240315_1200,dd,0001.LOG"},
          Case{{"30240315_1200,DD,0001.log", dated}, dated}, Case{{"a.log"}, "vdrevent.log"},
          Case{{"a.log", "VdrEvent.Log"}, "VdrEvent.Log"}, Case{{"20240315_1200,DD,.log"}, "vdrevent.log"},
          Case{{"0.log/", "vdrevent.log"}, "vdrevent.log"},
          Case{{"vdrevent.log.bak", "0.log/"}, "notfound.fil"}, Case{{}, "notfound.fil"}}) {
        EXPECT_EQ(FindMinuteLogFile(Minute(c.files)), c.log) << testing::PrintToString(c.files);
    }
    EXPECT_EQ(FindMinuteLogFile(dir.filePath("missing").toStdString()), "notfound.fil");
}

TEST_F(MinuteDirectory, AZippedMinuteIsFoundAfterExtraction)
{
    const fs::path minute = Minute({});
    MakeZip(minute / "00000001.ZIP",
            {{"VDREVENT.LOG", "5,0,19990930,180000.000\r\n13,0,100,1,ASHDT,1.0,T\r\n"},
             {"pictures/", ""},
             {"pictures/p1.jpg", "jpeg"}});
    // The archive alone is not a log: the search does not look inside it.
    EXPECT_EQ(FindMinuteLogFile(minute), "notfound.fil");
    std::string error;
    ASSERT_TRUE(ExtractZipInDirectory(minute, error));
    EXPECT_EQ(error, "");
    const std::string log = FindMinuteLogFile(minute);
    EXPECT_EQ(log, "VDREVENT.LOG");
    CTextFileLines lines;
    ASSERT_TRUE(lines.Load(minute / log));
    std::string_view line;
    // The first call passes over the line of code 5, and the second gives the line compared below,
    // without its line end.
    ASSERT_TRUE(lines.NextLine(line));
    ASSERT_TRUE(lines.NextLine(line));
    EXPECT_EQ(line, "13,0,100,1,ASHDT,1.0,T");
    EXPECT_TRUE(fs::exists(minute / "pictures/p1.jpg"));
    EXPECT_TRUE(ui.boxes.empty());
}

// What cannot be unpacked is told to the caller, with the archive's path; no box is shown.
TEST_F(MinuteDirectory, OnlyAnArchiveThatUnpacksWholeCounts)
{
    // The old text must be gone after the call. False with an empty error means there was no
    // archive to unpack, while false with a text means that one was found and failed.
    std::string error = "stale";
    EXPECT_FALSE(ExtractZipInDirectory(Minute({"vdrevent.log"}), error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(ExtractZipInDirectory(Minute({"a.zip/"}), error));
    EXPECT_EQ(error, "");

    const fs::path damaged = Minute({});
    WriteFileBytes(damaged / "a.zip", "PK not really");
    EXPECT_FALSE(ExtractZipInDirectory(damaged, error));
    EXPECT_TRUE(error.starts_with((damaged / "a.zip").string() + "\n")) << error;
    // At least one character must follow the path and the line break, so the caller gets a reason
    // and not just a name.
    EXPECT_GT(error.size(), (damaged / "a.zip").string().size() + 1);

    const fs::path escaping = Minute({});
    // The second entry would land in the parent folder. It makes the whole extraction fail, even
    // though the first entry is fine.
    MakeZip(escaping / "a.zip", {{"vdrevent.log", "fine"}, {"../outside.log", "escaped"}});
    EXPECT_FALSE(ExtractZipInDirectory(escaping, error));
    EXPECT_FALSE(fs::exists(escaping.parent_path() / "outside.log"));
    EXPECT_TRUE(error.starts_with((escaping / "a.zip").string() + "\n")) << error;
    EXPECT_TRUE(ui.boxes.empty());
}

// Reading a minute writes nothing in it: a missing log is named with the archive beside it that
// unpacking would take, which only the import's scan unpacks.
TEST_F(MinuteDirectory, OnlyTheScansReadingUnpacksTheArchiveBesideAMissingLog)
{
    struct Case
    {
        std::vector<std::string> files;
        std::string archive;
    };
    // The first .zip name in sorted order decides, in either case of letters: B.ZIP comes before
    // c.zip. When that first name is a folder the answer is empty, and b.zip behind it is not
    // tried.
    for (const Case& c : {Case{{"a.zip"}, "a.zip"}, Case{{"a.log", "B.ZIP", "c.zip"}, "B.ZIP"},
                          Case{{"a.zip/", "b.zip"}, ""}, Case{{"picture.jpg"}, ""}}) {
        const fs::path minute = Minute(c.files);
        const TreeListing before = ListTreeExactly(minute);
        CTextFileLines reader;
        MinuteLogRead read;
        // The folder is passed with its ending slash because the log's name is joined straight
        // onto it, as the path expected in read.file shows.
        EXPECT_FALSE(LoadMinuteLog(reader, minute.string() + "/", read));
        EXPECT_EQ(read.file, minute.string() + "/vdrevent.log");
        EXPECT_EQ(read.cause, "No such file or directory");
        EXPECT_TRUE(read.missing);
        EXPECT_EQ(read.archive, c.archive) << testing::PrintToString(c.files);
        // The listings from before and after must agree, so naming the archive leaves the folder
        // as it was.
        EXPECT_EQ(TreeChanges(before, ListTreeExactly(minute)), "");
    }

    // An archive that is a link is never followed, nor named.
    const fs::path linked = Minute({});
    // The archive itself is good and lies just outside the minute, so only the link can be the
    // reason that it is not named.
    MakeZip(linked.parent_path() / "outside.zip", {{"vdrevent.log", "13,0,100,1,ASHDT,1.0,T\r\n"}});
    fs::create_symlink(linked.parent_path() / "outside.zip", linked / "a.zip");
    CTextFileLines reader;
    MinuteLogRead read;
    EXPECT_FALSE(LoadMinuteLog(reader, linked.string() + "/", read));
    EXPECT_EQ(read.archive, "");

    const fs::path zipped = Minute({});
    MakeZip(zipped / "a.zip", {{"vdrevent.log", "13,0,100,1,ASHDT,1.0,T\r\n"}});
    // Here the log is unpacked as part of the call, so the result names the file that now exists
    // in the folder.
    EXPECT_TRUE(UnpackMinuteLog(reader, zipped.string() + "/", read));
    EXPECT_EQ(read.file, zipped.string() + "/vdrevent.log");
    EXPECT_TRUE(fs::exists(zipped / "vdrevent.log"));
}

} // namespace
