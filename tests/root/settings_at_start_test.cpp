// The folders of the settings at start. The program's own files (the configuration and temporary
// folders) never go into the database store, also where a link names it: such a folder gives way to its
// default, as one that names no full path does, and the other two stay. Only a configuration folder
// that is absent or not there takes the other two with it. Each setting that gave way is named in the
// start errors, with its reason, and the folders are written back.
#include "conning/module_conning.h"
#include "core/directory_text.h"
#include "core/sources.h"
#include "platform/standard_directories.h"
#include "root/store_owner.h"
#include "root/store_programs.h"
#include "support/other_holder.h"
#include "support/test_root.h"
#include "support/tree_listing.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace store_programs;

namespace {

using Texts = std::vector<std::string>;

const char* const kGlobal = "KOLT\\Global";
const char* const kConfig = "Config_Directory";
const char* const kTemp = "Temp_Directory";
const char* const kStore = "DbStore_Directory";

// A setting that gave way: its key, its text and why.
struct GaveWay
{
    std::string key;
    std::string stored;
    std::string reason;
};

std::map<std::string, std::string> Taken(CZennorith& root)
{
    return {{kConfig, root.GetConfigDirectory()},
            {kTemp, root.GetTempDirectory()},
            {kStore, root.GetDbStoreDirectory()}};
}

// The start errors that name the settings, with the folders the root took in their place.
Texts Said(const std::vector<GaveWay>& gave, CZennorith& root)
{
    std::map<std::string, std::string> taken = Taken(root);
    Texts texts;
    for (const GaveWay& g : gave) {
        texts.push_back("The setting \"" + g.key + "\" (\"" + g.stored + "\") " + g.reason + "; \"" +
                        taken[g.key] + "\" is used in its place.");
    }
    return texts;
}

std::string InStore(const fs::path& store)
{
    return "is the database store \"" + store.string() + "\" or lies inside it";
}

const std::string kNoFullPath = "names no full path";
const std::string kNotThere = "names no existing folder";
const std::string kWithoutConfig = "is not used without an existing configuration folder";

// Whether the root took the setting's default: the start folder's "conf" and "db", and a new temporary
// folder of the user's.
void ExpectDefault(CZennorith& root, const std::string& key)
{
    const std::string start = RemoveTrailingSeparators(AppDataDirectory());
    if (key == kConfig) {
        EXPECT_EQ(root.GetConfigDirectory(), start + "/conf");
    } else if (key == kStore) {
        EXPECT_EQ(root.GetDbStoreDirectory(), start + "/db");
    } else {
        const fs::path temp = root.GetTempDirectory();
        EXPECT_EQ(temp.parent_path(), fs::temp_directory_path());
        EXPECT_TRUE(fs::is_directory(temp));
    }
}

// The folders are written back as taken.
void ExpectWrittenBack(CZennorith& root)
{
    for (const auto& [key, folder] : Taken(root)) {
        EXPECT_EQ(CProfile::GetString(kGlobal, key), folder) << key;
    }
}

// A store with two VDBs, also named through a link ("alias/db"), that another program may hold.
class SettingsAtStart : public HeldStore
{
protected:
    // The list of event types that the writer of a new VDB's default channels has the conning module
    // write into its folder, asked for where the folder lies in the store as the program names it and
    // through the link: nothing is written; the holder is named in `boxes` new boxes. Outside the
    // store the list is written.
    void ExpectGated(Program& program, std::size_t boxes, long holder) override
    {
        auto* conning = dynamic_cast<CModuleConning*>(program.root->FindModule("CONNING"));
        ASSERT_NE(conning, nullptr);
        fs::create_directories(store / "conning");
        const Untouched before = Snapshot(program);
        std::vector<SOURCES> lists(std::size_t(program.root->GetChannelTypes()->GetCount()));
        for (const fs::path& folder : {store / "conning", alias / "db" / "conning"}) {
            SCOPED_TRACE(folder.string());
            conning->SetDirectory(folder.string());
            program.root->CollectDefaultChannels(lists.data());
        }
        ExpectUntouched(program, before, boxes, holder);

        const fs::path outside = root / "outside";
        fs::create_directory(outside);
        conning->SetDirectory(outside.string());
        program.root->CollectDefaultChannels(lists.data());
        EXPECT_TRUE(fs::is_regular_file(outside / CModuleConning::kEventList));
    }
};

// "@" in a setting stands for the folder of the case's environment, which holds "conf", "db" and "tmp",
// "db/conf" and "db/tmp", and "alias", a link to "db".
std::string Placed(const std::string& text, const TestRootEnvironment& environment)
{
    return text.starts_with("@") ? environment.Path() + text.substr(1) : text;
}

TEST_F(SettingsAtStart, AFolderThatIsNoPlaceOfItsOwnGivesWayAloneAndIsNamed)
{
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> settings;
        std::vector<std::string> gave; // the keys, in the order the errors name them
        std::string store;             // as the reason of the first key names it; else it names no full path
    };
    const std::vector<Case> cases = {
        {{{kConfig, "conf"}}, {kConfig}, ""},
        {{{kConfig, ""}}, {kConfig}, ""},
        {{{kConfig, "   "}}, {kConfig}, ""},
        {{{kConfig, "@/db"}}, {kConfig}, "@/db"},
        {{{kConfig, "@/db/conf"}}, {kConfig}, "@/db"},
        {{{kConfig, "@/alias/conf"}}, {kConfig}, "@/db"},
        {{{kStore, "@/alias"}, {kConfig, "@/db/conf"}}, {kConfig}, "@/alias"},
        {{{kTemp, "@/db/tmp"}}, {kTemp}, "@/db"},
        {{{kTemp, "@/alias"}}, {kTemp}, "@/db"},
        {{{kConfig, "@/db/conf"}, {kTemp, "tmp"}}, {kConfig, kTemp}, "@/db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.back().first + " \"" + c.settings.back().second + "\"");
        TestRoot root;
        const TestRootEnvironment& environment = root.environment;
        environment.UseOwnDirectories();
        fs::create_directories(environment.Path("db/conf"));
        fs::create_directories(environment.Path("db/tmp"));
        fs::create_directory_symlink(environment.Path("db"), environment.Path("alias"));
        std::map<std::string, std::string> kept = {{kConfig, environment.Path("conf")},
                                                   {kTemp, environment.Path("tmp")},
                                                   {kStore, environment.Path("db")}};
        for (const auto& [key, value] : c.settings) {
            CProfile::WriteString(kGlobal, key, Placed(value, environment));
            kept[key] = Placed(value, environment);
        }
        ASSERT_TRUE(root->Init());
        std::vector<GaveWay> gave;
        for (const std::string& key : c.gave) {
            const bool first = gave.empty();
            gave.push_back({key, kept[key],
                            first && !c.store.empty() ? InStore(Placed(c.store, environment)) : kNoFullPath});
            ExpectDefault(*root, key);
            kept.erase(key);
        }
        for (const auto& [key, folder] : kept) {
            EXPECT_EQ(Taken(*root)[key], folder) << key;
        }
        EXPECT_EQ(root->GetStartErrors(), Said(gave, *root));
        ExpectWrittenBack(*root);
    }
}

// A configuration setting that is absent or names no folder that is there still takes all three
// defaults. Each setting that held a folder of its own is named, with its reason; one
// whose default is what it held is no news.
TEST_F(SettingsAtStart, AConfigurationFolderThatIsNotThereTakesAllDefaultsAndNamesEach)
{
    const std::string start = "START";
    struct Case
    {
        std::vector<std::pair<std::string, std::string>> settings; // over the environment's own folders
        bool absent;                                               // no configuration setting at all
        std::vector<std::pair<std::string, std::string>> gave;     // key and reason
    };
    const std::vector<Case> cases = {
        {{{kConfig, "@/gone"}},
         false,
         {{kConfig, kNotThere}, {kTemp, kWithoutConfig}, {kStore, kWithoutConfig}}},
        {{}, true, {{kTemp, kWithoutConfig}, {kStore, kWithoutConfig}}},
        {{{kConfig, "@/gone"}, {kStore, "db"}},
         false,
         {{kConfig, kNotThere}, {kTemp, kWithoutConfig}, {kStore, kNoFullPath}}},
        {{{kConfig, start + "/conf"}, {kStore, start + "/db"}}, false, {{kTemp, kWithoutConfig}}},
    };
    for (const Case& c : cases) {
        TestRoot root;
        const TestRootEnvironment& environment = root.environment;
        const std::string startFolder = RemoveTrailingSeparators(AppDataDirectory());
        const auto placed = [&](const std::string& text) {
            return text.starts_with(start) ? startFolder + text.substr(start.size())
                                           : Placed(text, environment);
        };
        std::map<std::string, std::string> stored = {{kTemp, environment.Path("tmp")},
                                                     {kStore, environment.Path("db")}};
        if (!c.absent) {
            stored[kConfig] = environment.Path("conf");
        }
        for (const auto& [key, folder] : stored) {
            fs::create_directories(folder);
            CProfile::WriteString(kGlobal, key, folder);
        }
        for (const auto& [key, value] : c.settings) {
            CProfile::WriteString(kGlobal, key, placed(value));
            stored[key] = placed(value);
        }
        SCOPED_TRACE(stored[kConfig]);
        ASSERT_TRUE(root->Init());
        for (const char* key : {kConfig, kTemp, kStore}) {
            ExpectDefault(*root, key);
        }
        std::vector<GaveWay> gave;
        for (const auto& [key, reason] : c.gave) {
            gave.push_back({key, stored[key], reason});
        }
        EXPECT_EQ(root->GetStartErrors(), Said(gave, *root));
        ExpectWrittenBack(*root);
    }
}

// A program whose configuration or temporary setting names a folder in its store writes none of its own
// files there at start (the message descriptions and their dump would go into a configuration folder),
// whether another program holds the store and this one left it, or this one holds it.
TEST_F(SettingsAtStart, NothingOfTheProgramsOwnIsWrittenInTheStoreAtStart)
{
    for (const bool left : {true, false}) {
        for (const auto& [key, folder] : std::vector<std::pair<std::string, fs::path>>{
                 {kConfig, store / "conf"}, {kConfig, alias / "db" / "conf"}, {kTemp, store / "tmp"}}) {
            SCOPED_TRACE(std::string(left ? "left: " : "held: ") + key + " " + folder.string());
            FreshStore();
            fs::create_directory(store / "conf");
            fs::create_directory(store / "tmp");
            std::optional<OtherHolder> other;
            if (left) {
                other.emplace(store / CStoreOwner::kFileName);
                ASSERT_TRUE(other->Held());
            }
            const TreeListing before = ListTree(root);
            const ExpectMessageBoxes expect;
            Program program(store, left ? std::deque<int>{IDYES} : std::deque<int>{}, {},
                            {{key, folder.string()}});
            ASSERT_TRUE(program.started);
            EXPECT_EQ(program.root->IsStoreLeft(), left);
            ExpectDefault(*program.root, key);
            EXPECT_EQ(program.root->GetStartErrors(),
                      Said({{key, folder.string(), InStore(store)}}, *program.root));
            program.End();
            EXPECT_EQ(ListTree(store / "conf"), TreeListing{});
            EXPECT_EQ(ListTree(store / "tmp"), TreeListing{});
            if (left) {
                EXPECT_EQ(TreeChanges(before, ListTree(root)), "");
            }
        }
    }
}

TEST_F(SettingsAtStart, ALeftProgramWritesNoEventListInAConningFolderInTheStore)
{
    InLeftProgram(store);
}

TEST_F(SettingsAtStart, ALateProgramWritesNoEventListInAConningFolderInTheStoreAndNamesTheHolderOnce)
{
    InLateProgram();
}

TEST_F(SettingsAtStart, AProgramNamingTheStoreThroughALinkWritesNoEventListThere)
{
    InLeftProgram(alias / "db");
}

} // namespace
