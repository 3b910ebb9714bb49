#pragma once

#include "channels/channel.h"
#include "channels/text_file_params.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class IVdb;

// Why a text file gives no channel: the line at fault (0 for the file as a whole) and what is wrong.
struct TextFileFault
{
    int line = 0;
    std::string what;
};

// The text-file channel: plays the lines of a user's text file by their time stamps. The file's first
// line names the columns after the date and the time; each further line "M/D/Y<sep>h:m:s.ms<sep>
// fields..." goes to the window as a line and as one value per column.
class CChTextFile : public CChannel
{
public:
    static CChannel* Create() { return new CChTextFile(); }

    bool Initialize() override;
    void ProcessEvent(CEvent* event) override;
    // A new window starts empty: it takes the lines again when it is brought to the time.
    void AttachView(QWidget* window) override;

    // Why the file of the settings gives no channel in the VDB; nothing when it gives one.
    static std::optional<TextFileFault> FindFault(const CTextFileParams& params, const IVdb* vdb);

    // One line of the time table: lines with a time stamp first, in file order.
    struct TimeEntry
    {
        CTimeValue time;
        int line = -1;
    };

    // The entry before the first one from `start` on that is not earlier than the time; the last
    // entry when the time is at most 60 s after it; else -1.
    int FindLine(CTimeValue time, int start) const;
    int GetLastPlayed() const { return m_lastPlayed; }
    const std::vector<std::string>& GetColumnNames() const { return m_columnNames; }
    const std::vector<std::string>& GetLines() const { return m_lines; }
    const std::vector<TimeEntry>& GetTimeTable() const { return m_times; }
    int GetWidestField() const { return m_widestField; }
    // The maximum string size the channel keeps in its extra block (its second integer).
    int GetMaxStringSize() const { return m_params.second; }
    void SetMaxStringSize(int size);

private:
    // Reads the file of the settings; why it gives no channel, nothing when it gives one.
    std::optional<TextFileFault> Load(const IVdb* vdb);
    void PlayLine(int entry, int command);
    void CatchUp(CTimeValue time);
    // Whether the window shows the line's fields (a strings window) rather than the line itself.
    bool ShowsFields();
    // The fields of a line, at most `most`, the last taking the rest of it.
    std::vector<std::string> SplitFields(const std::string& line, std::size_t most = SIZE_MAX) const;

    CTextFileParams m_params;
    char m_separator = '\t';
    int m_textType = 0;
    int m_lastPlayed = -1;
    std::string m_header;
    std::vector<std::string> m_lines;
    std::vector<std::string> m_columnNames;
    std::vector<TimeEntry> m_times;
    int m_widestField = 0;
};
