#include "events/line_end_marks.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// The marks worked out a byte at a time.
std::vector<LineEndMarks> PlainMarks(const std::string& bytes)
{
    std::vector<LineEndMarks> marks(bytes.size() / 64, LineEndMarks{0, 0});
    for (std::size_t i = 0; i < marks.size() * 64; ++i) {
        const bool pairedLf = bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r';
        const std::uint64_t bit = std::uint64_t(1) << (i % 64);
        if ((bytes[i] == '\r' || bytes[i] == '\n') && !pairedLf) {
            marks[i / 64].ends |= bit;
        }
        if (bytes[i] == 'O') {
            marks[i / 64].os |= bit;
        }
    }
    return marks;
}

void ExpectPlainMarks(LineEndMarker marker)
{
    const std::string alphabet = "\r\n\r\nOx" + std::string(1, '\0') + "\xB0";
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        std::string bytes(64 * (1 + random() % 5), ' ');
        for (char& c : bytes) {
            c = alphabet[random() % alphabet.size()];
        }
        std::vector<LineEndMarks> marks(bytes.size() / 64);
        marker(bytes.data(), marks.size(), marks.data());
        const std::vector<LineEndMarks> expected = PlainMarks(bytes);
        for (std::size_t span = 0; span < marks.size(); ++span) {
            ASSERT_EQ(marks[span].ends, expected[span].ends)
                << testing::PrintToString(bytes) << " span " << span;
            ASSERT_EQ(marks[span].os, expected[span].os) << testing::PrintToString(bytes) << " span " << span;
        }
    }
}

TEST(LineEndMarks, PortableMarksAgreeWithThePlainReading)
{
    ExpectPlainMarks(&MarkLineEndsPortable);
}

TEST(LineEndMarks, WideMarksAgreeWithThePlainReading)
{
    const LineEndMarker wide = WideLineEndMarker();
    if (!wide) {
        GTEST_SKIP() << "the processor has no 32-byte vectors";
    }
    ExpectPlainMarks(wide);
}

} // namespace
