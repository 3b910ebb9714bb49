/*
 * Keeps a recording's time index in memory, reads and writes its text file, and answers lookups by
 * time and by key. Read fills the entries through CTimeTableReader, takes the key limits from the
 * first and last entry and reports span and gaps to the time controller; the setters and
 * BuildFromDirectories fill the table without a check or report. Both kinds of lookup start from
 * an estimated position and walk to the entry, so they rely on entries ordered by time and key.
 */
#include "events/time_index_table.h"

#include "core/directory_text.h"
#include "core/itime_controller.h"
#include "core/ivdb.h"
#include "core/text_utils.h"
#include "events/time_table_reader.h"
#include "platform/crlf_text_file.h"
#include "platform/directory_listing.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

bool IsTwoDigitName(const std::string& name)
{
    return name.size() == 2 && name[0] >= '0' && name[0] <= '9' && name[1] >= '0' && name[1] <= '9';
}

// Needs a name that passed IsTwoDigitName, since neither length nor digits are checked here; "07"
// gives 7.
std::uint32_t TwoDigitNumber(const std::string& name)
{
    return std::uint32_t(name[0] - '0') * 10 + std::uint32_t(name[1] - '0');
}

// The two-digit subfolder names of a folder, in ascending order.
std::vector<std::string> MinuteLevel(const std::filesystem::path& directory)
{
    std::vector<std::string> names;
    for (DirectoryEntry& entry : ListDirectory(directory, IsTwoDigitName)) {
        if (entry.directory) {
            names.push_back(std::move(entry.name));
        }
    }
    return names;
}

} // namespace

CTimeIndexTable::CTimeIndexTable(IVdb* vdb, ITimeController* timeController)
    : m_vdb(vdb), m_timeController(timeController)
{}

// The key limits are left alone: after a Read that fails, GetFirstKey and GetLastKey still give
// the earlier values.
void CTimeIndexTable::Clear()
{
    m_entries.clear();
    if (m_timeController) {
        m_timeController->Reset();
    }
}

void CTimeIndexTable::SetSize(int n)
{
    m_entries.assign(std::size_t(std::max(n, 0)), CTimeIndexEntry{});
}

// An index outside the table is ignored. The order of times and keys is not checked, so the caller
// has to keep it for the lookups to work.
void CTimeIndexTable::SetEntry(int index, const CTimeIndexEntry& entry)
{
    if (index >= 0 && index < GetCount()) {
        m_entries[std::size_t(index)] = entry;
    }
}

void CTimeIndexTable::BuildFromDirectories(const std::vector<CTimeIndexEntry>& entries)
{
    m_entries = entries;
}

bool CTimeIndexTable::Read(const std::string& directory)
{
    const std::string folder = directory.empty() && m_vdb ? m_vdb->GetDirectoryPath() : directory;
    // Cleared before the file is opened, so every failure below leaves an empty table and a reset
    // controller.
    Clear();
    m_readFailure.clear();
    if (folder.empty()) {
        return false;
    }
    const std::string path = WithTrailingSeparator(folder) + kFileName;
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                                  &std::fclose);
    if (!file) {
        return false;
    }
    CTimeTableReader reader;
    if (!reader.Read(file.get())) {
        m_readFailure = "timetable parser failed\n" + reader.GetFailure();
        ErrorBox(m_readFailure);
        return false;
    }
    if (reader.GetEntries().empty()) {
        return false;
    }
    m_entries = reader.GetEntries();
    m_firstKey = m_entries.front().key;
    m_lastKey = m_entries.back().key;
    ReportRanges();
    return true;
}

// Every gap between neighbouring minutes, in table order, then the whole range.
void CTimeIndexTable::ReportRanges() const
{
    if (!m_timeController) {
        return;
    }
    // Needs at least one entry. Minutes 0 to 60000 and 75000 to 135000 give one gap, 60000 to
    // 75000, and then data from 0 to 135000.
    for (std::size_t i = 0; i + 1 < m_entries.size(); ++i) {
        if (m_entries[i].end != m_entries[i + 1].begin) {
            m_timeController->SetRange(TIME_RANGE_ZONE, m_entries[i].end, m_entries[i + 1].begin);
        }
    }
    m_timeController->SetRange(TIME_RANGE_DATA, m_entries.front().begin, m_entries.back().end);
}

bool CTimeIndexTable::Write(const std::string& directory) const
{
    return WriteEntries(directory, m_entries);
}

// An entry is copied once however many ranges it touches, and in table order, so the result is
// ordered as the table is. No ranges at all select nothing.
bool CTimeIndexTable::WriteTo(const std::string& directory, const std::vector<TimeRange>& ranges) const
{
    std::vector<CTimeIndexEntry> touching;
    std::copy_if(
        m_entries.begin(), m_entries.end(), std::back_inserter(touching), [&](const CTimeIndexEntry& e) {
            return std::any_of(ranges.begin(), ranges.end(),
                               [&](const TimeRange& r) { return e.begin <= r.end && e.end >= r.begin; });
        });
    return WriteEntries(directory, touching);
}

bool CTimeIndexTable::WriteEntries(const std::string& directory,
                                   const std::vector<CTimeIndexEntry>& entries) const
{
    if (directory.empty()) {
        return false;
    }
    std::string text = "#\n#\n#ZENNORITH TIMES INDEX TABLE\n#\n#\n";
    if (!entries.empty()) {
        AppendFormat(text, "TIMES (%d) = {\n", int(entries.size()));
        for (const CTimeIndexEntry& e : entries) {
            // The fields stand in the order in which CTimeTableReader::AddRow takes them, and the
            // count above must match the number of rows or EndTable refuses the file.
            AppendFormat(text, "  (%" PRIu64 ",%" PRIu64 ",%u,%u)\n", std::uint64_t(e.begin.Milliseconds()),
                         std::uint64_t(e.end.Milliseconds()), e.key, e.configNumber);
        }
        text += "}\n";
    }
    return SaveTextFile(WithTrailingSeparator(directory) + kFileName, text);
}

// The outputs are written only when an entry is found, so a caller's values survive a false.
bool CTimeIndexTable::Locate(CTimeValue time, int& index, std::uint32_t& key, CTimeValue& begin,
                             CTimeValue& end) const
{
    const int count = GetCount();
    if (count == 0 || time < m_entries.front().begin || time > m_entries.back().end) {
        return false;
    }
    const long double first = m_entries.front().begin.Milliseconds();
    const long double span = m_entries.back().end.Milliseconds() - first;
    int i = 0;
    // Guesses the index as if the minutes were equally long and without gaps: four minutes over
    // 240000 ms and a time 130000 ms in give 2.17, so 2. A span of 0 would divide by zero and
    // keeps index 0; the very last time gives count itself, which the clamp lowers to the last
    // index.
    if (span > 0) {
        const long double estimate = std::trunc((time.Milliseconds() - first) * count / span);
        i = int(std::clamp<long double>(estimate, 0, count - 1));
    }
    int found = i;
    if (time < m_entries[std::size_t(i)].begin) {
        found = -1;
        // Searching down, a time at or past the end of the first entry that begins no later than
        // it lies in the gap behind that entry. With entries 0 to 10 and 90 to 100, time 50
        // guesses index 1, finds that entry 0 ended at 10 and returns 1 again.
        for (int j = i - 1; j >= 0; --j) {
            if (time >= m_entries[std::size_t(j)].begin) {
                found = time >= m_entries[std::size_t(j)].end ? j + 1 : j;
                break;
            }
        }
    } else if (time > m_entries[std::size_t(i)].end) {
        found = -1;
        // Searching up, the first entry that ends after the time either holds it or follows its
        // gap; time 40 in the same table guesses 0 and moves to 1.
        for (int j = i + 1; j < count; ++j) {
            if (time < m_entries[std::size_t(j)].end) {
                found = j;
                break;
            }
        }
    }
    if (found < 0) {
        return false;
    }
    const CTimeIndexEntry& e = m_entries[std::size_t(found)];
    index = found;
    key = e.key;
    begin = e.begin;
    end = e.end;
    return true;
}

bool CTimeIndexTable::LocateIndex(CTimeValue time, std::uint32_t& key, CTimeValue& begin,
                                  CTimeValue& end) const
{
    int index = 0;
    return Locate(time, index, key, begin, end);
}

bool CTimeIndexTable::LocateEntry(CTimeValue time, std::uint32_t& key) const
{
    int index = 0;
    CTimeValue begin;
    CTimeValue end;
    return Locate(time, index, key, begin, end);
}

// Keys ascend, so the entry of a key lies at or below its distance from the first key.
bool CTimeIndexTable::GetMinuteRange(std::uint32_t key, int& index, CTimeValue& begin, CTimeValue& end) const
{
    if (m_entries.empty() || key < m_entries.front().key || key > m_entries.back().key) {
        return false;
    }
    // Keys 10, 11 and 15: key 15 has distance 5, capped to index 2, and matches at once; key 13
    // starts at 2, walks down to 0 and is refused.
    std::size_t i = std::min<std::size_t>(key - m_entries.front().key, m_entries.size() - 1);
    if (m_entries[i].key < key) {
        return false;
    }
    while (m_entries[i].key != key) {
        if (i == 0) {
            return false;
        }
        --i;
    }
    index = int(i);
    begin = m_entries[i].begin;
    end = m_entries[i].end;
    return true;
}

bool CTimeIndexTable::GetMinuteBegin(std::uint32_t key, CTimeValue& time) const
{
    int index = 0;
    CTimeValue end;
    return GetMinuteRange(key, index, time, end);
}

bool CTimeIndexTable::GetMinuteEnd(std::uint32_t key, CTimeValue& time) const
{
    int index = 0;
    CTimeValue begin;
    return GetMinuteRange(key, index, begin, time);
}

bool CTimeIndexTable::IsValidMinute(std::uint32_t key) const
{
    return m_firstKey <= key && key <= m_lastKey;
}

int CTimeIndexTable::GetKeyCount() const
{
    return m_lastKey < m_firstKey ? 0 : int(std::int64_t(m_lastKey) - m_firstKey + 1);
}

CTimeValue CTimeIndexTable::GetStartTime() const
{
    return m_entries.empty() ? CTimeValue() : m_entries.front().begin;
}

CTimeValue CTimeIndexTable::GetEndTime() const
{
    return m_entries.empty() ? CTimeValue() : m_entries.back().end;
}

CTimeIndexEntry CTimeIndexTable::CopyEntry(int index) const
{
    return index >= 0 && index < GetCount() ? m_entries[std::size_t(index)] : CTimeIndexEntry{};
}

bool CTimeIndexTable::FormatHourKey(const std::string& dataDirectory, std::uint32_t& firstKey,
                                    std::uint32_t& lastKey)
{
    std::filesystem::path low = WithTrailingSeparator(dataDirectory);
    std::filesystem::path high = low;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    // Each level adds two decimal digits: folders 03, 15, 08 and 42 give 3150842. The low and high
    // paths part where a level holds more than one folder, and from there each is listed under its
    // own branch.
    for (int level = 0; level < 4; ++level) {
        const std::vector<std::string> lows = MinuteLevel(low);
        const std::vector<std::string> highs = MinuteLevel(high);
        if (lows.empty() || highs.empty()) {
            return false;
        }
        first = first * 100 + TwoDigitNumber(lows.front());
        last = last * 100 + TwoDigitNumber(highs.back());
        low /= lows.front();
        high /= highs.back();
    }
    firstKey = first;
    lastKey = last;
    return true;
}
