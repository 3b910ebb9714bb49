// A program that left its store, held by another or with a lock that could not be had, takes it back at
// File > Options on the same store once it is free; while it is not, it says so once, as a statement with
// one OK, and writes nothing.
#include "root/store_owner.h"
#include "root/store_programs.h"
#include "support/other_holder.h"
#include "support/tree_listing.h"

#include <gtest/gtest.h>
#include <memory>

using namespace store_programs;

namespace {

class StoreRetake : public TwoVdbStore
{
protected:
    fs::path LockFile() const { return store / CStoreOwner::kFileName; }
};

TEST_F(StoreRetake, OptionsOnTheSameStoreTakeItBackOnceItIsFree)
{
    std::unique_ptr<OtherHolder> holder;
    const struct
    {
        const char* what;
        std::function<void()> block;
        std::function<void()> free;
        std::function<std::string()> said; // what the word at Options names
        MessageIcon icon;
    } obstacles[] = {
        {"held elsewhere", [&] { holder = std::make_unique<OtherHolder>(LockFile()); },
         [&] { holder.reset(); }, [&] { return "(process " + std::to_string(holder->Pid()) + ")"; },
         MessageIcon::Information},
        {"store.lock a folder",
         [&] {
             fs::remove(LockFile());
             fs::create_directory(LockFile());
         },
         [&] { fs::remove(LockFile()); }, [] { return std::string("(Is a directory)"); },
         MessageIcon::Warning},
    };
    for (const auto& obstacle : obstacles) {
        for (const bool freed : {true, false}) {
            SCOPED_TRACE(std::string(obstacle.what) + (freed ? ", then free" : ", still"));
            FreshStore();
            obstacle.block();
            const ExpectMessageBoxes expect;
            Program program(store, {IDYES});
            ASSERT_TRUE(program.root->IsStoreLeft());
            ASSERT_EQ(program.ui.boxes.size(), 1U) << program.BoxTexts();
            if (freed) {
                obstacle.free();
            }
            const TreeListing before = ListTree(store);
            const std::map<std::string, std::string> stamps = Stamps(store);

            ASSERT_TRUE(program.Options());
            if (freed) {
                EXPECT_FALSE(program.root->IsStoreLeft());
                EXPECT_TRUE(program.ImportSample("Third"));
                EXPECT_EQ(program.Names(), (std::vector<std::string>{"Earlier", "Sample", "Third"}));
                EXPECT_EQ(program.ui.boxes.size(), 1U) << program.BoxTexts();
                continue;
            }
            EXPECT_TRUE(program.root->IsStoreLeft());
            ASSERT_EQ(program.ui.boxes.size(), 2U) << program.BoxTexts();
            EXPECT_NE(program.ui.boxes[1].text.find(obstacle.said()), std::string::npos)
                << program.BoxTexts();
            EXPECT_EQ(program.ui.boxes[1].icon, obstacle.icon);
            EXPECT_EQ(program.ui.boxes[1].buttons, MessageButtons::Ok);
            EXPECT_EQ(Writes(program), std::vector<std::string>());
            EXPECT_EQ(program.ui.boxes.size(), 2U) << program.BoxTexts();
            program.End();
            EXPECT_EQ(TreeChanges(before, ListTree(store)), "");
            EXPECT_EQ(Stamps(store), stamps);
            obstacle.free();
        }
    }
}

} // namespace
