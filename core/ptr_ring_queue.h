#pragma once

#include <cstdint>
#include <memory>

// A first-in-first-out ring of pointers that grows by a fixed step up to a maximum; at the maximum it
// either refuses new elements or drops the oldest, by a flag. It never owns what the pointers point to.
// Not synchronised.
class CPtrRingQueue
{
public:
    CPtrRingQueue() = default;
    CPtrRingQueue(int32_t initial, int32_t growStep, int32_t maximum, bool overwrite);
    CPtrRingQueue(const CPtrRingQueue&) = delete;
    CPtrRingQueue& operator=(const CPtrRingQueue&) = delete;

    void Init(int32_t initial, int32_t growStep, int32_t maximum, bool overwrite);
    // A new empty buffer of n slots.
    void Allocate(int32_t n);
    void FreeBuffer();

    bool IsEmpty() const { return m_count == 0; }
    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }

    // False when full at the maximum without overwriting; the caller keeps the pointer.
    bool Push(void* pointer);
    // Stores the pointer before the oldest element, so that it is the next one popped; room is made
    // as for Push.
    bool PushHead(void* pointer);
    // Slots stay valid until the queue stores into them again or grows; null on an empty queue.
    void** PeekHead();
    void** PopHead();
    void** PopTail();

    // Room for one more element at the write end; false when full at the maximum without overwriting.
    bool MakeRoom();
    void Grow(int32_t n);

    int32_t NextIndex(int32_t index) const { return index + 1 == m_capacity ? 0 : index + 1; }
    int32_t PrevIndex(int32_t index) const { return index == 0 ? m_capacity - 1 : index - 1; }

private:
    bool EnsureRoom();

    std::unique_ptr<void*[]> m_buffer;
    int32_t m_capacity = 0;
    int32_t m_growStep = 0;
    int32_t m_maximum = 0;
    int32_t m_count = 0;
    int32_t m_read = 0;
    int32_t m_write = 0;
    bool m_overwrite = false;
};

// The same ring for one pointer type.
template <class T> class CTypedPtrRingQueue : private CPtrRingQueue
{
public:
    using CPtrRingQueue::CPtrRingQueue;
    using CPtrRingQueue::GetCapacity;
    using CPtrRingQueue::GetCount;
    using CPtrRingQueue::Init;
    using CPtrRingQueue::IsEmpty;

    bool Push(T* pointer) { return CPtrRingQueue::Push(pointer); }
    bool PushHead(T* pointer) { return CPtrRingQueue::PushHead(pointer); }
    // Null on an empty queue.
    T* PeekHead() { return Read(CPtrRingQueue::PeekHead()); }
    T* PopHead() { return Read(CPtrRingQueue::PopHead()); }
    T* PopTail() { return Read(CPtrRingQueue::PopTail()); }

private:
    static T* Read(void** slot) { return slot ? static_cast<T*>(*slot) : nullptr; }
};
