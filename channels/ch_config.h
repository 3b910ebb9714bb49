#pragma once

#include "channels/channel.h"

// The configuration-number channel: compares the recorder's configuration number with the open
// VDB's and shows the outcome in the main frame's status bar, never in a window.
class CChConfig : public CChannel
{
public:
    static CChannel* Create() { return new CChConfig(); }

    bool Initialize() override;
    void ProcessEvent(CEvent* event) override;

private:
    int m_configType = 0;
};
