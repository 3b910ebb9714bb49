/*
 * Reads and writes test files in binary mode, so line ends pass unchanged, and rewrites CR LF
 * pairs.
 */
#include "support/text_fixtures.h"

#include <fstream>
#include <sstream>

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string WithLineEnds(const std::string& text, const std::string& lineEnd)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // At the last character compare sees only one character, so a lone final CR is copied.
        // With LF given, "a\r\nb" becomes "a\nb".
        if (text.compare(i, 2, "\r\n") == 0) {
            out += lineEnd;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
