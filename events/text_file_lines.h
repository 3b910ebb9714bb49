#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One whole recorder log in memory, split into lines in place. CR LF, LF and a lone CR each end a
// line, and a last line without an end is a line too. Lines are handed out as views into the buffer,
// each followed by a terminator there, valid until the next Load. The buffer and the line table are
// kept from one file to the next, so walking a log allocates nothing. The walk forward splits the
// log a few kilobytes ahead of itself, so that the bytes it hands out are still near at hand.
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

    // Reads the whole file; positions before the first line. Its lines are split, and the ,PBRO, rule
    // applied to them (see FixPbro), as they are first asked for. A file that grows or shrinks while it is
    // read is taken as read to its end. False when the file cannot be opened or read, or is 4 GiB or larger;
    // the reader is then empty.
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
    // occurrence's second comma (",PBRO,A,12" becomes ",PBROA,,12"); then Rewind(0). The lines have had
    // this once already.
    void FixPbro();

    std::size_t GetLineCount() const
    {
        SplitAll();
        return m_lineCount;
    }

private:
    int Read(int file);
    bool Reserve(std::size_t capacity, std::size_t keep);
    bool NextLineAhead(std::string_view& line);
    void SplitAll() const;
    void SplitMore() const;
    void MovePbros(std::size_t at, std::uint64_t os) const;
    std::size_t LineOf(std::size_t at) const;
    std::uint32_t* Ends() const { return m_lineEnds.data() + 1; }
    std::string_view Line(std::size_t index) const;
    static void CopyCut(std::string_view line, std::string& copy);

    // Aligned so that each span of 64 bytes the split looks at is one cache line.
    struct AlignedDelete
    {
        void operator()(char* buffer) const;
    };
    std::unique_ptr<char[], AlignedDelete> m_buffer;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
    // The split so far, of the spans of 64 bytes before m_splitSpans; it changes only what the
    // buffer's lines are known to be, so it may go on in a const call.
    // Where each line ends: a lone CR or LF, the CR of a CR LF pair, or m_size for a last line without
    // an end. The table may hold more entries than m_lineCount; they mean nothing. It starts with an
    // end one before the data, so that the first line begins past the end before it like any other.
    mutable std::vector<std::uint32_t> m_lineEnds;
    mutable std::size_t m_lineCount = 0;
    mutable std::size_t m_splitSpans = 0;
    mutable bool m_splitAll = true;
    // A CR that ended the last span split.
    mutable std::uint64_t m_crBefore = 0;
    // The line of the last ,PBRO, moved.
    mutable std::size_t m_markedLine = SIZE_MAX;
    // 0 before the first line, 1..count on a line, count + 1 after the last.
    std::size_t m_lineIndex = 0;
    int m_error = 0;
};

// A line begins after the end of the one before, and after the LF there when that end is a CR LF
// pair's CR: an LF left there is the pair's, as every end in the table is a terminator.
inline std::string_view CTextFileLines::Line(std::size_t index) const
{
    const char* const data = m_buffer.get();
    const std::uint32_t* const ends = m_lineEnds.data() + index;
    std::size_t begin = std::uint32_t(ends[0] + 1u);
    begin += std::size_t(data[begin] == '\n');
    return {data + begin, ends[1] - begin};
}

// The walk over every line of a log is the playback's inner loop; an empty line, and the end of what
// is split so far, are left to NextLineAhead.
inline bool CTextFileLines::NextLine(std::string_view& line)
{
    if (m_lineIndex < m_lineCount) {
        line = Line(m_lineIndex++);
        if (!line.empty()) {
            return true;
        }
    }
    return NextLineAhead(line);
}
