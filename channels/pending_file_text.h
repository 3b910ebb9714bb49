#pragma once

#include <string>
#include <vector>

class CChannelsList;
class CESrc;

// The lines a report or an export gathers between writes to its file, and the first failure of a
// run, which goes once to the errors channel at the program's playback time: the run reads a range of
// its own, and its times are not when the failure happened.
class CPendingFileText
{
public:
    // `what` names the file in the error line ("report", "export").
    explicit CPendingFileText(const char* what) : m_what(what) {}

    // A new run: no failure yet, nothing pending, no minute left out.
    void StartRun();
    void Add(const std::string& line) { m_text += line; }
    // Creates (truncates) the file with the text given, its folder first where it is missing. Neither
    // this nor Write writes into the recorder's own tree; a failure is named with its file and its reason.
    void Create(const std::string& path, const std::string& text, CChannelsList* list);
    // Appends what is pending to the file; pending is empty afterwards, written or not.
    void Write(const std::string& path, CChannelsList* list);
    // Every source drops its kept event and collects again; pending is emptied.
    void ForgetValues(const std::vector<CESrc*>& sources);
    const std::string& GetError() const { return m_error; }
    void SetMinutesLeftOut(int minutes) { m_minutesLeftOut = minutes; }
    int GetMinutesLeftOut() const { return m_minutesLeftOut; }

private:
    enum PutMode
    {
        kCreate,
        kAppend,
    };
    void Put(const std::string& path, const std::string& text, PutMode mode, CChannelsList* list);
    void Failed(const std::string& path, const std::string& reason, CChannelsList* list);

    const char* m_what;
    std::string m_text;
    std::string m_error;
    int m_minutesLeftOut = 0;
};
