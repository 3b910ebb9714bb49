#include "events/text_file_lines.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

constexpr std::string_view kPbroMark = ",PBRO,";

// The buffer is searched 64 bytes at a time, in blocks of sixteen: a comparison marks each matching
// byte of a block with 0xFF, and the marks become one bit per byte, the first byte in the lowest bit
// (one instruction with SSE2, a multiplication elsewhere). Few branches, and no call per line.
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

constexpr std::size_t kSpan = 64;

// One bit for each of the 64 bytes from bytes on that equals c.
std::uint64_t ByteMarks(const char* bytes, unsigned char c)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < kSpan / kBlock; ++i) {
        bits |= std::uint64_t(MarkBits(LoadBlock(bytes + i * kBlock) == c)) << (i * kBlock);
    }
    return bits;
}

bool IsPbroMark(const char* data, std::size_t at, std::size_t size)
{
    return at + kPbroMark.size() <= size &&
           kPbroMark.compare(0, kPbroMark.size(), data + at, kPbroMark.size()) == 0;
}

// The first ",PBRO," at or after from; size when there is none. Only places holding the mark's 'O',
// rare in recorded sentences, are looked at closely.
std::size_t FindPbroMark(const char* data, std::size_t from, std::size_t size)
{
    constexpr std::size_t kO = 4;
    std::size_t at = from;
    for (; at + kO + kSpan <= size; at += kSpan) {
        for (std::uint64_t bits = ByteMarks(data + at + kO, 'O'); bits != 0; bits &= bits - 1) {
            const std::size_t mark = at + std::size_t(std::countr_zero(bits));
            if (IsPbroMark(data, mark, size)) {
                return mark;
            }
        }
    }
    for (; at < size; ++at) {
        if (IsPbroMark(data, at, size)) {
            return at;
        }
    }
    return size;
}

} // namespace

CTextFileLines::CTextFileLines() = default;

CTextFileLines::~CTextFileLines() = default;

bool CTextFileLines::Load(const std::filesystem::path& path)
{
    m_size = 0;
    m_lines.clear();
    m_lineIndex = 0;
    m_error = 0;
    const auto fail = [this](int error) {
        m_error = error != 0 ? error : EIO;
        return false;
    };
    File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file || std::setvbuf(file.get(), nullptr, _IONBF, 0) != 0 ||
        std::fseek(file.get(), 0, SEEK_END) != 0) {
        return fail(errno);
    }
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return fail(errno);
    }
    if (std::uintmax_t(size) >= kMaximumSize) {
        return fail(EFBIG);
    }
    const auto needed = std::size_t(size) + 1;
    if (m_capacity < needed && !Reserve(needed + needed / 4)) {
        return fail(ENOMEM);
    }
    if (std::fread(m_buffer.get(), 1, std::size_t(size), file.get()) != std::size_t(size)) {
        return fail(std::ferror(file.get()) ? errno : EIO);
    }
    m_size = std::size_t(size);
    Split();
    FixPbro();
    return true;
}

bool CTextFileLines::Reserve(std::size_t capacity)
{
    m_buffer.reset();
    m_capacity = 0;
    try {
        m_buffer = std::make_unique_for_overwrite<char[]>(capacity);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_capacity = capacity;
    return true;
}

// Every line end becomes a terminator in the buffer: a CR LF pair ends one line, as does a lone CR
// or LF. What follows the last line end, when anything does, is the last line.
void CTextFileLines::Split()
{
    // Locals, which the terminators written through data cannot alias, keep the loop in registers.
    char* const data = m_buffer.get();
    const std::size_t size = m_size;
    std::vector<LineSpan> lines = std::move(m_lines);
    lines.clear();
    data[size] = '\0';
    std::size_t begin = 0;
    const auto endLine = [&](std::size_t end) {
        lines.push_back({std::uint32_t(begin), std::uint32_t(end)});
        data[end] = '\0';
        begin = end + 1;
    };
    // An LF right after a CR only completes that CR's line end: the next line begins after it.
    std::uint64_t crBefore = 0;
    std::size_t at = 0;
    for (; at + kSpan <= size; at += kSpan) {
        const std::uint64_t cr = ByteMarks(data + at, '\r');
        const std::uint64_t lf = ByteMarks(data + at, '\n');
        const std::uint64_t paired = lf & (cr << 1 | crBefore);
        begin += paired & 1;
        for (std::uint64_t ends = (cr | lf) & ~paired; ends != 0; ends &= ends - 1) {
            endLine(at + std::size_t(std::countr_zero(ends)));
            const std::uint64_t lowest = ends & (0 - ends);
            begin += (paired & lowest << 1) != 0;
        }
        crBefore = cr >> (kSpan - 1);
    }
    for (bool afterCr = crBefore != 0; at < size; ++at) {
        const char c = data[at];
        if (c == '\n' && afterCr) {
            begin = at + 1;
        } else if (c == '\r' || c == '\n') {
            endLine(at);
        }
        afterCr = c == '\r';
    }
    if (begin < size) {
        lines.push_back({std::uint32_t(begin), std::uint32_t(size)});
    }
    m_lines = std::move(lines);
}

void CTextFileLines::CopyCut(std::string_view line, std::string& copy)
{
    copy.assign(line.substr(0, kCopyLength));
}

bool CTextFileLines::NextLine(std::string& copy)
{
    std::string_view line;
    if (!NextLine(line)) {
        return false;
    }
    CopyCut(line, copy);
    return true;
}

bool CTextFileLines::PrevLine(std::string_view& line)
{
    if (m_lineIndex <= 1) {
        m_lineIndex = 0;
        return false;
    }
    m_lineIndex = std::min(m_lineIndex - 1, m_lines.size());
    line = Line(m_lineIndex - 1);
    return true;
}

bool CTextFileLines::PrevLine(std::string& copy)
{
    std::string_view line;
    if (!PrevLine(line)) {
        return false;
    }
    CopyCut(line, copy);
    return true;
}

bool CTextFileLines::Rewind(int where)
{
    if (where != 0 && where != 1) {
        return false;
    }
    m_lineIndex = where == 0 ? 0 : m_lines.size() + 1;
    return true;
}

void CTextFileLines::FixPbro()
{
    char* const data = m_buffer.get();
    // The mark holds no line end, so every one lies inside one line; the rest of that line is skipped.
    for (std::size_t at = FindPbroMark(data, 0, m_size); at < m_size; at = FindPbroMark(data, at, m_size)) {
        const auto after =
            std::upper_bound(m_lines.begin(), m_lines.end(), at,
                             [](std::size_t offset, const LineSpan& l) { return offset < l.begin; });
        const LineSpan& line = *(after - 1);
        const std::size_t moved = at + kPbroMark.size();
        if (moved < line.end) {
            std::swap(data[moved - 1], data[moved]);
        }
        at = line.end + 1;
    }
    Rewind(0);
}
