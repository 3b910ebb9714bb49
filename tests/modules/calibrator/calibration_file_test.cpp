/*
 * Tests CCalibratorReader on text alone: the fixture file, damaged files, unusual forms that are
 * accepted, and a long generated file. Read turns the functions that the reader collected into one
 * string each, so a table of strings covers sources, letter pair and points at once. The reader is
 * given PairType as its lookup for output types, and Read undoes that packing to show the letters.
 */
#include "modules/calibrator/calibrator_reader.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

std::string Fixture()
{
    return ReadFileBytes(std::filesystem::path(ZNR_TEST_DATA) / "calibrator" / "vdrcalibr.txt");
}

// The output type stands for its letter pair, so that the tables show what the reader passed on.
int PairType(char transducer, char unit)
{
    // 'C' and 'C' give 67 * 256 + 67 = 17219, from which Read gets the letters back by division
    // and remainder.
    return transducer * 256 + unit;
}

// "main/sub transducer+unit: raw>value ..." for each function read; "failed" when the read fails.
Strings Read(const std::string& text)
{
    CCalibratorReader reader(PairType);
    if (!reader.Read(text)) {
        // A failed read that still holds functions gets a text of its own, so a test that expects
        // "failed" also proves that nothing was kept.
        return reader.GetFunctions().empty() ? Strings{"failed"} : Strings{"failed with functions"};
    }
    Strings out;
    for (const CCalFunc& function : reader.GetFunctions()) {
        std::string text = std::to_string(function.mainSource) + "/" + std::to_string(function.subSource) +
                           " " + char(function.outputType / 256) + char(function.outputType % 256) + ":";
        for (const CCalPoint& point : function.points) {
            // Tenths cut to integers keep the strings short: 1.5 shows as 15 and -0.5 as -5.
            text += " " + std::to_string(int(point.raw * 10)) + ">" + std::to_string(int(point.value * 10));
        }
        out.push_back(text);
    }
    return out;
}

// The first function maps 4.0 to -20.0 and 20.0 to 100.0. The S input has no unit letter and shows
// a space in its place.
const Strings kFixtureFunctions = {"1/2 CC: 40>-200 200>1000", "1/3 S : 0>0 10>10"};

TEST(CalibrationFile, TheFixtureReadsAlikeInEveryLineEnd)
{
    const std::string fixture = Fixture();
    ASSERT_FALSE(fixture.empty());
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        EXPECT_EQ(Read(WithLineEnds(fixture, lineEnd)), kFixtureFunctions) << int(lineEnd[0]);
    }
}

TEST(CalibrationFile, DamagedFilesFailAsAWholeAndKeepNoFunction)
{
    const std::string fixture = Fixture();
    struct Case
    {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"cut inside a POINT line", fixture.substr(0, fixture.find("100.0"))},
        {"cut after an ANALOGIN line", fixture.substr(0, fixture.find("POINT 0.0"))},
        {"a 0 where a real is needed",
         "ANALOGIN 1,2,3,4,5,1.0,2.0,C,C\nPOINT 0,0.0,1.0\nSIXNET_OUTPUT_RANGE 0,1\n"},
        {"a 1.0 where an integer is needed", "FORMATVERSION 1.0,0\n"},
        {"ANALOGIN straight before SIXNET_OUTPUT_RANGE",
         "ANALOGIN 1,2,3,4,5,1.0,2.0,C,C\nSIXNET_OUTPUT_RANGE 0,1\n"},
        {"a lower-case keyword",
         "ANALOGIN 1,2,3,4,5,1.0,2.0,C,C\npoint 1.0,0.0,1.0\nSIXNET_OUTPUT_RANGE 0,1\n"},
        {"FILEID without its line end", "FILEID 3F2504E0-4F89-11d3-9A0C-0305E82C3301"},
        {"an input without a transducer letter", "ANALOGIN 1,2,3,4,5,1.0,2.0,,\nPOINT 1.0,0.0,1.0\n"},
    };
    // Each damaged text follows a whole fixture, so two good functions have been read before the
    // fault comes, and the failure must drop those too.
    for (const Case& c : cases) {
        EXPECT_EQ(Read(fixture + c.text), Strings{"failed"}) << c.name;
    }
}

TEST(CalibrationFile, PinnedForms)
{
    // Only the opening line of an input; the cases add the points and the closing range line.
    const std::string block = "ANALOGIN 5,6,1,4,20,4.0,20.0,P,B\n";
    struct Case
    {
        const char* name;
        std::string text;
        Strings functions;
    };
    // The expected points are in tenths and leave out the middle number of a POINT line:
    // "+1.0,0.0,-.5" gives 10>-5.
    const Case cases[] = {
        {"an empty file", "", {}},
        {"an S input without a unit letter",
         "ANALOGIN 5,6,1,4,20,0.0,1.0,S,\nPOINT 0.0,0.0,0.0\nSIXNET_OUTPUT_RANGE 0,1\n",
         {"5/6 S : 0>0"}},
        {"a comment ends a POINT line",
         block + "POINT 1.5,0.0,2.5# remark, with 1,2\nSIXNET_OUTPUT_RANGE 0,1\n",
         {"5/6 PB: 15>25"}},
        {"no line end after the last range",
         block + "POINT 1.0,0.0,2.0\r\nSIXNET_OUTPUT_RANGE 0,1",
         {"5/6 PB: 10>20"}},
        {"empty lines among the points",
         block + "\n\nPOINT +1.0,0.0,-.5\n\nSIXNET_OUTPUT_RANGE 0,1\n",
         {"5/6 PB: 10>-5"}},
        {"signed numbers and skipped punctuation",
         "{ANALOGIN\t-5,+6,1,4,20,4.0,20.0,R,l}\nPOINT .5;,0.0,1.0\nSIXNET_OUTPUT_RANGE 0,1\n",
         {"-5/6 Rl: 5>10"}},
        {"an input without points ends at its range", block + "\nSIXNET_OUTPUT_RANGE 0,1\n", {"5/6 PB:"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.text), c.functions) << c.name;
    }
}

TEST(CalibrationFile, AGeneratedFileOfTwentyThousandLinesReads)
{
    std::string text = "FILEID 3F2504E0-4F89-11d3-9A0C-0305E82C3301\n";
    int lines = 1;
    int functions = 0;
    // A block is one ANALOGIN, eight POINT and one range line. Starting from the FILEID line, the
    // loop ends at 1 + 2000 * 10 = 20001 lines with 2000 functions.
    while (lines < 20000) {
        text += "ANALOGIN 1," + std::to_string(functions + 1) + ",1,4,20,4.0,20.0,C,C\n";
        for (int k = 0; k < 8; ++k) {
            text += "POINT " + std::to_string(k) + ".0,0.0," + std::to_string(k * 2) + ".0\n";
        }
        text += "SIXNET_OUTPUT_RANGE 0,4095\n";
        lines += 10;
        ++functions;
    }
    CCalibratorReader reader(PairType);
    ASSERT_TRUE(reader.Read(text));
    ASSERT_EQ(reader.GetFunctions().size(), std::size_t(functions));
    // Sub sources are numbered from 1 in file order, so the last one equals the count.
    EXPECT_EQ(reader.GetFunctions().back().subSource, functions);
    EXPECT_EQ(reader.GetFunctions().back().points.size(), 8u);
}

} // namespace
