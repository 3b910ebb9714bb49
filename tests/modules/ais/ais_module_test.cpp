/*
 * Tests the AIS module from its registration in a root to the overflow of its target table.
 * Sentences built from message structs are decoded, and the tests then look at the records, the
 * emitted events, the target letters and names, the message boxes and the status pane. The
 * fixtures share one module and two fakes, a VDB holding the AIS limit and a user interface that
 * records its calls. Order matters to most of them: InstallVdbConfiguration() empties the target
 * table and lets an overflow be reported, OnVdbOpened() empties it and makes an overflow silent.
 * The last group decodes minutes on a speculation and compares them with ordinary decoding.
 */
#include "modules/ais/ais_module.h"

#include "app/builtin_modules.h"
#include "core/event_units.h"
#include "core/ivdb.h"
#include "core/opening_imported_vdb.h"
#include "core/view_classes.h"
#include "events/dispatcher.h"
#include "events/event_groups.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "modules/ais/ais_test_support.h"
#include "msgdesc/stock_descriptions.h"
#include "platform/scan_speculation.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// The stock AIS description without the message of the NMEA ID.
std::string AisDescriptionWithout(const std::string& id)
{
    std::string text;
    for (const StockDescription& stock : StockDescriptions()) {
        if (stock.name == "ais.znr") {
            text = stock.text;
        }
    }
    // The quotes belong to the search text, so looking for VDO does not stop inside "AIVDO". From
    // the ID the search runs back to the start of its block and forward to the closing brace on a
    // line of its own.
    const std::size_t named = text.find("NMEA ID = \"" + id + "\"");
    const std::size_t begin = text.rfind("MESSAGE {", named);
    const std::size_t end = text.find("\n}\n", named);
    // Checked after all three searches, since searching from npos does no harm. An ID that isn't
    // found fails the test and gives back the text uncut.
    if (named == std::string::npos || begin == std::string::npos || end == std::string::npos) {
        ADD_FAILURE() << id;
        return text;
    }
    // The 3 covers the newline, the brace and the newline of the end mark, so the whole block goes
    // and its neighbours stay intact.
    return text.erase(begin, end + 3 - begin);
}

// The last status-pane call of those recorded.
std::string LastPane(const Texts& calls)
{
    // Searching from the back finds the latest pane call even when boxes were recorded after it.
    // With no pane call the result is an empty string.
    const auto it = std::find_if(calls.rbegin(), calls.rend(),
                                 [](const std::string& c) { return c.starts_with("pane:"); });
    return it == calls.rend() ? std::string() : *it;
}

// A VDB that keeps its AIS limit in memory.
class AisLimitVdb : public FakeVdb
{
public:
    // Counts its calls as well, so that a test can tell a limit written once from one written
    // again with the same value.
    bool WriteAisLimit(CTimeValue limit) override
    {
        limit_ = limit;
        ++writes;
        return true;
    }
    bool ReadAisLimit(CTimeValue& limit) override
    {
        // Without a stored limit the caller's value stays untouched and the result is false.
        if (limit_) {
            limit = *limit_;
        }
        return limit_.has_value();
    }

    std::optional<CTimeValue> limit_;
    int writes = 0;
};

// Gives the AIS decode fixture a VDB and a user interface whose contents the tests can read back,
// and adds helpers for position reports.
class AisModule : public AisDecode
{
protected:
    void SetUp() override
    {
        AisDecode::SetUp();
        root.vdb = &vdb;
        root.userInterface = &ui;
    }

    // A position report of the MMSI at the offset into the minute.
    static std::string Report(std::uint32_t mmsi, int offset = 500)
    {
        AisPositionReport m;
        m.mmsi = mmsi;
        m.speed = 100;
        // Takes just the first sentence, so the report has to fit into one. The offset is in
        // milliseconds: 20700 is 20.7 seconds into the minute.
        return Line(AisSentences(m.Bits()).front(), offset);
    }

    // The letters that the MMSIs' messages carry, decoded in one minute.
    std::vector<int> Letters(std::uint32_t first, int count)
    {
        // The MMSIs run from first to first + count - 1. A message that gives no record makes the
        // result shorter than count, with no gap to mark it.
        Texts lines;
        for (int i = 0; i < count; ++i) {
            lines.push_back(Report(first + std::uint32_t(i)));
        }
        std::vector<int> letters;
        for (const AIS_MESSAGE_DATA& record : Records(lines)) {
            letters.push_back(record.letter);
        }
        return letters;
    }

    CTimeValue At(int offset) const { return t0 + CTimeValue::FromMilliseconds(std::int64_t(offset)); }

    AisLimitVdb vdb;
    FakeUserInterface ui;
};

// Init() works in two stages. The first call fails for want of the sentence types but leaves the
// module, its split functions and its window kinds registered; the second, after the parser's
// Init(), adds the event types and succeeds.
TEST(AisModuleInit, RegistersOnceAndWaitsForTheMessageDescriptions)
{
    FakeRoot root;
    CModuleVdrBaseMessages base;
    CModuleNmeaMessages nmea;
    ASSERT_TRUE(base.Init(&root));
    ASSERT_TRUE(nmea.Init(&root));
    // Types of these names that exist already: the value types keep theirs, the message types not.
    CEventTypeRecord old;
    old.name = "AIVDX_ROT";
    old.description = "old";
    const int rot = root.eventTypes.Register(old, false);
    old.name = "AIVDX_05";
    const int five = root.eventTypes.Register(old, false);

    auto* ais = new CModuleAIS;
    const int views = root.viewClasses.GetCount();
    // False here means "not yet": the root still finds the module afterwards, and the parser can
    // look up the two split functions by name.
    EXPECT_FALSE(ais->Init(&root));
    EXPECT_EQ(root.FindModule("AIS"), ais);
    EXPECT_EQ(root.eventTypes.FindHandler("AIVDM_SPLIT"), OnAivdmSplit);
    EXPECT_EQ(root.eventTypes.FindHandler("AIVDO_SPLIT"), OnAivdoSplit);
    ASSERT_EQ(root.viewClasses.GetCount(), views + 4);
    const struct
    {
        const char* key;
        const char* caption;
        int kind;
    } kinds[] = {{"AIS", "AIS text", 4},
                 {"AIST", "AIS table", 4},
                 {"AISM", "AIS map", 13},
                 {"AISMT", "AIS map+table", 13}};
    for (const auto& k : kinds) {
        const int row = root.viewClasses.FindByKey(k.key);
        ASSERT_NE(row, 0) << k.key;
        EXPECT_STREQ(root.viewClasses.GetCaption(row), k.caption);
        EXPECT_EQ(root.viewClasses.GetKind(row), k.kind);
        EXPECT_TRUE(root.viewClasses.IsScaled(row));
        EXPECT_TRUE(root.viewClasses.HasNoZoom(row));
    }
    // The value types take a sentence type as their base, so none may be registered before the
    // parser has supplied it.
    EXPECT_EQ(root.eventTypes.FindByName("AIVDX_COG"), 0);

    // The parser, waiting for the AIS functions until now, gives the sentence types.
    QTemporaryDir configuration;
    root.directory = configuration.path().toStdString();
    auto* parser = new CModuleNmeaParser;
    ASSERT_TRUE(parser->Init(&root));
    EXPECT_TRUE(ais->Init(&root));
    // The second Init() must not add the window kinds again, so the count is still four above the
    // start.
    EXPECT_EQ(root.viewClasses.GetCount(), views + 4);

    const IEventTypes& t = root.eventTypes;
    const int base2 = t.FindByName("DP-NMEA-AIVDM-DATA");
    const int values = root.channelTypes.FindType("AIVD2");
    const int messages = root.channelTypes.FindType("AIVD3");
    // A sample of both sorts: values carry a kind, a unit and decimals, messages leave them
    // undefined or 0. The two sorts differ in channel type too. Descriptions are compared exactly,
    // including the space at the end of message 18's.
    const struct
    {
        const char* name;
        const char* description;
        int kind;
        int unit;
        int decimals;
        int channel;
    } rows[] = {
        {"AIVDX_COG", "COG", VALUE_DBL, UNIT_DEG, 2, values},
        {"AIVDX_SOG", "SOG", VALUE_DBL, UNIT_KNOT, 2, values},
        {"AIVDX_HEA", "Heading", VALUE_DBL, UNIT_DEG, 2, values},
        {"AIVDX_LON", "Longitude", VALUE_DBL, UNIT_LON, 2, values},
        {"AIVDX_LAT", "Latitude", VALUE_DBL, UNIT_LAT, 2, values},
        {"AIVDX_MMSI", "MMSI", VALUE_INT, UNIT_UND, 0, values},
        {"AIVDX_ALT", "Altitude", VALUE_DBL, UNIT_METER, 0, values},
        {"AIVDX_01", "1 Position report", VALUE_UND, UNIT_UND, 0, messages},
        {"AIVDX_05", "5 Static and voyage related data", VALUE_UND, UNIT_UND, 0, messages},
        {"AIVDX_18", "18 Standard Class B equipment position report ", VALUE_UND, UNIT_UND, 0, messages},
        {"AIVDX_22", "22 Channel management", VALUE_UND, UNIT_UND, 0, messages},
    };
    for (const auto& r : rows) {
        const int index = t.FindByName(r.name);
        ASSERT_NE(index, 0) << r.name;
        EXPECT_STREQ(t.GetDescription(index), r.description);
        EXPECT_EQ(t.GetRecordIntB(index), r.kind) << r.name;
        EXPECT_EQ(t.GetUnit(index), r.unit) << r.name;
        EXPECT_EQ(t.GetRecordIntD(index), r.decimals) << r.name;
        EXPECT_EQ(t.GetRecordIntC(index), -1) << r.name;
        EXPECT_EQ(t.GetBaseType(index), base2) << r.name;
        EXPECT_EQ(root.eventTypes.GetRecord(index)->channelType, r.channel) << r.name;
        EXPECT_EQ(root.eventTypes.GetRecord(index)->groups,
                  (std::array<int, 3>{GROUP_NMEA_PROPRIETARY, 0, 0}));
        EXPECT_EQ(t.GetHandler(index), nullptr);
    }
    // Here the two old types part ways. AIVDX_ROT keeps its index and the description "old", while
    // AIVDX_05 keeps its index but has passed the table above with its new description.
    EXPECT_STREQ(t.GetDescription(rot), "old");
    EXPECT_EQ(ais->GetTypes()[std::size_t(AisType::ROT)], rot);
    EXPECT_EQ(t.FindByName("AIVDX_05"), five);
    // Message numbers are written with two digits, so 7 is looked up as AIVDX_07. Past 22 there is
    // no type and the index is 0.
    for (int n = 1; n <= 22; ++n) {
        EXPECT_EQ(AisMessageTypeIndex(ais->GetTypes(), n), t.FindByName(StringFormat("AIVDX_%02d", n)));
    }
    EXPECT_EQ(AisMessageTypeIndex(ais->GetTypes(), 23), 0);
    EXPECT_EQ(ais->GetConfigFiles(), "");
    EXPECT_FALSE(ais->StoreConfiguration({}));
    EXPECT_TRUE(ais->Destroy());
    EXPECT_EQ(CModuleAIS::Current(), nullptr);
    parser->Destroy();
}

// The stock AIS description without one of its messages: both "!" sentence types must be there,
// the VDO one may be missing.
TEST(AisModuleInit, WaitsForBothExclamationSentenceTypes)
{
    // The third case shows that the rule covers just the two "!" types: without VDO the module
    // still initialises.
    const struct
    {
        const char* without;
        bool initialised;
    } cases[] = {{"AIVDM", false}, {"AIVDO", false}, {"VDO", true}};
    for (const auto& c : cases) {
        FakeRoot root;
        AisModules modules(root);
        const fs::path folder = fs::path(modules.Folder()) / "nmea-parser";
        ASSERT_TRUE(fs::create_directories(folder));
        // The shortened description has to be in the folder before Init(), which is when the
        // parser reads it.
        WriteFileBytes(folder / "ais.znr", AisDescriptionWithout(c.without));
        EXPECT_EQ(modules.Init(), c.initialised) << c.without;
        const std::string missing = "DP-NMEA-" + std::string(c.without) + "-DATA";
        // Proves that the cut took effect. Otherwise the VDO case, which expects success, would
        // pass with the full description as well.
        EXPECT_EQ(root.eventTypes.FindByName(missing.c_str()), 0) << c.without;
        EXPECT_EQ(root.eventTypes.FindByName("AIVDX_COG") != 0, c.initialised) << c.without;
    }
}

// The program's own list: without the AIS description the module gives up but leaves its decode
// functions and window kinds; with the stock descriptions it decodes through the root.
TEST(AisModuleInit, TheProgramsModuleListHasIt)
{
    {
        TestRoot root(BuiltinModules());
        root.environment.UseOwnDirectories();
        // The folder is created but left empty, which leaves the parser without an AIS
        // description. The inner block ends this root before the second one is built, as both
        // would share CModuleAIS::Current().
        fs::create_directories(fs::path(root.environment.Path("conf")) / "nmea-parser");
        ASSERT_TRUE(root->Init());
        EXPECT_EQ(root->FindModule("AIS"), nullptr);
        EXPECT_EQ(CModuleAIS::Current(), nullptr);
        EXPECT_NE(root->GetEventTypes()->FindHandler("AIVDM_SPLIT"), nullptr);
        EXPECT_NE(root->GetViewClasses()->FindByKey("AISMT"), 0);
    }
    TestRoot root(BuiltinModules());
    ASSERT_TRUE(root->Init());
    ASSERT_NE(root->FindModule("AIS"), nullptr);
    EXPECT_STREQ(root->FindModule("AIS")->GetName(), "AIS");

    CEventQueue queue;
    // This line sets the date and time, 2024-03-05 10:15:00, and must come before the sentence,
    // whose second field is just an offset from it.
    queue.AddLine("5,0,20240305,101500.000");
    AisPositionReport m;
    m.mmsi = 244123456;
    queue.AddLine(("13,0,2,1," + AisSentences(m.Bits()).front()).c_str());
    queue.Resolve();
    Texts names;
    // RemoveHead() hands the event over to the caller, so the loop deletes each one after its name
    // has been read.
    for (CEvent* event = nullptr; queue.RemoveHead(event); delete event) {
        names.push_back(root->GetEventTypes()->GetName(event->address.eventType));
    }
    // One sentence gives five events, the decoded AIS ones ahead of the two of the sentence
    // itself.
    EXPECT_EQ(names, (Texts{"AIVDX_HEA", "AIVDX_01", "AIVDX_MMSI", "DP-NMEA-AIVDM-DATA", "DP-NMEA-AIVDM"}));
}

TEST_F(AisModule, LettersCountFromAAndWrapWithoutEverStartingAgain)
{
    // 'A' is 65, so the 190th target gets 65 + 189 = 254, one short of the largest value a byte
    // holds.
    std::vector<int> letters = Letters(100000000, 190);
    ASSERT_EQ(letters.size(), 190u);
    EXPECT_EQ(letters.front(), 'A');
    EXPECT_EQ(letters.back(), 254);
    // Emptied tables keep the counter.
    ais->InstallVdbConfiguration();
    EXPECT_EQ(ais->GetTargetCount(), 0u);
    ais->OnVdbOpened();
    // The counter goes on from 254 through 255 and wraps to 0, although the table was emptied
    // twice in between.
    EXPECT_EQ(Letters(200000000, 3), (std::vector<int>{255, 0, 1}));
    // A known target keeps its letter.
    EXPECT_EQ(Letters(200000001, 1), std::vector<int>{0});
    // Meeting a known target used up no letter: after 255, 0 and 1 the next is still 2.
    EXPECT_EQ(ais->GetNextLetter(), 2);
    std::uint8_t letter = 0;
    EXPECT_TRUE(ais->FindTarget(200000002, letter));
    EXPECT_EQ(letter, 1);
    // A target from before the tables were emptied is gone, even though its letter was once given
    // out.
    EXPECT_FALSE(ais->FindTarget(100000000, letter));
}

// A target is named by its MMSI until a message 5 brings a ship name. An MMSI that isn't in the
// table has an empty name.
TEST_F(AisModule, TheNameTableHoldsShipNamesElseTheMmsi)
{
    AisStaticVoyageData voyage;
    voyage.mmsi = 244123456;
    voyage.name = "SEA \"KING\"";
    Run({Report(219000001), Report(244123456)});
    EXPECT_EQ(ais->GetTargetName(219000001), "219000001");
    EXPECT_EQ(ais->GetTargetName(244123456), "244123456");
    Run(Lines(AisSentences(voyage.Bits())));
    EXPECT_EQ(ais->GetTargetName(244123456), "SEA \"KING\"");
    // A later position report leaves the name.
    Run({Report(244123456)});
    EXPECT_EQ(ais->GetTargetName(244123456), "SEA \"KING\"");
    EXPECT_EQ(ais->GetTargetName(1), "");

    // After an import scan the index elements of the targets' MMSI sources carry the names.
    const int mmsiType = Type("AIVDX_MMSI");
    for (std::int32_t mmsi : {219000001, 244123456}) {
        // The MMSI serves as the source number of the address. The sources are created first so
        // that OnImportScanFinished() has index elements to name.
        root.dispatcher.GetOrCreateEventSource({kMain, kSub, mmsi, mmsiType});
    }
    ais->OnImportScanFinished();
    // The table keeps the double quotes of the ship name, the index element gets single ones,
    // which also fit into the quoted strings of the sources file.
    EXPECT_EQ(root.dispatcher.FindEventSourceByType(mmsiType, 244123456)->GetParent()->GetName(),
              "SEA 'KING'");
    EXPECT_EQ(root.dispatcher.FindEventSourceByType(mmsiType, 219000001)->GetParent()->GetName(),
              "219000001");
}

// Three reports follow a full table: a new target at 20.7 s, another at 30.8 s and a known one at
// 40.9 s. The first sets the limit, the second is dropped without a word and the third is decoded
// as usual.
TEST_F(AisModule, TheFirstTargetPastTheLimitIsReportedOnceAndRecorded)
{
    const ExpectMessageBoxes expectBoxes;
    ais->InstallVdbConfiguration();
    Texts lines;
    for (std::uint32_t i = 0; i < CModuleAIS::kTargetLimit; ++i) {
        lines.push_back(Report(300000000 + i));
    }
    lines.push_back(Report(399999999, 20700));
    lines.push_back(Report(399999998, 30800));
    lines.push_back(Report(300000000, 40900));
    const std::vector<AIS_MESSAGE_DATA> records = Records(lines);
    // The full table's records plus one: both new targets are missing, and the known one is last.
    ASSERT_EQ(records.size(), CModuleAIS::kTargetLimit + 1);
    EXPECT_EQ(records.back().Mmsi(), 300000000);
    EXPECT_EQ(records.back().time, At(40900));
    EXPECT_EQ(ais->GetTargetCount(), CModuleAIS::kTargetLimit);

    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "AIS table overflow");
    EXPECT_EQ(ui.boxes[0].text, "No new AIS targets after 2024.03.05 - 10:15:20");
    EXPECT_EQ(ui.boxes[0].buttons, MessageButtons::Ok);
    // The limit is stored to the millisecond, while the box text cuts 20.7 down to 20 seconds.
    EXPECT_EQ(vdb.limit_, At(20700));
    EXPECT_EQ(vdb.writes, 1);

    // Once a VDB is open the table fills again, and an overflow stays silent.
    ais->OnVdbOpened();
    // OnVdbOpened() has just shown the stored limit in a box of its own. Clearing after it leaves
    // only boxes that the new overflow would cause.
    ui.boxes.clear();
    EXPECT_EQ(ais->GetTargetCount(), 0u);
    Texts again;
    // The <= makes one report more than the table holds, so one target is turned away.
    for (std::uint32_t i = 0; i <= CModuleAIS::kTargetLimit; ++i) {
        again.push_back(Report(500000000 + i));
    }
    EXPECT_EQ(Records(again).size(), CModuleAIS::kTargetLimit);
    EXPECT_EQ(vdb.writes, 1);
    EXPECT_EQ(ui.boxes.size(), 0u);
}

TEST_F(AisModule, PaneOneShowsTheLimitOnYellowAndClears)
{
    const ExpectMessageBoxes expectBoxes;
    ais->OnVdbOpened();
    vdb.limit_ = At(20700);
    ais->OnVdbOpened();
    // With the flag set, OnVdbOpened() colours the pane but shows no box. It is global and has to
    // be reset, or later tests would miss their box.
    OpeningImportedVdb = true;
    ais->OnVdbOpened();
    OpeningImportedVdb = false;
    ais->OnVdbClosed();
    const std::string text = "No new AIS targets after 2024.03.05 - 10:15:20";
    // In order: opened without a limit, opened with one (box, then pane), opened as an import
    // (pane alone), closed. The colour is yellow when read as blue, green, red.
    EXPECT_EQ(ui.calls,
              (Texts{"pane:1::face:menutext", "box:Warning:" + text, "pane:1:" + text + ":00FFFF:menutext",
                     "pane:1:" + text + ":00FFFF:menutext", "pane:1::face:menutext"}));
    EXPECT_EQ(ui.boxes.at(0).icon, MessageIcon::Warning);
}

// The road of the program: a recording with AIS sentences is imported and opened by a root of the
// program's modules; the import names the targets in the sources file and records where the table
// overflowed, and opening the VDB shows that limit.
TEST(AisModuleImport, AnImportNamesTheTargetsAndKeepsTheLimit)
{
    const ExpectMessageBoxes expectBoxes;
    QTemporaryDir temporary;
    const fs::path tree = MakeRecorderTree(temporary.path().toStdString(), {1});
    ASSERT_FALSE(tree.empty());
    const fs::path log = tree / "00" / "00" / "00" / "00" / "vdrevent.log";
    ASSERT_TRUE(fs::exists(log));
    {
        // Appending keeps the recording's own lines, and binary mode leaves the written "\r\n" as
        // it is. The enclosing block closes the stream, so the lines are in the file before the
        // import reads it.
        std::ofstream out(log, std::ios::app | std::ios::binary);
        AisStaticVoyageData voyage;
        voyage.mmsi = 244123456;
        voyage.name = "SEA \"KING\"";
        for (const std::string& sentence : AisSentences(voyage.Bits())) {
            out << "13,30000,40,1," << sentence << "\r\n";
        }
        // With the ship above, the last of these is the 3001st target.
        for (std::uint32_t i = 0; i < CModuleAIS::kTargetLimit; ++i) {
            // The MMSIs run from 219000000 to 219002999. The last is alone at 59000 ms, so the
            // limit's second, 59, tells which report overflowed the table.
            AisPositionReport m;
            m.mmsi = 219000000 + i;
            out << "13," << (i + 1 == CModuleAIS::kTargetLimit ? 59000 : 31000) << ",40,1,"
                << AisSentences(m.Bits()).front() << "\r\n";
        }
    }
    const std::unique_ptr<TestRoot> imported = ImportAndOpen(tree.string());
    ASSERT_NE(imported, nullptr);
    FakeUserInterface& ui = imported->ui;
    IVdb& vdb = *(*imported)->GetVdb();

    CTimeValue limit;
    ASSERT_TRUE(vdb.ReadAisLimit(limit));
    const std::string text = "No new AIS targets after " + limit.Format(CTimeValue::kDate | CTimeValue::kHms);
    EXPECT_EQ(limit.GetSecond(), 59);
    Texts boxes;
    for (const MessageBoxRequest& box : ui.boxes) {
        boxes.push_back(box.caption + ":" + box.text);
    }
    // The first box comes from the import, the second from opening the VDB. Both must show the
    // same time, so the limit has survived the way through the file.
    EXPECT_EQ(boxes, (Texts{"AIS table overflow:" + text, "Warning:" + text}));
    EXPECT_EQ(LastPane(ui.calls), "pane:1:" + text + ":00FFFF:menutext");

    const std::string sources = ReadFileBytes(fs::path(vdb.GetDirectoryPath()) / "sources.znr");
    EXPECT_NE(sources.find("\"SEA 'KING'\""), std::string::npos);
    EXPECT_NE(sources.find("\"219000000\""), std::string::npos);
    // The ship and 2999 of these targets fill the table: 219002998 is the last to get a name, and
    // 219002999 the one turned away.
    EXPECT_NE(sources.find("\"219002998\""), std::string::npos);
    EXPECT_EQ(sources.find("\"219002999\""), std::string::npos);

    vdb.Close();
    EXPECT_EQ(LastPane(ui.calls), "pane:1::face:menutext");
}

// Minutes decoded ahead, as on a worker thread, beside minutes decoded for real.
class AisSpeculation : public AisModule
{
protected:
    void SetUp() override
    {
        AisModule::SetUp();
        // Starts from an empty table in the state of an import, where the first overflow still
        // warns.
        ais->InstallVdbConfiguration();
    }

    // What a minute gave when decoded ahead. If it was refused, its events don't count and the
    // minute has to be decoded again in its turn.
    struct Ahead
    {
        Texts events;
        bool refused;
    };

    // The minute's lines decoded ahead on the speculation.
    Ahead DecodeAhead(CScanSpeculation& speculation, const Texts& lines)
    {
        // The speculation applies to decoding only while this scope lives. Afterwards the caller
        // either takes the minute with InstallCarried() or drops it.
        const CScanSpeculation::Scope scope(speculation);
        Texts events = Emitted(lines);
        return {events, speculation.Refused()};
    }

    // The sentences of a message 5 naming the ship: two with the stock part length.
    static Texts Voyage(std::uint32_t mmsi, const std::string& name, int identifier = 1)
    {
        AisStaticVoyageData voyage;
        voyage.mmsi = mmsi;
        voyage.name = name;
        AisSentenceOptions options;
        // The identifier ties the parts of one message together, so both sentences carry the same
        // one.
        options.identifier = identifier;
        return Lines(AisSentences(voyage.Bits(), options));
    }

    // Neither is in the table by itself; a test makes a target known with Run(). In the full-table
    // test kKnown is the newcomer that finds no room.
    static constexpr std::uint32_t kKnown = 244123456;
    static constexpr std::uint32_t kOther = 219000001;
};

// The one known target took 'A', so a table left alone still shows one target, 'B' as the next
// letter and the MMSI as the name.
TEST_F(AisSpeculation, AMinuteThatAddsOrContinuesIsRefusedAndChangesNothing)
{
    Run({Report(kKnown)});
    const Texts voyage = Voyage(kKnown, "SEA KING");
    ASSERT_EQ(voyage.size(), 2u);
    const struct
    {
        const char* what;
        Texts lines;
    } cases[] = {
        {"a new target", {Report(kKnown), Report(kOther)}},
        {"a new target named first", Voyage(kOther, "NEW")},
        {"the second part of a message begun before", {voyage[1]}},
    };
    for (const auto& c : cases) {
        // A new speculation for each case, so that a refusal can't carry over to the next.
        CScanSpeculation speculation;
        EXPECT_TRUE(DecodeAhead(speculation, c.lines).refused) << c.what;
        EXPECT_EQ(ais->GetTargetCount(), 1u) << c.what;
        EXPECT_EQ(ais->GetNextLetter(), 'B') << c.what;
        std::uint8_t letter = 0;
        EXPECT_FALSE(ais->FindTarget(std::int32_t(kOther), letter)) << c.what;
        EXPECT_EQ(ais->GetTargetName(std::int32_t(kKnown)), std::to_string(kKnown)) << c.what;
    }
    // Decoded for real, they add the target in order.
    EXPECT_EQ(Emitted({Report(kOther)}).size(), 4u);
    // The target refused above now gets 'B', just as if it had not been tried ahead.
    EXPECT_EQ(ais->GetNextLetter(), 'C');
}

TEST_F(AisSpeculation, AMinuteOfKnownTargetsDecodesAsForReal)
{
    Run({Report(kKnown), Report(kOther)});
    // Both parts lie in the same minute, with a report between them, so the message can be joined
    // without anything from the minute before.
    const Texts voyage = Voyage(kKnown, "SEA KING", 3);
    const Texts lines = {Report(kOther), voyage[0], Report(kKnown), voyage[1]};

    CScanSpeculation speculation;
    const Ahead ahead = DecodeAhead(speculation, lines);
    EXPECT_FALSE(ahead.refused);
    // The name waits for the minute to be taken.
    EXPECT_EQ(ais->GetTargetName(std::int32_t(kKnown)), std::to_string(kKnown));
    const Texts real = Emitted(lines);
    ASSERT_FALSE(real.empty());
    // The minute ahead was never taken, so the real run starts from the same state and has to emit
    // the same events in the same order.
    EXPECT_EQ(ahead.events, real);
    // Makes sure that the message 5 was really joined. Two runs that both lost it would be equal
    // too.
    EXPECT_NE(std::find(real.begin(), real.end(), "AIVDX_05 " + std::to_string(kKnown) + " +rec"),
              real.end());
}

// A message split over two minutes joins the same when the first minute was decoded ahead and
// taken; left untaken, its first part is not there.
TEST_F(AisSpeculation, ATakenMinuteCarriesItsPartsIntoTheNext)
{
    Run({Report(kKnown)});
    const Texts voyage = Voyage(kKnown, "SEA KING", 7);
    // The expected result, decoded for real in two calls. The events of the first call are
    // dropped, as just those of the second part are compared.
    const Texts serial = [&] {
        Emitted({voyage[0]});
        return Emitted({voyage[1]});
    }();
    ASSERT_EQ(serial.size(), 2u);

    for (const bool taken : {true, false}) {
        CScanSpeculation speculation;
        const Ahead ahead = DecodeAhead(speculation, {Report(kKnown), voyage[0]});
        EXPECT_FALSE(ahead.refused);
        // A position report alone gives four events, so the first part adds none until its second
        // part arrives.
        EXPECT_EQ(ahead.events.size(), 4u);
        if (taken) {
            speculation.InstallCarried();
        }
        // Without InstallCarried() the second part finds no beginning and emits nothing.
        EXPECT_EQ(Emitted({voyage[1]}), taken ? serial : Texts{}) << taken;
    }
}

// The last name given wins, whichever minutes were decoded ahead; a minute that sets a name back
// to the one held still sets it after a minute that changed it.
TEST_F(AisSpeculation, NamesOfTakenMinutesApplyInMinuteOrder)
{
    Run(Voyage(kKnown, "FIRST"));
    ASSERT_EQ(ais->GetTargetName(std::int32_t(kKnown)), "FIRST");
    // Both minutes are decoded while the table still says FIRST. To the second one its name looks
    // unchanged; if it were left out for that reason, the table would end with SECOND.
    CScanSpeculation renamed;
    CScanSpeculation back;
    EXPECT_FALSE(DecodeAhead(renamed, Voyage(kKnown, "SECOND")).refused);
    EXPECT_FALSE(DecodeAhead(back, Voyage(kKnown, "FIRST")).refused);
    renamed.InstallCarried();
    EXPECT_EQ(ais->GetTargetName(std::int32_t(kKnown)), "SECOND");
    back.InstallCarried();
    EXPECT_EQ(ais->GetTargetName(std::int32_t(kKnown)), "FIRST");
}

// The first target past the limit warns in order, so a minute ahead that meets it refuses; once
// warned, a full table drops new targets the same in any order.
TEST_F(AisSpeculation, AFullTableRefusesUntilItsWarningWasGiven)
{
    const ExpectMessageBoxes expectBoxes;
    Texts lines;
    for (std::uint32_t i = 0; i < CModuleAIS::kTargetLimit; ++i) {
        lines.push_back(Report(300000000 + i));
    }
    Run(lines);
    ASSERT_EQ(ais->GetTargetCount(), CModuleAIS::kTargetLimit);

    CScanSpeculation first;
    // A refusal must leave no trace: no box and no stored limit, as both depend on which minute
    // comes first.
    EXPECT_TRUE(DecodeAhead(first, {Report(kKnown)}).refused);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(vdb.writes, 0);

    // The same report decoded for real is dropped, and it gives the warning and writes the limit,
    // once each.
    EXPECT_TRUE(Emitted({Report(kKnown)}).empty());
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(vdb.writes, 1);

    CScanSpeculation later;
    // The new target is dropped silently and the known one decoded, which accounts for the four
    // events. As nothing is added or reported, the minute needn't be refused.
    const Ahead ahead = DecodeAhead(later, {Report(kOther), Report(300000000)});
    EXPECT_FALSE(ahead.refused);
    EXPECT_EQ(ahead.events, Emitted({Report(kOther), Report(300000000)}));
    EXPECT_EQ(ahead.events.size(), 4u);
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(vdb.writes, 1);
}

} // namespace
