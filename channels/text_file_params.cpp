/*
 * Converts the text-file channel's settings to and from their fixed block. The integers are put
 * together byte by byte, so the result does not depend on the machine's byte order: 9, 0, 0, 0
 * reads as 9.
 */
#include "channels/text_file_params.h"

#include <algorithm>
#include <cstring>

namespace {

std::int32_t ReadInt32(const std::uint8_t* bytes)
{
    return std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                        std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
}

void WriteInt32(std::uint8_t* bytes, std::int32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[i] = std::uint8_t(std::uint32_t(value) >> (8 * i));
    }
}

} // namespace

void CTextFileParams::Init()
{
    fileName.clear();
    separator = 9;
    second = 30;
}

bool CTextFileParams::Read(const std::vector<std::uint8_t>& block)
{
    if (block.size() != kSize) {
        return false;
    }
    const auto* name = reinterpret_cast<const char*>(block.data());
    // A length equal to kNameSize means that no terminator was found. Both checks come before the
    // first assignment, so a refused block changes nothing.
    const std::size_t length = strnlen(name, kNameSize);
    if (length == kNameSize) {
        return false;
    }
    fileName.assign(name, length);
    separator = ReadInt32(block.data() + kNameSize);
    second = ReadInt32(block.data() + kNameSize + 4);
    return true;
}

std::vector<std::uint8_t> CTextFileParams::Write() const
{
    std::vector<std::uint8_t> block(kSize, 0);
    // At most 259 bytes are copied into the zeroed block, which leaves byte 259 as the terminator.
    std::copy_n(fileName.begin(), std::min(fileName.size(), kNameSize - 1), block.begin());
    WriteInt32(block.data() + kNameSize, separator);
    WriteInt32(block.data() + kNameSize + 4, second);
    return block;
}
