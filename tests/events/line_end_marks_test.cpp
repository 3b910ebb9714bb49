#include "events/line_end_marks.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

struct Placed
{
    std::vector<std::uint32_t> ends;
    std::vector<std::uint64_t> os;
    std::string terminated;
};

// The line ends, 'O's and terminators worked out a byte at a time.
Placed PlainPlaces(const std::string& bytes)
{
    Placed placed{{}, std::vector<std::uint64_t>(bytes.size() / 64, 0), bytes};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool pairedLf = bytes[i] == '\n' && i > 0 && bytes[i - 1] == '\r';
        if ((bytes[i] == '\r' || bytes[i] == '\n') && !pairedLf) {
            placed.ends.push_back(std::uint32_t(i));
            placed.terminated[i] = '\0';
        }
        if (bytes[i] == 'O') {
            placed.os[i / 64] |= std::uint64_t(1) << (i % 64);
        }
    }
    return placed;
}

// The bytes are placed in calls of a few spans each, or up to 64 when there are many, so that a CR LF
// pair also falls across two calls.
Placed PlaceInPieces(LineEndPlacer place, const std::string& bytes, std::mt19937& random)
{
    const std::size_t spans = bytes.size() / 64;
    Placed placed{std::vector<std::uint32_t>(bytes.size() + kLineEndSlack),
                  std::vector<std::uint64_t>(spans + 1), bytes};
    std::uint32_t* out = placed.ends.data();
    std::uint64_t crBefore = 0;
    for (std::size_t first = 0; first < spans;) {
        const std::size_t most = spans > 5 ? 64 : 3;
        const std::size_t count = std::min<std::size_t>(1 + random() % most, spans - first);
        std::uint64_t* const os = placed.os.data() + first;
        out = place(placed.terminated.data(), first * 64, count, crBefore, out, os);
        std::uint64_t withO = 0;
        for (std::size_t span = 0; span < count; ++span) {
            withO |= std::uint64_t(os[span] != 0) << span;
        }
        EXPECT_EQ(os[count], withO);
        first += count;
    }
    placed.ends.resize(std::size_t(out - placed.ends.data()));
    placed.os.resize(spans);
    return placed;
}

void ExpectPlainPlaces(LineEndPlacer place)
{
    const std::string alphabet = "\r\n\r\nOx" + std::string(1, '\0') + "\xB0";
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        // Long rounds are placed up to 64 spans a call, and few of their spans hold an 'O'.
        const bool sparse = round % 5 == 1;
        std::string bytes(64 * (1 + random() % (sparse ? 150 : 5)), ' ');
        // Some spans are all line ends, more than the fast paths place at once.
        const bool dense = round % 10 == 0;
        for (char& c : bytes) {
            if (dense) {
                c = "\r\n"[random() % 2];
            } else if (!sparse || random() % 200 == 0) {
                c = alphabet[random() % alphabet.size()];
            }
        }
        const Placed placed = PlaceInPieces(place, bytes, random);
        const Placed expected = PlainPlaces(bytes);
        ASSERT_EQ(placed.ends, expected.ends) << testing::PrintToString(bytes);
        ASSERT_EQ(placed.os, expected.os) << testing::PrintToString(bytes);
        ASSERT_EQ(placed.terminated, expected.terminated) << testing::PrintToString(bytes);
    }
}

TEST(LineEndMarks, PortablePlacesAgreeWithThePlainReading)
{
    ExpectPlainPlaces(&PlaceLineEndsPortable);
}

TEST(LineEndMarks, WidePlacesAgreeWithThePlainReading)
{
    const LineEndPlacer wide = WideLineEndPlacer();
    if (!wide) {
        GTEST_SKIP() << "the processor has no 32-byte vectors";
    }
    ExpectPlainPlaces(wide);
}

TEST(LineEndMarks, WidestPlacesAgreeWithThePlainReading)
{
    const LineEndPlacer widest = WidestLineEndPlacer();
    if (!widest) {
        GTEST_SKIP() << "the processor has no 64-byte vectors that gather places";
    }
    ExpectPlainPlaces(widest);
}

} // namespace
