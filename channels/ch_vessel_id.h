#pragma once

#include "channels/channel.h"

// The vessel identity channel: the identity goes to the main frame's status bar, never to a window.
class CChVesselId : public CChannel
{
public:
    static CChannel* Create() { return new CChVesselId(); }

    bool Initialize() override;
    void ProcessEvent(CEvent* event) override;

private:
    int m_vesselType = 0;
};
