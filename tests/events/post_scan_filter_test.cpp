/*
 * Checks which stored selection acts on an event passed to a CPostScanFilter. Each test adds
 * selections, puts events on the fixture's queue and calls Apply. The recording actions keep the
 * events they are handed, so the order of the Add calls and the effect of Remove show in what
 * first and second have seen.
 */
#include "events/post_scan_filter.h"

#include "events/event_queue.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct RecordingAction : IPostScanFilterAction
{
    void Process(CEventQueue&, CEvent* event) override { seen.push_back(event); }
    std::vector<CEvent*> seen;
};

CPostScanFilterRecord Selection(int main, int sub, IPostScanFilterAction* action)
{
    CPostScanFilterRecord record;
    record.values = {main, sub, 0, 0};
    // The values serve as their own mask, so a 0 leaves that component open: Selection(5, 0)
    // accepts main 5 with sub 2.
    record.mask = {main, sub, 0, 0};
    record.action = action;
    return record;
}

class PostScanFilter : public testing::Test
{
protected:
    CEvent* Event(int main, int sub, int index, int type)
    {
        CEvent* event = queue.AddTail(CEvent::CEventCommand(CTimeValue::Zero(), UPDATE));
        event->address = {main, sub, index, type};
        return event;
    }

    CEventQueue queue{true};
    CPostScanFilter filter;
    RecordingAction first, second;
};

TEST_F(PostScanFilter, WithoutSelectionsEveryEventPasses)
{
    CEvent* event = Event(5, 2, 0, 0);
    filter.Apply(queue, event);
    EXPECT_EQ(queue.GetCount(), 1);
}

TEST_F(PostScanFilter, MaskedComponentsMustMatch)
{
    filter.Add(Selection(5, 2, &first));
    CEvent* match = Event(5, 2, 17, 42);
    // Tells a whole comparison from a bitwise one: 3 & 2 is 2, so a bitwise mask would accept sub
    // 3.
    CEvent* other = Event(5, 3, 0, 0);
    filter.Apply(queue, match);
    filter.Apply(queue, other);
    EXPECT_EQ(first.seen, std::vector<CEvent*>{match});
}

TEST_F(PostScanFilter, OnlyTheFirstMatchingSelectionActs)
{
    filter.Add(Selection(5, 0, &first));
    filter.Add(Selection(5, 2, &second));
    filter.Add(Selection(5, 2, &second));
    CEvent* event = Event(5, 2, 0, 0);
    CEvent* later = Event(6, 2, 0, 0);
    filter.Apply(queue, event);
    filter.Apply(queue, later);
    EXPECT_EQ(first.seen, std::vector<CEvent*>{event});
    EXPECT_TRUE(second.seen.empty());
}

TEST_F(PostScanFilter, AnAllZeroMaskMatchesEverything)
{
    CPostScanFilterRecord record;
    // The mask keeps its default, so these values do not stop an event of four 7s.
    record.values = {1, 1, 1, 1};
    record.action = &first;
    filter.Add(record);
    filter.Add(Selection(7, 7, &second));
    CEvent* event = Event(7, 7, 7, 7);
    filter.Apply(queue, event);
    EXPECT_EQ(first.seen.size(), 1u);
    EXPECT_TRUE(second.seen.empty());
}

TEST_F(PostScanFilter, RemovingAnActionsSelectionsLetsTheNextMatchAct)
{
    filter.Add(Selection(5, 2, &first));
    filter.Add(Selection(5, 0, &second));
    // Two selections of first stand around the one of second, so a single Remove has to take both.
    filter.Add(Selection(6, 0, &first));
    filter.Remove(&first);
    EXPECT_EQ(filter.GetCount(), 1u);
    CEvent* event = Event(5, 2, 0, 0);
    CEvent* other = Event(6, 1, 0, 0);
    filter.Apply(queue, event);
    filter.Apply(queue, other);
    EXPECT_TRUE(first.seen.empty());
    EXPECT_EQ(second.seen, std::vector<CEvent*>{event});
    // Removing an action that has no selections left changes nothing.
    filter.Remove(&first);
    EXPECT_EQ(filter.GetCount(), 1u);
}

} // namespace
