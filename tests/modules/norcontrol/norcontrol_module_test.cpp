/*
 * Checks how a sentence already typed "XDR_NORCONTROL" is decoded into one event per known
 * transducer, and how those transducers are numbered, named and labelled in the source tree.
 * Decode queues a hand-made event, resolves the queue and turns what comes out into texts, which
 * the tests compare in order. The tree, the name numbers and the tag texts live in
 * root.dispatcher, so a later decode in the same test meets what an earlier one left there.
 */
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_sub.h"
#include "modules/proprietary_decode_fixture.h"

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// A "VDR.dat" whose comment block names two tags.
const char* const kTexts = "# TT01   / Main engine temperature\r\n"
                           "# SW02   / Bilge valve\r\n"
                           "\r\n";

class NorcontrolModule : public ProprietaryDecode
{
protected:
    // The events of an XDR sentence of sub source 1/2 that the VDB's message filter gave the type
    // "XDR_NORCONTROL", as "TYPE[index name]=value".
    Texts Decode(const std::string& sentence, CEventQueue& from)
    {
        // The sentence has no "13,0,1,2," prefix as in Events, so its whole raw text serves as the
        // data, and the address and type are filled in by hand.
        auto* event = new CEvent(sentence.c_str());
        event->SetData(event->GetRawText());
        event->address = {1, 2, 0, Type("XDR_NORCONTROL")};
        from.AddTail(event);
        from.Resolve();
        Texts out;
        // RemoveHead hands the event over; it is deleted in the loop step, after the body has
        // taken its text.
        for (CEvent* e = nullptr; from.RemoveHead(e); delete e) {
            out.push_back(root.eventTypes.GetName(e->address.eventType) +
                          (e->indexName.empty() ? "" : "[" + e->indexName + "]") + Value(*e));
        }
        return out;
    }
    Texts Decode(const std::string& sentence) { return Decode(sentence, queue); }
};

TEST_F(NorcontrolModule, EachTransducerOfAKnownLetterBecomesAnEvent)
{
    struct Case
    {
        std::string sentence;
        Texts events;
    };
    // After the name the fields come in fours: letter, value, unit, tag. The last transducer comes
    // out first and the sentence itself last. E and the small c have no type and are passed over,
    // which leaves PP01. A switch value becomes 0 or 1, so -0.5 gives 1; an empty value reads as
    // 0, and double quotes in a tag turn into single ones. The row with 300 commas yields the
    // sentence alone.
    const Case cases[] = {
        {"IIXDR,C,21.5,C,TT01,S,0.0,,SW02",
         {"XDRS_NORCONTROL[SW02]=0", "XDRC_NORCONTROL[TT01]=21.5", "XDR_NORCONTROL"}},
        {"IIXDR,E,1.0,,EE01,c,2.0,C,LC01,P,1.5,B,PP01", {"XDRP_NORCONTROL[PP01]=1.5", "XDR_NORCONTROL"}},
        {"IIXDR,S,-0.5,,SW03", {"XDRS_NORCONTROL[SW03]=1", "XDR_NORCONTROL"}},
        {"IIXDR,A,,D,AN01", {"XDRA_NORCONTROL[AN01]=0", "XDR_NORCONTROL"}},
        {"IIXDR,V,2,M,\"V\"1", {"XDRV_NORCONTROL['V'1]=2", "XDR_NORCONTROL"}},
        {"IIXDR", {"XDR_NORCONTROL"}},
        {"IIXDR,C,21.5,C,TT01" + std::string(300, ','), {"XDR_NORCONTROL"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.sentence), c.events) << c.sentence;
    }
}

TEST_F(NorcontrolModule, EveryLetterHasItsTypeUnitAndChannel)
{
    struct Case
    {
        char letter;
        const char* unit;
        const char* channel;
    };
    const Case cases[] = {{'A', "DEG", "XDRA"},    {'C', "DEG_C", "XDRC"},  {'D', "METER", "XDRD"},
                          {'F', "HERTZ", "XDRF"},  {'G', "UND", "XDRG"},    {'H', "PERC", "XDRH"},
                          {'I', "AMPERS", "XDRI"}, {'N', "NEWTON", "XDRN"}, {'P', "PASCAL", "XDRP"},
                          {'R', "LITSEC", "XDRR"}, {'T', "RPM", "XDRT"},    {'U', "VOLTS", "XDRU"},
                          {'V', "MCUBIC", "XDRV"}, {'S', "ALR", "XDRS"}};
    for (const Case& c : cases) {
        const std::string name = std::string("XDR") + c.letter + "_NORCONTROL";
        // The unit field is left empty, so the unit checked below can come from the registered
        // type alone.
        EXPECT_EQ(Decode(StringFormat("IIXDR,%c,1,,N1", c.letter)),
                  (Texts{name + "[N1]=1", "XDR_NORCONTROL"}));
        const int type = Type(name.c_str());
        EXPECT_STREQ(root.eventTypes.GetUnitCodeOf(type), c.unit) << name;
        EXPECT_EQ(root.eventTypes.GetRecord(type)->channelType, root.channelTypes.FindType(c.channel))
            << name;
        EXPECT_EQ(root.eventTypes.GetBaseType(type), Type("XDR_NORCONTROL")) << name;
    }
    EXPECT_EQ(root.eventTypes.GetBaseType(Type("XDR_NORCONTROL")), Type("XDR"));
    EXPECT_STREQ(root.eventTypes.GetDescription(Type("XDRS_NORCONTROL")), "NORCONTROL XDR Switch or valve");
}

TEST_F(NorcontrolModule, AScanNamesTheIndexElementsAfterTheTransducers)
{
    Decode("IIXDR,C,21.5,C,TT01,S,0.0,,SW02");
    int number = 0;
    ASSERT_TRUE(root.dispatcher.LookupIndexName("TT01", number));
    EXPECT_EQ(root.dispatcher.GetIndexName(1, 2, number), "TT01");

    // A queue built with false still gives TT09 a number, but puts no index element for it under
    // 1/2.
    CEventQueue playback(false, &root);
    Decode("IIXDR,C,21.5,C,TT09", playback);
    ASSERT_TRUE(root.dispatcher.LookupIndexName("TT09", number));
    EXPECT_EQ(root.dispatcher.FindIndex(1, 2, number), nullptr);
}

TEST_F(NorcontrolModule, TheLabelsJoinTheNameAndItsTextFromVdrDat)
{
    root.dispatcher.GetOrCreateSub(1, 2);
    Decode("IIXDR,C,21.5,C,TT01");
    EXPECT_FALSE(root.dispatcher.HasNorcontrolTexts());
    // The file is looked for with every sentence while there are no texts.
    WriteDataFile("vdr.DAT", kTexts);
    // The file is found although its name is written in another case than VDR.dat. SW03 is not
    // among its tags, so its label below is the bare name in brackets.
    Decode("IIXDR,C,21.5,C,TT01,S,1,,SW03");
    EXPECT_TRUE(root.dispatcher.HasNorcontrolTexts());

    int number = 0;
    ASSERT_TRUE(root.dispatcher.LookupIndexName("TT01", number));
    CESrc* temperature = root.dispatcher.GetOrCreateEventSource({1, 2, number, Type("XDRC_NORCONTROL")});
    ASSERT_NE(temperature, nullptr);
    EXPECT_EQ(Label("XDRC_NORCONTROL", temperature), "[TT01] Main engine temperature");
    ASSERT_TRUE(root.dispatcher.LookupIndexName("SW03", number));
    CESrc* valve = root.dispatcher.GetOrCreateEventSource({1, 2, number, Type("XDRS_NORCONTROL")});
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(Label("XDRS_NORCONTROL", valve), "[SW03]");
    // No name belongs to number 4711, so the label falls back to the number itself.
    CESrc* unnamed = root.dispatcher.GetOrCreateEventSource({1, 2, 4711, Type("XDRC_NORCONTROL")});
    EXPECT_EQ(Label("XDRC_NORCONTROL", unnamed), "INDEX=4711");
    // The callback also gets the elements above the event source; for its parent and grandparent
    // it leaves the text empty.
    EXPECT_EQ(Label("XDRC_NORCONTROL", temperature->GetParent()), "");
    EXPECT_EQ(Label("XDRC_NORCONTROL", temperature->GetParent()->GetParent()), "");
}

} // namespace
