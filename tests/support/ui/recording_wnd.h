#pragma once

#include "channels/ui/base_wnd.h"
#include "core/source_address.h"
#include "core/time_value.h"
#include "events/event.h"

#include <vector>

// A data window that keeps every event that reaches it: its command, its time and its address.
class RecordingWnd final : public CBaseWnd
{
public:
    struct Received
    {
        int command;
        CTimeValue time;
        CSourceAddress address;
    };

    RecordingWnd(QWidget* frame, std::vector<Received>& sink) : CBaseWnd(frame), m_sink(sink) {}
    void OnEvent(CEvent* event) override { m_sink.push_back({event->command, event->time, event->address}); }

private:
    std::vector<Received>& m_sink;
};
