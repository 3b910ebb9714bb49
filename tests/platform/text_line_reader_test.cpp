/*
 * Checks how CTextLineReader splits a file into lines, and what it reports for an empty or a
 * missing file.
 */
#include "platform/text_line_reader.h"

#include <QTemporaryDir>
#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The result is empty both for an empty file and for one that did not open, so callers need IsOpen
// or GetError to tell them apart.
std::vector<std::string> Lines(CTextLineReader& reader)
{
    std::vector<std::string> lines;
    for (std::string line; reader.Next(line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(TextLineReader, EveryLineEndAndALastLineWithoutOne)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("lines.txt").toStdString();
    std::string longLine(5000, 'x');
    // "\r\n" must count as one line end, not two; the "\r\n" straight after "c\n" therefore gives
    // exactly one empty line.
    std::ofstream(path, std::ios::binary) << "a\r\nb\rc\n\r\n" << longLine << "\rlast";
    CTextLineReader reader(path);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(Lines(reader), (std::vector<std::string>{"a", "b", "c", "", longLine, "last"}));
    // Reaching the end of the file is not an error.
    EXPECT_EQ(reader.GetError(), 0);
}

TEST(TextLineReader, AnEmptyFileHasNoLinesAndAMissingOneItsCause)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("empty.txt").toStdString();
    std::ofstream(path, std::ios::binary) << "";
    CTextLineReader empty(path);
    EXPECT_TRUE(Lines(empty).empty());

    CTextLineReader missing(dir.filePath("none.txt").toStdString());
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_TRUE(Lines(missing).empty());
    EXPECT_EQ(missing.GetError(), ENOENT);
}

} // namespace
