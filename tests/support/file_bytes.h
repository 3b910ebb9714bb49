#pragma once

#include <fstream>
#include <sstream>
#include <string>

// A file's bytes as they stand on disk; empty when it cannot be read.
inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Fixtures are written with CR LF, as the program writes its files; other writers end lines with LF or
// a lone CR. The same text with every CR LF as the given line end.
inline std::string WithLineEnds(const std::string& text, const std::string& lineEnd)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            out += lineEnd;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
