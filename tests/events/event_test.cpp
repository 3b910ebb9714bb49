/*
 * Checks the event object on its own: which text it reads, how parent and child links behave as
 * events die, and how its attached value is stored and copied. An event reads its own text or
 * falls back to its parent's, so most text tests set a data position on a parent, derive a child
 * or clone, and then replace or delete one side. Where the order of deletion matters, events are
 * raw pointers deleted by hand; elsewhere the stack or a unique_ptr ends them, children before
 * parents. Value tests overwrite one value with another and compare sizes, contents and clones.
 * One test builds a root object, because looking up a value kind by event type goes through its
 * registry.
 */
#include "events/event.h"

#include "core/event_types.h"
#include "root/zennorith.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Turns a C string into a std::string, so that EXPECT_EQ compares characters and not addresses.
// Null becomes a visible marker, since building a std::string from null is undefined.
std::string Text(const char* p)
{
    return p ? std::string(p) : std::string("<none>");
}

TEST(Event, RawLineIsAnOwnCopy)
{
    char line[] = "$GPHDT,123.4,T";
    const CEvent event(line);
    // Changing the source after construction shows up in the event if it kept the pointer instead
    // of copying.
    line[0] = 'X';
    EXPECT_EQ(Text(event.GetRawText()), "$GPHDT,123.4,T");
    // The text size counts the terminator: 14 characters give 15, the same as sizeof on the array.
    EXPECT_EQ(event.GetTextSize(), sizeof line);
    EXPECT_EQ(event.GetData(), nullptr);
    EXPECT_FALSE(event.time.IsValid());
    EXPECT_EQ(event.address, CSourceAddress{});
    EXPECT_EQ(event.command, UPDATE);
}

// A queue's line lies in the event's own block: it reads as an own copy, may be replaced, and is
// still read by a child that outlives the event.
TEST(Event, LineInTheEventsBlockActsAsAnOwnCopy)
{
    char line[] = "13,100,3,1,HEHDT,054.2,T";
    CEvent* event = CEvent::CEventFromLine(line);
    line[0] = 'X';
    EXPECT_EQ(Text(event->GetRawText()), "13,100,3,1,HEHDT,054.2,T");
    EXPECT_EQ(event->GetTextSize(), sizeof line);
    EXPECT_TRUE(event->HasOwnText());
    EXPECT_EQ(event->GetData(), nullptr);
    // Offset 11 skips the first four fields, "13,100,3,1,". The data position is a pointer into
    // the event's own text, so it has to be taken from GetRawText and not from the source array.
    event->SetData(event->GetRawText() + 11);
    EXPECT_EQ(Text(event->GetData()), "HEHDT,054.2,T");

    // Made without a text copy, so after the parent's deletion below it still depends on the
    // characters in the parent's block.
    CEvent* reader = CEvent::CEventFromParent(event, false);
    CEvent* replaced = CEvent::CEventFromLine("1,2,payload");
    const char other[] = "a line that replaces the first";
    // The new text needs 31 bytes where the line had 12, so it cannot simply be written over the
    // old one.
    replaced->SetText(sizeof other, other, other + 2);
    EXPECT_EQ(Text(replaced->GetData()), "line that replaces the first");
    delete replaced;

    delete event;
    EXPECT_EQ(reader->GetParent(), nullptr);
    EXPECT_EQ(Text(reader->GetData()), "HEHDT,054.2,T");
    delete reader;

    // A null line still yields an event, one without text, so callers get an object to delete
    // either way.
    std::unique_ptr<CEvent> none(CEvent::CEventFromLine(nullptr));
    EXPECT_EQ(none->GetRawText(), nullptr);
    // 70000 characters do not fit a 16-bit length; a size cut to 16 bits would report 4465 instead
    // of 70001.
    const std::string longest(70000, 'x');
    std::unique_ptr<CEvent> longer(CEvent::CEventFromLine(longest.c_str()));
    EXPECT_EQ(longer->GetTextSize(), longest.size() + 1);
    EXPECT_EQ(Text(longer->GetRawText()), longest);
}

TEST(Event, CommandEventHasNoText)
{
    std::unique_ptr<CEvent> event(CEvent::CEventCommand(CTimeValue::Zero(), JUMP));
    EXPECT_EQ(event->GetRawText(), nullptr);
    EXPECT_EQ(event->GetTextSize(), 0u);
    EXPECT_EQ(event->command, JUMP);
    // A command carries the time it was given, here zero, which differs from the invalid time of
    // an event made from a line.
    EXPECT_TRUE(event->time.IsZero());
}

TEST(Event, ChildInheritsTextUntilItHasItsOwn)
{
    CEvent parent("1,2,payload");
    parent.SetData(parent.GetRawText() + 4);
    parent.indexName = "ENGINE";
    parent.extra = 9;
    parent.address = {1, 2, 3, 4};
    std::unique_ptr<CEvent> child(CEvent::CEventFromParent(&parent, false));
    EXPECT_EQ(parent.GetChildCount(), 1);
    // Equal pointers, not just equal characters: with false as the second argument the child
    // shares the parent's text.
    EXPECT_EQ(child->GetRawText(), parent.GetRawText());
    EXPECT_EQ(Text(child->GetData()), "payload");
    EXPECT_EQ(child->indexName, "ENGINE");
    EXPECT_EQ(child->extra, 9);
    EXPECT_EQ(child->address, parent.address);

    const char other[] = "own,text";
    // The third argument points into the source array, not into the copy. The event has to carry
    // it over as an offset, here 4, which leaves "text".
    child->SetText(sizeof other, other, other + 4);
    EXPECT_EQ(Text(child->GetRawText()), "own,text");
    EXPECT_EQ(Text(child->GetData()), "text");
    EXPECT_EQ(Text(parent.GetData()), "payload");
}

// An own text counts only with an own data position; without one the event reads its parent's text,
// data position and size, also once the parent is gone.
TEST(Event, OwnTextWithoutDataPositionReadsTheParents)
{
    auto* parent = new CEvent("1,2,payload");
    parent->SetData(parent->GetRawText() + 4);
    std::unique_ptr<CEvent> child(CEvent::CEventFromParent(parent, false));
    const char other[] = "a much longer own line";
    child->SetText(sizeof other, other, nullptr);
    EXPECT_TRUE(child->HasOwnText());
    EXPECT_EQ(child->GetRawText(), parent->GetRawText());
    EXPECT_EQ(Text(child->GetData()), "payload");
    // The size must belong to the text that is read: 12 bytes for the parent's line, not 23 for
    // the child's own. A caller that pairs the own size with the parent's pointer would read past
    // its end.
    EXPECT_EQ(child->GetTextSize(), parent->GetTextSize());

    // Losing the parent must not make the child switch to its own text, which still has no data
    // position.
    delete parent;
    EXPECT_EQ(Text(child->GetRawText()), "1,2,payload");
    EXPECT_EQ(Text(child->GetData()), "payload");
    EXPECT_EQ(child->GetTextSize(), sizeof "1,2,payload");

    // Setting the text again, now with a position, makes the own text count: offset 7 skips "a
    // much ".
    child->SetText(sizeof other, other, other + 7);
    EXPECT_EQ(Text(child->GetData()), "longer own line");
}

TEST(Event, CopiedTextKeepsTheDataOffset)
{
    CEvent parent("1,2,payload");
    parent.SetData(parent.GetRawText() + 4);
    std::unique_ptr<CEvent> child(CEvent::CEventFromParent(&parent, true));
    // The copy lies at another address, so the parent's data pointer cannot be taken over as it
    // is; offset 4 is applied to the new text.
    EXPECT_NE(child->GetRawText(), parent.GetRawText());
    EXPECT_EQ(Text(child->GetData()), "payload");
    EXPECT_EQ(child->GetTextSize(), parent.GetTextSize());
}

TEST(Event, DestroyingAChildUpdatesItsParent)
{
    CEvent parent("line");
    CEvent* a = CEvent::CEventFromParent(&parent, true);
    CEvent* b = CEvent::CEventFromParent(&parent, true);
    CEvent* c = CEvent::CEventFromParent(&parent, true);
    EXPECT_EQ(parent.GetChildCount(), 3);
    // The middle child goes first, so the parent has to drop an entry with neighbours on both
    // sides.
    delete b;
    EXPECT_EQ(parent.GetChildCount(), 2);
    delete a;
    delete c;
    EXPECT_EQ(parent.GetChildCount(), 0);
}

// Children die in any order: the first made, the last made and one between; the others keep their
// link and the parent's text.
TEST(Event, ChildrenDieInAnyOrder)
{
    // Each row lists child indices in order of deletion: oldest first, newest first, and one that
    // starts in the middle.
    const int orders[][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}};
    for (const auto& order : orders) {
        auto* parent = new CEvent("1,2,payload");
        parent->SetData(parent->GetRawText() + 4);
        CEvent* children[4];
        for (CEvent*& child : children) {
            child = CEvent::CEventFromParent(parent, false);
        }
        for (int i = 0; i < 4; ++i) {
            delete children[order[i]];
            // Cleared so that the loop below skips the children already deleted.
            children[order[i]] = nullptr;
            // Four children exist at the start, so after the deletion in step i there are 3 - i
            // left: 3, 2, 1, 0.
            EXPECT_EQ(parent->GetChildCount(), 3 - i);
            for (const CEvent* child : children) {
                if (child) {
                    EXPECT_EQ(child->GetParent(), parent);
                    EXPECT_EQ(Text(child->GetData()), "payload");
                }
            }
        }
        delete parent;
    }
}

// A child may outlive its parent: it keeps the text it read through the parent, and its link is cleared.
TEST(Event, ChildrenOutliveTheirParent)
{
    auto* grandparent = new CEvent("1,2,payload");
    grandparent->SetData(grandparent->GetRawText() + 4);
    CEvent* parent = CEvent::CEventFromParent(grandparent, false);
    // Neither this child nor its parent has own text, so it reads the grandparent's line through
    // two links.
    CEvent* child = CEvent::CEventFromParent(parent, false);
    CEvent* sibling = CEvent::CEventFromParent(parent, true);

    delete parent;
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(sibling->GetParent(), nullptr);
    // The orphans are not handed up to the grandparent, whose count drops to zero although both
    // are still alive.
    EXPECT_EQ(grandparent->GetChildCount(), 0);
    EXPECT_EQ(Text(child->GetData()), "payload");
    // The last event that held the line as its own goes away here; the child must still be able to
    // read it.
    delete grandparent;
    EXPECT_EQ(Text(child->GetRawText()), "1,2,payload");
    EXPECT_EQ(Text(sibling->GetData()), "payload");
    delete child;
    delete sibling;
}

TEST(Event, CloneWithoutLinkIsFreeStanding)
{
    CEvent parent("1,2,payload");
    parent.SetData(parent.GetRawText() + 4);
    std::unique_ptr<CEvent> child(CEvent::CEventFromParent(&parent, false));
    child->SetValueDouble(2.5);
    child->processed = true;
    child->time = CTimeValue::FromMilliseconds(int64_t(77));
    std::unique_ptr<CEvent> clone(child->Clone(false));
    EXPECT_EQ(clone->GetParent(), nullptr);
    EXPECT_TRUE(clone->HasOwnText());
    EXPECT_EQ(Text(clone->GetData()), "payload");
    EXPECT_EQ(clone->GetDouble(), 2.5);
    // The clone has its own storage for the value, so changing or freeing one leaves the other
    // intact.
    EXPECT_NE(clone->GetValue(), child->GetValue());
    EXPECT_TRUE(clone->processed);
    EXPECT_EQ(clone->time, child->time);
    // An unlinked clone is not counted by the parent; only the original child is.
    EXPECT_EQ(parent.GetChildCount(), 1);
}

// A linked clone is a sibling of its original: it links to the original's parent, never to the original.
TEST(Event, LinkedCloneSharesTheParentAndSurvivesIt)
{
    auto* parent = new CEvent("1,2,payload");
    parent->SetData(parent->GetRawText() + 4);
    std::unique_ptr<CEvent> child(CEvent::CEventFromParent(parent, false));
    std::unique_ptr<CEvent> clone(child->Clone(true));
    EXPECT_EQ(clone->GetParent(), parent);
    EXPECT_FALSE(clone->HasOwnText());
    EXPECT_EQ(parent->GetChildCount(), 2);
    EXPECT_EQ(child->GetChildCount(), 0);

    // Deleting the original first shows that the clone's link and text do not run through it.
    child.reset();
    EXPECT_EQ(parent->GetChildCount(), 1);
    delete parent;
    EXPECT_EQ(clone->GetParent(), nullptr);
    EXPECT_EQ(Text(clone->GetData()), "payload");
}

TEST(Event, CloneOfAnOrphanWithLinkHasNoParent)
{
    // An event without a parent gives the clone nothing to link to, so asking for a link still
    // leaves it with a text of its own to read.
    CEvent event("x");
    std::unique_ptr<CEvent> clone(event.Clone(true));
    EXPECT_EQ(clone->GetParent(), nullptr);
    EXPECT_EQ(Text(clone->GetRawText()), "x");
}

TEST(Event, ValueSettersReplaceTheValue)
{
    CEvent event("x");
    event.SetValuePointer(0x12345678);
    EXPECT_EQ(event.GetInt(), 0x12345678);
    EXPECT_EQ(event.GetValueSize(), 4u);
    event.SetValuePair(1, 2);
    EXPECT_EQ(event.GetValueSize(), 8u);
    // GetValueAs returns a pointer to the whole array, so the first index dereferences it and the
    // second picks the element.
    EXPECT_EQ(event.GetValueAs<uint32_t[2]>()[0][1], 2u);
    event.SetValueString("abc");
    EXPECT_EQ(event.GetValueSize(), 4u);
    EXPECT_STREQ(static_cast<const char*>(event.GetValue()), "abc");
    // A null string removes the value. HasData also accepts a null event and answers false.
    event.SetValueString(nullptr);
    EXPECT_FALSE(CEvent::HasData(&event));
    EXPECT_FALSE(CEvent::HasData(nullptr));
    event.SetValueTime(CTimeValue::FromMilliseconds(int64_t(5)));
    EXPECT_EQ(event.GetValueAs<CTimeValue>()->Milliseconds(), 5);
    // The stored time takes 8 bytes and two doubles need 16, so the typed access returns null
    // instead of a pointer that reaches past the value.
    EXPECT_EQ(event.GetValueAs<double[2]>(), nullptr);
}

// Short values live in the event, longer ones on the heap; a value of either kind replaces the other.
TEST(Event, ShortAndLongValuesReplaceEachOther)
{
    CEvent event("x");
    // With their terminators the strings here take 9, 8 and 10 bytes, on both sides of the 8 bytes
    // of a double. Each clone is taken just before its source changes, so shared storage would
    // show as a changed clone.
    event.SetValueString("12345678");
    event.SetValueDouble(2.5);
    std::unique_ptr<CEvent> shortClone(event.Clone(false));
    event.SetValueString("1234567");
    EXPECT_EQ(shortClone->GetDouble(), 2.5);
    EXPECT_EQ(shortClone->GetValueSize(), 8u);
    EXPECT_STREQ(static_cast<const char*>(event.GetValue()), "1234567");
    event.SetValueString("123456789");
    std::unique_ptr<CEvent> longClone(event.Clone(false));
    event.SetValueUChar(7);
    EXPECT_STREQ(static_cast<const char*>(longClone->GetValue()), "123456789");
    EXPECT_EQ(*static_cast<const uint8_t*>(event.GetValue()), 7);
    event.FreeValue();
    EXPECT_FALSE(event.HasValue());
    EXPECT_EQ(event.GetValue(), nullptr);
}

// Where double is aligned to 8 bytes, four padding bytes lie between the two fields; the byte-wise
// zero check below covers them too.
struct Record
{
    int32_t a;
    double b;
};

TEST(Event, AttachedRecordIsZeroFilledAndCopiedByClone)
{
    CEvent event("x");
    Record* record = event.AttachRecord<Record>();
    EXPECT_EQ(record->a, 0);
    EXPECT_EQ(record->b, 0.0);
    // AttachRecord returns a pointer to the event's value itself, so a write through it is what
    // the clone copies.
    record->a = 7;
    std::unique_ptr<CEvent> clone(event.Clone(false));
    EXPECT_EQ(clone->GetValueAs<Record>()->a, 7);
}

// A record's room may have held another event's value before: it starts as zeros, padding included.
TEST(Event, RecordInReusedRoomIsZeroFilledThroughout)
{
    // The first round fills its record with 0xFF before the event is freed. If the allocator hands
    // the same memory to the second round, bytes that were not cleared fail the check.
    for (int round = 0; round < 2; ++round) {
        auto event = std::make_unique<CEvent>("x");
        Record* record = event->AttachRecord<Record>();
        const auto* bytes = reinterpret_cast<const unsigned char*>(record);
        EXPECT_TRUE(std::all_of(bytes, bytes + sizeof(Record), [](unsigned char b) { return b == 0; }));
        std::memset(record, 0xFF, sizeof(Record));
    }
}

// A value kind and the size in bytes expected after a reset to it; size 0 means that no value is
// left.
struct KindCase
{
    int kind;
    uint32_t size;
};

TEST(Event, ResetValueByKindInstallsTheZeroValue)
{
    // A string resets to 1 byte, room for the terminator alone. The unknown kind 99 behaves like
    // VALUE_UND and leaves no value.
    const KindCase cases[] = {{VALUE_UND, 0}, {VALUE_INT, 4}, {VALUE_DBL, 8}, {VALUE_LOG, 1},
                              {VALUE_CHR, 1}, {VALUE_STR, 1}, {VALUE_TIM, 8}, {99, 0}};
    for (const KindCase& c : cases) {
        CEvent event("x");
        // A value is set first, so that kinds of size 0 have something to remove.
        event.SetValueDouble(1.0);
        event.ResetValueByKind(c.kind);
        EXPECT_EQ(event.GetValueSize(), c.size) << c.kind;
        EXPECT_EQ(event.HasValue(), c.size > 0) << c.kind;
    }
    CEvent event("x");
    event.ResetValueByKind(VALUE_TIM);
    // The zero value of a time is an invalid time, not time zero.
    EXPECT_FALSE(event.GetValueAs<CTimeValue>()->IsValid());
}

TEST(Event, ResetValueByKindAsksTheRootsRegistry)
{
    // The event is never handed this object; ResetValueByKind without an argument finds the
    // registry through it, so it has to exist before the call.
    CZennorith root(nullptr, nullptr, {});
    CEventTypeRecord record;
    record.name = "WHEN";
    record.valueKind = VALUE_TIM;
    CEvent event("x");
    event.address.eventType = root.GetEventTypes()->Register(record, false);
    event.ResetValueByKind();
    EXPECT_EQ(event.GetValueSize(), sizeof(CTimeValue));
    // No type is registered under this number, so the reset removes the time left by the previous
    // call instead of keeping it.
    event.address.eventType = 12345;
    event.ResetValueByKind();
    EXPECT_FALSE(event.HasValue());
}

TEST(Event, DataOutsideTheTextIsIgnored)
{
    CEvent event("abc");
    const char elsewhere[] = "zzz";
    event.SetData(elsewhere);
    EXPECT_EQ(event.GetData(), nullptr);
    const char longer[] = "abcdefghijkl";
    // Only 4 bytes of the longer array become the event's text, so a position at offset 10 lies
    // outside it although it is valid in the source.
    event.SetText(4, longer, longer + 10);
    EXPECT_EQ(event.GetData(), nullptr);
}

} // namespace
