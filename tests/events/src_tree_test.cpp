/*
 * Builds the dispatcher's tree of sources, main over sub over index over event source, from
 * addresses of the form {main, sub, index, type}, and checks what can be read back from it. The
 * first tests look at single elements: their display names, settings, channels, bounds and kept
 * event. Later ones turn to services that the dispatcher runs across the tree, such as lookups and
 * walks, numbers for index names, config flags carried upward and the table behind ABB letters.
 * Each test gets its own dispatcher from the fixture, so nodes and names made in one test are not
 * there in the next.
 */
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/extra_dispatcher_data.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "src_test_types.h"

#include <gtest/gtest.h>

namespace {

class SourceTree : public testing::Test
{
protected:
    // Declared before the dispatcher, which is given a pointer to types.types. Members are
    // destroyed in reverse order, so the type table outlives the dispatcher that uses it.
    SrcTestTypes types;
    CDispatcher dispatcher{&types.types};
};

TEST_F(SourceTree, TheRecorderIsAlwaysVdrInternal)
{
    CMSrc* main = dispatcher.GetOrCreateMain(CMSrc::kInternalNumber);
    EXPECT_EQ(main->GetName(), "VDR Internal");
    // A name handed to the constructor loses to the fixed one when the number is the internal one.
    const CMSrc named(CMSrc::kInternalNumber, "Something", nullptr);
    EXPECT_EQ(named.GetName(), "VDR Internal");
    // The flags have no say either: with number set, other mains show "[7]", but this one shows no
    // bracket.
    for (bool number : {false, true}) {
        for (bool name : {false, true}) {
            EXPECT_EQ(named.GetName(number, name), "VDR Internal");
        }
    }
}

TEST_F(SourceTree, DisplayNamesFollowTheFlags)
{
    // Main 7 and sub 2 are named directly, index 4 only through the registry, and index 0 not at
    // all. The two sources differ in nothing but the index, so the expectations below can set a
    // named element against the default one.
    dispatcher.SetMainName(7, "Radar");
    dispatcher.SetSubName(7, 2, "RA");
    dispatcher.RegisterIndexName("Target 1", 4);
    CESrc* source = dispatcher.GetOrCreateEventSource({7, 2, 4, types.hdgTh});
    CESrc* plain = dispatcher.GetOrCreateEventSource({7, 2, 0, types.hdgTh});
    CISrc* index = source->GetParent();
    CSSrc* sub = index->GetParent();

    EXPECT_EQ(sub->GetParent()->GetName(true, true), "[7] Radar");
    EXPECT_EQ(sub->GetParent()->GetName(true, false), "[7]");
    EXPECT_EQ(sub->GetParent()->GetName(false, true), "Radar");
    EXPECT_EQ(sub->GetFullName(true, true, true), "[7] Radar :: [2] RA");
    // With all flags off the sub still shows its name, so the text doesn't come out empty.
    EXPECT_EQ(sub->GetFullName(false, false, false), "RA");
    // Index 0 reads "default" only when it stands alone. Once the sub is shown as well, as on the
    // next line, it drops out and leaves "RA".
    EXPECT_EQ(plain->GetParent()->GetFullName(true, true, false, false), "default");
    EXPECT_EQ(plain->GetParent()->GetFullName(false, true, false, true), "RA");

    // An unnamed element takes the registered name the first time and keeps it.
    EXPECT_EQ(index->GetName(), "");
    // The order of these checks matters: GetName() is empty before this call and holds "Target 1"
    // after it, so building the full name is what stores the registered name in the element.
    EXPECT_EQ(index->GetFullName(false, true, true, false), "Radar :: Target 1");
    EXPECT_EQ(index->GetName(), "Target 1");
    // Nothing is registered for 9, so the number in brackets stands in for the name although the
    // number flag is off.
    EXPECT_EQ(dispatcher.GetOrCreateIndex(7, 2, 9)->GetFullName(false, false, false, false), "[9]");

    // The flags stand for number, name, main, sub, index and type, in that order. Here the last
    // five are set and give four parts; the next line clears only the last one and loses
    // "Heading".
    EXPECT_EQ(source->GetFullName(false, true, true, true, true, true), "Radar :: RA :: Target 1 :: Heading");
    EXPECT_EQ(source->GetFullName(false, true, true, true, true, false), "Radar :: RA :: Target 1");
    EXPECT_EQ(source->GetFullName(true, true, false, false, false, true), "Heading");
    // The index is asked for here, but it is index 0, so no "default" appears beside the type
    // name.
    EXPECT_EQ(plain->GetFullName(false, true, false, false, true, true), "Heading");
    EXPECT_EQ(plain->GetFullName(false, true, false, true, false, true), "RA :: Heading");
}

TEST_F(SourceTree, SubNameCallbacksNameTheirSources)
{
    // The callback takes the place of the type's own name. It gets the element as a CDispEl, casts
    // it to the CESrc being named and climbs to the parent for the index number, so address {1, 1,
    // 5} gives "alarm 5".
    types.types.GetRecord(types.alrInd)->subName = [](std::string& text, CDispEl* element) {
        text = "alarm " + std::to_string(static_cast<CESrc*>(element)->GetParent()->GetNumber());
    };
    EXPECT_EQ(dispatcher.GetOrCreateEventSource({1, 1, 5, types.alrInd})
                  ->GetFullName(false, false, false, false, false, true),
              "alarm 5");
}

TEST_F(SourceTree, ValueKindsDecideTheSettings)
{
    const CESrc* text = dispatcher.GetOrCreateEventSource({1, 0, 0, types.txt});
    // A text source has neither kind of settings and both getters return null, so callers have to
    // test the pointer before using it.
    EXPECT_EQ(text->GetGraphSettings(), nullptr);
    EXPECT_EQ(text->GetSwitchSettings(), nullptr);
    const CESrc* logic = dispatcher.GetOrCreateEventSource({1, 0, 0, types.alrInd});
    // An ASSERT, because the next line follows the pointer. A logic source has switch settings and
    // sits on graph layer 1, a real one has none and sits on layer 0.
    ASSERT_NE(logic->GetGraphSettings(), nullptr);
    EXPECT_EQ(logic->GetGraphSettings()->layer, 1);
    EXPECT_NE(logic->GetSwitchSettings(), nullptr);
    const CESrc* real = dispatcher.GetOrCreateEventSource({1, 0, 0, types.hdgTh});
    EXPECT_EQ(real->GetGraphSettings()->layer, 0);
    EXPECT_EQ(real->GetSwitchSettings(), nullptr);
}

TEST_F(SourceTree, ChannelsBoundBoundsAndKeptEvents)
{
    CESrc* source = dispatcher.GetOrCreateEventSource({1, 0, 0, types.hdgTh});
    // The test compares this pointer and never follows it, so an arbitrary non-null address will
    // do.
    auto* channel = reinterpret_cast<ISourceChannel*>(0x1000);
    EXPECT_TRUE(dispatcher.AttachChannelAt({1, 0, 0, types.hdgTh}, channel));
    // The same pointer is now attached a second time, and the count of 2 shows that duplicates are
    // kept. The single DetachChannel below still has to remove both, as HasChannel must be false
    // afterwards.
    source->AttachChannel(channel);
    EXPECT_EQ(source->Channels().size(), 2u);
    EXPECT_EQ(source->GetParent()->FindEventSourceWithChannel(channel), source);
    source->DetachChannel(channel);
    EXPECT_FALSE(source->HasChannel(channel));
    // No text source was made under {1, 0, 0}, so there is nothing to attach to and the call says
    // so.
    EXPECT_FALSE(dispatcher.AttachChannelAt({1, 0, 0, types.txt}, channel));

    // The first value becomes minimum and maximum at once, both 4.5. After that -1 lowers only the
    // minimum, and 2 lies between the two and changes neither.
    source->UpdateBounds(4.5);
    EXPECT_TRUE(source->HasBounds());
    EXPECT_EQ(source->GetMin(), 4.5);
    EXPECT_EQ(source->GetMax(), 4.5);
    source->UpdateBounds(-1);
    source->UpdateBounds(2);
    EXPECT_EQ(source->GetMin(), -1);
    EXPECT_EQ(source->GetMax(), 4.5);

    CEvent event("15,1,2,3,text");
    source->ClearCollected();
    source->SetLastEvent(&event);
    ASSERT_NE(source->GetLastEvent(), nullptr);
    EXPECT_STREQ(source->GetLastEvent()->GetRawText(), "15,1,2,3,text");
    EXPECT_TRUE(source->IsKeepingLastEvent());
    // The reset drops the kept event and the keeping flag together, but the source itself stays in
    // the tree, so the pointer can still be used below.
    dispatcher.ResetSourceValues();
    EXPECT_EQ(source->GetLastEvent(), nullptr);
    EXPECT_FALSE(source->IsKeepingLastEvent());
}

TEST_F(SourceTree, GetOrCreateFindsWhatExistsAndLookupsNeverCreate)
{
    CESrc* first = dispatcher.GetOrCreateEventSource({3, 1, 2, types.hdgTh});
    EXPECT_EQ(dispatcher.GetOrCreateEventSource({3, 1, 2, types.hdgTh}), first);
    // Only the type differs, so a new event source appears under the index element that is already
    // there, which then has two children.
    CESrc* second = dispatcher.GetOrCreateEventSource({3, 1, 2, types.txt});
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetParent(), first->GetParent());
    EXPECT_EQ(first->GetParent()->EventSources().size(), 2u);
    EXPECT_EQ(second->GetAddress(), (CSourceAddress{3, 1, 2, types.txt}));

    // These lookups miss at different depths, one at the index and one at the main. The count of
    // mains stays 1, so asking for main 4 did not create it.
    EXPECT_EQ(dispatcher.FindEventSource({3, 1, 5, types.txt}), nullptr);
    EXPECT_EQ(dispatcher.FindSub(4, 1), nullptr);
    EXPECT_EQ(dispatcher.Mains().size(), 1u);
    EXPECT_EQ(dispatcher.GetIndexName(3, 9, 9), "");
    EXPECT_EQ(dispatcher.GetEventSourceTypeName({3, 1, 2, types.txt}), "TXT");
    EXPECT_EQ(dispatcher.FindEventSourceByType(types.txt, 2), second);

    // Detaching hands over ownership: taken holds the very object that second points to. That
    // keeps second valid for the comparison although the tree no longer finds it.
    std::unique_ptr<CESrc> taken = dispatcher.DetachEventSource({3, 1, 2, types.txt});
    EXPECT_EQ(taken.get(), second);
    EXPECT_EQ(dispatcher.FindEventSource({3, 1, 2, types.txt}), nullptr);

    // The walk visits the tree in creation order.
    dispatcher.GetOrCreateSub(3, 0);
    dispatcher.GetOrCreateMain(1);
    // GetNextMain returns the element at the position and moves the position on; it turns false
    // after the last one, which ends the loop. The inner walk over the subs works the same way.
    SrcPosition position = dispatcher.GetFirstMainPosition();
    std::vector<int> mains;
    while (position) {
        const CMSrc* main = dispatcher.GetNextMain(position);
        mains.push_back(main->GetNumber());
        SrcPosition subPosition = dispatcher.GetFirstChildPosition(main);
        while (subPosition) {
            // Subs go in negated so that one list can show both levels. Main 3 gives 3, -1, 0 and
            // main 1, which has no subs, gives 1. Sorted by number, main 1 would have come first.
            mains.push_back(-dispatcher.GetNextChild(main, subPosition)->GetNumber());
        }
    }
    EXPECT_EQ(mains, (std::vector<int>{3, -1, 0, 1}));
}

// A name is known by its stored form: double quotes as single ones, at most 63 bytes.
TEST_F(SourceTree, IndexNamesResolveByTheirStoredForm)
{
    // Seven bytes longer than the stored form may be.
    const std::string longName(70, 'n');
    const struct
    {
        std::string first;
        // The stored form of first: quotes changed, cut to 63 bytes, or just the same.
        std::string same;
    } cases[] = {{"ENGINE \"A\"", "ENGINE 'A'"}, {longName, longName.substr(0, 63)}, {"BARO", "BARO"}};
    for (const auto& c : cases) {
        CEvent first("x");
        first.indexName = c.first;
        dispatcher.ResolveIndexName(&first);
        CEvent same("y");
        same.indexName = c.same;
        dispatcher.ResolveIndexName(&same);
        // Index 0 stands for no name. Without this check, two events that both stayed unresolved
        // would pass the next comparison as 0 and 0.
        EXPECT_NE(first.address.index, 0) << c.first;
        EXPECT_EQ(first.address.index, same.address.index) << c.first;
        int number = 0;
        // The lookup accepts the name as first written, while GetIndexText gives back the stored
        // form.
        EXPECT_TRUE(dispatcher.LookupIndexName(c.first, number));
        EXPECT_EQ(number, first.address.index);
        EXPECT_EQ(dispatcher.GetIndexText(number), c.same);
    }
}

TEST_F(SourceTree, IndexNamesGetNumbersAboveEveryRegisteredOne)
{
    CEvent event("x");
    // The event carries no index name, so its index stays 0 and no number is used up.
    dispatcher.ResolveIndexName(&event);
    EXPECT_EQ(event.address.index, 0);
    for (int n = 1; n <= 5; ++n) {
        dispatcher.RegisterIndexName("name" + std::to_string(n), n);
    }
    event.indexName = "fresh";
    dispatcher.ResolveIndexName(&event);
    // Numbers 1 to 5 are taken, so the new name gets 5 + 1 = 6. The event keeps its name text in
    // this case, and a later event with the same name gets 6 again, not 7.
    EXPECT_EQ(event.address.index, 6);
    EXPECT_EQ(event.indexName, "fresh");
    CEvent again("y");
    again.indexName = "fresh";
    dispatcher.ResolveIndexName(&again);
    EXPECT_EQ(again.address.index, 6);
    EXPECT_EQ(dispatcher.GetIndexText(6), "fresh");

    CEvent checked("z");
    checked.indexName = "name3";
    // The checked form accepts only names already known. For "name3" it sets index 3 and empties
    // the text on the event; for "unknown" it returns false instead of giving out a number.
    EXPECT_TRUE(dispatcher.ResolveIndexNameChecked(&checked));
    EXPECT_EQ(checked.address.index, 3);
    EXPECT_EQ(checked.indexName, "");
    checked.indexName = "unknown";
    EXPECT_FALSE(dispatcher.ResolveIndexNameChecked(&checked));
    EXPECT_EQ(dispatcher.AssignIndexNumber(""), 0);

    // A name as the sources file gives it back finds the same number.
    const std::string longName(70, 'n');
    // The quote is byte 71 and falls away with the cut, so the stored form is 63 letters, which is
    // just what the lookup below asks for.
    const int number = dispatcher.AssignIndexNumber(longName + "\"");
    int found = 0;
    EXPECT_TRUE(dispatcher.LookupIndexName(longName.substr(0, 63), found));
    EXPECT_EQ(found, number);
}

TEST_F(SourceTree, ExtraDataIsNeverReplaced)
{
    CExtraTest::Register();
    auto first = std::make_unique<CExtraTest>();
    // Taken before the move, since first is empty afterwards and the test still has to recognise
    // the object.
    CExtraTest* kept = first.get();
    EXPECT_TRUE(dispatcher.SetExtraData("PSAEBAR", std::move(first)));
    // The second object is refused, and the lookup that follows still gives the first one.
    EXPECT_FALSE(dispatcher.SetExtraData("PSAEBAR", std::make_unique<CExtraTest>()));
    EXPECT_EQ(dispatcher.FindExtraData("PSAEBAR"), kept);
    EXPECT_EQ(CExtraDispatcherData::Create("CExtraDispatcherData"), nullptr);
    // CExtraTest::Register() has already claimed this name, so another factory under it is turned
    // down.
    EXPECT_FALSE(CExtraDispatcherData::RegisterClass(
        "CExtraTest", [] { return std::unique_ptr<CExtraDispatcherData>(std::make_unique<CExtraTest>()); }));
}

TEST_F(SourceTree, CountsCollectionsAndConfigFlags)
{
    // Four text sources under four subs, so both counts below are 4. Collecting is stricter: it
    // returns two of them, the first under main 2.
    dispatcher.GetOrCreateEventSource({CMSrc::kInternalNumber, 0, 0, types.txt})->SetCurr();
    dispatcher.GetOrCreateEventSource({2, 1, 0, types.txt})->SetDiff();
    dispatcher.GetOrCreateEventSource({2, 3, 0, types.txt});
    dispatcher.SetMainName(4, "SYSTEM");
    dispatcher.GetOrCreateEventSource({4, 1, 0, types.txt});
    EXPECT_EQ(dispatcher.CountSourcesOfType(types.txt), 4);
    EXPECT_EQ(dispatcher.CountSubSources(), 4);
    std::vector<CESrc*> list;
    dispatcher.CollectSourcesOfType(types.txt, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->GetAddress().mainSource, 2);

    // The flags travel from the event sources to sub and main. The diff set on {2, 1, 0} reaches
    // sub 1 and main 2 but not its neighbour sub 3, and the curr under the internal main does not
    // show up in main 2.
    dispatcher.AggregateConfigFlags();
    EXPECT_TRUE(dispatcher.FindMain(2)->diff);
    EXPECT_FALSE(dispatcher.FindMain(2)->curr);
    EXPECT_TRUE(dispatcher.FindSub(2, 1)->diff);
    EXPECT_FALSE(dispatcher.FindSub(2, 3)->diff);
    EXPECT_TRUE(dispatcher.FindMain(CMSrc::kInternalNumber)->curr);
}

TEST_F(SourceTree, AbbTablesMapLettersToIndexes)
{
    // The direct form is needed to make these, because the usual GetOrCreateEventSource only
    // answers from the table for ABB addresses, as the end of this test shows.
    dispatcher.GetOrCreateEventSourceDirect({600, 1, 1, types.pabbAna});
    dispatcher.GetOrCreateEventSourceDirect({600, 1, 3, types.pabbAna});
    CESrc* valve = dispatcher.GetOrCreateEventSourceDirect({600, 1, 1002, types.pabbDig});
    dispatcher.SetAbbSource(600, 1);
    dispatcher.SetAbbAnalog('C', 3);
    dispatcher.SetAbbDigital('F', 2);
    // Turns the letters set above into index ranges. Three analog letters from C begin ten apart,
    // at 1, 11 and 21; two digital letters from F begin 256 apart, at 1001 and 1001 + 256 = 1257.
    dispatcher.SetupAbbRanges();

    struct Case
    {
        char letter;
        int index;
        int type;
    };
    for (const Case& c :
         {Case{'C', 1, types.pabbAna}, Case{'D', 11, types.pabbAna}, Case{'E', 21, types.pabbAna},
          Case{'F', 1001, types.pabbDig}, Case{'G', 1257, types.pabbDig}}) {
        // A letter arrives as pabba plus its distance from 'A', so 'D' is pabba + 3, with index 0.
        // MapAbbAddress rewrites index and type in place.
        CSourceAddress address{600, 1, 0, types.pabba + (c.letter - 'A')};
        EXPECT_TRUE(dispatcher.MapAbbAddress(address)) << c.letter;
        EXPECT_EQ(address.index, c.index) << c.letter;
        EXPECT_EQ(address.eventType, c.type) << c.letter;
    }
    // pabba + 1 is the letter B, one before the first analog letter, so it has no range.
    CSourceAddress before{600, 1, 0, types.pabba + 1};
    EXPECT_FALSE(dispatcher.MapAbbAddress(before));
    CSourceAddress other{600, 1, 0, types.txt};
    EXPECT_FALSE(dispatcher.MapAbbAddress(other));

    EXPECT_EQ(dispatcher.GetAbbTableSource(1002, types.pabbDig), valve);
    // 1000 lies just below the first digital index. The analog index 2 on the next line falls in
    // C's range, but no source was made for it.
    EXPECT_EQ(dispatcher.GetAbbTableSource(1000, types.pabbDig), nullptr);
    EXPECT_EQ(dispatcher.GetAbbTableSource(2, types.pabbAna), nullptr);
    // The ABB path answers from the table and never creates.
    EXPECT_EQ(dispatcher.GetOrCreateEventSource({600, 1, 1002, types.pabbDig}), valve);
    EXPECT_EQ(dispatcher.GetOrCreateEventSource({600, 1, 2, types.pabbAna}), nullptr);
}

TEST_F(SourceTree, WithoutLettersNoTypeIsTakenForAnAbbLetter)
{
    // No letters were set beforehand, so there are no ranges to fall into. The loop tries each
    // type in the table, since a range built from unset letters could otherwise catch ordinary
    // types.
    dispatcher.SetupAbbRanges();
    for (int type = 0; type < types.types.GetCount(); ++type) {
        CSourceAddress address{1, 1, 0, type};
        EXPECT_FALSE(dispatcher.MapAbbAddress(address)) << type;
    }
}

} // namespace
