/*
 * Holds copies of preloaded events in a queue it must empty itself and, after an UPDATE, sends the
 * next one on as PREPARE. POS events go no further, and RESET empties the queue first.
 */
#include "channels/ch_picture.h"

#include "events/event.h"

#include <memory>

CChPicture::CChPicture() : m_queue(100, 100, 1000, false) {}

CChPicture::~CChPicture()
{
    while (!m_queue.IsEmpty()) {
        DeleteHead();
    }
}

void CChPicture::DeleteHead()
{
    delete m_queue.PopHead();
}

void CChPicture::PreloadEvent(CEvent* event)
{
    std::unique_ptr<CEvent> copy(event->Clone(false));
    // The queue owns the copy only if Push took it; otherwise the unique_ptr deletes it.
    if (m_queue.Push(copy.get())) {
        copy.release();
    }
}

void CChPicture::ProcessEvent(CEvent* event)
{
    switch (event->command) {
    case POS:
        return;
    case RESET:
        while (!m_queue.IsEmpty()) {
            DeleteHead();
        }
        CChannel::ProcessEvent(event);
        return;
    case UPDATE: {
        // With 10, 20 and 30 queued, an UPDATE at 10 drops the first, is passed on itself, and
        // then 20 is prepared; 30 stays.
        while (!m_queue.IsEmpty() && m_queue.PeekHead()->time <= event->time) {
            DeleteHead();
        }
        CChannel::ProcessEvent(event);
        if (!m_queue.IsEmpty()) {
            const std::unique_ptr<CEvent> next(m_queue.PopHead());
            next->command = PREPARE;
            CChannel::ProcessEvent(next.get());
        }
        return;
    }
    default:
        CChannel::ProcessEvent(event);
        return;
    }
}
