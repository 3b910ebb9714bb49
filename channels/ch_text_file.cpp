#include "channels/ch_text_file.h"

#include "channels/channels_list.h"
#include "core/event_types.h"
#include "core/ivdb.h"
#include "core/view_classes.h"
#include "events/event.h"
#include "platform/path_containment.h"
#include "platform/text_line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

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

// How the separator is named to the user.
std::string SeparatorName(char separator)
{
    return separator == '\t' ? "tab" : std::string("'") + separator + "'";
}

// The name as it lies below the folder: a relative name as it is, an absolute path made relative to
// the folder; nothing when it lies elsewhere.
std::optional<std::string> NameBelow(const fs::path& path, const std::string& folder)
{
    if (folder.empty()) {
        return std::nullopt;
    }
    if (!path.is_absolute()) {
        return path.generic_string();
    }
    const fs::path relative = path.lexically_normal().lexically_relative(fs::path(folder).lexically_normal());
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    return relative.generic_string();
}

// The configuration that names the file may come from the recorder's medium: the file is opened only
// inside the VDB's data directory (where a relative name lies) or its own folder, where its exports go
// when the data stays where it was recorded, and never through a symbolic link.
std::optional<fs::path> FindDataFile(const std::string& name, const IVdb* vdb, std::string& why)
{
    std::string text = name;
    std::replace(text.begin(), text.end(), '\\', '/');
    const fs::path path(text);
    const std::string data = vdb ? vdb->GetSecondDirectory() : std::string();
    const std::string own = vdb && path.is_absolute() ? vdb->GetDirectory() : std::string();
    for (const std::string& folder : {data, own}) {
        const std::optional<std::string> below = NameBelow(path, folder);
        if (!below || !IsContainedName(*below)) {
            continue;
        }
        if (std::optional<fs::path> found = FindContainedPath(folder, *below)) {
            return found;
        }
        std::error_code error;
        why = fs::exists(fs::symlink_status(fs::path(folder) / *below, error))
                  ? "the file is reached through a symbolic link, which is not followed"
                  : std::strerror(ENOENT);
        return std::nullopt;
    }
    why = "a text file is read only in the VDB's data folder " + data + " or its own folder " +
          (vdb ? vdb->GetDirectory() : std::string());
    return std::nullopt;
}

} // namespace

void CChTextFile::SetMaxStringSize(int size)
{
    m_params.second = size;
    SetExtra(m_params.Write());
}

bool CChTextFile::Initialize()
{
    if (!m_params.Read(GetExtra())) {
        return false;
    }
    const IEventTypes* types = GetList() ? GetList()->GetEventTypes() : nullptr;
    m_textType = types ? types->FindByName("TEXT") : 0;
    return !Load(GetList() ? GetList()->GetVdb() : nullptr);
}

std::optional<TextFileFault> CChTextFile::FindFault(const CTextFileParams& params, const IVdb* vdb)
{
    CChTextFile file;
    file.m_params = params;
    return file.Load(vdb);
}

std::optional<TextFileFault> CChTextFile::Load(const IVdb* vdb)
{
    if (m_params.fileName.empty()) {
        return TextFileFault{0, "no file is named"};
    }
    m_separator = m_params.separator == 0 ? '\t' : char(m_params.separator);
    std::string why;
    const std::optional<fs::path> file = FindDataFile(m_params.fileName, vdb, why);
    if (!file) {
        return TextFileFault{0, why};
    }
    CTextLineReader reader(file->string());
    if (!reader.Next(m_header)) {
        return reader.GetError() != 0 ? TextFileFault{0, std::strerror(reader.GetError())}
                                      : TextFileFault{1, "the file is empty"};
    }
    if (std::count(m_header.begin(), m_header.end(), m_separator) < 2) {
        return TextFileFault{1, "the header has fewer than two separators (" + SeparatorName(m_separator) +
                                    "): it names the date, the time and then the columns"};
    }
    for (std::string line; reader.Next(line);) {
        m_lines.push_back(line);
    }
    if (reader.GetError() != 0) {
        return TextFileFault{int(m_lines.size()) + 2, std::strerror(reader.GetError())};
    }
    if (m_lines.empty()) {
        return TextFileFault{2, "no line follows the header"};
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
        // The last column holds the rest of a line that has more fields than the header names.
        for (const std::string& field : SplitFields(m_lines[i], m_columnNames.size())) {
            m_widestField = std::min(kWidestField, std::max(m_widestField, int(field.size())));
        }
    }
    if (stamped == 0) {
        const std::string sep = SeparatorName(m_separator);
        return TextFileFault{2, "the line does not begin with a date and a time (M/D/Y, " + sep +
                                    ", h:m:s.ms, " + sep + "), nor does any line after it"};
    }
    return std::nullopt;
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
        // The window starts over with the lines.
        m_lastPlayed = -1;
        CChannel::ProcessEvent(event);
        break;
    case SHOW:
        // The window shows the lines up to the time shown: all of them after a reset, else the next ones.
        if (m_lastPlayed == -1 && event->time.IsValid()) {
            CatchUp(event->time);
        }
        for (; m_lastPlayed >= 0 && m_lastPlayed + 1 < int(m_times.size()) &&
               m_times[std::size_t(m_lastPlayed + 1)].time <= event->time;
             ++m_lastPlayed) {
            PlayLine(m_lastPlayed + 1, UPDATE_NON_SHOW);
        }
        CChannel::ProcessEvent(event);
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
        // A SHOW may have played on past the time.
        m_lastPlayed = std::max(m_lastPlayed, found);
        break;
    }
    default:
        break;
    }
}

void CChTextFile::AttachView(QWidget* window)
{
    m_lastPlayed = -1;
    CChannel::AttachView(window);
}

// As the recording's windows are brought to a time: a text window takes the lines of the time's minute
// up to it, a strings window the last line at or before it; playback goes on after them.
void CChTextFile::CatchUp(CTimeValue time)
{
    const auto past =
        std::find_if(m_times.begin(), m_times.end(), [&](const TimeEntry& at) { return at.time > time; });
    const int last = int(past - m_times.begin()) - 1;
    if (last < 0) {
        return;
    }
    const std::unique_ptr<CEvent> reset(CEvent::CEventCommand(time, RESET));
    CChannel::ProcessEvent(reset.get());
    int first = last;
    if (!ShowsFields()) {
        const CTimeValue minute =
            CTimeValue::FromMilliseconds(time.Milliseconds() - time.Milliseconds() % 60000);
        while (first > 0 && m_times[std::size_t(first - 1)].time >= minute) {
            --first;
        }
        first = m_times[std::size_t(first)].time >= minute ? first : last + 1;
    }
    for (int entry = first; entry <= last; ++entry) {
        PlayLine(entry, UPDATE_NON_SHOW);
    }
    m_lastPlayed = last;
}

void CChTextFile::PlayLine(int entry, int command)
{
    const TimeEntry& at = m_times[std::size_t(entry)];
    if (at.line < 0) {
        return;
    }
    const std::string& text = m_lines[std::size_t(at.line)];
    if (ShowsFields()) {
        const std::vector<std::string> fields = SplitFields(text, m_columnNames.size());
        for (std::size_t i = 0; i < m_columnNames.size(); ++i) {
            const std::unique_ptr<CEvent> value(CEvent::CEventCommand(at.time, command));
            value->address = {0, 0, int(i), 1};
            value->SetValueString(i < fields.size() ? fields[i].c_str() : "");
            CChannel::ProcessEvent(value.get());
        }
        return;
    }
    CEvent line(text.c_str());
    line.SetData(line.GetRawText());
    line.time = at.time;
    line.command = command;
    line.address = {0, 0, 0, m_textType};
    CChannel::ProcessEvent(&line);
}

// A text window lists the lines and a strings window their fields: each is given what it shows, so
// that a text window shows every line once.
bool CChTextFile::ShowsFields()
{
    const IViewClasses* views = GetList() ? GetList()->GetViewClasses() : nullptr;
    const int strings = views ? views->FindByKey("STRINGS") : -1;
    return strings >= 0 && GetPageState().viewKind == strings;
}
