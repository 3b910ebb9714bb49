#pragma once

#include "events/ireport_channel.h"

#include <string>
#include <vector>

class CESrc;

// The export channel as the reading sees it: START_PLAY marks its sources to keep their events, each
// event handed to it becomes a line "hh:mm:ss.mmm <raw text>" of its text, STOP_PLAY ends the run.
// A file error of the test's choosing appears after the command it names (-1: never).
class FakeExportChannel : public ITextExportChannel
{
public:
    void ProcessEvent(CEvent* event) override;
    std::string GetFileError() const override { return m_failed ? fileError : std::string(); }
    std::string GetFilePath() const override { return "/exports/export.txt"; }
    void SetMinutesLeftOut(int minutes) override { minutesLeftOut = minutes; }
    int GetMinutesLeftOut() const override { return minutesLeftOut; }

    std::vector<CESrc*> sources;
    std::string fileError = "Cannot create the export file";
    int failAfter = -1;
    int minutesLeftOut = -1;
    // Every command and event received, one line each ("START_PLAY 18:00:00.000", "UPDATE ...").
    std::vector<std::string> received;
    std::string text;

private:
    bool m_failed = false;
};

// The logging channel as play-to-file drives it, writing as the report does with separated values: a
// header of the sources' event-type descriptions, then at each command a line of the time of day
// and every source's latest value. FLUSH, JUMP and STOP_PLAY move the pending lines to the written
// text.
class FakeReportChannel : public IReportChannel
{
public:
    void ProcessEvent(CEvent* event) override;
    std::string GetFileError() const override { return m_failed ? fileError : std::string(); }
    std::string GetFilePath() const override { return "/reports/report.txt"; }
    void SetMinutesLeftOut(int minutes) override { minutesLeftOut = minutes; }
    int GetMinutesLeftOut() const override { return minutesLeftOut; }
    CTimeValue GetReportInterval() const override { return reportInterval; }
    CTimeValue GetFlushInterval() const override { return flushInterval; }

    std::vector<CESrc*> sources;
    CTimeValue reportInterval = CTimeValue::FromMilliseconds(std::int64_t(60000));
    CTimeValue flushInterval = CTimeValue::FromMilliseconds(std::int64_t(60000));
    std::string fileError = "Cannot write the report file";
    int failAfter = -1;
    int minutesLeftOut = -1;
    std::vector<std::string> received;
    std::string written;

private:
    void AppendLine(const CEvent& event);
    void Forget();

    std::string m_pending;
    bool m_failed = false;
};

// "START_PLAY", "SHOW" ...: the command's name.
std::string CommandName(int command);
