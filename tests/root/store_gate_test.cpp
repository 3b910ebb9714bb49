// Every write of the program into the database store passes the root's one gate: only the program
// that holds the store writes there, whenever it came to the store and however it names it.
#include "platform/save_failures.h"
#include "root/store_owner.h"
#include "root/store_programs.h"
#include "support/child_process.h"
#include "support/other_holder.h"
#include "support/tree_listing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace store_programs;

namespace {

class StoreGate : public TwoVdbStore
{
protected:
    // How a program started before its store existed comes to the rows that another program listed
    // there since: File > Options on the same store, or a read of the list alone.
    static void ReadTheList(Program& program, bool options)
    {
        if (options) {
            ASSERT_TRUE(program.Options());
        } else {
            ASSERT_TRUE(program.List().Read());
        }
        EXPECT_EQ(program.Names(), (std::vector<std::string>{"Earlier", "Sample"}));
    }
};

bool ImportBoth(Program& program)
{
    return program.ImportSample("Earlier") && program.ImportSample("Sample");
}

TEST_F(StoreGate, ALateProgramWritesNothingInAStoreAnotherMadeAndHolds)
{
    for (const bool options : {true, false}) {
        SCOPED_TRACE(options ? "after Options" : "the list read");
        const fs::path late = root / (options ? "late-options" : "late-read");
        const ExpectMessageBoxes expect;
        Program program(late);
        ASSERT_TRUE(program.started);
        FirstProgram holder(late, "held", [](Program& p) {
            const bool imported = ImportBoth(p);
            p.onStep("held");
            return imported;
        });
        ASSERT_TRUE(holder.WaitStopped());
        const TreeListing before = ListTree(late);
        const std::map<std::string, std::string> stamps = Stamps(late);

        ReadTheList(program, options);
        EXPECT_TRUE(program.Plays("Sample"));
        EXPECT_EQ(Writes(program), std::vector<std::string>());
        EXPECT_TRUE(program.root->IsStoreLeft());
        EXPECT_EQ(TreeChanges(before, ListTree(late)), "");
        EXPECT_EQ(Stamps(late), stamps);
        ASSERT_EQ(program.ui.boxes.size(), 1U) << program.BoxTexts();
        EXPECT_NE(program.ui.boxes[0].text.find("(process " + std::to_string(holder.Pid()) + ")"),
                  std::string::npos)
            << program.BoxTexts();
        EXPECT_EQ(holder.End(), "done");
    }
}

// A save that the store refuses at its first write gathers why with its own failures, for its one box.
TEST_F(StoreGate, ASaveTheStoreRefusesNamesTheHolderAmongItsFailures)
{
    const fs::path late = root / "late";
    const ExpectMessageBoxes expect;
    Program program(late);
    FirstProgram holder(late, "held", [](Program& p) {
        const bool imported = ImportBoth(p);
        p.onStep("held");
        return imported;
    });
    ASSERT_TRUE(holder.WaitStopped());
    ReadTheList(program, false);
    const VdbPosition earlier = program.Row("Earlier");
    ASSERT_NE(earlier, nullptr);
    ASSERT_TRUE(program.root->SwitchVdb(earlier->identifier));
    std::string failed;
    {
        CSaveFailures failures;
        EXPECT_FALSE(program.root->GetVdb()->SaveConfiguration({}));
        failed = failures.Take();
    }
    EXPECT_NE(failed.find("(process " + std::to_string(holder.Pid()) + ")"), std::string::npos) << failed;
    EXPECT_EQ(program.ui.boxes.size(), 0U) << program.BoxTexts();
    program.root->GetVdb()->Close();
    EXPECT_EQ(holder.End(), "done");
}

// The store's setting names it through a linked folder while the rows name its real folders.
TEST_F(StoreGate, ALeftProgramNamingTheStoreThroughALinkWritesNothingThere)
{
    FreshStore();
    QTemporaryDir other;
    const fs::path alias = fs::path(other.path().toStdString()) / "alias";
    fs::create_directory_symlink(root, alias);
    const OtherHolder holder(store / CStoreOwner::kFileName);
    ASSERT_TRUE(holder.Held());
    const TreeListing before = ListTree(root);
    const std::map<std::string, std::string> stamps = Stamps(root);
    const ExpectMessageBoxes expect;
    {
        Program program(alias / "db", {IDYES});
        ASSERT_TRUE(program.root->IsStoreLeft());
        EXPECT_TRUE(program.Plays("Earlier"));
        EXPECT_FALSE(program.root->MayWriteAt((store / "elsewhere").string()));
        EXPECT_EQ(Writes(program), std::vector<std::string>());
        EXPECT_EQ(program.ui.boxes.size(), 1U) << program.BoxTexts();
    }
    EXPECT_EQ(TreeChanges(before, ListTree(root)), "");
    EXPECT_EQ(Stamps(root), stamps);
}

TEST_F(StoreGate, ALateProgramTakesHoldOfAStoreNobodyHolds)
{
    for (const bool options : {true, false}) {
        SCOPED_TRACE(options ? "after Options" : "the list read");
        const fs::path late = root / (options ? "late-options" : "late-read");
        const ExpectMessageBoxes expect;
        Program program(late);
        const std::optional<std::string> maker = RunInChildProcess([&] {
            const ExpectMessageBoxes expectInChild;
            Program first(late);
            return std::string(ImportBoth(first) ? "done" : "failed") + first.BoxTexts();
        });
        ASSERT_EQ(maker, "done");
        ReadTheList(program, options);
        const VdbPosition earlier = program.Row("Earlier");
        ASSERT_NE(earlier, nullptr);
        const fs::path configuration = fs::path(earlier->directory) / "configuration.znr";
        const std::string stamp = Stamps(late)[configuration.string()];

        EXPECT_TRUE(program.Saves("Earlier"));
        EXPECT_TRUE(program.root->HoldsStore());
        EXPECT_NE(Stamps(late)[configuration.string()], stamp);
        EXPECT_EQ(program.ui.boxes.size(), 0U) << program.BoxTexts();
    }
}

} // namespace
