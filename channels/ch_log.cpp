/*
 * Writes the playback report as a table with one column per event source. START_PLAY fixes the
 * number format and separator and makes four header lines; SHOW, JUMP and STOP_PLAY each add a row
 * of the sources' last values, and FLUSH only has the gathered text written. Header and rows walk
 * GetEvents() in the same order, which keeps each value under its own heading. The choice between
 * separated and fixed-width layout is read anew for each row, so it must not change during a run.
 */
#include "channels/ch_log.h"

#include "channels/channels_list.h"
#include "core/event_types.h"
#include "core/format_typed_value.h"
#include "core/ivdb.h"
#include "core/text_utils.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "platform/codepage.h"

#include <algorithm>

namespace {

constexpr const char* kReportName = "report.txt";
constexpr const char* kNoValue = "********************";
constexpr std::int64_t kMillisecondsPerSecond = 1000;
// A play to file writes what it has once a minute of the recording.
constexpr std::int64_t kFlushMilliseconds = 60000;

// The number format of the locale: its decimal point, or '.' when it is not one byte.
char DecimalPoint(const QLocale& locale)
{
    const std::string point = ToCp1252(locale.decimalPoint());
    return point.size() == 1 ? point[0] : '.';
}

} // namespace

bool CChLog::Initialize()
{
    if (const IVdb* vdb = GetList() ? GetList()->GetVdb() : nullptr) {
        m_reportPath = vdb->GetDirectoryPath() + kReportName;
    }
    return true;
}

ReportSettings CChLog::GetReportSettings() const
{
    // The step is given in whole seconds: an interval of 1500 ms comes back as 1.
    return {m_reportPath, m_useLocale, int(m_reportInterval.Milliseconds() / kMillisecondsPerSecond),
            m_separated ? 1 : 0};
}

void CChLog::SetReportSettings(const ReportSettings& settings)
{
    m_reportPath = settings.fileName;
    m_useLocale = settings.useLocale;
    m_separated = settings.reportMode == 1;
    // The flush interval goes back to one minute here, whatever SetIntervals set before.
    SetIntervals(CTimeValue::FromMilliseconds(std::int64_t(settings.stepSeconds) * kMillisecondsPerSecond),
                 CTimeValue::FromMilliseconds(kFlushMilliseconds));
}

void CChLog::ProcessEvent(CEvent* event)
{
    switch (event->command) {
    case START_PLAY:
        // The start's row comes with the values held there, as the rows of the other report times.
        m_pending.StartRun();
        WriteHeader();
        m_pending.ForgetValues(GetEvents());
        break;
    case SHOW:
        AppendLine(event->time);
        break;
    case JUMP:
        // The row is added before Write so that it is written along with the rest.
        AppendLine(event->time);
        m_pending.Write(GetList());
        m_pending.ForgetValues(GetEvents());
        break;
    case STOP_PLAY:
        AppendLine(event->time);
        m_pending.Finish(GetList());
        m_pending.ForgetValues(GetEvents());
        break;
    case FLUSH:
        m_pending.Write(GetList());
        break;
    default:
        break;
    }
}

void CChLog::WriteHeader()
{
    m_locale = m_useLocale ? QLocale() : QLocale::c();
    m_decimalPoint = DecimalPoint(m_locale);
    // A decimal comma would split a number in a comma-separated row, so such a locale gets ";"
    // between the columns: 3.5 then stands as "3,500000" between semicolons.
    m_separator = m_decimalPoint == '.' ? ',' : ';';
    const IEventTypes* types = GetList() ? GetList()->GetEventTypes() : nullptr;
    const std::string column = m_separated ? std::string(1, m_separator) : std::string{' ', m_separator, ' '};
    // From the top, the lines hold the type's description and the names of the index, sub and main
    // source. In the fixed layout each begins with eight characters, the room a time such as
    // 14:07:09 takes.
    std::string lines[4] = {m_separated ? "TIME" : "TIME    ", "", "", ""};
    if (!m_separated) {
        lines[1] = lines[2] = lines[3] = "        ";
    }
    for (const CESrc* source : GetEvents()) {
        const CISrc* index = source->GetParent();
        const CSSrc* sub = index ? index->GetParent() : nullptr;
        const CMSrc* main = sub ? sub->GetParent() : nullptr;
        const char* description = types ? types->GetDescription(source->GetEventType()) : nullptr;
        const std::string texts[4] = {description ? description : "", index ? index->GetName() : "",
                                      sub ? sub->GetName() : "", main ? main->GetName() : ""};
        for (int i = 0; i < 4; ++i) {
            // The format pads a short heading with blanks and cuts a long one, so that each takes
            // exactly 20 bytes.
            lines[i] += column + (m_separated ? texts[i] : StringFormat("%-20.20s", texts[i].c_str()));
        }
    }
    m_pending.Create(m_reportPath, lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n",
                     GetList());
}

// Makes one cell of a row. A fixed-width cell follows the source's own format and is set right in
// 20 characters; a separated one holds the plain value, such as 1 or 0 for a logical one.
std::string CChLog::ValueText(const CESrc& source) const
{
    const CEvent* last = source.GetLastEvent();
    const void* value = last ? last->GetValue() : nullptr;
    const IEventTypes* types = GetList() ? GetList()->GetEventTypes() : nullptr;
    const int kind = types ? types->GetRecordIntB(source.GetEventType()) : 0;
    // The test relies on the kinds from VALUE_INT to VALUE_CHR being one run of numbers; a source
    // of a kind outside it gets an empty text.
    if (kind < VALUE_INT || kind > VALUE_CHR) {
        return {};
    }
    std::string text;
    if (!m_separated) {
        if (!value) {
            return kNoValue;
        }
        text = StringFormat("%20s", FormatTypedValue(TypedValueFormat::Of(*types, source.GetEventType()),
                                                     value, false, source.GetFormat())
                                        .c_str());
    } else if (!value) {
        // AppendLine puts the separator in any case, so an empty cell keeps the later columns in
        // their places.
        return {};
    } else if (kind == VALUE_INT) {
        text = StringFormat("%d", last->GetInt());
    } else if (kind == VALUE_DBL) {
        text = StringFormat("%f", last->GetDouble());
    } else if (kind == VALUE_LOG) {
        text = *static_cast<const unsigned char*>(value) ? "1" : "0";
    } else {
        text = std::string(1, *static_cast<const char*>(value));
    }
    // Only doubles are changed, since a character value may itself be a '.'.
    if (kind == VALUE_DBL) {
        std::replace(text.begin(), text.end(), '.', m_decimalPoint);
    }
    return text;
}

void CChLog::AppendLine(CTimeValue time)
{
    const std::string column = m_separated ? std::string(1, m_separator) : std::string{' ', m_separator, ' '};
    std::string line = time.Format(CTimeValue::kHms);
    for (const CESrc* source : GetEvents()) {
        line += column + ValueText(*source);
    }
    m_pending.Add(line + "\n");
}
