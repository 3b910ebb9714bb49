// A store whose lock file cannot be had is left as one another program holds: the program says once
// which file and why, its VDBs open and play, and nothing in the store is written.
#include "root/store_owner.h"
#include "root/store_programs.h"
#include "support/file_bytes.h"
#include "support/tree_listing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace store_programs;

namespace {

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

// A store made after the program's start whose lock cannot be had is left at the first write: said once,
// and nothing is tried there again.
TEST_F(StoreLockUnavailable, AStoreMadeLaterWhoseLockFailsIsLeftAtTheFirstWrite)
{
    const fs::path later = root / "later";
    const ExpectMessageBoxes expect;
    Program program(later);
    ASSERT_FALSE(program.root->IsStoreLeft());
    fs::create_directories(later / CStoreOwner::kFileName);
    const TreeListing before = ListTree(later);
    EXPECT_FALSE(program.ImportSample("First"));
    EXPECT_TRUE(program.root->IsStoreLeft());
    EXPECT_FALSE(program.ImportSample("Second"));
    program.End();
    ASSERT_EQ(program.ui.boxes.size(), 1U) << program.BoxTexts();
    EXPECT_NE(program.ui.boxes[0].text.find("(Is a directory)"), std::string::npos) << program.BoxTexts();
    EXPECT_EQ(TreeChanges(before, ListTree(later)), "");
}

} // namespace
