/*
 * Runs whole demo maker sessions on imported VDBs and reads the results back from disk: a folder
 * copy, an ISO image, a size estimate and range data fetched from recorder drives. The fixture
 * prepares the VDBs and the fixed folders, and MakeSession() then builds the session that each
 * test starts from. SetMedia() decides where a copy goes, so a test that needs another target
 * calls it again before writing. Message boxes go through world->ui: a test queues its answers
 * before a call and looks at the collected boxes after it.
 */
#include "app/builtin_modules.h"
#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "core/text_utils.h"
#include "demomaker/burner_kit_facade.h"
#include "demomaker/demomaker_dialog_data.h"
#include "demomaker/module_demo_maker.h"
#include "events/minute_directory.h"
#include "events/time_index_table.h"
#include "fake_burner_kit.h"
#include "iso_listing.h"
#include "platform/skipped_links.h"
#include "root/vdb_list_demo.h"
#include "support/expect_message_boxes.h"
#include "support/fake_clock.h"
#include "support/fake_storage.h"
#include "support/file_bytes.h"
#include "support/imported_recording.h"
#include "support/scripted_module_dialog.h"
#include "support/test_root.h"
#include "support/tree_listing.h"
#include "support/wait_until.h"

#include "demo_world.h"
#include "sample_vdbs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The bytes of the files below the folder, each rounded up to whole blocks of 2048.
std::uint64_t RoundedSize(const fs::path& folder)
{
    // With the error code passed in, a folder that can't be opened gives the end iterator, so its
    // total is 0 and nothing is thrown.
    std::uint64_t total = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file()) {
            // Adding 2047 before the integer division rounds up: 3000 bytes give 5047 / 2048 = 2
            // blocks, so 4096, while an empty file adds 0 and one of 2048 bytes stays 2048.
            total += (it->file_size() + 2047) / 2048 * 2048;
        }
    }
    return total;
}

// Reads the time index table stored in the folder and returns its keys in table order. A table
// that can't be read gives an empty list, so the comparison with the expected keys fails.
std::vector<std::uint32_t> KeysOf(const fs::path& folder)
{
    CTimeIndexTable table(nullptr, nullptr);
    std::vector<std::uint32_t> keys;
    if (table.Read(folder.string())) {
        for (int i = 0; i < table.GetCount(); ++i) {
            keys.push_back(table.CopyEntry(i).key);
        }
    }
    return keys;
}

// Two VDBs imported from copies of the sample, "Trial 1" (open) and "Trial-1", whose safe names collide,
// the program's modules and the demo maker, and the sandbox's folders for the demo maker.
class DemoCopy : public SampleVdbs
{
protected:
    DemoCopy() : SampleVdbs("Trial 1", "Trial-1") {}
    void SetUp() override
    {
        SampleVdbs::SetUp();
        // A fatal failure in the base only returns from the base's SetUp(), so it has to be asked
        // for here before root and its table are used.
        if (HasFatalFailure()) {
            return;
        }
        CTimeIndexTable* table = root->GetVdb()->GetTimeTable();
        // The tests index minutes[0] to minutes[2] without a check of their own, so anything but
        // three entries has to stop here.
        ASSERT_EQ(table->GetCount(), 3);
        for (int i = 0; i < 3; ++i) {
            minutes.push_back(table->CopyEntry(i));
        }
        // Files of stddata land inside the session's folder of the copy, those of stdroot beside
        // that folder. At 3000 bytes each file counts as two blocks, 4096 bytes, in the size
        // estimate.
        for (const auto& [folder, file] : {std::pair{"stddata", "readme.txt"},
                                           {"stddata/sub", "x.txt"},
                                           {"stdroot", "autorun.inf"},
                                           {"stdroot/tools", "y.txt"}}) {
            fs::create_directories(Path("conf/demomaker") / folder);
            WriteFileBytes(Path("conf/demomaker") / folder / file, std::string(3000, 's'));
        }
    }

    // The look-up is given the VDB's identifier, not its shown name, and is repeated at each call,
    // so no position is kept while the list changes.
    VdbPosition Row(const std::string& id) { return List().FindByName(id); }
    fs::path DataOf(const std::string& id) { return List().GetDataDirectory(Row(id)); }

    // The open VDB's configuration stored as "Saved" through its command, then a session with two
    // ranges of the first VDB and one of the second, the first VDB's current and stored configurations
    // and the second's current one.
    std::string MakeSession()
    {
        // The dialog has to be registered under the module's name and the dialog's id before the
        // command runs, as the command gets the configuration's name from its answer.
        save = std::make_unique<ScriptedModuleDialog<DemoMakerSaveConfigurationData>>(
            *root->GetModuleDialogs(), "DEMOMAKER", kDlgDemoMakerSaveConfiguration);
        save->Answer(IDOK, {"Saved"});
        module->OnCommand(CModuleDemoMaker::kSaveConfigurationCommand);
        // The first stored configuration is taken for the one just saved. Its uuid names a folder
        // and a row in the copy.
        const CConfigInfo* saved = module->GetFirstConfiguration();
        EXPECT_NE(saved, nullptr);
        // The session comes before the ranges, because AddRange() returns null when none is open.
        EXPECT_TRUE(module->NewSession("Demo"));
        EXPECT_TRUE(module->SetMedia('D', 3, Path("dest").string(), module->GetSessionTemp(), 0));
        // Minutes 0 and 2 go to the first VDB and minute 1 only to the second, so a copy that
        // ignores the range limits or mixes up the VDBs shows at once.
        module->AddRange(id1, Within(0, 1), Within(0, 30), 0, 0, DataOf(id1).string());
        module->AddRange(id1, Within(2, 1), Within(2, 30), 0, 0, DataOf(id1).string());
        module->AddRange(id2, Within(1, 1), Within(1, 30), 0, 0, DataOf(id2).string());
        module->AddVdbConfigurations(id1);
        module->AddVdbConfigurations(id2);
        // Without a saved configuration the caller gets an empty uuid; the expectation above has
        // then already failed the test.
        return saved ? saved->uuid : std::string();
    }
    // A time inside the minute, so that no range touches a neighbour: a minute ends where the next begins.
    CTimeValue Within(int minute, int second) const
    {
        // For a minute that begins at 60000 ms, second 30 gives 60000 + 30 * 1000 = 90000 ms.
        return CTimeValue::FromMilliseconds(minutes[std::size_t(minute)].begin.Milliseconds() +
                                            second * 1000);
    }
    // The session's folder name without a leading slash, so that it can be appended to a folder on
    // disk or to "/" for a path inside the image.
    std::string Top() const { return "Zennorith-" + module->GetSession()->uuid; }

    // Kept by the fixture so that the dialog outlives MakeSession(), which creates it.
    std::unique_ptr<ScriptedModuleDialog<DemoMakerSaveConfigurationData>> save;
    // Index entries of the open VDB in table order. They serve for the second VDB as well, since
    // both are imported from the same sample.
    std::vector<CTimeIndexEntry> minutes;
};

// The copy is checked in three ways: by its tree and index tables, by the exact bytes of its list,
// and by reading that list back into VDB rows.
TEST_F(DemoCopy, AFolderCopyHoldsTheRangesConfigurationsAndTheListOfItsVdbs)
{
    const std::string uuid = MakeSession();
    ASSERT_TRUE(module->WriteDemoToFolder());
    EXPECT_TRUE(world->ui.boxes.empty());
    const fs::path top = Path("dest") / Top();
    // Both names reduce to "Trial_1". The first VDB keeps that bare name and the second gets its
    // identifier appended.
    const std::string other = "Trial_1-" + id2;
    const std::set<std::string> tree = TreeOf(top);
    const auto has = [&](const std::string& path) { return tree.contains(path); };
    // TreeOf() lists a folder with a trailing slash, so these entries match folders and not files
    // of the same name.
    for (const std::string& folder :
         {std::string("demo-data/Trial_1/"), "demo-data/" + other + "/",
          std::string("demo-imported/Trial_1/"), "demo-imported/Trial_1-" + uuid + "/",
          "demo-imported/" + other + "/", std::string("sub/")}) {
        EXPECT_TRUE(has(folder)) << folder;
    }
    EXPECT_TRUE(has("readme.txt"));
    EXPECT_TRUE(has("sub/x.txt"));
    // The stdroot files lie directly in the destination, not in the session's folder. Each count()
    // is 0 or 1, so only both files together give 2.
    EXPECT_EQ(TreeOf(Path("dest")).count("autorun.inf") + TreeOf(Path("dest")).count("tools/y.txt"), 2u);
    // A minute counts as copied when the folder derived from its key holds vdrevent.log.
    const auto minute = [&](const std::string& folder, int index) {
        return has("demo-data/" + folder + "/" + MinuteDirectoryPath(minutes[std::size_t(index)].key) +
                   "vdrevent.log");
    };
    EXPECT_TRUE(minute("Trial_1", 0));
    EXPECT_FALSE(minute("Trial_1", 1));
    EXPECT_TRUE(minute("Trial_1", 2));
    EXPECT_FALSE(minute(other, 0));
    EXPECT_TRUE(minute(other, 1));
    // The copied index tables are cut to the copied minutes. The saved configuration belongs to
    // the first VDB, so its table lists the same two keys.
    const std::vector<std::uint32_t> firstAndLast = {minutes[0].key, minutes[2].key};
    EXPECT_EQ(KeysOf(top / "demo-imported/Trial_1"), firstAndLast);
    EXPECT_EQ(KeysOf(top / ("demo-imported/Trial_1-" + uuid)), firstAndLast);
    EXPECT_EQ(KeysOf(top / "demo-imported" / other), std::vector<std::uint32_t>{minutes[1].key});
    // The saved configuration's row shares the data folder of its VDB but has its own folder under
    // demo-imported, and carries the configuration's uuid where the other rows have the VDB's
    // identifier.
    EXPECT_EQ(ReadFileBytes(top / "demodb.lst"),
              "\"Trial 1\",\"/demo-imported/Trial_1\",\"/demo-data/Trial_1\",\"USER\",\"\",\"" + id1 +
                  "\"\r\n"
                  "\"Trial 1 (Saved)\",\"/demo-imported/Trial_1-" +
                  uuid + "\",\"/demo-data/Trial_1\",\"USER\",\"\",\"" + uuid +
                  "\"\r\n"
                  "\"Trial-1\",\"/demo-imported/" +
                  other + "\",\"/demo-data/" + other + "\",\"USER\",\"\",\"" + id2 + "\"\r\n");

    // The program that plays the copy finds its VDBs below the copy's root.
    root->SetConfigDirectory(top.string());
    CVDBListDemo demo(root);
    ASSERT_TRUE(demo.Read());
    // The sandbox's own directory is put back as soon as the list is read; the rows keep the paths
    // they got below the copy's root.
    root->SetConfigDirectory(Path("conf").string());
    std::vector<std::string> rows;
    for (VdbPosition p = demo.GetHeadPosition(); p; demo.GetNext(p)) {
        rows.push_back(p->name + "|" + p->directory + "|" + p->dataDirectory + "|" + p->identifier);
    }
    const std::string imported = (top / "demo-imported").string();
    const std::string data = (top / "demo-data").string();
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Trial 1|" + imported + "/Trial_1|" + data + "/Trial_1|" + id1,
                        "Trial 1 (Saved)|" + imported + "/Trial_1-" + uuid + "|" + data + "/Trial_1|" + uuid,
                        "Trial-1|" + imported + "/" + other + "|" + data + "/" + other + "|" + id2}));
}

// The folder copy serves as the reference: the same session is written to a folder first and then
// to an image, and both trees are compared.
TEST_F(DemoCopy, TheImageHoldsTheSameTreeAndBurnsToAFile)
{
    MakeSession();
    ASSERT_TRUE(module->WriteDemoToFolder());
    // Listed from the destination and not from the session's folder, so that the stdroot files,
    // which belong at the root of the image, are part of the comparison.
    const std::set<std::string> folderTree = TreeOf(Path("dest"));
    const std::string work = module->GetSessionTemp();
    // From here the path means a place inside the image. The session and its uuid stay the same,
    // so Top() still names the same folder.
    ASSERT_TRUE(module->SetMedia('0', 5, "/" + Top(), work, 0));
    const fs::path disc = Path("disc.iso");
    // The "stdio:" prefix makes a plain file the burner device, so the burnt image can be read
    // back.
    const auto kit = MakeBurnerKit({"stdio:" + disc.string()});
    ASSERT_TRUE(module->BuildDemoTree(*kit));
    EXPECT_TRUE(world->ui.boxes.empty());

    ASSERT_TRUE(kit->LayOut());
    ASSERT_TRUE(kit->OpenDevice(0));
    // The callback adds 1 for success and 100 for a failure, so a value of 1 proves a single call
    // that reported success; two successes would give 2.
    std::atomic<int> calls{0};
    ASSERT_TRUE(kit->Burn([&](int failure, void*) { calls += failure == 0 ? 1 : 100; }, nullptr));
    // Both conditions are needed: the callback alone doesn't tell that the kit has finished, and
    // the image file is read right after this.
    ASSERT_TRUE(WaitUntil([&] { return calls != 0 && kit->GetState() == BurnerKitFacade::kIdle; }));
    ASSERT_EQ(calls, 1);

    const IsoListing listing = ReadIsoListing(disc);
    ASSERT_TRUE(listing.read);
    EXPECT_TRUE(listing.joliet);
    EXPECT_EQ(listing.volumeId, "ZENNORITH.DEMO");
    std::set<std::string> expected = folderTree;
    // The image holds just one file more than the folder copy.
    expected.insert(Top() + "/session.info");
    EXPECT_EQ(listing.tree, expected);
    // Three sizes have to agree: the block count read from the image, the kit's own count, and the
    // file's length at 2048 bytes a block.
    EXPECT_EQ(listing.blocks, kit->ImageBlocks());
    EXPECT_EQ(fs::file_size(disc), std::uintmax_t(listing.blocks) * 2048);
    // The divisor 500.0 keeps the division in floating point: 1250 blocks would give 2.5, followed
    // by a semicolon and the session's name.
    EXPECT_EQ(ReadFileBytes(fs::path(work) / "session.info"), FixedText(listing.blocks / 500.0, 6) + ";Demo");
}

// One refused file makes the result false and is named in a box, but the rest of the tree is still
// added.
TEST_F(DemoCopy, AnImageThatMissesAFileSaysSo)
{
    MakeSession();
    ASSERT_TRUE(module->SetMedia('0', 5, "/" + Top(), module->GetSessionTemp(), 0));
    FakeBurnerKit kit;
    // The refusal goes by the source file in the work folder, not by the path the file would get
    // in the image.
    kit.refused.insert(module->GetSessionTemp() + "/demodb.lst");
    {
        ExpectMessageBoxes expected;
        EXPECT_FALSE(module->BuildDemoTree(kit));
    }
    ASSERT_EQ(world->ui.boxes.size(), 1u);
    EXPECT_EQ(world->ui.boxes[0].text,
              "The demonstration copy is not complete: \"demodb.lst\" could not be copied.");
    EXPECT_EQ(kit.label, "ZENNORITH.DEMO");
    const std::string top = "/" + Top() + "/";
    for (const std::string& path :
         {top + "demo-data/Trial_1/", top + "demo-imported/Trial_1/", top + "readme.txt",
          top + "session.info", std::string("/autorun.inf"), std::string("/tools/y.txt")}) {
        EXPECT_TRUE(kit.image.contains(path)) << path;
    }
    EXPECT_FALSE(kit.image.contains(top + "demodb.lst"));
    // The file states the size of an image that contains the file itself, so a single layout can't
    // settle the number.
    EXPECT_GE(kit.layOuts, 2) << "session.info is laid out with the image it names";
    EXPECT_EQ(ReadFileBytes(module->GetSessionTemp() + "/session.info"),
              FixedText(kit.ImageBlocks() / 500.0, 6) + ";Demo");
}

// SetMedia() accepts a folder that doesn't exist; the copy itself then fails with one box and
// doesn't create it.
TEST_F(DemoCopy, AFolderCopyGoesOnlyIntoAFolderThatIsThere)
{
    MakeSession();
    ASSERT_TRUE(module->SetMedia('E', 2, Path("nowhere").string(), module->GetSessionTemp(), 0));
    {
        ExpectMessageBoxes expected;
        EXPECT_FALSE(module->WriteDemoToFolder());
    }
    EXPECT_EQ(world->ui.boxes.size(), 1u);
    EXPECT_FALSE(fs::exists(Path("nowhere")));
}

// A symbolic link that lies already where the folder copy writes is not followed: the copy fails naming
// it, and what it points to, a folder of its own or a VDB's folder in the store, stays byte for byte.
TEST_F(DemoCopy, AFolderCopyWritesNothingThroughALinkWhereItWrites)
{
    MakeSession();
    const fs::path dest = Path("dest");
    const fs::path kept = Path("kept");
    fs::create_directories(kept / "sub");
    WriteFileBytes(kept / "list.txt", "kept list");
    WriteFileBytes(kept / "sub/readme.txt", "kept readme");
    // A VDB's real folder as a link target: a write through the link would change the store
    // itself.
    const fs::path vdbFolder = List().GetDirectory(Row(id2));
    struct Case
    {
        std::string link;
        fs::path target;
    };
    // The links stand at each kind of place the copy writes to: its main folders, a folder inside
    // one of them, a single file, the session's folder itself, and a stdroot folder beside it.
    const Case cases[] = {
        {Top() + "/demo-imported", kept},
        {Top() + "/demo-imported", vdbFolder},
        {Top() + "/demo-data", kept},
        {Top() + "/demo-data/Trial_1", kept},
        {Top() + "/sub", kept / "sub"},
        {Top() + "/demodb.lst", kept / "list.txt"},
        {Top(), kept},
        {"tools", kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link + " -> " + c.target.string());
        // Each case starts from an empty destination. Only the link's parents are made as real
        // folders: demo-data for the link "demo-data/Trial_1", but just the destination for
        // "tools".
        fs::remove_all(dest);
        const fs::path link = dest / c.link;
        fs::create_directories(link.parent_path());
        fs::create_symlink(c.target, link);
        // Both listings are taken after the link is in place, so any difference later comes from
        // the copy.
        const TreeListing keptBefore = ListTree(kept);
        const TreeListing storeBefore = ListTree(root->GetDbStoreDirectory());
        world->ui.boxes.clear();
        {
            ExpectMessageBoxes expected;
            EXPECT_FALSE(module->WriteDemoToFolder());
        }
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : world->ui.boxes) {
            texts.push_back(box.text);
        }
        // Comparing the whole list also fails on a second box, so a refused link has to be
        // reported once and by its full path.
        EXPECT_EQ(texts,
                  std::vector<std::string>{"The demonstration copy is not complete: \"" + link.string() +
                                           "\" could not be copied.\n" + CSkippedLinks::RefusedText(link)});
        EXPECT_EQ(TreeChanges(keptBefore, ListTree(kept)), "");
        EXPECT_EQ(ReadFileBytes(kept / "list.txt"), "kept list");
        EXPECT_EQ(TreeChanges(storeBefore, ListTree(root->GetDbStoreDirectory())), "");
        // symlink_status() looks at the link and not at its target, so a copy that replaced the
        // link with a real folder or file would fail here.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    }
}

// Works out the expected size again from the files on disk, in whole blocks, and compares it in
// the estimate's coarser unit.
TEST_F(DemoCopy, TheSizeEstimateCountsRangesConfigurationsAndTheFixedFolders)
{
    MakeSession();
    ASSERT_TRUE(module->ComputeDemoSize());
    std::uint64_t expected =
        RoundedSize(Path("conf/demomaker/stddata")) + RoundedSize(Path("conf/demomaker/stdroot"));
    // Each range adds the other contents of its data folder again, so those of the first VDB,
    // which has two ranges, count twice.
    for (const CRangeInfo* range = module->GetFirstRange(); range; range = module->GetNextRange(range)) {
        const fs::path data = range->path;
        for (const CTimeIndexEntry& minute : minutes) {
            // MakeSession() starts its ranges one second after the minute begins, so this offset
            // finds the minute. It works only for ranges that stay within a single minute.
            if (minute.begin.Milliseconds() + 1000 == range->from.Milliseconds()) {
                expected += RoundedSize(data / MinuteDirectoryPath(minute.key));
            }
        }
        for (const auto& entry : fs::directory_iterator(data)) {
            const std::string name = entry.path().filename().string();
            // Names of exactly two digits are skipped, as the range's minute folder was already
            // added above: "07" is left out, while "007" or "a7" counts.
            if (!(name.size() == 2 && std::isdigit(name[0]) && std::isdigit(name[1]))) {
                expected += entry.is_directory() ? RoundedSize(entry.path())
                                                 : (entry.file_size() + 2047) / 2048 * 2048;
            }
        }
    }
    // The configurations' folders lie in the session's work folder, which is why this runs after
    // ComputeDemoSize().
    for (const auto& entry : fs::directory_iterator(module->GetSessionTemp())) {
        if (entry.path().filename().string().starts_with("DM-CONFIG-")) {
            expected += RoundedSize(entry.path());
        }
    }
    // The estimate is in tenths of a MiB, 1048576 / 10 = 104857.6 bytes, with the fraction cut
    // off: 250000 bytes give 2.38 and so 2.
    EXPECT_EQ(module->GetSizeEstimate(), int(double(expected) / 104857.6));
    // Two zeros would also pass the comparison above, so the sample has to reach at least one
    // unit.
    EXPECT_GT(module->GetSizeEstimate(), 0);
}

TEST_F(DemoCopy, RecorderDataIsEnsuredOrAskedFor)
{
    MakeSession();
    const CRangeInfo& onFixedDisk = *module->GetFirstRange();
    EXPECT_TRUE(module->EnsureRangeData(onFixedDisk)) << "its folder is there";
    const std::string work = module->GetSessionTemp();
    // The path lies in the work folder, so data from a removable drive can be copied there. The
    // reference is still used after the next AddRange(), which therefore must not move existing
    // ranges.
    const CRangeInfo& copied =
        *module->AddRange(id2, minutes[1].begin, minutes[1].end, 0, 0, work + "/Trial_1_2");
    const CRangeInfo& outside =
        *module->AddRange(id2, minutes[1].begin, minutes[1].end, 0, 0, Path("out").string());
    const fs::path data2 = DataOf(id2);
    struct Case
    {
        const char* what;
        DriveKind kind;
        // Tells whether the second VDB's own data folder is in place, not the folder that the
        // range names.
        bool present;
        const CRangeInfo* range;
        std::vector<int> answers;
        bool ensured;
        std::size_t boxes;
    };
    // On a fixed drive the user may go on with OK or stop with Cancel. On a removable one Retry
    // looks again, hence two boxes before Ignore goes on, and the range's folder has to lie in the
    // work folder. The last case makes the copy that is checked after the loop.
    const Case cases[] = {
        {"fixed, there", DriveKind::Fixed, true, &outside, {}, true, 0},
        {"fixed, missing, OK", DriveKind::Fixed, false, &copied, {IDOK}, true, 1},
        {"fixed, missing, Cancel", DriveKind::Fixed, false, &copied, {IDCANCEL}, false, 1},
        {"removable, missing, Abort", DriveKind::Removable, false, &copied, {IDABORT}, false, 1},
        {"removable, missing, Retry, Ignore",
         DriveKind::Removable,
         false,
         &copied,
         {IDRETRY, IDIGNORE},
         true,
         2},
        {"removable, there, not in the work folder", DriveKind::Removable, true, &outside, {}, false, 1},
        {"removable, there", DriveKind::Removable, true, &copied, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storage.otherKind = c.kind;
        if (!c.present) {
            fs::rename(data2, Path("away"));
        }
        world->ui.boxes.clear();
        world->ui.calls.clear();
        world->ui.answers.assign(c.answers.begin(), c.answers.end());
        {
            ExpectMessageBoxes expected;
            EXPECT_EQ(module->EnsureRangeData(*c.range), c.ensured);
        }
        if (!c.present) {
            // The folder goes back before the next ASSERT, which could otherwise leave the test
            // with the data still moved away.
            fs::rename(Path("away"), data2);
        }
        ASSERT_EQ(world->ui.boxes.size(), c.boxes);
        // After Retry only the first box's text is compared; the second is just counted.
        if (c.boxes > 0 && !c.present) {
            const std::string& text = world->ui.boxes[0].text;
            EXPECT_EQ(
                text,
                c.kind == DriveKind::Fixed
                    ? std::string("Can't find data")
                    : "Unable to find directory \"" + data2.string() +
                          "\".\nEnsure that removable media containing database\n\"Trial-1\" is "
                          "present.\nPress \"Retry\" button to try again\nor \"Abort\" button to cancel "
                          "burning\n");
        }
    }
    EXPECT_TRUE(
        fs::exists(fs::path(work) / "Trial_1_2" / MinuteDirectoryPath(minutes[1].key) / "vdrevent.log"));
    // Minute 0 lies outside the range and must not be copied. Minute 2 isn't checked, since the
    // range ends exactly where that minute begins.
    EXPECT_FALSE(fs::exists(fs::path(work) / "Trial_1_2" / MinuteDirectoryPath(minutes[0].key)));
    EXPECT_NE(std::find_if(world->ui.calls.begin(), world->ui.calls.end(),
                           [](const std::string& call) {
                               return call.starts_with("progress:0..") &&
                                      call.ends_with(":Copying files:Please wait");
                           }),
              world->ui.calls.end());
    EXPECT_FALSE(fs::exists(Path("out")));

    // The whole session stops at its first range that cannot be ensured.
    storage.otherKind = DriveKind::Fixed;
    fs::rename(data2, Path("away"));
    world->ui.boxes.clear();
    // The first VDB's two ranges pass, and the third range is the first to miss its folder. Cancel
    // stops there, so later ranges of the same VDB bring no second box.
    world->ui.answers = {IDCANCEL};
    {
        ExpectMessageBoxes expected;
        EXPECT_FALSE(module->EnsureSessionData());
    }
    fs::rename(Path("away"), data2);
    EXPECT_EQ(world->ui.boxes.size(), 1u);
}

} // namespace
