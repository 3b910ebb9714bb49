/*
 * Keeps one merged entry per MMSI and turns the entries into the text of the table window. A
 * message goes through Update, which merges it, formats its row once and then drops entries by
 * their age against that message. FormatTableLines only joins the stored rows, so a row is as
 * fresh as the last Update of its vessel.
 */
#include "modules/ais/ais_target_table.h"

#include "core/text_utils.h"

#include <algorithm>
#include <cstring>

const AIS_MESSAGE_DATA& CAisTargetTable::Update(const AIS_MESSAGE_DATA& record, std::string_view indexName)
{
    Entry& entry = m_entries[record.Mmsi()];
    entry.data.Merge(record);
    // A name already merged from messages wins over the index name. A 25-character index name is
    // cut to 20, and the terminator goes to name[20].
    if (entry.data.name[0] == '\0' && !indexName.empty()) {
        const std::size_t length = std::min(indexName.size(), kIndexNameLength);
        std::memcpy(entry.data.name, indexName.data(), length);
        entry.data.name[length] = '\0';
    }
    entry.row = entry.data.FormatText(1);
    const CTimeValue newest = entry.data.time;
    const CTimeValue keep = CTimeValue::FromMilliseconds(kKeepMilliseconds);
    // With newest at 100 s, an entry heard at 40 s stays, while one at 39 s or 101 s goes. The
    // entry just updated has heard equal to newest, so it survives and the returned reference
    // stays valid.
    std::erase_if(m_entries, [&](const auto& item) {
        const CTimeValue heard = item.second.data.time;
        return heard > newest || heard + keep < newest;
    });
    return entry.data;
}

const AIS_MESSAGE_DATA* CAisTargetTable::Find(std::int32_t mmsi) const
{
    const auto it = m_entries.find(mmsi);
    return it == m_entries.end() ? nullptr : &it->second.data;
}

const AIS_MESSAGE_DATA* CAisTargetTable::FindOwnVessel() const
{
    for (const auto& [mmsi, entry] : m_entries) {
        if (entry.data.marker == 'O') {
            return &entry.data;
        }
    }
    return nullptr;
}

std::vector<std::string> CAisTargetTable::FormatTableLines() const
{
    std::vector<std::string> lines;
    lines.reserve(std::size_t(kOtherRowLimit) + 8);
    lines.push_back(StringFormat("%d", int(m_entries.size())));
    lines.push_back(FormatAisTableHeader(5));
    for (const auto& [mmsi, entry] : m_entries) {
        if (entry.data.marker == 'O') {
            lines.push_back(entry.row);
        }
    }
    int others = 0;
    for (const auto& [mmsi, entry] : m_entries) {
        if (others == kOtherRowLimit) {
            break;
        }
        if (entry.data.marker != 'O') {
            lines.push_back(entry.row);
            ++others;
        }
    }
    lines.insert(lines.end(), 2, "     ");
    return lines;
}
