/*
 * Tests an input that turns CR, LF and CRLF into single line feeds, from a string or an open file.
 * Read returns 0 both at the end and on an error, so GetError is what tells them apart.
 */
#include "platform/flex_input.h"

#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <string>

namespace {

// Everything the input gives, in reads of at most chunk bytes.
std::string ReadAll(CFlexInput& input, std::size_t chunk)
{
    std::string out;
    std::string buffer(chunk, '\0');
    for (std::size_t n; (n = input.Read(buffer.data(), chunk)) > 0;) {
        out.append(buffer, 0, n);
    }
    return out;
}

TEST(FlexInput, EveryLineEndBecomesOneLineFeedWhateverTheReadSize)
{
    // After c come LF, CRLF, CR and CR, hence four line feeds. Small reads can part a CR from its
    // LF, which must not yield two.
    const std::string text = "a\r\nb\rc\n\r\n\r\rd\r";
    for (const std::size_t chunk : {1u, 2u, 3u, 16384u}) {
        CFlexInput input{std::string_view(text)};
        EXPECT_EQ(ReadAll(input, chunk), "a\nb\nc\n\n\n\nd\n") << chunk;
        EXPECT_EQ(input.GetError(), 0);
    }
}

TEST(FlexInput, AFileIsReadFromWhereItStands)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("in.txt").toStdString();
    std::FILE* file = std::fopen(path.c_str(), "w+b");
    ASSERT_NE(file, nullptr);
    std::fputs("skip\r\nx\r\ny", file);
    std::fseek(file, 6, SEEK_SET);
    CFlexInput input(file);
    EXPECT_EQ(ReadAll(input, 2), "x\ny");
    std::fclose(file);
}

TEST(FlexInput, AReadErrorEndsTheInputAndIsKept)
{
    QTemporaryDir dir;
    // Opening a folder for reading succeeds on Linux; only the first read fails, with EISDIR.
    std::FILE* file = std::fopen(dir.path().toLocal8Bit().constData(), "rb");
    ASSERT_NE(file, nullptr);
    CFlexInput input(file);
    char buffer[8];
    EXPECT_EQ(input.Read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(input.GetError(), EISDIR);
    std::fclose(file);
}

} // namespace
