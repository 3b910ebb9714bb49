/*
 * Checks the 16-byte signature at the head of a file: how it is written and read, and how it is
 * compared with the expected one. The functions return 0 or an error code, and the tests check
 * that the last helper error follows that result, including its reset to 0 on success.
 */
#include "core/file_signature.h"
#include "platform/helper_error.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File Memory()
{
    // The temporary file is open for both writing and reading and disappears when the deleter
    // closes it.
    return File(std::tmpfile(), &std::fclose);
}

std::string Bytes(std::FILE* file)
{
    std::rewind(file);
    // The buffer is larger than a signature, so surplus bytes would show up in the comparison.
    std::string bytes(64, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    return bytes;
}

TEST(FileSignature, IsWrittenByteForByteAndReadsBack)
{
    const File file = Memory();
    ASSERT_TRUE(file);
    // A stale error is planted so that the reset on success can be seen.
    SetLastHelperError(-1);
    EXPECT_EQ(WriteFileSignature(file.get(), MakeFileSignature(0x04030201, 0xA0B0C0D0, "0100")), 0);
    EXPECT_EQ(GetLastHelperError(), 0);
    // Both numbers are stored low byte first: 0x04030201 becomes 01 02 03 04.
    EXPECT_EQ(Bytes(file.get()), std::string("QWMT\x01\x02\x03\x04\xD0\xC0\xB0\xA0"
                                             "0100",
                                             16));
    std::rewind(file.get());
    FileSignature read;
    EXPECT_EQ(ReadFileSignature(file.get(), read), 0);
    EXPECT_EQ(read.kind, 0x04030201u);
    EXPECT_EQ(read.identification, 0xA0B0C0D0u);
    EXPECT_EQ(CheckFileSignature(read, MakeFileSignature(0x04030201, 0xA0B0C0D0, "0100")), 0);
}

TEST(FileSignature, FilesThatCannotBeWrittenOrReadGiveTheirCodes)
{
    EXPECT_EQ(WriteFileSignature(nullptr, MakeFileSignature(1, 2, "0001")), 8);
    EXPECT_EQ(GetLastHelperError(), 8);
    const File file = Memory();
    // Eleven bytes are 4 of magic, 4 of kind and 3 of identification, so the read ends early.
    std::fwrite("QWMT\1\0\0\0\2\0\0", 1, 11, file.get());
    std::rewind(file.get());
    FileSignature read;
    EXPECT_EQ(ReadFileSignature(file.get(), read), 9);
    EXPECT_EQ(GetLastHelperError(), 9);
    const File readOnly(std::fopen("/dev/null", "rb"), &std::fclose);
    EXPECT_EQ(WriteFileSignature(readOnly.get(), MakeFileSignature(1, 2, "0001")), 8);
}

TEST(FileSignature, ChecksTellWhatDiffers)
{
    const FileSignature expected = MakeFileSignature(7, 9, "0200");
    const auto check = [&](FileSignature read) { return CheckFileSignature(read, expected); };
    FileSignature other = expected;
    other.magic = {'Q', 'W', 'M', 'X'};
    EXPECT_EQ(check(other), 12);
    EXPECT_EQ(check(MakeFileSignature(8, 9, "0200")), 13);
    EXPECT_EQ(check(MakeFileSignature(7, 8, "0200")), 14);
    // Versions compare as read against expected: 0201 is newer than 0200 and gives 10, 0199 is
    // older and gives 11. A non-digit on either side gives 15.
    EXPECT_EQ(check(MakeFileSignature(7, 9, "0201")), 10);
    EXPECT_EQ(check(MakeFileSignature(7, 9, "0199")), 11);
    EXPECT_EQ(check(MakeFileSignature(7, 9, "02a0")), 15);
    EXPECT_EQ(CheckFileSignature(expected, MakeFileSignature(7, 9, " 200")), 15);
    // The magic counts before the kind, the kind before the rest.
    other.kind = 8;
    EXPECT_EQ(check(other), 12);
    EXPECT_EQ(check(MakeFileSignature(8, 8, "x")), 13);
    EXPECT_EQ(check(expected), 0);
    EXPECT_EQ(GetLastHelperError(), 0);
}

} // namespace
