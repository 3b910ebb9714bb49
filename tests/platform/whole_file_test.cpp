/*
 * Checks that whole files are read and replaced byte for byte, that failures report their errno
 * value, and that a failed replacement leaves the old file as it was.
 */
#include "platform/whole_file.h"

#include "support/file_bytes.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(WholeFile, EveryByteIsReadAndWrittenAsItIs)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("bytes").toStdString();
    std::string bytes;
    for (int i = 0; i < 70000; ++i) {
        // Steps of 7 pass through all 256 byte values, since 7 and 256 share no factor; zero bytes
        // and line ends are thus included.
        bytes += char(i * 7);
    }
    int error = -1;
    ASSERT_TRUE(ReplaceWholeFile(path, bytes, error));
    EXPECT_EQ(error, 0);
    std::string read;
    error = -1;
    ASSERT_TRUE(ReadWholeFile(path, read, error));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(error, 0);
}

TEST(WholeFile, FailuresGiveTheirCause)
{
    QTemporaryDir dir;
    // The old text shows that a failed read empties its output.
    std::string read = "stale";
    int error = 0;
    EXPECT_FALSE(ReadWholeFile(dir.filePath("missing").toStdString(), read, error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(read, "");
    EXPECT_FALSE(ReadWholeFile(dir.path().toStdString(), read, error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_FALSE(ReplaceWholeFile(dir.filePath("no/such/folder/file").toStdString(), "x", error));
    EXPECT_EQ(error, ENOENT);
}

TEST(WholeFile, AFailedReplaceKeepsTheOldFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("kept").toStdString();
    WriteFileBytes(path, "old");
    // Small enough for Qt's buffer, the write itself fails only at the flush.
    for (const std::size_t size : {std::size_t(10), std::size_t(100000)}) {
        int error = 0;
        bool replaced = true;
        {
            // The limit object lives only in this scope, so the checks below run after its end.
            // Both sizes exceed its 4 bytes.
            const FileSizeLimit limit(4);
            ASSERT_TRUE(limit.Applied());
            replaced = ReplaceWholeFile(path, std::string(size, 'x'), error);
        }
        EXPECT_FALSE(replaced) << size;
        EXPECT_EQ(error, EFBIG);
        EXPECT_EQ(ReadFileBytes(path), "old");
        // Hidden files are listed too, so a temporary file left behind would show up.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept"});
    }
}

} // namespace
