/*
 * Checks what the readers of the PXOVQ and PSAEBAR configuration files accept, store and report.
 * Write converts a CR LF text to the line end under test and saves it in the temporary data
 * directory. ReadPxovqConfig then fills the dispatcher's map and ReadPsaebarConfig a
 * CExtraPsaebar, which Objects and ReadPsaebar turn into texts to compare. The map outlasts a
 * read, so a test that reads several faulty or unrelated files resets the dispatcher in between.
 * Faults show as message boxes, which FakeUserInterface collects.
 */
#include "events/src_event.h"
#include "events/src_index.h"
#include "modules/proprietary_decode_fixture.h"
#include "modules/psaebar/extra_psaebar.h"
#include "modules/psaebar/psaebar_config_reader.h"
#include "modules/pxovq/pxovq_config_reader.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <map>
#include <string>
#include <vector>

namespace {

// The readers of "pxovqconfig.txt" and "psaebar-config.txt", with every fixture in CR LF, LF and
// lone-CR form.
class ProprietaryReaders : public ProprietaryDecode, public testing::WithParamInterface<const char*>
{
protected:
    // The fixture (written with CR LF) in the test's line ends.
    std::string Write(const std::string& name, const std::string& text)
    {
        // The fixture text must use CR LF throughout, as WithLineEnds starts from that form;
        // GetParam is the line end of this run.
        WriteDataFile(name, WithLineEnds(text, GetParam()));
        return vdb.dataDirectory + "/" + name;
    }

    bool ReadPxovq(const std::string& text)
    {
        // The reader is given a full path, so the file need not have its usual name here.
        return ReadPxovqConfig(root.dispatcher, 1, 2, Write("p.txt", text));
    }

    // The mapped objects as "central,loop,section,address,subAddress name|objectText|activeText|supplText".
    std::vector<std::string> Objects() const
    {
        std::vector<std::string> out;
        for (const auto& [address, source] : root.dispatcher.PxovqMap()) {
            // An entry whose extra data gives no object is shown as "?" instead of being
            // dereferenced.
            const auto object = ReadPxovqObject(source->GetExtra());
            out.push_back(StringFormat("%d,%d,%d,%d,%d ", address.central, address.loop, address.section,
                                       address.address, address.subAddress) +
                          (object ? object->objectName + "|" + object->objectText + "|" + object->activeText +
                                        "|" + object->supplText
                                  : "?"));
        }
        return out;
    }

    // The records read from the text as "number:text".
    std::vector<std::string> ReadPsaebar(const std::string& text, bool& ok)
    {
        // A new object for each call, so the records come from this file alone. The result goes
        // out through ok, because a failed read can still leave records worth checking.
        CExtraPsaebar texts;
        ok = ReadPsaebarConfig(Write("psaebar-config.txt", text), texts);
        std::vector<std::string> out;
        for (const CExtraPsaebarRecord& record : texts.records) {
            out.push_back(StringFormat("%X:", unsigned(record.number)) + record.text);
        }
        return out;
    }
};

using Texts = std::vector<std::string>;

TEST_P(ProprietaryReaders, PxovqObjectsAreFiledUnderCentralOne)
{
    // The file says central 5, but the objects are filed under 1. Address 3.12 in loop 3 becomes
    // loop 3, section 3, address 12, and 0x3.0xC is the same place in hexadecimal. Inside "section
    // 4" the 4 takes the loop's place, so address 1.2 becomes 4,1,2. The last number follows the
    // object type: 2 for type 15, 4 for 512 and 6 for 2.
    ASSERT_TRUE(
        ReadPxovq("# site file\r\n"
                  "central 5 = {\r\n"
                  "  loop 3 = {  # the first loop\r\n"
                  "    address 3.12 = { objectType = 15 objectName = \"A\" objectText = \"Door\" }\r\n"
                  "    address 0x3.0xC = { objectType = 512 objectName = \"B\" }\r\n"
                  "  }\r\n"
                  "  section 4 = {\r\n"
                  "    address 1.2 = { objectType = 2 supplText = \"Spr\" activeText=\"on\" }\r\n"
                  "  }\r\n"
                  "}\r\n"));
    // A block inherits what the block before it set.
    EXPECT_EQ(Objects(), (Texts{"1,3,3,12,2 A|Door||", "1,3,3,12,4 B|Door||", "1,4,1,2,6 B|Door|on|Spr"}));
    // The source numbers are the ones ReadPxovq passes in, not anything from the file.
    EXPECT_EQ(root.dispatcher.GetPxovqSourceMain(), 1);
    EXPECT_EQ(root.dispatcher.GetPxovqSourceSub(), 2);
    // The address is packed into one number, which serves as the index of the object's event
    // source.
    const int key = CPxovqAddr{1, 3, 3, 12, 2}.Key();
    EXPECT_NE(root.dispatcher.FindEventSource({1, 2, key, Type("PXOVQ_DOOR_IN")}), nullptr);
    EXPECT_NE(root.dispatcher.FindEventSource({1, 2, key + 4, Type("PXOVQ_CMOBJECT")}), nullptr);
}

TEST_P(ProprietaryReaders, PxovqKeywordsNeedNoSeparatorAndNumbersNoSign)
{
    // The minus sign is passed over like a separator, so "loop-7" is loop 7 and -256 is stored as
    // 256.
    ASSERT_TRUE(
        ReadPxovq("central1={loop-7={address 1.2={objectType=15 activeMask=0xff00 activeState=-256}}}"));
    ASSERT_EQ(Objects(), Texts{"1,7,1,2,2 |||"});
    const auto object = ReadPxovqObject(root.dispatcher.PxovqMap().begin()->second->GetExtra());
    EXPECT_EQ(object->activeMask, 0xFF00);
    EXPECT_EQ(object->activeState, 256);
}

TEST_P(ProprietaryReaders, PxovqTextsKeepTheirFirst63Characters)
{
    const std::string text70(70, 'x');
    // The name of 70 characters is cut to 63. The line break inside the quotes is read back as a
    // single \n, whichever line end the file has.
    ASSERT_TRUE(ReadPxovq("central 1 = { loop 1 = { address 1.1 = { objectType = 15 objectName = \"" +
                          text70 + "\" objectText = \"two\r\nlines\" } } }"));
    ASSERT_EQ(Objects(), Texts{"1,1,1,1,2 " + std::string(63, 'x') + "|two\nlines||"});
}

TEST_P(ProprietaryReaders, PxovqUnknownObjectTypesMapNothingAndTheParseGoesOn)
{
    ASSERT_TRUE(ReadPxovq("central 1 = { loop 1 = {\r\n"
                          "  address 1.1 = { objectType = 7 objectName = \"X\" }\r\n"
                          "  address 1.2 = { objectType = 15 }\r\n"
                          "} }\r\n"));
    // Type 7 gives no object, but its block still sets the name, and the next block inherits the
    // X.
    EXPECT_EQ(Objects(), Texts{"1,1,1,2,2 X|||"});
}

TEST_P(ProprietaryReaders, PxovqEmptyAndCommentOnlyFilesMapNothing)
{
    for (const char* text : {"", "# nothing here\r\n", "# one\r\n\r\n   # two"}) {
        EXPECT_TRUE(ReadPxovq(text)) << text;
        EXPECT_TRUE(Objects().empty()) << text;
    }
    // A missing file counts as an empty one and is no error.
    EXPECT_TRUE(ReadPxovqConfig(root.dispatcher, 1, 2, vdb.dataDirectory + "/none.txt"));
}

TEST_P(ProprietaryReaders, PxovqSyntaxErrorsShowTheirBoxAndKeepWhatWasRead)
{
    struct Case
    {
        std::string text;
        int line;
        std::size_t objects;
    };
    // The number after each text is the line named in the box, then come the objects kept. An
    // object is filed without waiting for the blocks around it to close: the row that lacks its
    // last brace keeps one, and so does the row whose second address block is empty. A block
    // without content, a loop outside a central and a quoted number are faults.
    const Case cases[] = {
        // A keyword in another case is no keyword: its letters are passed over.
        {"central 1 = { loop 1 = {\r\n  address 1.1 = { objectname = \"X\" } } }", 2, 0},
        {"central 1 = { loop 1 = {\r\n  address 1.1 = { objectType = 15 }\r\n  address 1.2 = { }\r\n} }", 3,
         1},
        {"central 1 = { }", 1, 0},
        {"loop 1 = { address 1.1 = { objectType = 15 } }", 1, 0},
        {"central 1 = { loop 1 = { address 1.1 = { objectType = 15 } }", 1, 1},
        {"central 1 = { loop 1 = { address 1.1 = { objectType = \"15\" } } }", 1, 0},
    };
    for (const Case& c : cases) {
        // Without the reset, objects kept from the case before would be counted again.
        root.dispatcher.Reset();
        FakeUserInterface ui;
        const ExpectMessageBoxes expectBoxes;
        EXPECT_FALSE(ReadPxovq(c.text)) << c.text;
        ASSERT_EQ(ui.boxes.size(), 1u) << c.text;
        // The same line number is expected in all three forms, so CR LF must count as one line
        // break, not two.
        EXPECT_EQ(ui.boxes[0].text, "PXOVQ configuration parser failed\nLine " + std::to_string(c.line))
            << c.text;
        EXPECT_EQ(ui.boxes[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(Objects().size(), c.objects) << c.text;
    }
}

TEST_P(ProprietaryReaders, ASecondPxovqReadStartsFresh)
{
    ASSERT_TRUE(ReadPxovq("central 1 = { loop 1 = { address 1.1 = {\r\n"
                          "  objectType = 15 objectText = \"first\" activeMask = 0x100 } } }\r\n"));
    // The reset clears the map. The empty text and the mask of 0 below then show that blocks
    // inherit within one read, and not from the file read before.
    root.dispatcher.Reset();
    ASSERT_TRUE(ReadPxovq("central 1 = { loop 2 = { address 2.2 = { objectType = 15 } } }\r\n"));
    EXPECT_EQ(Objects(), Texts{"1,2,2,2,2 |||"});
    EXPECT_EQ(ReadPxovqObject(root.dispatcher.PxovqMap().begin()->second->GetExtra())->activeMask, 0);
}

TEST_P(ProprietaryReaders, PsaebarAlarmTextsInFileOrder)
{
    bool ok = false;
    // The number holds the address in its upper 16 bits and the alarm in its lower 16. 70000 is
    // 0x11170, which is cut to 0x1170 on both sides and gives 11701170. The sign of -4 is dropped,
    // the plural keywords are accepted, and commas or full stops between alarms do no harm. The
    // last text is cut from 70 characters to 63.
    EXPECT_EQ(ReadPsaebar("# alarms of the bridge\r\n"
                          "address(2) = {\r\n"
                          "  alarm(1) = \"Fire\", alarm(0x2) = \"Bilge\",\r\n"
                          "  alarm(3) = \"Multi\r\nline\".\r\n"
                          "}\r\n"
                          "address(70000) = { alarm(70000) = \"Wrapped\" } # cut to 16 bits\r\n"
                          "addresses(3) = { alarms(-4) = \"" +
                              std::string(70, 'y') + "\" }",
                          ok),
              (Texts{"20001:Fire", "20002:Bilge", "20003:Multi\nline", "11701170:Wrapped",
                     "30004:" + std::string(63, 'y')}));
    EXPECT_TRUE(ok);
}

TEST_P(ProprietaryReaders, PsaebarEmptyAndMissingFilesAddNothing)
{
    // Starts as false, so that the true checked below must come from the reader. The test of the
    // syntax errors starts from true for the same reason.
    bool ok = false;
    for (const char* text : {"", "# only a comment"}) {
        EXPECT_TRUE(ReadPsaebar(text, ok).empty());
        EXPECT_TRUE(ok);
    }
    CExtraPsaebar texts;
    EXPECT_TRUE(ReadPsaebarConfig(vdb.dataDirectory + "/none.txt", texts));
    EXPECT_TRUE(texts.records.empty());
}

TEST_P(ProprietaryReaders, PsaebarSyntaxErrorsShowTheirBoxAndKeepWhatWasRead)
{
    struct Case
    {
        std::string text;
        int line;
        Texts records;
    };
    // An address block needs at least one alarm, keywords count in small letters only, and an
    // alarm needs its "=" and an address block around it. Records read before the fault stay, so
    // the third and the last row keep "A".
    const Case cases[] = {
        {"address(2) = {\r\n}", 2, {}},
        {"ADDRESS(2) = { alarm(1) = \"A\" }", 1, {}},
        {"address(2) = { alarm(1) = \"A\" }\r\naddress(3) = { alarm(1) \"B\" }", 2, {"20001:A"}},
        {"alarm(1) = \"A\"", 1, {}},
        {"address(2) = { alarm(1) = \"A\"", 1, {"20001:A"}},
    };
    for (const Case& c : cases) {
        FakeUserInterface ui;
        const ExpectMessageBoxes expectBoxes;
        bool ok = true;
        EXPECT_EQ(ReadPsaebar(c.text, ok), c.records) << c.text;
        EXPECT_FALSE(ok) << c.text;
        ASSERT_EQ(ui.boxes.size(), 1u) << c.text;
        EXPECT_EQ(ui.boxes[0].text, "PSAEBAR configuration parser failed\nLine " + std::to_string(c.line))
            << c.text;
    }
}

TEST_P(ProprietaryReaders, AFileThatCannotBeReadIsReportedByItsCause)
{
    FakeUserInterface ui;
    const ExpectMessageBoxes expectBoxes;
    CExtraPsaebar texts;
    // The directory itself is passed as the file. It exists, so it is not taken for a missing
    // file, and as there is no text to parse the box names the cause instead of a line.
    EXPECT_FALSE(ReadPsaebarConfig(vdb.dataDirectory, texts));
    EXPECT_FALSE(ReadPxovqConfig(root.dispatcher, 1, 2, vdb.dataDirectory));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "PSAEBAR configuration parser failed\nIs a directory");
    EXPECT_EQ(ui.boxes[1].text, "PXOVQ configuration parser failed\nIs a directory");
}

// Each test of the suite runs once for each of these line ends.
INSTANTIATE_TEST_SUITE_P(, ProprietaryReaders, testing::Values("\r\n", "\n", "\r"));

} // namespace
