/*
 * Checks the root object CZennorith: how it starts, orders, notifies and drops its modules, and
 * how it handles its directories, the configuration wizard and its VDBs. Test modules write each
 * call they receive to a shared log as call:name, and the tests compare the filtered log with the
 * expected order. A test builds its root with Make and usually calls Init before anything else,
 * because modules join the registry and stored directories are read there. Destroying the root
 * shuts it down, so tests that look at the end of its life reset it themselves and then read the
 * log.
 */
#include "root/zennorith.h"

#include "core/config_pages.h"
#include "platform/profile.h"
#include "root/vdb.h"
#include "root/vdb_temp.h"
#include "support/fake_user_interface.h"
#include "support/test_module.h"
#include "support/test_root.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// The profile section that holds the three directory settings. Tests write to it before Init to
// play the part of stored settings.
const char* const kGlobal = "KOLT\\Global";

// The same fifteen names stand in both lists. Init visits modules as they were created, while
// later calls follow the registry, whose order depends on the names and is neither alphabetical
// nor that of creation.
const std::vector<std::string> kCreationOrder = {"VDRBASE", "NMEA",       "AZIPOD", "NORCONTROL",  "ABB",
                                                 "PNAPA",   "PSAEBAR",    "PXOVQ",  "NMEA-PARSER", "CONNING",
                                                 "RETYPER", "CALIBRATOR", "AIS",    "CPT",         "DAU"};
// Smaller sets in the tests below keep this relative order, such as CONNING, AIS, NMEA for the
// wizard pages. Adding a name here means working out its place again.
const std::vector<std::string> kRegistryOrder = {"CONNING",     "PSAEBAR", "PNAPA",      "DAU",     "CPT",
                                                 "NMEA-PARSER", "AZIPOD",  "AIS",        "RETYPER", "VDRBASE",
                                                 "NORCONTROL",  "NMEA",    "CALIBRATOR", "ABB",     "PXOVQ"};

// Returns the module names of the log lines for one call, in log order: init:AIS gives AIS for
// init. The colon is part of the match, so asking for save doesn't pick up savevdb(/vdb), nor
// deleted pick up deletedvdb.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& call)
{
    std::vector<std::string> names;
    for (const std::string& line : log) {
        if (line.starts_with(call + ":")) {
            names.push_back(line.substr(call.size() + 1));
        }
    }
    return names;
}

bool Has(const std::vector<std::string>& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Holds what a root needs and the log its modules write to. The root is the last member because it
// gets pointers to the user interface and the time controller and its modules refer to the log, so
// it has to go first.
class Root : public testing::Test
{
protected:
    // Takes the root down while the rest of the fixture is intact. Resetting an empty pointer does
    // nothing, so tests may do it earlier.
    void TearDown() override { root.reset(); }

    ModuleCreator Module(const std::string& name, TestModule::Ready ready = {}, const std::string& files = {})
    {
        // The arguments are captured by copy because the creator runs after this function has
        // returned. The log is reached through this, so all modules of a test share it.
        return [=, this] { return new TestModule(name, log, ready, files); };
    }

    CZennorith& Make(std::vector<ModuleCreator> modules)
    {
        // On a second call the new root is built before the old one is destroyed, so both exist
        // for a moment. A reference kept from the first call is then no longer valid.
        root = std::make_unique<CZennorith>(&ui, &timeController, std::move(modules));
        return *root;
    }

    std::vector<std::string> ModuleNames() const
    {
        std::vector<std::string> names;
        for (IVdrModule* m : root->GetModules()) {
            names.push_back(m->GetName());
        }
        return names;
    }

    TestRootEnvironment environment;
    std::vector<std::string> log;
    FakeUserInterface ui;
    CTimeController timeController;
    std::unique_ptr<CZennorith> root;
};

// Ready once another module has registered an event type of that name.
TestModule::Ready NeedsType(const std::string& type)
{
    // FindByName gives 0 for an unknown name, so the module reports not ready until some other
    // module has registered the type.
    return [=](IZennorith* root) { return root->GetEventTypes()->FindByName(type) != 0; };
}

// Registers an event type of that name and is ready.
TestModule::Ready MakesType(const std::string& type)
{
    // Registering happens inside the readiness check, so the type is there for modules tried later
    // in the same pass.
    return [=](IZennorith* root) {
        CEventTypeRecord r;
        r.name = type;
        root->GetEventTypes()->Register(r, false);
        return true;
    };
}

} // namespace

TEST_F(Root, ModulesWaitingForAnothersTypesResolveOverPasses)
{
    // In the first pass AIS and LATE fail because the types they need are registered by modules
    // behind them. PARSER and LAST succeed, so the second pass tries just the two that wait, and
    // both succeed.
    CZennorith& r = Make({Module("AIS", NeedsType("DP-NMEA-AIVDM-DATA")),
                          Module("PARSER", MakesType("DP-NMEA-AIVDM-DATA")),
                          Module("LATE", NeedsType("AIS-DONE")), Module("LAST", MakesType("AIS-DONE"))});
    EXPECT_TRUE(r.Init());
    EXPECT_EQ(Only(log, "init"), (std::vector<std::string>{"AIS", "PARSER", "LATE", "LAST", "AIS", "LATE"}));
    // Load follows the order in which modules became ready, not that of creation, and each module
    // is loaded once however often it was tried.
    EXPECT_EQ(Only(log, "load"), (std::vector<std::string>{"PARSER", "LAST", "AIS", "LATE"}));
    EXPECT_EQ(Only(log, "start").size(), 4u);
    EXPECT_NE(r.FindModule("AIS"), nullptr);
    EXPECT_NE(r.FindModule("LATE"), nullptr);
}

TEST_F(Root, NeverReadyModulesAreDroppedWithoutStartOrDestroy)
{
    CZennorith& r = Make(
        {Module("GOOD"), Module("NEVER", NeedsType("MISSING")), Module("WAITER", NeedsType("NEVER-TYPE"))});
    // Init still succeeds when modules are dropped; a module that never gets ready is no reason to
    // stop the start.
    EXPECT_TRUE(r.Init());
    // Three failures in a row over two waiting modules end the passes.
    EXPECT_EQ(Only(log, "init"), (std::vector<std::string>{"GOOD", "NEVER", "WAITER", "NEVER"}));
    EXPECT_EQ(r.FindModule("NEVER"), nullptr);
    EXPECT_EQ(r.FindModule("WAITER"), nullptr);
    EXPECT_EQ(ModuleNames(), (std::vector<std::string>{"GOOD"}));
    // A dropped module is deleted during Init and not kept until the root goes.
    EXPECT_TRUE(Has(log, "deleted:NEVER"));
    EXPECT_TRUE(Has(log, "deleted:WAITER"));

    r.NotifyVdbOpened();
    root.reset();
    // Covers the module's whole life after init. The dropped modules appear in none of these
    // calls, not even destroy, as they were never loaded.
    for (const char* call : {"load", "start", "opened", "save", "destroy"}) {
        EXPECT_EQ(Only(log, call), (std::vector<std::string>{"GOOD"})) << call;
    }
}

TEST_F(Root, ALoneFailingModuleIsTriedTwice)
{
    // The rule for ending the passes at its smallest: one module waits, so the second failure in a
    // row exceeds the number waiting.
    CZennorith& r = Make({Module("NEVER", NeedsType("MISSING"))});
    EXPECT_TRUE(r.Init());
    EXPECT_EQ(Only(log, "init"), (std::vector<std::string>{"NEVER", "NEVER"}));
    EXPECT_TRUE(r.GetModules().empty());
}

TEST_F(Root, DroppingAModuleLeavesTheHolderOfItsName)
{
    // The second module asks for a name that is taken and never gets ready.
    CZennorith& r = Make({Module("NMEA"), Module("NMEA", NeedsType("MISSING"))});
    // The first NMEA registers and the second is dropped. Dropping it must not remove the registry
    // entry, which belongs to the first.
    r.Init();
    ASSERT_NE(r.FindModule("NMEA"), nullptr);
    root.reset();
    // Both modules log the same name, so the counts tell them apart: one destroy for the module
    // that was running, two deletions for both objects.
    EXPECT_EQ(Only(log, "destroy"), (std::vector<std::string>{"NMEA"}));
    EXPECT_EQ(Only(log, "deleted"), (std::vector<std::string>{"NMEA", "NMEA"}));
}

TEST_F(Root, FifteenModulesAreVisitedInTheOrderOfTheirNames)
{
    std::vector<ModuleCreator> modules;
    for (const std::string& name : kCreationOrder) {
        modules.push_back(Module(name));
    }
    CZennorith& r = Make(modules);
    r.Init();
    // Init is the only call compared with the creation order; everything after it follows the
    // registry.
    EXPECT_EQ(Only(log, "init"), kCreationOrder);
    EXPECT_EQ(ModuleNames(), kRegistryOrder);
    EXPECT_EQ(Only(log, "start"), kRegistryOrder);

    using Broadcast = std::function<void()>;
    // Pairs the text a module logs with the root call that should cause it. The arguments are part
    // of the text, so the directory passed on is checked as well.
    const std::vector<std::pair<std::string, Broadcast>> broadcasts = {
        {"copied", [&] { r.NotifyVdbAdded(); }},
        {"install", [&] { r.PrepareVdbConfig(); }},
        {"deletedvdb", [&] { r.NotifyVdbDeleted(); }},
        {"opened", [&] { r.NotifyVdbOpened(); }},
        {"closed", [&] { r.NotifyVdbClosed(); }},
        {"savevdb(/vdb)", [&] { r.SaveModulesVdbData("/vdb"); }},
        {"store(/out)", [&] { r.SaveState("/out"); }},
        {"scanstart", [&] { r.NotifyScanStarting(); }},
        {"scanend", [&] { r.NotifyScanFinished(); }},
        {"defaults", [&] { r.CollectDefaultChannels(nullptr); }},
        {"pageclosed(cancel)", [&] { r.ShowConfigDialog(); }},
    };
    for (const auto& [call, run] : broadcasts) {
        // Cleared for each entry, so the comparison also fails if a module is told twice.
        log.clear();
        run();
        EXPECT_EQ(Only(log, call), kRegistryOrder) << call;
    }

    log.clear();
    root.reset();
    EXPECT_EQ(Only(log, "save"), kRegistryOrder);
    EXPECT_EQ(Only(log, "destroy"), kRegistryOrder);
    // PXOVQ is last and CONNING first in the registry, so this one comparison shows that every
    // module has saved before any is destroyed.
    const auto lastSave = std::find(log.begin(), log.end(), "save:PXOVQ");
    const auto firstDestroy = std::find(log.begin(), log.end(), "destroy:CONNING");
    EXPECT_LT(lastSave, firstDestroy);
}

TEST_F(Root, ModulesTextJoinsTheModulesFilesInRegistryOrder)
{
    Make({Module("VDRBASE"), Module("ABB", {}, "abb_dig.txt;abb_ana.txt"),
          Module("PXOVQ", {}, "pxovqconfig.txt"), Module("CALIBRATOR", {}, "xtracfg\\vdrcalibr.txt"),
          Module("DAU", {}, "xtracfg\\dauconfig.txt")});
    // Empty before Init, since the modules have not been registered yet.
    EXPECT_EQ(root->GetModulesText(), "");
    root->Init();
    // Each module's list is followed by a semicolon, the last one included. VDRBASE names no files
    // and adds nothing, not even a separator. The order is DAU, CALIBRATOR, ABB, PXOVQ, unlike
    // that of creation.
    EXPECT_EQ(root->GetModulesText(),
              "xtracfg\\dauconfig.txt;xtracfg\\vdrcalibr.txt;abb_dig.txt;abb_ana.txt;pxovqconfig.txt;");

    Make({Module("VDRBASE"), Module("NMEA")});
    root->Init();
    EXPECT_EQ(root->GetModulesText(), "");
}

TEST_F(Root, RegistrationByNameIsExactAndFirstComeFirstServed)
{
    CZennorith& r = Make({});
    std::vector<std::string> ignored;
    // Both modules call themselves X, so finding one under NMEA shows that the registry uses the
    // name passed to RegisterModule and not the module's own.
    TestModule first("X", ignored), second("X", ignored);
    EXPECT_TRUE(r.RegisterModule("NMEA", &first));
    // A name that is taken is refused and the first holder stays; the lookup is also
    // case-sensitive, as nmea finds nothing.
    EXPECT_FALSE(r.RegisterModule("NMEA", &second));
    EXPECT_EQ(r.FindModule("NMEA"), &first);
    EXPECT_EQ(r.FindModule("nmea"), nullptr);
    EXPECT_EQ(r.FindModule("AIS"), nullptr);
}

TEST_F(Root, TheRootPointerIsSetBeforeInitAndTypesOfStartAreFinalised)
{
    IZennorith* seen = nullptr;
    // Runs as the module's readiness check, during Init, and notes what GetZennorith returns at
    // that moment. Modules may rely on that pointer from their first call on.
    auto startsLate = [&](IZennorith* r) {
        seen = GetZennorith();
        CEventTypeRecord type;
        type.name = "EARLY";
        type.groups = {4, 0, 0};
        return r->GetEventTypes()->Register(type, false) != 0;
    };
    CZennorith& r = Make({Module("A", startsLate)});
    EXPECT_EQ(GetZennorith(), &r);
    r.Init();
    EXPECT_EQ(seen, &r);
    // The type was registered in the middle of Init, yet its key count is ready when Init returns:
    // 1 for the groups 4, 0, 0.
    EXPECT_EQ(r.GetEventTypes()->GetKeyCount(r.GetEventTypes()->FindByName("EARLY")), 1);
    root.reset();
    EXPECT_EQ(GetZennorith(), nullptr);
}

TEST_F(Root, ShutdownBeforeInitDoesNothingAndRunsOnce)
{
    CZennorith& r = Make({Module("A")});
    // Before Init, Shutdown returns false, calls no module and writes no directories. The profile
    // therefore still gives the fallback text unset.
    EXPECT_FALSE(r.Shutdown());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(CProfile::GetString(kGlobal, "Config_Directory", "unset"), "unset");
    r.Init();
    EXPECT_TRUE(r.Shutdown());
    EXPECT_FALSE(r.Shutdown());
    root.reset();
    // The root was shut down by hand and then destroyed, yet the module hears destroy once.
    EXPECT_EQ(Only(log, "destroy"), (std::vector<std::string>{"A"}));
}

TEST_F(Root, AnEmptyProfileGetsTheDefaultDirectoriesWrittenBack)
{
    // Nothing is stored in the profile, so Init has to work out all three directories and write
    // them back for the next start.
    CZennorith& r = Make({});
    r.Init();
    const std::string start = r.GetStartDirectory();
    EXPECT_EQ(start, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    EXPECT_EQ(r.GetConfigDirectory(), start + "/conf");
    EXPECT_EQ(r.GetDbStoreDirectory(), start + "/db");
    EXPECT_EQ(CProfile::GetString(kGlobal, "Config_Directory"), start + "/conf");
    EXPECT_EQ(CProfile::GetString(kGlobal, "DbStore_Directory"), start + "/db");
    EXPECT_EQ(CProfile::GetString(kGlobal, "Temp_Directory"), r.GetTempDirectory());

    const fs::path temp = r.GetTempDirectory();
    // The temporary directory lies directly below the system's, where other users can write too;
    // hence the checks on type, mode and owner that follow.
    EXPECT_EQ(temp.parent_path(), fs::temp_directory_path());
    // The word struct is needed because stat is also the name of a function, which hides the type.
    struct stat info
    {
    };
    // lstat doesn't follow links, so a symbolic link to a directory would fail the type check
    // instead of passing as one.
    ASSERT_EQ(lstat(temp.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, getuid());
    // The default configuration directory is only named here; Init doesn't create it.
    EXPECT_FALSE(fs::exists(start + "/conf"));
}

// Normalised where they are read; a store or temporary folder that is not there is no reason to
// replace them. (Settings that name no full path: the OptionsFolders suite.)
TEST_F(Root, AnExistingConfigurationDirectoryKeepsTheStoredValues)
{
    const std::string conf = environment.Path("conf");
    fs::create_directory(conf);
    // The blanks and the slash at the end must be gone when the value is read back. The settings
    // are written before the root is made, because Init reads them.
    CProfile::WriteString(kGlobal, "Config_Directory", " " + conf + "/ ");
    CProfile::WriteString(kGlobal, "DbStore_Directory", "/absent/db");
    // The .. is resolved from the text alone, without looking at the disk: x and the step back
    // cancel out, leaving /absent/tmp.
    CProfile::WriteString(kGlobal, "Temp_Directory", "/absent/x/../tmp");
    CZennorith& r = Make({});
    r.Init();
    EXPECT_EQ(r.GetConfigDirectory(), conf);
    EXPECT_EQ(r.GetDbStoreDirectory(), "/absent/db");
    EXPECT_EQ(r.GetTempDirectory(), "/absent/tmp");
    EXPECT_TRUE(r.GetStartErrors().empty());
}

TEST_F(Root, AMissingConfigurationDirectoryFallsBackToAllDefaults)
{
    // Nothing creates this folder. The missing configuration directory decides for the store
    // directory too: its stored value is replaced by the default and overwritten in the profile.
    CProfile::WriteString(kGlobal, "Config_Directory", environment.Path("gone"));
    CProfile::WriteString(kGlobal, "DbStore_Directory", "/somewhere");
    CZennorith& r = Make({});
    r.Init();
    EXPECT_EQ(r.GetConfigDirectory(), r.GetStartDirectory() + "/conf");
    EXPECT_EQ(CProfile::GetString(kGlobal, "DbStore_Directory"), r.GetStartDirectory() + "/db");
}

TEST_F(Root, DirectoriesAreKeptWithoutTrailingSeparators)
{
    CZennorith& r = Make({});
    // Backslashes count as separators as well as slashes, and several in a row are all removed.
    r.SetConfigDirectory("/data/conf\\");
    r.SetDbStoreDirectory("/data/db//");
    r.SetTempDirectory("/tmp/z");
    EXPECT_EQ(r.GetConfigDirectory(), "/data/conf");
    EXPECT_EQ(r.GetDbStoreDirectory(), "/data/db");
    EXPECT_EQ(r.GetTempDirectory(), "/tmp/z");
    // The root path keeps its slash; stripping it would leave an empty path.
    r.SetTempDirectory("/");
    EXPECT_EQ(r.GetTempDirectory(), "/");
}

TEST_F(Root, TheWizardSavesTheDirectoriesOnlyOnFinish)
{
    CZennorith& r = Make({Module("CONNING")});
    r.Init();
    // Changes the value in the root alone. Cancelling the wizard leaves the profile untouched, and
    // the later finish writes this same value without its being set again, so a cancel doesn't
    // discard it.
    r.SetConfigDirectory("/chosen/conf");
    ui.wizardAnswer = false;
    EXPECT_FALSE(r.ShowConfigDialog());
    EXPECT_NE(CProfile::GetString(kGlobal, "Config_Directory"), "/chosen/conf");
    ui.wizardAnswer = true;
    EXPECT_TRUE(r.ShowConfigDialog());
    EXPECT_EQ(CProfile::GetString(kGlobal, "Config_Directory"), "/chosen/conf");
    // Each of the two dialogs tells the module once how it ended, cancelled or finished.
    EXPECT_EQ(Only(log, "pageclosed(cancel)"), (std::vector<std::string>{"CONNING"}));
    EXPECT_EQ(Only(log, "pageclosed(ok)"), (std::vector<std::string>{"CONNING"}));
    EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "wizard"), 2);
}

// A wizard page that notes whose it is and when it is freed.
struct TestPage : IConfigPage
{
    TestPage(std::string name, std::vector<std::string>& log) : module(std::move(name)), m_log(log) {}
    // Writes to the test's log on deletion, so the log has to outlive every page. Here it belongs
    // to the fixture, which goes after the root.
    ~TestPage() override { m_log.push_back("pagefreed:" + module); }

    std::string module;

private:
    std::vector<std::string>& m_log;
};

TEST_F(Root, WizardPagesComeFromTheRegisteredFactoriesInRegistryOrder)
{
    CZennorith& r = Make({Module("AIS"), Module("NMEA"), Module("CONNING")});
    r.Init();
    // NMEA is left without a factory on purpose: it is still asked for a page but adds none, so
    // three modules are asked and two pages come back.
    for (const char* name : {"AIS", "CONNING"}) {
        r.GetConfigPages()->SetPageFactory(name, [&](IZennorith* root, IVdrModule* module) {
            EXPECT_EQ(root, &r);
            return std::make_unique<TestPage>(module->GetName(), log);
        });
    }
    // The returned pointers don't own the pages. They are valid until the wizard closes, when the
    // modules free them, so they are read before that.
    const std::vector<IConfigPage*> pages = r.CreateConfigPages();
    ASSERT_EQ(pages.size(), 2u);
    // The cast holds because the factories set above make no other kind of page.
    EXPECT_EQ(static_cast<TestPage*>(pages[0])->module, "CONNING");
    EXPECT_EQ(static_cast<TestPage*>(pages[1])->module, "AIS");
    EXPECT_EQ(Only(log, "page"), (std::vector<std::string>{"CONNING", "AIS", "NMEA"}));

    // Every module hears the wizard close and frees its page.
    r.ShowConfigDialog();
    EXPECT_EQ(Only(log, "pagefreed"), (std::vector<std::string>{"CONNING", "AIS"}));
}

TEST_F(Root, VdbSelectionAndTemporaryVdbs)
{
    CZennorith& r = Make({});
    r.Init();
    // No VDB with this identifier has been set up, so both selecting and switching have to report
    // failure.
    EXPECT_FALSE(r.SelectVdb("{00000000-0000-0000-0000-000000000000}"));
    EXPECT_FALSE(r.SwitchVdb("{00000000-0000-0000-0000-000000000000}"));
    EXPECT_EQ(r.GetVersion(), 1509);
    EXPECT_FALSE(r.IsImporting());
    r.SetImporting(true);
    EXPECT_TRUE(r.IsImporting());

    // A temporary VDB carries an identity and nothing more: opening, importing and saving are
    // refused. Whoever creates one hands it back through DeleteVdb.
    IVdb* temp = r.CreateTempVdb();
    ASSERT_NE(dynamic_cast<CVdbTemp*>(temp), nullptr);
    EXPECT_FALSE(temp->Open());
    EXPECT_FALSE(temp->Import());
    EXPECT_FALSE(temp->SaveConfiguration(""));
    temp->SetIdentity("/store/a\\", "/data/a", "A", "first", false, "{id}");
    // The plain getter drops the separator at the end, while the path getter makes sure there is
    // one: the backslash given is kept, and /data/a, which had none, gets a slash.
    EXPECT_EQ(temp->GetDirectory(), "/store/a");
    EXPECT_EQ(temp->GetDirectoryPath(), "/store/a\\");
    EXPECT_EQ(temp->GetSecondDirectoryPath(), "/data/a/");
    r.DeleteVdb(temp);

    // The current VDB lives as long as the root.
    r.DeleteVdb(r.GetVdb());
    EXPECT_FALSE(r.GetVdb()->IsOpen());
    EXPECT_NE(r.GetDispatcher(), nullptr);
    // The root hands out the parts of its current VDB and keeps none of its own, so both ways have
    // to lead to the same object.
    EXPECT_EQ(r.GetDispatcher(), r.GetVdb()->GetDispatcher());
    EXPECT_NE(r.GetPostScanFilter(), nullptr);
    EXPECT_EQ(r.GetPostScanFilter(), r.GetVdb()->GetPostScanFilter());
}
