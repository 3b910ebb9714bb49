/*
 * Checks how PSAEBAR and PSAEBAS sentences become one event per alarm bit, and how the alarm texts
 * of the site file are read, used for names and labels, and saved. An index number ties these
 * together: the unit in the upper 16 bits and the alarm in the lower, so 0x20005 is alarm 5 of
 * unit 2. The texts sit in the dispatcher as a CExtraPsaebar under "PSAEBAR". The first sentence
 * in a queue that names sources loads them and later ones do not read again, so a test must write
 * its file before it decodes.
 */
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_sub.h"
#include "modules/nmea/nmea_records.h"
#include "modules/proprietary_decode_fixture.h"
#include "modules/psaebar/extra_psaebar.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class PsaebarModule : public ProprietaryDecode
{
protected:
    // Gives null while the dispatcher holds no such data. The dispatcher owns the object, so
    // callers must not delete it.
    CExtraPsaebar* AlarmTexts() const
    {
        return dynamic_cast<CExtraPsaebar*>(root.dispatcher.FindExtraData("PSAEBAR"));
    }
};

// "TYPE@index=value" with the alarm number counting up from `first` in unit `unit`.
Texts Alarms(const std::string& type, int unit, int first, const std::vector<int>& values)
{
    Texts out;
    for (std::size_t k = 0; k < values.size(); ++k) {
        // The shift binds before the "or": unit 2 with first 1 and k 7 gives 0x20008, shown as
        // "@20008".
        out.push_back(type + StringFormat("@%X=%d", unsigned(unit << 16 | (first + int(k))), values[k]));
    }
    return out;
}

// Keeps the parts in the order given, which matters because the tests compare the whole sequence
// of events.
Texts Join(std::initializer_list<Texts> parts)
{
    Texts out;
    for (const Texts& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

TEST_F(PsaebarModule, EveryAlarmBitBecomesAnEventWithTheUnitAndAlarmAsItsIndex)
{
    struct Case
    {
        std::string sentence;
        Texts events;
    };
    // Bits are read from the top: 81 is 1000 0001, so alarms 1 and 8 are set. In the byte for
    // alarms 9 to 16, 03 sets 15 and 16, and unit 1 drops the 16. In PSAEBAR an alarm byte is
    // followed by its state byte, like the 01 and 80 below; PSAEBAS has alarm bytes without
    // states. An empty field gives no events, while a field with its bits clear gives events of
    // value 0.
    const Case cases[] = {
        // The most significant bit is the lowest alarm.
        {"PSAEBAR,02,,81,,,,,", Join({Alarms("PSAEBAR_ALR", 2, 1, {1, 0, 0, 0, 0, 0, 0, 1}), {"PSAEBAR"}})},
        // Unit 1 has fifteen alarms: no alarm 16, and no alarms 17 to 20.
        {"PSAEBAR,01,,,,03,,,", Join({Alarms("PSAEBAR_ALR", 1, 9, {0, 0, 0, 0, 0, 0, 1}), {"PSAEBAR"}})},
        {"PSAEBAR,01,,,,,,F0,F0", {"PSAEBAR"}},
        // The high nibble holds alarms 17 to 20; the low one is not used.
        {"PSAEBAR,03,,,,,,,F0", Join({Alarms("PSAEBAR_ALRST", 3, 17, {1, 1, 1, 1}), {"PSAEBAR"}})},
        {"PSAEBAR,03,,,,,,,0F", Join({Alarms("PSAEBAR_ALRST", 3, 17, {0, 0, 0, 0}), {"PSAEBAR"}})},
        // Alarms first, then their states, each counting up; the sentence last.
        {"PSAEBAR,02,,01,80,,,,", Join({Alarms("PSAEBAR_ALR", 2, 1, {0, 0, 0, 0, 0, 0, 0, 1}),
                                        Alarms("PSAEBAR_ALRST", 2, 1, {1, 0, 0, 0, 0, 0, 0, 0}),
                                        {"PSAEBAR"}})},
        // "PSAEBAS": unit 1 has sixteen alarms there.
        {"PSAEBAS,01,,,01,", Join({Alarms("PSAEBAS_ALR", 1, 9, {0, 0, 0, 0, 0, 0, 0, 1}), {"PSAEBAS"}})},
        {"PSAEBAS,01,,,,F0", {"PSAEBAS"}},
        {"PSAEBAS,04,,,,80", Join({Alarms("PSAEBAS_ALR", 4, 17, {1, 0, 0, 0}), {"PSAEBAS"}})},
        // Damage: an invalid field gives nothing for its group, the others are decoded.
        {"PSAEBAR,02,,Z8,C0,,,,",
         Join({Alarms("PSAEBAR_ALRST", 2, 1, {1, 1, 0, 0, 0, 0, 0, 0}), {"PSAEBAR"}})},
        {"PSAEBAR", {"PSAEBAR"}},
        {"PSAEBAS,", {"PSAEBAS"}},
        // A sentence longer than any recorder writes is not parsed.
        {"PSAEBAR,02,,81" + std::string(300, ','), {"PSAEBAR"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Events({c.sentence}), c.events) << c.sentence;
    }
}

TEST_F(PsaebarModule, TheSentenceKeepsItsTextAndRecord)
{
    const std::vector<CEvent*> events = Run({"13,0,1,2,PSAEBAR,02,,81,,,,,"});
    // Eight events for the bits of the byte 81, and the sentence after them.
    ASSERT_EQ(events.size(), 9u);
    const CEvent* sentence = events.back();
    EXPECT_TRUE(sentence->processed);
    EXPECT_STREQ(sentence->GetData(), "PSAEBAR,02,,81,,,,,");
    const auto* record = sentence->GetValueAs<NMEA_HEX_DATA>();
    ASSERT_NE(record, nullptr);
    // The record keeps each field at its own position: the unit at 0 and, past the empty field,
    // the alarm byte at 2.
    EXPECT_EQ(record->bytes[0], 2);
    EXPECT_EQ(record->bytes[2], 0x81);
    for (CEvent* event : events) {
        delete event;
    }
}

TEST_F(PsaebarModule, TheFirstSentenceOfAScanReadsTheAlarmTextsOnce)
{
    // The name differs in case from "psaebar-config.txt" and is still found.
    WriteDataFile("PSAEBAR-Config.txt",
                  "address(2) = {\r\n  alarm(5) = \"Fire door\"\r\n  alarm(6) = \"\"\r\n}\r\n");
    // The sentence has no alarm bytes and gives no alarm events, yet it is enough to have the file
    // read.
    EXPECT_EQ(Events({"PSAEBAR,02,,,,,,,"}), Texts{"PSAEBAR"});
    const CExtraPsaebar* texts = AlarmTexts();
    ASSERT_NE(texts, nullptr);
    EXPECT_TRUE(texts->loaded);
    EXPECT_FALSE(texts->failed);
    ASSERT_EQ(texts->records.size(), 2u);
    EXPECT_EQ(texts->records[0].number, 0x20005);
    // The texts name the index elements of the sentence's sub source.
    EXPECT_EQ(root.dispatcher.GetIndexName(1, 2, 0x20005), "Fire door");
    // An empty text still makes an index element. It is looked up first, because the empty name
    // alone would not tell it from a missing one.
    ASSERT_NE(root.dispatcher.FindIndex(1, 2, 0x20006), nullptr);
    EXPECT_EQ(root.dispatcher.GetIndexName(1, 2, 0x20006), "");

    // The new file has one record; the count staying at 2 shows that it is not read once the texts
    // are loaded.
    WriteDataFile("PSAEBAR-Config.txt", "address(2) = { alarm(7) = \"Later\" }");
    Events({"PSAEBAR,02,,,,,,,"});
    EXPECT_EQ(AlarmTexts()->records.size(), 2u);
}

TEST_F(PsaebarModule, OnlyAQueueThatNamesSourcesReadsTheTexts)
{
    WriteDataFile("psaebar-config.txt", "address(2) = { alarm(5) = \"Fire door\" }");
    // Built with false, the queue names no sources: it leaves the file unread and does not even
    // create the entry for the texts.
    CEventQueue playback(false, &root);
    Events({"PSAEBAR,02,,,,,,,"}, playback);
    EXPECT_EQ(AlarmTexts(), nullptr);
}

TEST_F(PsaebarModule, WithoutAFileTheAlarmsHaveNoTexts)
{
    Events({"PSAEBAR,02,,,,,,,"});
    // Unlike in the playback queue, the entry exists here. A missing file counts as loaded, with
    // no records.
    ASSERT_NE(AlarmTexts(), nullptr);
    EXPECT_TRUE(AlarmTexts()->loaded);
    EXPECT_TRUE(AlarmTexts()->records.empty());
}

TEST_F(PsaebarModule, AFaultyFileIsReportedAndNamesNothing)
{
    FakeUserInterface ui;
    const ExpectMessageBoxes expectBoxes;
    // The second alarm lacks its "=", so the parser stops after "Fire door".
    WriteDataFile("psaebar-config.txt", "address(2) = { alarm(5) = \"Fire door\" alarm(6) \"Bilge\" }");
    // Two sentences give one box, as the failed mark keeps the second from reading the file again.
    Events({"PSAEBAR,02,,,,,,,", "PSAEBAR,02,,,,,,,"});
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "PSAEBAR configuration parser failed\nLine 1");
    ASSERT_NE(AlarmTexts(), nullptr);
    EXPECT_TRUE(AlarmTexts()->failed);
    EXPECT_FALSE(AlarmTexts()->loaded);
    // What was read before the fault still serves the labels.
    ASSERT_EQ(AlarmTexts()->records.size(), 1u);
    // The record of alarm 5 was kept, but a failed read makes no index element from it.
    EXPECT_EQ(root.dispatcher.FindIndex(1, 2, 0x20005), nullptr);
}

TEST_F(PsaebarModule, LabelsComeFromTheAlarmTexts)
{
    // The sources are made directly, without a sentence, so no texts are loaded yet and the labels
    // are built from the number: 0x20005 gives unit 2, alarm 5.
    CESrc* alarm = root.dispatcher.GetOrCreateEventSource({1, 2, 0x20005, Type("PSAEBAR_ALR")});
    CESrc* state = root.dispatcher.GetOrCreateEventSource({1, 2, 0x20005, Type("PSAEBAR_ALRST")});
    CESrc* sent = root.dispatcher.GetOrCreateEventSource({1, 2, 0x20005, Type("PSAEBAS_ALR")});
    EXPECT_EQ(Label("PSAEBAR_ALR", alarm), "Unit 2: alarm 5");
    EXPECT_EQ(Label("PSAEBAR_ALRST", state), "Unit 2: alarm 5 NACK status");
    EXPECT_EQ(Label("PSAEBAS_ALR", sent), "Send to Unit 2: alarm 5");

    auto texts = std::make_unique<CExtraPsaebar>();
    // Two records share a number to show that the first one wins, and the neighbour 0x20004 that
    // the number must match exactly.
    texts->records = {{0x20004, "Other"}, {0x20005, "Fire door"}, {0x20005, "Second"}};
    // The dispatcher takes the object over; texts is empty afterwards.
    root.dispatcher.SetExtraData("PSAEBAR", std::move(texts));
    EXPECT_EQ(Label("PSAEBAR_ALR", alarm), "Fire door");
    EXPECT_EQ(Label("PSAEBAR_ALRST", state), "Fire door NACK status");
    EXPECT_EQ(Label("PSAEBAS_ALR", sent), "Send to Fire door");

    // For the index element above the source the label is that element's own name, and for the
    // element above that a row of dashes.
    alarm->GetParent()->SetName("Index name");
    EXPECT_EQ(Label("PSAEBAR_ALR", alarm->GetParent()), "Index name");
    EXPECT_EQ(Label("PSAEBAR_ALR", alarm->GetParent()->GetParent()), "-------------");
}

TEST_F(PsaebarModule, TheAlarmTextBlockIsByteExactBothWays)
{
    CExtraPsaebar texts;
    texts.records = {{0x10001, "ab"}, {0x10002, ""}};
    const std::vector<std::uint8_t> block = texts.GetData();
    // The count takes four bytes, lowest first. Each record follows with four bytes of number,
    // four of text length and the characters without a closing zero: 1, 0, 1, 0 is 0x10001. That
    // makes 4 + 10 + 8 = 22 bytes.
    const std::vector<std::uint8_t> expected = {2, 0,   0,   0, 1, 0, 1, 0, 2, 0, 0,
                                                0, 'a', 'b', 2, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(block, expected);

    CExtraPsaebar restored;
    restored.SetData(block.data(), block.size());
    ASSERT_EQ(restored.records.size(), 2u);
    EXPECT_EQ(restored.records[0].number, 0x10001);
    EXPECT_EQ(restored.records[0].text, "ab");
    EXPECT_EQ(restored.records[1].number, 0x10002);
    EXPECT_EQ(restored.records[1].text, "");
    EXPECT_EQ(restored.GetData(), block);
}

TEST_F(PsaebarModule, ADamagedBlockGivesTheRecordsBeforeTheDamage)
{
    CExtraPsaebar texts;
    texts.records = {{0x10001, "ab"}, {0x10002, "cd"}};
    const std::vector<std::uint8_t> block = texts.GetData();
    struct Case
    {
        std::vector<std::uint8_t> bytes;
        std::size_t records;
    };
    // Claims 255 records where two follow; reading must stop at the end of the block, not at the
    // count.
    std::vector<std::uint8_t> manyRecords = block;
    manyRecords[0] = 0xFF;
    std::vector<std::uint8_t> longText = block;
    // Bytes 8 to 11 hold the length of the first text. With both ends set to 0xFF it is
    // 0xFF0000FF, negative if taken as signed and far past the block if not.
    longText[8] = 0xFF;
    longText[11] = 0xFF;
    // The whole block has 24 bytes. Without its last byte the second text is incomplete and one
    // record remains. 13 bytes end inside the first text, and 3 bytes do not even hold the count.
    const Case cases[] = {
        {block, 2},
        {std::vector<std::uint8_t>(block.begin(), block.end() - 1), 1},
        {std::vector<std::uint8_t>(block.begin(), block.begin() + 13), 0},
        {std::vector<std::uint8_t>(block.begin(), block.begin() + 3), 0},
        {manyRecords, 2},
        {longText, 0},
    };
    for (const Case& c : cases) {
        CExtraPsaebar restored;
        restored.SetData(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(restored.records.size(), c.records) << c.bytes.size();
    }
}

TEST_F(PsaebarModule, TheSourcesFileKeepsTheAlarmTexts)
{
    auto texts = std::make_unique<CExtraPsaebar>();
    texts->records = {{0x20005, "Fire door"}};
    root.dispatcher.SetExtraData("PSAEBAR", std::move(texts));
    const std::string path = vdb.dataDirectory + "/sources.znr";
    ASSERT_TRUE(root.dispatcher.Save(path));

    // A second dispatcher loads the file, so the texts it holds can only have come from there.
    CDispatcher reopened(&root.eventTypes);
    ASSERT_TRUE(reopened.Load(path));
    const auto* restored = dynamic_cast<const CExtraPsaebar*>(reopened.FindExtraData("PSAEBAR"));
    ASSERT_NE(restored, nullptr);
    ASSERT_EQ(restored->records.size(), 1u);
    EXPECT_EQ(restored->records[0].text, "Fire door");
    // The records are saved, but the loaded mark is not: it is false after reopening.
    EXPECT_FALSE(restored->loaded);
}

TEST_F(PsaebarModule, RegistersItsTypesAndSentences)
{
    // The position follows the order in which the fixture creates its modules, where this one is
    // fourth; changing that list breaks these checks.
    EXPECT_EQ(root.FindModule("PSAEBAR"), modules[3]);
    EXPECT_EQ(modules[3]->GetConfigFiles(), "psaebar-config.txt");
    EXPECT_TRUE(modules[3]->StoreConfiguration({}));
    const int upnmea = Type("UPNMEA");
    EXPECT_EQ(root.eventTypes.GetBaseType(Type("PSAEBAR")), upnmea);
    EXPECT_EQ(root.eventTypes.GetBaseType(Type("PSAEBAR_ALRST")), Type("PSAEBAR"));
    EXPECT_STREQ(root.eventTypes.GetUnitCodeOf(Type("PSAEBAR_ALRST")), "STAT");
    EXPECT_STREQ(root.eventTypes.GetUnitCodeOf(Type("PSAEBAS_ALR")), "ALR");
    const int alarmChannel = root.channelTypes.FindType("PSAEBAR_A");
    EXPECT_STREQ(root.channelTypes.GetDisplayName(alarmChannel), "PSAEBAR alarm");
    EXPECT_EQ(root.channelTypes.GetDefaultView(alarmChannel), root.viewClasses.FindByKey("SWITCH"));
    // The sentence type is on the channel "PSAEBA", not on the alarm channel "PSAEBAR_A" checked
    // above.
    EXPECT_EQ(root.eventTypes.GetRecord(Type("PSAEBAS"))->channelType, root.channelTypes.FindType("PSAEBA"));
    EXPECT_TRUE(CExtraDispatcherData::IsRegistered("CExtraPsaebar"));
}

} // namespace
