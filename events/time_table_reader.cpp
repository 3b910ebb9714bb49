/*
 * Parses a time index file into entries and checks them as they come. Read runs the generated
 * parser, whose actions go through BeginTable, AddRow and EndTable; a failed check keeps the line
 * to report, and a failed read leaves no entries behind.
 */
#include "events/time_table_reader.h"

#include "events/timetable_parser.h"
// after the parser, whose value type it names
#include "events/timetable_lex.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

bool CTimeTableReader::Read(std::FILE* file)
{
    m_entries.clear();
    m_line = 0;
    m_failure.clear();
    CFlexInput input(file);
    yyscan_t scanner = nullptr;
    if (timetable_lex_init_extra(&input, &scanner) != 0) {
        m_failure = std::strerror(errno);
        return false;
    }
    int result = 1;
    try {
        result = timetable_parse(*this, scanner);
    } catch (const std::exception&) {
        // Caught here so that the scanner is still destroyed below; its line is asked for while it
        // still exists.
        SyntaxError(timetable_get_lineno(scanner));
    }
    timetable_lex_destroy(scanner);
    // A file that could not be read to its end is no file that parsed, whatever its tokens said.
    if (input.GetError() != 0) {
        m_failure = std::strerror(input.GetError());
        result = 1;
    }
    if (result != 0) {
        m_entries.clear();
    }
    return result == 0;
}

std::string CTimeTableReader::GetFailure() const
{
    return m_failure.empty() ? "Line " + std::to_string(m_line) : m_failure;
}

void CTimeTableReader::BeginTable(std::uint64_t count, int line)
{
    m_entries.clear();
    // The count comes from the file: rows are counted against it, not allocated by it.
    m_entries.reserve(std::min<std::uint64_t>(count, 100000));
    m_declared = count;
    m_tableLine = line;
}

bool CTimeTableReader::AddRow(std::uint64_t begin, std::uint64_t end, std::uint64_t key,
                              std::uint64_t configNumber, int line)
{
    CTimeIndexEntry entry;
    entry.begin = CTimeValue::FromMilliseconds(std::int64_t(begin));
    entry.end = CTimeValue::FromMilliseconds(std::int64_t(end));
    entry.key = std::uint32_t(key);
    entry.configNumber = std::uint32_t(configNumber);
    // After a row that ends at 60000 with key 10, a row from 60000 with key 11 passes; one from
    // 59999, or with key 10 again, fails.
    const bool inOrder =
        m_entries.empty() || (entry.key > m_entries.back().key && entry.begin >= m_entries.back().end);
    if (m_entries.size() >= m_declared || entry.end < entry.begin || !inOrder) {
        m_line = line;
        return false;
    }
    m_entries.push_back(entry);
    return true;
}

bool CTimeTableReader::EndTable()
{
    if (m_entries.size() != m_declared) {
        // A short table has no bad row to point at, so the line where it began is kept.
        m_line = m_tableLine;
        return false;
    }
    return true;
}

void CTimeTableReader::SyntaxError(int line)
{
    m_line = line;
}
