#pragma once

#include "core/time_value.h"

// Keeps the open VDB's data range and drives the time ruler. The owner deletes it through this
// interface.
class ITimeController
{
public:
    virtual ~ITimeController() = default;

    // Clears the ruler's ranges and the time field; the stored data range stays.
    virtual void Reset() = 0;
    // Mode 1: a new data range; 2: a new visible interval; 3: a stretch without data; others: nothing.
    virtual void SetRange(int mode, CTimeValue begin, CTimeValue end) = 0;
};
