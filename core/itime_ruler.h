#pragma once

#include "core/time_value.h"

// The main window's time ruler and the time field beside it, as the root's time controller drives
// them. The user interface implements it; `flags` bit 0 lays the ruler out, bit 1 repaints it at once.
class ITimeRuler
{
public:
    virtual void ResetRanges() = 0;
    virtual void SetDataRange(CTimeValue start, CTimeValue end, int flags) = 0;
    virtual void SetVisibleRange(CTimeValue start, CTimeValue end, int flags) = 0;
    virtual void SetPosition(CTimeValue time, int flags) = 0;
    virtual void AddZone(CTimeValue begin, CTimeValue end) = 0;
    virtual CTimeValue GetPosition() const = 0;
    virtual CTimeValue GetVisibleStart() const = 0;
    virtual CTimeValue GetVisibleEnd() const = 0;
    // The first major tick, and the major step as a duration.
    virtual CTimeValue GetSelectionStart() const = 0;
    virtual CTimeValue GetSelectionEnd() const = 0;
    // Date and time in the time field; an invalid time empties it.
    virtual void ShowTimeText(CTimeValue time) = 0;
    // White on red with the tip "Invalid config", or the field's usual look.
    virtual void SetTimeFieldErrorLook(bool error) = 0;

protected:
    ~ITimeRuler() = default;
};
