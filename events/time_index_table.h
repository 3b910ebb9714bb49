#pragma once

#include "core/time_value.h"

#include <cstdint>
#include <string>
#include <vector>

class ITimeController;
class IVdb;

// One minute directory of a VDB: the time span of its data and the recorder configuration in force.
struct CTimeIndexEntry
{
    CTimeValue begin;
    CTimeValue end;
    std::uint32_t key = 0;
    std::uint32_t configNumber = 0;

    friend bool operator==(const CTimeIndexEntry&, const CTimeIndexEntry&) = default;
};

struct TimeRange
{
    CTimeValue begin;
    CTimeValue end;
};

// The VDB's time index: which minute holds a time, what span a minute has, and the first and last
// minute keys. Kept in "timetable.znr" in the VDB directory. Entries are ordered by time and by key;
// a read file that breaks the order is refused.
class CTimeIndexTable
{
public:
    static constexpr const char* kFileName = "timetable.znr";

    // The time controller, when given, hears the recording's range and gaps after every read.
    CTimeIndexTable(IVdb* vdb, ITimeController* timeController);

    // Drops the entries and resets the time controller.
    void Clear();
    // n fresh entries with invalid times (none for n <= 0).
    void SetSize(int n);
    void SetEntry(int index, const CTimeIndexEntry& entry);
    // The scan's entries in place of the table's; the key range stays as set.
    void BuildFromDirectories(const std::vector<CTimeIndexEntry>& entries);

    // Reads "timetable.znr" from the directory (the VDB's own when empty). A missing file or one
    // without a table gives false silently; a damaged one is shown with its line and leaves the
    // table empty.
    bool Read(const std::string& directory = {});
    // The message a damaged file gave at the last Read; empty when it read, or was missing or empty.
    const std::string& GetReadFailure() const { return m_readFailure; }
    bool Write(const std::string& directory) const;
    // Only the entries that overlap one of the ranges (bounds inclusive).
    bool WriteTo(const std::string& directory, const std::vector<TimeRange>& ranges) const;

    // The entry that holds the time; a time in a gap belongs to the entry after the gap.
    bool Locate(CTimeValue time, int& index, std::uint32_t& key, CTimeValue& begin, CTimeValue& end) const;
    bool LocateIndex(CTimeValue time, std::uint32_t& key, CTimeValue& begin, CTimeValue& end) const;
    bool LocateEntry(CTimeValue time, std::uint32_t& key) const;
    // The entry with exactly this key.
    bool GetMinuteRange(std::uint32_t key, int& index, CTimeValue& begin, CTimeValue& end) const;
    bool GetMinuteBegin(std::uint32_t key, CTimeValue& time) const;
    bool GetMinuteEnd(std::uint32_t key, CTimeValue& time) const;

    // Within the key range; says nothing about whether the minute exists.
    bool IsValidMinute(std::uint32_t key) const;
    std::uint32_t GetFirstKey() const { return m_firstKey; }
    std::uint32_t GetLastKey() const { return m_lastKey; }
    // The number of keys a scan of the key range visits; 0 for an empty range.
    int GetKeyCount() const;
    void SetLimitA(std::uint32_t key) { m_firstKey = key; }
    void SetLimitB(std::uint32_t key) { m_lastKey = key; }

    int GetCount() const { return int(m_entries.size()); }
    // The first entry's begin and the last entry's end; invalid for an empty table.
    CTimeValue GetStartTime() const;
    CTimeValue GetEndTime() const;
    // A fresh entry for an index outside the table.
    CTimeIndexEntry CopyEntry(int index) const;

    // The first and last minute keys of a recorder data tree: the smallest and the largest two-digit
    // folder on each of the four levels. False when a level on either path has none.
    static bool FormatHourKey(const std::string& dataDirectory, std::uint32_t& firstKey,
                              std::uint32_t& lastKey);

private:
    bool WriteEntries(const std::string& directory, const std::vector<CTimeIndexEntry>& entries) const;
    void ReportRanges() const;

    IVdb* m_vdb;
    ITimeController* m_timeController;
    std::uint32_t m_firstKey = 0;
    std::uint32_t m_lastKey = 0;
    std::vector<CTimeIndexEntry> m_entries;
    std::string m_readFailure;
};
