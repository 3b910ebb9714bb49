// A program on a store another process holds writes nothing there: a damaged list is reported but not
// copied aside, an export whose place lies in the store is refused until another folder is chosen, and
// a rename cannot start. A rename whose list write fails says so once and keeps the old name.
#include "core/ivdb_list.h"
#include "dialogs/export_choices.h"
#include "dialogs/modal_script.h"
#include "dialogs/store/dlg_database.h"
#include "dialogs/znr_dialog.h"
#include "platform/skipped_links.h"
#include "root/store_owner.h"
#include "root/vdb_list.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/other_holder.h"
#include "support/tree_listing.h"
#include "support/ui/program_on_sample.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const QTreeWidget& list)
{
    std::vector<std::string> names;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        names.push_back(list.topLevelItem(row)->text(0).toStdString());
    }
    return names;
}

class LeftStoreWrites : public testing::Test
{
protected:
    // The store with the sample imported, the program ended.
    void SetUp() override
    {
        ASSERT_TRUE(program.StartAndImportSample());
        program.Stop();
    }

    fs::path Store() const { return program.environment.Path("db"); }
    fs::path ListFile() const { return Store() / CVDBList::kFileName; }

    // Another process holds the store; the program starts on it and leaves it untouched.
    void HoldElsewhere()
    {
        holder = std::make_unique<OtherHolder>(Store() / CStoreOwner::kFileName);
        ASSERT_TRUE(holder->Held());
    }
    void StartLeft()
    {
        program.boxes.answers = {IDYES};
        ASSERT_TRUE(program.Start());
        ASSERT_TRUE(program.root->IsStoreLeft());
    }

    // The box texts shown since the last call.
    std::vector<std::string> NewBoxes() { return BoxesSince(program.boxes, seenBoxes); }

    std::string RefusalText(const std::string& path) const
    {
        return "\"" + path + "\" lies in the database store \"" + Store().string() +
               "\", which this program leaves untouched.\nChoose another folder.";
    }

    ProgramOnSample program;
    std::unique_ptr<OtherHolder> holder;
    std::size_t seenBoxes = 0;
};

TEST_F(LeftStoreWrites, ADamagedListIsReportedAndLeftAsItIs)
{
    const ExpectMessageBoxes expect;
    const std::string whole = ReadFileBytes(ListFile());
    const auto line = std::count(whole.begin(), whole.end(), '\n') + 1;
    WriteFileBytes(ListFile(), whole + "not a row\r\n");
    HoldElsewhere();
    const TreeListing before = ListTree(Store());
    StartLeft();
    const std::vector<std::string> boxes = NewBoxes();
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[1], "VDB configuration file \"" + ListFile().string() + "\" is damaged (line " +
                            std::to_string(line) + ").\nLine " + std::to_string(line) +
                            " describes no VDB.\nThe lines that cannot be read are left out of the VDB list; "
                            "the file stays as it is, as this program leaves the store untouched.");
    const IVdbList& list = *program.root->GetVdbList();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetName(list.GetHeadPosition()), "Sample");
    EXPECT_TRUE(program.app->OpenVdbByPath(program.importedPath));
    EXPECT_EQ(TreeChanges(before, ListTree(Store())), "");
}

// Each export first keeps or types a place in the store, which is refused with the dialog left open,
// then a folder outside it, where the export goes.
TEST_F(LeftStoreWrites, ExportsIntoTheStoreAreRefusedUntilAnotherFolderIsChosen)
{
    const ExpectMessageBoxes expect;
    HoldElsewhere();
    StartLeft();
    ASSERT_TRUE(program.app->OpenVdbByPath(program.importedPath));
    NewBoxes();
    const TreeListing before = ListTree(Store());
    QTemporaryDir outside;
    const std::string elsewhere = outside.path().toStdString();
    const std::string store = Store().string();
    const struct
    {
        const char* what;
        int command;
        const char* dialog;
        std::function<void(QDialog&)> prepare;
        int field;
        std::string inStore; // empty: the place the dialog proposes
        std::string refused; // empty: the text of the field
        std::string chosen;
        std::string written;     // empty: written as the recording plays, later
        std::deque<int> answers; // to the questions the export asks then
        const char* then = "";   // a dialog that follows once it is written, closed
        // The field proposes a file named after its first source: the refusal names its folder.
        bool byFolder = false;
    } cases[] = {
        {"events",
         kExportEvents,
         "262",
         TickFirstSentence,
         1204,
         "",
         "",
         elsewhere + "/events.txt",
         elsewhere + "/events.txt",
         {},
         "",
         true},
        {"report",
         kPlayToFile,
         "253",
         TickFirstSentence,
         1204,
         "",
         "",
         elsewhere + "/report.txt",
         "",
         {},
         "243"},
        {"configuration",
         kExportConfiguration,
         "348",
         [](QDialog&) {},
         1037,
         store,
         store + "/ZNRConfig",
         elsewhere,
         elsewhere + "/ZNRConfig",
         {}},
        {"VDB",
         kExportVdb,
         "222",
         [](QDialog& d) { Edit(d, 1101).setText("Copy"); },
         1037,
         store,
         store + "/Copy",
         elsewhere,
         elsewhere + "/Copy",
         {IDYES, IDYES}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CModalScript script;
        script.Then(c.dialog, [&](QDialog& d) {
            c.prepare(d);
            QLineEdit& field = Edit(d, c.field);
            if (!c.inStore.empty()) {
                field.setText(QString::fromStdString(c.inStore));
            }
            std::string refused = c.refused.empty() ? field.text().toStdString() : c.refused;
            if (c.byFolder) {
                EXPECT_TRUE(refused.ends_with("/#DEFAULT#")) << refused;
                refused = fs::path(refused).parent_path().string();
            }
            EXPECT_TRUE(refused.starts_with(store + "/")) << refused;
            d.accept();
            EXPECT_TRUE(d.isVisible());
            const std::vector<std::string> boxes = NewBoxes();
            EXPECT_EQ(boxes, std::vector<std::string>{RefusalText(refused)});
            for (const std::string& box : boxes) {
                EXPECT_EQ(box.find("#DEFAULT#"), std::string::npos) << box;
            }
            field.setText(QString::fromStdString(c.chosen));
            program.boxes.answers = c.answers;
            // What the export asks then is answered from the dialog's own loop.
            QTimer::singleShot(0, &d, [&d] { d.accept(); });
        });
        if (*c.then) {
            script.Then(c.then, [](QDialog& d) { d.reject(); });
        }
        program.frame->UpdateCommandUI();
        ASSERT_TRUE(program.frame->GetCommands().Action(c.command)->isEnabled());
        program.frame->OnCommand(c.command);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(c.written.empty() || fs::exists(c.written)) << c.written;
        EXPECT_EQ(NewBoxes().size(), c.answers.size());
    }
    EXPECT_EQ(TreeChanges(before, ListTree(Store())), "");
}

TEST_F(LeftStoreWrites, EditIsOffInALeftProgram)
{
    const ExpectMessageBoxes expect;
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "held");
        if (left) {
            HoldElsewhere();
            StartLeft();
        } else {
            ASSERT_TRUE(program.Start());
        }
        {
            CDlgDatabase dialog;
            dialog.show();
            dialog.Item<QTreeWidget>(CDlgDatabase::kListId)->topLevelItem(0)->setSelected(true);
            EXPECT_TRUE(dialog.Item<QPushButton>(kIdOk)->isEnabled());
            EXPECT_EQ(dialog.Item<QPushButton>(CDlgDatabase::kEditId)->isEnabled(), !left);
            dialog.reject();
        }
        program.Stop();
    }
}

// The list file is replaced behind the program's back by what it cannot write: the rename is shown
// once, naming the file and why, and the row keeps its name in the list and in the dialog.
TEST_F(LeftStoreWrites, AFailedListWriteAfterARenameKeepsTheOldName)
{
    const ExpectMessageBoxes expect;
    QTemporaryDir outside;
    const fs::path target = fs::path(outside.path().toStdString()) / "target.znr";
    const std::string path = ListFile().string();
    const std::string original = ReadFileBytes(ListFile());
    const struct
    {
        const char* what;
        std::function<void()> spoil;
        std::string said; // empty: a failed open of the file
    } cases[] = {
        {"a link",
         [&] {
             WriteFileBytes(target, original);
             fs::remove(ListFile());
             fs::create_symlink(target, ListFile());
         },
         CSkippedLinks::RefusedText(path)},
        {"a folder",
         [&] {
             fs::remove(ListFile());
             fs::create_directory(ListFile());
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(program.Start());
        ASSERT_FALSE(program.root->IsStoreLeft());
        NewBoxes();
        c.spoil();
        {
            CDlgDatabase dialog;
            dialog.show();
            auto& list = *dialog.Item<QTreeWidget>(CDlgDatabase::kListId);
            list.topLevelItem(0)->setSelected(true);
            CModalScript script;
            script.Then("1384", [](QDialog& d) {
                Edit(d, 1044).setText("Renamed");
                d.accept();
            });
            dialog.Item<QPushButton>(CDlgDatabase::kEditId)->click();
            EXPECT_TRUE(script.Done());
            const std::vector<std::string> boxes = NewBoxes();
            ASSERT_EQ(boxes.size(), 1U);
            if (!c.said.empty()) {
                EXPECT_EQ(boxes[0], c.said);
            } else {
                EXPECT_TRUE(boxes[0].starts_with("Unable to open VDB configuration file")) << boxes[0];
                EXPECT_NE(boxes[0].find(path), std::string::npos) << boxes[0];
            }
            EXPECT_EQ(Names(list), std::vector<std::string>{"Sample"});
            dialog.reject();
        }
        const IVdbList& vdbs = *program.root->GetVdbList();
        EXPECT_EQ(vdbs.GetName(vdbs.GetHeadPosition()), "Sample");
        if (fs::exists(target)) {
            EXPECT_EQ(ReadFileBytes(target), original);
        }
        fs::remove_all(ListFile());
        WriteFileBytes(ListFile(), original);
        program.Stop();
        EXPECT_EQ(NewBoxes(), std::vector<std::string>());
    }
}

// A store named through a link is the same store: an export placed there is refused as well.
TEST_F(LeftStoreWrites, AnExportIntoTheStoreThroughALinkIsRefused)
{
    const ExpectMessageBoxes expect;
    QTemporaryDir outside;
    const fs::path alias = fs::path(outside.path().toStdString()) / "alias";
    fs::create_directory_symlink(Store(), alias);
    HoldElsewhere();
    StartLeft();
    ASSERT_TRUE(program.app->OpenVdbByPath(program.importedPath));
    NewBoxes();
    const TreeListing before = ListTree(Store());
    CModalScript script;
    script.Then("348", [&](QDialog& d) {
        Edit(d, 1037).setText(QString::fromStdString(alias.string()));
        d.accept();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(NewBoxes(), std::vector<std::string>{RefusalText((alias / "ZNRConfig").string())});
        d.reject();
    });
    program.frame->UpdateCommandUI();
    program.frame->OnCommand(kExportConfiguration);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(TreeChanges(before, ListTree(Store())), "");
}

} // namespace
