#pragma once

#include "channels/channel.h"
#include "channels/channel_kinds.h"
#include "channels/pending_file_text.h"
#include "events/ireport_channel.h"

#include <QLocale>
#include <string>

// The logging channel: writes the playback report "report.txt" into the open VDB's directory, a
// header of its sources and, at each command of a play to file, a line of every source's last value.
class CChLog : public CChannel, public IReportChannel, public IReportSettings
{
public:
    static CChannel* Create() { return new CChLog(); }

    bool Initialize() override;
    void ProcessEvent(CEvent* event) override;

    // Number, date and time forms of the user's locale, else the program's.
    void SetUseLocale(bool use) { m_useLocale = use; }
    // Separated values, else fixed-width columns.
    void SetSeparatedValues(bool separated) { m_separated = separated; }
    const std::string& GetReportPath() const { return m_reportPath; }
    void SetReportPath(const std::string& path) { m_reportPath = path; }
    // Why the report could not be written in this run; empty while all is well.
    std::string GetFileError() const override { return m_pending.GetError(); }
    std::string GetFilePath() const override { return m_reportPath; }
    void SetMinutesLeftOut(int minutes) override { m_pending.SetMinutesLeftOut(minutes); }
    int GetMinutesLeftOut() const override { return m_pending.GetMinutesLeftOut(); }
    // How often a play to file writes a line, and how often it writes what it has.
    CTimeValue GetReportInterval() const override { return m_reportInterval; }
    CTimeValue GetFlushInterval() const override { return m_flushInterval; }
    void SetIntervals(CTimeValue report, CTimeValue flush)
    {
        m_reportInterval = report;
        m_flushInterval = flush;
    }
    ReportSettings GetReportSettings() const override;
    void SetReportSettings(const ReportSettings& settings) override;

private:
    void WriteHeader();
    void AppendLine(CTimeValue time);
    std::string ValueText(const CESrc& source) const;

    QLocale m_locale = QLocale::c();
    char m_decimalPoint = '.';
    char m_separator = ',';
    bool m_useLocale = true;
    std::string m_reportPath;
    bool m_separated = false;
    CPendingFileText m_pending{"report"};
    CTimeValue m_reportInterval = CTimeValue::FromMilliseconds(std::int64_t(60000));
    CTimeValue m_flushInterval = CTimeValue::FromMilliseconds(std::int64_t(60000));
};
