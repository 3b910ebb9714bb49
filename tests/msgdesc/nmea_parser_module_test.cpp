/*
 * Runs the NMEA parser module against real event and channel registries: description files are
 * written into a temporary configuration directory, Init reads them, and the tests look at what
 * was registered. Order matters, since the files are read at the first Init, and Init returns
 * false until the names they require exist. Sentences are then resolved to the new types, and
 * values formatted and sources named through them. Other tests cover the files themselves:
 * installing the stock descriptions, writing the dump and storing the configuration. The last test
 * starts the program's own module list.
 */
#include "app/builtin_modules.h"
#include "channels/channel.h"
#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/event_units.h"
#include "core/event_value_kinds.h"
#include "core/format_typed_value.h"
#include "core/view_classes.h"
#include "events/event_groups.h"
#include "events/event_queue.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "modules/ais/ais_module.h"
#include "modules/nmea/nmea_module.h"
#include "modules/vdr_base/vdr_base.h"
#include "msgdesc/described_decode.h"
#include "msgdesc/module_nmea_parser.h"
#include "msgdesc/mp_struct.h"
#include "msgdesc/stock_descriptions.h"
#include "msgdesc_test_support.h"
#include "platform/crlf_text_file.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/test_root.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// The recorder base and NMEA modules on a root with real registries, and the NMEA parser module over
// a configuration directory of the test's making.
class NmeaParserModule : public testing::Test
{
protected:
    void SetUp() override
    {
        root.directory = dir.path().toStdString();
        // Both modules are made before either is started, so TearDown, which runs even after a
        // failed ASSERT here, has two valid pointers.
        base = new CModuleVdrBaseMessages;
        nmea = new CModuleNmeaMessages;
        ASSERT_TRUE(base->Init(&root));
        ASSERT_TRUE(nmea->Init(&root));
    }
    // The parser goes first, as its event types are built on the NMEA type; the other two follow
    // in the reverse order of their start.
    void TearDown() override
    {
        parser->Destroy();
        nmea->Destroy();
        base->Destroy();
    }

    fs::path Folder() const { return fs::path(root.directory) / "nmea-parser"; }
    // Makes the folder as well, so a test that calls this before Init does not get the stock
    // files, which go only into a folder that is missing.
    void Write(const std::string& name, const std::string& text)
    {
        fs::create_directories(Folder());
        WriteFileBytes(Folder() / name, text);
    }
    IEventTypes& Types() { return root.eventTypes; }
    // The name must already be registered, since the result of the lookup is dereferenced;
    // FindByName answers 0 for an unknown name.
    const CEventTypeRecord& Record(const char* name) { return *Types().GetRecord(Types().FindByName(name)); }

    QTemporaryDir dir;
    FakeRoot root;
    CModuleVdrBaseMessages* base = nullptr;
    CModuleNmeaMessages* nmea = nullptr;
    CModuleNmeaParser* parser = new CModuleNmeaParser;
};

TEST_F(NmeaParserModule, RequiredNamesRegisteredLaterMakeTheFirstInitWaitAndTheFilesAreReadOnce)
{
    // All four kinds of requirement, with the class asked for twice, which one registration must
    // satisfy. The upper-case extension counts as .znr, while c.txt is not read at all.
    Write("b.ZNR",
          "REQUIRE PROCFUNC \"LATE_FN\"\nREQUIRE CHANNEL \"LATE_CH\"\n"
          "REQUIRE MESSAGE \"LATE_TYPE\"\nREQUIRE CLASS \"LATE_CLASS\"\nREQUIRE CLASS \"LATE_CLASS\"\n");
    Write("a.znr",
          MessageText("STRING -> STRING { NAME = \"S\" PROCFUNC = \"LATE_FN\" CHANNEL = \"LATE_CH\" }",
                      "FIELD(\"S\")", "NMEA ID = \"LTR\""));
    Write("c.txt", "not a description");
    EXPECT_FALSE(parser->Init(&root));
    EXPECT_EQ(root.FindModule("NMEA-PARSER"), parser);
    EXPECT_EQ(Types().FindByName("DP-NMEA-LTR"), 0);
    ASSERT_EQ(parser->GetCatalogue().GetMessages().size(), 1u);
    EXPECT_EQ(parser->GetCatalogue().GetFileName(), (Folder() / "b.ZNR").string());

    // What another module registers after the first try.
    Write("d.znr", "MESSAGE { NMEA ID = \"NEVER\" }");
    // The missing names arrive in steps: the function, then the channel and the event type, then
    // the class. Init must stay false until the last of them is there.
    Types().AddHandler("LATE_FN", DeleteEvent);
    EXPECT_FALSE(parser->Init(&root));
    RegisterChannelType(root.channelTypes, {"LATE_CH", "Late", {}, 0, {"TEXT"}});
    CEventTypeRecord late;
    late.baseType = Types().FindByName("NMEA");
    late.name = "LATE_TYPE";
    Types().Register(late, false);
    EXPECT_FALSE(parser->Init(&root));
    root.channelTypes.AddNamedValue("LATE_CLASS", 7);
    EXPECT_TRUE(parser->Init(&root));
    EXPECT_TRUE(parser->Init(&root));

    // Still one message: d.znr was written after the first Init had read the folder, and the
    // repeated calls did not read it again.
    EXPECT_EQ(parser->GetCatalogue().GetMessages().size(), 1u);
    const int field = Types().FindByName("DP-NMEA-S");
    ASSERT_NE(field, 0);
    EXPECT_EQ(Types().GetHandler(field), DeleteEvent);
    EXPECT_EQ(Record("DP-NMEA-S").channelType, root.channelTypes.FindType("LATE_CH"));
    // The type goes in as plain NMEA and comes back as the described one. In IILTR the two letters
    // before the ID LTR are the talker and take no part in the match.
    std::int32_t type = Types().FindByName("NMEA");
    ASSERT_TRUE(ResolveSentenceType("IILTR,x", type));
    EXPECT_EQ(type, Types().FindByName("DP-NMEA-LTR"));
}

TEST_F(NmeaParserModule, MessagesAndFieldsAreRegisteredWithTheirRecords)
{
    // The unknown NOPE in GROUPS and VIEWS is no error; its place holds 0 and the names around it
    // keep their positions, so MSG stays in the third group slot.
    Write("types.znr",
          "CHANNEL { NAME = \"DESC_CH\" DESCRIPTION = \"Described\" GROUPS = { \"NMEA\", \"NOPE\", \"MSG\" } "
          "GROUPING MODE = MAIN TITLE MODE = SUB_MAIN VIEWS = { \"TEXT\", \"VALUES\", \"NOPE\" } }\n" +
              MessageText("FLOAT -> FLOAT { NAME = \"SPEED\" DESCRIPTION = \"Speed\" DATA UNIT = \"KNOT\" "
                          "DISPLAY FRACTALS = 2 DISPLAY LENGTH = 6 DISPLAY FORMAT = \"%6.2f\" "
                          "DISPLAY UNDEF = \"--.--\" CHANNEL = \"DESC_CH\" }\n"
                          "TIME -> TIME { NAME = \"UTC\" DISPLAY FORMAT = \"%n\" }",
                          "FIELD(\"SPEED\") SEPARATOR FIELD(\"UTC\")",
                          "NMEA CLASS = PROPRIETARY NMEA ID = \"PSPD\" DESCRIPTION = \"Speed log\" "
                          "CHANNEL = \"DESC_CH\""));
    ASSERT_TRUE(parser->Init(&root));

    const int channel = root.channelTypes.FindType("DESC_CH");
    ASSERT_NE(channel, 0);
    const CChannelTypeRecord& described = *root.channelTypes.GetRecord(channel);
    EXPECT_EQ(described.displayName, "Described");
    EXPECT_EQ(described.groups, (std::array<int, 5>{root.channelTypes.FindGroup("NMEA"), 0,
                                                    root.channelTypes.FindGroup("MSG"), 0, 0}));
    EXPECT_EQ(described.kind, 3);
    EXPECT_EQ(described.viewClasses[0], root.viewClasses.FindByKey("TEXT"));
    EXPECT_EQ(described.viewClasses[1], root.viewClasses.FindByKey("VALUES"));
    EXPECT_EQ(described.viewClasses[2], 0);
    EXPECT_EQ(root.channelTypes.GetExtraValue(channel), 9);

    const int nmeaType = Types().FindByName("NMEA");
    const CEventTypeRecord& message = Record("DP-NMEA-PSPD");
    EXPECT_EQ(message.baseType, nmeaType);
    EXPECT_EQ(message.decode, DecodeDescribedMessage);
    // Records split by role: the message has a decoder but no value and no sub name function,
    // while the field SPEED has both of those and no decoder.
    EXPECT_EQ(message.subName, nullptr);
    EXPECT_EQ(message.valueKind, 0);
    EXPECT_EQ(message.groups,
              (std::array<int, 3>{GROUP_OTHER_EVENTS, GROUP_OTHER_EVENTS, GROUP_OTHER_EVENTS}));
    EXPECT_EQ(message.description, "Speed log");
    EXPECT_EQ(message.channelType, channel);
    EXPECT_EQ(parser->GetCatalogue().FindMessageType(message.index),
              parser->GetCatalogue().GetMessages()[0].get());

    const CEventTypeRecord& speed = Record("DP-NMEA-SPEED");
    EXPECT_EQ(speed.baseType, message.index);
    EXPECT_EQ(speed.decode, nullptr);
    EXPECT_EQ(speed.subName, SourceSubName);
    EXPECT_EQ(speed.valueKind, VALUE_DBL);
    EXPECT_EQ(speed.displayWidth, 6);
    EXPECT_EQ(speed.decimals, 2);
    EXPECT_EQ(speed.unit, UNIT_KNOT);
    EXPECT_EQ(speed.description, "Speed");
    EXPECT_EQ(speed.channelType, channel);
    EXPECT_EQ(speed.valueFormat, "%6.2f");
    EXPECT_EQ(speed.displayMask, "--.--");
    // The text of UTC gives no length, fractals, unit or channel: the width becomes -1, and
    // decimals and channel become 0, while TIME itself supplies the value kind and the unit.
    const CEventTypeRecord& utc = Record("DP-NMEA-UTC");
    EXPECT_EQ(utc.valueKind, VALUE_TIM);
    EXPECT_EQ(utc.unit, UNIT_DATE_TIME);
    EXPECT_EQ(utc.displayWidth, -1);
    EXPECT_EQ(utc.decimals, 0);
    EXPECT_EQ(utc.channelType, 0);
    std::int32_t type = nmeaType;
    // A proprietary sentence has no talker, so its first word PSPD is the whole ID.
    ASSERT_TRUE(ResolveSentenceType("PSPD,1", type));
    EXPECT_EQ(type, message.index);
}

// The channels of a module's own class.
class ClassChannel : public CChannel
{
public:
    // The class adds nothing else to CChannel; the test recognises it by its dynamic type alone.
    static CChannel* Create() { return new ClassChannel; }
};

// A described channel type makes channels of the class registered under its CLASS name; without one,
// or with a name nobody registered, of the base class.
TEST_F(NmeaParserModule, AChannelClassGivesTheTypeThatClassesChannels)
{
    // CLASS resolves through a named value: OWN holds the number of the MAKER type, and a
    // described type with CLASS = "OWN" takes over MAKER's way of creating channels.
    const int maker = RegisterChannelType(root.channelTypes,
                                          {"MAKER", "Maker", {}, 0, {"TEXT"}, 0, 0, &ClassChannel::Create});
    root.channelTypes.AddNamedValue("OWN", maker);
    Write("classes.znr", "CHANNEL { NAME = \"WITH_CLASS\" CLASS = \"OWN\" VIEWS = { \"TEXT\" } }\n"
                         "CHANNEL { NAME = \"UNKNOWN_CLASS\" CLASS = \"NOBODY\" VIEWS = { \"TEXT\" } }\n"
                         "CHANNEL { NAME = \"NO_CLASS\" VIEWS = { \"TEXT\" } }\n");
    ASSERT_TRUE(parser->Init(&root));
    const struct
    {
        const char* type;
        bool ofTheClass;
    } cases[] = {{"WITH_CLASS", true}, {"UNKNOWN_CLASS", false}, {"NO_CLASS", false}};
    for (const auto& c : cases) {
        const int type = root.channelTypes.FindType(c.type);
        ASSERT_NE(type, 0) << c.type;
        const std::unique_ptr<CChannel> channel(root.channelTypes.CreateChannelObject(type));
        EXPECT_EQ(dynamic_cast<ClassChannel*>(channel.get()) != nullptr, c.ofTheClass) << c.type;
    }
}

// A display format of a description is the type's, applied only where it fits the value.
TEST_F(NmeaParserModule, DisplayFormatsApplyOnlyWhereTheyFit)
{
    Write("formats.znr", MessageText("FLOAT -> FLOAT { NAME = \"GOOD\" DISPLAY FORMAT = \"%08.3f\" }\n"
                                     "FLOAT -> FLOAT { NAME = \"BAD\" DISPLAY FORMAT = \"%n%s\" }",
                                     "FIELD(\"GOOD\") FIELD(\"BAD\")"));
    ASSERT_TRUE(parser->Init(&root));
    const double value = 1.5;
    const auto shown = [&](const char* name) {
        return FormatTypedValue(TypedValueFormat::Of(Types(), Types().FindByName(name)), &value, true);
    };
    // The unfitting format stays in the record as written and is set aside when a value is
    // formatted, where the plain form 1.500000 takes its place. The fitting one, %08.3f, pads 1.5
    // with zeros to eight characters, 0001.500.
    EXPECT_EQ(Record("DP-NMEA-BAD").valueFormat, "%n%s");
    EXPECT_EQ(shown("DP-NMEA-GOOD"), "0001.500");
    EXPECT_EQ(shown("DP-NMEA-BAD"), "1.500000");
}

// The first message of an NMEA ID keeps the sentence and its type; a field name shared between
// messages is one type, whose record and field are the later one's.
TEST_F(NmeaParserModule, SharedIdsAndFieldNamesResolveToTheFirstSentenceAndTheLastField)
{
    // Three messages with the NMEA ID DUP. The third also has an ID of its own, which gives it the
    // type DP-NMEAX-THIRD and keeps it out of the sharing.
    Write("shared.znr", MessageText("INTEGER -> INTEGER { NAME = \"V\" DESCRIPTION = \"first\" }",
                                    "FIELD(\"V\")", "NMEA ID = \"DUP\" DESCRIPTION = \"one\"") +
                            MessageText("FLOAT -> FLOAT { NAME = \"V\" DESCRIPTION = \"second\" }",
                                        "FIELD(\"V\")", "NMEA ID = \"DUP\" DESCRIPTION = \"two\"") +
                            MessageText("STRING -> STRING { NAME = \"W\" }", "FIELD(\"W\")",
                                        "NMEA ID = \"DUP\" ID = \"THIRD\""));
    ASSERT_TRUE(parser->Init(&root));
    CMP_Struct& catalogue = parser->GetCatalogue();
    const auto& messages = catalogue.GetMessages();
    const int shared = Types().FindByName("DP-NMEA-DUP");
    EXPECT_EQ(messages[0]->GetEventType(), shared);
    EXPECT_EQ(messages[1]->GetEventType(), shared);
    EXPECT_EQ(messages[2]->GetEventType(), Types().FindByName("DP-NMEAX-THIRD"));
    // The second message wrote the shared record again, so it says "two", while the catalogue
    // still leads from the type to the first message.
    EXPECT_STREQ(Types().GetDescription(shared), "two");
    EXPECT_EQ(catalogue.FindMessageType(shared), messages[0].get());
    std::int32_t type = Types().FindByName("NMEA");
    ASSERT_TRUE(ResolveSentenceType("IIDUP,1", type));
    EXPECT_EQ(type, shared);

    const int field = Types().FindByName("DP-NMEA-V");
    EXPECT_STREQ(Types().GetDescription(field), "second");
    // The later FLOAT field decides the value kind. The first message's INTEGER field carries the
    // same type number, so looking that number up leads to the second message's field.
    EXPECT_EQ(Types().GetRecordIntB(field), VALUE_DBL);
    EXPECT_EQ(catalogue.FindFieldType(field), messages[1]->GetFields()[0].get());
    EXPECT_EQ(messages[0]->GetFields()[0]->GetEventType(), field);
}

TEST_F(NmeaParserModule, WithoutTheNmeaTypeOnlyTheChannelsAreRegistered)
{
    // A root on which no other module was started, so there is no NMEA type to build on. Init
    // still succeeds, because the file requires no names.
    FakeRoot bare;
    bare.directory = root.directory;
    Write("x.znr", "CHANNEL { NAME = \"ONLY_CH\" }\n" +
                       MessageText("STRING -> STRING { NAME = \"S\" }", "FIELD(\"S\")"));
    CModuleNmeaParser* alone = new CModuleNmeaParser;
    ASSERT_TRUE(alone->Init(&bare));
    EXPECT_NE(bare.channelTypes.FindType("ONLY_CH"), 0);
    EXPECT_EQ(bare.eventTypes.FindByName("DP-NMEA-ABC"), 0);
    EXPECT_EQ(bare.eventTypes.FindByName("DP-NMEA-S"), 0);
    alone->Destroy();
}

// A bit's event source is named after the SUBNAME of the number that ends its index name.
TEST_F(NmeaParserModule, BitSourcesAreNamedAfterTheirSubnames)
{
    Write("bits.znr",
          MessageText("INTEGER -> BIT { NAME = \"B\" SUBNAME(3) = \"Three\" SUBNAME(15) = \"Top\" }\n"
                      "FLOAT -> FLOAT { NAME = \"F\" }",
                      "BIT FIELD(\"B\") FIELD(\"F\")"));
    ASSERT_TRUE(parser->Init(&root));
    const int bits = Types().FindByName("DP-NMEA-B");
    const int real = Types().FindByName("DP-NMEA-F");
    // The number at the end counts: "3~15" is bit 15, not 3. A bit without a SUBNAME, an empty
    // index name and a FLOAT field give an empty name.
    const struct
    {
        int type;
        const char* indexName;
        const char* name;
    } cases[] = {
        {bits, "3", "Three"}, {bits, "3~15", "Top"}, {bits, "~3", "Three"},
        {bits, "2", ""},      {bits, "", ""},        {real, "3", ""},
    };
    int index = 1;
    CESrc* source = nullptr;
    for (const auto& c : cases) {
        // index++ gives each case a key not used before; with a repeated key
        // GetOrCreateEventSource would hand back the earlier source.
        source = root.dispatcher.GetOrCreateEventSource({1, 2, index++, c.type});
        source->GetParent()->SetName(c.indexName);
        // Filled beforehand, so that an empty result shows that the function cleared the text.
        std::string text = "stale";
        SourceSubName(text, source);
        EXPECT_EQ(text, c.name) << c.indexName;
    }
    // An element that is no event source has no such name.
    std::string text = "stale";
    SourceSubName(text, source->GetParent());
    EXPECT_EQ(text, "");
}

// The stock files go into a new folder only; the dump into the configuration directory.
TEST_F(NmeaParserModule, TheStockFilesFillAMissingFolderAndTheDumpGoesBesideIt)
{
    // The AIS description waits for the AIS module's functions.
    EXPECT_FALSE(parser->Init(&root));
    // DeleteEvent stands in for the two AIS functions: the names have to exist, and what the
    // functions do plays no part here.
    Types().AddHandler("AIVDM_SPLIT", DeleteEvent);
    Types().AddHandler("AIVDO_SPLIT", DeleteEvent);
    ASSERT_TRUE(parser->Init(&root));
    const std::vector<StockDescription> stock = StockDescriptions();
    ASSERT_FALSE(stock.empty());
    for (const StockDescription& description : stock) {
        EXPECT_EQ(ReadFileBytes(Folder() / description.name), ToCrLf(description.text)) << description.name;
    }
    EXPECT_NE(Types().FindByName("DP-NMEA-AIVDM-DATA"), 0);
    EXPECT_EQ(ReadFileBytes(fs::path(root.directory) / "msg-templates.out.txt"),
              ToCrLf(parser->GetCatalogue().DumpText()));
    // directory_iterator gives no fixed order, hence the sort. Comparing the full list shows that
    // nothing else was left in the directory.
    const Texts entries = [&] {
        Texts names;
        for (const auto& entry : fs::directory_iterator(root.directory)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }();
    EXPECT_EQ(entries, (Texts{"msg-templates.out.txt", "nmea-parser"}));
}

TEST_F(NmeaParserModule, AFolderThatIsThereIsLeftAsItIs)
{
    // An empty folder is enough to keep the stock files out, so there is nothing to load and
    // nothing to wait for.
    fs::create_directories(Folder());
    ASSERT_TRUE(parser->Init(&root));
    EXPECT_TRUE(fs::is_empty(Folder()));
    EXPECT_TRUE(parser->GetCatalogue().GetMessages().empty());
    // With no description files there is nothing to store, which is answered with false.
    EXPECT_FALSE(parser->StoreConfiguration({}));
}

TEST_F(NmeaParserModule, WithoutAConfigurationDirectoryNothingIsInstalledOrWritten)
{
    // Cleared after SetUp, so dir is still there and its emptiness shows that nothing went to the
    // former directory.
    root.directory.clear();
    ASSERT_TRUE(parser->Init(&root));
    EXPECT_TRUE(fs::is_empty(dir.path().toStdString()));
    EXPECT_FALSE(parser->StoreConfiguration({}));
    // An existing target does not help, since there is no configuration folder to copy from.
    EXPECT_FALSE(parser->StoreConfiguration(dir.path().toStdString()));
}

TEST_F(NmeaParserModule, StoringTheConfigurationCopiesTheFilesAndLeavesThemWithoutAFolder)
{
    // The class is never registered, so the module stays waiting; storing must work in that state
    // as well. The two texts differ in their line ends and this one has comments, so equal bytes
    // show a copy of the file, not a new dump.
    const std::string first = "# first\r\nREQUIRE CLASS \"X\" # never known\r\n";
    const std::string second =
        MessageText("STRING -> STRING { NAME = \"S\" PROCFUNC = \"P\" }", "FIELD(\"S\")");
    Write("first.znr", first);
    Write("Second.ZNR", second);
    EXPECT_FALSE(parser->Init(&root));
    // An empty target succeeds and leaves the module's own files as they are.
    EXPECT_TRUE(parser->StoreConfiguration({}));
    EXPECT_EQ(ReadFileBytes(Folder() / "first.znr"), first);
    EXPECT_EQ(ReadFileBytes(Folder() / "Second.ZNR"), second);

    QTemporaryDir target;
    ASSERT_TRUE(parser->StoreConfiguration(target.path().toStdString()));
    const fs::path copies = fs::path(target.path().toStdString()) / "nmea-parser";
    EXPECT_EQ(ReadFileBytes(copies / "first.znr"), first);
    EXPECT_EQ(ReadFileBytes(copies / "Second.ZNR"), second);
    // Again over the copies, and into the configuration directory itself.
    WriteFileBytes(copies / "first.znr", "changed");
    ASSERT_TRUE(parser->StoreConfiguration(target.path().toStdString()));
    EXPECT_EQ(ReadFileBytes(copies / "first.znr"), first);
    // Source and target are the same files here; opening the target for writing first would empty
    // the source.
    EXPECT_TRUE(parser->StoreConfiguration(root.directory));
    EXPECT_EQ(ReadFileBytes(Folder() / "first.znr"), first);
}

// A description file that does not read is reported; the others still load.
TEST_F(NmeaParserModule, AFileThatDoesNotReadIsReportedAndTheOthersLoad)
{
    const ExpectMessageBoxes expectBoxes;
    FakeUserInterface ui;
    // b.znr fails on its empty SCAN block. c.znr is a folder with the right ending and must be
    // passed over without a box. d.znr, behind both by name, must still load.
    Write("a.znr", "MESSAGE { NMEA ID = \"GOOD\" SCAN { SEPARATOR } }");
    Write("b.znr", "MESSAGE { NMEA ID = \"BAD\" SCAN { } }");
    fs::create_directories(Folder() / "c.znr");
    Write("d.znr", "MESSAGE { NMEA ID = \"ALSO\" SCAN { SEPARATOR } }");
    ASSERT_TRUE(parser->Init(&root));
    Texts boxes;
    for (const MessageBoxRequest& box : ui.boxes) {
        boxes.push_back(box.text);
    }
    EXPECT_EQ(boxes, Texts{"Error while parsing events configuration\nFile: " +
                           (Folder() / "b.znr").string() + "\n"});
    EXPECT_NE(Types().FindByName("DP-NMEA-GOOD"), 0);
    EXPECT_NE(Types().FindByName("DP-NMEA-ALSO"), 0);
    EXPECT_EQ(Types().FindByName("DP-NMEA-BAD"), 0);
}

// The program's own module list: the stock description lets the AIS module start.
TEST(NmeaParserModuleInProgram, TheBuiltinModulesDecodeAisThroughTheStockDescription)
{
    // The AIS module needs what the stock description brings, and that description waits for AIS's
    // split functions, so this one Init has to carry both past the waiting.
    TestRoot root(BuiltinModules());
    ASSERT_TRUE(root->Init());
    ASSERT_NE(root->FindModule("NMEA-PARSER"), nullptr);
    ASSERT_NE(root->FindModule("AIS"), nullptr);
    EXPECT_STREQ(root->FindModule("NMEA-PARSER")->GetName(), "NMEA-PARSER");
    EXPECT_EQ(root->FindModule("NMEA-PARSER")->GetConfigFiles(), "");
    IChannelTypes& channels = *root->GetChannelTypes();
    for (const char* name : {"AIVDX", "AIVD2", "AIVD3"}) {
        const int type = channels.FindType(name);
        ASSERT_NE(type, 0) << name;
        EXPECT_TRUE(channels.SupportsView(type, root->GetViewClasses()->FindByKey("AISM"))) << name;
    }
    IEventTypes& types = *root->GetEventTypes();
    for (const char* name : {"DP-NMEA-AIVDM-DATA", "DP-NMEA-AIVDO-DATA", "DP-NMEA-VDO-DATA"}) {
        const int type = types.FindByName(name);
        ASSERT_NE(type, 0) << name;
        EXPECT_EQ(types.GetRecord(type)->channelType, channels.FindType("AIVDX")) << name;
    }
    // Both sides are looked up by name, so this checks which PROCFUNC the stock description gives
    // each field, whatever the function does. VDO data goes to the function registered as
    // AIVDO_SPLIT.
    EXPECT_EQ(types.GetHandler(types.FindByName("DP-NMEA-AIVDM-DATA")), types.FindHandler("AIVDM_SPLIT"));
    EXPECT_EQ(types.GetHandler(types.FindByName("DP-NMEA-VDO-DATA")), types.FindHandler("AIVDO_SPLIT"));
    EXPECT_TRUE(fs::is_regular_file(fs::path(root->GetConfigDirectory()) / "nmea-parser" / "ais.znr"));
}

} // namespace
