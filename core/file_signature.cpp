/*
 * Builds, stores, loads and compares the 16-byte signature at the head of a binary file. The
 * fields are packed into a byte buffer at fixed offsets 0, 4, 8 and 12, so neither struct padding
 * nor the host's byte order reaches the file. Reading only unpacks; a caller must pass the result
 * to CheckFileSignature to learn whether the file fits.
 */
#include "core/file_signature.h"

#include "platform/helper_error.h"

#include <algorithm>

namespace {

void PutWord(unsigned char* at, std::uint32_t word)
{
    for (int i = 0; i < 4; ++i) {
        // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
        at[i] = static_cast<unsigned char>(word >> (8 * i));
    }
}

std::uint32_t GetWord(const unsigned char* at)
{
    // Each byte is widened to unsigned before its shift; as a promoted int, a top byte of 0x80 or
    // more would overflow into the sign.
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

// The version's number; -1 when it is not four decimal digits.
int VersionNumber(const std::array<char, 4>& version)
{
    int number = 0;
    for (const char c : version) {
        if (c < '0' || c > '9') {
            return -1;
        }
        // Four digits give at most 9999, so this cannot overflow: "0100" becomes 100.
        number = number * 10 + (c - '0');
    }
    return number;
}

} // namespace

FileSignature MakeFileSignature(std::uint32_t kind, std::uint32_t identification, std::string_view version)
{
    FileSignature signature;
    signature.kind = kind;
    signature.identification = identification;
    // A shorter version keeps the default zeros behind it, so "12" becomes "1200"; characters
    // after the fourth are dropped.
    std::copy_n(version.begin(), std::min(version.size(), signature.version.size()),
                signature.version.begin());
    return signature;
}

int WriteFileSignature(std::FILE* file, const FileSignature& signature)
{
    unsigned char bytes[FileSignature::kSize];
    std::copy(signature.magic.begin(), signature.magic.end(), bytes);
    PutWord(bytes + 4, signature.kind);
    PutWord(bytes + 8, signature.identification);
    std::copy(signature.version.begin(), signature.version.end(), bytes + 12);
    const bool written = file && std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
    return SetLastHelperError(written ? FileSignature::kOk : FileSignature::kNotWritten);
}

int ReadFileSignature(std::FILE* file, FileSignature& signature)
{
    unsigned char bytes[FileSignature::kSize];
    if (!file || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) {
        // A short read leaves the caller's signature unchanged, though the file position may have
        // moved.
        return SetLastHelperError(FileSignature::kNotRead);
    }
    std::copy_n(bytes, 4, signature.magic.begin());
    signature.kind = GetWord(bytes + 4);
    signature.identification = GetWord(bytes + 8);
    std::copy_n(bytes + 12, 4, signature.version.begin());
    return SetLastHelperError(FileSignature::kOk);
}

int CheckFileSignature(const FileSignature& read, const FileSignature& expected)
{
    const int readVersion = VersionNumber(read.version);
    const int expectedVersion = VersionNumber(expected.version);
    // The first difference decides, so versions are compared only between files of the same magic,
    // kind and identification. Read "0099" against expected "0100" gives kOlderVersion.
    const int code = read.magic != expected.magic                     ? FileSignature::kOtherMagic
                     : read.kind != expected.kind                     ? FileSignature::kOtherKind
                     : read.identification != expected.identification ? FileSignature::kOtherIdentification
                     : readVersion < 0 || expectedVersion < 0         ? FileSignature::kVersionNotDigits
                     : readVersion > expectedVersion                  ? FileSignature::kNewerVersion
                     : readVersion < expectedVersion                  ? FileSignature::kOlderVersion
                                                                      : FileSignature::kOk;
    return SetLastHelperError(code);
}
