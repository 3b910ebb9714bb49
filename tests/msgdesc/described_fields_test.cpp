/*
 * Builds message descriptions from text, runs sample sentences through them in a DescribedWorld
 * and compares the events they give. Most tests are tables of FieldCase that Check works through,
 * each row with its own field definitions, scan pattern, sentences and expected events written as
 * text. The last two tests set up the world themselves: one has to add handlers before the parser
 * can start, the other looks at the event objects for parent, time and index.
 */
#include "described_world.h"
#include "msgdesc/stock_descriptions.h"
#include "msgdesc_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Rows are filled in by position, so head stays last and most rows can omit it. With the default
// id "ABC" the sentences start with XXABC, two characters ahead of the id.
struct FieldCase
{
    std::string fields;
    std::string scan;
    Texts sentences;
    // A state of 0 is not written, so "=2.000000" stands for state 0 and "=2.000000/5" for state
    // 5. Logical values carry the prefix "log:".
    Texts events; // "TYPE index=value/state"
    std::string head = "NMEA ID = \"ABC\"";
};

void Check(const std::vector<FieldCase>& cases)
{
    for (const FieldCase& c : cases) {
        // Each row gets a new world, so values held from one sentence to the next stay within the
        // row.
        DescribedWorld world(MessageText(c.fields, c.scan, c.head));
        ASSERT_TRUE(world.ready);
        // Without this check, a row that expects no events would also pass when its pattern had
        // not been built. A failure returns from Check, and the remaining rows are not run.
        ASSERT_TRUE(world.Message().HasPattern()) << c.fields;
        EXPECT_EQ(world.Derived(c.sentences), c.events) << c.fields << "\n" << c.scan;
    }
}

// Events of a field that emits one per sub-index: "TYPE name=value" for each.
Texts Each(const std::string& type, const Texts& names, const Texts& values)
{
    // Names and values are paired by position, so values must be at least as long as names. For
    // example "~0", "~1" with "1", "10" gives "~0=1" and "~1=10" after the type.
    Texts out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out.push_back(type + " " + names[i] + "=" + values[i]);
    }
    return out;
}

TEST(DescribedFields, CharacterFieldsConvertThroughTheirRules)
{
    // DEFAULT -> SELF passes the unlisted Q on unchanged, and DEFAULT -> 'd' turns it into d. A
    // field without RULES converts the character itself: 7 becomes the integer 7, x becomes 0, and
    // 1 and 0 become the logical values. A BOOL list that names just 'Y' gives 0 for N.
    Check({
        {"CHAR -> CHAR { NAME = \"C\" RULES = { 'A' -> 'a', DEFAULT -> SELF } }",
         "FIELD(\"C\")",
         {"XXABC,A", "XXABC,Q"},
         {"DP-NMEA-C ='a'", "DP-NMEA-C ='Q'"}},
        {"CHAR -> CHAR { NAME = \"C\" RULES = { 'A' -> 'a', DEFAULT -> 'd' } }",
         "FIELD(\"C\")",
         {"XXABC,A", "XXABC,Q"},
         {"DP-NMEA-C ='a'", "DP-NMEA-C ='d'"}},
        // Without a DEFAULT entry an unlisted character gives a blank.
        {"CHAR -> CHAR { NAME = \"C\" RULES = { 'A' -> 'a' } }",
         "FIELD(\"C\")",
         {"XXABC,Q"},
         {"DP-NMEA-C =' '"}},
        {"CHAR -> CHAR { NAME = \"C\" }", "FIELD(\"C\")", {"XXABC,z"}, {"DP-NMEA-C ='z'"}},
        {"CHAR -> STRING { NAME = \"C\" RULES = { 'A' -> \"Auto\", DEFAULT -> \"Other\" } }",
         "FIELD(\"C\")",
         {"XXABC,A", "XXABC,B"},
         {"DP-NMEA-C =\"Auto\"", "DP-NMEA-C =\"Other\""}},
        {"CHAR -> STRING { NAME = \"C\" RULES = { 'A' -> \"Auto\", DEFAULT -> SELF } }",
         "FIELD(\"C\")",
         {"XXABC,B"},
         {"DP-NMEA-C =\"B\""}},
        {"CHAR -> STRING { NAME = \"C\" }", "FIELD(\"C\")", {"XXABC,B"}, {"DP-NMEA-C =\"B\""}},
        {"CHAR -> INTEGER { NAME = \"C\" RULES = { 'F' -> 1, 'R' -> -1, DEFAULT -> 99 } }",
         "FIELD(\"C\")",
         {"XXABC,F", "XXABC,R", "XXABC,X"},
         {"DP-NMEA-C =1", "DP-NMEA-C =-1", "DP-NMEA-C =99"}},
        {"CHAR -> INTEGER { NAME = \"C\" }",
         "FIELD(\"C\")",
         {"XXABC,7", "XXABC,x"},
         {"DP-NMEA-C =7", "DP-NMEA-C =0"}},
        {"CHAR -> BOOL { NAME = \"C\" RULES = { 'Y' -> TRUE } }",
         "FIELD(\"C\")",
         {"XXABC,Y", "XXABC,N"},
         {"DP-NMEA-C =log:1", "DP-NMEA-C =log:0"}},
        {"CHAR -> BOOL { NAME = \"C\" }",
         "FIELD(\"C\")",
         {"XXABC,1", "XXABC,0"},
         {"DP-NMEA-C =log:1", "DP-NMEA-C =log:0"}},
    });
}

// The value of a derived event is of the kind its type is registered with.
TEST(DescribedFields, TextAndNumberFieldsCarryTheKindOfTheirType)
{
    // RULES leave a STRING field's text alone, so hello stays hello. A negative integer gives no
    // event unless SIGNED is TRUE, and twenty nines stop at 2147483647. DATA TYPE acts after the
    // number is read, so 0012 as STR becomes "12", yet a FLOAT declared INT keeps 0.25. Positions
    // are degrees followed by minutes: 5230.50 is 52 + 30.5/60 = 52.508333. Times become
    // milliseconds of the day: 123456.78 is 45296.78 seconds, or 45296780 ms.
    Check({
        {"STRING -> STRING { NAME = \"S\" RULES = { \"hello\" -> \"bye\" } }",
         "FIELD(\"S\")",
         {"XXABC,hello"},
         {"DP-NMEA-S =\"hello\""}},
        {"INTEGER -> INTEGER { NAME = \"I\" SIGNED = TRUE }",
         "FIELD(\"I\")",
         {"XXABC,-42"},
         {"DP-NMEA-I =-42"}},
        {"INTEGER -> INTEGER { NAME = \"I\" }", "FIELD(\"I\")", {"XXABC,-42"}, {}},
        {"INTEGER -> INTEGER { NAME = \"I\" DATA TYPE = \"DBL\" }",
         "FIELD(\"I\")",
         {"XXABC,12"},
         {"DP-NMEA-I =12.000000"}},
        {"INTEGER -> INTEGER { NAME = \"I\" DATA TYPE = \"STR\" }",
         "FIELD(\"I\")",
         {"XXABC,0012"},
         {"DP-NMEA-I =\"12\""}},
        {"INTEGER -> INTEGER { NAME = \"I\" }",
         "FIELD(\"I\")",
         {"XXABC," + std::string(20, '9')},
         {"DP-NMEA-I =2147483647"}},
        {"FLOAT -> FLOAT { NAME = \"F\" }",
         "FIELD(\"F\")",
         {"XXABC,12.5", "XXABC,-3"},
         {"DP-NMEA-F =12.500000", "DP-NMEA-F =-3.000000"}},
        {"FLOAT -> FLOAT { NAME = \"F\" DATA TYPE = \"INT\" }",
         "FIELD(\"F\")",
         {"XXABC,0.25"},
         {"DP-NMEA-F =0.250000"}},
        {"LATITUDE -> LATITUDE { NAME = \"L\" }",
         "FIELD(\"L\")",
         {"XXABC,5230.50", "XXABC,0000.0", "XXABC,8959."},
         {"DP-NMEA-L =52.508333", "DP-NMEA-L =0.000000", "DP-NMEA-L =89.983333"}},
        {"LONGITUDE -> LONGITUDE { NAME = \"L\" }",
         "FIELD(\"L\")",
         {"XXABC,00130.0", "XXABC,17959.99"},
         {"DP-NMEA-L =1.500000", "DP-NMEA-L =179.999833"}},
        {"TIME -> TIME { NAME = \"T\" }",
         "FIELD(\"T\")",
         {"XXABC,123456.78", "XXABC,235959", "XXABC,000002.01"},
         {"DP-NMEA-T =45296780ms", "DP-NMEA-T =86399000ms", "DP-NMEA-T =2010ms"}},
    });
}

TEST(DescribedFields, BitAndHexadecimalFieldsEmitOneEventPerPart)
{
    Texts bits16;
    Texts values16;
    Texts indexed16;
    for (int i = 0; i < 16; ++i) {
        bits16.push_back(std::to_string(i));
        // The index from the sentence, P, comes first and the bit number is joined to it with a
        // tilde.
        indexed16.push_back("P~" + std::to_string(i));
        // 0x10005 is 65541. Bits 0 and 2 give 1, and bit 16, which is also set, lies beyond the
        // sixteen that are emitted.
        values16.push_back((0x10005 >> i & 1) != 0 ? "1" : "0");
    }
    Texts logic16;
    for (const std::string& value : values16) {
        logic16.push_back("log:" + value);
    }
    // HEX -> BIT goes digit by digit from the left, with the lowest bit of each digit first. 1A
    // gives 1,0,0,0 for the 1 and 0,1,0,1 for the A. A lower-case a counts as 0, so 1a leaves the
    // last four bits at 0.
    const Texts hexNames = {"0", "1", "2", "3", "4", "5", "6", "7"};
    // BIT2 takes the high pair of each digit first: 1 gives 0 and 1, A gives 2 and 2. The wider
    // parts use complete groups of digits and drop the rest: ABC gives the byte AB = 171, and
    // 12345 gives the word 1234 = 4660. A DWORD is signed, so FFFFFFFE comes out as -2.
    Check({
        // Only the low 16 bits of 65541.
        {"INTEGER -> BIT { NAME = \"B\" }",
         "BIT FIELD(\"B\")",
         {"XXABC,65541"},
         Each("DP-NMEA-B", bits16, values16)},
        {"INTEGER -> BIT { NAME = \"B\" DATA TYPE = \"LOG\" }\nSTRING -> STRING { NAME = \"K\" }",
         "INDEX(\"K\") SEPARATOR BIT FIELD(\"B\")",
         {"XXABC,P,65541"},
         Each("DP-NMEA-B", indexed16, logic16)},
        {"HEX -> BIT { NAME = \"H\" }",
         "FIELD(\"H\")",
         {"XXABC,1A"},
         Each("DP-NMEA-H", hexNames, {"1", "0", "0", "0", "0", "1", "0", "1"})},
        {"HEX -> BIT { NAME = \"H\" }",
         "FIELD(\"H\")",
         {"XXABC,1a"},
         Each("DP-NMEA-H", hexNames, {"1", "0", "0", "0", "0", "0", "0", "0"})},
        {"HEX -> BIT2 { NAME = \"H\" }",
         "FIELD(\"H\")",
         {"XXABC,1A"},
         Each("DP-NMEA-H", {"~0", "~1", "~2", "~3"}, {"0", "1", "2", "2"})},
        {"HEX -> BIT4 { NAME = \"H\" }",
         "FIELD(\"H\")",
         {"XXABC,1A"},
         Each("DP-NMEA-H", {"~0", "~1"}, {"1", "10"})},
        {"HEX -> BYTE { NAME = \"H\" }", "FIELD(\"H\")", {"XXABC,ABC"}, {"DP-NMEA-H ~0=171"}},
        {"HEX -> WORD { NAME = \"H\" }", "FIELD(\"H\")", {"XXABC,12345"}, {"DP-NMEA-H ~0=4660"}},
        {"HEX -> DWORD { NAME = \"H\" }", "FIELD(\"H\")", {"XXABC,FFFFFFFE1234"}, {"DP-NMEA-H ~0=-2"}},
    });
}

// A STATE takes the first entry of its field from the field's own on; absent, the code is 2.
TEST(DescribedFields, TheStateCodeComesFromTheNamedFieldOfTheSentence)
{
    const std::string fields =
        "FLOAT -> FLOAT { NAME = \"V\" STATE (\"S\") = { 'A' -> 1, 'V' -> 5, DEFAULT -> 9 } }\n"
        "CHAR -> CHAR { NAME = \"S\" }";
    // In the first row the last sentence ends before S, so V gets state 2. In the second row S
    // stands ahead of V, where the search no longer looks, and the state is 2 again although S
    // holds 'A'. The last row shows that IGNORE still supplies the state while giving no event of
    // its own.
    Check({
        {fields,
         "FIELD(\"V\") SEPARATOR FIELD(\"S\")",
         {"XXABC,1.0,A", "XXABC,2.0,V", "XXABC,3.0,X", "XXABC,4.0"},
         {"DP-NMEA-V =1.000000/1", "DP-NMEA-S ='A'", "DP-NMEA-V =2.000000/5", "DP-NMEA-S ='V'",
          "DP-NMEA-V =3.000000/9", "DP-NMEA-S ='X'", "DP-NMEA-V =4.000000/2"}},
        {fields,
         "FIELD(\"S\") SEPARATOR FIELD(\"V\")",
         {"XXABC,A,1.0"},
         {"DP-NMEA-S ='A'", "DP-NMEA-V =1.000000/2"}},
        // Without a DEFAULT entry an unlisted character gives 0.
        {"FLOAT -> FLOAT { NAME = \"V\" STATE (\"S\") = { 'A' -> 1 } }\nCHAR -> CHAR { NAME = \"S\" }",
         "FIELD(\"V\") SEPARATOR IGNORE(\"S\")",
         {"XXABC,1.0,A", "XXABC,2.0,Z"},
         {"DP-NMEA-V =1.000000/1", "DP-NMEA-V =2.000000"}},
    });
}

// Top-level fields share the index of every top-level INDEX value; each turn of a repeat has its own.
TEST(DescribedFields, RepeatsGiveEachTurnAnIndexOfItsOwn)
{
    // A turn is indexed by its number unless it has INDEX fields, whose values then take the
    // number's place: P~a~x and not P~0. An empty top-level index is left out together with its
    // tilde, giving a~x. In the last row the closing comma decides: 1,,2 lacks it and yields just
    // the first V, while 1,,3, has it and adds the value with index 0.
    Check({
        {"INTEGER -> INTEGER { NAME = \"V\" }\nSTRING -> STRING { NAME = \"K\" }",
         "INDEX(\"K\") SEPARATOR REPEAT[2,4] { FIELD(\"V\") SEPARATOR }",
         {"XXABC,P,1,2,3,"},
         {"DP-NMEA-V P~0=1", "DP-NMEA-V P~1=2", "DP-NMEA-V P~2=3"}},
        {"INTEGER -> INTEGER { NAME = \"V\" }",
         "REPEAT[2,4] { ITERATIONS SEPARATOR = ';' FIELD(\"V\") }",
         {"XXABC,1;2;3"},
         {"DP-NMEA-V 0=1", "DP-NMEA-V 1=2", "DP-NMEA-V 2=3"}},
        {"INTEGER -> INTEGER { NAME = \"V\" }\nSTRING -> STRING { NAME = \"T\" }\nSTRING -> STRING { NAME = "
         "\"K\" }",
         "INDEX(\"K\") SEPARATOR REPEAT[1,3] { INDEX(\"T\") SEPARATOR INDEX(\"T\") SEPARATOR FIELD(\"V\") "
         "SEPARATOR } "
         "FIELD(\"V\")",
         {"XXABC,P,a,x,1,b,y,2,", "XXABC,,a,x,1,"},
         {"DP-NMEA-V P~a~x=1", "DP-NMEA-V P~b~y=2", "DP-NMEA-V a~x=1"}},
        // A short sentence ends the walk at its last captured field, later repeats unvisited.
        {"INTEGER -> INTEGER { NAME = \"V\" }",
         "FIELD(\"V\") SEPARATOR FIELD(\"V\") SEPARATOR REPEAT[3] { FIELD(\"V\") SEPARATOR }",
         {"XXABC,1", "XXABC,1,,2", "XXABC,1,,3,"},
         {"DP-NMEA-V =1", "DP-NMEA-V =1", "DP-NMEA-V =1", "DP-NMEA-V 0=3"}},
    });
}

// A CONCAT joins the values its source items hold, an empty field leaving the one of an earlier
// sentence; it is evaluated also when no field of the sentence matched.
TEST(DescribedFields, ConcatJoinsTheValuesItsItemsHold)
{
    // After "x,y" the items hold x and y, so J is xy. In ",z" the empty A gives no event and keeps
    // x, and the joined xz is turned into XZ by the rule. The third sentence brings nothing new,
    // so J is XZ again. The name MISSING belongs to no field and adds nothing.
    const std::string fields =
        "STRING -> STRING { NAME = \"A\" }\nSTRING -> STRING { NAME = \"B\" }\n"
        "CONCAT { NAME = \"J\" FIELDS = { \"A\", \"B\", \"MISSING\" } RULES = { \"xz\" -> \"XZ\" } }";
    Check({
        {fields,
         "FIELD(\"A\") SEPARATOR FIELD(\"B\") VIRTUAL(\"J\")",
         {"XXABC,x,y", "XXABC,,z", "XXABC,"},
         {"DP-NMEA-A =\"x\"", "DP-NMEA-B =\"y\"", "DP-NMEA-J =\"xy\"", "DP-NMEA-B =\"z\"",
          "DP-NMEA-J =\"XZ\"", "DP-NMEA-J =\"XZ\""}},
        // Sources after the VIRTUAL item are not bound yet.
        {fields,
         "VIRTUAL(\"J\") FIELD(\"A\") SEPARATOR FIELD(\"B\")",
         {"XXABC,x,y"},
         {"DP-NMEA-A =\"x\"", "DP-NMEA-B =\"y\"", "DP-NMEA-J =\"\""}},
    });
}

TEST(DescribedFields, ExclamationAndProprietaryMessagesAndMessagesWithAnId)
{
    // The first row's two sentences differ only in the leading exclamation mark and give one event
    // between them, so the mark decides whether an EXCLAM message matches. A proprietary message
    // uses its whole id PABC without two characters ahead of it, and its field types start with
    // DP-NMEAX. The extra ID "OWN" does not show in the type name.
    Check({
        {"STRING -> STRING { NAME = \"S\" }",
         "FIELD(\"S\")",
         {"!AIXYZ,data", "AIXYZ,data"},
         {"DP-NMEA-S =\"data\""},
         "NMEA CLASS = EXCLAM NMEA ID = \"AIXYZ\""},
        {"STRING -> STRING { NAME = \"S\" }",
         "FIELD(\"S\")",
         {"PABC,data"},
         {"DP-NMEAX-S =\"data\""},
         "NMEA CLASS = PROPRIETARY NMEA ID = \"PABC\" ID = \"OWN\""},
    });
}

// Marks the data event processed and puts the same object back into the queue, so the test can see
// the event just as the description handed it on.
bool HandBack(CEvent* event, CEventQueue& queue)
{
    event->processed = true;
    queue.Add(event);
    return true;
}

// The AIS module's functions get data events whose value is the rest of the sentence.
TEST(DescribedFields, TheStockAisDescriptionHandsTheSentencesOn)
{
    std::string text;
    for (const StockDescription& description : StockDescriptions()) {
        // Other descriptions add nothing, so the text stays empty when the name is not found, and
        // the assertion below catches that.
        text += description.name == "ais.znr" ? description.text : "";
    }
    ASSERT_FALSE(text.empty());
    DescribedWorld world(text);
    // The description calls two functions that are not registered yet, so the world cannot become
    // ready. Both handlers have to be added before Init is called again, and Finalise follows once
    // the types are registered.
    EXPECT_FALSE(world.ready);
    world.root.eventTypes.AddHandler("AIVDM_SPLIT", HandBack);
    world.root.eventTypes.AddHandler("AIVDO_SPLIT", HandBack);
    ASSERT_TRUE(world.parser->Init(&world.root));
    world.root.eventTypes.Finalise();
    // The value is what follows the first comma, checksum included. The sentence with GP goes to
    // the VDO type and not to the AIVDO one, and "!AIVDM," has nothing left to hand on and gives
    // no event.
    EXPECT_EQ(world.Derived({"!AIVDM,1,1,,A,13`dU0@01@Of<FQ<Q`:0001p0000,0*00", "!AIVDO,2,1,3,B,53m,0*12",
                             "GPVDO,1,1,,A,1w,0*00", "!AIVDM,"}),
              (Texts{"DP-NMEA-AIVDM-DATA =\"1,1,,A,13`dU0@01@Of<FQ<Q`:0001p0000,0*00\"",
                     "DP-NMEA-AIVDO-DATA =\"2,1,3,B,53m,0*12\"", "DP-NMEA-VDO-DATA =\"1,1,,A,1w,0*00\""}));
}

TEST(DescribedFields, ItsOwnFieldEventsAreChildrenOfTheSentenceWithItsTime)
{
    DescribedWorld world(MessageText("FLOAT -> FLOAT { NAME = \"F\" }\nSTRING -> STRING { NAME = \"K\" }",
                                     "INDEX(\"K\") SEPARATOR FIELD(\"F\")"));
    const auto events = world.Run({"XXABC,P7,1.5*00", "XXABC,P8,2.5"});
    // The time record is the loop's own; each sentence's field event comes ahead of it.
    ASSERT_EQ(events.size(), 4u);
    // Each sentence gives two events, the field event and then the sentence: 0 and 1 belong to the
    // first, 2 and 3 to the second.
    const int sentenceType = world.root.eventTypes.FindByName("DP-NMEA-ABC");
    EXPECT_EQ(events[0]->address.eventType, world.root.eventTypes.FindByName("DP-NMEA-F"));
    // The child only points to its parent, so events has to keep the sentence event alive while
    // the child is examined.
    EXPECT_EQ(events[0]->GetParent(), events[1].get());
    EXPECT_EQ(events[1]->address.eventType, sentenceType);
    EXPECT_TRUE(events[1]->processed);
    EXPECT_EQ(events[0]->time, events[1]->time);
    // The child's data is the whole sentence with its checksum, not just the field's own part.
    EXPECT_STREQ(events[0]->GetData(), "XXABC,P7,1.5*00");
    // The index names are numbered by the dispatcher, each name once.
    EXPECT_EQ(world.root.dispatcher.GetIndexText(events[0]->address.index), "P7");
    EXPECT_EQ(world.root.dispatcher.GetIndexText(events[2]->address.index), "P8");
}

} // namespace
