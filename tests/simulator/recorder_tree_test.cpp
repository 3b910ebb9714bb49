/*
 * Checks the folder tree and text logs that MakeRecorderTree writes into a temporary directory
 * made fresh for each test. One test reduces log lines to short names and compares the set of
 * names with the full expected list, so both a missing and an unexpected kind fail. The other
 * builds two trees whose base names differ and compares their logs from behind the header on.
 */
#include "support/recorder_tree.h"

#include "support/file_bytes.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <stdlib.h>

namespace fs = std::filesystem;

namespace {

class RecorderTreeTest : public testing::Test
{
protected:
    fs::path root;

    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "znr_tree_XXXXXX").string();
        // mkdtemp overwrites the X's in the string itself, so the path is usable only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }
};

// The sentence or record name of a log line: "ALR" of "13,0,100,1,ASALR,...", "PABBA" of
// "13,0,2600,1,PABBA,...", the record kind of every other line.
std::string RecordName(const std::string& line)
{
    if (line.rfind("13,", 0) != 0) {
        return line.substr(0, line.find(','));
    }
    std::size_t field = 0;
    // Four commas precede the name, and each find starts behind the last comma, so field ends on
    // the name's first character.
    for (int comma = 0; comma < 4; ++comma) {
        field = line.find(',', field) + 1;
    }
    std::string name = line.substr(field, line.find(',', field) - field);
    if (name.rfind("AS", 0) == 0) {
        name.erase(0, 2);
    }
    // "ASXDR," is six characters, so field + 6 is the transducer letter, read from the uncut line.
    // Cutting to four characters folds PABBA and PABBB into PABB, and PXOVQ into PXOV.
    return name == "XDR" ? "XDR," + line.substr(field + 6, 1) : name.substr(0, 4);
}

TEST_F(RecorderTreeTest, EveryKindTreeHoldsEverySentenceAndRecord)
{
    const fs::path base = MakeRecorderTree(root, {.minutes = 2, .timeStep = 1000, .everyKind = true});
    ASSERT_FALSE(base.empty());
    std::set<std::string> names;
    for (const char* folder : {"00/00/00/00", "00/00/00/01"}) {
        std::istringstream log(ReadFileBytes(base / folder / "vdrevent.log"));
        for (std::string line; std::getline(log, line);) {
            names.insert(RecordName(line));
        }
    }
    const std::set<std::string> expected = {
        "0",     "1",     "2",     "3",     "4",     "5",     "6",     "7",     "10",    "ALR",   "RPM",
        "GNS",   "GLL",   "GGA",   "HDG",   "HDT",   "RSA",   "HTC",   "HTD",   "ZDA",   "VTG",   "VBW",
        "MWV",   "DPT",   "DBK",   "DBS",   "DBT",   "XDR,S", "XDR,A", "XDR,G", "XDR,T", "XDR,C", "XDR,D",
        "XDR,H", "XDR,I", "XDR,F", "XDR,N", "XDR,P", "XDR,R", "XDR,U", "XDR,V", "PXOV",  "PABB",
    };
    EXPECT_EQ(names, expected);
}

TEST_F(RecorderTreeTest, SameOptionsGiveTheSameBytes)
{
    const fs::path a = MakeRecorderTree(root, {.minutes = 2, .baseName = "A"});
    const fs::path b = MakeRecorderTree(root, {.minutes = 2, .baseName = "A2"});
    const std::string logA = ReadFileBytes(a / "00/00/00/01/vdrevent.log");
    const std::string logB = ReadFileBytes(b / "00/00/00/01/vdrevent.log");
    // Only the header's base name differs.
    EXPECT_EQ(logA.substr(logA.find("\r\n5,")), logB.substr(logB.find("\r\n5,")));
    EXPECT_FALSE(logA.empty());
}

} // namespace
