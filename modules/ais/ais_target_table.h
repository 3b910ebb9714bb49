#pragma once

#include "modules/ais/ais_message_data.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The vessels an AIS window keeps: per MMSI the newest merged data of one vessel, and only the vessels
// heard within a minute of the newest message. Entries are kept in ascending MMSI, which is the order
// of every listing.
class CAisTargetTable
{
public:
    static constexpr std::int64_t kKeepMilliseconds = 60000;
    static constexpr std::size_t kIndexNameLength = 20;
    // Rows of other vessels the table text lists at most.
    static constexpr int kOtherRowLimit = 151;

    struct Entry
    {
        AIS_MESSAGE_DATA data;
        // data.FormatText(1), made when the entry changes: the table text is rebuilt on every message.
        std::string row;
    };
    using Entries = std::map<std::int32_t, Entry>;

    // Merges the record into the entry of its MMSI, made when absent. An entry without a name takes
    // the first 20 characters of the name of the index element the message came under. Then every
    // entry heard after the record, or more than a minute before it, is removed.
    const AIS_MESSAGE_DATA& Update(const AIS_MESSAGE_DATA& record, std::string_view indexName);
    void Clear() { m_entries.clear(); }

    std::size_t GetCount() const { return m_entries.size(); }
    const Entries& GetEntries() const { return m_entries; }
    const AIS_MESSAGE_DATA* Find(std::int32_t mmsi) const;
    // The first own-vessel entry ('O'); null when there is none.
    const AIS_MESSAGE_DATA* FindOwnVessel() const;

    // The table window's text, line by line: the number of entries, the header, the rows of the own
    // vessel, at most kOtherRowLimit rows of the others, and two lines of five blanks.
    std::vector<std::string> FormatTableLines() const;

private:
    Entries m_entries;
};
