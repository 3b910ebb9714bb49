/*
 * Checks the name and source tables a dispatcher builds from ABB letter files, Norcontrol comment
 * blocks and PXOVQ object blocks. The parameterized cases run once per line end; those about files
 * write small texts into a temporary directory, have them read and then ask for names, labels and
 * counts. A separate case detaches sources and checks that the look-ups no longer return them.
 */
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/src_event.h"
#include "events/src_index.h"
#include "events/src_sub.h"
#include "src_test_types.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class DispatcherTables : public testing::TestWithParam<const char*>
{
protected:
    // Writes the text with the test's line ends in place of its "\n".
    std::string Write(const std::string& name, const std::string& text)
    {
        std::string bytes;
        for (const char c : text) {
            bytes += c == '\n' ? std::string(GetParam()) : std::string(1, c);
        }
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        // Binary mode keeps the line ends as given, where a text stream may rewrite "\n" on some
        // platforms. The temporary stream is closed before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    SrcTestTypes types;
    CDispatcher dispatcher{&types.types};
    QTemporaryDir dir;
};

TEST_P(DispatcherTables, AbbLetterFilesNameTheChannels)
{
    // The letter may stand between blanks, and the empty line takes no number, so Pump 2 gets
    // index 2. Blanks before a name are dropped, those after it stay.
    ASSERT_TRUE(dispatcher.ReadAbbFile(Write("abb_ana.txt", "  C  \nPump 1\n\n   Pump 2  \nFan\n"), 600, 1,
                                       types.pabbAna));
    ASSERT_TRUE(dispatcher.ReadAbbFile(Write("abb_dig.txt", "F\nValve\nDoor\n"), 600, 1, types.pabbDig));
    dispatcher.SetupAbbRanges();
    EXPECT_EQ(dispatcher.GetAbbAnalogCount(), 3);
    EXPECT_EQ(dispatcher.GetAbbDigitalCount(), 2);
    EXPECT_EQ(dispatcher.GetIndexName(600, 1, 2), "Pump 2  ");
    // Digital channels are numbered from 1001: Door, the second, is 1002, and 1000 lies just below
    // the first.
    EXPECT_EQ(dispatcher.GetIndexName(600, 1, 1002), "Door");
    EXPECT_NE(dispatcher.GetAbbTableSource(3, types.pabbAna), nullptr);
    EXPECT_EQ(dispatcher.GetAbbTableSource(1000, types.pabbDig), nullptr);

    CDispatcher other{&types.types};
    // Two letters in the first line fail the read and leave the tree empty. An empty file counts
    // as read, a missing one does not.
    EXPECT_FALSE(other.ReadAbbFile(Write("bad.txt", "CD\nPump\n"), 600, 1, types.pabbAna));
    EXPECT_TRUE(other.Mains().empty());
    EXPECT_TRUE(other.ReadAbbFile(Write("empty.txt", ""), 600, 1, types.pabbAna));
    EXPECT_FALSE(other.ReadAbbFile(dir.filePath("none.txt").toStdString(), 600, 1, types.pabbAna));
}

TEST_P(DispatcherTables, NorcontrolTagTablesFromCommentBlocks)
{
    dispatcher.GetOrCreateSub(800, 2);
    // The two entries that are kept have their slash at offset 9 of the line; in the other tag
    // lines it stands at 6 or 8. Blanks around a text are dropped.
    const std::string file = "header line\n"
                             "# FD01   /  Fire door deck 1\n"
                             "# SP002  /  Sprinkler 2  \n"
                             "\n"
                             "# AB1 / misaligned\n"
                             "# CD22  / slashes\n"
                             "##\n"
                             "# LAST1 / never closed\n"
                             "# LAST2 / never closed\n";
    ASSERT_TRUE(dispatcher.ReadNorcontrolFile(800, 2, Write("VDR.dat", file)));
    const std::map<std::string, std::string> expected = {{"FD01", "Fire door deck 1"},
                                                         {"SP002", "Sprinkler 2"}};
    EXPECT_EQ(dispatcher.NorcontrolTexts(), expected);

    // A label is the name in brackets and then its text from the file. Without a text the name
    // stands alone, and a number without a name is shown itself.
    dispatcher.RegisterIndexName("SP002", 4);
    dispatcher.RegisterIndexName("XX9", 5);
    EXPECT_EQ(dispatcher.GetIndexLabel(4), "[SP002] Sprinkler 2");
    EXPECT_EQ(dispatcher.GetIndexLabel(5), "[XX9]");
    EXPECT_EQ(dispatcher.GetIndexLabel(6), "INDEX=6");

    EXPECT_FALSE(dispatcher.ReadNorcontrolFile(801, 2, Write("x.dat", file)));
}

TEST_P(DispatcherTables, PxovqObjectsAreFiledOnce)
{
    dispatcher.SetPxovqSource(700, 1);
    // A PXOVQ_OBJECT block: header words, then "Door", "on", "off", "North", "" at offset 64.
    std::vector<std::uint8_t> object(64, 0);
    // The length is given because the first zero byte would otherwise end the string after "Door".
    // Counted from offset 64, "on" starts at 5, "off" at 8, "North" at 12 and the empty text at
    // 18, the values set below. The whole block is 64 + 19 = 83 bytes.
    const std::string texts("Door\0on\0off\0North\0\0", 19);
    object.insert(object.end(), texts.begin(), texts.end());
    object[0] = std::uint8_t(object.size());
    object[44] = 5;
    object[48] = 5;
    object[52] = 8;
    object[56] = 12;
    object[60] = 18;
    const CPxovqAddr address{1, 2, 3, 4, 2};
    CESrc* source = dispatcher.AddPxovqSource(address.Key(), types.doorIn, address, object);
    ASSERT_NE(source, nullptr);
    // The blank at the end comes from joining the empty last text; three empty texts give the two
    // blanks expected further down.
    EXPECT_EQ(source->GetParent()->GetName(), "Door North ");
    EXPECT_EQ(source->GetExtra(), object);

    // A second block for a key already filed returns the same source and leaves its stored bytes
    // alone.
    std::vector<std::uint8_t> damaged(70, 0xFF);
    EXPECT_EQ(dispatcher.AddPxovqSource(address.Key(), types.doorIn, address, damaged), source);
    EXPECT_EQ(source->GetExtra(), object);
    CESrc* found = nullptr;
    EXPECT_TRUE(dispatcher.LookupPxovq(address, found));
    EXPECT_EQ(found, source);

    // A block whose fields point outside it gives empty texts, never a read past its end.
    const CPxovqAddr other{1, 2, 3, 5, 2};
    EXPECT_EQ(dispatcher.AddPxovqSource(other.Key(), types.doorIn, other, damaged)->GetParent()->GetName(),
              "  ");
}

TEST(DispatcherDetach, ADetachedSourceLeavesNoTablePointingAtIt)
{
    SrcTestTypes types;
    CDispatcher dispatcher{&types.types};
    dispatcher.SetPxovqSource(700, 1);
    const CPxovqAddr door{1, 2, 3, 4, 2};
    ASSERT_NE(dispatcher.AddPxovqSource(door.Key(), types.doorIn, door, {}), nullptr);
    for (int index : {1, 2}) {
        dispatcher.GetOrCreateEventSourceDirect({600, 1, index, types.pabbAna});
    }
    dispatcher.SetAbbSource(600, 1);
    dispatcher.SetAbbAnalog('C', 2);
    dispatcher.SetupAbbRanges();
    ASSERT_NE(dispatcher.GetAbbTableSource(1, types.pabbAna), nullptr);

    // Detached and freed at once: a lookup must not hand the freed source out.
    EXPECT_NE(dispatcher.DetachEventSource({700, 1, door.Key(), types.doorIn}), nullptr);
    EXPECT_NE(dispatcher.DetachEventSource({600, 1, 1, types.pabbAna}), nullptr);
    CESrc* found = nullptr;
    EXPECT_FALSE(dispatcher.LookupPxovq(door, found));
    EXPECT_EQ(found, nullptr);
    // The door was the only PXOVQ source, so no map is reported once it is gone.
    EXPECT_FALSE(dispatcher.HasPxovqMap());
    EXPECT_EQ(dispatcher.GetAbbTableSource(1, types.pabbAna), nullptr);
    EXPECT_EQ(dispatcher.FindEventSource({600, 1, 1, types.pabbAna}), nullptr);
    EXPECT_NE(dispatcher.GetAbbTableSource(2, types.pabbAna), nullptr);
}

INSTANTIATE_TEST_SUITE_P(CrLfLfCr, DispatcherTables, testing::Values("\r\n", "\n", "\r"));

} // namespace
