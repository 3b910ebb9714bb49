#pragma once

class CChAudio;
class CEvent;

// What the main frame's audio bar shows: one strip per audio channel of the open VDB, rebuilt by
// the channel, emptied when the VDB closes, and fed the channel's events.
class IAudioBar
{
public:
    virtual void Rebuild(CChAudio* channel) = 0;
    virtual void Clear() = 0;
    virtual void OnEvent(const CEvent* event) = 0;

protected:
    ~IAudioBar() = default;
};
