/*
 * Checks how a VDB opens, saves, copies, scans recorder files and closes while it is the root's
 * current VDB. Tests lay the fixture files in a temporary folder, give the VDB its identity, and
 * then compare its parts with known text; most go through the Vdb fixture, and the playback clock
 * test builds its own root. User interface calls and module calls land in two separate lists,
 * which the tests filter by prefix and often clear before the step they watch. An identity has to
 * be set before Open, since the directory comes from it, and Close takes that directory away
 * again.
 */
#include "channels/channel.h"
#include "channels/channels_list.h"
#include "core/ievent_loader.h"
#include "events/dispatcher.h"
#include "events/event.h"
#include "events/event_groups.h"
#include "events/event_queue.h"
#include "events/message_filter.h"
#include "events/time_index_table.h"
#include "root/vdb.h"
#include "support/expect_message_boxes.h"
#include "support/fake_channel_windows.h"
#include "support/fake_event_loader.h"
#include "support/fake_time_ruler.h"
#include "support/file_bytes.h"
#include "support/fixture_vdb.h"
#include "support/recorder_tree.h"
#include "support/test_module.h"
#include "support/test_root.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The fixture VDB's calls to the user interface and the modules, without the rest.
std::vector<std::string> Only(const std::vector<std::string>& calls, const std::vector<std::string>& prefixes)
{
    // Matches keep the order in which the calls were made, so a comparison also checks sequence. A
    // call that begins with two of the prefixes would be kept twice, so the prefixes of one query
    // should not overlap.
    std::vector<std::string> kept;
    for (const std::string& call : calls) {
        for (const std::string& prefix : prefixes) {
            if (call.rfind(prefix, 0) == 0) {
                kept.push_back(call);
            }
        }
    }
    return kept;
}

// Gives each test a root with one logging module and a laid-out fixture folder. The log is
// declared before the root because the module holds a reference to it: members are destroyed in
// reverse order, so the log is still there while the root takes its module down.
class Vdb : public testing::Test
{
protected:
    // The module creator captures this rather than a copy of the log, which works because the log
    // is already built when the root starts. No VDB is open when the constructor ends; a test that
    // needs one calls OpenAt.
    Vdb() : root({[this] { return new TestModule("LOGGER", log); }})
    {
        root->Init();
        RegisterFixtureTypes(*root);
        folder = Lay("vdb");
    }

    std::string Lay(const std::string& name) { return LayVdb(root.environment.Path(name)); }
    // The cast is unchecked and relies on the root's current VDB being a CVdb. A temporary VDB is
    // never fetched through here.
    CVdb& Current() { return *static_cast<CVdb*>(root->GetVdb()); }
    // The second directory is the data folder below the first. The title Trial comes back in the
    // window caption and in the error texts, and ID-1 is what GetText3 returns, so changing these
    // values changes expectations in several tests.
    bool OpenAt(const std::string& directory)
    {
        Current().SetIdentity(directory, directory + "/data", "Trial", "Sea trial", false, "ID-1");
        return Current().Open();
    }
    // What the parts of the current VDB hold, in a few words.
    std::string Parts()
    {
        // Puts one figure from each part into a single line, so that one comparison covers them
        // all and a failure shows which part differs. It reads through the root and works on a
        // closed VDB too.
        CDispatcher* dispatcher = root->GetDispatcher();
        const CTimeIndexTable* table = root->GetTimeTable();
        // The same object is passed as input and output. If no mapping applies, the source stays
        // 100, which is the closed result; with the fixture open it becomes 7.
        CSourceAddress mapped{100, 1, 0, root->GetEventTypes()->FindByName("HDT")};
        root->GetMessageFilter()->MapChannel(mapped, mapped);
        int engineRoom = 0;
        // Starts at 0 so that a name the dispatcher doesn't know shows as engine:0. With the
        // fixture open the name gives 4.
        dispatcher->LookupIndexName("Engine room", engineRoom);
        return "minutes:" + std::to_string(table->GetCount()) + " main100:" + dispatcher->GetMainName(100) +
               " engine:" + std::to_string(engineRoom) + " mapped:" + std::to_string(mapped.mainSource) +
               " channels:" + std::to_string(root->GetChannelsList()->GetCount()) +
               " groups:" + std::to_string(root->GetEventGroups()->Groups().size());
    }

    std::vector<std::string> log;
    TestRoot root;
    std::string folder;
};

TEST_F(Vdb, TheFixtureOpensSavesElsewhereAndOpensAgainFromThere)
{
    // The state before the first open is taken as the empty state, and the same text is expected
    // again after Close and after each failed open.
    EXPECT_EQ(Parts(), "minutes:0 main100: engine:0 mapped:100 channels:0 groups:0");
    // Opening must leave the process's working directory alone, since relative paths elsewhere
    // depend on it. It is compared after the first open and again after the reopen.
    const fs::path before = fs::current_path();
    ASSERT_TRUE(OpenAt(folder));
    EXPECT_TRUE(root->GetVdb()->IsOpen());
    // Kept in a variable because the copy saved below has to give exactly the same parts when it
    // is opened.
    const std::string open = "minutes:3 main100:Gyro engine:4 mapped:7 channels:1 groups:1";
    EXPECT_EQ(Parts(), open);
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(Only(log, {"opened"}), std::vector<std::string>{"opened:LOGGER"});
    // The box prefix is in the filter although no box is expected: a message box during the open
    // would appear as an extra entry and fail the comparison.
    EXPECT_EQ(Only(root.ui.calls, {"caption", "panes", "box"}),
              (std::vector<std::string>{"caption:Trial", "panes:show"}));

    // Nothing in the test creates these nested folders, so the save has to make them itself.
    const std::string elsewhere = root.environment.Path("saved/as/copy");
    ASSERT_TRUE(root->GetVdb()->SaveConfiguration(elsewhere));
    // The comparison is byte for byte, so reading a file and writing it back may not change order,
    // spacing or line ends.
    for (const char* file : kFixtureVdbFiles) {
        EXPECT_EQ(ReadFileBytes(elsewhere + "/" + file), FixtureVdbFile(file)) << file;
    }
    // The module is told the target with a slash at its end, although the caller passed none, and
    // it is told once.
    EXPECT_EQ(Only(log, {"savevdb"}), std::vector<std::string>{"savevdb(" + elsewhere + "/):LOGGER"});

    // Drops the caption and pane calls of the open, so that the lists below hold those of Close
    // alone. The module log can stay, because closed matches none of its earlier entries.
    root.ui.calls.clear();
    root->GetVdb()->Close();
    EXPECT_FALSE(root->GetVdb()->IsOpen());
    EXPECT_EQ(Parts(), "minutes:0 main100: engine:0 mapped:100 channels:0 groups:0");
    EXPECT_EQ(Only(log, {"closed"}), std::vector<std::string>{"closed:LOGGER"});
    EXPECT_EQ(Only(root.ui.calls, {"caption", "panes"}),
              (std::vector<std::string>{"caption:", "panes:hide"}));

    // Opening the copy shows that the saved files are enough on their own to rebuild every part
    // counted in Parts.
    ASSERT_TRUE(OpenAt(elsewhere));
    EXPECT_EQ(Parts(), open);
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(root.ui.boxes.empty());
    root->GetVdb()->Close();
}

TEST_F(Vdb, ClosingKeepsTheRecordingsIdentity)
{
    // The identifiers, the number and the source address are set before the open. The expectations
    // after Close then show which of them outlive both steps.
    CVdb& vdb = Current();
    // Blanks around the two identifiers are dropped: two spaces before and one after FILE-1 here,
    // a space and a tab around 1000001 below. The getters return the bare text.
    vdb.SetExtraTextA("  FILE-1 ");
    vdb.SetExtraTextB(" 1000001\t");
    vdb.SetNumber(3);
    vdb.SetSourceAddress({3, 1, 0, 9});
    ASSERT_TRUE(OpenAt(folder));
    vdb.Close();
    // Title, description and both directories go with Close, while the ID, the two identifiers and
    // the number stay.
    EXPECT_EQ(vdb.GetText1(), "");
    EXPECT_EQ(vdb.GetText2(), "");
    EXPECT_EQ(vdb.GetDirectory(), "");
    EXPECT_EQ(vdb.GetDirectoryPath(), "");
    EXPECT_EQ(vdb.GetSecondDirectory(), "");
    EXPECT_EQ(vdb.GetSecondDirectoryPath(), "");
    EXPECT_EQ(vdb.GetText3(), "ID-1");
    EXPECT_EQ(vdb.GetFileIdentifier(), "FILE-1");
    EXPECT_EQ(vdb.GetVesselIdentifier(), "1000001");
    EXPECT_EQ(vdb.GetNumber(), 3);
    EXPECT_FALSE(vdb.HasSourceAddress());
    // The address that is reset is not all zeros: its last part is the NMEA event type, looked up
    // by name because its number depends on the registration.
    EXPECT_EQ(vdb.GetSourceAddress(), (CSourceAddress{0, 0, 0, root->GetEventTypes()->FindByName("NMEA")}));
    // Without a directory there is nothing to save into.
    EXPECT_FALSE(vdb.SaveConfiguration({}));
}

// Whatever stops an open is shown, and leaves the VDB closed with empty parts.
TEST_F(Vdb, WhatStopsAnOpenIsShown)
{
    const ExpectMessageBoxes expectBoxes;
    // One way to spoil a laid-out VDB and the message it must give. The folder differs for each
    // case and is known only inside the loop, so %1 stands for it in the expected text.
    struct Case
    {
        const char* what;
        std::string file;
        std::string text; // empty: the file is removed
        std::string box;
    };
    const Case cases[] = {
        {"no time index", "timetable.znr", "",
         "The time index of VDB \"Trial\" holds no recorded minute:\n%1/timetable.znr"},
        {"an empty time index", "timetable.znr", "#\r\n#ZENNORITH TIMES INDEX TABLE\r\n",
         "The time index of VDB \"Trial\" holds no recorded minute:\n%1/timetable.znr"},
        {"a damaged time index", "timetable.znr", "TIMES (1) = {\r\n", "timetable parser failed\nLine 2"},
        {"a sources file of another version", "sources.znr", "VERSION = 1000\r\n",
         "Invalid configuration file version.\n You need to re-import databse."},
        {"a channel configuration of another version", "configuration.znr", "VERSION = 1000\r\n",
         "Invalid configuration file version.\n You need to re-import databse."},
        {"no channel configuration", "configuration.znr", "",
         "%1/configuration.znr\nNo such file or directory"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder named after it, so a file spoiled in one case can't affect
        // the next.
        const std::string path = Lay(std::string("case ") + c.what);
        if (c.text.empty()) {
            fs::remove(path + "/" + c.file);
        } else {
            WriteFileBytes(path + "/" + c.file, c.text);
        }
        // Both lists are emptied here because the checks below count one box and no opened call
        // for this case alone.
        root.ui.boxes.clear();
        log.clear();
        EXPECT_FALSE(OpenAt(path)) << c.what;
        EXPECT_FALSE(root->GetVdb()->IsOpen()) << c.what;
        std::string box = c.box;
        // Replaces the two characters of the first placeholder. The parser and version messages
        // have none and are compared as they stand.
        if (const auto at = box.find("%1"); at != std::string::npos) {
            box.replace(at, 2, path);
        }
        // ASSERT rather than EXPECT, because the next lines read element 0 and would go out of
        // bounds if no box had been shown.
        ASSERT_EQ(root.ui.boxes.size(), 1U) << c.what;
        EXPECT_EQ(root.ui.boxes[0].text, box) << c.what;
        EXPECT_EQ(root.ui.boxes[0].caption, "Zennorith error") << c.what;
        EXPECT_EQ(Parts(), "minutes:0 main100: engine:0 mapped:100 channels:0 groups:0") << c.what;
        // Modules hear of an open only when it succeeds, so after a failure there must be no
        // opened call.
        EXPECT_TRUE(Only(log, {"opened"}).empty()) << c.what;
    }
    // The VDB may be opened once its files are whole.
    ASSERT_TRUE(OpenAt(folder));
}

TEST_F(Vdb, OnlyTheClosedCurrentVdbOpens)
{
    // Three refusals follow: a temporary VDB gives false without a box, while an open VDB and a
    // missing directory each give false with one.
    const ExpectMessageBoxes expectBoxes;
    IVdb* temp = root->CreateTempVdb();
    // The identity names a folder that would open as the current VDB, so the refusal comes from
    // the VDB being temporary and not from its files.
    temp->SetIdentity(folder, folder, "Temp", "", false, "T");
    EXPECT_FALSE(temp->Open());
    root->DeleteVdb(temp);
    EXPECT_TRUE(root.ui.boxes.empty());

    ASSERT_TRUE(OpenAt(folder));
    EXPECT_FALSE(root->GetVdb()->Open());
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    EXPECT_EQ(root.ui.boxes[0].text, "Already opened");
    root->GetVdb()->Close();

    // Empties the list again so that the count of one and index 0 below mean the new box and not
    // the one about the VDB being open.
    root.ui.boxes.clear();
    // Nothing creates the folder gone. The message has to name both the title and the directory.
    Current().SetIdentity(root.environment.Path("gone"), "", "Lost", "", false, "L");
    EXPECT_FALSE(Current().Open());
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    EXPECT_EQ(root.ui.boxes[0].text,
              "Unable to locate VDB \"Lost\" directory \"" + root.environment.Path("gone") + "\"");
}

TEST_F(Vdb, ASaveThatFailsSaysSoAndLeavesTheOldFilesWhole)
{
    // The open VDB holds the fixture's contents, which is why files written to another folder can
    // be compared with the fixture's own bytes.
    ASSERT_TRUE(OpenAt(folder));
    // A folder in the place of one file: that file is not written, the others are.
    const std::string target = Lay("target");
    // The file has to go first, as a directory can't be created under a name that is taken.
    fs::remove(target + "/sources.znr");
    fs::create_directory(target + "/sources.znr");
    // The old text makes the write visible: if the save stopped at sources.znr, this file could
    // still hold it instead of the fixture's bytes.
    WriteFileBytes(target + "/configuration.znr", "old\r\n");
    const ExpectMessageBoxes expectBoxes;
    EXPECT_FALSE(Current().SaveConfiguration(target));
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    // rfind with position 0 tests for a prefix. Only the start and the file name are fixed; what
    // follows the line break is left open.
    EXPECT_EQ(root.ui.boxes[0].text.rfind("Unable to save \"" + target + "/sources.znr\"\n", 0), 0U);
    EXPECT_EQ(ReadFileBytes(target + "/configuration.znr"), FixtureVdbFile("configuration.znr"));
    // A file in the place of the directory.
    WriteFileBytes(root.environment.Path("blocked"), "x");
    // blocked is a plain file, so no folder can be made below it and the save has to fail as a
    // whole.
    EXPECT_FALSE(Current().SaveConfiguration(root.environment.Path("blocked") + "/sub"));
    // The VDB's own directory by default.
    fs::remove(folder + "/srcmapper.znr");
    // An empty argument means the directory the VDB was opened from. The file removed just above
    // comes back only if the save really went there.
    ASSERT_TRUE(Current().SaveConfiguration({}));
    EXPECT_EQ(ReadFileBytes(folder + "/srcmapper.znr"), FixtureVdbFile("srcmapper.znr"));
}

TEST_F(Vdb, CopyingTheVdbDirectory)
{
    // An identity is enough for CopyTo; the VDB is never opened in this test.
    Current().SetIdentity(folder, folder, "Trial", "", false, "ID");
    // The comma operator creates the folder first, drops that result and passes on the file path,
    // so the folder exists by the time the file is written.
    WriteFileBytes((fs::create_directories(folder + "/xtracfg"), folder + "/xtracfg/dauconfig.txt"), "dau");
    const std::string copy = root.environment.Path("copies/one");
    ASSERT_TRUE(Current().CopyTo(copy));
    // This file isn't part of the fixture set, so finding it shows that the copy takes subfolders
    // and files the configuration doesn't list.
    EXPECT_EQ(ReadFileBytes(copy + "/xtracfg/dauconfig.txt"), "dau");
    EXPECT_EQ(ReadFileBytes(copy + "/sources.znr"), FixtureVdbFile("sources.znr"));
    // A target inside the source is refused; a copy going there would meet its own output.
    EXPECT_FALSE(Current().CopyTo(folder + "/inside"));
    // Close clears the directories even on a VDB that was never opened, which leaves CopyTo
    // without a source, so the same target that worked above now fails.
    Current().Close();
    EXPECT_FALSE(Current().CopyTo(copy));
}

TEST_F(Vdb, ScanningTheRecorderFilesOfATimeRange)
{
    const std::string data = root.environment.Path("recording");
    // Writes a file of the given size, making its parent folders first. Only sizes matter to the
    // scan, so the contents are filler.
    const auto lay = [&](const std::string& name, std::size_t size) {
        fs::create_directories(fs::path(data + "/" + name).parent_path());
        WriteFileBytes(data + "/" + name, std::string(size, 'x'));
    };
    // Lies before the range, so its 100 bytes must not turn up in the totals. The file in the sub
    // folder further down must not be counted either, although its minute is in the range.
    lay("00/00/00/00/vdrevent.log", 100);
    lay("00/00/00/01/vdrevent.log", 5000);
    lay("00/00/00/03/vdrevent.log", 7);
    lay("00/00/00/01/sub/ignored.bin", 9);
    lay("vdrexport.txt", 10);
    lay("TxtImport/notes.txt", 1);
    Current().SetIdentity(folder, data, "Trial", "", false, "ID");
    // The range is taken from the fixture's time index, read straight from the folder, so the VDB
    // needn't be opened for a scan.
    ASSERT_TRUE(root->GetTimeTable()->Read(folder));
    // A minute's begin is also the end of the one before it, which holds it.
    const CTimeValue minute1 =
        root->GetTimeTable()->CopyEntry(1).begin + CTimeValue::FromMilliseconds(int64_t(1));
    const CTimeValue minute3 = root->GetTimeTable()->CopyEntry(2).begin;

    // The totals start at 1 rather than 0 to show that the scan adds to what the caller passes in
    // and doesn't overwrite it.
    std::uint64_t bytes = 1;
    std::int64_t files = 1;
    std::uint64_t allocated = 1;
    std::vector<std::int64_t> heard;
    ASSERT_TRUE(Current().ScanHourDirectories(minute1, minute3, bytes, files, 4096, allocated,
                                              [&](std::int64_t n) { return heard.push_back(n), 0; }, {}));
    // The four files are the logs of 5000 and 7 bytes, vdrexport.txt with 10 and notes.txt with 1.
    EXPECT_EQ(files, 1 + 4);
    EXPECT_EQ(bytes, 1U + 5000 + 7 + 10 + 1);
    // Each file is rounded up to whole units of 4096: 5000 bytes take two units, 8192, and the
    // three small files one each.
    EXPECT_EQ(allocated, 1U + 8192 + 4096 + 4096 + 4096);
    // The callback hears the running count, including the 1 it started from, so its last value
    // equals the final number of files.
    EXPECT_EQ(heard, (std::vector<std::int64_t>{4, 5}));

    // Only the file count is reset, as it is the one total checked here. The call also shows that
    // an empty callback and a unit size of 0 are accepted.
    files = 0;
    ASSERT_TRUE(
        Current().ScanHourDirectories(minute1, minute1, bytes, files, 0, allocated, {}, data + "/00/"));
    EXPECT_EQ(files, 0);
    // A default-built time as the end of the range makes the scan fail.
    EXPECT_FALSE(Current().ScanHourDirectories(minute1, CTimeValue(), bytes, files, 0, allocated, {}, {}));
}

// The limit is signed: a limit before the epoch of the count reads back as it was written.
TEST_F(Vdb, TheAisLimitReadsBackAsWritten)
{
    CVdb& vdb = Current();
    // 42 serves as a marker: a read that fails has to leave the limit as it was, so 42 coming back
    // means nothing was stored.
    CTimeValue limit = CTimeValue::FromMilliseconds(int64_t(42));
    // Fails for want of a directory; after SetIdentity the same call fails because the folder has
    // no limit file yet.
    EXPECT_FALSE(vdb.ReadAisLimit(limit));
    vdb.SetIdentity(folder, folder, "Trial", "", false, "ID");
    EXPECT_FALSE(vdb.ReadAisLimit(limit));
    EXPECT_EQ(limit.Milliseconds(), 42);
    for (const int64_t ms : {int64_t(123), int64_t(-5), int64_t(63082368000000)}) {
        ASSERT_TRUE(vdb.WriteAisLimit(CTimeValue::FromMilliseconds(ms)));
        ASSERT_TRUE(vdb.ReadAisLimit(limit));
        EXPECT_EQ(limit.Milliseconds(), ms);
    }
    // The file holds one decimal number and a line end. Each write replaces the one before, so
    // only the last value of the loop is left.
    EXPECT_EQ(ReadFileBytes(folder + "/ais_limit.znr"), "63082368000000\r\n");
    const std::string path = folder + "/ais_limit.znr";
    // Leading blanks are skipped and text after the digits is ignored, so the second entry reads
    // as 77. An empty file, a bare line end and a leading letter hold no number and leave 42.
    const std::pair<std::string, int64_t> read[] = {
        {"123", 123}, {"  77 and more\n", 77}, {"\r\n", 42}, {"", 42}, {"x1", 42}};
    for (const auto& [text, ms] : read) {
        limit = CTimeValue::FromMilliseconds(int64_t(42));
        WriteFileBytes(path, text);
        // The expected value also gives the expected result: 42 stands for a failed read, so no
        // entry may use 42 as a real limit.
        EXPECT_EQ(vdb.ReadAisLimit(limit), ms != 42) << text;
        EXPECT_EQ(limit.Milliseconds(), ms) << text;
    }
}

// The program's decode hooks resolve an event's index name through the open VDB's dispatcher.
TEST_F(Vdb, AnIndexNameDecodesToTheNumberTheOpenVdbGivesIt)
{
    // Sends one event with an index name and index 0 through a queue and returns the index that
    // Resolve gave it. A null event yields -1, which neither caller expects. EXPECT is used
    // because ASSERT can't return from a lambda that has a value.
    const auto decoded = [] {
        CEventQueue queue;
        auto* event = new CEvent("raw");
        event->address = {100, 1, 0, 0};
        event->indexName = "Engine room";
        queue.AddTail(event);
        queue.Resolve();
        CEvent* finished = nullptr;
        EXPECT_TRUE(queue.RemoveHead(finished));
        // The event taken from the queue belongs to the caller, and the unique_ptr frees it once
        // its index has been read.
        const std::unique_ptr<CEvent> owned(finished);
        return finished ? finished->address.index : -1;
    };
    ASSERT_TRUE(OpenAt(folder));
    // The same number that Parts reports as engine:4 for the open fixture.
    EXPECT_EQ(decoded(), 4);
    root->GetVdb()->Close();
    // Closed, the dispatcher is empty: the name gets the first free number.
    EXPECT_EQ(decoded(), 1);
}

// The import's first step on a tree the recorder-file simulator wrote: the current VDB's dispatcher
// names its sources, and the VDB keeps the recording's identity.
TEST_F(Vdb, TheSimulatorsExportDescriptionNamesTheCurrentVdbsSources)
{
    const fs::path tree = MakeRecorderTree(root.environment.Path("medium"),
                                           {.minutes = 1, .timeStep = 1000, .everyKind = true});
    ASSERT_FALSE(tree.empty());
    // Neither SetIdentity nor Open comes first, so names, number and identifiers below can only
    // stem from this import.
    ASSERT_TRUE(root->GetDispatcher()->ImportRecorderExport((tree / "vdrexport.txt").string()));
    EXPECT_EQ(root->GetDispatcher()->GetMainName(1010), "Depth");
    EXPECT_EQ(root->GetDispatcher()->GetSubName(1010, 1), "Depth 1");
    EXPECT_EQ(root->GetDispatcher()->GetConfigNumber(), 3);
    EXPECT_EQ(Current().GetVesselIdentifier(), "1000001");
    // Only the length of the identifier is fixed here, not its text.
    EXPECT_EQ(Current().GetFileIdentifier().size(), 36U);
    // The number 3 has to arrive twice, in the dispatcher and in the VDB.
    EXPECT_EQ(Current().GetNumber(), 3);
    EXPECT_TRUE(root.ui.boxes.empty());
}

// A position with flag 1 reaches the open VDB's channels through the root's time controller.
TEST_F(Vdb, APositionCanReachTheChannelsAsAPosCommand)
{
    FakeChannelWindows windows;
    FakeTimeRuler ruler;
    // The controller keeps a plain pointer to this local, which is destroyed before the fixture's
    // root. That is why the last line of the test takes it out again.
    root.timeController.SetRuler(&ruler);
    ASSERT_TRUE(OpenAt(folder));
    ChannelPosition position = root->GetChannelsList()->GetHeadPosition();
    // GetNext returns the channel at the position and moves the position on. The fixture has one
    // channel, so this is the one that must receive the command.
    CChannel* channel = root->GetChannelsList()->GetNext(position);
    ASSERT_TRUE(channel && channel->ShowWindow(true));
    const CTimeValue at = root->GetTimeTable()->CopyEntry(1).begin;
    // Forgets what opening sent to the ruler, so that the list below holds just the two calls to
    // SetPosition.
    ruler.calls.clear();
    // With flag 0 the ruler moves but no channel is told; the same time with flag 1 below gives
    // exactly one delivery.
    root.timeController.SetPosition(at, 0);
    EXPECT_TRUE(windows.deliveries.empty());
    root.timeController.SetPosition(at, 1);
    ASSERT_EQ(windows.deliveries.size(), 1U);
    EXPECT_EQ(windows.deliveries[0].channel, channel);
    EXPECT_EQ(windows.deliveries[0].command, POS);
    EXPECT_EQ(windows.deliveries[0].time, at);
    EXPECT_EQ(ruler.calls, (std::vector<std::string>{"position:" + FakeTimeRuler::Ms(at) + ":2",
                                                     "position:" + FakeTimeRuler::Ms(at) + ":2"}));
    // Closing removes the channels, so even flag 1 finds no receiver and the number of deliveries
    // stays at one.
    root->GetVdb()->Close();
    root.timeController.SetPosition(at, 1);
    EXPECT_EQ(windows.deliveries.size(), 1U);
    root.timeController.SetRuler(nullptr);
}

// The playback clock comes from the factory the event-loading layer sets; the VDB owns it and readies
// it between the source mapping and the channel configuration.
TEST(VdbLoader, TheVdbReadiesItsPlaybackClock)
{
    const ExpectMessageBoxes expectBoxes;
    std::vector<std::pair<IZennorith*, IVdb*>> asked;
    // A plain pointer to the loader that the VDB will own. It lets the test steer the fake and is
    // valid while the root lives.
    FakeEventLoader* made = nullptr;
    SetEventLoaderFactory([&](IZennorith* owner, IVdb* vdb) -> std::unique_ptr<IEventLoader> {
        asked.emplace_back(owner, vdb);
        auto loader = std::make_unique<FakeEventLoader>();
        // Makes the first open stop at the queue step. The test sets it to true later to let the
        // second open through.
        loader->queuePrepared = false;
        made = loader.get();
        return loader;
    });
    TestRoot root;
    // The factory refers to locals of this test and is shared by all roots, so it is removed as
    // soon as this root has made its loader.
    SetEventLoaderFactory({});
    // The loader is asked for once, while the root is being built and before Init, with the root
    // and its current VDB as arguments.
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0], std::make_pair(static_cast<IZennorith*>(&*root), root->GetVdb()));
    EXPECT_EQ(root->GetEventLoader(), made);
    IVdb* temp = root->CreateTempVdb();
    EXPECT_EQ(temp->GetEventLoader(), nullptr);
    root->DeleteVdb(temp);

    root->Init();
    RegisterFixtureTypes(*root);
    const std::string folder = LayVdb(root.environment.Path("vdb"));
    root->GetVdb()->SetIdentity(folder, folder, "Trial", "", false, "ID");
    EXPECT_FALSE(root->GetVdb()->Open());
    // The order matters: Init comes before PrepareQueue, and nothing follows the failed step.
    EXPECT_EQ(made->Operations(), (std::vector<std::string>{"Init", "PrepareQueue"}));
    ASSERT_EQ(root.ui.boxes.size(), 1U);
    EXPECT_EQ(root.ui.boxes[0].text, "Error opening VDB");
    // The time index and the channels must be empty after the failure, whatever had been read by
    // then.
    EXPECT_EQ(root->GetTimeTable()->GetCount(), 0);
    EXPECT_EQ(root->GetChannelsList()->GetCount(), 0);

    // The same VDB and loader are used again, which shows that a failed open leaves nothing behind
    // that blocks the next.
    made->queuePrepared = true;
    ASSERT_TRUE(root->GetVdb()->Open());
    EXPECT_EQ(root->GetChannelsList()->GetCount(), 1);
    root->GetVdb()->Close();
}

} // namespace
