/*
 * Checks a ring buffer of time-stamped samples that stays in rising time order. Adding a sample
 * that isn't newer than the newest cuts away the stored samples from its time on, so playing an
 * earlier stretch again overwrites what followed. Most tests fill a ring through one helper,
 * change it, and compare its contents written out from the oldest. Slots are positions in storage
 * and differ from the order of age once the ring has wrapped, which is why some tests check slot
 * numbers as well.
 */
#include "instruments/sample_ring.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Ring = CSampleRing<GRAPH_SAMPLE_FLOAT>;

CTimeValue Ms(std::int64_t ms)
{
    return CTimeValue::FromMilliseconds(ms);
}

GRAPH_SAMPLE_FLOAT Sample(std::int64_t ms, double value, bool gap = false)
{
    return MakeSample<GRAPH_SAMPLE_FLOAT>(Ms(ms), value, gap);
}

// The contents from the oldest: "time:value" with "*" for a gap flag.
std::string Contents(const Ring& ring)
{
    std::string text;
    for (int i = 0; i < ring.GetCount(); ++i) {
        // With true the index counts from the oldest sample, with false from the newest.
        const GRAPH_SAMPLE_FLOAT& sample = *ring.GetAt(i, true);
        // The cast drops any fraction, so the samples of these tests use whole values.
        text += (text.empty() ? "" : " ") + std::to_string(sample.time) + ":" +
                std::to_string(int(sample.value)) + (sample.gap ? "*" : "");
    }
    return text;
}

// A graph window's ring: fixed capacity, the oldest sample dropped for a new one.
Ring Filled(int capacity, const std::vector<GRAPH_SAMPLE_FLOAT>& samples)
{
    Ring ring;
    // The arguments are the starting capacity, the growth step, the largest capacity and whether a
    // full ring overwrites its oldest sample. Init comes before Add, since a ring without slots
    // takes nothing.
    ring.Init(capacity, 0, capacity, true);
    for (const GRAPH_SAMPLE_FLOAT& sample : samples) {
        ring.Add(sample);
    }
    return ring;
}

TEST(SampleRing, TheRecordsArePacked)
{
    // A size is a multiple of its type's alignment, so 17 and 13 are possible only with an
    // alignment of 1; padding would make the records larger.
    EXPECT_EQ(sizeof(GRAPH_SAMPLE_FLOAT), 17u);
    EXPECT_EQ(sizeof(GRAPH_SAMPLE_INT), 13u);
    EXPECT_EQ(sizeof(GRAPH_SAMPLE_LOGIC), 10u);
    const GRAPH_SAMPLE_FLOAT empty;
    EXPECT_FALSE(SampleTime(empty).IsValid());
    // The casts make temporaries, because EXPECT_EQ takes references and a packed field may be
    // misaligned for one.
    EXPECT_EQ(double(empty.value), 0.0);
    EXPECT_EQ(int(empty.gap), 0);
}

TEST(SampleRing, AFullRingKeepsTheNewest)
{
    const Ring ring = Filled(3, {Sample(10, 1), Sample(20, 2), Sample(30, 3), Sample(40, 4), Sample(50, 5)});
    EXPECT_EQ(Contents(ring), "30:3 40:4 50:5");
    EXPECT_EQ(ring.GetCapacity(), 3);
    EXPECT_EQ(SampleTime(*ring.GetAt(0, false)), Ms(50));
    EXPECT_EQ(SampleTime(*ring.Front()), Ms(30));
}

// What Add does with a sample, by where its time falls; the caller's gap flag counts only after the
// newest sample.
TEST(SampleRing, AddPlacesBySearch)
{
    const std::vector<GRAPH_SAMPLE_FLOAT> stored = {Sample(10, 1), Sample(20, 2, true), Sample(30, 3)};
    struct Case
    {
        const char* what;
        GRAPH_SAMPLE_FLOAT sample;
        const char* contents;
    };
    // A sample that cuts takes the gap flag of the first sample it removes, not its own: 15
    // removes 20 and 30 and inherits the gap of 20, while 25 removes only 30, which has none. Once
    // the ring has been emptied, the new sample is the first and loses its flag, even when the
    // caller set it.
    const Case cases[] = {
        {"after the newest, with its gap", Sample(40, 4, true), "10:1 20:2* 30:3 40:4*"},
        {"the newest's time replaces it", Sample(30, 9), "10:1 20:2* 30:9"},
        {"an older time cuts from there", Sample(25, 9), "10:1 20:2* 25:9"},
        {"the first cut sample's gap survives", Sample(15, 9), "10:1 15:9*"},
        {"a middle sample's time replaces it and what follows", Sample(20, 9), "10:1 20:9*"},
        {"not after the oldest empties the ring", Sample(10, 9, true), "10:9"},
        {"before the oldest empties the ring", Sample(5, 9, true), "5:9"},
    };
    for (const Case& c : cases) {
        Ring ring = Filled(5, stored);
        ring.Add(c.sample);
        EXPECT_EQ(Contents(ring), c.contents) << c.what;
    }
    Ring empty = Filled(5, {});
    empty.Add(Sample(7, 7, true));
    EXPECT_EQ(Contents(empty), "7:7") << "the first sample never has a gap";
}

TEST(SampleRing, FindByTimeTellsWhereATimeFalls)
{
    const Ring ring = Filled(5, {Sample(10, 1), Sample(20, 2), Sample(30, 3), Sample(40, 4)});
    struct Case
    {
        std::int64_t time;
        SampleSearch result;
        int slot;
    };
    // The oldest sample's own time counts as not after, not as equal. For a time between two
    // samples the slot is that of the earlier one: 25 gives slot 1, which holds 20. A slot of -1
    // in this table means that the slot isn't checked.
    const Case cases[] = {
        {5, SEARCH_NOT_AFTER, -1},     {10, SEARCH_NOT_AFTER, -1}, {20, SEARCH_EQUAL, 1},
        {25, SEARCH_BEFORE, 1},        {40, SEARCH_EQUAL, 3},      {39, SEARCH_BEFORE, 2},
        {41, SEARCH_AFTER_NEWEST, -1},
    };
    for (const Case& c : cases) {
        int slot = -1;
        EXPECT_EQ(ring.FindByTime(Ms(c.time), slot), c.result) << c.time;
        if (c.slot >= 0) {
            EXPECT_EQ(slot, c.slot) << c.time;
        }
    }
    int slot = -1;
    EXPECT_EQ(Filled(3, {}).FindByTime(Ms(1), slot), SEARCH_EMPTY);
}

// Capacity 4 after five samples: slots 50, 20, 30, 40 with the oldest in slot 1.
TEST(SampleRing, AWrappedRingCutsAcrossItsEnd)
{
    Ring ring = Filled(4, {Sample(10, 1), Sample(20, 2), Sample(30, 3), Sample(40, 4), Sample(50, 5)});
    ASSERT_EQ(ring.GetOldestIndex(), 1);
    // The write index meeting the oldest index means a full ring: the next sample replaces the one
    // at 20.
    ASSERT_EQ(ring.GetWriteIndex(), 1);
    int slot = -1;
    // 45 lies between 40 in the last slot and 50 in slot 0, so the search has to look across the
    // end of the storage.
    EXPECT_EQ(ring.FindByTime(Ms(45), slot), SEARCH_BEFORE);
    EXPECT_EQ(slot, 3);
    // Not after slot 0's sample: the last slot's is the one before it, even at slot 0's time.
    EXPECT_EQ(ring.FindByTime(Ms(50), slot), SEARCH_BEFORE);
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(ring.FindByTime(Ms(35), slot), SEARCH_BEFORE);
    EXPECT_EQ(slot, 2);

    // Cuts 50 and takes its place, so the ring is full again and 60 then pushes out 20.
    ring.Add(Sample(45, 9));
    EXPECT_EQ(Contents(ring), "20:2 30:3 40:4 45:9");
    ring.Add(Sample(60, 6));
    EXPECT_EQ(Contents(ring), "30:3 40:4 45:9 60:6");
}

TEST(SampleRing, TruncateFromRemovesTheTimeAndLater)
{
    const std::vector<GRAPH_SAMPLE_FLOAT> stored = {Sample(10, 1), Sample(20, 2), Sample(30, 3)};
    // The given time is itself removed, so 30 and 25 leave the same contents, and a time at or
    // before the oldest leaves nothing.
    const std::pair<std::int64_t, const char*> cases[] = {
        {35, "10:1 20:2 30:3"}, {30, "10:1 20:2"}, {25, "10:1 20:2"}, {10, ""}, {1, ""},
    };
    for (const auto& [time, contents] : cases) {
        Ring ring = Filled(3, stored);
        ring.TruncateFrom(Ms(time));
        EXPECT_EQ(Contents(ring), contents) << time;
    }
}

TEST(SampleRing, GrowingKeepsTheOrder)
{
    // The fourth sample wraps the ring, leaving its oldest in slot 1. Growing has to move the
    // samples into order from slot 0, as new slots simply added at the end would fall between 30
    // and 40.
    Ring ring = Filled(3, {Sample(10, 1), Sample(20, 2), Sample(30, 3), Sample(40, 4)});
    ring.Grow(2);
    EXPECT_EQ(ring.GetCapacity(), 5);
    EXPECT_EQ(ring.GetOldestIndex(), 0);
    ring.Add(Sample(50, 5));
    ring.Add(Sample(60, 6));
    EXPECT_EQ(Contents(ring), "20:2 30:3 40:4 50:5 60:6");

    Ring growing;
    // Capacity goes from 2 to 4 and then to 5, as the maximum cuts the last step of 2 short. The
    // sixth sample finds no slot and is dropped.
    growing.Init(2, 2, 5, false);
    for (int i = 1; i <= 6; ++i) {
        growing.Add(Sample(10 * i, i));
    }
    EXPECT_EQ(growing.GetCapacity(), 5);
    EXPECT_EQ(Contents(growing), "10:1 20:2 30:3 40:4 50:5") << "full at its maximum without overwrite";
    EXPECT_FALSE(growing.PushBack(Sample(70, 7)));
}

TEST(SampleRing, ARingWithoutSlotsTakesNothing)
{
    Ring ring;
    // Overwriting is on, yet there is no oldest sample to replace, so Add must leave the ring as
    // it is.
    ring.Init(0, 0, 0, true);
    ring.Add(Sample(10, 1));
    EXPECT_TRUE(ring.IsEmpty());
    EXPECT_EQ(ring.GetCapacity(), 0);
    // Front can be dereferenced on an empty ring: it gives a sample whose time is not valid.
    EXPECT_FALSE(SampleTime(*ring.Front()).IsValid());

    Ring cleared = Filled(3, {Sample(10, 1), Sample(20, 2)});
    cleared.Clear();
    EXPECT_TRUE(cleared.IsEmpty());
    EXPECT_EQ(cleared.GetCapacity(), 3);
    // Nothing of the earlier times remains after Clear, so 5 is taken as a first sample although
    // 10 and 20 were stored before. The slots stay, and no new Init is needed.
    cleared.Add(Sample(5, 5));
    EXPECT_EQ(Contents(cleared), "5:5");
}

} // namespace
