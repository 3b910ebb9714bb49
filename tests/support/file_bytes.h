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
