#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The settings of a text-file channel as its extra block stores them: 268 bytes, the file name
// zero-terminated in bytes 0 to 259, the separator's character code as a 32-bit little-endian
// integer at 260 and a second integer at 264.
struct CTextFileParams
{
    static constexpr std::size_t kSize = 268;
    static constexpr std::size_t kNameSize = 260;

    std::string fileName;
    std::int32_t separator = 9;
    std::int32_t second = 30;

    // Empty name, tab, 30.
    void Init();
    // False, leaving the record as it was, unless the block holds exactly 268 bytes and the name
    // ends within its 260.
    bool Read(const std::vector<std::uint8_t>& block);
    // The 268 bytes; a name of 260 bytes or more is cut to keep its terminator.
    std::vector<std::uint8_t> Write() const;
};
