/*
 * Reads conning layout texts into a model display, has the model write them back, and compares
 * records, texts, error messages and message boxes. Most cases start from one fixture that holds
 * every kind of indicator and change a single passage of it, so the line expected in an error is
 * worked out from the changed text. The last tests leave the reader aside: they check the style
 * texts against their bits, and the scrambling of stored layouts by its effect on single bytes and
 * on whole texts.
 */
#include "conning/conning_layout_reader.h"
#include "conning/layout_scramble.h"
#include "conning/layout_styles.h"
#include "conning/layout_writer.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"
#include "support/model_layout_display.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

// The reader is handed its text by the tests, so here this name matters only as the file named in
// the expected error texts.
const std::string kPath = "every_kind.cdc";

// The bytes are compared with what the writers produce and searched for passages holding CR LF, so
// the fixture file must keep its CR LF line ends.
std::string Fixture()
{
    return ReadFileBytes(std::string(ZNR_TEST_DATA) + "/conning/every_kind.txt");
}

// The layout text read into a model display, and what the model writes back.
std::string ReadAndWrite(const std::string& text, ModelLayoutDisplay& model)
{
    CConningLayoutReader reader(model, kPath);
    // A failed read is reported but does not stop the helper: the caller still gets what the model
    // wrote, and its own comparison fails as well.
    EXPECT_TRUE(reader.ReadText(text)) << reader.GetErrorText();
    return model.Write();
}

// The line a marker stands on, counting CR LF line ends.
int LineOf(const std::string& text, const std::string& marker)
{
    // The first occurrence counts, so a marker has to be long enough not to match anything earlier
    // in the text.
    const std::size_t at = text.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    int line = 1;
    // The second bound ends the loop when the marker is missing, since npos is larger than any
    // index.
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        // Only the LF is counted: a CR LF pair is one line, and a lone CR would be none.
        line += text[i] == '\n' ? 1 : 0;
    }
    return line;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Only the first occurrence is replaced. A passage that is not found gives the text back
    // unchanged, because replace at npos would throw and end the test before its other checks.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The text for a fault the reader has a message for; a fault of the grammar alone has the shorter
// form of SyntaxText.
std::string FailureText(const std::string& message, int line)
{
    return "Composite configuration file:\n\"" + kPath + "\"\n\n" + message + "\nLine " +
           std::to_string(line) + ".";
}

std::string SyntaxText(int line)
{
    return "\"" + kPath + "\"\n\nConning parser failed !\nLine " + std::to_string(line) + ".";
}

// The parameter is the line end the fixture is given before it is read.
class LineEnds : public testing::TestWithParam<std::string>
{
};

// A layout of every kind, with groups whose members stand in every section and one group with three
// empty sections, written as the writers write it: it reads and writes back byte for byte, twice, in
// whichever line ends it comes.
TEST_P(LineEnds, EveryKindReadsAndWritesBackByteForByte)
{
    const std::string fixture = Fixture();
    ModelLayoutDisplay first;
    const std::string written = ReadAndWrite(WithLineEnds(fixture, GetParam()), first);
    // The writers end lines in CR LF whatever was read, so all three variants must come back as
    // the same fixture.
    EXPECT_EQ(written, fixture);
    ModelLayoutDisplay second;
    EXPECT_EQ(ReadAndWrite(written, second), written);
    // Groups and their members are counted as well: 13 items stand at the top level, and the four
    // members of the group Engines make 17.
    EXPECT_EQ(first.CountIndicators(), 17);
    EXPECT_EQ(first.items.size(), 13u);
}

// The fixture has comments that run to the end of their line, so a lone CR has to end one too, or
// the blocks after it would be lost.
INSTANTIATE_TEST_SUITE_P(LayoutCodec, LineEnds, testing::Values("\r\n", "\n", "\r"));

TEST(LayoutCodec, BlocksBecomeTheirKindsRecords)
{
    ModelLayoutDisplay model;
    ReadAndWrite(Fixture(), model);
    EXPECT_EQ(model.window.name, "Bridge");
    EXPECT_EQ(model.window.bowThrusters, 1);
    EXPECT_EQ(model.properties.caption, "Bridge conning");
    EXPECT_EQ(model.properties.backgroundColour, RGB(192, 192, 192));

    const ConningBlock* tape = model.Find("Heading tape");
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->kind, kKindArcScale);
    const auto& arc = std::get<ARCSCALE_PROPERTIES>(tape->record);
    // The bitmap of an indicator comes back with the templates folder in front of its file name.
    EXPECT_EQ(arc.bitmap, "/templates/tape.bmp");
    EXPECT_EQ(arc.font.weight, 700);
    // A positive handle shows that the font was made during the read, not merely described.
    EXPECT_GT(arc.font.handle, 0);
    EXPECT_EQ(arc.unitLabelName, "Heading unit");

    const auto& rudder = std::get<ARCBAR_PROPERTIES>(model.Find("Rudder")->record);
    EXPECT_EQ(rudder.style, ABI_BORDER | ABI_DIALTOP);
    EXPECT_EQ(rudder.barColourMinus, RGB(255, 0, 0));
    EXPECT_EQ(model.Find("Rudder")->head.events.size(), 2u);
    // The index names are kept joined by a comma without a blank, the form IndEvent gives them.
    EXPECT_EQ(model.Find("Rudder")->head.events[0].indexText, "PORT,STBD");

    const auto& heading = std::get<DIGITAL_PROPERTIES>(model.Find("Heading")->record);
    EXPECT_EQ(heading.alignFlags, DT_RIGHT | DT_VCENTER);
    EXPECT_EQ(heading.digitFormat, "%.1f");
    const auto& speed = std::get<BAR_PROPERTIES>(model.Find("Speed")->record);
    EXPECT_EQ(speed.style, BI_BORDER | BI_VERT | BI_DIALRIGHT);
    EXPECT_EQ(speed.barBitmapPlus, "/templates/plus.bmp");
    // An empty bitmap name stays empty; a folder in front of it would turn "no bitmap" into a
    // path.
    EXPECT_EQ(speed.barBitmapMinus, "");
    const auto& wind = std::get<ROTATE_PROPERTIES>(model.Find("Wind")->record);
    // Negative numbers keep their sign, here and in the scale range of Pitch below.
    EXPECT_EQ(wind.angleMin, -90);
    EXPECT_EQ(wind.rotorKeyGreen, 0);
    EXPECT_EQ(std::get<ROTATE_PROPERTIES>(model.Find("Heading rotor")->record).ownerName, "Heading tape");
    const auto& pitch = std::get<TRACKBAR_PROPERTIES>(model.Find("Pitch")->record);
    EXPECT_EQ(pitch.scaleRangeMin, -100);
    EXPECT_EQ(pitch.scaleSide, 1);
    const auto& trend = std::get<GRAPH_PROPERTIES>(model.Find("Depth trend")->record);
    // The time unit is kept as its text, while the pen type below is kept as a number.
    EXPECT_EQ(trend.timeScaleUnit, "TS_MINUTES");
    EXPECT_EQ(trend.vertUnit, "");
    EXPECT_EQ(trend.trendPenType, 2);
    EXPECT_EQ(std::get<TEXT_PROPERTIES>(model.Find("Heading name")->record).text, "Heading 'true'");
    EXPECT_EQ(std::get<PICTURE_PROPERTIES>(model.Find("Frame")->record).edgeText, "EDGE_SUNKEN");

    // The position counts top-level items only, so a block added to the fixture ahead of this
    // group moves the index, here and in the style test below.
    const ModelLayoutDisplay::Item& engines = model.items[11];
    ASSERT_TRUE(engines.isGroup);
    EXPECT_EQ(engines.group.groupMode, 1);
    EXPECT_EQ(engines.group.andName, "Shafts");
    EXPECT_EQ(engines.group.orName, "Thrusters");
    // The members are kept by section, one list for each of the group's three sections.
    EXPECT_EQ(engines.members[0].size(), 1u);
    EXPECT_EQ(engines.members[1].size(), 2u);
    EXPECT_EQ(engines.members[2].size(), 1u);
    EXPECT_EQ(std::get<BAR_PROPERTIES>(engines.members[1][0].record).style,
              BI_BORDER | BI_BIDIRECT | BI_HORZ | BI_DIALBOTTOM);
}

// Texts keep their length; a double quote is written as an apostrophe so that the text reads back;
// a face name keeps 31 characters; bitmap names keep their file name only.
TEST(LayoutCodec, TextsReadBackAsTheyWereSaved)
{
    TEXT_PROPERTIES label;
    label.text = "A \"quoted\" caption of seventy characters, far longer than sixty-three";
    label.font.faceName = std::string(40, 'F');
    DIGITAL_PROPERTIES digital;
    // Both kinds of separator stand in the path, so the folder must be cut at the last of either.
    digital.bitmap = "..\\..\\elsewhere/dial.bmp";
    ModelLayoutDisplay model;
    // The head has to come first; the blocks are then appended to the same text.
    std::string text = LayoutHeadText({"W", 0, 0, 0, 0}, {"C", 0, "", 10, 10});
    WriteLayoutBlock(text, {"Label", 0, 0, 10, 10, {}}, label);
    WriteLayoutBlock(text, {"Dial", 0, 0, 10, 10, {{"HDT_TH", std::string(200, 'I')}}}, digital);
    ReadAndWrite(text, model);
    const auto& read = std::get<TEXT_PROPERTIES>(model.Find("Label")->record);
    EXPECT_EQ(read.text, "A 'quoted' caption of seventy characters, far longer than sixty-three");
    EXPECT_EQ(read.font.faceName, std::string(31, 'F'));
    EXPECT_EQ(std::get<DIGITAL_PROPERTIES>(model.Find("Dial")->record).bitmap, "/templates/dial.bmp");
    EXPECT_EQ(model.Find("Dial")->head.events[0].indexText, std::string(200, 'I'));
}

// The head alone is a complete layout, and the window's bitmap name stays as written, without the
// templates folder the indicators' bitmaps get.
TEST(LayoutCodec, ALayoutWithoutIndicatorsIsItsHead)
{
    const std::string head = LayoutHeadText({"W", 1, 2, 0, 0}, {"C", RGB(1, 2, 3), "back.bmp", 320, 200});
    ModelLayoutDisplay model;
    EXPECT_EQ(ReadAndWrite(head, model), head);
    EXPECT_TRUE(model.items.empty());
    EXPECT_EQ(model.properties.bitmap, "back.bmp");
}

// One edit of the fixture that must make the read fail: the first occurrence of from becomes to,
// and lineMarker is then looked up in the edited text to find the expected line.
struct FailingLayout
{
    const char* name;
    std::string from;
    std::string to;
    std::string message; // empty: a syntax error
    std::string lineMarker;
    // The boxes the display shows on its own before the read ends; empty where no name is refused.
    std::vector<std::string> boxes;
};

// At 32 characters the display refuses the name for its length.
const std::string kLongName(32, 'N');

// Each fault ends the read with its text and the line of the token it was found at; a refused name
// is shown by the display first.
TEST(LayoutCodec, FaultsEndTheReadWithTheirTextAndLine)
{
    const std::string fixture = Fixture();
    // A marker stands at the token where the reader notices the fault, which may lie after the
    // edit: with the STERNTHRUST key removed, that is the closing brace. Markers of several lines
    // tell a block's keyword from the same keyword in earlier blocks. The name with a NUL byte is
    // built with its length of 16, since a plain C string would end at the NUL and lose the rest.
    const FailingLayout cases[] = {
        {"version 2", "VERSION 1", "VERSION 2", "Invalid file Version.", "VERSION", {}},
        {"lower-case keyword", "WINDOW INTERFACE", "window INTERFACE", "", "INTERFACE", {}},
        {"reordered key",
         "  SHAFTS NUMBER = 2\r\n  RUDDERS NUMBER = 2",
         "  RUDDERS NUMBER = 2\r\n  SHAFTS NUMBER = 2",
         "",
         "RUDDERS",
         {}},
        {"one thruster key", "\tSTERNTHRUST NUMBER = 0\r\n", "", "", "}\r\n\r\n####", {}},
        {"a real number", "SIZE = 640,480", "SIZE = 640.5,480", "", "SIZE", {}},
        {"an unused keyword", "VERSION 1\r\n", "VERSION 1\r\nFONTS\r\n", "", "FONTS", {}},
        {"empty interface name",
         "NAME = \"Bridge\"",
         "NAME = \"\"",
         "Invalid Control Name of Conning Window.",
         "NAME",
         {}},
        {"interface name after a NUL byte",
         "NAME = \"Bridge\"",
         std::string("NAME = \"\0Bridge\"", 16),
         "Invalid Control Name of Conning Window.",
         "NAME",
         {}},
        {"long name",
         "(\"Heading tape\")",
         "(\"" + kLongName + "\")",
         "Invalid Control Name of ArcScale indicator:\n\"" + kLongName + "\"",
         kLongName,
         {"Incorrect length of a conning indicator name:\n\"" + kLongName + "\""}},
        {"duplicate name",
         "(\"Rudder\")",
         "(\"Heading tape\")",
         "Invalid Control Name of ArcBar indicator:\n\"Heading tape\"",
         "ARCBAR",
         {"Duplicate name of conning indicator:\n\"Heading tape\""}},
        {"label with events",
         "TEXT LABEL (\"Heading name\") = {\r\n",
         "TEXT LABEL (\"Heading name\") = {\r\n  EVENTS = {\r\n  }\r\n",
         "",
         "EVENTS = {\r\n  }\r\n  COORDINATE = 10,230",
         {}},
        {"owner after coordinate",
         "  OWNER INDICATOR = \"\"\r\n  COORDINATE = 400,10,120,120  // x, y, cx, cy\r\n",
         "  COORDINATE = 400,10,120,120  // x, y, cx, cy\r\n  OWNER INDICATOR = \"\"\r\n",
         "",
         "COORDINATE = 400,10",
         {}},
        {"group inside a group",
         "  INDICATOR = {\r\n    #",
         "  INDICATOR = {\r\n  GROUP INDICATOR (\"Inner\") = {\r\n    #",
         "",
         "GROUP INDICATOR (\"Inner\")",
         {}},
    };
    for (const FailingLayout& c : cases) {
        const std::string text = Replaced(fixture, c.from, c.to);
        // Some edits add or remove lines, so the line is taken from the edited text, not from the
        // fixture.
        const int line = LineOf(text, c.lineMarker);
        // A new interface for each case keeps the boxes of one case out of the next.
        FakeUserInterface ui;
        ExpectMessageBoxes expect;
        ModelLayoutDisplay model;
        CConningLayoutReader reader(model, kPath);
        EXPECT_FALSE(reader.ReadText(text)) << c.name;
        EXPECT_EQ(reader.GetErrorText(), c.message.empty() ? SyntaxText(line) : FailureText(c.message, line))
            << c.name;
        std::vector<std::string> boxes;
        for (const MessageBoxRequest& box : ui.boxes) {
            boxes.push_back(box.text);
        }
        // The whole list is compared, so the fault itself must raise no box; the reader leaves it
        // to GetErrorText.
        EXPECT_EQ(boxes, c.boxes) << c.name;
    }
}

TEST(LayoutCodec, AFontThatCannotBeMadeEndsTheRead)
{
    const std::string fixture = Fixture();
    ModelLayoutDisplay model;
    model.refusedFaces = {"Times New Roman"};
    CConningLayoutReader reader(model, kPath);
    EXPECT_FALSE(reader.ReadText(fixture));
    EXPECT_EQ(reader.GetErrorText(), FailureText("Invalid Font description for ArcBar indicator.",
                                                 LineOf(fixture, "\"Times New Roman\"")));
    // The indicator placed before the arc bar stays in the display: a failed read does not take
    // back what it has already added.
    EXPECT_EQ(model.CountIndicators(), 1);
}

// A style that names no style is shown and keeps the style the kind had; the read goes on, and so
// does a group it stands in.
TEST(LayoutCodec, ABadStyleWarnsAndTheReadGoesOn)
{
    const std::string text = Replaced(Fixture(), "BI_BORDER|BI_VERT|BI_DIALRIGHT", "BI_BORDER|BI_SIDEWAYS");
    // The second edit puts a bad style into a group's member, so that both places are covered by
    // one read.
    const std::string grouped =
        Replaced(text, "BI_BORDER|BI_BIDIRECT|BI_HORZ|BI_DIALBOTTOM", "BI_HORZ|BI_SIDEWAYS");
    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    ModelLayoutDisplay model;
    CConningLayoutReader reader(model, kPath);
    ASSERT_TRUE(reader.ReadText(grouped)) << reader.GetErrorText();
    ASSERT_EQ(ui.boxes.size(), 2u);
    // The two bad styles differ in the name before the bar sign, so this marker finds the line of
    // Speed and not that of the member.
    EXPECT_EQ(ui.boxes[0].text,
              FailureText("Invalid Style for Bar indicator.", LineOf(grouped, "BI_BORDER|BI_SIDEWAYS")));
    // No bar came before this one, so the style it keeps is the one a new record starts with.
    EXPECT_EQ(std::get<BAR_PROPERTIES>(model.Find("Speed")->record).style, BAR_PROPERTIES().style);
    // The member keeps the style of the bar before it and stays in its group.
    EXPECT_EQ(std::get<BAR_PROPERTIES>(model.Find("Port pitch")->record).style, BAR_PROPERTIES().style);
    EXPECT_EQ(model.items[11].members[1].size(), 2u);
    EXPECT_EQ(model.CountIndicators(), 17);
}

// A quoted text may hold a line end: in a group member's block, whose lines are written further in, the
// text keeps its own, and the layout writes back the same, read after read.
TEST(LayoutCodec, AMemberTextWithALineEndWritesBackUnchanged)
{
    const std::string text =
        Replaced(Fixture(), "DIGIT FORMAT = \"%.0f\"", "DIGIT FORMAT = \"%.0f\r\n   rpm\"");
    ModelLayoutDisplay first;
    const std::string written = ReadAndWrite(text, first);
    // The line end is held as a single LF in memory and the three blanks after it are kept. If the
    // writer indented this line along with the block, the blanks would grow with every save.
    EXPECT_EQ(std::get<DIGITAL_PROPERTIES>(first.Find("Port rpm")->record).digitFormat, "%.0f\n   rpm");
    ModelLayoutDisplay second;
    EXPECT_EQ(ReadAndWrite(written, second), written);
}

TEST(LayoutCodec, AnIndicatorThatCannotBeMadeIsShownAndTheReadGoesOn)
{
    FakeUserInterface ui;
    ExpectMessageBoxes expect;
    ModelLayoutDisplay model;
    // Refusing a group is not the same as refusing its members: Engines holds members of other
    // kinds, which can still be made.
    model.refusedKinds = {kKindDigital, kKindGroup};
    CConningLayoutReader reader(model, kPath);
    ASSERT_TRUE(reader.ReadText(Fixture())) << reader.GetErrorText();
    std::vector<std::string> boxes;
    for (const MessageBoxRequest& box : ui.boxes) {
        boxes.push_back(box.text);
    }
    // The boxes follow the order of the text, so the box for Engines comes before the one for its
    // member Port rpm.
    EXPECT_EQ(boxes, (std::vector<std::string>{"Can't create a Digital indicator \"Heading\".",
                                               "Can't create a Group indicator \"Engines\".",
                                               "Can't create a Digital indicator \"Port rpm\".",
                                               "Can't create a Group indicator \"Spare\"."}));
    // The members of a group that could not be made stand alone.
    EXPECT_EQ(model.Find("Heading"), nullptr);
    EXPECT_NE(model.Find("Bow thruster"), nullptr);
    // Of the fixture's 17 indicators the four named in the boxes are missing.
    EXPECT_EQ(model.CountIndicators(), 13);
}

TEST(LayoutCodec, CommentsCountOneLineAndNeedALineEnd)
{
    const std::string head = LayoutHeadText({"W", 0, 0, 0, 0}, {"C", 0, "", 10, 10});
    // A second VERSION after a complete layout is a syntax error on the last line, which makes the
    // reader tell its line count. Counting a comment's line end twice, or not at all, would give
    // another number.
    const std::string text = "# one\r\n// two\r\n" + head + "\r\nVERSION";
    ModelLayoutDisplay model;
    CConningLayoutReader reader(model, kPath);
    EXPECT_FALSE(reader.ReadText(text));
    EXPECT_EQ(reader.GetErrorText(), SyntaxText(int(std::count(text.begin(), text.end(), '\n')) + 1));
    ModelLayoutDisplay tail;
    CConningLayoutReader tailReader(tail, kPath);
    // A comment that the end of the text cuts off does not fail the read.
    EXPECT_TRUE(tailReader.ReadText(head + "// no line end"));
}

TEST(LayoutCodec, AStoredLayoutIsReadInMemory)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("stored.cdc").toStdString();
    WriteFileBytes(path, ScrambleLayout(Fixture()));
    // The folder is listed with hidden and system entries before and after the read, so an
    // unscrambled copy left in the working folder would show up.
    const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    ModelLayoutDisplay model;
    std::string error;
    EXPECT_TRUE(ReadConningLayout(path, model, error)) << error;
    EXPECT_EQ(model.CountIndicators(), 17);
    EXPECT_EQ(QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    ModelLayoutDisplay missing;
    EXPECT_FALSE(ReadConningLayout(dir.filePath("missing.cdc").toStdString(), missing, error));
    // Only the beginning of the error is compared; what follows it is left open.
    EXPECT_TRUE(error.starts_with("Composite parser - Unknown error!")) << error;
}

// A style text, the bits it must give, and the text those bits are written as, which may differ in
// order and in names from the one read.
struct StyleText
{
    std::string read;
    std::uint32_t bits;
    std::string written;
};

TEST(LayoutCodec, StyleTextsAreReadByPrefixAndWrittenInTheirOrder)
{
    // BI_VERTICAL counts as BI_VERT because a name needs only to begin with a known one.
    // BI_DIALTOP without a direction sets its bit but is left out when written: beside BI_BORDER
    // only the border remains, and alone it is written as BI_VERT, since an empty text could not
    // be read back.
    const StyleText bars[] = {
        {"BI_HORZ | BI_BIDIRECT", BI_HORZ | BI_BIDIRECT, "BI_BIDIRECT|BI_HORZ"},
        {"BI_DIALTOP", BI_DIALTOP, "BI_VERT"},
        {"BI_BORDER|BI_DIALTOP", BI_BORDER | BI_DIALTOP, "BI_BORDER"},
        {"BI_VERTICAL|BI_DIALLEFT|BI_NOSCALE", BI_VERT | BI_DIALLEFT | BI_NOSCALE,
         "BI_NOSCALE|BI_VERT|BI_DIALLEFT"},
        {"BI_NODIGITSCALE|BI_HORZ|BI_DIALBOTTOM", BI_NODIGITSCALE | BI_HORZ | BI_DIALBOTTOM,
         "BI_NODIGITSCALE|BI_HORZ|BI_DIALBOTTOM"},
    };
    for (const StyleText& s : bars) {
        std::uint32_t bits = 0;
        EXPECT_TRUE(ParseBarStyle(s.read, bits)) << s.read;
        EXPECT_EQ(bits, s.bits) << s.read;
        EXPECT_EQ(BarStyleText(bits), s.written) << s.read;
    }
    // Arc bars are written with their dial side although no direction is given, unlike the bars
    // above.
    const StyleText arcBars[] = {
        {"ABI_BORDER|ABI_DIALTOP", ABI_BORDER | ABI_DIALTOP, "ABI_BORDER|ABI_DIALTOP"},
        {"ABI_DIALTOP | ABI_BORDER", ABI_BORDER | ABI_DIALTOP, "ABI_BORDER|ABI_DIALTOP"},
        {"ABI_NODIGITSCALE|ABI_NOSCALE|ABI_DIALBOTTOM", ABI_NODIGITSCALE | ABI_NOSCALE | ABI_DIALBOTTOM,
         "ABI_NOSCALE|ABI_NODIGITSCALE|ABI_DIALBOTTOM"},
    };
    for (const StyleText& s : arcBars) {
        std::uint32_t bits = 0;
        EXPECT_TRUE(ParseArcBarStyle(s.read, bits)) << s.read;
        EXPECT_EQ(bits, s.bits) << s.read;
        EXPECT_EQ(ArcBarStyleText(bits), s.written) << s.read;
    }
    for (const char* bad : {"", " | ", "BI_HORZ|BI_SIDEWAYS", "VERT"}) {
        // The 7 is a marker value: a refused text must leave the caller's bits alone, even when a
        // valid name such as BI_HORZ comes before the bad one.
        std::uint32_t bits = 7;
        EXPECT_FALSE(ParseBarStyle(bad, bits)) << bad;
        EXPECT_EQ(bits, 7u) << bad;
    }
    // Alignment is read more leniently than a style: the unknown name is passed over and the known
    // ones count.
    EXPECT_EQ(ParseAlign("DT_RIGHT | DT_BOTTOM|DT_SOMETHING"), DT_RIGHT | DT_BOTTOM);
    // The number is spelled out to hold the Win32 values: DT_CENTER is 1 and DT_VCENTER is 4.
    EXPECT_EQ(ParseAlign("DT_CENTER|DT_VCENTER"), 5);
}

TEST(LayoutScramble, OneByteIsXoredWithTheFirstKeyByte)
{
    // Any byte XORed with zero is itself, so scrambling a single zero byte yields the key byte,
    // and the test need not know the key.
    const std::uint8_t key = std::uint8_t(ScrambleLayout(std::string(1, '\0'))[0]);
    // All 256 values are tried, and both sides are compared as unsigned bytes, so that a signed
    // char cannot upset the result.
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(std::uint8_t(ScrambleLayout(std::string(1, char(b)))[0]), std::uint8_t(b ^ key)) << b;
    }
}

TEST(LayoutScramble, AChangedByteChangesEveryLaterByteAndUnscramblingRestoresIt)
{
    const std::string text = Fixture();
    const std::string stored = ScrambleLayout(text);
    EXPECT_EQ(stored.size(), text.size());
    EXPECT_EQ(UnscrambleLayout(stored), text);
    std::string changed = text;
    // One bit of byte 100 is flipped, so the fixture must be longer than 100 bytes.
    changed[100] = char(changed[100] ^ 1);
    const std::string other = ScrambleLayout(changed);
    // The bytes before the change stay the same: a byte's scrambled value depends on what precedes
    // it, not on what follows.
    EXPECT_EQ(other.substr(0, 100), stored.substr(0, 100));
    for (std::size_t i = 100; i < text.size(); ++i) {
        // ASSERT stops at the first equal byte, where EXPECT could report one failure for every
        // byte left.
        ASSERT_NE(other[i], stored[i]) << i;
    }
    std::string everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte += char(b);
    }
    // Doubling the string puts each byte value, NUL included, at two different places in the text,
    // and both must be restored.
    EXPECT_EQ(UnscrambleLayout(ScrambleLayout(everyByte + everyByte)), everyByte + everyByte);
    EXPECT_EQ(ScrambleLayout(""), "");
}

} // namespace
