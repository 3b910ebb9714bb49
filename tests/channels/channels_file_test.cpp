/*
 * Loads channel configurations from text files, saves them again and checks each direction against
 * the other. Most tests pass a literal configuration to LoadText, which puts it in a temporary
 * file and loads it into the list of the fixture's ChannelWorld. Results are then read from the
 * channels, from the fake windows and user interface, or from the text that Write returns. That
 * text is the main yardstick: what was loaded must come out the same, and a failed load must leave
 * it unchanged. The data file full.znr is the reference for the byte-for-byte comparisons.
 */
#include "channels/channels_list.h"

#include "channels/channel.h"
#include "core/sources.h"
#include "core/view_classes.h"
#include "events/src_event.h"
#include "support/channel_world.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The data files are read in place; tests that save write to the temporary folder instead, so the
// references stay untouched.
std::string Fixture(const std::string& name)
{
    return std::string(ZNR_TEST_DATA) + "/channels/" + name;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. For "a\r\nb" with "\r\n" to "\n", the match is at 1 and the next search
// starts at 2. The searched text must not be empty: it would be found at every position and the
// loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// GoogleTest builds a new object for each test, so every test starts with its own empty folder and
// its own world. The world is declared after the folder and is therefore destroyed first, while
// the folder still exists.
class ChannelsFile : public testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the caller loads it. Binary mode keeps the line ends exactly as given,
        // which the tests on line ends and line numbers depend on.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Each call overwrites the same file and loads into the same list, so a successful second call
    // in a test replaces the channels of the first.
    bool LoadText(const std::string& text) { return world.list->Load(Write("c.znr", text)); }

    // Counts from 0 in list order; GetNext returns the channel at the position and moves the
    // position on. The argument must be below GetCount. Fetch the channel again after another
    // load, since the load builds the channels anew.
    CChannel* Channel(int position)
    {
        ChannelPosition at = world.list->GetHeadPosition();
        CChannel* channel = nullptr;
        for (int i = 0; i <= position; ++i) {
            channel = world.list->GetNext(at);
        }
        return channel;
    }

    QTemporaryDir dir;
    ChannelWorld world;
};

TEST_F(ChannelsFile, TwoPanesPagesTwinsExtraBlocksAndWindowsSaveBackByteForByte)
{
    const std::string fixture = ReadFileBytes(Fixture("full.znr"));
    ASSERT_TRUE(world.list->Load(Fixture("full.znr"))) << world.list->GetErrorText();
    // The text is compared in memory before it is compared on disk, so a difference that only Save
    // introduces shows up separately.
    EXPECT_EQ(world.list->Write(), fixture);

    const std::string saved = dir.filePath("configuration.znr").toStdString();
    ASSERT_TRUE(world.list->Save(saved));
    EXPECT_EQ(ReadFileBytes(saved), fixture);
    EXPECT_TRUE(world.ui.boxes.empty());
}

TEST_F(ChannelsFile, LineFeedAndLoneCarriageReturnFilesReadTheSame)
{
    const std::string fixture = ReadFileBytes(Fixture("full.znr"));
    // The reader takes either line end, while the writer gives "\r\n" whatever the loaded file
    // used, so both rounds must end at the unchanged reference.
    for (const std::string& lineEnd : {std::string("\n"), std::string("\r")}) {
        // The character is printed as a number, 10 or 13, because a bare line end would be
        // invisible in the failure message.
        ASSERT_TRUE(LoadText(Replace(fixture, "\r\n", lineEnd))) << int(lineEnd[0]);
        EXPECT_EQ(world.list->Write(), fixture);
    }
}

TEST_F(ChannelsFile, TheFullFileBuildsTheChannelsPagesAndWindows)
{
    ASSERT_TRUE(world.list->Load(Fixture("full.znr")));
    EXPECT_EQ(world.list->GetCount(), 6);
    // The count is of the pages in use, not the highest number plus one: the file names pages 0, 1
    // and 3.
    EXPECT_EQ(world.list->GetPageCount(), 3);
    EXPECT_EQ(world.list->GetPageCaption(3), "Composite 'main'");
    EXPECT_EQ(world.list->GetActivePage(0), 1);
    EXPECT_EQ(world.list->GetActivePage(1), 3);
    EXPECT_EQ(world.windows.splitWidth, 420);
    EXPECT_EQ(world.list->GetErrorChannel(), Channel(5));

    CChannel* gyro = Channel(2);
    EXPECT_EQ(gyro->GetName(), "Gyro 'A'");
    EXPECT_EQ(gyro->GetDefaultName(), "Generic channel (Gyro)");
    EXPECT_EQ(gyro->GetInitString(), "layouts/bridge.cdc");
    EXPECT_TRUE(gyro->IsHandmade());
    // Group n has bit 1 << (n - 1), so 33 = 32 + 1 stands for groups 6 and 1.
    EXPECT_EQ(gyro->GetGroupBits(), 33u);
    EXPECT_EQ(gyro->GetExtra().size(), 20u);
    EXPECT_EQ(gyro->GetExtra().back(), 0xFF);
    // Comparing vectors checks the order of the sources too, not just which ones are bound.
    EXPECT_EQ(gyro->GetEvents(),
              (std::vector<CESrc*>{world.Source(1, 0, 0, "HDG_TH"), world.Source(1, 1, 4, "HDG_TH")}));
    // The gyro channel shares this source with one other channel; both must be attached to the
    // same source object.
    EXPECT_EQ(world.Source(1, 0, 0, "HDG_TH")->Channels().size(), 2u);
    const PAGE_VIEW_DATA& page0 = gyro->GetPage(0);
    EXPECT_EQ(page0.settings.graph.low, -50.5);
    EXPECT_EQ(page0.settings.graph.trace, 0x0000FFu);
    EXPECT_EQ(page0.settings.digit.text, 0x00FF00u);
    EXPECT_EQ(page0.settings.conning, 0);
    EXPECT_EQ(page0.sizeIndex, 1);

    // The windows of the pages that each pane shows are open, with their stored places.
    const FakeChildFrame* frame = world.windows.FrameOf(gyro);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->viewKind, world.root.viewClasses.FindByKey("GRAPH"));
    EXPECT_EQ(frame->placement.left, 340);
    EXPECT_NE(world.windows.FrameOf(Channel(1)), nullptr);
    EXPECT_EQ(world.windows.FrameOf(Channel(3)), nullptr);
    EXPECT_EQ(world.windows.frames.size(), 3u);
    EXPECT_EQ(world.ui.calls.back(), "page:active:1:3");
}

TEST_F(ChannelsFile, MissingItemsTakeTheReadersValues)
{
    // 4294967295 is 0xFFFFFFFF, the same 32 bits as -1, which is how an unsigned number in the
    // file can ask for the type's own groups.
    ASSERT_TRUE(LoadText("VERSION = 1509\nPAGE(0) = \"p\"\nCHANNEL (\"PICTURE\") = { PANE = 0 }\n"
                         "CHANNEL (\"GENERIC\") = { NAME = \"only\" GROUP = 4294967295 }\n"));
    const PAGE_VIEW_DATA& picture = Channel(0)->GetPage(0);
    EXPECT_EQ(picture.sizeIndex, 1);
    EXPECT_TRUE(picture.captionShown);
    EXPECT_EQ(picture.viewKind, -1);
    // The size taken for a missing item depends on the channel type: 1 for PICTURE above, but 3
    // for GENERIC.
    EXPECT_EQ(Channel(1)->GetPage(0).sizeIndex, 3);
    EXPECT_EQ(Channel(1)->GetDefaultName(), "only");
    EXPECT_EQ(Channel(1)->GetGroupBits(), 32u); // -1: the type's own groups

    // A size of 1 comes back as saved for every channel type.
    Channel(1)->GetPage(0).sizeIndex = 1;
    // A writer that left out every size of 1 would be right for PICTURE but would turn this
    // GENERIC channel's 1 into 3 on the next load. The written text must therefore keep the two
    // cases apart.
    const std::string written = world.list->Write();
    ASSERT_TRUE(LoadText(written));
    EXPECT_EQ(Channel(0)->GetPage(0).sizeIndex, 1);
    EXPECT_EQ(Channel(1)->GetPage(0).sizeIndex, 1);
    EXPECT_EQ(world.list->Write(), written);
}

TEST_F(ChannelsFile, TokensReadAsTheFileFormatSays)
{
    const std::string longName(70, 'n');
    // The text mixes a signed version, hexadecimal numbers, trailing comments, ignored items and a
    // last "#" with nothing behind it. None of these may stop the reader or shift the items that
    // follow.
    ASSERT_TRUE(LoadText("# comment\nVERSION = +1509 # trailing\nCHANNEL (\"GENERIC\") = {\n"
                         "  NAME = \"" +
                         longName +
                         "\"\n  TITLE = \"ignored\" DEFAULT TITLE = \"too\"\n"
                         "  EXTRA (4) = { 0x01 2 0x1FF -1 }\n  PANE = 7\n  GROUP = 0x3\n"
                         "  PAGE (0) = { SIZE = -5 VIEW = \"NO SUCH VIEW\" OPENED = T }\n"
                         "  lower case letters are skipped\n}\n#"));
    CChannel* channel = Channel(0);
    // Names are cut to 63 characters, so seven of the 70 are dropped without failing the load.
    EXPECT_EQ(channel->GetName(), std::string(63, 'n'));
    // Each value keeps its low 8 bits: 0x1FF is 511 and leaves 0xFF, and -1 leaves 0xFF as well.
    // The number in brackets must match the count of values, here four.
    EXPECT_EQ(channel->GetExtra(), (std::vector<std::uint8_t>{1, 2, 0xFF, 0xFF}));
    // A pane number of 7 falls back to the left pane, whereas the odd size below is kept as it
    // stands.
    EXPECT_EQ(channel->GetPane(), 0);
    EXPECT_EQ(channel->GetGroupBits(), 3u);
    EXPECT_EQ(channel->GetPage(0).sizeIndex, -5);
    EXPECT_EQ(channel->GetPage(0).viewKind, -1);
    EXPECT_FALSE(channel->HasWindow());
}

// A hand-edited or damaged placement is read within the coordinates a window system places, with
// its right and bottom not before its left and top.
TEST_F(ChannelsFile, AnOutlandishPlacementIsReadWithinTheScreenRange)
{
    ASSERT_TRUE(LoadText("VERSION = 1509\nCHANNEL (\"GENERIC\") = { PAGE (0) = {\n"
                         "  POSITION = (44,0,1,PT(-2147483648,2147483647),PT(-1,-1),"
                         "RT(-2147483648,40,2147483647,-2147483648)) } }\n"));
    const PAGE_VIEW_DATA& page = Channel(0)->GetPage(0);
    // Extreme numbers are brought into range one by one; they do not make the placement as a whole
    // invalid.
    ASSERT_TRUE(page.placementValid);
    const WindowPlacement& p = page.placement;
    EXPECT_EQ(p.length, 44);
    EXPECT_EQ(p.showCmd, 1);
    EXPECT_EQ(p.minX, -32768);
    EXPECT_EQ(p.minY, 32767);
    EXPECT_EQ(p.maxX, -1);
    EXPECT_EQ(p.left, -32768);
    EXPECT_EQ(p.top, 40);
    EXPECT_EQ(p.right, 32767);
    // The stored bottom of -2147483648 would be -32768 after limiting, which lies before the top
    // of 40, so it is raised to 40.
    EXPECT_EQ(p.bottom, 40);
}

TEST_F(ChannelsFile, EmptyAndCommentOnlyFilesReadAsNothing)
{
    // Neither text has a VERSION line. That is accepted only because no item follows; a CHANNEL
    // without a version before it fails.
    for (const std::string& text : {std::string(), std::string("# only a comment\r\n#\r\n")}) {
        ASSERT_TRUE(LoadText(text));
        EXPECT_EQ(world.list->GetCount(), 0);
        EXPECT_EQ(world.list->GetPageCount(), 0);
    }
}

TEST_F(ChannelsFile, ChannelsOfUnknownTypesAreLeftOutAndUnknownSourcesKept)
{
    // An unknown channel type does not fail the load: its block is read past and the next channel
    // becomes the first in the list.
    ASSERT_TRUE(LoadText(
        "VERSION = 1509\nCHANNEL (\"NO SUCH TYPE\") = { PANE = 1 }\n"
        "CHANNEL (\"GENERIC\") = { SOURCE = 1,0,0,\"HDG_TH\" SOURCE = 9,9,9,\"HDG_TH\" PANE = 0 }\n"));
    ASSERT_EQ(world.list->GetCount(), 1);
    EXPECT_EQ(Channel(0)->GetEvents().size(), 1u);
    // No source exists at 9,9,9 in this world, so its address is kept aside and written back
    // instead of being lost on the next save.
    EXPECT_EQ(Channel(0)->GetUnboundSources(),
              (std::vector<CSourceAddress>{world.Address(9, 9, 9, "HDG_TH")}));
    EXPECT_NE(world.list->Write().find("  SOURCE = 9,9,9,\"HDG_TH\"\r\n"), std::string::npos);
}

// A source of an event type this program does not register keeps the type's name through a save, so
// that a program that has the type binds it again.
TEST_F(ChannelsFile, ASourceOfAnUnregisteredTypeKeepsItsTypeName)
{
    // Only the first of the five sources can be bound. The address 5,1,0 appears twice with
    // different type names, so entries whose type is not registered must be told apart by name and
    // not by their numbers alone.
    ASSERT_TRUE(LoadText("VERSION = 1509\nCHANNEL (\"GENERIC\") = { SOURCE = 1,0,0,\"HDG_TH\" "
                         "SOURCE = 5,1,0,\"PXOVQ_ALARM\" SOURCE = 9,9,9,\"HDG_TH\" SOURCE = 5,1,0,\"NULL\" "
                         "SOURCE = 6,2,1,\"PSAEBAR_X\" PANE = 0 }\n"));
    ASSERT_EQ(world.list->GetCount(), 1);
    EXPECT_EQ(Channel(0)->GetUnboundSources().size(), 4u);
    const std::string written = world.list->Write();
    EXPECT_NE(written.find("  SOURCE = 1,0,0,\"HDG_TH\"\r\n  SOURCE = 5,1,0,\"PXOVQ_ALARM\"\r\n"
                           "  SOURCE = 9,9,9,\"HDG_TH\"\r\n  SOURCE = 5,1,0,\"NULL\"\r\n"
                           "  SOURCE = 6,2,1,\"PSAEBAR_X\"\r\n"),
              std::string::npos)
        << written;
    // A second load and save must change nothing, which shows that the kept names are read back
    // just as they were written.
    ASSERT_TRUE(LoadText(written));
    EXPECT_EQ(world.list->Write(), written);
}

TEST_F(ChannelsFile, DamagedFilesGiveTheirMessageAndLineAndLeaveTheListAlone)
{
    // Held for the whole test, because the cases without a message of their own put up a box.
    const ExpectMessageBoxes expectBoxes;
    const char* const kBox = "Configuration parser failed";
    const char* const kOld = "Old configuration file version.\n You need to re-import databse.";
    const char* const kBad = "Invalid configuration file version.\n You need to re-import databse.";
    struct Case
    {
        const char* what;
        std::string text;
        const char* message; // null: the parser's box
        int line;
    };
    const std::string head = "VERSION = 1509\n";
    const Case cases[] = {
        {"channel before version", "CHANNEL (\"GENERIC\") = { PANE = 0 }\n", kOld, 1},
        {"other version", "# old\nVERSION = 1508\n", kBad, 2},
        {"empty channel", head + "CHANNEL (\"GENERIC\") = {\n}\n", nullptr, 3},
        {"empty page", head + "CHANNEL (\"GENERIC\") = {\n PAGE (0) = { }\n}\n", nullptr, 3},
        {"integer in graph",
         head + "CHANNEL (\"GENERIC\") = { PAGE (0) = {\nGRAPH VIEW SETTINGS = (1.0, 2, 3, 4, 5, "
                "T, RGB(0,0,0), RGB(0,0,0), RGB(0,0,0), RGB(0,0,0), RGB(0,0,0), RGB(0,0,0), "
                "RGB(0,0,0), 0, 0, 0, 0, 0) } }\n",
         nullptr, 3},
        {"page beyond nine", head + "PAGE(10) = \"x\"\n", nullptr, 2},
        {"negative page", head + "PAGE(-1) = \"x\"\n", nullptr, 2},
        {"channel page beyond nine", head + "CHANNEL (\"GENERIC\") = {\n\n PAGE (12) = { SIZE = 1 } }\n",
         nullptr, 4},
        {"active page beyond nine", head + "ACTIVE PAGE = 0,10\n", nullptr, 2},
        {"short extra", head + "CHANNEL (\"GENERIC\") = {\n EXTRA (3) = { 1 2 }\n}\n", nullptr, 3},
        {"long extra", head + "CHANNEL (\"GENERIC\") = {\n EXTRA (1) = {\n 1 2 }\n}\n", nullptr, 3},
        {"negative extra", head + "CHANNEL (\"GENERIC\") = { EXTRA (-1) = { 1 } }\n", nullptr, 2},
        {"unterminated string", head + "PAGE(1) = \"never\nends", nullptr, 2},
        {"missing brace", head + "CHANNEL (\"GENERIC\") = { PANE = 0\n", nullptr, 3},
    };
    // The list is filled first, so that a failed load has something it could damage.
    ASSERT_TRUE(world.list->Load(Fixture("full.znr")));
    const std::string before = world.list->Write();
    for (const Case& c : cases) {
        // Clearing makes the count of one box below belong to this case alone.
        world.ui.boxes.clear();
        EXPECT_FALSE(LoadText(c.text)) << c.what;
        EXPECT_EQ(world.list->GetErrorLine(), c.line) << c.what;
        if (c.message) {
            EXPECT_EQ(world.list->GetErrorText(), c.message) << c.what;
            EXPECT_TRUE(world.ui.boxes.empty()) << c.what;
        } else {
            EXPECT_EQ(world.list->GetErrorText(), "") << c.what;
            ASSERT_EQ(world.ui.boxes.size(), 1u) << c.what;
            EXPECT_EQ(world.ui.boxes[0].text, std::string(kBox) + "\nLine " + std::to_string(c.line))
                << c.what;
        }
        // Damage may be found after several items were read, so nothing may reach the list before
        // the whole file has been accepted. The cases share one list, so a trace left by any of
        // them would show here.
        EXPECT_EQ(world.list->Write(), before) << c.what;
    }
}

TEST_F(ChannelsFile, AFileThatCannotBeReadSaysWhy)
{
    ASSERT_TRUE(world.list->Load(Fixture("full.znr")));
    // The failed loads come after a good one, so the count at the end can show that the six
    // channels are still there.
    EXPECT_FALSE(world.list->Load(dir.filePath("missing.znr").toStdString()));
    EXPECT_NE(world.list->GetErrorText().find("missing.znr"), std::string::npos);
    EXPECT_FALSE(world.list->Load(dir.path().toStdString())); // a folder opens but cannot be read
    // Here the text is just the system's reason for the failed read.
    EXPECT_EQ(world.list->GetErrorText(), std::strerror(EISDIR));
    EXPECT_EQ(world.list->GetCount(), 6);
}

TEST_F(ChannelsFile, AListWithoutChannelsSavesItsPagesAndNoChannel)
{
    ASSERT_TRUE(world.list->Load(Fixture("full.znr")));
    const std::string path = dir.filePath("configuration.znr").toStdString();
    ASSERT_TRUE(world.list->Save(path));
    world.list->RemoveAll();
    // The second save goes over a longer file that held six channels; anything left of it would
    // break the exact comparison below.
    ASSERT_TRUE(world.list->Save(path));
    // RemoveAll takes the channels only: the splitter, the page names and the active pages stay
    // and are still saved.
    EXPECT_EQ(ReadFileBytes(path),
              "VERSION = 1509\r\n\r\nSPLITTER = 420\r\nPAGE(0) = \"Video\"\r\nPAGE(1) = "
              "\"Navigation\"\r\nPAGE(3) = \"Composite 'main'\"\r\nACTIVE PAGE = 1,3\r\n\r\n");
    ASSERT_TRUE(world.list->Load(path));
    EXPECT_EQ(world.list->GetCount(), 0);
    const ExpectMessageBoxes expectBoxes;
    const std::string missing = dir.filePath("no/such/folder/configuration.znr").toStdString();
    // The parent folder does not exist, so the save fails with ENOENT, and the box gives both the
    // path and that reason.
    EXPECT_FALSE(world.list->Save(missing));
    ASSERT_EQ(world.ui.boxes.size(), 1U);
    EXPECT_EQ(world.ui.boxes[0].text, "Unable to save \"" + missing + "\"\n" + std::strerror(ENOENT));
}

TEST_F(ChannelsFile, QuotesInNamesBecomeApostrophes)
{
    SOURCES none;
    world.list->SetPage(0, "Say \"hi\"");
    world.list->CreateChannel("GENERIC", none, "a \"b\"", "c", {}, "x\"y", nullptr, 0, -1);
    // Strings stand between double quotes in the file, so a quote inside a name would end it
    // early. The change is checked after a round trip, for names, setup strings and page captions
    // alike.
    ASSERT_TRUE(LoadText(world.list->Write()));
    EXPECT_EQ(Channel(0)->GetName(), "a 'b'");
    EXPECT_EQ(Channel(0)->GetInitString(), "x'y");
    EXPECT_EQ(world.list->GetPageCaption(0), "Say 'hi'");
}

} // namespace
