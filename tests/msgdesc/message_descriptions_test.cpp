/*
 * Takes the message description format through its stages: the scanner alone, then the parser that
 * fills a CMP_Struct from a file or a string, then the dump of that catalogue and the answers its
 * field objects give. The grammar, dump and quantifier cases are tables of short texts, each read
 * into a catalogue of its own. Errors are seen through FakeUserInterface, whose boxes must name
 * the source that failed. Where one catalogue is read into repeatedly, the tests rely on each read
 * adding to what is there, also after a failed one.
 */
#include "core/event_units.h"
#include "msgdesc/mp_char.h"
#include "msgdesc/mp_float.h"
#include "msgdesc/mp_hex.h"
#include "msgdesc/mp_int.h"
#include "msgdesc/mp_position.h"
#include "msgdesc/mp_string.h"
#include "msgdesc/mp_struct.h"
#include "msgdesc/mp_virtual.h"
#include "msgdesc/msginfo_parser.h"
// after the parser, whose value type it names
#include "msgdesc/msginfo_lex.h"
#include "msgdesc_test_support.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

constexpr const char* kParseError = "Error while parsing events configuration\nFile: ";

// Gives the fixed word for a keyword token. A code below 256 is the character itself, so '=' (61)
// becomes "="; a code in neither group comes back as "token N", which keeps an unexpected token
// readable in a failed comparison.
std::string TokenName(int token)
{
    const struct
    {
        int token;
        const char* name;
    } names[] = {
        {TOK_MESSAGE, "MESSAGE"},
        {TOK_INTEGER_WORD, "INTEGER_WORD"},
        {TOK_BIT, "BIT"},
        {TOK_BIT2, "BIT2"},
        {TOK_BIT4, "BIT4"},
        {TOK_SUBNAME, "SUBNAME"},
        {TOK_SUB_NAME, "SUB_NAME"},
        {TOK_SUB, "SUB"},
        {TOK_NAME, "NAME"},
        {TOK_ARROW, "ARROW"},
        {TOK_ID, "ID"},
    };
    for (const auto& n : names) {
        if (n.token == token) {
            return n.name;
        }
    }
    return token < 256 ? std::string(1, char(token)) : "token " + std::to_string(token);
}

// The tokens the scanner makes of the text: "NAME", "INTEGER:5", "TEXT:abc", "CHARACTER:10" ...
Texts Tokens(const std::string& text)
{
    CFlexInput input(text);
    yyscan_t scanner = nullptr;
    // The scanner is handed the address of input, so input must stay alive until
    // msginfo_lex_destroy; both ways out of this function destroy the scanner first.
    msginfo_lex_init_extra(&input, &scanner);
    Texts tokens;
    MSGINFO_STYPE value{};
    // Code 0 is the end of the input. The same value serves the next token, so its member is
    // copied out as text before the next call.
    for (int token = msginfo_lex(&value, scanner); token != 0; token = msginfo_lex(&value, scanner)) {
        switch (token) {
        case TOK_INTEGER:
            tokens.push_back("INTEGER:" + std::to_string(value.integer));
            break;
        case TOK_FLAG:
            tokens.push_back("FLAG:" + std::to_string(value.integer));
            break;
        case TOK_REAL:
            tokens.push_back("REAL:" + std::to_string(value.real));
            break;
        case TOK_CHARACTER:
            tokens.push_back("CHARACTER:" + std::to_string(int(value.character)));
            break;
        case TOK_TEXT:
            tokens.push_back("TEXT:" + std::string(value.text));
            break;
        // A token that does not fit ends the list, whatever text follows. This return bypasses the
        // destroy after the loop, so the scanner is freed here.
        case TOK_OVERFLOW:
            tokens.push_back("OVERFLOW");
            msginfo_lex_destroy(scanner);
            return tokens;
        default:
            tokens.push_back(TokenName(token));
            break;
        }
    }
    msginfo_lex_destroy(scanner);
    return tokens;
}

TEST(MessageDescriptions, TheScannerTakesTheLongestTokenAndPassesOverTheRest)
{
    // Characters that start no token are dropped and scanning goes on behind them. So MESSAGES is
    // MESSAGE with the S dropped, and 1e5 is 1, a dropped e, and 5, since an integer takes no
    // exponent. A real needs a sign in its exponent: 1.5e3 is 1.5 and 3, but 1.5e+3 is 1500. A hex
    // number takes no sign, so -0x10 is 0 and then 10.
    const struct
    {
        // Decimal integers stop at the 32-bit limits, so 99999999999 gives 2147483647, while
        // 0xFFFFFFFF keeps its bits and gives -1. Single quotes hold exactly one character, so
        // 'ab' yields nothing. An opening double quote with no closing one is passed over, which
        // leaves NAME to be read as a keyword.
        std::string input;
        // A text of 200 characters is cut to 127 but is still one token. At 20000 it no longer
        // fits the scanner, with or without its closing quote, and the tokens before it stay in
        // the list.
        Texts tokens;
    } cases[] = {
        {"", {}},
        {"1.", {"INTEGER:1"}},
        {"1e5", {"INTEGER:1", "INTEGER:5"}},
        {"1.5e3", {"REAL:1.500000", "INTEGER:3"}},
        {"1.5e+3", {"REAL:1500.000000"}},
        {"-.5 +7 007", {"REAL:-0.500000", "INTEGER:7", "INTEGER:7"}},
        {"0xFFFFFFFF 0x1f 0X10", {"INTEGER:-1", "INTEGER:31", "INTEGER:16"}},
        {"-0x10", {"INTEGER:0", "INTEGER:10"}},
        {"99999999999 -99999999999", {"INTEGER:2147483647", "INTEGER:-2147483648"}},
        {"'ab'", {}},
        {"'\n' ';'", {"CHARACTER:10", "CHARACTER:59"}},
        {"MESSAGES", {"MESSAGE"}},
        {"message Message int", {}},
        {"INT INTEGER", {"INTEGER_WORD", "INTEGER_WORD"}},
        {"BIT BIT2 BIT4 SUBNAME SUB_NAME SUB NAME",
         {"BIT", "BIT2", "BIT4", "SUBNAME", "SUB_NAME", "SUB", "NAME"}},
        {"TRUE FALSE - -> =", {"FLAG:1", "FLAG:0", "ARROW", "="}},
        {"{}[](),;.", {"{", "}", "[", "]", "(", ")", ","}},
        {"# MESSAGE\nNAME", {"NAME"}},
        {"NAME #ID", {"NAME", "ID"}},
        {"\"a\nb\" \"\"", {"TEXT:a\nb", "TEXT:"}},
        {"\"NAME", {"NAME"}},
        {"\"" + std::string(200, 'x') + "\"", {"TEXT:" + std::string(127, 'x')}},
        {"ID \"" + std::string(20000, 'x') + "\"", {"ID", "OVERFLOW"}},
        {"\"" + std::string(20000, 'x'), {"OVERFLOW"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tokens(c.input), c.tokens) << c.input.substr(0, 40);
    }
}

// The text and the fixture's golden dump in CR LF, as the program writes it.
TEST(MessageDescriptions, TheFixtureOfEveryConstructReadsInEveryLineEndAndDumpsToTheGoldenFile)
{
    const std::string fixture = ReadFileBytes(MsgDescFixture("every_option.znr"));
    const std::string golden = ReadFileBytes(MsgDescFixture("every_option.dump.txt"));
    // A text without descriptions dumps to nothing, so two empty files could agree with each other
    // further down; these checks stop that.
    ASSERT_FALSE(fixture.empty());
    ASSERT_FALSE(golden.empty());
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        QTemporaryDir dir;
        const std::string path = dir.filePath("every_option.znr").toStdString();
        WriteFileBytes(path, WithLineEnds(fixture, lineEnd));
        // Reads add to a catalogue, so each pass needs a new one; a reused catalogue would hold
        // eight messages after the second pass, not four.
        CMP_Struct catalogue;
        // On failure the line end is printed as codes: 1310 for CR LF, 100 for LF and 130 for CR,
        // where the last 0 is the string's terminator.
        ASSERT_TRUE(catalogue.ReadMessageDescriptions(path)) << int(lineEnd[0]) << int(lineEnd[1]);
        EXPECT_EQ(catalogue.GetFileName(), path);
        const std::string dump = dir.filePath("msg-templates.out.txt").toStdString();
        ASSERT_TRUE(catalogue.WriteMessageDescriptions(dump));
        EXPECT_EQ(ReadFileBytes(dump), golden) << int(lineEnd[0]) << int(lineEnd[1]);
        EXPECT_EQ(catalogue.GetRequired(REQUIRED_CLASS), Texts{"CONNING"});
        EXPECT_EQ(catalogue.GetRequired(REQUIRED_PROCFUNC), Texts{"AIVDM_SPLIT"});
        EXPECT_EQ(catalogue.GetRequired(REQUIRED_CHANNEL), Texts{"TEXT_CH"});
        EXPECT_EQ(catalogue.GetRequired(REQUIRED_MESSAGE), Texts{"NMEA"});
        ASSERT_EQ(catalogue.GetChannels().size(), 2u);
        EXPECT_EQ(catalogue.GetChannels()[0]->GetClassName(), "CONNING");
        EXPECT_EQ(catalogue.GetChannels()[0]->GetTitleMode(), 7);
        EXPECT_EQ(catalogue.GetChannels()[1]->GetTitleMode(), 4);
        ASSERT_EQ(catalogue.GetMessages().size(), 4u);
        // MATH makes no field.
        EXPECT_EQ(catalogue.GetMessages()[0]->GetFields().size(), 18u);
        EXPECT_EQ(catalogue.GetMessages()[0]->GetFields()[0]->GetProcFunc(), "AIVDM_SPLIT");
    }
}

// Accepted texts with what their dump holds, and texts that are syntax errors.
TEST(MessageDescriptions, TheGrammarAcceptsWhatTheFormatAllowsAndNothingElse)
{
    // The marker "\x01" stands for a text that reads well but dumps to nothing, which an empty
    // dumpHolds cannot express because it already means a syntax error.
    const struct
    {
        // The separators show how the dump chooses its form: 59 is written as ';', but 9, 39 and
        // 200 stay numbers, and 300 falls back to ','. Code 39 could not be written in quotes,
        // since ''' is itself a syntax error. Empty blocks, a REPEAT inside a REPEAT and a comma
        // after the last rule are refused too.
        std::string input;
        std::string dumpHolds; // empty: the text is a syntax error
    } cases[] = {
        {"# only a comment\n", "\x01"},
        {"MESSAGE { SEPARATOR = 59 }", "   SEPARATOR = ';'\n"},
        {"MESSAGE { SEPARATOR = 300 }", "   SEPARATOR = ','\n"},
        {"MESSAGE { SEPARATOR = 9 }", "   SEPARATOR = 9\n"},
        {"MESSAGE { SEPARATOR = ''' }", ""},
        {"MESSAGE { SEPARATOR = 39 }", "   SEPARATOR = 39\n"},
        {"MESSAGE { SEPARATOR = 200 }", "   SEPARATOR = 200\n"},
        {"MESSAGE { NMEA ID = \"A\" NMEA ID = \"B\" }", "   NMEA ID = \"B\"\n"},
        {"MESSAGE { }", ""},
        {"MESSAGE { FIELDS { } }", ""},
        {"MESSAGE { SCAN { } }", ""},
        {"MESSAGE { SCAN { REPEAT[2] { } } }", ""},
        {"MESSAGE { SCAN { REPEAT[2] { REPEAT[2] { SEPARATOR } } } }", ""},
        {"MESSAGE { FIELDS { FLOAT -> FLOAT { } } }", ""},
        {MessageText("CHAR -> CHAR { VALUES = NAME = \"C\" }", "FIELD(\"C\")"), "      NAME = \"C\"\n"},
        {MessageText("STRING -> STRING { VALUES = NAME = \"S\" }", "FIELD(\"S\")"), ""},
        {MessageText("FLOAT -> FLOAT { SUBNAME(1) = \"x\" }", "FIELD(\"F\")"), ""},
        {MessageText("CHAR -> INTEGER { RULES = { DEFAULT -> SELF } }", "FIELD(\"F\")"), ""},
        {MessageText("CHAR -> CHAR { RULES = { 'a' -> 'b', } }", "FIELD(\"F\")"), ""},
        {MessageText("INTEGER -> INTEGER { NAME = \"N\" EMPTY -> DEFAULT DEFAULT = 1. }", "FIELD(\"N\")"),
         "      DEFAULT = 1\n"},
        {MessageText("MATH { NAME = \"M\" FIELDS = { \"A\" \"B\" } }", "SEPARATOR"),
         "MESSAGE {\n   NMEA CLASS = BASE\n   NMEA ID = \"ABC\"\n   SEPARATOR = ','\n"
         "   DESCRIPTION = \"\"\n   CHANNEL = \"\"\n   SCAN {\n      SEPARATOR\n   }\n}\n"},
        {MessageText("MATH { FIELDS = { \"A\", \"B\" } }", "SEPARATOR"), ""},
        {MessageText("", "REPEAT[3] { SEPARATOR }"), "      REPEAT[3] {\n"},
        {MessageText("FLOAT -> FLOAT { NAME = \"F\" }", "ITERATIONS SEPARATOR = ';' FIELD(\"F\")"),
         "   SCAN {\n      FIELD(\"F\")\n   }\n"},
        {"CHANNEL { GROUPS = { \"A\", \"B\" } GROUPS = { \"C\" } }", "   GROUPS = { \"C\" }\n"},
        {"CHANNEL { VIEWS = { \"1\", \"2\", \"3\", \"4\", \"5\", \"6\", \"7\", \"8\", \"9\" } }",
         "   VIEWS = { \"1\", \"2\", \"3\", \"4\", \"5\", \"6\", \"7\", \"8\" }\n"},
        {"CHANNEL { GROUPS = { \"" + std::string(70, 'G') + "\" } }",
         "   GROUPS = { \"" + std::string(63, 'G') + "\" }\n"},
        {"CHANNEL { NAME = \"X\" }",
         "CHANNEL {\n   NAME = \"X\"\n   DESCRIPTION = \"\"\n   GROUPING MODE = NONE\n}\n"},
        {"CHANNEL { }", ""},
        {"REQUIRE NAME \"X\"", ""},
    };
    // Where an option comes twice the later one stands, as with NMEA ID "B" and GROUPS "C". Excess
    // is cut without an error: nine VIEWS leave eight, and a group name of 70 characters leaves
    // 63. The text expected for MATH is the whole message, which shows that no FIELDS block is
    // written for it.
    for (const auto& c : cases) {
        const ExpectMessageBoxes expectBoxes;
        // The fake and the catalogue are made anew for each case, so boxes[0] belongs to this text
        // and the dump holds nothing from an earlier one.
        FakeUserInterface ui;
        CMP_Struct catalogue;
        const bool read = catalogue.ReadMessageDescriptionsText(c.input, "case");
        EXPECT_EQ(read, !c.dumpHolds.empty()) << c.input;
        if (!read) {
            ASSERT_EQ(ui.boxes.size(), 1u) << c.input;
            EXPECT_EQ(ui.boxes[0].text, std::string(kParseError) + "case\n");
            EXPECT_EQ(ui.boxes[0].caption, "Zennorith");
            EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Error);
        } else if (c.dumpHolds != "\x01") {
            EXPECT_NE(catalogue.DumpText().find(c.dumpHolds), std::string::npos) << c.input << "\n"
                                                                                 << catalogue.DumpText();
        } else {
            EXPECT_EQ(catalogue.DumpText(), "");
        }
    }
}

TEST(MessageDescriptions, AFileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface ui;
    QTemporaryDir dir;
    const std::string path = dir.filePath("missing.znr").toStdString();
    // The catalogue starts with one message, so that a failed open which cleared it would show in
    // the count.
    const std::unique_ptr<CMP_Struct> catalogue = ReadCatalogue("MESSAGE { NMEA ID = \"A\" }");
    EXPECT_FALSE(catalogue->ReadMessageDescriptions(path));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Failed to open \"" + path + "\"");
    EXPECT_EQ(catalogue->GetMessages().size(), 1u);
    // The new name is taken over even though the open failed.
    EXPECT_EQ(catalogue->GetFileName(), path);
}

TEST(MessageDescriptions, AFileThatCannotBeReadToItsEndSaysWhy)
{
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface ui;
    QTemporaryDir dir;
    CMP_Struct catalogue;
    // On Linux a directory can be opened for reading but the read itself fails, which gets past
    // the open and into the report that carries the system's own wording of the reason.
    EXPECT_FALSE(catalogue.ReadMessageDescriptions(dir.path().toStdString()));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kParseError + dir.path().toStdString() + "\nIs a directory\n");
}

// What was completed before the error stays: the first two messages and every channel description
// begun; the third message and its half-read field are gone, and so is nothing else.
TEST(MessageDescriptions, ASyntaxErrorKeepsWhatWasCompletedBeforeIt)
{
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface ui;
    QTemporaryDir dir;
    const std::string path = dir.filePath("broken.znr").toStdString();
    // The error is the keyword MESSAGE inside the FLOAT field of THREE. FOUR is well formed but
    // lies behind it and is not read: the parser does not pick up again at the next message.
    WriteFileBytes(path, "MESSAGE { NMEA ID = \"ONE\" }\r\nREQUIRE CLASS \"K\"\r\n"
                         "MESSAGE { NMEA ID = \"TWO\" }\r\nCHANNEL { NAME = \"C\" }\r\n"
                         "MESSAGE { NMEA ID = \"THREE\" FIELDS { FLOAT -> FLOAT { NAME = \"F\" MESSAGE\r\n"
                         "MESSAGE { NMEA ID = \"FOUR\" }\r\n");
    CMP_Struct catalogue;
    EXPECT_FALSE(catalogue.ReadMessageDescriptions(path));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kParseError + path + "\n");
    ASSERT_EQ(catalogue.GetMessages().size(), 2u);
    EXPECT_EQ(catalogue.GetMessages()[1]->GetNmeaId(), "TWO");
    EXPECT_EQ(catalogue.GetRequired(REQUIRED_CLASS), Texts{"K"});

    // A channel cut off keeps what it had; the next file reads on its own.
    EXPECT_FALSE(catalogue.ReadMessageDescriptionsText("CHANNEL { NAME = \"CUT\" DESCRIPTION", "second"));
    // C from the first file and CUT. A channel is in the list as soon as it is begun, unlike a
    // message, which joins its list when complete.
    ASSERT_EQ(catalogue.GetChannels().size(), 2u);
    EXPECT_EQ(catalogue.GetChannels()[1]->GetName(), "CUT");
    EXPECT_TRUE(catalogue.ReadMessageDescriptionsText("MESSAGE { NMEA ID = \"FIVE\" }", "third"));
    // ONE, TWO and FIVE: the failed reads left nothing half open that could swallow the next text.
    EXPECT_EQ(catalogue.GetMessages().size(), 3u);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, std::string(kParseError) + "second\n");
}

// Every item stays on the parser's stack until the end of the file; the stack ends at 10000 entries.
TEST(MessageDescriptions, AFileOfTooManyTopLevelItemsFailsAtTheStackLimit)
{
    std::string items;
    for (int i = 0; i < 9900; ++i) {
        items += "REQUIRE CHANNEL \"C\"\n";
    }
    // 9900 items leave 100 entries for whatever else the parser stacks. The 100 items added below
    // bring the text to 10000, as many as the stack has entries.
    EXPECT_EQ(ReadCatalogue(items)->GetRequired(REQUIRED_CHANNEL).size(), 9900u);
    for (int i = 0; i < 100; ++i) {
        items += "REQUIRE CHANNEL \"C\"\n";
    }
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface ui;
    CMP_Struct catalogue;
    EXPECT_FALSE(catalogue.ReadMessageDescriptionsText(items, "long"));
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST(MessageDescriptions, ATokenTooLongForTheScannerFailsTheFile)
{
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface ui;
    CMP_Struct catalogue;
    // Were the overlong token merely skipped up to its last M, the rest would read as a complete
    // message B. The count of one below shows that the read ends at the token instead and keeps
    // message A.
    EXPECT_FALSE(catalogue.ReadMessageDescriptionsText(
        "MESSAGE { NMEA ID = \"A\" }\n\"" + std::string(20000, 'M') + "ESSAGE { NMEA ID = \"B\" }", "long"));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string(kParseError) + "long\n");
    ASSERT_EQ(catalogue.GetMessages().size(), 1u);
    // Long texts that fit keep their first 127 characters.
    const std::unique_ptr<CMP_Struct> fits =
        ReadCatalogue("MESSAGE { DESCRIPTION = \"" + std::string(10000, 'd') + "\" }");
    EXPECT_EQ(fits->GetMessages()[0]->GetDescription(), std::string(127, 'd'));
}

TEST(MessageDescriptions, TheDumpOfAnEmptyCatalogueIsAnEmptyFileAndAnUnwritablePathFails)
{
    QTemporaryDir dir;
    CMP_Struct catalogue;
    const std::string path = dir.filePath("out.txt").toStdString();
    EXPECT_TRUE(catalogue.WriteMessageDescriptions(path));
    // Checked apart from the content, so that an empty result from reading cannot pass for a file
    // that was never made.
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_FALSE(catalogue.WriteMessageDescriptions(dir.filePath("no/such/folder/out.txt").toStdString()));
}

// The dump lines of single options, each field in a message of its own.
TEST(MessageDescriptions, TheDumpWritesEachOptionInItsOwnForm)
{
    // The lines are searched for as one block, so an excerpt that runs from INVALID to the closing
    // brace shows that nothing is written between them. That is how the DEFAULT of a STRING or
    // CHAR and the RULES of a STRING are seen to be left out.
    const struct
    {
        // The dump differs from the given text in places: SUBNAME(20) before SUBNAME(0) comes out
        // in rising order, MIN LENGTH and MAX LENGTH of 3 merge into LENGTH = 3, a BOOL rule list
        // gains DEFAULT -> FALSE, and -1 on a HEX field becomes 0xFFFFFFFF.
        std::string field;
        std::string lines;
    } cases[] = {
        {"INTEGER -> BIT { NAME = \"B\" SUBNAME(3) = \"three\" }",
         "      INTEGER -> BIT { \n         NAME = \"B\"\n         DESCRIPTION = \"\"\n         EMPTY -> "
         "SKIP\n"
         "         INVALID -> SKIP\n         SUBNAME(3) = \"three\"\n      }\n"},
        {"HEX -> BIT { NAME = \"H\" SUBNAME(20) = \"b\" SUBNAME(0) = \"a\" }",
         "         SUBNAME(0) = \"a\"\n         SUBNAME(20) = \"b\"\n      }\n"},
        {"CONCAT { NAME = \"C\" FIELDS = { \"X\", \"Y\" } }", "         FIELDS = { \"X\", \"Y\"}\n      }\n"},
        {"LATITUDE -> LATITUDE { NAME = \"L\" MIN LENGTH = 2 }", "         MIN LENGTH = 2\n"},
        {"LATITUDE -> LATITUDE { NAME = \"L\" MAX LENGTH = 10 }", "         MAX LENGTH = 10\n"},
        {"LATITUDE -> LATITUDE { NAME = \"L\" MIN LENGTH = 3 MAX LENGTH = 3 }", "         LENGTH = 3\n"},
        {"STRING -> STRING { NAME = \"S\" DEFAULT = \"x\" }", "         INVALID -> SKIP\n      }\n"},
        {"CHAR -> CHAR { NAME = \"C\" DEFAULT = 'x' }", "         INVALID -> SKIP\n      }\n"},
        {"STRING -> STRING { NAME = \"S\" RULES = { \"a\" -> \"b\" } }",
         "         INVALID -> SKIP\n      }\n"},
        {"CHAR -> BOOL { NAME = \"C\" RULES = { 'Y' -> TRUE } }",
         "         RULES = {\n            'Y' -> TRUE,\n            DEFAULT -> FALSE\n         }\n"},
        {"HEX -> BYTE { NAME = \"H\" EMPTY -> DEFAULT DEFAULT = -1 }", "         DEFAULT = 0xFFFFFFFF\n"},
    };
    for (const auto& c : cases) {
        // The grammar refuses an empty SCAN block, so a lone SEPARATOR serves as a minimal scan; a
        // field need not be scanned to be dumped.
        const std::string dump = DumpOf(MessageText(c.field, "SEPARATOR"));
        EXPECT_NE(dump.find(c.lines), std::string::npos) << c.field << "\n" << dump;
    }
    const std::string repeats =
        DumpOf(MessageText("", "REPEAT[2,5] { SEPARATOR } REPEAT[3,3] { SEPARATOR }"));
    EXPECT_NE(repeats.find("      REPEAT[2,5] {\n         SEPARATOR\n      }\n      REPEAT[3] {\n"),
              std::string::npos)
        << repeats;
}

// The object model's answers that registration and naming rely on.
TEST(MessageDescriptions, TheFieldClassesReportTheirCodesKindsUnitsAndNames)
{
    const std::unique_ptr<CMP_Struct> catalogue = ReadCatalogue(
        MessageText("INTEGER -> BIT { NAME = \"IB\" SUBNAME(2) = \"two\" SUBDESCRIPTION(2) = \"Bit two\" }\n"
                    "HEX -> BIT { NAME = \"HB\" SUBNAME(31) = \"top\" DATA UNIT = \"METER\" }\n"
                    "HEX -> BIT2 { NAME = \"H2\" SUBNAME(1) = \"kept\" }\n"
                    "CONCAT { NAME = \"CC\" }\n"
                    "FLOAT -> FLOAT { NAME = \"F1\" }\n"
                    "FLOAT -> FLOAT { NAME = \"F2\" DATA TYPE = \"INT\" DISPLAY FRACTALS = 3 }\n"
                    "LATITUDE -> LATITUDE { NAME = \"LA\" }\n"
                    "TIME -> TIME { NAME = \"T\" }\n"
                    "INTEGER -> INTEGER { NAME = \"I1\" DATA TYPE = \"DBL\" DATA UNIT = \"RPM\" }\n"
                    "INTEGER -> INTEGER { NAME = \"I2\" DATA TYPE = \"REAL\" DATA UNIT = \"FURLONG\" }\n"
                    "CHAR -> BOOL { NAME = \"CB\" }",
                    "SEPARATOR"));
    const auto& fields = catalogue->GetMessages()[0]->GetFields();
    ASSERT_EQ(fields.size(), 11u);
    const struct
    {
        std::uint32_t typeCode;
        // DATA TYPE counts on the INTEGER fields, where "DBL" gives 2 and "REAL" leaves 1. FLOAT
        // stays at 2 even when given "INT".
        int valueKind;
        // A unit name that is not recognised, such as FURLONG, gives 0 without an error. LATITUDE
        // and TIME have a unit although their texts name none.
        int unit;
        int fractals;
        bool subFields;
    } expected[] = {
        {0x30006, 1, 0, 0, true},     {0x60006, 1, 0, 0, true},   {0x60007, 1, 0, 0, false},
        {0xFFFF000F, 5, 0, 0, false}, {0x50005, 2, 0, -1, false}, {0x50005, 2, 0, 3, false},
        {0xC000C, 2, 20, 2, false},   {0xE000E, 6, 29, 0, false}, {0x30003, 2, UNIT_RPM, 0, false},
        {0x30003, 1, 0, 0, false},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(fields[i]->GetName());
        EXPECT_EQ(fields[i]->GetTypeCode(), expected[i].typeCode);
        EXPECT_EQ(fields[i]->GetValueKind(), expected[i].valueKind);
        EXPECT_EQ(fields[i]->GetUnitIndex(), expected[i].unit);
        EXPECT_EQ(fields[i]->GetDisplayFractals(), expected[i].fractals);
        EXPECT_EQ(fields[i]->HasSubFields(), expected[i].subFields);
    }
    EXPECT_EQ(fields[0]->GetSubName(2), "two");
    EXPECT_EQ(fields[0]->GetSubDescription(2), "Bit two");
    // A bit number has three kinds of answer: its name, "" when it is in range but unnamed, and
    // the field's own name when it is out of range. Bit 16 is past the end of an INTEGER field and
    // gives "IB", while a HEX field still has bit 31 and answers "HB" for -1.
    EXPECT_EQ(fields[0]->GetSubName(1), "");
    EXPECT_EQ(fields[0]->GetSubName(16), "IB");
    EXPECT_EQ(fields[1]->GetSubName(31), "top");
    EXPECT_EQ(fields[1]->GetSubDescription(-1), "HB");
    // A BIT2 field has no sub-fields, so SUBNAME(1) is accepted in the text but its name is not
    // given back.
    EXPECT_EQ(fields[2]->GetSubName(1), "");
    EXPECT_EQ(fields[2]->GetSubName(7), "");
}

TEST(MessageDescriptions, TheLengthQuantifierFollowsTheGivenBounds)
{
    // A bound that is not given falls back to 0 or 255, so MIN LENGTH = 2 alone gives {2,255}.
    // LENGTH = 3 sets both bounds.
    const struct
    {
        const char* options;
        const char* quantifier;
    } cases[] = {
        {"", "{0,255}"},
        {"MIN LENGTH = 2", "{2,255}"},
        {"MAX LENGTH = 10", "{0,10}"},
        {"LENGTH = 3", "{3,3}"},
        {"MIN LENGTH = 4 MAX LENGTH = 9", "{4,9}"},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<CMP_Struct> catalogue = ReadCatalogue(
            MessageText(std::string("TIME -> TIME { NAME = \"T\" ") + c.options + " }", "SEPARATOR"));
        // Empty at the start because the method appends; the comparison then sees the quantifier
        // alone.
        std::string pattern;
        catalogue->GetMessages()[0]->GetFields()[0]->AppendLengthQuantifier(pattern);
        EXPECT_EQ(pattern, c.quantifier) << c.options;
    }
}

} // namespace
