#pragma once

#include "core/iimport_dialogs.h"
#include "core/time_value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CChannel;
class CESrc;
class CMultyGraphView;
class QWidget;

// What the shell hands a dialog before it is shown and reads back after OK. Texts are Windows-1252.

// Dialog 167: the VDB chosen to open.
struct DlgDatabaseData
{
    std::string name;
    std::string description;
    std::string location;
    std::string dataLocation;
    std::string identifier;
};

// Dialog 185: copies and scans the recorder data itself; the new VDB's directory in the store and name.
struct DlgDatabaseImportData
{
    std::string location;
    std::string name;
};

// Dialog 1384: makes the copy itself; the copy's identity.
struct DlgDatabaseSaveAsData
{
    std::string location;
    std::string dataLocation;
    std::string name;
    std::string description;
    std::string identifier;
};

// Dialog 222: the data range; after OK, the folder the copy went to.
struct DlgDatabaseExportData
{
    CTimeValue dataStart;
    CTimeValue dataEnd;
    std::string target;
};

// Dialog 348: after OK, the folder the configuration went to.
struct DlgConfigVdbExportData
{
    std::string path;
};

// Dialog 192: the time chosen within the data.
struct DlgTimePosData
{
    CTimeValue dataStart;
    CTimeValue dataEnd;
    CTimeValue position;
    CTimeValue time;
};

// Dialog 193: the visible range chosen within the data.
struct DlgTimeRangeData
{
    CTimeValue dataStart;
    CTimeValue dataEnd;
    CTimeValue visibleStart;
    CTimeValue visibleEnd;
    CTimeValue rangeStart;
    CTimeValue rangeEnd;
};

// Dialog 198.
struct DlgFastModeFactorData
{
    double factor = 0.0;
};

// Dialog 197: "Time-based, with" (0) seconds, or "data source based, with active source as
// selected:" (1) a source.
struct DlgStepModeStartData
{
    int choice = 0;
    int stepSeconds = 0;
    CESrc* initialSource = nullptr;
    CESrc* selectedSource = nullptr;
};

// Dialogs 228, 253, 262 and 258: a range within bounds and a selection of event sources.
struct DlgRangeData
{
    CTimeValue boundsStart;
    CTimeValue boundsEnd;
    CTimeValue rangeStart;
    CTimeValue rangeEnd;
    std::vector<CESrc*> events;
};

// Dialog 253 "Play to file".
struct DlgReportModeStartData : DlgRangeData
{
    std::string fileName;
    bool useLocale = false;
    int stepSeconds = 0;
};

// Dialog 243 "Report formatting": the ordered sources and "Human readable" (0) or "Machine parsed" (1).
struct DlgReportModeContinueData
{
    std::vector<CESrc*> events;
    int reportMode = 0;
};

// Dialogs 262 and 258: the export channel's settings, each check box by its text. The events export
// shows every one; the unsupported-data export those up to "Replace commas in the message text".
struct DlgExportData : DlgRangeData
{
    std::string fileName;
    bool filterOn = false; // "Filter substring:"
    std::string filterText;
    bool useLocale = false;      // "Use locale settings"
    bool channelColumns = false; // "Include channel main/sub"
    int separator = 0;           // "tab", "semicolon", "comma"
    bool replaceCommas = false;  // "Replace commas in the message text"
    bool dateTime = false;       // "Include date/time"
    bool dollar = false;         // "Include NMEA '$' symbol"
    bool checksum = false;       // "Include NMEA checksum"
    bool timeOffset = false;     // "Include time offset in milliseconds"
};

// Dialog 305.
struct DlgCreateChannelData
{
    int channelType = 0;
    std::string name;
    std::vector<CESrc*> events;
};

// Dialog 306.
struct DlgDeleteChannelData
{
    std::vector<CChannel*> channels;
};

// Dialog 166 "Y-axe range": control 1036 "Low (small)", control 1039 "High (large)".
struct DlgYAxeRangeData
{
    double low = 0.0;
    double high = 0.0;
};

// Dialog 183: the caption replaces the title when not empty; control 1036 takes 5 to 1000000.
struct DlgBuffSizeData
{
    std::string caption;
    int value = 100;
};

// Dialog 221: what a graph window's legend shows: the channel's name, the names and units of the
// two axes, the colours of the trace, of data absent or stale, of the empty graph area and of the
// area above (below) a filled trace (0x00BBGGRR), whether absent data is hatched, and whether the
// trace is drawn as a filled area (the row of the area above it applies).
struct DlgGraphLegendData
{
    std::string title;
    std::string xName;
    std::string xUnit;
    std::string yName;
    std::string yUnit;
    std::uint32_t traceColor = 0;
    std::uint32_t staleColor = 0;
    std::uint32_t areaColor = 0;
    std::uint32_t plotColor = 0;
    bool hatched = false;
    bool areaRow = false;
};

// Dialog 250, modeless: the multi-layer graph window's legend, a row per source of the window's
// channel with its value at the cursor and its layer.
class ILegendDialog
{
public:
    virtual ~ILegendDialog() = default;
    virtual bool IsShown() const = 0;
    virtual void Show(bool show) = 0;
    // Each row's value from its source's has-value flag and value; with `layers` the rows' layer
    // choices too.
    virtual void UpdateValues(bool layers) = 0;
};

// Dialog 255 "Layer properties": a layer's six flags, 0 or 1.
struct DlgLayerData
{
    int border = 0;      // 1242 "Border"
    int xLabels = 0;     // 1247 "X-axis labels"
    int leftLabels = 0;  // 1245 "Left Y-axis labels"
    int rightLabels = 0; // 1246 "Right Y-axis labels"
    int xGrid = 0;       // 1244 "X-grid lines"
    int yGrid = 0;       // 1243 "Y-grid lines"
};

// Dialog 1379 "Range": the selected entry, 0 ("0.1 mile") to 8 ("40 miles").
struct DlgMapScaleData
{
    int index = 0;
};

// The program's dialogs and property sheets. Each modal one runs to its end and answers IDOK or
// IDCANCEL (platform/user_interface.h); its record is read back only after IDOK. The dialogs
// without a record do their work themselves. Set, they also answer the import's questions.
class IDialogs : public IImportDialogs
{
public:
    // Whether the program has the dialog of that number; a command whose dialog it lacks stays
    // disabled.
    virtual bool IsAvailable(int dialog) const = 0;

    virtual int Database(DlgDatabaseData& data) = 0;               // 167
    virtual int DatabaseImport(DlgDatabaseImportData& data) = 0;   // 185
    virtual int DatabaseExport(DlgDatabaseExportData& data) = 0;   // 222
    virtual int DatabaseSaveAs(DlgDatabaseSaveAsData& data) = 0;   // 1384
    virtual int ConfigVdbExport(DlgConfigVdbExportData& data) = 0; // 348
    virtual int DatabaseDelete() = 0;                              // 186
    virtual int Pages() = 0;                                       // 345
    virtual int Windows() = 0;                                     // 1380
    virtual int SourceProp() = 0;                                  // 191
    virtual int EstSource() = 0;                                   // 256
    virtual int RevList() = 0;                                     // 263
    virtual int CteateChTextMsg() = 0;                             // 260
    virtual int About() = 0;                                       // 100
    virtual int ChannelProperties(CChannel* channel) = 0;          // 187
    // Dialog 225, modeless: made hidden with the owner given; the caller keeps it.
    virtual std::unique_ptr<QWidget> CreateFind(QWidget* owner) = 0;
    virtual int TimePos(DlgTimePosData& data) = 0;                       // 192
    virtual int TimeRange(DlgTimeRangeData& data) = 0;                   // 193
    virtual int FastModeFactor(DlgFastModeFactorData& data) = 0;         // 198
    virtual int StepModeStart(DlgStepModeStartData& data) = 0;           // 197
    virtual int StaticModeStart(DlgRangeData& data) = 0;                 // 228
    virtual int ReportModeStart(DlgReportModeStartData& data) = 0;       // 253
    virtual int ReportModeContinue(DlgReportModeContinueData& data) = 0; // 243
    virtual int ExportNmea2(DlgExportData& data) = 0;                    // 262
    virtual int ExportMessage(DlgExportData& data) = 0;                  // 258
    virtual int CreateChannel(DlgCreateChannelData& data) = 0;           // 305
    virtual int DeleteChannel(DlgDeleteChannelData& data) = 0;           // 306
    virtual int YAxeRange(DlgYAxeRangeData& data) = 0;                   // 166
    virtual int BuffSize(DlgBuffSizeData& data) = 0;                     // 183
    virtual int GraphLegend(DlgGraphLegendData& data) = 0;               // 221
    // Dialog 250: made hidden, without a parent, for the window and its channel; null when the
    // program lacks it. The window keeps it.
    virtual std::unique_ptr<ILegendDialog> CreateLegendEx(CChannel* channel, CMultyGraphView* window) = 0;
    virtual int Layer(DlgLayerData& data) = 0;       // 255
    virtual int MapScale(DlgMapScaleData& data) = 0; // 1379
    // Writes a synthetic recorder data tree itself; its answer is not used.
    virtual int SimulateVdrFiles() = 0; // 199
};

// The program's dialogs; null until they are set, and then every dialog counts as cancelled.
void SetDialogs(IDialogs* dialogs);
IDialogs* GetDialogs();
// The program's dialogs are set and have the dialog of that number.
bool HasDialog(int dialog);
