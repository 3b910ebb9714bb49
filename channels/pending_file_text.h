#pragma once

#include "platform/crlf_text_file.h"

#include <memory>
#include <string>
#include <vector>

class CChannelsList;
class CESrc;

// The lines a report or an export gathers between writes to its file, and the first failure of a
// run, which goes once to the errors channel at the program's playback time: the run reads a range of
// its own, and its times are not when the failure happened. A run's file is written beside its place
// and put there only when the run finishes whole: a failed or abandoned run leaves the earlier file as
// it was and nothing of its own, not even a folder it made.
class CPendingFileText
{
public:
    // `what` names the file in the error line ("report", "export").
    explicit CPendingFileText(const char* what) : m_what(what) {}

    // A new run: no failure yet, nothing pending, no minute left out.
    void StartRun();
    void Add(const std::string& line) { m_text += line; }
    // Starts the run's file with the text given, its folder made where it is missing. Nothing is
    // written into the recorder's own tree; a failure is named with its file and its reason.
    void Create(const std::string& path, const std::string& text, CChannelsList* list);
    // Adds what is pending to the run's file; pending is empty afterwards, written or not.
    void Write(CChannelsList* list);
    // Writes what is pending and puts the run's file in its place.
    void Finish(CChannelsList* list);
    // Every source drops its kept event and collects again; pending is emptied.
    void ForgetValues(const std::vector<CESrc*>& sources);
    const std::string& GetError() const { return m_error; }
    void SetMinutesLeftOut(int minutes) { m_minutesLeftOut = minutes; }
    int GetMinutesLeftOut() const { return m_minutesLeftOut; }

private:
    // Names the run's failure, once, and abandons its file.
    void Failed(const std::string& reason, CChannelsList* list);
    void FailedWhenFileFailed(CChannelsList* list);

    const char* m_what;
    std::string m_path;
    std::unique_ptr<CCrLfTextFile> m_file;
    std::string m_text;
    std::string m_error;
    int m_minutesLeftOut = 0;
};
