#pragma once

#include <string>

class CEvent;

// The channel that writes the text of an export: it takes the run's START_PLAY, its events and its
// STOP_PLAY through ProcessEvent and writes its file. It takes number, date and time forms from a
// locale of its own stream only, never from the process.
class ITextExportChannel
{
public:
    virtual void ProcessEvent(CEvent* event) = 0;
    // Why the channel's file could not be created or written during the present run; empty while all
    // is well. The reading reports it once and ends the run.
    virtual std::string GetFileError() const = 0;
    // The file the present or latest run writes.
    virtual std::string GetFilePath() const = 0;
    // The minutes of the recording the reading of the present run could not read, which the file lacks;
    // the reading tells the channel before the run's STOP_PLAY. A channel that keeps no count has none.
    virtual void SetMinutesLeftOut(int /*minutes*/) {}
    virtual int GetMinutesLeftOut() const { return 0; }

protected:
    ~ITextExportChannel() = default;
};
