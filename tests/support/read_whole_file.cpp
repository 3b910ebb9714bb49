/*
 * Copies the file's stream buffer whole, in binary mode so no byte is translated.
 */
#include "support/read_whole_file.h"

#include <fstream>
#include <sstream>

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
