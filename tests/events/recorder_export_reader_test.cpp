/*
 * Feeds recorder export texts to CRecorderExportReader, directly or through the dispatcher's
 * import, and checks what reaches the dispatcher and the VDB. A read either delivers names,
 * identifiers and the configuration number, or fails; most tests also check the message box
 * through Box. The dispatcher and the VDB live as long as the fixture, so what one read stored is
 * still there for the next read in the same test.
 */
#include "events/dispatcher.h"
#include "events/recorder_export_reader.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/fake_vdb.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// The form the recorder-file simulator writes, with CR LF line ends.
const std::string kExample = "# QWMTZNRQAVEF0100\r\n"
                             "FILEID 00000000-0000-0000-0000-000000000001\r\n"
                             "FORMATVERSION 1,0\r\n"
                             "VESSELID 1000001\r\n"
                             "CONFIG 3\r\n"
                             "   FORMATVERSION 2,0\r\n"
                             "   DATE 2007-03-15\r\n"
                             "   TIME 14:02\r\n"
                             "   USER Zennorith\r\n"
                             "   VESSELNAME Quorvast boat\r\n"
                             "   CHANNEL 1,Depth\r\n"
                             "      SUB 1,Depth 1,VDR-M1,VDR,1\r\n"
                             "   END\r\n"
                             "END\r\n";

class RecorderExport : public testing::Test
{
protected:
    // The body runs after the members are built, so the root gets its VDB only once the dispatcher
    // has been constructed with the root's address.
    RecorderExport() { root.vdb = &vdb; }

    bool Read(const std::string& text)
    {
        // Boxes pile up in the fake interface; clearing them here lets Box speak of the latest
        // read alone. Box therefore has to be called after Read.
        ui.boxes.clear();
        return CRecorderExportReader(dispatcher, &vdb).ReadText(text);
    }
    // The one box a read showed, or "none".
    std::string Box() const
    {
        if (ui.boxes.empty()) {
            return "none";
        }
        EXPECT_EQ(ui.boxes.size(), 1U);
        EXPECT_EQ(ui.boxes[0].icon, MessageIcon::None);
        EXPECT_EQ(ui.boxes[0].buttons, MessageButtons::Ok);
        return ui.boxes[0].text;
    }

    FakeUserInterface ui;
    FakeRoot root;
    FakeVdb vdb;
    // Declared last because it is given the addresses of root and vdb; members are destroyed in
    // reverse order, so it also goes before them.
    CDispatcher dispatcher{&root, &vdb};
};

TEST_F(RecorderExport, TheSimulatorsFormNamesSourcesAndTheRecording)
{
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        // Without the reset, the second and third line ends could pass on names the first one left
        // behind.
        dispatcher.Reset();
        ASSERT_TRUE(Read(WithLineEnds(kExample, lineEnd))) << Box();
        EXPECT_EQ(dispatcher.GetMainName(1), "Depth");
        EXPECT_EQ(dispatcher.GetSubName(1, 1), "Depth 1");
        EXPECT_EQ(dispatcher.GetConfigNumber(), 3);
        EXPECT_EQ(vdb.fileIdentifier, "00000000-0000-0000-0000-000000000001");
        // The blank after VESSELID stays part of the value, while the one after FILEID does not.
        EXPECT_EQ(vdb.vesselIdentifier, " 1000001");
        EXPECT_EQ(vdb.configNumber, 3);
        EXPECT_EQ(Box(), "none");
    }
}

// The import reads the simulator's own output through the dispatcher.
TEST_F(RecorderExport, TheSampleRecordingReadsBack)
{
    // The macro has to expand to a string literal, since it is joined with the literal beside it.
    const std::string sample = ZNR_TEST_DATA "/../../samples/simulated-3min/vdrexport.txt";
    ASSERT_TRUE(fs::exists(sample));
    ASSERT_TRUE(dispatcher.ImportRecorderExport(sample)) << Box();
    EXPECT_EQ(dispatcher.GetMainName(1010), "Depth");
    EXPECT_EQ(dispatcher.GetSubName(1010, 1), "Depth 1");
    EXPECT_EQ(dispatcher.GetSubName(1010, 2), "Depth 2");
    EXPECT_EQ(dispatcher.GetMainName(300), "GNS Coordinates");
    EXPECT_EQ(dispatcher.GetConfigNumber(), 3);
    EXPECT_EQ(vdb.fileIdentifier, "20260012-0014-0009-0001-001000000000");
    EXPECT_EQ(vdb.configNumber, 3);
    EXPECT_EQ(Box(), "none");
}

TEST_F(RecorderExport, SyntaxErrorsAreShownWithTheirLine)
{
    const ExpectMessageBoxes expectBoxes;
    const std::string head = "FILEID 00000000-0000-0000-0000-000000000001\n";
    struct Case
    {
        const char* what;
        std::string text;
        bool result;
        std::string box;
    };
    const Case cases[] = {
        {"an empty file", "", true, "none"},
        {"a comment after the identifier takes its line end",
         "FILEID 00000000-0000-0000-0000-000000000001 # here\nFORMATVERSION 1,0\n", false,
         "vdrexport parser failed\nLine: 2"},
        {"a comment on a line of its own",
         "FILEID 00000000-0000-0000-0000-000000000001\n# here\nFORMATVERSION 1,0\n", true, "none"},
        {"a lone # takes the next line along", "#\nDATE 2007-03-15\n", true, "none"},
        {"no line end after the last END", head + "CONFIG 1\n\nEND", false,
         "vdrexport parser failed\nLine: 4\nConfig: 1"},
        {"a configuration needs a line", head + "CONFIG 1\nEND\n", false,
         "vdrexport parser failed\nLine: 3\nConfig: 1"},
        {"no empty line between sub lines",
         head + "CONFIG 2\nCHANNEL 1,A\nSUB 1,a,x,y,z\n\nSUB 2,b,x,y,z\nEND\nEND\n", false,
         "vdrexport parser failed\nLine: 5\nConfig: 2"},
        {"a time has no seconds", head + "CONFIG 1\nTIME 12:34:56\nEND\n", false,
         "vdrexport parser failed\nLine: 3\nConfig: 1"},
        {"a user needs a text", head + "CONFIG 1\nUSER\nEND\n", false,
         "vdrexport parser failed\nLine: 3\nConfig: 1"},
        {"a date outside a configuration", head + "DATE 2007-03-15\n", false,
         "vdrexport parser failed\nLine: 2"},
        {"CONFIG 0 counts as no configuration", head + "CONFIG 0\nTIME 1\nEND\n", false,
         "vdrexport parser failed\nLine: 3"},
        {"two vessel names", head + "CONFIG 1\nVESSELNAME A,B\nEND\n", true, "none"},
        {"keywords need no blank after them", head + "CONFIG1\nVESSELNAMEA\nEND\n", true, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.text), c.result) << c.what;
        // A successful read has to show nothing, so Box is compared for the good cases as well.
        EXPECT_EQ(Box(), c.box) << c.what;
    }
}

TEST_F(RecorderExport, TheLastOfAscendingConfigurationsWins)
{
    const std::string head = "FILEID 00000000-0000-0000-0000-000000000001\n";
    const std::string one = "CONFIG 1\nCHANNEL 5,One\nSUB 1,one,x,y,z\nEND\nEND\n";
    const std::string two = "CONFIG 2\nCHANNEL 6,Two\nSUB 1,two,x,y,z\nEND\nEND\n";
    ASSERT_TRUE(Read(head + one + two));
    // Channel 5 belongs to configuration 1 alone; the names of a replaced configuration do not
    // remain beside those of the later one.
    EXPECT_EQ(dispatcher.GetMainName(5), "");
    EXPECT_EQ(dispatcher.GetMainName(6), "Two");
    EXPECT_EQ(dispatcher.GetSubName(6, 1), "two");
    EXPECT_EQ(vdb.configNumber, 2);

    // In descending order the second block is passed over: 1 is lower than the 2 already read, so
    // channel 6 stays and channel 5 does not appear.
    ASSERT_TRUE(Read(head + two + one));
    EXPECT_EQ(dispatcher.GetMainName(5), "");
    EXPECT_EQ(dispatcher.GetMainName(6), "Two");
    EXPECT_EQ(dispatcher.GetConfigNumber(), 2);

    // A fault in a block that is not taken is not shown, but the read still fails.
    EXPECT_FALSE(Read(head + two + "CONFIG 1\nTIME 1:2\nEND\n"));
    EXPECT_EQ(Box(), "none");
}

TEST_F(RecorderExport, ValuesAfterACommaAreTextsUnlessAllDigits)
{
    const ExpectMessageBoxes expectBoxes;
    const std::string head = "FILEID 00000000-0000-0000-0000-000000000001\nCONFIG 1\n";
    // Longer than the 63 characters a name keeps, so the cut shows.
    const std::string longName(80, 'n');
    ASSERT_TRUE(Read(head +
                     "CHANNEL 1,007\nSUB 1, 007,x,y,z\nEND\nCHANNEL 2, 007\nSUB 3,x,x,y,z\nEND\n"
                     "CHANNEL 3," +
                     longName + "\nSUB 1,ENDING,x,y,z\nEND\nEND\n"))
        << Box();
    // All digits make a number, which loses its leading zeros when it becomes a name again: 007
    // gives 7.
    EXPECT_EQ(dispatcher.GetMainName(1), "7");
    // The blank after the comma makes this a text, and both the blank and the zeros are kept.
    EXPECT_EQ(dispatcher.GetSubName(1, 1), " 007");
    EXPECT_EQ(dispatcher.GetMainName(2), " 007");
    EXPECT_EQ(dispatcher.GetMainName(3), longName.substr(0, 63));
    // A text that merely begins with a keyword remains a text; END alone in the same place is
    // refused below.
    EXPECT_EQ(dispatcher.GetSubName(3, 1), "ENDING");
    // A keyword right after a comma is the keyword.
    EXPECT_FALSE(Read(head + "CHANNEL 1,END\nSUB 1,a,x,y,z\nEND\nEND\n"));
}

// What a faulty file says is not taken: the tree and the VDB keep what they had.
TEST_F(RecorderExport, AFaultyFileChangesNothing)
{
    const ExpectMessageBoxes expectBoxes;
    // Values set beforehand show whether the failed reads overwrite anything.
    dispatcher.SetMainName(9, "Kept");
    dispatcher.SetConfigNumber(1);
    std::string faulty = kExample;
    faulty.replace(faulty.find("TIME 14:02"), 10, "TIME 14");
    EXPECT_FALSE(Read(faulty));
    EXPECT_EQ(Box(), "vdrexport parser failed\nLine: 8\nConfig: 3");

    // Read from its file, the message names the file too.
    QTemporaryDir dir;
    const std::string path = dir.filePath("vdrexport.txt").toStdString();
    WriteFileBytes(path, faulty);
    // The import below does not go through Read, so the box of the previous read has to be cleared
    // by hand.
    ui.boxes.clear();
    EXPECT_FALSE(dispatcher.ImportRecorderExport(path));
    EXPECT_EQ(Box(), "vdrexport parser failed\nLine: 8\nConfig: 3\n" + path);
    EXPECT_EQ(dispatcher.GetMainName(9), "Kept");
    EXPECT_EQ(dispatcher.GetMainName(1), "");
    EXPECT_EQ(dispatcher.GetConfigNumber(), 1);
    // The identifier stands before the fault, so an empty value shows that nothing is handed over
    // until the whole text has been accepted.
    EXPECT_FALSE(vdb.fileIdentifier.has_value());
    EXPECT_FALSE(vdb.configNumber.has_value());
}

TEST_F(RecorderExport, FilesThatCannotBeReadOrFound)
{
    const ExpectMessageBoxes expectBoxes;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    // A missing file makes the import fail without a message.
    EXPECT_FALSE(dispatcher.ImportRecorderExport(folder + "/vdrexport.txt"));
    EXPECT_EQ(Box(), "none");
    // A directory of the expected name exists but cannot be read as a file, so this failure is
    // shown, with the system's reason in place of a line number.
    fs::create_directory(folder + "/vdrexport.txt");
    EXPECT_FALSE(dispatcher.ImportRecorderExport(folder + "/vdrexport.txt"));
    EXPECT_EQ(Box(), "vdrexport parser failed\nIs a directory\n" + folder + "/vdrexport.txt");
}

} // namespace
