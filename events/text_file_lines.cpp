#include "events/text_file_lines.h"

#include "events/line_end_marks.h"
#include "platform/file_descriptor.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kPbroMark = ",PBRO,";
// Places in the mark of its 'O' and of the byte it moves.
constexpr std::size_t kPbroO = 4;
constexpr std::size_t kPbroMoved = kPbroMark.size();
constexpr std::size_t kSpan = 64;

bool IsPbroMark(const char* data, std::size_t at, std::size_t size)
{
    return at + kPbroMark.size() <= size &&
           kPbroMark.compare(0, kPbroMark.size(), data + at, kPbroMark.size()) == 0;
}

// The first ",PBRO," at or after from; size when there is none.
std::size_t FindPbroMark(const char* data, std::size_t from, std::size_t size)
{
    return from < size ? std::min(std::string_view(data, size).find(kPbroMark, from), size) : size;
}

} // namespace

CTextFileLines::CTextFileLines() = default;

CTextFileLines::~CTextFileLines() = default;

bool CTextFileLines::Load(const std::filesystem::path& path)
{
    m_size = 0;
    m_lineCount = 0;
    m_lineIndex = 0;
    m_splitAll = true;
    m_error = 0;
    const CFileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    const int error = file.Get() < 0 ? errno : Read(file.Get());
    if (error != 0) {
        m_size = 0;
        m_error = error;
        return false;
    }
    m_splitSpans = 0;
    m_splitAll = false;
    m_crBefore = 0;
    m_markedLine = SIZE_MAX;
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
    std::unique_ptr<char[], AlignedDelete> buffer(
        static_cast<char*>(::operator new[](larger, std::align_val_t(kSpan), std::nothrow)));
    if (!buffer) {
        return false;
    }
    std::copy_n(m_buffer.get(), keep, buffer.get());
    m_buffer = std::move(buffer);
    m_capacity = larger;
    return true;
}

void CTextFileLines::AlignedDelete::operator()(char* buffer) const
{
    ::operator delete[](buffer, std::align_val_t(kSpan));
}

// The line ends are placed, and made terminators, a chunk of spans at a time, and the ,PBRO, rule is
// applied to the chunk while its bytes are still near at hand. A mark may start in the chunk before,
// but it holds no line end; the byte a mark moves is not in a line handed out.
void CTextFileLines::SplitMore() const
{
    constexpr std::size_t kChunk = 64;
    constexpr std::size_t kRoom = kChunk * kSpan + kLineEndSlack;
    // The span past the data is clear, so the last one may be read whole.
    const std::size_t spans = m_size / kSpan + 1;
    const std::size_t first = m_splitSpans;
    const std::size_t chunk = std::min(kChunk, spans - first);
    if (m_lineEnds.size() < m_lineCount + 1 + kRoom) {
        m_lineEnds.resize(std::max(m_lineEnds.size() * 2, m_lineCount + 1 + kRoom));
        m_lineEnds[0] = UINT32_MAX;
    }
    std::uint64_t os[kChunk + 1];
    std::uint32_t* const ends = Ends();
    char* const data = m_buffer.get();
    m_lineCount = std::size_t(
        FastestLineEndPlacer()(data, first * kSpan, chunk, m_crBefore, ends + m_lineCount, os) - ends);
    m_splitSpans = first + chunk;
    for (std::uint64_t withO = os[chunk]; withO != 0; withO &= withO - 1) {
        const auto span = std::size_t(std::countr_zero(withO));
        MovePbros((first + span) * kSpan, os[span]);
    }
    if (m_splitSpans == spans) {
        // The ends placed are terminators now; an LF left at the end is a CR LF pair's.
        const std::size_t after = m_lineCount == 0 ? 0 : ends[m_lineCount - 1] + std::size_t(1);
        if (after != m_size && (after + 1 != m_size || data[after] != '\n')) {
            ends[m_lineCount++] = std::uint32_t(m_size);
        }
        m_splitAll = true;
    }
}

void CTextFileLines::SplitAll() const
{
    while (!m_splitAll) {
        SplitMore();
    }
}

// The marks whose 'O' is one of os in the span at at, whose line ends and those of the spans before
// are in the table: each moves that is the first on its line. The table may hold later ends too.
void CTextFileLines::MovePbros(std::size_t at, std::uint64_t os) const
{
    char* const data = m_buffer.get();
    for (; os != 0; os &= os - 1) {
        const std::size_t o = at + std::size_t(std::countr_zero(os));
        const std::size_t mark = o - kPbroO;
        if (o < kPbroO || !IsPbroMark(data, mark, m_size)) {
            continue;
        }
        const std::size_t line = LineOf(mark);
        if (line == m_markedLine) {
            continue;
        }
        m_markedLine = line;
        // The byte after the mark ends the line when it is the line's end in the table, or, past the
        // spans split, a CR or LF; the ends split are terminators already.
        const std::size_t moved = mark + kPbroMoved;
        const bool ends = line < m_lineCount
                              ? moved == Ends()[line]
                              : moved >= m_splitSpans * kSpan && (data[moved] == '\r' || data[moved] == '\n');
        if (moved < m_size && !ends) {
            std::swap(data[moved - 1], data[moved]);
        }
    }
}

// The index of the line holding the place at, counted among the lines in the table.
std::size_t CTextFileLines::LineOf(std::size_t at) const
{
    const std::uint32_t* const ends = Ends();
    return std::size_t(std::lower_bound(ends, ends + m_lineCount, at) - ends);
}

void CTextFileLines::CopyCut(std::string_view line, std::string& copy)
{
    copy.assign(line.substr(0, kCopyLength));
}

bool CTextFileLines::NextLineAhead(std::string_view& line)
{
    for (;;) {
        while (m_lineIndex < m_lineCount) {
            line = Line(m_lineIndex++);
            if (!line.empty()) {
                return true;
            }
        }
        if (m_splitAll) {
            m_lineIndex = m_lineCount + 1;
            return false;
        }
        SplitMore();
    }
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
    if (where == 1) {
        SplitAll();
    }
    m_lineIndex = where == 0 ? 0 : m_lineCount + 1;
    return true;
}

void CTextFileLines::FixPbro()
{
    SplitAll();
    char* const data = m_buffer.get();
    // The mark holds no line end, so every one lies inside one line; the rest of that line is skipped.
    for (std::size_t at = FindPbroMark(data, 0, m_size); at < m_size; at = FindPbroMark(data, at, m_size)) {
        const std::size_t end = Ends()[LineOf(at)];
        const std::size_t moved = at + kPbroMoved;
        if (moved < end) {
            std::swap(data[moved - 1], data[moved]);
        }
        at = end + 1;
    }
    Rewind(0);
}
