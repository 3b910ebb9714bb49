#include "events/text_file_lines.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

constexpr std::string_view kPbroMark = ",PBRO,";

} // namespace

CTextFileLines::CTextFileLines() = default;

CTextFileLines::~CTextFileLines() = default;

bool CTextFileLines::Load(const std::filesystem::path& path)
{
    m_size = 0;
    m_lines.clear();
    m_lineIndex = 0;
    File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file || std::setvbuf(file.get(), nullptr, _IONBF, 0) != 0 ||
        std::fseek(file.get(), 0, SEEK_END) != 0) {
        return false;
    }
    const long size = std::ftell(file.get());
    if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) {
        return false;
    }
    const auto needed = std::size_t(size) + 1;
    if (m_capacity < needed && !Reserve(needed + needed / 4)) {
        return false;
    }
    if (std::fread(m_buffer.get(), 1, std::size_t(size), file.get()) != std::size_t(size)) {
        return false;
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
    char* const data = m_buffer.get();
    data[m_size] = '\0';
    const auto find = [&](std::size_t from, char c) {
        const void* hit = std::memchr(data + from, c, m_size - from);
        return hit ? std::size_t(static_cast<const char*>(hit) - data) : m_size;
    };
    // The next CR and the next LF at or after the line start, each searched again only once passed.
    std::size_t cr = find(0, '\r');
    std::size_t lf = find(0, '\n');
    std::size_t begin = 0;
    while (begin < m_size) {
        if (cr < begin) {
            cr = find(begin, '\r');
        }
        if (lf < begin) {
            lf = find(begin, '\n');
        }
        const std::size_t end = std::min(cr, lf);
        m_lines.push_back({begin, end});
        if (end == m_size) {
            break;
        }
        begin = end + (end == cr && lf == end + 1 ? 2 : 1);
        data[end] = '\0';
    }
}

std::string_view CTextFileLines::Line(std::size_t index) const
{
    const LineSpan& span = m_lines[index];
    return {m_buffer.get() + span.begin, span.end - span.begin};
}

void CTextFileLines::CopyCut(std::string_view line, std::string& copy)
{
    copy.assign(line.substr(0, kCopyLength));
}

bool CTextFileLines::NextLine(std::string_view& line)
{
    while (m_lineIndex < m_lines.size()) {
        line = Line(m_lineIndex++);
        if (!line.empty()) {
            return true;
        }
    }
    m_lineIndex = m_lines.size() + 1;
    return false;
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
    std::size_t from = 0;
    // The mark holds no line end, so every hit lies inside one line; the rest of that line is skipped.
    while (const void* hit = from < m_size
                                 ? memmem(data + from, m_size - from, kPbroMark.data(), kPbroMark.size())
                                 : nullptr) {
        const auto at = std::size_t(static_cast<const char*>(hit) - data);
        const auto after =
            std::upper_bound(m_lines.begin(), m_lines.end(), at,
                             [](std::size_t offset, const LineSpan& l) { return offset < l.begin; });
        const LineSpan& line = *(after - 1);
        const std::size_t moved = at + kPbroMark.size();
        if (moved < line.end) {
            std::swap(data[moved - 1], data[moved]);
        }
        from = line.end + 1;
    }
    Rewind(0);
}
