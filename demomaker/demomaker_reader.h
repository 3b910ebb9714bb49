#pragma once

#include "demomaker/config_info.h"
#include "demomaker/disk_session.h"
#include "demomaker/range_info.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <list>
#include <optional>
#include <string>

// One read of the demo maker's "config.znr": the generated parser's actions build each block through
// it and append it to the lists when the block closes, so a syntax error keeps the blocks before it
// and drops the one being read. Values that become paths are checked where they are read: a session's
// UUID must be GUID text (else it keeps its fresh one), a TEMP that is no "DM-SESSION-<GUID>" folder
// gives way to the default work folder, a configuration without a GUID text as UUID is dropped.
class CDemoMakerReader
{
public:
    struct Target
    {
        std::list<CDiskSession>& sessions;
        std::list<CConfigInfo>& configurations;
        // A new session with its defaults (fresh UUID, present time, PATH and TEMP of that UUID).
        std::function<std::optional<CDiskSession>()> newSession;
        // The default work folder of a UUID.
        std::function<std::string(const std::string&)> workFolder;
        std::uint32_t now = 0; // the time of the "Current config" entries
    };

    explicit CDemoMakerReader(Target target) : m_target(std::move(target)) {}

    // Parses the whole file; false after a syntax error or a failed read.
    bool Read(std::FILE* file);
    // Why the last read failed: the system's cause when the file could not be read to its end, else
    // the line of the syntax error.
    std::string GetFailure() const;

    void BeginSession();
    void EndSession();
    CDiskSession& Session() { return m_session; }
    void SetSessionUuid(const char* text);
    void SetSessionMedia(char letter, std::int64_t driveType);
    void SetSessionPath(const char* text);
    void AddStoredEntry(const char* uuid);
    void AddCurrentEntry(const char* db);
    void BeginRange() { m_range = CRangeInfo(); }
    void EndRange() { m_session.ranges.push_back(m_range); }
    CRangeInfo& Range() { return m_range; }
    void SetRangePath(const char* text);
    void BeginConfiguration() { m_configuration = CConfigInfo(); }
    void EndConfiguration();
    CConfigInfo& Configuration() { return m_configuration; }
    void SyntaxError(int line) { m_line = line; }

private:
    Target m_target;
    CDiskSession m_session;
    CRangeInfo m_range;
    CConfigInfo m_configuration;
    int m_line = 0;
    std::string m_failure;
};
