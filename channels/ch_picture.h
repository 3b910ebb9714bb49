#pragma once

#include "channels/channel.h"
#include "core/ptr_ring_queue.h"

// The picture channel: keeps copies of the picture events that playback sends ahead, and hands the
// next one to its window to load while the current one is shown.
class CChPicture : public CChannel
{
public:
    CChPicture();
    ~CChPicture() override;

    static CChannel* Create() { return new CChPicture(); }

    void ProcessEvent(CEvent* event) override;
    void PreloadEvent(CEvent* event) override;

    int GetQueuedCount() const { return m_queue.GetCount(); }

private:
    void DeleteHead();

    CTypedPtrRingQueue<CEvent> m_queue;
};
