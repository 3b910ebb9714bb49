#pragma once

#include <string>

class CChAudio;
class CChannel;
class CEvent;
class IChildFrame;

// What the channels need of the main frame: child frames for their data windows, the two panes and
// the audio bar. The main window implements it and makes itself the target; without one no window
// opens and the main view counts as one column.
class IChannelWindows
{
public:
    // A frame bound to the channel, holding a new data window of the view-class row; null when the
    // window cannot be made.
    virtual IChildFrame* CreateDataWindowFrame(CChannel* channel, int viewKind) = 0;
    // The main view shows two columns and the right one (pane 1) is active.
    virtual bool IsRightPaneActive() const = 0;
    // The first column's width while the main view shows two columns; 0 while it shows one.
    virtual int GetSplitWidth() const = 0;
    // Splits a one-column main view with the first column that wide; nothing otherwise.
    virtual void SplitAt(int width) = 0;
    // The audio bar shows the audio channel's sources from now on.
    virtual void RebuildAudioBar(CChAudio* channel) = 0;
    // An event of an audio channel, for the main frame's audio bar.
    virtual void PassAudioEvent(CEvent* event) = 0;
    // An audio channel's decoding error, from any thread; the caller does not wait for it to be
    // handled and keeps its text.
    virtual void ReportAudioError(const std::string& text) = 0;

protected:
    ~IChannelWindows() = default;
};

void SetChannelWindows(IChannelWindows* windows);
IChannelWindows* GetChannelWindows();
