/*
 * Exercises a ring of pointers that can be filled and emptied at both ends, grows in steps up to a
 * maximum, and when full either refuses or overwrites. Pops and peeks hand out the address of a
 * slot, null when the ring is empty, while the typed ring hands out the stored pointer itself.
 * Small integers serve as pointers, so that order can be compared as plain numbers.
 */
#include "core/ptr_ring_queue.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Pointers with recognisable values; the ring never dereferences them.
void* P(intptr_t n)
{
    return reinterpret_cast<void*>(n);
}

std::vector<intptr_t> DrainHead(CPtrRingQueue& ring)
{
    std::vector<intptr_t> out;
    // The loop tests the slot's address and not its content, so a stored P(0) is drained like any
    // other entry.
    while (void** slot = ring.PopHead()) {
        out.push_back(reinterpret_cast<intptr_t>(*slot));
    }
    return out;
}

TEST(PtrRingQueue, GrowsByItsStepUpToTheMaximumThenRefuses)
{
    // Capacity starts at 2 and grows by 2: the third push makes it 4, and the fifth would make it
    // 6 but is cut to the maximum of 5.
    CPtrRingQueue ring(2, 2, 5, false);
    EXPECT_TRUE(ring.Push(P(1)));
    EXPECT_TRUE(ring.Push(P(2)));
    EXPECT_EQ(ring.GetCapacity(), 2);
    EXPECT_TRUE(ring.Push(P(3)));
    EXPECT_EQ(ring.GetCapacity(), 4);
    EXPECT_TRUE(ring.Push(P(4)));
    EXPECT_TRUE(ring.Push(P(5)));
    EXPECT_EQ(ring.GetCapacity(), 5);
    EXPECT_FALSE(ring.Push(P(6)));
    EXPECT_FALSE(ring.PushHead(P(7)));
    EXPECT_EQ(ring.GetCount(), 5);
    EXPECT_EQ(DrainHead(ring), (std::vector<intptr_t>{1, 2, 3, 4, 5}));
}

TEST(PtrRingQueue, OverwriteDropsTheOldest)
{
    CPtrRingQueue ring(2, 0, 2, true);
    EXPECT_TRUE(ring.Push(P(1)));
    EXPECT_TRUE(ring.Push(P(2)));
    EXPECT_TRUE(ring.Push(P(3)));
    EXPECT_EQ(ring.GetCount(), 2);
    EXPECT_EQ(DrainHead(ring), (std::vector<intptr_t>{2, 3}));
}

TEST(PtrRingQueue, GrowthOfAWrappedRingKeepsTheOrder)
{
    CPtrRingQueue ring(4, 4, 100, false);
    for (intptr_t n = 1; n <= 4; ++n) {
        ring.Push(P(n));
    }
    ring.PopHead();
    ring.PopHead();
    ring.Push(P(5));
    ring.Push(P(6)); // read index 2, write index 2: wrapped and full
    // Growth must unroll the wrapped content 3, 4, 5, 6 before 7 is added; copying the slots as
    // they lie would give 5, 6, 3, 4.
    ring.Push(P(7)); // grows
    EXPECT_EQ(ring.GetCapacity(), 8);
    ring.PushHead(P(2));
    EXPECT_EQ(DrainHead(ring), (std::vector<intptr_t>{2, 3, 4, 5, 6, 7}));
}

TEST(PtrRingQueue, WrapsAroundManyTimesAtAFixedCapacity)
{
    CPtrRingQueue ring(3, 0, 3, false);
    intptr_t next = 1;
    intptr_t expected = 1;
    for (int round = 0; round < 10; ++round) {
        // The loop ends only because this ring refuses when full; an overwriting ring would accept
        // for ever. A refused number is offered again in the next round, so none is skipped.
        while (ring.Push(P(next))) {
            ++next;
        }
        ring.PushHead(P(0)); // refused: full
        ASSERT_EQ(reinterpret_cast<intptr_t>(*ring.PopHead()), expected++);
        ASSERT_EQ(reinterpret_cast<intptr_t>(*ring.PopHead()), expected++);
    }
    // Round one pushes 3 and the other nine push 2 each, 21 in all; 20 were popped.
    EXPECT_EQ(ring.GetCount(), 1);
}

TEST(PtrRingQueue, HeadAndTailEnds)
{
    CPtrRingQueue ring(2, 2, 10, false);
    ring.Push(P(1));
    ring.Push(P(2));
    ring.Push(P(3));
    ring.PushHead(P(0));
    EXPECT_EQ(reinterpret_cast<intptr_t>(*ring.PeekHead()), 0);
    EXPECT_EQ(reinterpret_cast<intptr_t>(*ring.PopTail()), 3);
    EXPECT_EQ(reinterpret_cast<intptr_t>(*ring.PopTail()), 2);
    EXPECT_EQ(DrainHead(ring), (std::vector<intptr_t>{0, 1}));
}

TEST(PtrRingQueue, EmptyRingGivesNoSlot)
{
    CPtrRingQueue ring(2, 0, 2, false);
    EXPECT_EQ(ring.PopHead(), nullptr);
    EXPECT_EQ(ring.PopTail(), nullptr);
    EXPECT_EQ(ring.PeekHead(), nullptr);
    EXPECT_EQ(ring.GetCount(), 0);
    EXPECT_TRUE(ring.IsEmpty());

    // Even with overwriting on, a ring without slots has no oldest entry to replace.
    CPtrRingQueue none(0, 0, 0, true);
    EXPECT_FALSE(none.Push(P(1)));
    CPtrRingQueue fromNothing(0, 1, 1, false);
    EXPECT_TRUE(fromNothing.Push(P(1)));
    EXPECT_FALSE(fromNothing.Push(P(2)));
}

TEST(PtrRingQueue, TypedRingHandsBackPointers)
{
    int a = 1, b = 2;
    CTypedPtrRingQueue<int> ring(1, 1, 2, false);
    ring.Push(&a);
    ring.PushHead(&b);
    EXPECT_EQ(ring.PopHead(), &b);
    EXPECT_EQ(ring.PopHead(), &a);
    EXPECT_EQ(ring.PopHead(), nullptr);
}

} // namespace
