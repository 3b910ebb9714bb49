#pragma once

#include "core/time_value.h"

// What the shell asks of the channel kinds beyond the channel base; a channel of the kind
// implements the interface and is found through it.

// The static-graph channel: all values of its sources over a range, loaded at once.
class IStaticGraphChannel
{
public:
    virtual bool IsRangeLoaded() const = 0;
    // False when nothing could be loaded.
    virtual bool LoadRange(CTimeValue start, CTimeValue end) = 0;
    // Forgets the loaded range, and with it every page's mark of an open graph window.
    virtual void ClearPages() = 0;
    // Forgets the loaded range.
    virtual void ClearCurrent() = 0;

protected:
    ~IStaticGraphChannel() = default;
};
