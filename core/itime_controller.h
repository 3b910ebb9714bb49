#pragma once

#include "core/time_value.h"

// SetRange's modes.
enum TimeRangeMode : int
{
    TIME_RANGE_DATA = 1,    // the open VDB's recorded time
    TIME_RANGE_VISIBLE = 2, // the part of it the ruler shows
    TIME_RANGE_ZONE = 3,    // a stretch without data
};

// The root's time controller: keeps the open VDB's data range and drives the main window's time
// ruler. Without a ruler (before the main window exists) it keeps its ranges and reads invalid times.
class ITimeController
{
public:
    virtual void Reset() = 0;
    virtual void SetRange(int mode, CTimeValue begin, CTimeValue end) = 0;
    // Bit 0 of the flags also hands a POS command at that time to the channels.
    virtual void SetPosition(CTimeValue time, int flags) = 0;
    virtual CTimeValue GetPosition() const = 0;
    virtual CTimeValue GetBegin() const = 0;
    virtual CTimeValue GetEnd() const = 0;
    // The ruler's visible start + 1 ms, its visible end, its major step and its first major tick.
    virtual CTimeValue GetRulerTimeA() const = 0;
    virtual CTimeValue GetRulerTimeB() const = 0;
    virtual CTimeValue GetRulerTimeC() const = 0;
    virtual CTimeValue GetRulerTimeD() const = 0;

protected:
    ~ITimeController() = default;
};
