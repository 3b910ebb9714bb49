/*
 * Collects the lines of a fixture file in a vector, in file order, with CTextLineReader doing the
 * splitting.
 */
#include "support/fixture_lines.h"

#include "platform/text_line_reader.h"

std::vector<std::string> ReadFixtureLines(const std::string& relativePath)
{
    CTextLineReader file(std::string(ZNR_TEST_DATA) + "/" + relativePath);
    std::vector<std::string> lines;
    for (std::string line; file.Next(line);) {
        lines.push_back(line);
    }
    return lines;
}
