/*
 * Checks how the retyper's configuration file is read, written back and kept when it is damaged.
 * Each test writes a config.znr into a temporary directory, starts the module on it and compares
 * the registered types, the bytes of the next save and the message boxes shown. Blocks are
 * registered one by one while reading, so those ahead of an error survive it, and a save then
 * writes only what is registered. The last test drives the reader alone to check the line number
 * in its failure text.
 */
#include "modules/retyper/retyper_reader.h"
#include "retyper_world.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

constexpr const char* kParserFailed = "RETYPER MODULE configuration parser failed";

std::string Fixture()
{
    return ReadFileBytes(std::filesystem::path(ZNR_TEST_DATA) / "retyper" / "config.znr");
}

// Matches the writer's output byte for byte: CRLF line ends, three blanks of indentation and an
// empty line after each block. It serves both as input and as the expected result of a save, so a
// change to the written format has to be made here too.
std::string Block(const std::string& name, const std::string& base, const std::string& description,
                  const std::string& unit)
{
    return "EVENT \"" + name + "\" {\r\n   BASE = \"" + base + "\"\r\n   DESCRIPTION = \"" + description +
           "\"\r\n   UNIT = \"" + unit + "\"\r\n}\r\n\r\n";
}

class RetyperFile : public testing::Test
{
protected:
    std::filesystem::path Directory() const { return dir.path().toStdString(); }

    QTemporaryDir dir;
    FakeUserInterface ui;
};

TEST_F(RetyperFile, ThreeBlocksReadInEveryLineEndAndWriteBackByteIdentical)
{
    const std::string fixture = Fixture();
    ASSERT_FALSE(fixture.empty());
    // Whatever line end was read, the save has to give back the fixture's own bytes. Each pass has
    // its own directory, so no earlier save is read in place of the converted text.
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        QTemporaryDir own;
        RetyperWorld world(own.path().toStdString());
        world.WriteConfig(WithLineEnds(fixture, lineEnd));
        EXPECT_TRUE(world.module.Start());
        // Entries read name|base|description|unit. The second literal is split after \xB0 because
        // a hexadecimal escape takes in each hexadecimal digit that follows, and the C of the text
        // is one.
        EXPECT_EQ(world.Listed(),
                  (Strings{"RT_3F2504E0-4F89-11d3-9A0C-0305E82C3301|XDRG|Main engine lube oil pressure|BARS",
                           "RT_0D5A2B4C-1E2F-4a3b-8C7D-6E5F4A3B2C1D|XDRG|Sea water temperature \xB0"
                           "C|DEG_C",
                           "Ballast tank 3 level|XDRV|Ballast tank 3 (port)|MCUBIC"}))
            << "line end " << int(lineEnd[0]) << int(lineEnd[1]);
        ASSERT_TRUE(world.module.SaveSettings());
        EXPECT_EQ(ReadFileBytes(world.ConfigFile()), fixture);
        EXPECT_FALSE(std::filesystem::exists(world.ConfigFile().string() + ".bak"));
    }
}

TEST_F(RetyperFile, TheTypesAreCopiesOfTheirBaseWithTheirOwnNameDescriptionAndUnit)
{
    RetyperWorld world(Directory());
    world.WriteConfig(Fixture());
    ASSERT_TRUE(world.module.Start());
    IEventTypes& types = world.Types();
    const int base = types.FindByName("XDRG");
    const int id = types.FindByName("RT_3F2504E0-4F89-11d3-9A0C-0305E82C3301");
    // The record of this id is dereferenced next, so the test has to stop here when the type was
    // not found.
    ASSERT_NE(id, 0);
    const CEventTypeRecord& copy = *types.GetRecord(id);
    const CEventTypeRecord& original = *types.GetRecord(base);
    EXPECT_EQ(copy.baseType, base);
    EXPECT_EQ(copy.unit, UNIT_BARS);
    EXPECT_EQ(copy.description, "Main engine lube oil pressure");
    EXPECT_EQ(copy.valueKind, original.valueKind);
    EXPECT_EQ(copy.displayWidth, original.displayWidth);
    EXPECT_EQ(copy.decimals, original.decimals);
    EXPECT_EQ(copy.groups, original.groups);
    EXPECT_EQ(copy.channelType, original.channelType);
    EXPECT_EQ(copy.valueFormat, original.valueFormat);
    EXPECT_TRUE(world.module.IsRetypedType(id));
    EXPECT_FALSE(world.module.IsRetypedType(base));
}

// What a file's text registers, whether Start succeeds and whether the parser's box comes.
struct ReadCase
{
    const char* what;
    std::string text;
    // Not necessarily empty when parses is false: the blocks ahead of the error stay registered.
    Strings listed;
    bool parses;
};

TEST_F(RetyperFile, ReaderCases)
{
    const std::string name70(70, 'N');
    // Two results need tracing. A second block named A finds the existing type and lists it again,
    // so XDRV and KNOT are dropped and the first block's data appears twice. In the case of longer
    // words, UNITS counts as UNIT and xBASEy as BASE, and the later description "two" replaces
    // "one".
    const std::vector<ReadCase> cases = {
        {"an empty file", "", {}, true},
        {"a block with UNIT but no BASE registers nothing; the next is read",
         "EVENT \"A\" {\n   UNIT = \"BARS\"\n}\n" + Block("B", "XDRG", "b", "KNOT"),
         {"B|XDRG|b|KNOT"},
         true},
        {"an unknown base or unit skips the block",
         Block("A", "XDRX", "a", "BARS") + Block("B", "XDRG", "b", "FURLONG") +
             Block("C", "XDRV", "c", "VOLTS"),
         {"C|XDRV|c|VOLTS"},
         true},
        {"a lower-case keyword is passed over, so the block fails at its string; those before stay",
         Block("A", "XDRG", "a", "BARS") + "event \"B\" {\n   BASE = \"XDRG\"\n   UNIT = \"BARS\"\n}\n" +
             Block("C", "XDRG", "c", "BARS"),
         {"A|XDRG|a|BARS"},
         false},
        {"a name of 70 characters is cut to 63",
         Block(name70, "XDRG", "long", "RPM"),
         {std::string(63, 'N') + "|XDRG|long|RPM"},
         true},
        {"two blocks of one name: the first stays and the type is listed twice",
         Block("A", "XDRG", "first", "BARS") + Block("A", "XDRV", "second", "KNOT"),
         {"A|XDRG|first|BARS", "A|XDRG|first|BARS"},
         true},
        {"keywords inside longer words, items in any order, the last of a twice-given item",
         "EVENTS \"A\" { UNITS = \"KNOT\" xBASEy = \"XDRV\" DESCRIPTIONS = \"one\" DESCRIPTION = \"two\" }",
         {"A|XDRV|two|KNOT"},
         true},
        {"comments to the line end; quoted texts keep '#' and their line ends",
         "# retyped types\nEVENT \"A\" { # a comment { \"\n BASE = \"XDRG\" DESCRIPTION = \"two\nlines #1\"\n"
         " UNIT = \"BARS\" }",
         {"A|XDRG|two\nlines #1|BARS"},
         true},
        {"parentheses and commas are tokens of no rule",
         "EVENT \"A\" ( BASE = \"XDRG\" UNIT = \"BARS\" }",
         {},
         false},
        {"a block without items", "EVENT \"A\" { }", {}, false},
        {"a block left open", "EVENT \"A\" { BASE = \"XDRG\" UNIT = \"BARS\"", {}, false},
    };
    for (const ReadCase& c : cases) {
        QTemporaryDir own;
        RetyperWorld world(own.path().toStdString());
        world.WriteConfig(c.text);
        // The fixture's ui lives through the whole loop, so boxes of the previous case have to go
        // before this one is counted.
        ui.boxes.clear();
        {
            const ExpectMessageBoxes expect;
            EXPECT_EQ(world.module.Start(), c.parses) << c.what;
        }
        EXPECT_EQ(world.Listed(), c.listed) << c.what;
        if (c.parses) {
            EXPECT_TRUE(ui.boxes.empty()) << c.what;
        } else {
            ASSERT_EQ(ui.boxes.size(), 1u) << c.what;
            EXPECT_EQ(ui.boxes[0].text, kParserFailed);
            EXPECT_EQ(ui.boxes[0].buttons, MessageButtons::Ok);
            EXPECT_EQ(ui.boxes[0].icon, MessageIcon::Error);
        }
    }
}

TEST_F(RetyperFile, ABlockWithoutANameGetsAGuidName)
{
    RetyperWorld world(Directory());
    world.WriteConfig(Block("", "XDRG", "anonymous", "BARS"));
    ASSERT_TRUE(world.module.Start());
    ASSERT_EQ(world.module.GetRetypedTypes().size(), 1u);
    const std::string name = world.Types().GetName(world.module.GetRetypedTypes()[0]);
    // "RT_" takes 3 characters and a GUID without braces 36: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(name.size(), 3u + 36u);
    EXPECT_TRUE(name.starts_with("RT_")) << name;
}

TEST_F(RetyperFile, TwiceListedTypesAreWrittenTwice)
{
    RetyperWorld world(Directory());
    // Both list entries hold the same type id, so the second block's base, description and unit
    // are lost, and the save writes the first block twice.
    world.WriteConfig(Block("A", "XDRG", "first", "BARS") + Block("A", "XDRV", "second", "KNOT"));
    ASSERT_TRUE(world.module.Start());
    ASSERT_TRUE(world.module.SaveSettings());
    EXPECT_EQ(ReadFileBytes(world.ConfigFile()),
              Block("A", "XDRG", "first", "BARS") + Block("A", "XDRG", "first", "BARS"));
}

TEST_F(RetyperFile, NothingToKeepWritesNoFileButEmptiesOneThatIsThere)
{
    RetyperWorld world(Directory());
    EXPECT_TRUE(world.module.Start());
    EXPECT_TRUE(world.module.GetRetypedTypes().empty());
    // With no types and no file, a save succeeds without creating anything. The directory staying
    // empty shows that the export folder is not made either.
    ASSERT_TRUE(world.module.SaveSettings());
    ASSERT_TRUE(world.module.StoreConfiguration((Directory() / "export").string()));
    EXPECT_TRUE(std::filesystem::is_empty(Directory()));

    // Blocks whose base type is unknown are not kept.
    world.WriteConfig(Block("A", "XDRX", "a", "BARS"));
    // Start() succeeds although the block is skipped, since an unknown base is no parse error. The
    // save then replaces the block with an empty file.
    ASSERT_TRUE(world.module.Start());
    ASSERT_TRUE(world.module.SaveSettings());
    EXPECT_EQ(ReadFileBytes(world.ConfigFile()), "");
}

TEST_F(RetyperFile, ADamagedFileIsKeptAsBakBeforeItIsWrittenOver)
{
    // Block B lacks the equals sign after UNIT, so reading stops there: A is already registered, B
    // is not, and C is never reached.
    const std::string damaged = Block("A", "XDRG", "a", "BARS") +
                                "EVENT \"B\" { BASE = \"XDRG\" UNIT \"BARS\" }\r\n" +
                                Block("C", "XDRG", "c", "KNOT");
    RetyperWorld world(Directory());
    world.WriteConfig(damaged);
    {
        const ExpectMessageBoxes expect;
        EXPECT_FALSE(world.module.Start());
    }
    EXPECT_EQ(ui.boxes.size(), 1u);
    ASSERT_TRUE(world.module.SaveSettings());
    const std::string bak = world.ConfigFile().string() + ".bak";
    EXPECT_EQ(ReadFileBytes(bak), damaged);
    EXPECT_EQ(ReadFileBytes(world.ConfigFile()), Block("A", "XDRG", "a", "BARS"));
    // A later save writes the list again and keeps the damaged file's copy.
    world.module.RegisterEvent(world.Types().FindByName("XDRV"), "v", UNIT_VOLTS, "V");
    // The file on disk is now the shortened one. Copying it to .bak again would destroy the only
    // text that still holds B and C.
    ASSERT_TRUE(world.module.SaveSettings());
    EXPECT_EQ(ReadFileBytes(bak), damaged);
    EXPECT_EQ(ReadFileBytes(world.ConfigFile()),
              Block("A", "XDRG", "a", "BARS") + Block("V", "XDRV", "v", "VOLTS"));
}

TEST_F(RetyperFile, TheWriterKeepsDescriptionsReadableAndWritesIntoTheFolderGiven)
{
    RetyperWorld world(Directory());
    ASSERT_TRUE(world.module.Start());
    ASSERT_NE(
        world.module.RegisterEvent(world.Types().FindByName("XDRG"), "the \"big\" tank", UNIT_MCUBIC, "T"),
        0);
    const std::filesystem::path folder = Directory() / "export";
    ASSERT_TRUE(world.module.StoreConfiguration(folder.string()));
    const std::string written = ReadFileBytes(folder / "retyper" / "config.znr");
    // A double quote would end the quoted text when the file is read again, so the writer turns
    // each one in the description into a single quote.
    EXPECT_EQ(written, Block("T", "XDRG", "the 'big' tank", "MCUBIC"));
    EXPECT_FALSE(std::filesystem::exists(world.ConfigFile()));
    // An empty folder name stands for the module's own configuration directory, whose file did not
    // exist until now.
    ASSERT_TRUE(world.module.StoreConfiguration({}));
    EXPECT_EQ(ReadFileBytes(world.ConfigFile()), written);

    // What was written reads back as it was registered.
    RetyperWorld again(Directory());
    ASSERT_TRUE(again.module.Start());
    EXPECT_EQ(again.Listed(), Strings{"T|XDRG|the 'big' tank|MCUBIC"});
}

TEST_F(RetyperFile, ASaveThatCannotWriteReportsFalseAndLeavesTheOldFile)
{
    RetyperWorld world(Directory());
    world.WriteConfig(Fixture());
    ASSERT_TRUE(world.module.Start());
    // The folder's "retyper" is a file: no directory can be made there.
    const std::filesystem::path blocked = Directory() / "blocked";
    std::filesystem::create_directories(blocked);
    WriteFileBytes(blocked / "retyper", "a file");
    // The export has to fail without touching either the file that blocks the path or the
    // configuration it was read from.
    EXPECT_FALSE(world.module.StoreConfiguration(blocked.string()));
    EXPECT_EQ(ReadFileBytes(blocked / "retyper"), "a file");
    EXPECT_EQ(ReadFileBytes(world.ConfigFile()), Fixture());
}

TEST_F(RetyperFile, TheReaderTellsTheLineOfItsError)
{
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        const std::filesystem::path path = Directory() / "damaged.znr";
        WriteFileBytes(path,
                       WithLineEnds("# comment\r\nEVENT \"A\" {\r\n   BASE \"XDRG\"\r\n}\r\n", lineEnd));
        Strings names;
        CRetyperReader reader([&](const std::string&, const std::string&, const std::string&,
                                  const std::string& name) { names.push_back(name); });
        // Opened in binary mode so that the line ends reach the reader as written. The reader does
        // not close the file, so the test does.
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_FALSE(reader.Read(file));
        std::fclose(file);
        // BASE without its equals sign stands on the third line. CRLF has to count as one line end
        // here, or the number would come out higher. The callback runs for complete blocks, so no
        // name has been collected.
        EXPECT_EQ(reader.GetFailure(), "Line 3") << int(lineEnd[0]);
        EXPECT_TRUE(names.empty());
    }
}

} // namespace
