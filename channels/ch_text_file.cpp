#include "channels/ch_text_file.h"

#include "channels/channels_list.h"
#include "core/event_types.h"
#include "core/ivdb.h"
#include "events/event.h"
#include "platform/path_containment.h"
#include "platform/text_line_reader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

constexpr int kWidestField = 30;
constexpr std::int64_t kLastLineReachMs = 60000;

// The text after the second separator; empty without two.
std::string AfterSecondSeparator(const std::string& line, char separator)
{
    const std::size_t first = line.find(separator);
    const std::size_t second = first == std::string::npos ? first : line.find(separator, first + 1);
    return second == std::string::npos ? std::string() : line.substr(second + 1);
}

// The configuration that names the file may come from the recorder's medium: the file is opened only
// inside the VDB's data directory, whether the name is relative to it or absolute.
std::optional<std::filesystem::path> FindDataFile(const std::string& name, const std::string& dataDirectory)
{
    if (dataDirectory.empty()) {
        return std::nullopt;
    }
    std::string text = name;
    std::replace(text.begin(), text.end(), '\\', '/');
    const std::filesystem::path path(text);
    if (path.is_absolute()) {
        const std::filesystem::path relative = path.lexically_normal().lexically_relative(
            std::filesystem::path(dataDirectory).lexically_normal());
        if (relative.empty() || *relative.begin() == "..") {
            return std::nullopt;
        }
        text = relative.generic_string();
    }
    return FindContainedPath(dataDirectory, text);
}

} // namespace

void CChTextFile::SetMaxStringSize(int size)
{
    m_params.second = size;
    SetExtra(m_params.Write());
}

bool CChTextFile::Initialize()
{
    if (!m_params.Read(GetExtra()) || m_params.fileName.empty()) {
        return false;
    }
    const IEventTypes* types = GetList() ? GetList()->GetEventTypes() : nullptr;
    m_textType = types ? types->FindByName("TEXT") : 0;
    m_separator = m_params.separator == 0 ? '\t' : char(m_params.separator);

    const IVdb* vdb = GetList() ? GetList()->GetVdb() : nullptr;
    const std::optional<std::filesystem::path> file =
        FindDataFile(m_params.fileName, vdb ? vdb->GetSecondDirectory() : std::string());
    if (!file) {
        return false;
    }
    CTextLineReader reader(file->string());
    if (!reader.IsOpen() || !reader.Next(m_header) ||
        std::count(m_header.begin(), m_header.end(), m_separator) < 2) {
        return false;
    }
    for (std::string line; reader.Next(line);) {
        m_lines.push_back(line);
    }
    if (reader.GetError() != 0 || m_lines.empty()) {
        return false;
    }
    m_columnNames = SplitFields(AfterSecondSeparator(m_header, m_separator));

    // The separator is one character; a '%' is written as the pattern's own "%%".
    const std::string separator = m_separator == '%' ? "%%" : std::string(1, m_separator);
    const std::string pattern = "%d/%d/%d" + separator + "%d:%d:%d.%d";
    m_times.assign(m_lines.size(), TimeEntry());
    std::size_t stamped = 0;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
        if (std::sscanf(m_lines[i].c_str(), pattern.c_str(), &month, &day, &year, &hour, &minute, &second,
                        &millisecond) == 7) {
            m_times[stamped++] = {
                CTimeValue(year < 100 ? year + 2000 : year, month, day, hour, minute, second, millisecond),
                int(i)};
        }
        m_lines[i] = AfterSecondSeparator(m_lines[i], m_separator);
        for (const std::string& field : SplitFields(m_lines[i])) {
            m_widestField = std::min(kWidestField, std::max(m_widestField, int(field.size())));
        }
    }
    return stamped > 0;
}

std::vector<std::string> CChTextFile::SplitFields(const std::string& line, std::size_t most) const
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end;
         fields.size() + 1 < most && (end = line.find(m_separator, start)) != std::string::npos;
         start = end + 1) {
        fields.push_back(line.substr(start, end - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

int CChTextFile::FindLine(CTimeValue time, int start) const
{
    const int count = int(m_times.size());
    for (int i = std::max(start, 0); i < count; ++i) {
        if (m_times[std::size_t(i)].time >= time) {
            return i - 1;
        }
    }
    if (count == 0) {
        return -1;
    }
    const CTimeValue last = m_times.back().time;
    return (time - last).Milliseconds() <= kLastLineReachMs ? count - 1 : -1;
}

void CChTextFile::ProcessEvent(CEvent* event)
{
    switch (event->command) {
    case RESET:
    case JUMP:
    case START_PLAY:
    case STOP_PLAY:
        m_lastPlayed = -1;
        break;
    case POS: {
        const int found = FindLine(event->time, m_lastPlayed);
        if (found == -1) {
            m_lastPlayed = -1;
            break;
        }
        if (m_lastPlayed == -1) {
            m_lastPlayed = found;
        }
        for (int entry = m_lastPlayed + 1; entry <= found; ++entry) {
            PlayLine(entry, event->command);
        }
        m_lastPlayed = found;
        break;
    }
    default:
        break;
    }
}

void CChTextFile::PlayLine(int entry, int command)
{
    const TimeEntry& at = m_times[std::size_t(entry)];
    if (at.line < 0) {
        return;
    }
    const std::string& text = m_lines[std::size_t(at.line)];
    CEvent line(text.c_str());
    line.SetData(line.GetRawText());
    line.time = at.time;
    line.command = command;
    line.address = {0, 0, 0, m_textType};
    CChannel::ProcessEvent(&line);

    const std::vector<std::string> fields = SplitFields(text, m_columnNames.size());
    for (std::size_t i = 0; i < m_columnNames.size(); ++i) {
        const std::unique_ptr<CEvent> value(CEvent::CEventCommand(at.time, UPDATE));
        value->address = {0, 0, int(i), 1};
        value->SetValueString(i < fields.size() ? fields[i].c_str() : "");
        CChannel::ProcessEvent(value.get());
    }
}
