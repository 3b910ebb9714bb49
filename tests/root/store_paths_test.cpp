// A folder named by "databases.znr" or typed by the user is normalised once, where it is read, and the
// text that was checked is the one acted on: blanks, tabs, "..", the store itself, the folder above it
// and links inside it never let a delete or an import touch anything but the chosen VDB.
#include "app/builtin_modules.h"
#include "events/znr_event_loader.h"
#include "root/vdb_list.h"
#include "support/expect_message_boxes.h"
#include "support/fake_import_dialogs.h"
#include "support/file_bytes.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"
#include "support/tree_listing.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs deletes and imports on a real CVDBList over a small folder tree and compares listings of
// that tree taken before and after, so a touched neighbour shows up as a difference. The delete
// test rebuilds the tree for each case, writes a two-row list holding the case's raw path texts,
// reads it and then deletes. The import test keeps one tree for its cases, since its recordings
// lie inside it, and hands the raw text over as the destination. Both also check the returned
// result, the rows left and the number of message boxes.
const std::string kHeader = "; This file is created by 'Zennorith' application\n;\n";

class StorePaths : public testing::Test
{
protected:
    // The comma expression registers the event loader factory and yields 0. Members are
    // initialised in declaration order, so this happens before root is built.
    StorePaths() : factory((RegisterEventLoaderFactory(), 0)), root(BuiltinModules())
    {
        root->Init();
        MakeWorld();
        root->SetDbStoreDirectory(World("db"));
    }
    // The body runs before the members are destroyed, so the factory is already emptied when root
    // goes.
    ~StorePaths() override { SetEventLoaderFactory({}); }

    // The store with the VDBs "a" and "b" and a link to a folder outside it, beside which lie that
    // folder and another.
    void MakeWorld()
    {
        // Removes the link itself, not what it points to. Without this, making the link again
        // below would throw, because it would still exist.
        fs::remove_all(World());
        for (const char* name :
             {"db/a/configuration.znr", "db/a/00/00/00/00/vdrevent.log", "db/b/sources.znr",
              "outside/keep.txt", "outside/00/00/00/00/vdrevent.log", "sibling/x.txt"}) {
            fs::create_directories(fs::path(World(name)).parent_path());
            WriteFileBytes(World(name), name);
        }
        fs::create_directory_symlink(World("outside"), World("db/link"));
    }

    std::string World(const std::string& name = {}) const
    {
        return root.environment.Path(name.empty() ? "world" : "world/" + name);
    }
    CVDBList& List() { return *static_cast<CVDBList*>(root->GetVdbList()); }
    // The list holds the row of the case (identifier "C") and the other VDB "b".
    void Rows(const std::string& directory, const std::string& dataDirectory, const char* origin)
    {
        // The paths go between the quotes unchanged, so blanks, tabs and even a NUL byte reach the
        // reader as the case gives them.
        WriteFileBytes(World("db/databases.znr"),
                       kHeader + "\"Case\",\"" + directory + "\",\"" + dataDirectory + "\",\"" + origin +
                           "\",\"\",\"C\",\"\",\"\",0\n\"Other\",\"" + World("db/b") +
                           "\",\"\",\"VDB\",\"\",\"B\",\"\",\"\",0\n");
        // Reading has to succeed even when the case's own row is refused; that row is then simply
        // absent.
        ASSERT_TRUE(List().Read());
    }
    // What the case changed below the world, leaving out the list's own file.
    std::string Changes(const TreeListing& before) const
    {
        TreeListing after = ListTree(World());
        TreeListing earlier = before;
        earlier.erase("db/databases.znr");
        after.erase("db/databases.znr");
        return TreeChanges(earlier, after);
    }

    // Must stay declared above root, because its initialiser does the registration.
    int factory;
    TestRoot root;
    FakeImportDialogs dialogs;
};

TEST_F(StorePaths, ADeleteTakesTheChosenVdbAndNothingElse)
{
    const ExpectMessageBoxes expectBoxes;
    const std::string store = World("db");
    // The whole of "db/a", one "-path " per removed entry in sorted order, with paths relative to
    // the world.
    const std::string chosen = "-db/a -db/a/00 -db/a/00/00 -db/a/00/00/00 -db/a/00/00/00/00 "
                               "-db/a/00/00/00/00/vdrevent.log -db/a/configuration.znr ";
    struct Case
    {
        const char* what;
        std::string directory;
        std::string dataDirectory;
        const char* origin;
        // Passed to DeleteVdb. In the ticked cases the data folder is one that may not be removed,
        // and the whole delete is refused: "db/a" and the row both stay.
        bool tick;
        bool deleted;
        std::string changes;
        bool listed = true; // false: the row is refused when the list is read
    };
    // Three outcomes. A directory such as store + "/a/.. " comes down to the store itself, so the
    // row goes and no folder does. store + "/b/../a/" comes down to "db/a", which is removed with
    // its row. A refused delete changes nothing. The NUL text is built with an explicit length of
    // 3, since a plain literal would end at the NUL.
    const std::vector<Case> cases = {
        {"the store with a blank", store + "/ ", store + "/ ", "VDB", false, true, ""},
        {"the store with a tab", store + "\t", store + "\t", "VDB", false, true, ""},
        {"the store through \"..\"", store + "/a/.. ", store + "/a/.. ", "VDB", false, true, ""},
        {"the folder above the store", store + "/a/../.. ", store + "/a/../.. ", "VDB", false, true, ""},
        {"the folder above, plainly", store + "/..", store + "/..", "VDB", false, true, ""},
        {"a link in the store", store + "/link", store + "/link", "VDB", false, true, ""},
        {"a relative text", "db/a", "db/a", "VDB", false, true, ""},
        {"a NUL byte, where the system's path ends", store + std::string("/\0a", 3),
         store + std::string("/\0a", 3), "VDB", false, false, "", false},
        {"the chosen VDB with a blank and a tab", store + "/a ", store + "/a\t", "VDB", false, true, chosen},
        {"the chosen VDB through its own \"..\"", store + "/b/../a/", store + "/b/../a/", "VDB", false, true,
         chosen},
        {"data in the store itself, ticked", store + "/a", store + "/ ", "VDB", true, false, ""},
        {"data in the folder above, ticked", store + "/a", store + "/a/../.. ", "VDB", true, false, ""},
        {"data behind a link in the store, ticked", store + "/a", store + "/link/", "VDB", true, false, ""},
        {"data of the user's, ticked", store + "/a", World("outside"), "USER", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have removed "db/a", and the old list file has to go too.
        MakeWorld();
        Rows(c.directory, c.dataDirectory, c.origin);
        const TreeListing before = ListTree(World());
        root.ui.boxes.clear();
        EXPECT_EQ(List().DeleteVdb("C", c.tick), c.deleted);
        EXPECT_EQ(Changes(before), c.changes);
        EXPECT_EQ(List().FindByName("C") == nullptr, c.deleted || !c.listed);
        // A box appears only when a listed row's delete is refused. Dropping a row while leaving
        // its folder is silent, and so is asking for a row that was never listed.
        EXPECT_EQ(root.ui.boxes.size(), c.deleted || !c.listed ? 0U : 1U);
        EXPECT_NE(List().FindByName("B"), nullptr);
    }
}

TEST_F(StorePaths, AnImportWritesOnlyIntoTheNewVdb)
{
    const ExpectMessageBoxes expectBoxes;
    const fs::path tree = MakeRecorderTree(World("recordings"), {.minutes = 2, .timeStep = 1000});
    ASSERT_FALSE(tree.empty());
    const std::string store = World("db");
    struct Case
    {
        const char* what;
        std::string destination;
        bool imported;
    };
    const std::vector<Case> cases = {
        {"the store with a blank", store + "/ ", false},
        {"the store with a tab", store + "\t", false},
        {"the store through \"..\"", store + "/a/..", false},
        {"the folder above the store", store + "/..", false},
        {"a link in the store", store + "/link/copy", false},
        {"a relative text", "db/new", false},
        {"a new folder with a blank", store + "/new ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(List().Read());
        std::string directory;
        // Called before the snapshot, so whatever it does on disk does not count as a change made
        // by the import.
        ASSERT_TRUE(List().MakeVdbDirectoryName(directory));
        const TreeListing before = ListTree(World());
        root.ui.boxes.clear();
        EXPECT_EQ(List().ImportRecorderData("Trial", "", tree.string(), c.destination, directory, 0, 1, true,
                                            false),
                  c.imported);
        EXPECT_EQ(root.ui.boxes.size(), c.imported ? 0U : 1U);
        if (!c.imported) {
            EXPECT_EQ(Changes(before), "") << "no \"00\" or \"vdrexport.txt\" in the store";
            continue;
        }
        // The destination was given as "/new " with a blank; the row is looked up, and must be
        // stored, without it.
        const VdbPosition row = List().FindByNames("Trial", directory, store + "/new");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->dataDirectory, store + "/new");
        EXPECT_EQ(row->directory, directory);
        for (const auto& [name, what] : ListTree(World())) {
            if (!before.contains(name)) {
                const std::string path = World(name);
                // The slash at the end of each prefix keeps a neighbour such as "/newer" from
                // passing as "/new"; the two folders themselves are matched by equality.
                EXPECT_TRUE(path.starts_with(store + "/new/") || path.starts_with(directory + "/") ||
                            path == directory || path == store + "/new" || name == "db/databases.znr")
                    << name;
            }
        }
    }
}

} // namespace
