/*
 * Checks the table of recorded minutes, in which an entry has a begin and end time, a key and a
 * config number. The fixture writes a table file into a temporary folder, Read parses it and tells
 * the time controller about gaps and the whole range, and Write produces the text again. Failures
 * shown to the user are collected in ui.boxes, so tests can tell a reported failure from a silent
 * one. Other tests fill the table directly and look entries up by time or by key, and the last one
 * finds the first and last key of a recorder's folder tree.
 */
#include "events/time_index_table.h"
#include "support/expect_message_boxes.h"
#include "support/fake_time_controller.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name)
{
    return ReadFileBytes(fs::path(ZNR_TEST_DATA) / "timetable" / name);
}

// The arguments stand in the same order as the numbers of a row in the file.
CTimeIndexEntry Entry(int64_t begin, int64_t end, uint32_t key, uint32_t configNumber = 0)
{
    return {CTimeValue::FromMilliseconds(begin), CTimeValue::FromMilliseconds(end), key, configNumber};
}

class TimeIndexTable : public testing::Test
{
protected:
    std::string Directory() const { return dir.path().toStdString(); }

    void WriteFile(const std::string& text)
    {
        WriteFileBytes(fs::path(Directory()) / CTimeIndexTable::kFileName, text);
    }

    std::string WrittenFile() const
    {
        return ReadFileBytes(fs::path(Directory()) / CTimeIndexTable::kFileName);
    }

    QTemporaryDir dir;
    // Not handed to the table, yet the message boxes that the table raises arrive here.
    FakeUserInterface ui;
    FakeTimeController controller;
    // Without a vdb, so Read needs to be told its folder. The controller is declared first because
    // the table holds on to its address until it is destroyed.
    CTimeIndexTable table{nullptr, &controller};
};

TEST_F(TimeIndexTable, ReadsAndWritesBackByteForByteWhateverTheLineEnds)
{
    const std::string fixture = Fixture("recording.znr");
    // The same table is read three times, each time replacing the last content. The file written
    // is compared with the fixture in each round, so the output has one form of line end whichever
    // was read.
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        WriteFile(WithLineEnds(fixture, end));
        ASSERT_TRUE(table.Read(Directory())) << testing::PrintToString(end);
        ASSERT_EQ(table.GetCount(), 4);
        EXPECT_EQ(table.CopyEntry(2), Entry(63082368300000, 63082368360000, 5, 4));
        EXPECT_EQ(table.GetFirstKey(), 0u);
        EXPECT_EQ(table.GetLastKey(), 99999999u);
        ASSERT_TRUE(table.Write(Directory()));
        EXPECT_EQ(WrittenFile(), fixture);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(TimeIndexTable, TheWriterWritesTheBannerAndOneRowPerMinute)
{
    // The second entry takes the numbers to their limits. Times are written unsigned, so -1 comes
    // out as 2^64 - 1 = 18446744073709551615, and the key is the largest that 32 bits hold.
    table.BuildFromDirectories({Entry(0, 60000, 7, 1), Entry(-1, CTimeValue::kInvalid, 4294967295u, 2)});
    // With a slash at the end here and without one below: both name the same file.
    ASSERT_TRUE(table.Write(Directory() + "/"));
    EXPECT_EQ(WrittenFile(),
              "#\r\n#\r\n#ZENNORITH TIMES INDEX TABLE\r\n#\r\n#\r\nTIMES (2) = {\r\n"
              "  (0,60000,7,1)\r\n  (18446744073709551615,4611686018427387903,4294967295,2)\r\n}\r\n");
    // An empty table writes the banner alone, without a TIMES (0) block.
    table.BuildFromDirectories({});
    ASSERT_TRUE(table.Write(Directory()));
    EXPECT_EQ(WrittenFile(), Fixture("banner_only.znr"));
    const ExpectMessageBoxes expectBoxes;
    EXPECT_FALSE(table.Write(Directory() + "/missing/folder"));
    // The message names the full path of the file and the system's reason, here a folder that does
    // not exist.
    const std::string missing = Directory() + "/missing/folder/" + CTimeIndexTable::kFileName;
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text, "Unable to save \"" + missing + "\"\n" + std::strerror(ENOENT));
}

TEST_F(TimeIndexTable, TheControllerHearsEveryGapThenTheWholeRange)
{
    // The first two rows meet at 60000, so there is no gap between them. The hole from 120000 to
    // 180000 is reported with 3, and the range from the first begin to the last end follows with
    // 1.
    WriteFile("TIMES (3) = { (0,60000,1,0) (60000,120000,2,0) (180000,240000,3,0) }");
    ASSERT_TRUE(table.Read(Directory()));
    EXPECT_EQ(controller.calls,
              (std::vector<std::string>{"Reset", "SetRange(3,120000,180000)", "SetRange(1,0,240000)"}));
    // Emptied so that the next check sees only what Clear sends.
    controller.calls.clear();
    table.Clear();
    EXPECT_EQ(controller.calls, std::vector<std::string>{"Reset"});
    EXPECT_EQ(table.GetCount(), 0);
}

TEST_F(TimeIndexTable, ReadsWithoutAControllerAndFromTheVdbDirectory)
{
    WriteFile("TIMES (1) = { (0,60000,1,0) }");
    FakeVdb vdb;
    // The fake hands out this text as its directory, which is where Read without an argument
    // looks.
    vdb.text = Directory() + "/";
    CTimeIndexTable own(&vdb, nullptr);
    EXPECT_TRUE(own.Read());
    EXPECT_EQ(own.GetCount(), 1);
    // With neither a vdb nor a folder there is nowhere to read from, and Read returns false.
    CTimeIndexTable orphan(nullptr, nullptr);
    EXPECT_FALSE(orphan.Read());
}

TEST_F(TimeIndexTable, TextAroundTheNumbersIsSkippedAndTheLastTableHolds)
{
    // The second block wins over the first. TIMESTAMP is accepted because it begins with TIMES,
    // and signs, letters and the note after # are skipped. The minus is therefore not a sign:
    // -60000 reads as 60000 and a10 as 10.
    WriteFile("# first\nTIMES (1) = { (1,2,3,4) }\n"
              "TIMESTAMP(2)={(+0, -60000, a10, 1)#note\n(60000,120000,11,1)}\n");
    ASSERT_TRUE(table.Read(Directory()));
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table.CopyEntry(0), Entry(0, 60000, 10, 1));
    EXPECT_EQ(table.CopyEntry(1), Entry(60000, 120000, 11, 1));
}

TEST_F(TimeIndexTable, AFileThatCannotBeReadIsShownWithItsCause)
{
    const ExpectMessageBoxes expectBoxes;
    // A folder in the place of the file makes the read fail for a reason other than a missing
    // file, and that is the kind of failure the user gets to see.
    fs::create_directory(fs::path(Directory()) / CTimeIndexTable::kFileName);
    EXPECT_FALSE(table.Read(Directory()));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "timetable parser failed\nIs a directory");
}

TEST_F(TimeIndexTable, AMissingOrEmptyFileReadsAsNoTableWithoutAMessage)
{
    // A missing file and one with only the banner both return false like a real failure, so
    // callers can't tell them apart by the result; the difference is that no box appears.
    EXPECT_FALSE(table.Read(Directory()));
    WriteFile(Fixture("banner_only.znr"));
    EXPECT_FALSE(table.Read(Directory()));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(table.GetCount(), 0);
}

struct DamageCase
{
    const char* name;
    const char* text;
    // Counted from 1, as the message shows it.
    int line;
};

class TimeIndexDamage : public TimeIndexTable, public testing::WithParamInterface<DamageCase>
{
};

TEST_P(TimeIndexDamage, IsShownWithItsLineAndLeavesTheTableEmpty)
{
    const ExpectMessageBoxes expectBoxes;
    // A good table first, so that rows surviving the failed read would show in the count.
    WriteFile("TIMES (1) = { (0,60000,1,0) }\n");
    ASSERT_TRUE(table.Read(Directory()));
    controller.calls.clear();

    WriteFile(GetParam().text);
    EXPECT_FALSE(table.Read(Directory()));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "timetable parser failed\nLine " + std::to_string(GetParam().line));
    EXPECT_EQ(table.GetCount(), 0);
    // The controller is reset but hears no range, so nothing of the rejected file reaches it.
    EXPECT_EQ(controller.calls, std::vector<std::string>{"Reset"});
}

INSTANTIATE_TEST_SUITE_P(
    Files, TimeIndexDamage,
    testing::Values(DamageCase{"NoRows", "#\nTIMES (0) = {\n}\n", 3},
                    DamageCase{"MoreRowsThanCounted", "TIMES (1) = {\n(0,1,1,0)\n(1,2,2,0)\n}\n", 3},
                    DamageCase{"RowsAfterCountZero", "TIMES (0) = {\n(0,1,1,0)\n}\n", 2},
                    DamageCase{"FewerRowsThanCounted", "\nTIMES (3) = {\n(0,1,1,0)\n}\n", 2},
                    DamageCase{"HugeCount", "TIMES (99999999999) = {\n(0,1,1,0)\n}\n", 1},
                    DamageCase{"KeysOutOfOrder", "TIMES (2) = {\n(0,1,2,0)\n(1,2,1,0)\n}\n", 3},
                    DamageCase{"KeysRepeated", "TIMES (2) = {\n(0,1,2,0)\n(1,2,2,0)\n}\n", 3},
                    DamageCase{"Overlapping", "TIMES (2) = {\n(0,100,1,0)\n(99,200,2,0)\n}\n", 3},
                    DamageCase{"EndsBeforeItBegins", "TIMES (1) = {\n(100,99,1,0)\n}\n", 2},
                    DamageCase{"MissingNumber", "TIMES (1) = {\n(0,x,1,0)\n}\n", 2},
                    DamageCase{"NumberTooLong", "TIMES (1) = {\n(0,99999999999999999999,1,0)\n}\n", 2},
                    DamageCase{"Unfinished", "TIMES (1) = {\n(0,1,1,0)\n", 3},
                    DamageCase{"LoneCrLines", "TIMES (1) = {\r(0,1,1,0)\r(1,2,2,0)\r}\r", 3}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

struct LocateCase
{
    int64_t time;
    int index; // -1: none
};

class TimeIndexLocate : public testing::TestWithParam<std::tuple<std::vector<CTimeIndexEntry>, LocateCase>>
{
};

TEST_P(TimeIndexLocate, FindsTheEntryThatHoldsATime)
{
    const auto& [entries, c] = GetParam();
    CTimeIndexTable table(nullptr, nullptr);
    table.BuildFromDirectories(entries);
    int index = -1;
    uint32_t key = 0;
    CTimeValue begin;
    CTimeValue end;
    EXPECT_EQ(table.Locate(CTimeValue::FromMilliseconds(c.time), index, key, begin, end), c.index >= 0);
    // The outputs are compared only when an entry was found; after a miss nothing is assumed about
    // them.
    if (c.index >= 0) {
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(key, entries[size_t(c.index)].key);
        EXPECT_EQ(begin, entries[size_t(c.index)].begin);
        EXPECT_EQ(end, entries[size_t(c.index)].end);
        EXPECT_TRUE(table.LocateEntry(CTimeValue::FromMilliseconds(c.time), key));
        EXPECT_EQ(key, entries[size_t(c.index)].key);
    }
}

// The two entries share the time 60000, so a lookup there has to choose one of them.
const std::vector<CTimeIndexEntry> kContiguous{Entry(0, 60000, 1), Entry(60000, 120000, 2)};
const std::vector<CTimeIndexEntry> kGap{Entry(0, 60000, 1), Entry(180000, 240000, 4)};
// One long minute first, so the estimate lands far from the answer and the walks run.
const std::vector<CTimeIndexEntry> kUneven{Entry(0, 9000, 1), Entry(9000, 9100, 2), Entry(9100, 9200, 3),
                                           Entry(9300, 10000, 5)};

// The shared time 60000 goes to the entry that begins there. The last end, 120000, has no follower
// and still belongs to entry 1, while one millisecond more finds nothing.
INSTANTIATE_TEST_SUITE_P(Contiguous, TimeIndexLocate,
                         testing::Combine(testing::Values(kContiguous),
                                          testing::Values(LocateCase{-1, -1}, LocateCase{0, 0},
                                                          LocateCase{59999, 0}, LocateCase{60000, 1},
                                                          LocateCase{120000, 1}, LocateCase{120001, -1})));
// A time inside the gap, such as 100000, is given to the entry after it. 60000 stays with entry 0
// since no other entry begins there.
INSTANTIATE_TEST_SUITE_P(Gap, TimeIndexLocate,
                         testing::Combine(testing::Values(kGap),
                                          testing::Values(LocateCase{60000, 0}, LocateCase{100000, 1},
                                                          LocateCase{180000, 1}, LocateCase{240000, 1})));
// Four entries over 10000 ms would be 2500 ms each if even, which puts 9050 in the last one, but
// it belongs to index 1. 9250 lies between 9200 and 9300 and goes to the entry that follows.
INSTANTIATE_TEST_SUITE_P(Uneven, TimeIndexLocate,
                         testing::Combine(testing::Values(kUneven),
                                          testing::Values(LocateCase{100, 0}, LocateCase{9050, 1},
                                                          LocateCase{9100, 2}, LocateCase{9250, 3},
                                                          LocateCase{9999, 3})));
INSTANTIATE_TEST_SUITE_P(Empty, TimeIndexLocate,
                         testing::Combine(testing::Values(std::vector<CTimeIndexEntry>{}),
                                          testing::Values(LocateCase{0, -1})));

TEST(TimeIndexMinutes, AKeyFindsItsOwnEntryOnly)
{
    CTimeIndexTable table(nullptr, nullptr);
    table.BuildFromDirectories({Entry(0, 1, 1000), Entry(1, 2, 1001), Entry(5, 6, 1005)});
    // Keys may have holes: 1005 is five above the first key but sits at index 2, and 1003 has no
    // entry. Unlike a time in a gap, a missing key is not moved to a neighbour.
    const std::vector<std::pair<uint32_t, int>> cases{{999, -1},  {1000, 0}, {1001, 1},
                                                      {1003, -1}, {1005, 2}, {1006, -1}};
    for (const auto& [key, expected] : cases) {
        int index = -1;
        CTimeValue begin;
        CTimeValue end;
        EXPECT_EQ(table.GetMinuteRange(key, index, begin, end), expected >= 0) << key;
        if (expected >= 0) {
            EXPECT_EQ(index, expected) << key;
            EXPECT_EQ(end, table.CopyEntry(expected).end) << key;
        }
    }
    CTimeValue time;
    ASSERT_TRUE(table.GetMinuteBegin(1005, time));
    EXPECT_EQ(time.Milliseconds(), 5);
    ASSERT_TRUE(table.GetMinuteEnd(1001, time));
    EXPECT_EQ(time.Milliseconds(), 2);
}

TEST(TimeIndexMinutes, TheKeyRangeIsTheScansOwn)
{
    CTimeIndexTable table(nullptr, nullptr);
    // A new table counts one key, as for two equal limits: the count is B - A + 1, here 199999 -
    // 100000 + 1 = 100000 after both are set.
    EXPECT_EQ(table.GetKeyCount(), 1);
    table.SetLimitA(100000);
    table.SetLimitB(199999);
    EXPECT_EQ(table.GetKeyCount(), 100000);
    EXPECT_TRUE(table.IsValidMinute(100000));
    EXPECT_TRUE(table.IsValidMinute(199999));
    EXPECT_FALSE(table.IsValidMinute(200000));
    // B is now one below A, which the formula turns into 0, an empty range.
    table.SetLimitB(99999);
    EXPECT_EQ(table.GetKeyCount(), 0);

    EXPECT_FALSE(table.GetStartTime().IsValid());
    EXPECT_FALSE(table.GetEndTime().IsValid());
    table.SetSize(2);
    table.SetEntry(1, Entry(5, 6, 7));
    // Size 2 has the places 0 and 1, so this entry falls outside and is dropped without making the
    // table larger.
    table.SetEntry(2, Entry(8, 9, 10));
    EXPECT_EQ(table.GetCount(), 2);
    // Place 0 was never filled, and its times read as invalid, not as zero.
    EXPECT_FALSE(table.CopyEntry(0).begin.IsValid());
    EXPECT_EQ(table.GetEndTime().Milliseconds(), 6);
    // Copying from beyond the end gives a default entry.
    EXPECT_EQ(table.CopyEntry(2), CTimeIndexEntry{});
    // A negative size is taken as 0.
    table.SetSize(-1);
    EXPECT_EQ(table.GetCount(), 0);
}

TEST_F(TimeIndexTable, WritingRangesKeepsEveryMinuteTheyOverlap)
{
    table.BuildFromDirectories({Entry(0, 60000, 1), Entry(60000, 120000, 2), Entry(120000, 180000, 3)});
    // Inside the second minute only, and touching the third minute's end.
    ASSERT_TRUE(table.WriteTo(
        Directory(), {{CTimeValue::FromMilliseconds(70000), CTimeValue::FromMilliseconds(80000)},
                      {CTimeValue::FromMilliseconds(180000), CTimeValue::FromMilliseconds(200000)}}));
    // The first minute ends at 60000, before the first range begins, and is left out. The others
    // are written with their full times, not cut down to the ranges, and the number in the header
    // is that of the rows written.
    EXPECT_EQ(WrittenFile(), "#\r\n#\r\n#ZENNORITH TIMES INDEX TABLE\r\n#\r\n#\r\nTIMES (2) = {\r\n"
                             "  (60000,120000,2,0)\r\n  (120000,180000,3,0)\r\n}\r\n");
}

TEST_F(TimeIndexTable, ARecorderTreeGivesItsFirstAndLastKey)
{
    const fs::path root = Directory();
    uint32_t first = 1;
    uint32_t last = 1;
    // An empty folder holds no minute at all, so there is no key to give.
    EXPECT_FALSE(CTimeIndexTable::FormatHourKey(root.string(), first, last));
    fs::create_directories(root / "01/02/03/04");
    ASSERT_TRUE(CTimeIndexTable::FormatHourKey(root.string(), first, last));
    // The four folder names are read as one number of two digits each, so 01/02/03/04 gives
    // 1020304. With one minute it is both first and last.
    EXPECT_EQ(first, 1020304u);
    EXPECT_EQ(last, 1020304u);

    for (const char* path : {"00/00/00/07", "00/00/00/99", "00/5/00/00", "01/02/03/zz"}) {
        fs::create_directories(root / path);
    }
    // As a name 02 comes after 01, but it is a file and must not be followed. In the same way zz
    // comes after 04 in its folder, yet the last key stays 1020304.
    WriteFileBytes(root / "02", "a file, not a minute");
    ASSERT_TRUE(CTimeIndexTable::FormatHourKey(root.string() + "/", first, last));
    EXPECT_EQ(first, 7u);
    EXPECT_EQ(last, 1020304u);
    // The largest path ends in a folder without minutes.
    fs::create_directories(root / "01/03/00");
    // The search takes the largest folder at each level and does not turn back to 01/02 when that
    // one turns out to be empty, so the whole call fails although minutes exist.
    EXPECT_FALSE(CTimeIndexTable::FormatHourKey(root.string(), first, last));
}

} // namespace
