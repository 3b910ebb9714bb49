#pragma once

// What the static-graph channel asks of its window, the multi-layer graph window, which registers
// itself with the channel when it is made and is forgotten when it goes.
class IStaticGraphWindow
{
public:
    // Ranges the window's layers over the channel's loaded series; false, changing nothing, when
    // there are none.
    virtual bool AutoRangeAll() = 0;

protected:
    ~IStaticGraphWindow() = default;
};
