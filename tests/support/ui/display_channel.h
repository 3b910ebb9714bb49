#pragma once

#include "channels/channel.h"
#include "conning/ui/conning_display.h"

// A composite channel's stand-in whose private object is a display of the test's.
class DisplayChannel : public CChannel
{
public:
    explicit DisplayChannel(CConningDisplay& display) : m_display(display) {}
    void* GetPrivateObject() override { return &m_display; }

private:
    CConningDisplay& m_display;
};
