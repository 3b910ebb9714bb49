#include "events/text_file_lines.h"
#include "support/file_bytes.h"
#include "support/plain_lines.h"
#include "support/recorder_tree.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class TextFileLinesTest : public testing::Test
{
protected:
    std::string Write(const std::string& bytes, const std::string& name = "vdrevent.log")
    {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        WriteFileBytes(path, bytes);
        return path;
    }

    Lines Forward()
    {
        Lines lines;
        std::string_view line;
        while (reader.NextLine(line)) {
            lines.emplace_back(line);
        }
        return lines;
    }

    Lines Backward()
    {
        reader.Rewind(1);
        Lines lines;
        std::string_view line;
        while (reader.PrevLine(line)) {
            lines.emplace_back(line);
        }
        return lines;
    }

    QTemporaryDir dir;
    CTextFileLines reader;
};

struct SplitCase
{
    const char* name;
    std::string bytes;
    Lines forward;  // the non-empty lines
    Lines backward; // every line, last first
};

class TextFileLinesSplit : public TextFileLinesTest, public testing::WithParamInterface<SplitCase>
{
};

TEST_P(TextFileLinesSplit, GivesEveryLineInsideTheBuffer)
{
    const SplitCase& c = GetParam();
    ASSERT_TRUE(reader.Load(Write(c.bytes)));
    EXPECT_EQ(Forward(), c.forward);
    EXPECT_EQ(Backward(), c.backward);
    // Past either end the walk stays there.
    std::string_view line;
    EXPECT_FALSE(reader.PrevLine(line));
    reader.Rewind(1);
    EXPECT_FALSE(reader.NextLine(line));
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, TextFileLinesSplit,
    testing::Values(SplitCase{"CrLf", "A\r\n\r\nB\r\n", {"A", "B"}, {"B", "", "A"}},
                    SplitCase{"Lf", "A\n\nB\n", {"A", "B"}, {"B", "", "A"}},
                    SplitCase{"LoneCr", "A\r\rB\r", {"A", "B"}, {"B", "", "A"}},
                    SplitCase{"Mixed", "A\r\nB\nC\rD", {"A", "B", "C", "D"}, {"D", "C", "B", "A"}},
                    SplitCase{"CrCrLf", "A\r\r\nB\r\n", {"A", "B"}, {"B", "", "A"}},
                    SplitCase{"LfCr", "A\n\rB", {"A", "B"}, {"B", "", "A"}},
                    SplitCase{"LastLineWithoutEnd", "A\r\nB", {"A", "B"}, {"B", "A"}},
                    SplitCase{"OnlyLineEnds", "\r\n\r\n\r\n\n\r", {}, {"", "", "", "", ""}},
                    SplitCase{"Empty", "", {}, {}},
                    SplitCase{"NulInsideALine",
                              std::string("A\0B\r\nC\r\n", 8),
                              {std::string("A\0B", 3), "C"},
                              {"C", std::string("A\0B", 3)}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

TEST_F(TextFileLinesTest, ForwardAndBackwardWalksMeet)
{
    ASSERT_TRUE(reader.Load(Write("A\r\n\r\nB\r\n")));
    std::string_view line;
    ASSERT_TRUE(reader.NextLine(line));
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line, "B");
    ASSERT_TRUE(reader.PrevLine(line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(reader.PrevLine(line));
    EXPECT_EQ(line, "A");
    EXPECT_FALSE(reader.PrevLine(line));
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line, "A");

    EXPECT_FALSE(reader.Rewind(2));
    ASSERT_TRUE(reader.Rewind(1));
    ASSERT_TRUE(reader.PrevLine(line));
    EXPECT_EQ(line, "B");
}

TEST_F(TextFileLinesTest, LinesAreTerminatedInTheBufferAndCutInCopies)
{
    const std::string longLine(300, 'x');
    ASSERT_TRUE(reader.Load(Write("A,1\r\n" + longLine + "\r\n")));
    std::string_view line;
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line.data()[line.size()], '\0');
    ASSERT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line, longLine);
    EXPECT_EQ(line.data()[line.size()], '\0');

    std::string copy;
    reader.Rewind(1);
    ASSERT_TRUE(reader.PrevLine(copy));
    EXPECT_EQ(copy, longLine.substr(0, 255));
    ASSERT_TRUE(reader.PrevLine(copy));
    EXPECT_EQ(copy, "A,1");
    reader.Rewind(0);
    ASSERT_TRUE(reader.NextLine(copy));
    EXPECT_EQ(copy, "A,1");
}

TEST_F(TextFileLinesTest, AFailedLoadLeavesNoLines)
{
    ASSERT_TRUE(reader.Load(Write(std::string(10000, 'a') + "\r\nB\r\n", "big.log")));
    EXPECT_FALSE(reader.Load(dir.filePath("missing.log").toStdString()));
    EXPECT_EQ(reader.GetLineCount(), 0u);
    EXPECT_FALSE(reader.Load(dir.path().toStdString()));
    EXPECT_EQ(reader.GetLineCount(), 0u);

    // The larger buffer is reused for the smaller file.
    ASSERT_TRUE(reader.Load(Write("C\r\n", "small.log")));
    EXPECT_EQ(Forward(), Lines{"C"});
}

struct PbroCase
{
    const char* name;
    std::string bytes;
    Lines lines;
};

class TextFileLinesPbro : public TextFileLinesTest, public testing::WithParamInterface<PbroCase>
{
};

TEST_P(TextFileLinesPbro, MovesTheMarkOfTheFirstOccurrenceOnly)
{
    ASSERT_TRUE(reader.Load(Write(GetParam().bytes)));
    EXPECT_EQ(Forward(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TextFileLinesPbro,
    testing::Values(
        PbroCase{"Moved", "13,0,1,2,PBRO,X,1\r\n", {"13,0,1,2,PBROX,,1"}},
        PbroCase{"Marked", "x,PBRO,X,1\r\n", {"x,PBROX,,1"}},
        PbroCase{"Without", "13,0,1,2,PBR,X\r\n13,0,PBROX,1\r\n", {"13,0,1,2,PBR,X", "13,0,PBROX,1"}},
        PbroCase{"FirstOnly", ",PBRO,A,,PBRO,B,\r\n", {",PBROA,,,PBRO,B,"}},
        PbroCase{"EveryLine", ",PBRO,A\r\n,PBRO,B\n", {",PBROA,", ",PBROB,"}},
        PbroCase{"AtLineEnd", "x,PBRO,\r\n,PBRO,Y\r\n", {"x,PBRO,", ",PBROY,"}},
        PbroCase{"AtFileEnd", "x,PBRO,", {"x,PBRO,"}},
        PbroCase{"BeforeANul", std::string("x,PBRO,\0Z\r\n", 11), {std::string("x,PBRO\0,Z", 9)}}),
    [](const testing::TestParamInfo<PbroCase>& info) { return info.param.name; });

// Logs of every length up to a few blocks, made of the bytes that matter to splitting and the ,PBRO,
// rule, so that line ends and marks fall on every place of a block and of the tail.
TEST_F(TextFileLinesTest, AgreesWithThePlainReadingOnMixedBytes)
{
    const std::string alphabet = ",PBRO,\r\nPBRO\r\nxy" + std::string(1, '\0');
    std::mt19937 random(12);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(size_t(random() % 200), ' ');
        for (char& c : bytes) {
            c = alphabet[random() % alphabet.size()];
        }
        ASSERT_TRUE(reader.Load(Write(bytes)));
        Lines expected = PlainLines(bytes);
        std::reverse(expected.begin(), expected.end());
        ASSERT_EQ(Backward(), expected) << testing::PrintToString(bytes);
        std::erase(expected, std::string());
        std::reverse(expected.begin(), expected.end());
        reader.Rewind(0);
        ASSERT_EQ(Forward(), expected) << testing::PrintToString(bytes);
    }
}

TEST_F(TextFileLinesTest, ASimulatedMinuteReadsLineForLine)
{
    const auto tree = MakeRecorderTree(dir.path().toStdString(), {.minutes = 1});
    ASSERT_FALSE(tree.empty());
    const auto log = tree / "00/00/00/00/vdrevent.log";
    std::istringstream bytes(ReadFileBytes(log));
    Lines expected;
    std::string line;
    while (std::getline(bytes, line)) {
        ASSERT_EQ(line.back(), '\r');
        line.pop_back();
        expected.push_back(line);
    }

    ASSERT_TRUE(reader.Load(log));
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(Forward(), expected);
}

} // namespace
