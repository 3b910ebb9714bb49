#pragma once

#include <string>

// What the playback clock shows in the main window: the mode pane, the "Playback minute id" pane and
// the status bar's progress control, which follows the time of a reading of a range. The main window
// implements it and makes itself the target; without one nothing is shown.
class IPlaybackDisplay
{
public:
    // Rebuilds the mode pane from the current VDB's playback clock.
    virtual void UpdateModeIndicator() = 0;
    virtual void ShowMinutePath(const std::string& path) = 0;
    // Times are passed as milliseconds shifted right by 16 bits.
    virtual void ShowTimeProgress(int lower, int upper) = 0;
    virtual void SetTimeProgressPos(int position) = 0;
    virtual void HideTimeProgress() = 0;

protected:
    ~IPlaybackDisplay() = default;
};

void SetPlaybackDisplay(IPlaybackDisplay* display);
IPlaybackDisplay* GetPlaybackDisplay();
