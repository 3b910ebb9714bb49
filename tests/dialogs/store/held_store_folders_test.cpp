// The folders a dialog offers to make pass the root's gate: none is made in a store another program
// holds, whether the program left the store at its start or came to it late, nor at a place that is no
// absolute path.
#include "dialogs/store/dlg_select_folder.h"
#include "dialogs/store/folder_checks.h"
#include "dialogs/znr_dialog.h"
#include "root/store_owner.h"
#include "root/time_controller.h"
#include "root/zennorith.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/other_holder.h"
#include "support/test_root.h"
#include "support/tree_listing.h"
#include "support/working_folder.h"

#include <QLineEdit>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A program whose store ("db" of its environment) another process holds: left at its start, or made
// and held after it started without one.
class ProgramOnHeldStore
{
public:
    void Start(bool late)
    {
        environment.UseOwnDirectories();
        if (late) {
            fs::remove(Store());
        } else {
            holder.emplace(Store() / CStoreOwner::kFileName);
            ui.answers = {IDYES};
        }
        ASSERT_TRUE(root.Init());
        if (late) {
            fs::create_directory(Store());
            holder.emplace(Store() / CStoreOwner::kFileName);
        }
        ASSERT_TRUE(holder->Held());
        ASSERT_EQ(root.IsStoreLeft(), !late);
    }

    fs::path Store() const { return environment.Path("db"); }

    // `make` offers to make the folder and is answered yes: nothing is made in the store, and one box
    // after the question says why, naming the holder where the program came late.
    void ExpectRefused(bool late, const std::function<bool(const std::string&)>& make)
    {
        const std::string folder = (Store() / "new" / "sub").string();
        const TreeListing before = ListTree(Store());
        const std::size_t shown = ui.boxes.size();
        EXPECT_FALSE(make(folder));
        EXPECT_EQ(TreeChanges(before, ListTree(Store())), "");
        ASSERT_EQ(ui.boxes.size(), shown + 2);
        const std::string& why = ui.boxes.back().text;
        EXPECT_NE(why.find(late ? "(process " + std::to_string(holder->Pid()) + ")" : "leaves untouched"),
                  std::string::npos)
            << why;
    }

    const ExpectMessageBoxes expect;
    TestRootEnvironment environment;
    FakeUserInterface ui;
    CTimeController timeController;
    CZennorith root{&ui, &timeController, {}};
    std::optional<OtherHolder> holder;
};

TEST(HeldStoreFolders, TheOptionsMakeNoFolderInTheStore)
{
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "a late program" : "a left program");
        ProgramOnHeldStore program;
        ASSERT_NO_FATAL_FAILURE(program.Start(late));
        program.ExpectRefused(late, [&](const std::string& folder) {
            program.ui.answers = {IDOK};
            return AskCreateFolder(*program.root.GetCommon(), folder);
        });
    }
}

TEST(HeldStoreFolders, TheWorkDirectoriesDialogMakesNoFolderInTheStoreAndStaysOpen)
{
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "a late program" : "a left program");
        ProgramOnHeldStore program;
        ASSERT_NO_FATAL_FAILURE(program.Start(late));
        program.ExpectRefused(late, [&](const std::string& folder) {
            CDlgSelectFolder dialog(nullptr);
            dialog.show();
            dialog.Item<QLineEdit>(1281)->setText(QString::fromStdString(folder));
            dialog.Item<QLineEdit>(1279)->setText(QString::fromStdString(program.environment.Path("conf")));
            program.ui.answers = {IDYES};
            dialog.accept();
            return !dialog.isVisible();
        });
    }
}

// A relative folder or one of blanks is refused after the question, and nothing is made anywhere.
TEST(HeldStoreFolders, NoFolderIsMadeAtAPlaceThatIsNoAbsolutePath)
{
    ProgramOnHeldStore program;
    ASSERT_NO_FATAL_FAILURE(program.Start(false));
    const WorkingFolder working;
    const TreeListing before = working.Listing();
    for (const std::string folder : {"new/sub", "   "}) {
        SCOPED_TRACE("\"" + folder + "\"");
        // Asked once: a second question would be answered Cancel.
        const std::size_t shown = program.ui.boxes.size();
        program.ui.answers = {IDOK, IDOK, IDCANCEL};
        EXPECT_FALSE(AskCreateFolder(*program.root.GetCommon(), folder));
        EXPECT_EQ(std::count_if(program.ui.boxes.begin() + std::ptrdiff_t(shown), program.ui.boxes.end(),
                                [](const MessageBoxRequest& box) {
                                    return box.text == "Directory not found\nCreate it?";
                                }),
                  1);
    }
    EXPECT_EQ(TreeChanges(before, working.Listing()), "");
}

} // namespace
