#pragma once

#include "core/time_value.h"

// What the shell needs of a graph window (the multi-trace graph window is one too).
class IGraphView
{
public:
    // Sets the time axis; nothing happens when all four equal the stored ones, else the graph is
    // laid out again and redrawn.
    virtual void IsInRange(CTimeValue visibleStart, CTimeValue visibleEnd, CTimeValue firstMajorTick,
                           CTimeValue majorStep) = 0;
    // The stored ends of the window's value range.
    virtual double& MinRef() = 0;
    virtual double& MaxRef() = 0;
    // Sets the value range to [low, high] when it differs from the stored one.
    virtual void ExtendRange(double low, double high) = 0;
    // Clears the sample buffer of the value kind in use.
    virtual void ClearTraceBuffer() = 0;
    // The sample-buffer size; setting it resizes the buffer and redraws.
    virtual int GetCurrentSource() const = 0;
    virtual void SetCurrentSource(int size) = 0;

protected:
    ~IGraphView() = default;
};
