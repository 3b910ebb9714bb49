#pragma once

#include "channels/channel.h"
#include "channels/channel_kinds.h"
#include "channels/pending_file_text.h"
#include "events/itext_export_channel.h"

#include <QLocale>
#include <string>

// The export channels: every event an export plays through them becomes one line of an export text
// file, its recorded sentence with the columns and marks its options ask for, by
// default in a "TxtExport/" folder beside the VDB's data when that is its copy in the store, else in the
// VDB's own folder.
class CChExpMsg : public CChannel, public ITextExportChannel, public IExportSettings
{
public:
    static CChannel* Create() { return new CChExpMsg(); }

    bool Initialize() override;
    void ProcessEvent(CEvent* event) override;

    ExportOptions& GetOptions() { return m_options; }
    ExportSettings GetExportSettings() const override { return {m_pattern, m_options}; }
    void SetExportSettings(const ExportSettings& settings) override
    {
        m_pattern = settings.fileName;
        m_options = settings.options;
    }
    // "#DEFAULT#" in the pattern's file name makes a name from the first event source.
    const std::string& GetFileNamePattern() const { return m_pattern; }
    void SetFileNamePattern(const std::string& pattern) { m_pattern = pattern; }
    const std::string& GetExportDirectory() const { return m_directory; }
    std::string GetFilePath() const override { return m_path; }
    // Why the export could not be written in this run; empty while all is well.
    std::string GetFileError() const override { return m_pending.GetError(); }
    void SetMinutesLeftOut(int minutes) override { m_pending.SetMinutesLeftOut(minutes); }
    int GetMinutesLeftOut() const override { return m_pending.GetMinutesLeftOut(); }

private:
    void Start();
    void WriteEvent(const CEvent& event);
    // Puts the waiting header before the first row, naming a column for each field of its event string.
    void AddDueHeader(const std::string& body);
    std::string DefaultFileName() const;
    std::string DateTimeText(CTimeValue time) const;

    ExportOptions m_options;
    std::string m_pattern;
    std::string m_path;
    std::string m_directory;
    CPendingFileText m_pending{"export"};
    // The header line, without its line end, and whether it waits for the first row.
    std::string m_header;
    bool m_headerDue = false;
    // Between START_PLAY and STOP_PLAY of an export.
    bool m_running = false;
    int m_pendingLines = 0;
    CTimeValue m_startTime;
    QLocale m_locale = QLocale::c();
    char m_separator = '\t';
};

// The checksum part of an exported sentence: empty when the text already ends in "*" and two
// hexadecimal digits of either case, else "*XX" of every byte after a leading "$" or "!".
std::string ExportChecksum(const std::string& text);
