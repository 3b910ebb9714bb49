/*
 * Stores the elements in a circular array. m_read is the oldest element's slot, m_write the slot
 * after the newest, and m_count tells an empty ring from a full one, since both indexes are equal
 * in either case. Both pushes go through EnsureRoom, which tries a free slot, then growth, then
 * dropping the oldest.
 */
#include "core/ptr_ring_queue.h"

#include <algorithm>

CPtrRingQueue::CPtrRingQueue(int32_t initial, int32_t growStep, int32_t maximum, bool overwrite)
{
    Init(initial, growStep, maximum, overwrite);
}

void CPtrRingQueue::Init(int32_t initial, int32_t growStep, int32_t maximum, bool overwrite)
{
    m_growStep = std::max(growStep, 0);
    m_maximum = maximum;
    m_overwrite = overwrite;
    Allocate(initial);
}

void CPtrRingQueue::Allocate(int32_t n)
{
    m_capacity = std::max(n, 0);
    m_buffer = m_capacity > 0 ? std::make_unique<void*[]>(m_capacity) : nullptr;
    m_count = 0;
    m_read = 0;
    m_write = 0;
}

void CPtrRingQueue::FreeBuffer()
{
    Allocate(0);
}

bool CPtrRingQueue::Push(void* pointer)
{
    if (!MakeRoom()) {
        return false;
    }
    // MakeRoom has already moved m_write past the new slot, so that slot lies one step back.
    m_buffer[PrevIndex(m_write)] = pointer;
    return true;
}

void** CPtrRingQueue::PeekHead()
{
    return m_count == 0 ? nullptr : &m_buffer[m_read];
}

void** CPtrRingQueue::PopHead()
{
    if (m_count == 0) {
        return nullptr;
    }
    void** slot = &m_buffer[m_read];
    m_read = NextIndex(m_read);
    --m_count;
    return slot;
}

void** CPtrRingQueue::PopTail()
{
    if (m_count == 0) {
        return nullptr;
    }
    m_write = PrevIndex(m_write);
    --m_count;
    return &m_buffer[m_write];
}

bool CPtrRingQueue::PushHead(void* pointer)
{
    if (!EnsureRoom()) {
        return false;
    }
    m_read = PrevIndex(m_read);
    ++m_count;
    m_buffer[m_read] = pointer;
    return true;
}

bool CPtrRingQueue::EnsureRoom()
{
    if (m_count < m_capacity) {
        return true;
    }
    if (m_capacity < m_maximum && m_growStep > 0) {
        // With capacity 4, step 4 and maximum 6, this adds 2 slots.
        Grow(std::min(m_growStep, m_maximum - m_capacity));
        return true;
    }
    if (m_overwrite && m_count > 0) {
        // In a full ring the dropped head's slot is the one either push then fills.
        PopHead();
        return true;
    }
    return false;
}

bool CPtrRingQueue::MakeRoom()
{
    if (!EnsureRoom()) {
        return false;
    }
    m_write = NextIndex(m_write);
    ++m_count;
    return true;
}

void CPtrRingQueue::Grow(int32_t n)
{
    auto grown = std::make_unique<void*[]>(m_capacity + n);
    // Copying from the oldest on unrolls the ring. m_capacity must keep its old value until the
    // loop ends, because NextIndex wraps by it.
    for (int32_t i = 0, slot = m_read; i < m_count; ++i, slot = NextIndex(slot)) {
        grown[i] = m_buffer[slot];
    }
    m_buffer = std::move(grown);
    m_capacity += n;
    m_read = 0;
    m_write = m_count;
}
