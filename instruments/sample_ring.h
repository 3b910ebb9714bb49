#pragma once

#include "core/time_value.h"
#include "instruments/graph_samples.h"

#include <algorithm>
#include <memory>

// What CSampleRing::FindByTime tells of a time.
enum SampleSearch : int
{
    SEARCH_EMPTY = 0,        // the ring holds nothing
    SEARCH_NOT_AFTER = 1,    // the time is not after the oldest sample
    SEARCH_AFTER_NEWEST = 2, // the time is after the newest sample
    SEARCH_EQUAL = 3,        // the slot's sample has the time
    SEARCH_BEFORE = 4,       // the slot holds the last sample before the time
};

// A ring of samples in non-decreasing time order over an array of slots that it owns: the contents
// run from the oldest slot forward, wrapping at the array's end, to the slot before the write slot.
// A full ring has its write index at its oldest index. A sample is inserted by time: one with the
// newest time replaces it, an older one cuts away everything from its time on.
template <class Sample> class CSampleRing
{
public:
    CSampleRing() = default;
    CSampleRing(CSampleRing&&) noexcept = default;
    CSampleRing& operator=(CSampleRing&&) noexcept = default;

    // Every sample is lost. A capacity of 0 or less leaves the ring without slots: it takes nothing.
    void Init(int capacity, int growStep, int maximum, bool overwrite)
    {
        m_maximum = maximum;
        m_slots.reset();
        m_capacity = 0;
        if (capacity > 0) {
            m_slots = std::make_unique<Sample[]>(std::size_t(capacity));
            m_capacity = capacity;
        }
        Clear();
        m_growStep = growStep;
        m_overwrite = overwrite;
    }

    // The slots stay.
    void Clear()
    {
        m_count = 0;
        m_oldest = 0;
        m_write = 0;
    }

    bool IsEmpty() const { return m_count == 0; }
    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }

    // The i-th sample from the oldest (i = 0 the oldest), or from the newest; i lies in 0 .. count - 1.
    const Sample* GetAt(int i, bool fromOldest) const
    {
        const int slot = fromOldest ? m_oldest + i : m_write - 1 - i;
        return &m_slots[std::size_t(Wrap(slot))];
    }
    Sample* GetAt(int i, bool fromOldest)
    {
        return const_cast<Sample*>(static_cast<const CSampleRing&>(*this).GetAt(i, fromOldest));
    }
    // The oldest sample; the empty sample when there is none.
    const Sample* Front() const { return m_count == 0 ? &m_empty : &m_slots[std::size_t(m_oldest)]; }
    const Sample* Slot(int slot) const { return &m_slots[std::size_t(slot)]; }
    int GetOldestIndex() const { return m_oldest; }
    int GetWriteIndex() const { return m_write; }

    SampleSearch FindByTime(CTimeValue time, int& slot) const
    {
        if (m_count == 0) {
            return SEARCH_EMPTY;
        }
        if (m_oldest < m_write) {
            return Search(m_oldest, m_write, time, slot);
        }
        const SampleSearch upper = Search(m_oldest, m_capacity, time, slot);
        if (upper != SEARCH_AFTER_NEWEST || m_write == 0) {
            return upper;
        }
        const SampleSearch lower = Search(0, m_write, time, slot);
        if (lower == SEARCH_NOT_AFTER) {
            slot = m_capacity - 1;
            return SEARCH_BEFORE;
        }
        return lower;
    }

    // The sample's own gap flag counts only when it goes after the newest sample.
    void Add(Sample sample)
    {
        int slot = 0;
        switch (Locate(SampleTime(sample), slot)) {
        case SEARCH_NOT_AFTER:
            Clear();
            sample.gap = 0;
            break;
        case SEARCH_BEFORE:
            sample.gap = CutAfter(slot);
            break;
        case SEARCH_EMPTY:
            sample.gap = 0;
            break;
        default:
            break;
        }
        PushBack(sample);
    }

    // Removes every sample of the time or later.
    void TruncateFrom(CTimeValue time)
    {
        int slot = 0;
        switch (Locate(time, slot)) {
        case SEARCH_NOT_AFTER:
            Clear();
            break;
        case SEARCH_BEFORE:
            CutAfter(slot);
            break;
        default:
            break;
        }
    }

    // n more slots, the samples kept in order from the array's start.
    void Grow(int n)
    {
        const int capacity = m_capacity + n;
        auto grown = std::make_unique<Sample[]>(std::size_t(capacity));
        for (int i = 0; i < m_count; ++i) {
            grown[std::size_t(i)] = *GetAt(i, true);
        }
        m_slots = std::move(grown);
        m_oldest = 0;
        m_write = m_count;
        m_capacity = capacity;
    }

    bool PushBack(const Sample& sample)
    {
        if (!MakeRoom()) {
            return false;
        }
        m_slots[std::size_t(PrevIndex(m_write))] = sample;
        return true;
    }

    // Room for one more sample at the write slot: a full ring grows when it may, else drops its oldest
    // sample when it overwrites, else refuses. A ring without slots refuses.
    bool MakeRoom()
    {
        if (m_capacity <= 0) {
            return false;
        }
        if (m_count == m_capacity) {
            if (m_capacity < m_maximum && m_growStep != 0) {
                Grow(std::min(m_growStep, m_maximum - m_capacity));
            } else if (m_overwrite) {
                DropOldest();
            } else {
                return false;
            }
        }
        m_write = NextIndex(m_write);
        ++m_count;
        return true;
    }

    void DropOldest()
    {
        if (m_count > 0) {
            m_oldest = NextIndex(m_oldest);
            --m_count;
        }
    }

    int NextIndex(int i) const { return i + 1 >= m_capacity ? 0 : i + 1; }
    int PrevIndex(int i) const { return i <= 0 ? m_capacity - 1 : i - 1; }

    // Calls f on every sample from the oldest to the newest until it returns false.
    template <class F> void ForEach(F&& f) const
    {
        const int first = std::min(m_count, m_capacity - m_oldest);
        for (int i = 0; i < first; ++i) {
            if (!f(m_slots[std::size_t(m_oldest + i)])) {
                return;
            }
        }
        for (int i = 0; i < m_count - first; ++i) {
            if (!f(m_slots[std::size_t(i)])) {
                return;
            }
        }
    }

private:
    int Wrap(int slot) const
    {
        return slot >= m_capacity ? slot - m_capacity : slot < 0 ? slot + m_capacity : slot;
    }
    CTimeValue TimeAt(int slot) const { return SampleTime(m_slots[std::size_t(slot)]); }

    SampleSearch Search(int lo, int hi, CTimeValue time, int& slot) const
    {
        if (TimeAt(lo) >= time) {
            return SEARCH_NOT_AFTER;
        }
        if (TimeAt(hi - 1) < time) {
            return SEARCH_AFTER_NEWEST;
        }
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            if (time < TimeAt(mid)) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        slot = lo;
        return TimeAt(lo) == time ? SEARCH_EQUAL : SEARCH_BEFORE;
    }

    // The search of Add and TruncateFrom: an equal time at the oldest slot counts as not after the
    // oldest, one elsewhere as the slot before it.
    SampleSearch Locate(CTimeValue time, int& slot) const
    {
        const SampleSearch found = FindByTime(time, slot);
        if (found != SEARCH_EQUAL) {
            return found;
        }
        if (slot == m_oldest) {
            return SEARCH_NOT_AFTER;
        }
        slot = PrevIndex(slot);
        return SEARCH_BEFORE;
    }

    // Removes the samples after the slot; the gap flag of the first one removed.
    std::uint8_t CutAfter(int slot)
    {
        const int next = NextIndex(slot);
        const std::uint8_t gap = m_slots[std::size_t(next)].gap;
        const int kept = Wrap(next - m_oldest + m_capacity);
        m_count = kept == 0 ? m_capacity : kept;
        m_write = next;
        return gap;
    }

    Sample m_empty{};
    int m_capacity = 0;
    int m_growStep = 0;
    int m_maximum = 0;
    int m_count = 0;
    int m_oldest = 0;
    int m_write = 0;
    bool m_overwrite = false;
    std::unique_ptr<Sample[]> m_slots;
};
