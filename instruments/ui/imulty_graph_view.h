#pragma once

class IGraphTrace;

// What the shell needs of a multi-trace graph window beyond IGraphView.
class IMultyGraphView
{
public:
    // The key of the trace selected in the window.
    virtual int GetCurrentTraceKey() const = 0;
    // Null when no trace has the key.
    virtual IGraphTrace* FindTrace(int key) = 0;
    // Takes the trace's range as the window's axis.
    virtual void SetAxisFromTrace(IGraphTrace* trace) = 0;

protected:
    ~IMultyGraphView() = default;
};
