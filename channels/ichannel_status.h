#pragma once

#include <string>

// What the channel kinds show in the main frame: the error count and the status bar's vessel
// identity and configuration panes. The main window implements it and makes itself the target;
// without one nothing is shown.
class IChannelStatus
{
public:
    // The error count in the status bar, in alarm colours while unseen.
    virtual void SetErrorCount(int count, bool unseen) = 0;
    // Pane 2 of the status bar.
    virtual void SetVesselId(const std::string& text) = 0;
    // Pane 3 of the status bar and the configuration field: the recorder's configuration number
    // equals the open VDB's (normal look) or not (red text, error look).
    virtual void SetConfigMatch(bool matches) = 0;

protected:
    ~IChannelStatus() = default;
};

void SetChannelStatus(IChannelStatus* status);
IChannelStatus* GetChannelStatus();
