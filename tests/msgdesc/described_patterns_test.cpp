/*
 * Checks how message descriptions become regular expressions and how sentences matched against
 * them become events. Some tests compare the built expression as text, taking it from a catalogue
 * that Built has read and compiled. Others send recorded sentences through the decode loop of a
 * DescribedWorld and compare the derived events, or call the match and decode functions directly
 * on one event. Expected expressions share one frame: a start taken from the NMEA class and ID, a
 * comma, the fragments of the scan items, and a tail that accepts whatever is left.
 */
#include "described_world.h"
#include "msgdesc/described_decode.h"
#include "msgdesc/described_match.h"
#include "msgdesc/pcre_pattern.h"
#include "msgdesc_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// A catalogue of the text with every expression built.
std::unique_ptr<CMP_Struct> Built(const std::string& text)
{
    std::unique_ptr<CMP_Struct> catalogue = ReadCatalogue(text);
    catalogue->CompileAllPatterns();
    return catalogue;
}

// Looks at the first message; at(0) throws on an empty catalogue, which fails the test. The
// expectation does not end the helper, so a message without a pattern is reported with its compile
// error and the caller still compares the text. The text is returned by value because the
// catalogue ends with this function.
std::string PatternOf(const std::string& text)
{
    const std::unique_ptr<CMP_Struct> catalogue = Built(text);
    const CMP_Message& message = *catalogue->GetMessages().at(0);
    EXPECT_TRUE(message.HasPattern()) << message.GetPattern() << " " << message.GetCompileError();
    return message.GetPattern();
}

// Needs a digit before the point but none after it: "12", "12." and "-3.5" fit, ".5" does not.
const char* const kFloat = "[-+]?\\d+(?:\\.(?:\\d+)?)?";

TEST(DescribedPatterns, TheExampleOfTheFormatGivesItsExpressionExactly)
{
    const std::string text =
        MessageText("FLOAT -> FLOAT { NAME = \"speed\" EMPTY -> SKIP }\n"
                    "CHAR -> CHAR { NAME = \"status\" VALUES = { 'A', 'V' } EMPTY -> ERROR }",
                    "FIELD(\"speed\") SEPARATOR FIELD(\"status\")");
    // EMPTY -> SKIP leaves a "?" inside the capture, so an empty speed still sets its group, while
    // EMPTY -> ERROR makes [AV] mandatory. Each later item sits in an optional group inside the
    // one before, so a sentence may stop early: "XXABC,1.5" matches with the status group unset.
    EXPECT_EQ(PatternOf(text), std::string("^..ABC,(?:((?:") + kFloat + ")?)(?:,(?:([AV]))?)?)?.*$");
}

TEST(DescribedPatterns, EachFieldClassAndScanItemAddsItsFragment)
{
    const struct
    {
        // The class left of the arrow chooses the fragment, and the length limits become its
        // quantifier: LENGTH = 2 gives {2,2}, MAX LENGTH = 3 gives {0,3}, MIN LENGTH = 4 gives
        // {4,255}, and no limit gives {0,255}. IGNORE still makes a capture, which keeps groups
        // and scan items in step, whereas VIRTUAL and REPEAT[0] add nothing.
        std::string field;
        std::string scan;
        std::string body;
    } cases[] = {
        {"CHAR -> STRING { NAME = \"F\" }", "FIELD(\"F\")", "(?:((?:.)?))?"},
        {"CHAR -> INTEGER { NAME = \"F\" VALUES = { 'a', 93, '-' } EMPTY -> ERROR }", "INDEX(\"F\")",
         "(?:([a]-]))?"},
        {"STRING -> STRING { NAME = \"F\" }", "IGNORE(\"F\")", "(?:((?:[^,]{0,255})?))?"},
        {"STRING -> STRING { NAME = \"F\" VALUES = { 'x' } LENGTH = 2 }", "FIELD(\"F\")",
         "(?:((?:[x]{2,2})?))?"},
        {"INTEGER -> INTEGER { NAME = \"F\" MAX LENGTH = 3 }", "FIELD(\"F\")", "(?:((?:\\d{0,3})?))?"},
        {"INTEGER -> BIT { NAME = \"F\" SIGNED = TRUE EMPTY -> DEFAULT }", "BIT FIELD(\"F\")",
         "(?:((?:[-+]?\\d{0,255})?))?"},
        {"HEX -> WORD { NAME = \"F\" MIN LENGTH = 4 EMPTY -> ERROR }", "FIELD(\"F\")",
         "(?:([0-9A-Fa-f]{4,255}))?"},
        {"LATITUDE -> LATITUDE { NAME = \"F\" }", "FIELD(\"F\")", "(?:((?:\\d{4,4}(?:\\.(?:\\d+)?)?)?))?"},
        {"LONGITUDE -> LONGITUDE { NAME = \"F\" }", "FIELD(\"F\")", "(?:((?:\\d{5,5}(?:\\.(?:\\d+)?)?)?))?"},
        {"TIME -> TIME { NAME = \"F\" }", "FIELD(\"F\")", "(?:((?:\\d{6,6}(?:\\.\\d{2,2})?)?))?"},
        {"CONCAT { NAME = \"F\" }", "VIRTUAL(\"F\") SEPARATOR", "(?:,)?"},
        // Every turn of a repeat is built, nested, the iterations separator ahead of all but the first.
        {"TIME -> TIME { NAME = \"F\" EMPTY -> ERROR }",
         "REPEAT[2,3] { ITERATIONS SEPARATOR = '/' FIELD(\"F\") SEPARATOR }",
         "(?:(\\d{6,6}(?:\\.\\d{2,2})?),(?:/(\\d{6,6}(?:\\.\\d{2,2})?),(?:/"
         "(\\d{6,6}(?:\\.\\d{2,2})?),)?)?)?"},
        {"TIME -> TIME { NAME = \"F\" }", "REPEAT[0] { FIELD(\"F\") } SEPARATOR", "(?:,)?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PatternOf(MessageText(c.field, c.scan)), "^..ABC," + c.body + ".*$") << c.field;
    }
}

TEST(DescribedPatterns, TheClassDecidesTheStartAndTheSeparatorsAreTakenLiterally)
{
    const struct
    {
        std::string head;
        std::string pattern;
    } cases[] = {
        {"NMEA CLASS = BASE NMEA ID = \"XDR\"", "^..XDR,(?:,)?.*$"},
        {"NMEA CLASS = EXCLAM NMEA ID = \"AIVDM\"", "^\\!AIVDM,(?:,)?.*$"},
        {"NMEA CLASS = FULL NMEA ID = \"GPGGA\"", "^GPGGA,(?:,)?.*$"},
        {"NMEA CLASS = PROPRIETARY NMEA ID = \"PXYZ\" SEPARATOR = ';'", "^PXYZ,(?:;)?.*$"},
        // The NMEA ID stays as written; the separator is escaped where it would be an operator.
        {"NMEA CLASS = FULL NMEA ID = \"P.Z\" SEPARATOR = '*'", "^P.Z,(?:\\*)?.*$"},
        {"NMEA ID = \"ABC\" SEPARATOR = '.'", "^..ABC,(?:\\.)?.*$"},
        {"NMEA ID = \"ABC\" SEPARATOR = '\\'", "^..ABC,(?:\\\\)?.*$"},
    };
    for (const auto& c : cases) {
        // With no fields and a single SEPARATOR, just the start and the separator can differ
        // between rows. The comma after the NMEA ID is fixed: SEPARATOR = ';' changes the group
        // behind it, not the comma itself.
        EXPECT_EQ(PatternOf(MessageText("", "SEPARATOR", c.head)), c.pattern) << c.head;
    }
}

TEST(DescribedPatterns, AMessageWithoutAWorkingExpressionGetsNoneAndNoType)
{
    // The causes differ: no scan at all, a field that was not declared, a name differing only in
    // case, VIRTUAL on a plain field, a minimum length of 9 above a maximum of 2, a value that
    // spoils the character class, and a repeat count that is too large.
    const std::string cases[] = {
        "MESSAGE { NMEA ID = \"ABC\" }",
        MessageText("FLOAT -> FLOAT { NAME = \"F\" }", "FIELD(\"G\")"),
        MessageText("FLOAT -> FLOAT { NAME = \"F\" }", "REPEAT[2] { FIELD(\"f\") }"),
        MessageText("FLOAT -> FLOAT { NAME = \"F\" }", "VIRTUAL(\"F\")"),
        MessageText("STRING -> STRING { NAME = \"F\" MIN LENGTH = 9 MAX LENGTH = 2 }", "FIELD(\"F\")"),
        MessageText("STRING -> STRING { NAME = \"F\" VALUES = { 92 } }", "FIELD(\"F\")"),
        MessageText("TIME -> TIME { NAME = \"F\" }", "REPEAT[5000] { FIELD(\"F\") }"),
    };
    for (const std::string& text : cases) {
        DescribedWorld world(text);
        // The parser module must still start: one unusable message does not make the whole
        // description file fail.
        ASSERT_TRUE(world.ready);
        EXPECT_FALSE(world.Message().HasPattern()) << text;
        EXPECT_EQ(world.root.eventTypes.FindByName("DP-NMEA-ABC"), 0) << text;
    }
}

// Separators that are operators in an expression match only themselves.
TEST(DescribedPatterns, EscapedSeparatorsSplitOnlyAtThemselves)
{
    DescribedWorld world(MessageText("STRING -> STRING { NAME = \"S\" VALUES = { '0', '1', '2', ',' } }",
                                     "FIELD(\"S\") SEPARATOR FIELD(\"S\")",
                                     "NMEA ID = \"ABC\" SEPARATOR = '.'"));
    ASSERT_TRUE(world.Message().HasPattern());
    // In "1x2" the x is neither a listed value nor the separator, so the tail takes "x2" and one
    // event remains. Were the dot left unescaped, it would accept the x and a second event with
    // "2" would appear.
    EXPECT_EQ(world.Derived({"XXABC,1.2", "XXABC,1x2"}),
              (Texts{"DP-NMEA-S =\"1\"", "DP-NMEA-S =\"2\"", "DP-NMEA-S =\"1\""}));
}

TEST(DescribedPatterns, OnlyAnExclamationSentenceMatchesAnExclamMessage)
{
    DescribedWorld world(MessageText("STRING -> STRING { NAME = \"S\" }", "FIELD(\"S\")",
                                     "NMEA CLASS = EXCLAM NMEA ID = \"ABVDM\""));
    EXPECT_EQ(world.Derived({"!ABVDM,x", "ABVDM,y"}), Texts{"DP-NMEA-S =\"x\""});
    CEvent event("13,0,1,2,ABVDM,z");
    // The prefix "13,0,1,2," is nine characters long, so the data now starts at "ABVDM,z", without
    // the "!" the expression demands.
    event.SetData(event.GetRawText() + 9);
    CEventQueue queue{true, &world.root};
    EXPECT_FALSE(MatchMessage(world.Message(), &event, queue));
    EXPECT_EQ(queue.GetCount(), 0);
}

// The captures pair with the scan items in order: INDEX values joined by "~" name every top-level
// event, also those of fields before them; a field that does not fit its fragment ends the match.
TEST(DescribedPatterns, CapturesPairWithTheScanItemsAndIndexValuesNameTheEvents)
{
    DescribedWorld world(MessageText("INTEGER -> INTEGER { NAME = \"N\" }\n"
                                     "STRING -> STRING { NAME = \"K\" }\n"
                                     "CHAR -> CHAR { NAME = \"C\" }",
                                     "FIELD(\"N\") SEPARATOR INDEX(\"K\") SEPARATOR IGNORE(\"K\") SEPARATOR "
                                     "INDEX(\"K\") SEPARATOR FIELD(\"C\")"));
    // In "12x" the digits match, but x is no separator, so N is emitted without an index name
    // because no INDEX was reached. ",,," has just empty fields and gives no event. After the 5
    // come five commas: four are separators and the fifth is a character that C accepts as its
    // value.
    EXPECT_EQ(world.Derived({"XXABC,12,P1,skip,B,x*7F", "XXABC,12x,P1,skip,B,y", "XXABC,,,", "XXABC,5,,,,,"}),
              (Texts{"DP-NMEA-N P1~B=12", "DP-NMEA-C P1~B='x'", "DP-NMEA-N =12", "DP-NMEA-N =5",
                     "DP-NMEA-C =','"}));
}

TEST(DescribedPatterns, MoreGroupsSetThanTheMatchDataHoldsIsNoMatch)
{
    const int items = int(CPcrePattern::kMaxGroups) + 1;
    std::string scan;
    for (int i = 0; i < items; ++i) {
        scan += "FIELD(\"C\") ";
    }
    // Every item is a mandatory character with its own group, so the length of the sentence
    // decides how many groups are set. The expression itself compiles with one group too many; the
    // limit acts during matching.
    DescribedWorld world(MessageText("CHAR -> CHAR { NAME = \"C\" EMPTY -> ERROR }", scan));
    ASSERT_TRUE(world.Message().HasPattern()) << world.Message().GetCompileError();
    EXPECT_EQ(world.Derived({"XXABC," + std::string(std::size_t(items), 'a')}).size(), 0u);
    // One character fewer leaves the last group unset, so the captures fit and each yields an
    // event.
    EXPECT_EQ(world.Derived({"XXABC," + std::string(std::size_t(items) - 1, 'b')}).size(),
              std::size_t(items) - 1);
}

// An expression that backtracks without end gives up at the match limit: no match, and playback
// goes on.
TEST(DescribedPatterns, AnExpressionThatWouldBacktrackForeverStopsAtTheMatchLimit)
{
    // The NMEA ID enters the expression unescaped, which is what lets a test plant an ambiguous
    // one. Three a's can already be split as a+a+a, a+aa or aa+a, and the count grows
    // exponentially, so 200 of them followed by a "c" cannot be tried to the end.
    const std::unique_ptr<CMP_Struct> catalogue =
        Built(MessageText("", "SEPARATOR", "NMEA CLASS = FULL NMEA ID = \"(a|aa)+b\""));
    CMP_Message& message = *catalogue->GetMessages()[0];
    ASSERT_TRUE(message.HasPattern());
    EXPECT_TRUE(CDescribedMatch(message, "aab,").IsMatched());
    EXPECT_FALSE(CDescribedMatch(message, (std::string(200, 'a') + "c,").c_str()).IsMatched());
}

TEST(DescribedPatterns, ASentenceOfAnUnknownTypeIsHandedBackUndecoded)
{
    DescribedWorld world(MessageText("STRING -> STRING { NAME = \"S\" }", "FIELD(\"S\")"));
    CEventQueue queue{true, &world.root};
    auto* event = new CEvent("13,0,1,2,XXABC,1");
    // The type is set by hand to the general NMEA type, although the catalogue does describe ABC.
    event->address.eventType = world.root.eventTypes.FindByName("NMEA");
    // False does not mean that the event stays with the caller: the call has put it into the
    // queue, marked as processed, and whoever removes it must delete it.
    EXPECT_FALSE(DecodeDescribedMessage(event, queue));
    ASSERT_EQ(queue.GetCount(), 1);
    CEvent* back = nullptr;
    ASSERT_TRUE(queue.RemoveHead(back));
    EXPECT_EQ(back, event);
    EXPECT_TRUE(back->processed);
    delete back;
}

} // namespace
