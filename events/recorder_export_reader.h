#pragma once

#include "platform/flex_input.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CDispatcher;
class IVdb;

// The scanner's input of a recorder export description, with the comments it passed: each counts as
// a line.
class CRecorderExportInput : public CFlexInput
{
public:
    using CFlexInput::CFlexInput;

    int comments = 0;
};

// One read of the recorder's export description "vdrexport.txt": it identifies the recording, numbers
// the recorder's configurations and names its channels and sub-channels. Of several configuration
// blocks the one with the greatest number counts. A file read whole names the main and sub sources of
// the dispatcher and gives the VDB the recording's file identifier, vessel identifier and
// configuration number; a file with a fault changes nothing.
class CRecorderExportReader
{
public:
    CRecorderExportReader(CDispatcher& dispatcher, IVdb* vdb);

    // False without a message when the file cannot be opened. A syntax error is shown with its line
    // (and the configuration it lies in) and the file's path, unless it lies in a configuration that
    // is not taken.
    bool Read(const std::string& path);
    // The same over text in memory.
    bool ReadText(std::string_view text);

    void NextLine() { ++m_lineEnds; }
    void SetFileId(const char* id);
    void SetVesselId(const char* id);
    void BeginConfig(std::int32_t number);
    void BeginChannel(std::int32_t number, const char* name);
    void SetSub(std::int32_t number, const char* name);
    void SyntaxError() { m_failed = true; }

    // The line the read stopped at.
    int GetLine() const { return 1 + m_lineEnds + m_comments; }

private:
    bool Parse(CRecorderExportInput& input);
    void Reset();
    // The message box of a failed read; the file's path, when there is one, on the last line.
    void ShowFailure(const std::string& text) const;
    void Apply() const;

    CDispatcher& m_dispatcher;
    IVdb* m_vdb;
    std::string m_path;
    // What the lines say, applied only once the whole file has been read.
    bool m_resets = false;
    std::int32_t m_configNumber = 0; // the dispatcher's, as the lines leave it
    std::vector<std::pair<std::int32_t, std::string>> m_mainNames;
    std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::string>> m_subNames;
    std::optional<std::string> m_fileId;
    std::optional<std::string> m_vesselId;
    std::optional<std::int32_t> m_vdbNumber;
    // The reader's state.
    int m_lineEnds = 0;
    int m_comments = 0;
    std::int32_t m_lastConfig = -1;
    std::int32_t m_channel = 0;
    bool m_skipping = false;
    bool m_failed = false;
};
