#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

// The 16-byte head of the program's binary files: "QWMT", then three little-endian 32-bit words: the
// file's kind, a second identification word, and the version as four decimal digit characters
// ("0100"). Every operation answers one of the codes and leaves it in the helpers' error cell
// (SetLastHelperError).
struct FileSignature
{
    static constexpr std::size_t kSize = 16;
    static constexpr std::string_view kMagic = "QWMT";

    enum Code
    {
        kOk = 0,
        kNotWritten = 8,
        kNotRead = 9,
        kNewerVersion = 10,
        kOlderVersion = 11,
        kOtherMagic = 12,
        kOtherKind = 13,
        kOtherIdentification = 14,
        kVersionNotDigits = 15,
    };

    std::array<char, 4> magic{'Q', 'W', 'M', 'T'};
    std::uint32_t kind = 0;
    std::uint32_t identification = 0;
    std::array<char, 4> version{'0', '0', '0', '0'};
};

// A signature of this program's magic; the version is its first four characters.
FileSignature MakeFileSignature(std::uint32_t kind, std::uint32_t identification, std::string_view version);
// At the file's present position.
int WriteFileSignature(std::FILE* file, const FileSignature& signature);
int ReadFileSignature(std::FILE* file, FileSignature& signature);
// The read signature against the one expected: the magic, the kind, the identification, then the
// version numbers.
int CheckFileSignature(const FileSignature& read, const FileSignature& expected);
