#include "events/line_end_marks.h"

#include <array>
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
[[gnu::always_inline]] inline std::uint64_t LineEnds(std::uint64_t cr, std::uint64_t lf,
                                                     std::uint64_t& crBefore)
{
    const std::uint64_t paired = lf & (cr << 1 | crBefore);
    crBefore = cr >> (kSpan - 1);
    return (cr | lf) & ~paired;
}

// The first four places of a span are written whatever it holds, and the end moves on only past those
// that are ends, so a span costs no branch unless it holds more; the four are placed apart from each
// other, so only the end carries from one span to the next.
[[gnu::always_inline]] inline std::uint32_t* PlaceFour(std::uint64_t ends, std::size_t at, std::uint32_t* out)
{
    // Past the span's last end a place written means nothing; the top bit keeps it defined.
    constexpr std::uint64_t kTopBit = std::uint64_t(1) << (kSpan - 1);
    const std::uint64_t second = ends & (ends - 1);
    const std::uint64_t third = second & (second - 1);
    const std::uint64_t fourth = third & (third - 1);
    out[0] = std::uint32_t(at + std::size_t(std::countr_zero(ends | kTopBit)));
    out[1] = std::uint32_t(at + std::size_t(std::countr_zero(second | kTopBit)));
    out[2] = std::uint32_t(at + std::size_t(std::countr_zero(third | kTopBit)));
    out[3] = std::uint32_t(at + std::size_t(std::countr_zero(fourth | kTopBit)));
    out += int(ends != 0) + int(second != 0) + int(third != 0) + int(fourth != 0);
    for (std::uint64_t rest = fourth & (fourth - 1); rest != 0; rest &= rest - 1) {
        *out++ = std::uint32_t(at + std::size_t(std::countr_zero(rest)));
    }
    return out;
}

// The terminators of the lines whose ends were placed from first to last.
[[gnu::always_inline]] inline std::uint32_t* Terminate(char* data, const std::uint32_t* first,
                                                       std::uint32_t* last)
{
    for (; first != last; ++first) {
        data[*first] = '\0';
    }
    return last;
}

#if ZNR_WIDE_MARKS
[[gnu::target("avx2"), gnu::always_inline]] inline std::uint64_t WideBits(__m256i low, __m256i high,
                                                                          __m256i c)
{
    return std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, c)))) |
           std::uint64_t(std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, c)))) << 32;
}

[[gnu::target("avx2,bmi")]] std::uint32_t* PlaceLineEndsWide(char* data, std::size_t at, std::size_t spans,
                                                             std::uint64_t& carry, std::uint32_t* out,
                                                             std::uint64_t* os)
{
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i o = _mm256_set1_epi8('O');
    const std::uint32_t* const first = out;
    std::uint64_t crBefore = carry;
    std::uint64_t withO = 0;
    for (std::size_t span = 0; span < spans; ++span, at += kSpan) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + kSpan / 2));
        os[span] = WideBits(low, high, o);
        withO |= std::uint64_t(os[span] != 0) << span;
        out = PlaceFour(LineEnds(WideBits(low, high, cr), WideBits(low, high, lf), crBefore), at, out);
    }
    carry = crBefore;
    os[spans] = withO;
    return Terminate(data, first, out);
}

// Sixteen places given as bytes, each past base.
[[gnu::target("avx512f"), gnu::always_inline]] inline void StoreSixteen(std::uint32_t* out, __m128i places,
                                                                        __m512i base)
{
    _mm512_storeu_si512(out, _mm512_add_epi32(_mm512_maskz_cvtepu8_epi32(__mmask16(0xFFFF), places), base));
}

// Which of the spans hold an 'O', a bit each, worked out eight spans at a time once they are placed:
// in the loop over spans it would cost more than the marks themselves.
[[gnu::target("avx512f"), gnu::always_inline]] inline std::uint64_t SpansWithO(const std::uint64_t* os,
                                                                               std::size_t spans)
{
    std::uint64_t withO = 0;
    for (std::size_t span = 0; span < spans; span += 8) {
        const auto inside = __mmask8(spans - span >= 8 ? 0xFF : (1u << (spans - span)) - 1);
        const __m512i marks = _mm512_maskz_loadu_epi64(inside, os + span);
        withO |= std::uint64_t(_mm512_test_epi64_mask(marks, marks)) << span;
    }
    return withO;
}

// The places of a span's ends are gathered as bytes in one instruction, then widened.
[[gnu::target("avx512f,avx512bw,avx512vbmi2,popcnt,bmi")]] std::uint32_t*
PlaceLineEndsWidest(char* data, std::size_t at, std::size_t spans, std::uint64_t& carry, std::uint32_t* out,
                    std::uint64_t* os)
{
    const __m512i cr = _mm512_set1_epi8('\r');
    const __m512i lf = _mm512_set1_epi8('\n');
    const __m512i o = _mm512_set1_epi8('O');
    alignas(64) static constexpr auto kPlaces = [] {
        std::array<unsigned char, kSpan> places{};
        for (std::size_t i = 0; i < kSpan; ++i) {
            places[i] = static_cast<unsigned char>(i);
        }
        return places;
    }();
    const __m512i places = _mm512_load_si512(kPlaces.data());
    constexpr __mmask8 kAll = 0xF;
    std::uint64_t crBefore = carry;
    for (std::size_t span = 0; span < spans; ++span, at += kSpan) {
        const __m512i bytes = _mm512_loadu_si512(data + at);
        std::uint64_t crs = _mm512_cmpeq_epi8_mask(bytes, cr);
        std::uint64_t lfs = _mm512_cmpeq_epi8_mask(bytes, lf);
        std::uint64_t oMarks = _mm512_cmpeq_epi8_mask(bytes, o);
        // Worked out in general registers: mask-register logic costs more here.
        asm("" : "+r"(crs), "+r"(lfs), "+r"(oMarks));
        os[span] = oMarks;
        const std::uint64_t ends = LineEnds(crs, lfs, crBefore);
        _mm512_mask_storeu_epi8(data + at, ends, _mm512_setzero_si512());
        const __m512i gathered = _mm512_maskz_compress_epi8(ends, places);
        const int count = std::popcount(ends);
        // Most spans hold fewer than eight.
        const __m128i first = _mm512_maskz_extracti32x4_epi32(kAll, gathered, 0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                            _mm256_add_epi32(_mm256_cvtepu8_epi32(first), _mm256_set1_epi32(int(at))));
        if (count > 8) [[unlikely]] {
            const __m512i base = _mm512_set1_epi32(int(at));
            StoreSixteen(out, first, base);
            StoreSixteen(out + 16, _mm512_maskz_extracti32x4_epi32(kAll, gathered, 1), base);
            StoreSixteen(out + 32, _mm512_maskz_extracti32x4_epi32(kAll, gathered, 2), base);
            StoreSixteen(out + 48, _mm512_maskz_extracti32x4_epi32(kAll, gathered, 3), base);
        }
        out += count;
    }
    carry = crBefore;
    os[spans] = SpansWithO(os, spans);
    return out;
}
#endif

} // namespace

std::uint32_t* PlaceLineEndsPortable(char* data, std::size_t at, std::size_t spans, std::uint64_t& carry,
                                     std::uint32_t* out, std::uint64_t* os)
{
    const std::uint32_t* const first = out;
    std::uint64_t crBefore = carry;
    std::uint64_t withO = 0;
    for (std::size_t span = 0; span < spans; ++span, at += kSpan) {
        std::uint64_t cr = 0;
        std::uint64_t lf = 0;
        std::uint64_t o = 0;
#pragma GCC unroll 4
        for (std::size_t i = 0; i < kSpan / kBlock; ++i) {
            const Block block = LoadBlock(data + at + i * kBlock);
            cr |= std::uint64_t(MarkBits(block == '\r')) << (i * kBlock);
            lf |= std::uint64_t(MarkBits(block == '\n')) << (i * kBlock);
            o |= std::uint64_t(MarkBits(block == 'O')) << (i * kBlock);
        }
        os[span] = o;
        withO |= std::uint64_t(o != 0) << span;
        out = PlaceFour(LineEnds(cr, lf, crBefore), at, out);
    }
    carry = crBefore;
    os[spans] = withO;
    return Terminate(data, first, out);
}

LineEndPlacer WideLineEndPlacer()
{
#if ZNR_WIDE_MARKS
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi")) {
        return &PlaceLineEndsWide;
    }
#endif
    return nullptr;
}

LineEndPlacer WidestLineEndPlacer()
{
#if ZNR_WIDE_MARKS
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt") &&
        __builtin_cpu_supports("bmi")) {
        return &PlaceLineEndsWidest;
    }
#endif
    return nullptr;
}

LineEndPlacer FastestLineEndPlacer()
{
    static const LineEndPlacer placer = [] {
        if (const LineEndPlacer widest = WidestLineEndPlacer()) {
            return widest;
        }
        const LineEndPlacer wide = WideLineEndPlacer();
        return wide ? wide : &PlaceLineEndsPortable;
    }();
    return placer;
}
