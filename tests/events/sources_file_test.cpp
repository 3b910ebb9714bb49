/*
 * Exercises the text format in which a CDispatcher keeps its source tree, lookup tables and
 * settings. A test either loads a fixture or a small text written to a temporary directory, or
 * builds the tree by calls, and then checks the dispatcher, the parser's message and line, or the
 * text that Write returns. Many tests close the circle by loading what was written and comparing
 * again, so the reader and the writer have to change together. Errors reach the user by two ways,
 * a stored parser message or a message box, and the tests tell them apart through the fake user
 * interface.
 */
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/sources_file.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_main.h"
#include "events/src_sub.h"
#include "src_test_types.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string Fixture(const std::string& name)
{
    return std::string(ZNR_TEST_DATA) + "/sources/" + name;
}

const auto kLineEnds = testing::Values("\r\n", "\n", "\r");

// Members are built in the order declared, so types exists before dispatcher takes its address and
// is destroyed after it. SetUp registers CExtraTest because the reader can make module data only
// of a class known by name.
class SourcesFile : public testing::Test
{
protected:
    void SetUp() override { CExtraTest::Register(); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        // Binary mode keeps "\r", "\n" and "\r\n" as given on every platform. The stream is a
        // temporary that closes at the end of this statement, so the text is on disk before the
        // path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    bool IsEmpty() const
    {
        return dispatcher.Mains().empty() && dispatcher.IndexNames().empty() &&
               dispatcher.GetConfigNumber() == 0 && dispatcher.ExtraData().empty() &&
               dispatcher.NorcontrolTexts().empty() && !dispatcher.HasPxovqMap();
    }

    SrcTestTypes types;
    CDispatcher dispatcher{&types.types};
    QTemporaryDir dir;
    FakeUserInterface ui;
};

class SourcesFileLineEnds : public SourcesFile, public testing::WithParamInterface<const char*>
{
};

TEST_P(SourcesFileLineEnds, EveryBlockReadsAndWritesBackByteForByte)
{
    const std::string full = ReadFileBytes(Fixture("full.znr"));
    // Just the input takes the line ends of the parameter. The result is compared with the fixture
    // as stored, so the output must not depend on the line ends that were read.
    ASSERT_TRUE(dispatcher.Load(Write("full.znr", WithLineEnds(full, GetParam()))))
        << dispatcher.GetSourcesParserMessage();
    EXPECT_EQ(dispatcher.Write(), full);

    const std::string saved = dir.filePath("sources.znr").toStdString();
    ASSERT_TRUE(dispatcher.Save(saved));
    EXPECT_EQ(ReadFileBytes(saved), full);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_P(SourcesFileLineEnds, ACommentEndsAtTheLineEndAndALastHashStandsAlone)
{
    const std::string lineEnd = GetParam();
    // CONFIG = 7 is closed off by a line end and has to be ignored. In the second text "# CONFIG =
    // 9" runs to the end of the file without one, so the hash alone is skipped and 9 is read as a
    // setting.
    const std::string head = "VERSION = 1509" + lineEnd + "# CONFIG = 7" + lineEnd;
    ASSERT_TRUE(dispatcher.Load(Write("c.znr", head + "CONFIG = 8" + lineEnd)));
    EXPECT_EQ(dispatcher.GetConfigNumber(), 8);
    ASSERT_TRUE(dispatcher.Load(Write("d.znr", head + "# CONFIG = 9")));
    EXPECT_EQ(dispatcher.GetConfigNumber(), 9);
}

INSTANTIATE_TEST_SUITE_P(CrLfLfCr, SourcesFileLineEnds, kLineEnds);

TEST_F(SourcesFile, TheFullFileFillsTreeTablesAndSettings)
{
    ASSERT_TRUE(dispatcher.Load(Fixture("full.znr")));
    EXPECT_EQ(dispatcher.GetConfigNumber(), 3);
    EXPECT_EQ(dispatcher.GetMaxEventsCount(), 120);
    EXPECT_EQ(dispatcher.GetIndexText(2), "Bridge 'A'");
    EXPECT_EQ(dispatcher.GetSubName(1, 0), "HE");
    EXPECT_EQ(dispatcher.FindSub(1, 0)->GetComment(), "Main gyro");

    // An address lists main, sub, index and event type, in that order.
    const CESrc* heading = dispatcher.FindEventSource({1, 0, 0, types.hdgTh});
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetFormat(), "%5.1f");
    EXPECT_DOUBLE_EQ(heading->GetMin(), -2.5);
    EXPECT_DOUBLE_EQ(heading->GetMax(), 3.0);
    EXPECT_EQ(heading->GetGraphSettings()->colour, 0x0080FF);
    EXPECT_TRUE(heading->diff && heading->curr);
    EXPECT_TRUE(dispatcher.FindEventSource({1, 0, 0, types.nmea})->IsHidden());

    const CESrc* alarm = dispatcher.FindEventSource({1, 0, 1, types.alrInd});
    // Seventeen bytes are one more than a written row holds, so this block spans two rows and
    // element 15 is the last byte of the first.
    ASSERT_EQ(alarm->GetExtra().size(), 17u);
    EXPECT_EQ(alarm->GetExtra()[15], 0xFF);
    EXPECT_TRUE(alarm->GetGraphSettings()->hiddenInGraph);
    EXPECT_EQ(alarm->GetSwitchSettings()->stateOnePicture, 2);
    EXPECT_TRUE(dispatcher.FindMain(1)->diff);
    EXPECT_TRUE(dispatcher.FindMain(1)->curr);
    EXPECT_FALSE(dispatcher.FindMain(800)->diff || dispatcher.FindMain(800)->curr);

    // The ABB tables are built after the read; the PXOVQ mapping finds its source.
    EXPECT_EQ(dispatcher.FindEventSource({600, 1, 1001, types.pabbDig}),
              dispatcher.FindIndex(600, 1, 1001)->FindEventSource(types.pabbDig));
    CESrc* door = nullptr;
    ASSERT_TRUE(dispatcher.LookupPxovq({1, 2, 3, 4, 2}, door));
    EXPECT_EQ(door->GetParent()->GetName(), "Door 1");
    EXPECT_EQ(dispatcher.NorcontrolTexts().at("SP02"), "Sprinkler 2");
    // The cast succeeds only if the reader made the object through the class registered in SetUp,
    // not some general holder of bytes.
    const auto* extra = dynamic_cast<const CExtraTest*>(dispatcher.FindExtraData("PSAEBAR"));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->data, (std::vector<std::uint8_t>{1, 2, 0xFE}));
}

struct Malformed
{
    const char* file;
    const char* message; // empty: a syntax error, shown in a box at once
    int line;
};

// Combines the eight broken fixtures with the three line ends, 24 runs in total. One expected line
// number serves all three, so "\r\n" must count as a single line end and a lone "\r" as one too.
class SourcesFileMalformed : public SourcesFile,
                             public testing::WithParamInterface<std::tuple<Malformed, const char*>>
{
};

TEST_P(SourcesFileMalformed, GivesItsMessageAndLineAndLeavesNothingBuilt)
{
    const ExpectMessageBoxes expectBoxes;
    const auto& [c, lineEnd] = GetParam();
    // A good file goes in first, so that IsEmpty below proves two things: the failed load dropped
    // the earlier tree and tables, and it kept nothing of what it had parsed before the error.
    ASSERT_TRUE(dispatcher.Load(Fixture("full.znr")));
    EXPECT_FALSE(dispatcher.Load(Write(c.file, WithLineEnds(ReadFileBytes(Fixture(c.file)), lineEnd))));
    EXPECT_EQ(dispatcher.GetSourcesParserMessage(), c.message);
    EXPECT_EQ(dispatcher.GetSourcesParserLine(), c.line);
    EXPECT_TRUE(IsEmpty());
    // An error with a message of its own is left for the caller to show, so no box may appear. A
    // syntax error leaves the message empty and reports its line in exactly one box.
    if (*c.message) {
        EXPECT_TRUE(ui.boxes.empty());
    } else {
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Sources configuration parser failed\nLine " + std::to_string(c.line));
        EXPECT_EQ(ui.boxes[0].caption, "Zennorith error");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SourcesFileMalformed,
    testing::Combine(
        testing::Values(Malformed{"bad_version.znr",
                                  "Invalid configuration file version.\n You need to re-import databse.", 4},
                        Malformed{"block_before_version.znr",
                                  "Old configuration file version.\n You need to re-import databse.", 5},
                        Malformed{"unknown_class.znr", "Invalid rin-time class", 6},
                        Malformed{"missing_brace.znr", "", 10}, Malformed{"extra_count.znr", "", 10},
                        Malformed{"value_count.znr", "", 6}, Malformed{"guid.znr", "", 5},
                        Malformed{"unterminated.znr", "", 6}),
        kLineEnds));

// A file that does not exist counts as a fresh start: Load succeeds with nothing in it. A
// directory path exists but cannot be read, so Load fails, and its message is the path, a line
// break and the system's reason.
TEST_F(SourcesFile, AMissingFileIsAnEmptyTreeButAnUnreadableOneFails)
{
    EXPECT_TRUE(dispatcher.Load(dir.filePath("none.znr").toStdString()));
    EXPECT_TRUE(IsEmpty());
    EXPECT_FALSE(dispatcher.Load(dir.path().toStdString()));
    EXPECT_EQ(dispatcher.GetSourcesParserMessage(), dir.path().toStdString() + "\n" + std::strerror(EISDIR));
}

TEST_F(SourcesFile, EmptyListsReadAndAnEmptyTreeWritesNoEmptyBlocks)
{
    const std::string head = "#\r\nVERSION = 1509\r\n";
    EXPECT_TRUE(dispatcher.Load(Write("a.znr", head)));
    EXPECT_TRUE(
        dispatcher.Load(Write("b.znr", head + "SOURCES = {\r\n}\r\nINDEXES = { }\r\nMAP EXTRA = { }\r\n")));
    EXPECT_TRUE(IsEmpty());

    // An index element that only a lookup made is left out; what is written reads again.
    dispatcher.GetOrCreateIndex(5, 1, 9);
    // Index 9 has no sources and is omitted, yet the sub that holds it is still written, which is
    // why sub 1 of main 5 is found after the reload.
    const std::string text = dispatcher.Write();
    EXPECT_EQ(text.find("INDEX (9)"), std::string::npos);
    EXPECT_TRUE(dispatcher.Load(Write("c.znr", text)));
    EXPECT_NE(dispatcher.FindSub(5, 1), nullptr);

    dispatcher.Reset();
    EXPECT_EQ(dispatcher.Write().find("SOURCES = {"), std::string::npos);
}

TEST_F(SourcesFile, ScannerQuirksOfTheFormat)
{
    const std::string longName(80, 'x');
    // One text gathers the leniencies: a minus before an integer, a name of 80 characters, SUBX in
    // place of SUB, a hexadecimal number, an unknown event type, an event without a body and a
    // last comment without a line end. None of them may fail the load.
    const std::string text =
        "VERSION = 1509\nSOURCES = { MAIN (-1) = { NAME = \"" + longName +
        "\" SUBX (0x10) = { INDEX (0) = { EVENT (\"NOSUCH\") = { GRAPH = (3, RGB(1,2,3), 0, 0, T) "
        "SWITCH = (1, 1, 1) BOUNDS = (-2.5,3.0) } EVENT (\"TXT\") } } } }\n#trailing";
    ASSERT_TRUE(dispatcher.Load(Write("q.znr", text))) << dispatcher.GetSourcesParserLine();
    // The scanner skips the minus of an integer, so MAIN (-1) becomes main 1. BOUNDS below does
    // keep its sign and gives -2.5.
    const CMSrc* main = dispatcher.FindMain(1);
    ASSERT_NE(main, nullptr);
    // Names are cut to 63 characters, so 17 of the 80 are dropped.
    EXPECT_EQ(main->GetName(), longName.substr(0, 63));
    // 0x10 is sub 16, and the unknown name "NOSUCH" is filed under type 0. Its GRAPH values are
    // parsed but not kept, while its bounds are.
    const CESrc* unknown = dispatcher.FindEventSource({1, 16, 0, 0});
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetGraphSettings(), nullptr);
    EXPECT_DOUBLE_EQ(unknown->GetMin(), -2.5);
    EXPECT_NE(dispatcher.FindEventSource({1, 16, 0, types.txt}), nullptr);
}

TEST_F(SourcesFile, AnExponentNeedsItsSign)
{
    const std::string head =
        "VERSION = 1509\nSOURCES = { MAIN (1) = { SUB (0) = { INDEX (0) = { EVENT (\"TXT\") = { ";
    // 1.5E3 has no sign after the E, so the number ends at 1.5 and the rest must not upset the
    // second value. 2.5e+1 is read whole as 25.
    ASSERT_TRUE(dispatcher.Load(Write("e.znr", head + "BOUNDS = (1.5E3,2.5e+1) } } } } }\n")));
    const CESrc* source = dispatcher.FindEventSource({1, 0, 0, types.txt});
    ASSERT_NE(source, nullptr);
    EXPECT_DOUBLE_EQ(source->GetMin(), 1.5);
    EXPECT_DOUBLE_EQ(source->GetMax(), 25.0);
}

TEST_F(SourcesFile, AFileThatCannotBeReadToItsEndFailsWithItsCause)
{
    // A directory opens as a file and fails at its first read.
    std::FILE* file = std::fopen(dir.path().toLocal8Bit().constData(), "rb");
    ASSERT_NE(file, nullptr);
    // The reader is used directly here, so its message is the bare system reason; the path in
    // front of it is added by Load.
    CSourcesFileReader reader(dispatcher);
    EXPECT_FALSE(reader.Read(file));
    std::fclose(file);
    EXPECT_EQ(reader.GetMessage(), std::strerror(EISDIR));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SourcesFile, ExtraBlocksAreWrittenSixteenBytesToALine)
{
    CESrc* source = dispatcher.GetOrCreateEventSource({1, 0, 0, types.txt});
    source->SetExtra(std::vector<std::uint8_t>(16, 0xAB));
    std::string text = dispatcher.Write();
    // Twelve blanks of indent, then a blank after every byte, including the last. Sixteen bytes
    // fill one row without opening an empty second one; the seventeenth below starts a new row.
    std::string line = "            ";
    for (int i = 0; i < 16; ++i) {
        line += "0xAB ";
    }
    EXPECT_NE(text.find("EXTRA (16) = {\r\n" + line + "\r\n          }\r\n"), std::string::npos);

    source->SetExtra(std::vector<std::uint8_t>(17, 0xAB));
    text = dispatcher.Write();
    EXPECT_NE(text.find("EXTRA (17) = {\r\n" + line + "\r\n            0xAB \r\n          }\r\n"),
              std::string::npos);
}

TEST_F(SourcesFile, QuotesNeverEnterQuotedNamesAndTheTreeReadsBack)
{
    dispatcher.SetMainName(1, "Gyro \"A\"");
    dispatcher.GetOrCreateSub(1, 2)->SetComment("say \"hi\"");
    dispatcher.GetOrCreateEventSource({1, 2, 3, types.hdgTh})->SetFormat("%.1f\"");
    dispatcher.GetOrCreateIndex(1, 2, 3)->SetName("in\"dex");
    dispatcher.SetNorcontrolSource(1, 2);
    dispatcher.SetNorcontrolText("T\"1", "x\"y");
    // A double quote would end a quoted string early, so it becomes an apostrophe. The format and
    // the index name have no check of their own; the comparison of the second Write with the first
    // covers them.
    const std::string first = dispatcher.Write();
    EXPECT_EQ(dispatcher.GetMainName(1), "Gyro 'A'");

    ASSERT_TRUE(dispatcher.Load(Write("q.znr", first))) << dispatcher.GetSourcesParserLine();
    EXPECT_EQ(dispatcher.FindSub(1, 2)->GetComment(), "say 'hi'");
    EXPECT_EQ(dispatcher.NorcontrolTexts().at("T'1"), "x'y");
    EXPECT_EQ(dispatcher.Write(), first);
}

TEST_F(SourcesFile, TablesAreWrittenInOneOrderWhateverTheirHistory)
{
    CDispatcher other{&types.types};
    for (const char* name : {"b", "a", "c"}) {
        dispatcher.AssignIndexNumber(name);
    }
    for (const char* name : {"b", "a", "c"}) {
        other.AssignIndexNumber(name);
    }
    EXPECT_EQ(dispatcher.Write(), other.Write());

    CDispatcher third{&types.types};
    // The same pairs as AssignIndexNumber hands out, which numbers new names from 1 in call order
    // (b 1, a 2, c 3), but registered in reverse. Equal output shows that insertion order does not
    // leak into the file.
    third.RegisterIndexName("c", 3);
    third.RegisterIndexName("a", 2);
    third.RegisterIndexName("b", 1);
    EXPECT_EQ(third.Write(), dispatcher.Write());
}

TEST_F(SourcesFile, SaveFailsWhenTheFileCannotBeMade)
{
    EXPECT_TRUE(dispatcher.Load(Fixture("full.znr")));
    const ExpectMessageBoxes expectBoxes;
    // The parent directories do not exist and Save does not create them, hence ENOENT.
    const std::string missing = dir.filePath("missing/dir/sources.znr").toStdString();
    EXPECT_FALSE(dispatcher.Save(missing));
    ASSERT_EQ(ui.boxes.size(), 1U);
    EXPECT_EQ(ui.boxes[0].text, "Unable to save \"" + missing + "\"\n" + std::strerror(ENOENT));
}

} // namespace

namespace {

// Module data whose class is not passed to RegisterClass, so the reader has no way to make it from
// its name.
class CExtraUnregistered : public CExtraDispatcherData
{
public:
    std::string GetClassName() const override { return "CExtraUnregistered"; }
};

TEST_F(SourcesFile, WhatIsSavedAlwaysOpensAgain)
{
    // A long event-type name, module data of a class no reader can make, an empty ABB letter.
    const std::string longType = "DP-NMEAX-" + std::string(90, 'L');
    // The type name has 9 + 90 = 99 characters, beyond the 63 that a main's name keeps. It must
    // survive whole, since the reader finds the type by it.
    CEventTypeRecord record;
    record.name = longType;
    record.valueKind = 2;
    const int type = types.types.Register(record, false);
    dispatcher.GetOrCreateEventSource({1, 1, 0, type});
    dispatcher.SetExtraData("LOST", std::make_unique<CExtraUnregistered>());
    dispatcher.SetExtraData("KEPT", std::make_unique<CExtraTest>());
    dispatcher.GetOrCreateSub(2, 2);
    dispatcher.SetAbbSource(2, 2);
    dispatcher.SetAbbAnalog('\0', 0);
    const std::string text = dispatcher.Write();
    // An entry of an unknown class would make the next load fail, so the writer drops it and keeps
    // the rest.
    EXPECT_EQ(text.find("LOST"), std::string::npos);

    ASSERT_TRUE(dispatcher.Load(Write("s.znr", text))) << dispatcher.GetSourcesParserLine();
    EXPECT_NE(dispatcher.FindEventSource({1, 1, 0, type}), nullptr);
    EXPECT_NE(dispatcher.FindExtraData("KEPT"), nullptr);
    // The empty letter has no printable form and comes back as '#'.
    EXPECT_EQ(dispatcher.GetAbbAnalogLetter(), '#');
}

} // namespace

namespace {

TEST_F(SourcesFile, NegativeNumbersSurviveTheMinusSkippingScanner)
{
    // Central 4 and above give PXOVQ keys with the top bit set.
    const CPxovqAddr door{5, 1, 1, 1, 2};
    // The test means something only if the key is negative, so this is checked before the key
    // serves as an index number.
    ASSERT_LT(door.Key(), 0);
    CESrc* source = dispatcher.GetOrCreateEventSource({-3, -1, door.Key(), types.doorIn});
    source->GetGraphSettings()->penStyle = -2;
    dispatcher.SetConfigNumber(-7);
    dispatcher.RegisterIndexName("minus", -9);
    dispatcher.SetPxovqSource(-3, -1);
    dispatcher.ResolvePxovqSub();
    dispatcher.AddPxovqMapping(door.central, door.loop, door.section, door.address, door.subAddress,
                               door.Key());
    const std::string text = dispatcher.Write();
    // A written minus would be skipped on reading and turn -3 into 3. Negative integers therefore
    // go out as 32-bit two's complement: 2^32 - 3 is 0xFFFFFFFD, which reads back as -3.
    EXPECT_NE(text.find("MAIN (0xFFFFFFFD)"), std::string::npos);

    ASSERT_TRUE(dispatcher.Load(Write("n.znr", text)));
    EXPECT_EQ(dispatcher.GetConfigNumber(), -7);
    EXPECT_EQ(dispatcher.GetIndexText(-9), "minus");
    const CESrc* read = dispatcher.FindEventSource({-3, -1, door.Key(), types.doorIn});
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetGraphSettings()->penStyle, -2);
    CESrc* mapped = nullptr;
    EXPECT_TRUE(dispatcher.LookupPxovq(door, mapped));
    EXPECT_EQ(dispatcher.Write(), text);
}

} // namespace
