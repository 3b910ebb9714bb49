#include "events/line_end_marks.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZNR_WIDE_MARKS 1
#endif

namespace {

constexpr std::size_t kSpan = 64;

// A span is looked at in blocks of sixteen: a comparison marks each matching byte of a block with
// 0xFF, and the marks become one bit per byte (one instruction with SSE2, a multiplication
// elsewhere). Few branches, and no call per line.
using Block = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kBlock = sizeof(Block);
static_assert(std::endian::native == std::endian::little, "byte marks are gathered in little-endian order");

Block LoadBlock(const char* bytes)
{
    Block block;
    std::memcpy(&block, bytes, kBlock);
    return block;
}

template <typename Marks> unsigned MarkBits(const Marks& marks)
{
#if defined(__SSE2__)
    __m128i bytes;
    std::memcpy(&bytes, &marks, sizeof bytes);
    return unsigned(_mm_movemask_epi8(bytes));
#else
    std::uint64_t halves[2];
    std::memcpy(halves, &marks, sizeof halves);
    if ((halves[0] | halves[1]) == 0) {
        return 0;
    }
    // The multiplication gathers the top bit of each byte into the top byte of the product.
    constexpr std::uint64_t kTopBits = 0x8080808080808080ull;
    constexpr std::uint64_t kGather = 0x0002040810204081ull;
    return unsigned(((halves[0] & kTopBits) * kGather) >> 56) |
           unsigned(((halves[1] & kTopBits) * kGather) >> 56) << 8;
#endif
}

// An LF right after a CR only completes that CR's line end; crBefore carries the last CR of a span
// into the next.
std::uint64_t LineEnds(std::uint64_t cr, std::uint64_t lf, std::uint64_t& crBefore)
{
    const std::uint64_t paired = lf & (cr << 1 | crBefore);
    crBefore = cr >> (kSpan - 1);
    return (cr | lf) & ~paired;
}

#if ZNR_WIDE_MARKS
[[gnu::target("avx2"), gnu::always_inline]] inline std::uint64_t WideBits(__m256i low, __m256i high, __m256i c)
{
    return std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, c)))) |
           std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, c)))) << 32;
}

[[gnu::target("avx2")]] void MarkLineEndsWide(const char* data, std::size_t spans, LineEndMarks* marks)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i o = _mm256_set1_epi8('O');
    std::uint64_t crBefore = 0;
    for (std::size_t span = 0; span < spans; ++span) {
        const char* const bytes = data + span * kSpan;
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + kSpan / 2));
        marks[span].ends = LineEnds(WideBits(low, high, cr), WideBits(low, high, lf), crBefore);
        marks[span].os = WideBits(low, high, o);
    }
}
#endif

} // namespace

void MarkLineEndsPortable(const char* data, std::size_t spans, LineEndMarks* marks)
{
    std::uint64_t crBefore = 0;
    for (std::size_t span = 0; span < spans; ++span) {
        std::uint64_t cr = 0;
        std::uint64_t lf = 0;
        std::uint64_t os = 0;
#pragma GCC unroll 4
        for (std::size_t i = 0; i < kSpan / kBlock; ++i) {
            const Block block = LoadBlock(data + span * kSpan + i * kBlock);
            cr |= std::uint64_t(MarkBits(block == '\r')) << (i * kBlock);
            lf |= std::uint64_t(MarkBits(block == '\n')) << (i * kBlock);
            os |= std::uint64_t(MarkBits(block == 'O')) << (i * kBlock);
        }
        marks[span].ends = LineEnds(cr, lf, crBefore);
        marks[span].os = os;
    }
}

LineEndMarker WideLineEndMarker()
{
#if ZNR_WIDE_MARKS
    if (__builtin_cpu_supports("avx2")) {
        return &MarkLineEndsWide;
    }
#endif
    return nullptr;
}

LineEndMarker FastestLineEndMarker()
{
    static const LineEndMarker marker = [] {
        const LineEndMarker wide = WideLineEndMarker();
        return wide ? wide : &MarkLineEndsPortable;
    }();
    return marker;
}
