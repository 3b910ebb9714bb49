#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct LineEndMarks;

// One whole recorder log in memory, split into lines in place. CR LF, LF and a lone CR each end a
// line, and a last line without an end is a line too. Lines are handed out as views into the buffer,
// each followed by a terminator there, valid until the next Load. The buffer and the line table are
// kept from one file to the next, so walking a log allocates nothing.
class CTextFileLines
{
public:
    // The copies given to decoders that take a fixed-size line.
    static constexpr std::size_t kCopyLength = 255;
    // Line places are 32-bit; a minute's log is a small fraction of this.
    static constexpr std::uintmax_t kMaximumSize = 0xFFFFFFFFu;

    CTextFileLines();
    ~CTextFileLines();
    CTextFileLines(const CTextFileLines&) = delete;
    CTextFileLines& operator=(const CTextFileLines&) = delete;

    // Reads the whole file, splits it and applies the ,PBRO, rule (see FixPbro); positions before the
    // first line. A file that grows or shrinks while it is read is taken as read to its end. False when
    // the file cannot be opened or read, or is 4 GiB or larger; the reader is then empty.
    bool Load(const std::filesystem::path& path);
    // The system's cause of the last Load that failed (ENOENT for a missing file); 0 after one that read.
    int GetError() const { return m_error; }

    // The next non-empty line; false after the last.
    bool NextLine(std::string_view& line);
    bool NextLine(std::string& copy);
    // The previous line, empty lines included; false before the first.
    bool PrevLine(std::string_view& line);
    bool PrevLine(std::string& copy);
    // 0: before the first line; 1: after the last, so that PrevLine gives the last line.
    bool Rewind(int where);

    // In every line holding ",PBRO,", the character after its first occurrence moves in front of the
    // occurrence's second comma (",PBRO,A,12" becomes ",PBROA,,12"); then Rewind(0). Load has done
    // this once already.
    void FixPbro();

    std::size_t GetLineCount() const { return m_lineCount; }

private:
    int Read(int file);
    bool Reserve(std::size_t capacity, std::size_t keep);
    void Split();
    void MovePbros(std::size_t at, std::uint64_t os, std::size_t& markedLine);
    std::size_t LineOf(std::size_t at) const;
    std::string_view Line(std::size_t index);
    static void CopyCut(std::string_view line, std::string& copy);

    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
    // Where each line ends: a lone CR or LF, the CR of a CR LF pair, or m_size for a last line without
    // an end. The table may hold more entries than m_lineCount; they mean nothing.
    std::vector<std::uint32_t> m_lineEnds;
    std::size_t m_lineCount = 0;
    // The split's marks, one a span of 64 bytes.
    std::vector<LineEndMarks> m_spanMarks;
    // 0 before the first line, 1..count on a line, count + 1 after the last.
    std::size_t m_lineIndex = 0;
    int m_error = 0;
};

// A line begins after the end of the one before, and after the LF there when that end is a CR LF
// pair's CR. An LF there is the pair's unless it is this line's own end: only the LF of a pair is
// left out of the table. The line's terminator is written as it is handed out.
inline std::string_view CTextFileLines::Line(std::size_t index)
{
    char* const data = m_buffer.get();
    const std::size_t end = m_lineEnds[index];
    std::size_t begin = 0;
    if (index != 0) {
        begin = std::size_t(m_lineEnds[index - 1]) + 1;
        begin += std::size_t(data[begin] == '\n' && begin != end);
    }
    data[end] = '\0';
    return {data + begin, end - begin};
}

// The walk over every line of a log is the playback's inner loop.
inline bool CTextFileLines::NextLine(std::string_view& line)
{
    while (m_lineIndex < m_lineCount) {
        line = Line(m_lineIndex++);
        if (!line.empty()) {
            return true;
        }
    }
    m_lineIndex = m_lineCount + 1;
    return false;
}
