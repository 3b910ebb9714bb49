#pragma once

// One trace of a multi-trace graph window, as the shell's "Y-axis Range..." edits it.
class IGraphTrace
{
public:
    // The first (lower) end of the trace's value range, shown as "Low (small)".
    virtual double GetMax() const = 0;
    // The second (upper) end, shown as "High (large)".
    virtual double GetMin() const = 0;
    // A linear scale from the two ends.
    virtual void SetScale(double low, double high) = 0;

protected:
    ~IGraphTrace() = default;
};
