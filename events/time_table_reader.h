#pragma once

#include "events/time_index_table.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One read of a "timetable.znr": the generated parser's actions fill the entries through it. A table
// that is damaged — rows beyond or short of its count, minutes out of order, a minute that ends before
// it begins or overlaps the one before — fails at its line like a syntax error.
class CTimeTableReader
{
public:
    // Parses the whole file; false after the first error, with its line kept.
    bool Read(std::FILE* file);
    // The last table of the file; empty when the file holds none.
    const std::vector<CTimeIndexEntry>& GetEntries() const { return m_entries; }
    // What went wrong: the system's cause when the file could not be read, else the line.
    std::string GetFailure() const;

    void BeginTable(std::uint64_t count, int line);
    bool AddRow(std::uint64_t begin, std::uint64_t end, std::uint64_t key, std::uint64_t configNumber,
                int line);
    bool EndTable();
    void SyntaxError(int line);

private:
    std::vector<CTimeIndexEntry> m_entries;
    std::uint64_t m_declared = 0;
    int m_tableLine = 0;
    int m_line = 0;
    std::string m_failure;
};
