#include "events/text_file_lines.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::string_view kPbroMark = ",PBRO,";
// Places in the mark of its 'O' and of the byte it moves.
constexpr std::size_t kPbroO = 4;
constexpr std::size_t kPbroMoved = kPbroMark.size();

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

// What the split looks at in 64 bytes: the line-end bytes and the places a ,PBRO, can have its 'O'.
struct SpanMarks
{
    std::uint64_t cr = 0;
    std::uint64_t lf = 0;
    std::uint64_t o = 0;
};

SpanMarks MarkSpan(const char* bytes)
{
    SpanMarks marks;
#pragma GCC unroll 4
    for (std::size_t i = 0; i < kSpan / kBlock; ++i) {
        const Block block = LoadBlock(bytes + i * kBlock);
        marks.cr |= std::uint64_t(MarkBits(block == '\r')) << (i * kBlock);
        marks.lf |= std::uint64_t(MarkBits(block == '\n')) << (i * kBlock);
        marks.o |= std::uint64_t(MarkBits(block == 'O')) << (i * kBlock);
    }
    return marks;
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
    std::size_t at = from;
    for (; at + kPbroO + kSpan <= size; at += kSpan) {
        for (std::uint64_t bits = ByteMarks(data + at + kPbroO, 'O'); bits != 0; bits &= bits - 1) {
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

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

CTextFileLines::CTextFileLines() = default;

CTextFileLines::~CTextFileLines() = default;

bool CTextFileLines::Load(const std::filesystem::path& path)
{
    m_size = 0;
    m_lineCount = 0;
    m_lineIndex = 0;
    m_error = 0;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    const int error = file.Get() < 0 ? errno : Read(file.Get());
    if (error != 0) {
        m_size = 0;
        m_error = error;
        return false;
    }
    Split();
    return true;
}

// The file's size tells the buffer's; the read asks for more, so that a file that grew since is read
// on, and a read that stops short at that size shows the end without one more call. The span after
// the data is cleared: it holds the terminators, and the split reads whole spans.
int CTextFileLines::Read(int file)
{
    struct stat status = {};
    if (::fstat(file, &status) != 0) {
        return errno != 0 ? errno : EIO;
    }
    const auto expected = std::size_t(std::max<off_t>(status.st_size, 0));
    if (expected >= kMaximumSize) {
        return EFBIG;
    }
    constexpr std::size_t kPast = kSpan;
    if (!Reserve(expected + kPast + 1, 0)) {
        return ENOMEM;
    }
    std::size_t size = 0;
    for (;;) {
        if (size + kPast == m_capacity && !Reserve(m_capacity + 1, size)) {
            return ENOMEM;
        }
        const std::size_t wanted = m_capacity - kPast - size;
        const ssize_t got = ::read(file, m_buffer.get() + size, wanted);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno != 0 ? errno : EIO;
        }
        size += std::size_t(got);
        if (size >= kMaximumSize) {
            return EFBIG;
        }
        if (got == 0 || (size == expected && std::size_t(got) < wanted)) {
            break;
        }
    }
    m_size = size;
    std::fill_n(m_buffer.get() + size, kPast, '\0');
    return 0;
}

// Room for capacity bytes, with the first keep bytes kept.
bool CTextFileLines::Reserve(std::size_t capacity, std::size_t keep)
{
    if (m_capacity >= capacity) {
        return true;
    }
    if (keep == 0) {
        m_buffer.reset();
        m_capacity = 0;
    }
    const std::size_t larger = capacity + capacity / 4;
    try {
        auto buffer = std::make_unique_for_overwrite<char[]>(larger);
        std::copy_n(m_buffer.get(), keep, buffer.get());
        m_buffer = std::move(buffer);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_capacity = larger;
    return true;
}

// One pass finds every line end, 64 bytes at a time, and applies the ,PBRO, rule: a CR LF pair ends
// one line, at its CR, as does a lone CR or LF. The ends of a span go into the table without a
// branch each: the first four places are written whatever the span holds, and the end of the table
// moves on only past those that are ends.
void CTextFileLines::Split()
{
    // Locals, which the bytes written through data cannot alias, keep the loop in registers.
    const char* const data = m_buffer.get();
    const std::size_t size = m_size;
    // An LF right after a CR only completes that CR's line end.
    std::uint64_t crBefore = 0;
    // The line of the last ,PBRO, moved.
    std::size_t markedLine = SIZE_MAX;
    constexpr std::size_t kRoom = kSpan + 1;
    if (m_lineEnds.size() < size / 32 + kRoom) {
        m_lineEnds.resize(size / 32 + kRoom);
    }
    std::uint32_t* out = m_lineEnds.data();
    std::uint32_t* room = out + m_lineEnds.size() - kRoom;
    // The span past the data is clear, so the last one may be read whole.
    for (std::size_t at = 0; at <= size; at += kSpan) {
        if (out > room) {
            const auto count = std::size_t(out - m_lineEnds.data());
            m_lineEnds.resize(m_lineEnds.size() * 2);
            out = m_lineEnds.data() + count;
            room = m_lineEnds.data() + m_lineEnds.size() - kRoom;
        }
        const SpanMarks marks = MarkSpan(data + at);
        const std::uint64_t paired = marks.lf & (marks.cr << 1 | crBefore);
        std::uint64_t bits = (marks.cr | marks.lf) & ~paired;
        crBefore = marks.cr >> (kSpan - 1);
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            *out = std::uint32_t(at + std::size_t(std::countr_zero(bits)));
            out += bits != 0;
            bits &= bits - 1;
        }
        for (; bits != 0; bits &= bits - 1) {
            *out++ = std::uint32_t(at + std::size_t(std::countr_zero(bits)));
        }
        if (marks.o != 0) {
            m_lineCount = std::size_t(out - m_lineEnds.data());
            MovePbros(at, marks.o, markedLine);
        }
    }
    if (size != 0 && data[size - 1] != '\r' && data[size - 1] != '\n') {
        *out++ = std::uint32_t(size);
    }
    m_lineCount = std::size_t(out - m_lineEnds.data());
}

// The marks whose 'O' is one of os in the span at at, whose line ends are in the table: each moves
// that is the first on its line.
void CTextFileLines::MovePbros(std::size_t at, std::uint64_t os, std::size_t& markedLine)
{
    char* const data = m_buffer.get();
    for (; os != 0; os &= os - 1) {
        const std::size_t o = at + std::size_t(std::countr_zero(os));
        const std::size_t mark = o - kPbroO;
        if (o < kPbroO || !IsPbroMark(data, mark, m_size)) {
            continue;
        }
        const std::size_t line = LineOf(mark);
        if (line == markedLine) {
            continue;
        }
        markedLine = line;
        // The byte after the mark may lie in a span not split yet.
        const std::size_t moved = mark + kPbroMoved;
        if (moved < m_size && data[moved] != '\r' && data[moved] != '\n') {
            std::swap(data[moved - 1], data[moved]);
        }
    }
}

// The index of the line holding the place at, counted among the lines in the table.
std::size_t CTextFileLines::LineOf(std::size_t at) const
{
    const auto ends = m_lineEnds.begin();
    return std::size_t(std::lower_bound(ends, ends + std::ptrdiff_t(m_lineCount), at) - ends);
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
    m_lineIndex = std::min(m_lineIndex - 1, m_lineCount);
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
    m_lineIndex = where == 0 ? 0 : m_lineCount + 1;
    return true;
}

void CTextFileLines::FixPbro()
{
    char* const data = m_buffer.get();
    // The mark holds no line end, so every one lies inside one line; the rest of that line is skipped.
    for (std::size_t at = FindPbroMark(data, 0, m_size); at < m_size; at = FindPbroMark(data, at, m_size)) {
        const std::size_t end = m_lineEnds[LineOf(at)];
        const std::size_t moved = at + kPbroMoved;
        if (moved < end) {
            std::swap(data[moved - 1], data[moved]);
        }
        at = end + 1;
    }
    Rewind(0);
}
