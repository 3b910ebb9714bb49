#pragma once

#include "core/time_value.h"

#include <string>

// What the shell asks of the channel kinds beyond the channel base; a channel of the kind
// implements the interface and is found through it.

// The static-graph channel: all values of its sources over a range, loaded at once.
class IStaticGraphChannel
{
public:
    virtual bool IsRangeLoaded() const = 0;
    // False when nothing could be loaded.
    virtual bool LoadRange(CTimeValue start, CTimeValue end) = 0;
    // Forgets the loaded range, and with it every page's mark of an open graph window.
    virtual void ClearPages() = 0;
    // Forgets the loaded range.
    virtual void ClearCurrent() = 0;

protected:
    ~IStaticGraphChannel() = default;
};

// The logging channel's settings that play to file shows in its dialogs and takes back.
struct ReportSettings
{
    std::string fileName;
    bool useLocale = true;
    int stepSeconds = 60; // a report line every so many seconds of the recording
    int reportMode = 0;   // 0 "Human readable" (fixed-width columns), 1 "Machine parsed" (separated values)
};

class IReportSettings
{
public:
    virtual ReportSettings GetReportSettings() const = 0;
    // The report is written every stepSeconds x 1000 ms of the recording, and what it has every
    // 60000 ms.
    virtual void SetReportSettings(const ReportSettings& settings) = 0;

protected:
    ~IReportSettings() = default;
};

// What an export writes; the shell's export commands set it from their dialogs before a run.
struct ExportOptions
{
    bool filterOn = false;
    bool channelColumns = false; // main and sub source
    bool useLocale = false;
    bool splitFields = false;
    bool addDollar = false;
    bool addChecksum = false;
    bool dateTimeColumns = false;
    bool headerLine = false;
    bool timeOffsetColumn = false;
    int separatorKind = 0; // 1 ';', 2 ',', else a tab
    std::string filterText;
};

// An export channel's settings that the text exports show in their dialogs and take back.
struct ExportSettings
{
    // "#DEFAULT#" in its name makes a name from the first event source.
    std::string fileName;
    ExportOptions options;
};

class IExportSettings
{
public:
    virtual ExportSettings GetExportSettings() const = 0;
    virtual void SetExportSettings(const ExportSettings& settings) = 0;

protected:
    ~IExportSettings() = default;
};
