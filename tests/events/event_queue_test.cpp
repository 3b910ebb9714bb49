#include "events/event_queue.h"

#include "core/event_types.h"
#include "events/event.h"
#include "events/post_scan_filter.h"
#include "root/zennorith.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum Type
{
    kRaw = 0,
    kSentence = 1,
    kSplit = 2,
    kDropped = 3,
    kPart = 4,
    kCalibrated = 5,
    kPlain = 6
};

// Hooks that record what the loop asks of them; decode callbacks come from a table.
struct FakeHooks : IEventDecodeHooks
{
    EventDecodeFn GetHandler(int eventType) override
    {
        ++asked;
        const auto it = handlers.find(eventType);
        return it == handlers.end() ? nullptr : it->second;
    }
    void ResolveIndexName(CEvent* event) override
    {
        resolved.emplace_back(event->indexName);
        event->address.index = 100 + int(event->indexName.size());
    }
    void MapChannel(CSourceAddress& address) override
    {
        ++mapped;
        if (address.mainSource == 7) {
            address.mainSource = 8;
        }
    }
    IPostScanFilter* GetPostScanFilter() override { return filter; }
    std::uint64_t GetHandlerStamp() override { return stamp; }

    std::map<int, EventDecodeFn> handlers;
    std::uint64_t stamp = 0;
    int asked = 0;
    std::vector<std::string> resolved;
    int mapped = 0;
    IPostScanFilter* filter = nullptr;
};

std::vector<std::string> Drain(CEventQueue& queue)
{
    std::vector<std::string> out;
    CEvent* event = nullptr;
    while (queue.RemoveHead(event)) {
        out.push_back(event->indexName + "#" + std::to_string(event->address.eventType));
        delete event;
    }
    return out;
}

// Type 0: the line's first field names the next type; the event goes back to the queue.
bool DecodeRaw(CEvent* event, CEventQueue& queue)
{
    const std::string line = event->GetRawText();
    event->address.eventType = std::stoi(line.substr(0, line.find(',')));
    event->indexName = line.substr(line.find(',') + 1);
    queue.Add(event);
    return true;
}

bool DecodeSentence(CEvent* event, CEventQueue& queue)
{
    event->processed = true;
    queue.Add(event);
    return true;
}

// Emits two parts A then B and drops the parent.
bool DecodeSplit(CEvent* event, CEventQueue& queue)
{
    for (const char* name : {"A", "B"}) {
        CEvent* part = CEvent::CEventFromParent(event, true);
        part->address.eventType = kPart;
        part->indexName = name;
        queue.Add(part);
    }
    delete event;
    return true;
}

class EventQueueDecoding : public testing::Test
{
protected:
    void SetUp() override
    {
        hooks.handlers = {
            {kRaw, DecodeRaw}, {kSentence, DecodeSentence}, {kSplit, DecodeSplit}, {kDropped, DeleteEvent}};
    }

    FakeHooks hooks;
    CEventQueue queue{true, &hooks};
};

TEST_F(EventQueueDecoding, LinesComeOutDecodedInLineOrder)
{
    queue.AddLine("1,first");
    queue.AddLine("6,second");
    queue.AddLine("1,third");
    queue.Resolve();
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"first#1", "second#6", "third#1"}));
}

TEST_F(EventQueueDecoding, WhatACallbackHandsBackIsDecodedNext)
{
    queue.AddLine("2,split");
    queue.AddLine("1,after");
    queue.Resolve();
    // B was added last, so it is at the head and comes first; both come before the next line.
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"B#4", "A#4", "after#1"}));
}

// Decoded events not yet taken stay ahead of later lines, behind what was put at the head, and pass
// the next Resolve again.
TEST_F(EventQueueDecoding, WhatIsNotTakenStaysAheadOfLaterLines)
{
    queue.AddLine("1,first");
    queue.Resolve();
    queue.AddLine("6,second");
    queue.Add(new CEvent("6,front"));
    EXPECT_EQ(queue.GetCount(), 3);
    queue.Resolve();
    EXPECT_EQ(hooks.resolved, (std::vector<std::string>{"first", "front", "second"}));
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"front#6", "first#1", "second#6"}));
    EXPECT_EQ(queue.GetCount(), 0);
}

TEST_F(EventQueueDecoding, DroppedLinesLeaveNothing)
{
    queue.AddLine("3,gone");
    queue.AddLine("6,kept");
    queue.Resolve();
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"kept#6"}));
}

TEST_F(EventQueueDecoding, EveryPassResolvesTheIndexNameAndMapsTheAddress)
{
    CEvent* event = queue.AddLine("6,name");
    event->address.mainSource = 7;
    queue.Resolve();
    // Pass 1: type 0 with no index name yet; pass 2: type 6 with the name the callback gave.
    EXPECT_EQ(hooks.resolved, std::vector<std::string>{"name"});
    EXPECT_EQ(hooks.mapped, 2);
    CEvent* out = nullptr;
    ASSERT_TRUE(queue.RemoveHead(out));
    EXPECT_EQ(out->address.mainSource, 8);
    EXPECT_EQ(out->address.index, 104);
    delete out;
}

TEST_F(EventQueueDecoding, ProcessedEventsAreNeitherMappedNorDecoded)
{
    CEvent* event = queue.AddLine("1,ready");
    event->processed = true;
    event->indexName = "ready";
    queue.Resolve();
    EXPECT_TRUE(hooks.resolved.empty());
    EXPECT_EQ(hooks.mapped, 0);
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"ready#0"}));
}

// A handler is asked for once while the hooks' stamp stays; a new stamp, or none, asks again, so that
// a changed handler is used from the next Resolve on. Types the queue keeps no table for are asked
// every time.
TEST_F(EventQueueDecoding, HandlersAreAskedAgainOnlyWhenTheirStampChanges)
{
    const auto resolveLine = [&](const char* line) {
        hooks.asked = 0;
        queue.AddLine(line);
        queue.Resolve();
        return Drain(queue);
    };
    hooks.stamp = 1;
    EXPECT_EQ(resolveLine("1,first"), std::vector<std::string>{"first#1"});
    EXPECT_EQ(hooks.asked, 2);
    EXPECT_EQ(resolveLine("1,again"), std::vector<std::string>{"again#1"});
    EXPECT_EQ(hooks.asked, 0);

    hooks.handlers[kSentence] = DeleteEvent;
    hooks.stamp = 2;
    EXPECT_EQ(resolveLine("1,dropped"), std::vector<std::string>{});
    EXPECT_EQ(hooks.asked, 2);

    hooks.handlers[kSentence] = DecodeSentence;
    hooks.stamp = 0;
    EXPECT_EQ(resolveLine("1,unstamped"), std::vector<std::string>{"unstamped#1"});
    EXPECT_EQ(hooks.asked, 2);
    EXPECT_EQ(resolveLine("1,unstamped again"), std::vector<std::string>{"unstamped again#1"});
    EXPECT_EQ(hooks.asked, 2);

    hooks.stamp = 3;
    hooks.handlers[-1] = DecodeSentence;
    hooks.handlers[1 << 20] = DecodeSentence;
    for (const int type : {-1, 1 << 20}) {
        const std::string line = std::to_string(type) + ",far";
        EXPECT_EQ(resolveLine(line.c_str()), std::vector<std::string>{"far#" + std::to_string(type)});
        EXPECT_EQ(resolveLine(line.c_str()), std::vector<std::string>{"far#" + std::to_string(type)});
        EXPECT_GE(hooks.asked, 1) << type;
    }
}

// The reader hands lines as views into its buffer; a line ends where its view does.
TEST_F(EventQueueDecoding, ALineEndsWhereItsViewEnds)
{
    const std::string buffer = "1,first6,second";
    queue.AddLine(std::string_view(buffer).substr(0, 7));
    queue.AddLine(std::string_view(buffer).substr(7));
    queue.AddLine(std::string_view(buffer).substr(7, 0));
    EXPECT_EQ(queue.GetCount(), 3);
    std::vector<std::string> texts;
    CEvent* event = nullptr;
    while (queue.RemoveHead(event)) {
        texts.emplace_back(event->GetRawText());
        EXPECT_EQ(event->GetTextSize(), texts.back().size() + 1);
        delete event;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1,first", "6,second", ""}));
}

TEST(EventQueue, WithoutARootEventsPassThrough)
{
    ASSERT_EQ(GetZennorith(), nullptr);
    CEventQueue queue(false);
    queue.AddLine("a");
    queue.AddLine("b");
    queue.Resolve();
    EXPECT_EQ(queue.GetCount(), 2);
    EXPECT_FALSE(queue.GetNameSources());
}

TEST(EventQueue, TheProgramsHooksUseTheRootsRegistry)
{
    CZennorith root(nullptr, nullptr, {});
    CEventTypeRecord record;
    record.name = "SENTENCE";
    record.decode = DecodeSentence;
    const int sentence = root.GetEventTypes()->Register(record, false);
    ASSERT_NE(sentence, 0);
    root.GetEventTypes()->SetValue(0, DecodeRaw);

    CEventQueue queue(true);
    const std::string next = std::to_string(root.GetEventTypes()->GetCount());
    queue.AddLine((std::to_string(sentence) + ",line").c_str());
    queue.AddLine("99,unknown type");
    queue.AddLine(next + ",not yet known");
    queue.Resolve();
    EXPECT_EQ(Drain(queue), (std::vector<std::string>{"line#" + std::to_string(sentence), "unknown type#99",
                                                      "not yet known#" + next}));

    // The same queue sees a handler the registry changed, a type registered since and a type whose
    // record was replaced.
    root.GetEventTypes()->SetValue(sentence, DeleteEvent);
    record.name = "LATE";
    const int late = root.GetEventTypes()->Register(record, false);
    ASSERT_EQ(std::to_string(late), next);
    queue.AddLine((std::to_string(sentence) + ",dropped").c_str());
    queue.AddLine((std::to_string(late) + ",late").c_str());
    queue.Resolve();
    EXPECT_EQ(Drain(queue), std::vector<std::string>{"late#" + std::to_string(late)});
    record.decode = DeleteEvent;
    root.GetEventTypes()->Register(record, true);
    queue.AddLine((std::to_string(late) + ",replaced").c_str());
    queue.Resolve();
    EXPECT_EQ(Drain(queue), std::vector<std::string>{});
}

// The calibrated copy of a reading outlives the reading's parent line: the post-scan filter appends a
// clone linked to the line, and the line is dropped while the clone is still queued.
struct Calibrator : IPostScanFilterAction
{
    void Process(CEventQueue& queue, CEvent* event) override
    {
        CEvent* copy = event->Clone(true);
        copy->address.eventType = kCalibrated;
        queue.AddTail(copy);
    }
};

bool DecodeReading(CEvent* event, CEventQueue& queue)
{
    CEvent* reading = CEvent::CEventFromParent(event, false);
    reading->address.eventType = kPart;
    reading->processed = true;
    reading->indexName = "reading";
    queue.Add(reading);
    event->processed = true;
    queue.Add(event);
    return true;
}

TEST(EventQueue, PostScanFilterAppendsAfterEachFinishedEventAndCopiesOutliveParents)
{
    FakeHooks hooks;
    hooks.handlers = {{kRaw, DecodeReading}};
    Calibrator calibrator;
    CPostScanFilter filter;
    CPostScanFilterRecord selection;
    selection.values.eventType = kPart;
    selection.mask.eventType = 1;
    selection.action = &calibrator;
    filter.Add(selection);
    hooks.filter = &filter;

    CEventQueue queue(true, &hooks);
    queue.AddLine("line,with,payload");
    queue.Resolve();
    ASSERT_EQ(queue.GetCount(), 3);
    CEvent* line = nullptr;
    CEvent* reading = nullptr;
    queue.RemoveHead(line);
    queue.RemoveHead(reading);
    EXPECT_EQ(line->address.eventType, kRaw);
    EXPECT_EQ(reading->address.eventType, kPart);
    EXPECT_EQ(line->GetChildCount(), 2);
    delete line;
    delete reading;
    CEvent* calibrated = nullptr;
    ASSERT_TRUE(queue.RemoveHead(calibrated));
    EXPECT_EQ(calibrated->address.eventType, kCalibrated);
    EXPECT_EQ(calibrated->indexName, "reading");
    EXPECT_STREQ(calibrated->GetRawText(), "line,with,payload");
    delete calibrated;
}

// Emits a part, then hands the line back and only afterwards marks it, as several decoders do.
bool EmitThenHandBack(CEvent* event, CEventQueue& queue)
{
    CEvent* part = CEvent::CEventFromParent(event, false);
    part->address.eventType = kPart;
    part->processed = true;
    queue.Add(part);
    queue.Add(event);
    event->processed = true;
    return true;
}

// A minute far larger than any ring of fixed size: every line and every part comes out, in order.
TEST(EventQueue, ALargeMinuteLosesNoEvent)
{
    FakeHooks hooks;
    hooks.handlers = {{kRaw, EmitThenHandBack}};
    CEventQueue queue(true, &hooks);
    constexpr int kLines = 120000;
    for (int i = 0; i < kLines; ++i) {
        queue.AddLine(std::to_string(i).c_str());
    }
    queue.Resolve();
    ASSERT_EQ(queue.GetCount(), 2 * kLines);
    bool ordered = true;
    for (int i = 0; i < kLines; ++i) {
        CEvent* line = nullptr;
        CEvent* part = nullptr;
        queue.RemoveHead(line);
        queue.RemoveHead(part);
        ordered = ordered && line->address.eventType == kRaw && line->GetRawText() == std::to_string(i) &&
                  part->address.eventType == kPart && part->GetParent() == line;
        delete part;
        delete line;
    }
    EXPECT_TRUE(ordered);
}

TEST(EventQueue, DestroyingTheQueueDeletesParentsBeforeChildren)
{
    CEventQueue queue(true);
    CEvent* parent = queue.AddLine("parent");
    CEvent* child = queue.AddTail(CEvent::CEventFromParent(parent, false));
    queue.AddTail(child->Clone(true));
    queue.AddTail(CEvent::CEventFromParent(child, false));
    EXPECT_EQ(parent->GetChildCount(), 2);
}

TEST(EventQueue, TimeWindow)
{
    CEventQueue queue(true);
    const CTimeValue t(2000, 1, 1, 12, 0, 0, 0);
    const auto ms = [](int64_t n) { return CTimeValue::FromMilliseconds(n); };
    EXPECT_FALSE(queue.GetBaseTime().IsValid());
    EXPECT_FALSE(queue.GetWindowEnd().IsValid());
    queue.OpenWindow(t, ms(0));
    EXPECT_FALSE(queue.GetWindowEnd().IsValid());
    queue.OpenWindow(t + ms(60000), ms(60000));
    queue.OpenWindow(t + ms(99999), ms(99999));
    EXPECT_EQ(queue.GetBaseTime(), t);
    EXPECT_EQ(queue.GetEndTime(), t + ms(60000));
    EXPECT_EQ(queue.SetDuration(ms(5000)), t + ms(5000));
    queue.SetWindow(t, t + ms(1));
    EXPECT_FALSE(queue.GetWindowEnd().IsValid());
    queue.ClearWindow();
    EXPECT_FALSE(queue.GetEndTime().IsValid());
    EXPECT_EQ(queue.OpenWindow(t + ms(10), ms(10)), CTimeValue::Invalid());
    EXPECT_EQ(queue.GetBaseTime(), t);
    queue.SetUserData(1509);
    EXPECT_EQ(queue.GetUserData(), 1509);
}

} // namespace
