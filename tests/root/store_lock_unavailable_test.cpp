// A store whose lock file cannot be had is left as one another program holds: the program says once
// which file and why, its VDBs open and play, and nothing in the store is written.
#include "root/store_owner.h"
#include "root/store_programs.h"
#include "support/file_bytes.h"
#include "support/tree_listing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

using namespace store_programs;

namespace {

// Each file's identity and modification time: a file written again with the same bytes was written.
std::map<std::string, std::string> Stamps(const fs::path& folder)
{
    std::map<std::string, std::string> stamps;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        struct stat status = {};
        if (lstat(entry.path().c_str(), &status) == 0) {
            stamps[entry.path().string()] = std::to_string(status.st_ino) + " " +
                                            std::to_string(status.st_mtim.tv_sec) + "." +
                                            std::to_string(status.st_mtim.tv_nsec);
        }
    }
    return stamps;
}

// What the program still tries to write: each is refused.
std::vector<std::string> Writes(Program& program)
{
    std::vector<std::string> done;
    const auto note = [&](const char* what, bool wrote) {
        if (wrote) {
            done.push_back(what);
        }
    };
    note("configuration", program.Saves("Earlier"));
    const VdbPosition row = program.Row("Earlier");
    note("AIS limit", row && program.root->SwitchVdb(row->identifier) &&
                          program.root->GetVdb()->WriteAisLimit(CTimeValue::FromMilliseconds(42)));
    program.root->GetVdb()->Close();
    program.List().SetNames(program.Row("Sample"), "Renamed", "");
    note("list", program.List().Write());
    note("import", program.ImportSample("Third"));
    note("delete", program.Delete("Earlier"));
    note("Save As", program.SaveAs("Earlier", "Copy"));
    return done;
}

class StoreLockUnavailable : public TwoVdbStore
{
protected:
    // The store as imported, with the given entry in its lock file's place.
    void FreshStore(const std::function<void(const fs::path&)>& lockInPlace)
    {
        TwoVdbStore::FreshStore();
        fs::remove(store / CStoreOwner::kFileName);
        lockInPlace(store / CStoreOwner::kFileName);
    }

    const fs::path outside = root / "outside.txt";
};

TEST_F(StoreLockUnavailable, TheStoreIsNamedOnceThenOnlyReadAtStartAndAfterAChange)
{
    WriteFileBytes(outside, "kept");
    const struct
    {
        const char* what;
        std::function<void(const fs::path&)> lockInPlace;
        const char* cause;
    } obstacles[] = {
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "(Is a directory)"},
        {"a link", [&](const fs::path& file) { fs::create_symlink(outside, file); }, "is a link"},
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "(not a file)"},
    };
    for (const auto& obstacle : obstacles) {
        for (const bool atStart : {true, false}) {
            SCOPED_TRACE(std::string(obstacle.what) + (atStart ? " at start" : " after a change"));
            FreshStore(obstacle.lockInPlace);
            const TreeListing before = ListTree(root);
            const std::map<std::string, std::string> stampsBefore = Stamps(root);
            const ExpectMessageBoxes expect;
            {
                Program program(atStart ? store : root / "other");
                ASSERT_TRUE(program.started);
                if (!atStart) {
                    program.root->SetDbStoreDirectory(store.string());
                    program.List().Read();
                }
                EXPECT_TRUE(program.root->IsStoreLeft());
                EXPECT_TRUE(program.Plays("Earlier"));
                EXPECT_TRUE(program.Plays("Sample"));
                EXPECT_EQ(Writes(program), std::vector<std::string>());

                ASSERT_EQ(program.ui.boxes.size(), 1U) << program.BoxTexts();
                const std::string& said = program.ui.boxes[0].text;
                EXPECT_NE(said.find("\"" + (store / CStoreOwner::kFileName).string() + "\""),
                          std::string::npos)
                    << said;
                EXPECT_NE(said.find(obstacle.cause), std::string::npos) << said;
            }
            EXPECT_EQ(TreeChanges(before, ListTree(root)), "");
            EXPECT_EQ(Stamps(root), stampsBefore);
        }
    }
}

// A store folder not made yet is no such store: it is made and held at the first write.
TEST_F(StoreLockUnavailable, AStoreNotMadeYetIsHeldAtTheFirstWrite)
{
    const ExpectMessageBoxes expect;
    Program program(root / "new");
    EXPECT_FALSE(program.root->IsStoreLeft());
    EXPECT_TRUE(program.ImportSample("First"));
    EXPECT_TRUE(program.root->HoldsStore());
    EXPECT_EQ(program.ui.boxes.size(), 0U) << program.BoxTexts();
}

} // namespace
