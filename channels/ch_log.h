#pragma once

#include "channels/channel.h"

#include <QLocale>
#include <string>

// The logging channel: writes the playback report "report.txt" into the open VDB's directory, a
// header of its sources and, at each command of a play to file, a line of every source's last value.
class CChLog : public CChannel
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
    const std::string& GetFileError() const { return m_fileError; }

private:
    void WriteHeader(CTimeValue time);
    void AppendLine(CTimeValue time);
    void WritePending(CTimeValue time);
    void ForgetValues();
    std::string ValueText(const CESrc& source) const;
    void FileFailed(CTimeValue time);

    QLocale m_locale = QLocale::c();
    char m_decimalPoint = '.';
    char m_separator = ',';
    bool m_useLocale = true;
    std::string m_reportPath;
    bool m_separated = false;
    std::string m_pending;
    std::string m_fileError;
};
