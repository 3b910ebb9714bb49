// The program started on a store that another process holds: it says which one, and leaves the store
// untouched or quits, as the user answers. Left, it offers opening and playing and no writing command.
#include "core/ivdb.h"
#include "events/time_index_table.h"
#include "root/store_owner.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "support/expect_message_boxes.h"
#include "support/other_holder.h"
#include "support/ui/program_on_sample.h"

#include <QAction>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int kImport = 32788;
constexpr int kDelete = 32851;
constexpr int kSave = 32971;
constexpr int kSaveAs = 32986;
constexpr int kClose = 32787;

class StoreLeft : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.StartAndImportSample());
        program.Stop();
    }

    bool Enabled(int id)
    {
        program.frame->UpdateCommandUI();
        return program.frame->GetCommands().Action(id)->isEnabled();
    }

    std::filesystem::path LockFile() const
    {
        return std::filesystem::path(program.environment.Path("db")) / CStoreOwner::kFileName;
    }

    ProgramOnSample program;
};

TEST_F(StoreLeft, OnlyOpeningAndPlayingAreOffered)
{
    const ExpectMessageBoxes expect;
    OtherHolder holder(LockFile());
    ASSERT_TRUE(holder.Held());
    program.boxes.answers = {IDYES};
    ASSERT_TRUE(program.Start());
    ASSERT_EQ(program.boxes.boxes.size(), 1U);
    EXPECT_NE(program.boxes.boxes[0].text.find("(process " + std::to_string(holder.Pid()) + ")"),
              std::string::npos)
        << program.boxes.boxes[0].text;
    EXPECT_FALSE(Enabled(kImport));
    EXPECT_FALSE(Enabled(kDelete));

    ASSERT_TRUE(program.app->OpenVdbByPath(program.importedPath));
    EXPECT_EQ(program.root->GetTimeTable()->GetCount(), 3);
    EXPECT_TRUE(Enabled(kClose));
    EXPECT_FALSE(Enabled(kSave));
    EXPECT_FALSE(Enabled(kSaveAs));
    // Closing asks nothing: there is nothing it could save.
    EXPECT_TRUE(program.app->CloseVdb(CZennorithApp::kCloseAsk));
    EXPECT_EQ(program.boxes.boxes.size(), 1U);
}

TEST_F(StoreLeft, TheUserMayQuitInstead)
{
    const ExpectMessageBoxes expect;
    OtherHolder holder(LockFile());
    ASSERT_TRUE(holder.Held());
    program.boxes.answers = {IDNO};
    EXPECT_FALSE(program.Start());
    EXPECT_EQ(program.boxes.boxes.size(), 1U);
}

// A store whose lock file cannot be had is named once and left the same way.
TEST_F(StoreLeft, AStoreWhoseLockCannotBeHadIsLeftWithAWord)
{
    const ExpectMessageBoxes expect;
    std::filesystem::remove(LockFile());
    std::filesystem::create_directory(LockFile());
    ASSERT_TRUE(program.Start());
    ASSERT_EQ(program.boxes.boxes.size(), 1U);
    EXPECT_NE(
        program.boxes.boxes[0].text.find("\"" + LockFile().string() + "\" cannot be opened (Is a directory)"),
        std::string::npos)
        << program.boxes.boxes[0].text;
    EXPECT_FALSE(Enabled(kImport));
    EXPECT_FALSE(Enabled(kDelete));
    ASSERT_TRUE(program.app->OpenVdbByPath(program.importedPath));
    EXPECT_FALSE(Enabled(kSave));
    EXPECT_FALSE(Enabled(kSaveAs));
    EXPECT_TRUE(program.app->CloseVdb(CZennorithApp::kCloseAsk));
    EXPECT_EQ(program.boxes.boxes.size(), 1U);
}

// Once the other program has ended, the next start holds the store and offers every command.
TEST_F(StoreLeft, AFreeStoreIsHeldWithoutAWord)
{
    {
        OtherHolder holder(LockFile());
        ASSERT_TRUE(holder.Held());
    }
    ASSERT_TRUE(program.Start());
    EXPECT_TRUE(program.boxes.boxes.empty());
    EXPECT_TRUE(Enabled(kImport));
    EXPECT_TRUE(Enabled(kDelete));
    ASSERT_TRUE(program.app->OpenVdbByPath(program.importedPath));
    EXPECT_TRUE(Enabled(kSave));
    EXPECT_TRUE(Enabled(kSaveAs));
}

} // namespace
