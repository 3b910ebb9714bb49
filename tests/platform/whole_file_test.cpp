#include "platform/whole_file.h"

#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(WholeFile, EveryByteIsReadAndWrittenAsItIs)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("bytes").toStdString();
    std::string bytes;
    for (int i = 0; i < 70000; ++i) {
        bytes += char(i * 7);
    }
    ASSERT_TRUE(ReplaceWholeFile(path, bytes));
    std::string read;
    int error = -1;
    ASSERT_TRUE(ReadWholeFile(path, read, error));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(error, 0);
}

TEST(WholeFile, FailuresGiveTheirCause)
{
    QTemporaryDir dir;
    std::string read = "stale";
    int error = 0;
    EXPECT_FALSE(ReadWholeFile(dir.filePath("missing").toStdString(), read, error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(read, "");
    EXPECT_FALSE(ReadWholeFile(dir.path().toStdString(), read, error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_FALSE(ReplaceWholeFile(dir.filePath("no/such/folder/file").toStdString(), "x"));
}

} // namespace
