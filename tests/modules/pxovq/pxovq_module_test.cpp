/*
 * Decodes PXOVQ alarm sentences against small generated configurations and compares the events
 * that come out. Configure() writes pxovqconfig.txt and sends a first sentence, which makes the
 * module build its object table; later sentences with alarm number 012 are matched against that
 * table. State events come out ahead of the sentence's own PXOVQ event, and State() builds their
 * expected text from the packed address key. Further tests cover source names and labels, the byte
 * layout of an object block, the registered types and the hexadecimal helpers.
 */
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_sub.h"
#include "modules/nmea/nmea_records.h"
#include "modules/proprietary_decode_fixture.h"
#include "modules/pxovq/pxovq_object.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// One object block of "pxovqconfig.txt" at loop 3.
std::string Object(int section, int address, int type, const std::string& settings)
{
    return StringFormat("    address %d.%d = {\n      objectType = %d\n", section, address, type) + settings +
           "    }\n";
}

// Places each object under central 1, loop 3. State() packs the same two numbers into its keys and
// the test messages name the loop as 03, so all of these have to change together.
std::string Configuration(const std::string& objects)
{
    return "central 1 = {\n  loop 3 = {\n" + objects + "  }\n}\n";
}

const std::string kDoorSettings = "      objectName = \"D7\"\n      objectText = \"Door 7\"\n"
                                  "      activeMask = 0x100\n      deactiveMask = 0x100\n"
                                  "      activeState = 0x100\n      deactiveState = 0\n"
                                  "      activeText = \"Door open\"\n      deactiveText = \"Door closed\"\n";

std::string Sentence(const std::string& message, const char* number = "012")
{
    return std::string("PXOVQ,000040.00,") + number + ",V,A," + message;
}

class PxovqModule : public ProprietaryDecode
{
protected:
    // Reads the configuration through the first sentence of a scan, which has no message of its own.
    void Configure(const std::string& text)
    {
        // The file has to exist before the sentence is sent, because a sentence triggers the
        // reading. Getting just "PXOVQ" back shows that loading objects creates no state events.
        WriteDataFile("pxovqconfig.txt", text);
        EXPECT_EQ(Events({Sentence("", "001")}), Texts{"PXOVQ"});
    }

    static std::string State(const char* type, int section, int address, int subAddress, int value)
    {
        return StringFormat("%s@%X=%d", type, unsigned(CPxovqAddr{1, 3, section, address, subAddress}.Key()),
                            value);
    }
};

TEST_F(PxovqModule, TheKeyPacksTheAddress)
{
    // The expected value is the sum of the five numbers, each shifted to its place: 1<<29 is
    // 0x20000000, 2<<21 is 0x400000, 3<<13 is 0x6000, 4<<5 is 0x80 and 2<<1 is 0x4.
    EXPECT_EQ(CPxovqAddr({1, 2, 3, 4, 2}).Key(), 0x20406084);
}

TEST_F(PxovqModule, ARangeMessageGivesTheDoorStateFromItsTexts)
{
    struct Case
    {
        const char* activeState;
        const char* deactiveState;
        const char* activeText;
        const char* stateByte;
        int state;
    };
    // Mask 0x100 tests the lowest bit of the state byte, so 01 and FF are active and 00 is
    // inactive. A masked value that equals neither state, as with 0x200 for both, gives 255.
    // Otherwise the text of the matching side decides: "open" gives 0 and "close" gives 1.
    const Case cases[] = {
        {"0x100", "0", "Door open", "01", 0},
        {"0x100", "0", "Door open", "00", 1},
        {"0x100", "0", "Door open", "FF", 0},
        {"0x200", "0x200", "Door open", "01", 255},
        {"0x200", "0x200", "Door open", "00", 255},
        // The word list decides in its own order, not by the place in the text.
        {"0x100", "0", "close or open", "01", 0},
        {"0x100", "0", "CLOSE", "01", 1},
        {"0x100", "0", "Close", "01", 1},
        {"0x100", "0", "OPEN", "01", 0},
        // Neither word: active is 1, inactive 0.
        {"0x100", "0", "Alarm", "01", 1},
        {"0x100", "1", "Alarm", "00", 255},
    };
    for (const Case& c : cases) {
        // The table is read from the file only while it is empty, so without this the first case's
        // masks and texts would serve the later cases too.
        root.dispatcher.Reset();
        const std::string settings = StringFormat("      activeMask = 0x100\n      deactiveMask = 0x100\n"
                                                  "      activeState = %s\n      deactiveState = %s\n"
                                                  "      activeText = \"%s\"\n      deactiveText = \"%s\"\n",
                                                  c.activeState, c.deactiveState, c.activeText,
                                                  c.state == 255 ? "Alarm" : "Door closed");
        Configure(Configuration(Object(7, 2, 15, settings)));
        // The message reads as header 7AC9, loop 03, first section 07, last section 07, then one
        // state byte for each section.
        EXPECT_EQ(Events({Sentence(std::string("7AC9030707") + c.stateByte)}),
                  (Texts{State("PXOVQ_DOOR_IN", 7, 2, 2, c.state), "PXOVQ"}))
            << c.activeText << " " << c.stateByte;
    }
}

TEST_F(PxovqModule, ARangeMessageCoversEveryAddressOfItsSections)
{
    // The message below gives section 7 the byte 01 and section 8 the byte 00. Events come from
    // the highest address down, 8.4, 7.2, 7.0, and the 512 object at 8.4 yields none because a
    // door holds that address.
    Configure(Configuration(Object(7, 2, 15, kDoorSettings) + Object(7, 0, 512, "") + Object(8, 4, 15, "") +
                            Object(8, 4, 512, "") + Object(9, 1, 15, "")));
    // Doors before cmobjects at one address; section 9 lies outside the range.
    EXPECT_EQ(Events({Sentence("7AC90307080100")}),
              (Texts{State("PXOVQ_DOOR_IN", 8, 4, 2, 1), State("PXOVQ_DOOR_IN", 7, 2, 2, 0),
                     State("PXOVQ_CMOBJECT", 7, 0, 4, 0), "PXOVQ"}));
}

TEST_F(PxovqModule, ARangeMessageNeedsItsWholeLengthAndCapitalHexadecimal)
{
    Configure(Configuration(Object(7, 2, 15, kDoorSettings) + Object(8, 2, 15, "")));
    struct Case
    {
        std::string message;
        Texts events;
    };
    // A message needs at least ten characters plus two for each section of its range. Sections 7
    // to 8 take 14, so the 13-character text gives no state, while a surplus byte after a range of
    // one section is ignored. A range that runs backwards, 08 to 07, gives nothing either.
    const Case cases[] = {
        {"7AC90307080101", {State("PXOVQ_DOOR_IN", 8, 2, 2, 0), State("PXOVQ_DOOR_IN", 7, 2, 2, 0), "PXOVQ"}},
        {"7AC9030708010", {"PXOVQ"}},
        {"7ac90307080101", {"PXOVQ"}},
        {"7AC903070a0101", {"PXOVQ"}},
        {"7AC90307070101", {State("PXOVQ_DOOR_IN", 7, 2, 2, 0), "PXOVQ"}},
        // A pair that is not hexadecimal reads as state byte 255.
        {"7AC903070701", {State("PXOVQ_DOOR_IN", 7, 2, 2, 0), "PXOVQ"}},
        {"7AC9030707ZZ", {State("PXOVQ_DOOR_IN", 7, 2, 2, 0), "PXOVQ"}},
        {"7AC9030807", {"PXOVQ"}},
        {"7AC90307", {"PXOVQ"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Events({Sentence(c.message)}), c.events) << c.message;
    }
    // Only alarm number 12 carries the central's messages.
    EXPECT_EQ(Events({Sentence("7AC903070701", "011")}), Texts{"PXOVQ"});
}

TEST_F(PxovqModule, CmobjectAndSprinklerMessagesSetTheObjectAtAddressZero)
{
    Configure(Configuration(Object(7, 0, 512, "") + Object(7, 0, 2, "")));
    struct Case
    {
        std::string message;
        Texts events;
    };
    // A cmobject message is 7AA0, loop, section, 00, E8, then D2 for state 1 or D3 for 0. A
    // sprinkler message starts with 0C for 1 or 20 for 0, then AA, loop, section, 00 and 89.
    // Section 8 has no object, so naming it leaves just the alarm record.
    const Case cases[] = {
        {"7AA0030700E8D2", {State("PXOVQ_CMOBJECT", 7, 0, 4, 1), "PXOVQ"}},
        {"7AA0030700E8D3", {State("PXOVQ_CMOBJECT", 7, 0, 4, 0), "PXOVQ"}},
        {"7AA0030700E8D4", {"PXOVQ"}},
        {"7AA0030700E7D2", {"PXOVQ"}},
        // The bytes the row needs lie past the end of the text.
        {"7AA0030700E8", {"PXOVQ"}},
        {"7AA0030800E8D2", {"PXOVQ"}},
        {"0CAA03070089", {State("PXOVQ_SPRINKLER", 7, 0, 6, 1), "PXOVQ"}},
        {"20AA03070089", {State("PXOVQ_SPRINKLER", 7, 0, 6, 0), "PXOVQ"}},
        {"20AA03070088", {"PXOVQ"}},
        {"20AA030700", {"PXOVQ"}},
        {"21AA03070089", {"PXOVQ"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Events({Sentence(c.message)}), c.events) << c.message;
    }
}

TEST_F(PxovqModule, TheSentenceKeepsItsTypeAndAlarmRecord)
{
    Configure(Configuration(Object(7, 2, 15, kDoorSettings)));
    for (const std::string message : {"7AC903070701", "7A960297"}) {
        const std::vector<CEvent*> events = Run({"13,0,1,2," + Sentence(message)});
        ASSERT_FALSE(events.empty());
        const CEvent* sentence = events.back();
        EXPECT_EQ(sentence->address.eventType, Type("PXOVQ"));
        EXPECT_TRUE(sentence->processed);
        const auto* record = sentence->GetValueAs<NMEA_ALR_DATA>();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->number, 12);
        EXPECT_EQ(std::string(record->text), message);
        EXPECT_EQ(std::string(sentence->GetData()), Sentence(message));
        // Run() hands the events over to the test. They are deleted only after the last use of
        // sentence and record, which point into them.
        for (CEvent* event : events) {
            delete event;
        }
    }
}

TEST_F(PxovqModule, WithoutAConfigurationTheSentencesStayAlarmRecords)
{
    EXPECT_EQ(Events({Sentence("7AC903070701")}), Texts{"PXOVQ"});
    EXPECT_FALSE(root.dispatcher.HasPxovqMap());
    // The file is looked for again while the table is empty.
    WriteDataFile("PXOVQCONFIG.TXT", Configuration(Object(7, 2, 15, kDoorSettings)));
    // The file name is in capitals this time, so it has to be found regardless of case.
    EXPECT_EQ(Events({Sentence("7AC903070701")}), (Texts{State("PXOVQ_DOOR_IN", 7, 2, 2, 0), "PXOVQ"}));
}

TEST_F(PxovqModule, OnlyAQueueThatNamesSourcesReadsTheConfiguration)
{
    WriteDataFile("pxovqconfig.txt", Configuration(Object(7, 2, 15, kDoorSettings)));
    // The first argument, false, sets this queue apart from the fixture's own: the file is there,
    // yet no table is built from it.
    CEventQueue playback(false, &root);
    EXPECT_EQ(Events({Sentence("7AC903070701")}, playback), Texts{"PXOVQ"});
    EXPECT_FALSE(root.dispatcher.HasPxovqMap());
}

TEST_F(PxovqModule, AFaultyConfigurationIsReportedOncePerScan)
{
    FakeUserInterface ui;
    const ExpectMessageBoxes expectBoxes;
    WriteDataFile("pxovqconfig.txt", "central 1 = { loop 3 = { address 7.2 = { objectname = \"D7\" } } }");
    EXPECT_EQ(Events({Sentence("7AC903070701"), Sentence("7AC903070701")}), (Texts{"PXOVQ", "PXOVQ"}));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "PXOVQ configuration parser failed\nLine 1");
    EXPECT_EQ(ui.boxes[0].caption, "Zennorith error");
    // The start of a new scan lets the failure be reported again, so the count goes from one to
    // two.
    modules.back()->OnImportScanStarting();
    Events({Sentence("7AC903070701")});
    EXPECT_EQ(ui.boxes.size(), 2u);
}

TEST_F(PxovqModule, ObjectsAreFiledUnderTheFirstSentencesSource)
{
    Configure(Configuration(Object(7, 2, 15, kDoorSettings + "      supplText = \"Deck 3\"\n")));
    EXPECT_EQ(root.dispatcher.GetPxovqSourceMain(), 1);
    EXPECT_EQ(root.dispatcher.GetPxovqSourceSub(), 2);
    const int key = CPxovqAddr{1, 3, 7, 2, 2}.Key();
    // No message has named this door yet, so its source exists from the configuration alone. The
    // parent's name joins objectName, objectText and supplText with blanks.
    CESrc* door = root.dispatcher.FindEventSource({1, 2, key, Type("PXOVQ_DOOR_IN")});
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetParent()->GetName(), "D7 Door 7 Deck 3");
    EXPECT_EQ(Label("PXOVQ_DOOR_IN", door), "Deck 3");
    EXPECT_EQ(Label("PXOVQ_DOOR_IN", door->GetParent()), "D7 Door 7 Deck 3");
    EXPECT_EQ(Label("PXOVQ_DOOR_IN", door->GetParent()->GetParent()), "-------------");
}

TEST_F(PxovqModule, ALabelWithoutSupplementaryTextShowsTheAddress)
{
    Configure(Configuration(Object(7, 2, 15, kDoorSettings)));
    CESrc* door =
        root.dispatcher.FindEventSource({1, 2, CPxovqAddr{1, 3, 7, 2, 2}.Key(), Type("PXOVQ_DOOR_IN")});
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(Label("PXOVQ_DOOR_IN", door), "[3,7.2 in] D7 Door 7");
    // This source does not come from the configuration and has no object block. Three bytes are
    // too few for one, so the label stays the same after SetExtra().
    CESrc* other = root.dispatcher.GetOrCreateEventSource({1, 2, 8, Type("PXOVQ_SPRINKLER")});
    EXPECT_EQ(Label("PXOVQ_SPRINKLER", other), "No name specified");
    other->SetExtra({1, 2, 3});
    EXPECT_EQ(Label("PXOVQ_SPRINKLER", other), "No name specified");
}

TEST_F(PxovqModule, TheObjectBlockKeepsItsLayout)
{
    PXOVQ_OBJECT object;
    object.address = {1, 3, 7, 2, 2};
    object.activeMask = 0x100;
    object.deactiveMask = 0x100;
    object.activeState = 0x100;
    object.objectType = 15;
    object.objectName = "D7";
    object.activeText = "open";
    object.supplText = "S";
    const std::vector<std::uint8_t> block = NewPxovqObject(object);
    // The 16 numbers take four bytes each, lowest byte first, 64 in all; with 12 bytes of text the
    // size is 76. Text positions count from the end of the numbers: "D7" and its zero fill 0 to 2,
    // "open" 3 to 7, the two empty texts 8 and 9, and "S" starts at 10.
    const std::vector<std::uint8_t> expected = {
        // size, central, loop, section, address, subAddress
        76, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
        // masks and states, object type
        0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 15, 0, 0, 0,
        // name size, positions of active, deactive, object and supplementary text
        3, 0, 0, 0, 3, 0, 0, 0, 8, 0, 0, 0, 9, 0, 0, 0, 10, 0, 0, 0,
        // the texts
        'D', '7', 0, 'o', 'p', 'e', 'n', 0, 0, 0, 'S', 0};
    EXPECT_EQ(block, expected);

    const auto read = ReadPxovqObject(block);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->address, object.address);
    EXPECT_EQ(read->activeState, 0x100);
    EXPECT_EQ(read->objectName, "D7");
    EXPECT_EQ(read->activeText, "open");
    EXPECT_EQ(read->deactiveText, "");
    EXPECT_EQ(read->supplText, "S");

    // A damaged block reads no further than its end.
    EXPECT_FALSE(ReadPxovqObject(std::vector<std::uint8_t>(block.begin(), block.begin() + 63)));
    // The dropped byte is the zero that ends "S". A text without its end reads as empty, and the
    // texts before it stay readable.
    const auto cut = ReadPxovqObject(std::vector<std::uint8_t>(block.begin(), block.end() - 1));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->activeText, "open");
    EXPECT_EQ(cut->supplText, "");
    std::vector<std::uint8_t> wild = block;
    // Bytes 60 to 63 hold the position of the supplementary text. They now read 0x7F0000FF, far
    // past the end of the block.
    wild[60] = 0xFF;
    wild[63] = 0x7F;
    EXPECT_EQ(ReadPxovqObject(wild)->supplText, "");
}

TEST_F(PxovqModule, RegistersItsWindowTypesAndSentence)
{
    const int view = root.viewClasses.FindByKey("PXOVQ");
    ASSERT_NE(view, 0);
    EXPECT_STREQ(root.viewClasses.GetCaption(view), "PXOVQ message text");
    EXPECT_EQ(root.viewClasses.GetKind(view), VIEW_KIND_TEXT);
    const int channel = root.channelTypes.FindType("PXOVQ");
    EXPECT_EQ(root.channelTypes.GetDefaultView(channel), view);
    EXPECT_EQ(root.eventTypes.GetRecord(Type("PXOVQ"))->channelType, channel);
    EXPECT_EQ(root.eventTypes.GetBaseType(Type("PXOVQ_SPRINKLER")), Type("PXOVQ"));
    EXPECT_STREQ(root.eventTypes.GetUnitCodeOf(Type("PXOVQ_SPRINKLER")), "ALR");
    EXPECT_STREQ(root.eventTypes.GetUnitCodeOf(Type("PXOVQ_CMOBJECT")), "DOOR");
    EXPECT_NE(Type("PXOVQ_DOOR_OUT"), 0);
    EXPECT_EQ(modules.back()->GetConfigFiles(), "pxovqconfig.txt");
}

TEST_F(PxovqModule, HexadecimalDigitsAreCapitalsOnly)
{
    // -1 marks a character that is no digit, and one such character spoils the pair. 7 and A give
    // 7 * 16 + 10 = 122, which is 0x7A. The zero character counts as no digit, so a pair cannot
    // run over the end of a text.
    EXPECT_EQ(HexDigitValue('0'), 0);
    EXPECT_EQ(HexDigitValue('F'), 15);
    EXPECT_EQ(HexDigitValue('f'), -1);
    EXPECT_EQ(HexDigitValue('G'), -1);
    EXPECT_EQ(HexByteValue('7', 'A'), 0x7A);
    EXPECT_EQ(HexByteValue('7', 'a'), -1);
    EXPECT_EQ(HexByteValue('\0', '1'), -1);
}

} // namespace
