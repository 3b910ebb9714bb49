#pragma once

class CEvent;
class CESrc;

// What the source tree and the event road call on a channel bound to an event source. The channel
// keeps its own list of bound sources; the tree keeps the channels of each source.
class ISourceChannel
{
public:
    // A due data event of a bound source, in normal, fast and slow playback.
    virtual void DeliverEvent(CEvent* event) = 0;
    // Any event or command; step mode hands the events of a source here directly.
    virtual void ProcessEvent(CEvent* event) = 0;
    // An event queued ahead of its time.
    virtual void PreloadEvent(CEvent* event) = 0;
    // Its window shows the last value of each source rather than a log of what came: brought to a
    // time, it takes the last value recorded before the time's minute too.
    virtual bool ShowsLastValue() { return false; }

    // The tree moves a binding from one source to another.
    virtual void AddEventSource(CESrc* source) = 0;
    virtual void RemoveEventSource(const CESrc* source) = 0;
    // A bound source is going away; the channel keeps its address as an unbound source.
    virtual void OnSourceDeleted(const CESrc* source) = 0;

protected:
    ~ISourceChannel() = default;
};
