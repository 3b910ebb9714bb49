#pragma once

#include "core/time_value.h"

class CESrc;
class CEvent;

// One series of a graph window that a range reading fills: the event source it shows and where the
// values go.
class IGraphSeries
{
public:
    virtual CESrc* GetEventSource() const = 0;
    // The event's value, read by the series' value kind, with its time.
    virtual void Append(CTimeValue time, const CEvent& event) = 0;

protected:
    ~IGraphSeries() = default;
};
