/*
 * Turns the events of an export run into rows of one text file. START_PLAY fixes the path,
 * separator, locale and header for the run, an UPDATE during it adds a row if its sentence passes
 * the filter, and STOP_PLAY ends it. The text goes through m_pending, which is told to write after
 * every tenth row and to finish at the stop. When sentences are split into fields, the header
 * waits for the first row, or for the stop if no row came.
 */
#include "channels/ch_exp_msg.h"

#include "channels/channels_list.h"
#include "channels/export_places.h"
#include "core/event_types.h"
#include "core/ivdb.h"
#include "core/izennorith.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "platform/codepage.h"

#include <QDate>
#include <QTime>
#include <algorithm>

namespace {

constexpr const char* kDefaultName = "#DEFAULT#";
constexpr const char* kExportFolder = "TxtExport/";
constexpr int kFlushLines = 10;

// Takes out quotes, wildcards, colons, slashes and white space, so that a source name or filter
// text can't add a folder to the path: "GPS 1/A" becomes "GPS1A".
std::string CleanFileName(std::string name)
{
    std::erase_if(
        name, [](char c) { return std::string_view("'\"*?:/\\\t\n\r ").find(c) != std::string_view::npos; });
    return name;
}

bool IsHexDigit(char c)
{
    return std::string_view("0123456789ABCDEFabcdef").find(c) != std::string_view::npos;
}

// What the event recorded from its data position on: the sentence without the record's code, time
// and source numbers, which the export's own columns carry.
std::string Sentence(const CEvent& event)
{
    const char* data = event.GetData();
    if (!data) {
        data = event.GetRawText();
    }
    return data ? data : "";
}

} // namespace

std::string ExportChecksum(const std::string& text)
{
    const std::size_t n = text.size();
    // The length test comes first because n - 3 would wrap round on a shorter text, std::size_t
    // being unsigned.
    if (n >= 3 && text[n - 3] == '*' && IsHexDigit(text[n - 2]) && IsHexDigit(text[n - 1])) {
        return {};
    }
    unsigned sum = 0;
    // A leading "$" or "!" is skipped, so "$AB" and "AB" both give 0x41 ^ 0x42 = 0x03 and the text
    // "*03".
    for (std::size_t i = !text.empty() && (text[0] == '$' || text[0] == '!') ? 1 : 0; i < n; ++i) {
        sum ^= static_cast<unsigned char>(text[i]);
    }
    return StringFormat("*%02X", sum);
}

bool CChExpMsg::Initialize()
{
    const IVdb* vdb = GetList() ? GetList()->GetVdb() : nullptr;
    if (!vdb) {
        return true;
    }
    const IZennorith* root = GetList()->GetRoot();
    m_directory =
        DefaultExportFolder(*vdb, root ? root->GetDbStoreDirectory() : std::string()) + kExportFolder;
    m_pattern = m_directory + kDefaultName;
    return true;
}

void CChExpMsg::ProcessEvent(CEvent* event)
{
    switch (event->command) {
    case UPDATE:
        // The channel stays bound to its sources after an export: what later plays bring is no part
        // of the export's range.
        if (m_running) {
            WriteEvent(*event);
        }
        break;
    case START_PLAY:
        Start();
        m_pending.ForgetValues(GetEvents());
        break;
    case STOP_PLAY:
        m_running = false;
        m_pendingLines = 0;
        // A run without a single row still gets its waiting header, then without FIELD columns; it
        // has to be added before Finish.
        AddDueHeader({});
        m_pending.Finish(GetList());
        m_pending.ForgetValues(GetEvents());
        break;
    default:
        break;
    }
}

// Names the file after the first event source alone: its sub source's name, else its main
// source's, else UNNAMED-SRC, then the event type. An empty name counts as none.
std::string CChExpMsg::DefaultFileName() const
{
    const IEventTypes* types = GetList() ? GetList()->GetEventTypes() : nullptr;
    const CESrc* source = GetEvents().empty() ? nullptr : GetEvents().front();
    if (!source) {
        return "UNNAMED-SRC-";
    }
    const char* typeName = types ? types->GetName(source->GetEventType()) : nullptr;
    const std::string type = typeName ? typeName : "";
    const CSSrc* sub = source->GetParent() ? source->GetParent()->GetParent() : nullptr;
    const CMSrc* main = sub ? sub->GetParent() : nullptr;
    if (sub && !sub->GetName().empty()) {
        return sub->GetName() + "-" + type;
    }
    if (main && !main->GetName().empty()) {
        return main->GetName() + "-" + type;
    }
    return "UNNAMED-SRC-" + type;
}

void CChExpMsg::Start()
{
    m_running = true;
    m_pending.StartRun();
    m_pendingLines = 0;
    m_locale = m_options.useLocale ? QLocale() : QLocale::c();
    // An empty filter text would be found in every sentence and would add a bare "-" to the file
    // name, so the filter is switched off.
    if (m_options.filterText.empty()) {
        m_options.filterOn = false;
    }
    switch (m_options.separatorKind) {
    case 1:
        m_separator = ';';
        break;
    case 2:
        m_separator = ',';
        // With a comma between the columns the sentence's own commas already split it, so nothing
        // is replaced and the header needn't wait for a row.
        m_options.splitFields = false;
        break;
    default:
        m_separator = '\t';
        break;
    }
    const std::size_t marker = m_pattern.find(kDefaultName);
    // The marker stands for the whole last part of the pattern: "out/#DEFAULT#" with sub source
    // "GPS 1", type "NMEA" and filter "GGA" gives "out/GPS1-NMEA-GGA.txt".
    if (marker != std::string::npos) {
        const std::size_t slash = m_pattern.find_last_of('/');
        std::string path = slash == std::string::npos ? std::string() : m_pattern.substr(0, slash + 1);
        path += CleanFileName(DefaultFileName());
        if (m_options.filterOn) {
            path += "-" + CleanFileName(m_options.filterText);
        }
        m_path = path + ".txt";
    } else {
        m_path = m_pattern;
    }
    // Left invalid so that the first row written, not the start of play, becomes offset 0.
    m_startTime = CTimeValue::Invalid();
    m_header.clear();
    if (m_options.headerLine) {
        const char sep = m_separator;
        if (m_options.timeOffsetColumn) {
            m_header += std::string("TIME-OFFSET") + sep;
        }
        if (m_options.dateTimeColumns) {
            m_header += std::string("DATE") + sep + "TIME" + sep;
        }
        if (m_options.channelColumns) {
            m_header += std::string("CHANNEL-MAIN") + sep + "CHANNEL-SUB" + sep;
        }
        m_header += "EVENT-STRING";
    }
    // Split into fields, the event string takes as many columns as its first row shows: the header
    // waits for it.
    m_headerDue = m_options.headerLine && m_options.splitFields;
    m_pending.Create(m_path, m_header.empty() || m_headerDue ? std::string() : m_header + "\n", GetList());
}

void CChExpMsg::AddDueHeader(const std::string& body)
{
    if (!m_headerDue) {
        return;
    }
    m_headerDue = false;
    std::string header = m_header;
    // EVENT-STRING already names the first field, so counting the separators is enough: a body
    // with two of them adds FIELD-1 and FIELD-2.
    for (int field = 1; field <= std::count(body.begin(), body.end(), m_separator); ++field) {
        header += m_separator + StringFormat("FIELD-%d", field);
    }
    m_pending.Add(header + "\n");
}

std::string CChExpMsg::DateTimeText(CTimeValue time) const
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    time.GetParts(year, month, day, hour, minute, second, millisecond);
    const QDate date(year, month, day);
    const QTime clock(hour, minute, second);
    std::string text;
    if (m_options.useLocale) {
        text = ToCp1252(m_locale.toString(date, QLocale::ShortFormat)) + " " +
               ToCp1252(m_locale.toString(clock, QLocale::LongFormat).section(' ', 0, 0));
    } else {
        // The forms of "%x" and "%X" of the C locale.
        text = StringFormat("%02d/%02d/%02d %02d:%02d:%02d", month, day, year % 100, hour, minute, second);
    }
    text += ToCp1252(m_locale.decimalPoint()) + StringFormat("%03d", millisecond);
    // The space between date and time becomes the separator, which makes them the two columns DATE
    // and TIME of the header.
    std::replace(text.begin(), text.end(), ' ', m_separator);
    return text;
}

void CChExpMsg::WriteEvent(const CEvent& event)
{
    const std::string text = Sentence(event);
    // The filter looks at the recorded sentence, before a "$" is added or commas are replaced. A
    // refused event neither starts the time offset nor brings out the header.
    if (m_options.filterOn && text.find(m_options.filterText) == std::string::npos) {
        return;
    }
    std::string line;
    if (m_options.timeOffsetColumn) {
        if (!m_startTime.IsValid()) {
            m_startTime = event.time;
        }
        line += StringFormat("%u", unsigned((event.time - m_startTime).Milliseconds())) + m_separator;
    }
    if (m_options.dateTimeColumns) {
        line += DateTimeText(event.time) + m_separator;
    }
    if (m_options.channelColumns) {
        line += StringFormat("%d%c%d%c", event.address.mainSource, m_separator, event.address.subSource,
                             m_separator);
    }
    if (m_options.addDollar && !text.starts_with('$') && !text.starts_with('!')) {
        line += '$';
    }
    std::string body = text;
    if (m_options.splitFields) {
        std::replace(body.begin(), body.end(), ',', m_separator);
    }
    AddDueHeader(body);
    line += body;
    if (m_options.addChecksum) {
        // The sum is taken from the recorded text, commas included, and not from the split body.
        // An added "$" makes no difference, as ExportChecksum skips a leading one.
        line += ExportChecksum(text);
    }
    m_pending.Add(line + "\n");
    if (++m_pendingLines >= kFlushLines) {
        m_pendingLines = 0;
        m_pending.Write(GetList());
    }
}
