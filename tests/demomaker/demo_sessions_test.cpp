/*
 * Takes the demo maker's sessions through their life without recorded data: creating, storing,
 * opening, copying, closing and removing them, with their ranges, configuration entries and work
 * folders. The DemoSessions fixture fills a sandbox with two VDBs and three configurations and
 * notes its tree, and TearDown() compares that tree again, so each of its tests also checks that
 * files outside the module's folders stayed. StoreDemo() supplies the stored session that several
 * tests open or copy. The last test uses a root of its own to check the program's module list.
 */
#include "app/builtin_modules.h"
#include "core/cmd_ui.h"
#include "core/module_dialogs.h"
#include "demo_world.h"
#include "demomaker/burner_kit_facade.h"
#include "demomaker/demo_paths.h"
#include "demomaker/demomaker_dialog_data.h"
#include "support/file_bytes.h"
#include "support/scripted_module_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// These are identifiers, not shown names; ranges and configurations refer to their VDB by them.
const std::string kVdb1 = "VDB-1";
const std::string kVdb2 = "VDB-2";

class DemoSessions : public testing::Test
{
protected:
    void SetUp() override
    {
        world.SetRows({{"Trial 1", kVdb1}, {"Trial 2", kVdb2}});
        // Two configurations belong to the first VDB and one to the second. With a current
        // configuration for each VDB, a full session has 3 + 2 = 5 entries, which the counts below
        // rely on.
        world.LoadConfigurations({{TestGuid(1), "first", kVdb1, 100},
                                  {TestGuid(2), "", kVdb2, 200},
                                  {TestGuid(3), "third", kVdb1, 300}});
        // Named like a work folder but outside the temporary folder, so sweeping work folders must
        // leave it alone.
        fs::create_directories(world.Path("user/DM-SESSION-" + TestGuid(90)));
        WriteFileBytes(world.Path("user/keep.txt"), "mine");
        // Taken last, so that the comparison in TearDown() covers everything made above.
        before = TreeOfSandbox();
    }
    // Everything outside the temporary folder and the demo maker's own, where the module may write.
    std::set<std::string> TreeOfSandbox() const
    {
        std::set<std::string> tree;
        for (const std::string& path : TreeOf(world.Path())) {
            // The first two prefixes end in a slash and so match a folder and what is below it;
            // "profile" has none and also drops other names that begin that way.
            if (!path.starts_with("temp/") && !path.starts_with("conf/demomaker/") &&
                !path.starts_with("profile")) {
                tree.insert(path);
            }
        }
        return tree;
    }
    // Runs even when an ASSERT ended the test early, so the comparison isn't skipped.
    void TearDown() override { EXPECT_EQ(TreeOfSandbox(), before) << "something outside was touched"; }

    CModuleDemoMaker& M() { return world.Module(); }
    // The path a session's work folder gets by default; the tests compare the module's own value
    // with it.
    fs::path Work(const std::string& uuid) const { return world.Temp() / ("DM-SESSION-" + uuid); }
    std::vector<std::string> EntryNames()
    {
        std::vector<std::string> names;
        for (const CConfigInfo* c = M().GetFirstSessionConfiguration(); c;
             c = M().GetNextSessionConfiguration(c)) {
            // The current configuration's entry has no uuid and is listed by its name, as in
            // "VDB-1:Current config", while a stored one is listed by its uuid.
            names.push_back(c->db + ":" + (c->uuid.empty() ? c->name : c->uuid));
        }
        return names;
    }
    // Walks from the first stored session and gives null when there are too few. Tests call it
    // again after a store, since that can replace the record.
    const CDiskSession* Stored(int index)
    {
        const CDiskSession* s = M().GetFirstSession();
        for (int i = 0; s && i < index; ++i) {
            s = M().GetNextSession(s);
        }
        return s;
    }
    // A stored session "Demo" with two ranges of the first VDB, one of the second, and entries.
    std::string StoreDemo()
    {
        EXPECT_TRUE(M().NewSession("Demo"));
        // Copied before the session is stored, because StoreSession() leaves no session open to
        // ask.
        const std::string uuid = M().GetSession()->uuid;
        const std::string work = M().GetSessionTemp();
        // The first VDB's ranges lie in the work folder and the second's elsewhere, so
        // CopySession() can be seen to change only paths of the first sort.
        M().AddRange(kVdb1, CTimeValue::FromMilliseconds(int64_t(1)),
                     CTimeValue::FromMilliseconds(int64_t(2)), 10, 1, work + "/Trial_1");
        M().AddRange(kVdb1, CTimeValue::FromMilliseconds(int64_t(3)),
                     CTimeValue::FromMilliseconds(int64_t(4)), 20, 2, work + "/Trial_1");
        M().AddRange(kVdb2, CTimeValue::FromMilliseconds(int64_t(5)),
                     CTimeValue::FromMilliseconds(int64_t(6)), 30, 3, "/data/elsewhere");
        M().AddVdbConfigurations(kVdb1);
        M().AddVdbConfigurations(kVdb2);
        // The file in the work folder shows later whether a step kept the folder's contents or
        // cleared them.
        fs::create_directories(work);
        WriteFileBytes(fs::path(work) / "data.bin", "range data");
        EXPECT_TRUE(M().StoreSession("Demo"));
        return uuid;
    }

    DemoWorld world;
    std::set<std::string> before;
};

TEST_F(DemoSessions, ANewSessionHasItsDefaultsAndClosingDeletesOnlyItsOwnWorkFolder)
{
    ASSERT_TRUE(M().NewSession("Fresh"));
    const CDiskSession& session = *M().GetSession();
    EXPECT_EQ(session.name, "Fresh");
    EXPECT_TRUE(IsGuidText(session.uuid));
    EXPECT_EQ(session.path, "/Zennorith-" + session.uuid);
    EXPECT_EQ(session.temp, Work(session.uuid).string());
    EXPECT_EQ(session.time, DemoWorld::kNow);
    EXPECT_FALSE(session.stored);
    // The index is -1 until SetMedia() passes one.
    EXPECT_EQ(M().GetMediaTypeIndex(), -1);
    // Selected so that the check below sees CloseSession() clear it, unlike DiscardSession()
    // further down.
    M().SetSelectedVdb(kVdb1);
    const fs::path work = session.temp;
    fs::create_directories(work / "sub");
    EXPECT_TRUE(M().CloseSession());
    EXPECT_FALSE(fs::exists(work));
    EXPECT_EQ(M().GetSelectedVdb(), "");

    // A work folder the user picked is never deleted, nor one of another name.
    for (const std::string& picked :
         {world.Path("user").string(), world.Path("user/DM-SESSION-x").string()}) {
        ASSERT_TRUE(M().NewSession("Picked"));
        // Backslashes become slashes and a trailing separator is dropped, in the path and in the
        // work folder alike.
        ASSERT_TRUE(M().SetMedia('3', 5, "\\Zennorith-x\\", picked + "/", 2));
        EXPECT_EQ(M().GetSessionPath(), "/Zennorith-x");
        EXPECT_EQ(M().GetSessionTemp(), picked);
        EXPECT_EQ(M().GetMediaTypeIndex(), 2);
        EXPECT_EQ(M().GetMediaKind(), 5);
        EXPECT_TRUE(M().CloseSession());
    }
    // The "user" folder was itself the work folder of a closed session, so this file would be gone
    // if closing deleted whatever folder was set.
    EXPECT_EQ(ReadFileBytes(world.Path("user/keep.txt")), "mine");

    // Discarding keeps the selected VDB and answers false without a session.
    ASSERT_TRUE(M().NewSession("Discarded"));
    M().SetSelectedVdb(kVdb2);
    fs::create_directories(M().GetSessionTemp());
    const fs::path discarded = M().GetSessionTemp();
    EXPECT_TRUE(M().DiscardSession());
    EXPECT_FALSE(fs::exists(discarded));
    EXPECT_EQ(M().GetSelectedVdb(), kVdb2);
    EXPECT_FALSE(M().DiscardSession());
    // Neither text is a uuid, so both are refused: an empty one names no session, and one with
    // ".." could lead out of the folder.
    EXPECT_FALSE(M().DeleteSessionFolder(""));
    EXPECT_FALSE(M().DeleteSessionFolder("../temp"));
}

TEST_F(DemoSessions, OpeningSweepsTheWorkFoldersAndStoringKeepsTheOneItShares)
{
    const std::string uuid = StoreDemo();
    const CDiskSession* stored = Stored(0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->name, "Demo");
    EXPECT_TRUE(fs::exists(Work(uuid) / "data.bin")) << "storing keeps the work folder";
    // One work folder of another session and one folder with an unrelated name: the sweep has to
    // take the first and leave the second.
    fs::create_directories(Work(TestGuid(77)) / "old");
    fs::create_directories(world.Temp() / "other");
    // A link of that name is removed, not what it points to.
    fs::create_directory_symlink(world.Path("user"), world.Temp() / ("DM-SESSION-" + TestGuid(78)));

    ASSERT_TRUE(M().OpenSession(stored));
    EXPECT_TRUE(M().GetSession()->stored);
    EXPECT_EQ(M().GetSession()->uuid, uuid);
    EXPECT_EQ(M().GetRangeCount(), 3);
    // data.bin is gone as well: opening keeps the session's own work folder but leaves it empty,
    // so range data has to be fetched again.
    EXPECT_EQ(TreeOf(world.Temp()), (std::set<std::string>{"DM-SESSION-" + uuid + "/", "other/"}));
    EXPECT_EQ(ReadFileBytes(world.Path("user/keep.txt")), "mine");

    // Written after the sweep, so it can only be lost by storing the session again.
    WriteFileBytes(Work(uuid) / "copied.bin", "new range data");
    // The name passed here has no effect, because a session opened from the store keeps its own,
    // as the check for "Demo" shows.
    ASSERT_TRUE(M().StoreSession("unused"));
    EXPECT_FALSE(M().HasSession());
    ASSERT_NE(Stored(0), nullptr);
    EXPECT_EQ(Stored(1), nullptr) << "the stored record was replaced";
    EXPECT_EQ(Stored(0)->name, "Demo");
    EXPECT_EQ(ReadFileBytes(Work(uuid) / "copied.bin"), "new range data");

    // An opened session keeps its work folder when it is closed; a stored one loses it when removed.
    ASSERT_TRUE(M().OpenSession(Stored(0)));
    EXPECT_TRUE(M().CloseSession());
    EXPECT_TRUE(fs::exists(Work(uuid)));
    EXPECT_FALSE(M().OpenSession(nullptr));
    EXPECT_TRUE(M().HasSession()) << "a new session stays, as it was opened before the look-up";
    EXPECT_TRUE(M().RemoveStoredSession(uuid));
    EXPECT_FALSE(fs::exists(Work(uuid)));
    EXPECT_EQ(M().GetFirstSession(), nullptr);
    // The record went with the first call, so the same uuid now gives false.
    EXPECT_FALSE(M().RemoveStoredSession(uuid));
}

TEST_F(DemoSessions, CopyingGivesANewSessionWithTheRangesOnItsOwnUuid)
{
    const std::string uuid = StoreDemo();
    // An empty name gives "Copy of" and the old name. The second pass copies while the first copy
    // is still open, so it also covers replacing an open session.
    for (const std::string& name : {std::string(), std::string("Named")}) {
        ASSERT_TRUE(M().CopySession(Stored(0), name));
        const CDiskSession& copy = *M().GetSession();
        EXPECT_EQ(copy.name, name.empty() ? "Copy of Demo" : name);
        EXPECT_NE(copy.uuid, uuid);
        EXPECT_TRUE(IsGuidText(copy.uuid));
        EXPECT_FALSE(copy.stored);
        EXPECT_EQ(copy.temp, Work(copy.uuid).string());
        ASSERT_EQ(copy.ranges.size(), 3u);
        // A path below the old work folder moves to the copy's folder, so "DM-SESSION-<old
        // uuid>/Trial_1" becomes "DM-SESSION-<new uuid>/Trial_1"; a path elsewhere stays as it is.
        EXPECT_EQ(copy.ranges.front().path, Work(copy.uuid).string() + "/Trial_1");
        EXPECT_EQ(copy.ranges.back().path, "/data/elsewhere");
        EXPECT_EQ(copy.configurations.size(), 5u);
        // Only the copy's own empty folder is left: data.bin isn't carried over, and the work
        // folder of the original or of the earlier copy is swept.
        EXPECT_EQ(TreeOf(world.Temp()), (std::set<std::string>{"DM-SESSION-" + copy.uuid + "/"}));
    }
    EXPECT_FALSE(M().CopySession(nullptr, "x"));
}

// A VDB's entries last as long as the session holds a range of that VDB; deleting its last range
// takes them along.
TEST_F(DemoSessions, RangesTakeTheirVdbsEntriesWithTheLastOfThem)
{
    EXPECT_EQ(M().AddRange(kVdb1, {}, {}, 0, 0, {}), nullptr) << "no session";
    EXPECT_FALSE(M().DropMissingRanges());
    ASSERT_TRUE(M().NewSession("Demo"));
    // A relative path is kept as an empty one. The returned pointers go on naming their ranges
    // while more are added, and are used below to delete them.
    const CRangeInfo* first = M().AddRange(kVdb1, {}, {}, 1, 1, "relative");
    const CRangeInfo* second = M().AddRange(kVdb1, {}, {}, 2, 2, {});
    M().AddRange(kVdb2, {}, {}, 3, 3, {});
    EXPECT_EQ(first->path, "");
    EXPECT_EQ(M().GetFirstRange(), first);
    EXPECT_EQ(M().GetNextRange(first), second);
    M().AddVdbConfigurations(kVdb1);
    M().AddVdbConfigurations(kVdb2);
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{kVdb1 + ":Current config", kVdb1 + ":" + TestGuid(1),
                                                      kVdb1 + ":" + TestGuid(3), kVdb2 + ":Current config",
                                                      kVdb2 + ":" + TestGuid(2)}));
    EXPECT_TRUE(M().HasAllConfigurations());
    EXPECT_EQ(M().CountSessionConfigurationsOfVdb(kVdb1), 3);
    // This counts stored configurations only, so it is one less than the session's entries, which
    // include the current configuration.
    EXPECT_EQ(M().CountConfigurationsOfVdb(kVdb1), 2);
    EXPECT_TRUE(M().DeleteRange(first));
    EXPECT_EQ(M().CountRangesOfVdb(kVdb1), 1);
    EXPECT_EQ(M().CountSessionConfigurationsOfVdb(kVdb1), 3) << "one of two ranges keeps the entries";
    EXPECT_TRUE(M().DeleteRange(second));
    EXPECT_EQ(M().CountRangesOfVdb(kVdb1), 0);
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{kVdb2 + ":Current config", kVdb2 + ":" + TestGuid(2)}));
    // Completeness is judged by the VDBs that still have ranges, so losing the first VDB's entries
    // with its ranges leaves the session complete.
    EXPECT_TRUE(M().HasAllConfigurations());

    M().ClearSessionConfigurations();
    EXPECT_FALSE(M().HasAllConfigurations());
    // A uuid without a stored configuration adds nothing.
    M().AddConfigurationByUuid(TestGuid(99));
    EXPECT_EQ(M().GetSessionConfigurationCount(), 0);
    M().AddConfigurationByUuid(TestGuid(2));
    // Rebuilding goes by the ranges: the second VDB's current configuration is added, and the
    // entry already there isn't doubled.
    M().RebuildSessionConfigurations();
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{kVdb2 + ":Current config", kVdb2 + ":" + TestGuid(2)}));
    // The first entry is the current configuration, so a session without it counts as incomplete
    // too.
    EXPECT_TRUE(M().RemoveSessionConfigurationAt(M().GetFirstSessionConfiguration()));
    EXPECT_FALSE(M().HasAllConfigurations());

    M().AddRange("VDB-gone", {}, {}, 0, 0, {});
    // False tells that ranges were dropped. The second call finds none to drop and answers true,
    // leaving the one range of the second VDB.
    EXPECT_FALSE(M().DropMissingRanges());
    EXPECT_TRUE(M().DropMissingRanges());
    EXPECT_EQ(M().GetRangeCount(), 1);
}

TEST_F(DemoSessions, AfterAVdbIsDeletedNothingRefersToIt)
{
    StoreDemo();
    ASSERT_TRUE(M().OpenSession(Stored(0)));
    // The first VDB disappears from the list here; the module's records still name it until
    // OnVdbDeleted() compares them with the rows.
    world.SetRows({{"Trial 2", kVdb2}});
    EXPECT_TRUE(M().OnVdbDeleted());
    std::vector<std::string> configurations;
    for (const CConfigInfo* c = M().GetFirstConfiguration(); c; c = M().GetNextConfiguration(c)) {
        configurations.push_back(c->uuid);
    }
    EXPECT_EQ(configurations, std::vector<std::string>{TestGuid(2)});
    EXPECT_TRUE(fs::exists(world.Conf() / "demomaker" / TestGuid(1))) << "its folder stays";
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{kVdb2 + ":Current config", kVdb2 + ":" + TestGuid(2)}));
    EXPECT_EQ(M().GetRangeCount(), 1);
    // The stored record is cleaned along with the open session: three ranges become one and five
    // entries become two.
    EXPECT_EQ(Stored(0)->ranges.size(), 1u);
    EXPECT_EQ(Stored(0)->configurations.size(), 2u);

    // Deleting a stored configuration takes the entries that name it, not the current configuration's.
    EXPECT_TRUE(M().DeleteConfiguration(M().GetFirstConfiguration()));
    // The rows are unchanged this time. An entry that names the deleted configuration's uuid goes,
    // while the current configuration's entry has no uuid and stays.
    EXPECT_TRUE(M().OnVdbDeleted());
    EXPECT_EQ(EntryNames(), (std::vector<std::string>{kVdb2 + ":Current config"}));
}

TEST_F(DemoSessions, CommandsActOnlyWhereTheyCan)
{
    // Asks for a command's state through a fresh CCmdUI, so nothing carries over from an earlier
    // question.
    const auto state = [&](int id) {
        CCmdUI ui;
        M().OnUpdateCommandUI(id, ui);
        return ui.enabled;
    };
    IModuleDialogs& dialogs = *world.root->GetModuleDialogs();
    // Without the program's dialogs nothing acts.
    EXPECT_FALSE(state(CModuleDemoMaker::kWizardCommand));
    EXPECT_FALSE(state(CModuleDemoMaker::kConfigurationsCommand));
    EXPECT_FALSE(state(CModuleDemoMaker::kSaveConfigurationCommand));
    int shown = 0;
    dialogs.SetModalDialog(
        "DEMOMAKER", kDlgDemomakerConfigs,
        ModalDialog<CModuleDemoMaker>([&](IZennorith*, IVdrModule*, CModuleDemoMaker& module) {
            EXPECT_EQ(&module, &M());
            ++shown;
            return int(IDOK);
        }));
    ScriptedModuleDialog<DemoMakerSaveConfigurationData> save(dialogs, "DEMOMAKER",
                                                              kDlgDemoMakerSaveConfiguration);
    EXPECT_TRUE(state(CModuleDemoMaker::kConfigurationsCommand));
    EXPECT_FALSE(state(CModuleDemoMaker::kSaveConfigurationCommand)) << "no VDB is open";
    M().OnCommand(CModuleDemoMaker::kConfigurationsCommand);
    // OnCommand() is called directly for a disabled command and for an unknown id; neither may
    // show a dialog, so the counter stays at 1 and save.shown stays empty.
    M().OnCommand(CModuleDemoMaker::kSaveConfigurationCommand);
    M().OnCommand(12345);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(save.shown.empty());
    // Each pass asks for the first configuration again, as the one just deleted must not be used
    // any more. With none left, the configurations command is disabled.
    while (M().GetFirstConfiguration()) {
        M().DeleteConfiguration(M().GetFirstConfiguration());
    }
    EXPECT_FALSE(state(CModuleDemoMaker::kConfigurationsCommand));

    // The wizard runs with a kit of its own and drops its session, whose work folder stays.
    std::string work;
    // The function runs while RunWizard() is still active, so it sees the state during the dialog:
    // a kit is there, the wizard's command is disabled and a second RunWizard() is refused.
    dialogs.SetModalDialog(
        "DEMOMAKER", kDlgDemoMakerWizard,
        ModalDialog<CModuleDemoMaker>([&](IZennorith*, IVdrModule*, CModuleDemoMaker& module) {
            EXPECT_TRUE(module.IsWizardOpen());
            EXPECT_NE(module.GetKit(), nullptr);
            EXPECT_FALSE(state(CModuleDemoMaker::kWizardCommand));
            EXPECT_FALSE(module.RunWizard());
            module.NewSession("in the wizard");
            work = module.GetSessionTemp();
            fs::create_directories(work);
            module.SetSizeEstimate(5);
            return int(IDCANCEL);
        }));
    // The dialog sets 5 over this 9, and the check for 5 afterwards shows that the old value isn't
    // put back when the wizard ends.
    M().SetSizeEstimate(9);
    EXPECT_TRUE(state(CModuleDemoMaker::kWizardCommand));
    M().OnCommand(CModuleDemoMaker::kWizardCommand);
    EXPECT_FALSE(M().IsWizardOpen());
    EXPECT_EQ(M().GetKit(), nullptr);
    EXPECT_FALSE(M().HasSession());
    EXPECT_TRUE(fs::exists(work));
    EXPECT_EQ(M().GetSizeEstimate(), 5);
    EXPECT_TRUE(state(CModuleDemoMaker::kWizardCommand));
}

// Looks in two places, the modules of a started root and those that the creators make, so the demo
// maker can't come in by either way.
TEST(DemoMakerModule, TheProgramDoesNotCreateIt)
{
    TestRoot root(BuiltinModules());
    // The directories are set before Init(), so that the program starts with the sandbox's
    // folders.
    UseSandboxDirectories(root);
    ASSERT_TRUE(root->Init());
    EXPECT_EQ(root->FindModule("DEMOMAKER"), nullptr);
    for (const ModuleCreator& create : BuiltinModules()) {
        IVdrModule* module = create();
        EXPECT_STRNE(module->GetName(), "DEMOMAKER");
        // The modules made in this loop aren't handed to a root, so the loop has to release each
        // one itself.
        module->Destroy();
    }
}

} // namespace
