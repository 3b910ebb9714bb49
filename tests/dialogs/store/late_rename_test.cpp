// A rename in a program that does not hold its store yet takes hold first, which reads the list
// another program wrote since, and renames the row in that list.
#include "dialogs/modal_script.h"
#include "dialogs/store/dlg_database.h"
#include "dialogs/znr_dialog.h"
#include "root/store_programs.h"
#include "support/child_process.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace store_programs;

namespace {

// Two programs share one store folder: the test's own program reads the list, a child process then
// adds a second row, and the rename made through the dialog has to land in that newer list, which
// a further program reads back from the store.
TEST(LateRename, TakesHoldAndRenamesTheRowInTheListWrittenSince)
{
    QTemporaryDir dir;
    const fs::path late = fs::path(dir.path().toStdString()) / "db";
    const ExpectMessageBoxes expect;
    Program program(late);
    const auto importElsewhere = [&](const std::string& name) {
        // The result comes back from the child as text with its box texts appended, so exactly
        // "done" means that the import succeeded and no box was shown there.
        return RunInChildProcess([&] {
            const ExpectMessageBoxes expectInChild;
            Program other(late);
            return std::string(other.ImportSample(name) ? "done" : "failed") + other.BoxTexts();
        });
    };
    ASSERT_EQ(importElsewhere("Earlier"), "done");
    ASSERT_TRUE(program.List().Read());
    // This row is written after the read above, so a rename that saved the list read there would
    // lose "Third".
    ASSERT_EQ(importElsewhere("Third"), "done");
    {
        CDlgDatabase dialog;
        dialog.show();
        dialog.Item<QTreeWidget>(CDlgDatabase::kListId)->topLevelItem(0)->setSelected(true);
        CModalScript script;
        script.Then("1384", [](QDialog& d) {
            d.findChild<QLineEdit*>("1044")->setText("Renamed");
            d.accept();
        });
        dialog.Item<QPushButton>(CDlgDatabase::kEditId)->click();
        EXPECT_TRUE(script.Done());
        dialog.reject();
    }
    EXPECT_TRUE(program.root->HoldsStore());
    EXPECT_EQ(program.Names(), (std::vector<std::string>{"Renamed", "Third"}));
    program.End();
    EXPECT_EQ(program.ui.boxes.size(), 0U) << program.BoxTexts();
    Program next(late);
    EXPECT_EQ(next.Names(), (std::vector<std::string>{"Renamed", "Third"}));
}

} // namespace
