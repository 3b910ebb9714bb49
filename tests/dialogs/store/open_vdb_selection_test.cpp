// Opening a VDB from the list: OK and Edit act only on a chosen row, and a row that only holds the
// keyboard focus does not look chosen.
#include "core/ivdb.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/store/dlg_database.h"
#include "dialogs/vdb_dialog_fixture.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/control_test_support.h"
#include "shell/controls/ext_list_ctrl.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "support/ui/program_on_sample.h"
#include "support/wait_until.h"

#include <QAction>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Drives the list of VDBs with real mouse events and checks the buttons and the drawn pixels
// around each step. The first test shows the dialog directly over one row and then over two,
// compares pictures of the first row, and reads the dialog's result fields after OK. The second
// runs the whole program, closes its VDB and opens it again through the menu command, with a
// script that answers the dialog while the command runs.
CExtListCtrl& List(QDialog& dialog)
{
    return *dialog.findChild<CExtListCtrl*>("1020");
}

bool Enabled(QDialog& dialog, int id)
{
    return dialog.findChild<QWidget*>(QString::number(id))->isEnabled();
}

// The picture is taken from the viewport, since the row's rectangle is in viewport coordinates;
// two pictures are comparable only while the row keeps its size.
QImage RowPixels(CExtListCtrl& list, int row)
{
    return list.viewport()->grab(list.visualItemRect(list.topLevelItem(row))).toImage();
}

// Chooses the row as a user does, with a click on it.
void ClickRow(CExtListCtrl& list, int row)
{
    const QPoint centre = list.visualItemRect(list.topLevelItem(row)).center();
    SendMouse(*list.viewport(), QEvent::MouseButtonPress, centre);
    SendMouse(*list.viewport(), QEvent::MouseButtonRelease, centre);
}

using OpenVdbSelection = VdbDialogTest;

TEST_F(OpenVdbSelection, OkAndEditWaitForAChosenRowThatLooksChosen)
{
    for (const int rows : {1, 2}) {
        SCOPED_TRACE(rows);
        // Each pass adds one row to those already there, so the second pass lists "Voyage 1" and
        // "Voyage 2" and clicks index 1, the row just added.
        vdbs.Add("Voyage " + std::to_string(rows), "/store/" + std::to_string(rows), "/data", "USER", "");
        CDlgDatabase dialog;
        dialog.show();
        dialog.activateWindow();
        CExtListCtrl& list = List(dialog);
        list.setFocus();
        // Focus arrives through the event loop. Without it and a current row there would be no
        // focus frame to draw, and the comparison below would prove nothing.
        ASSERT_TRUE(WaitUntil([&] { return list.hasFocus() && list.currentItem() != nullptr; }));
        EXPECT_TRUE(list.selectedItems().isEmpty());
        EXPECT_FALSE(Enabled(dialog, kIdOk));
        EXPECT_FALSE(Enabled(dialog, CDlgDatabase::kEditId));

        // The focus frame on the first row, beside the same row without it.
        const QImage focused = RowPixels(list, 0);
        // NoUpdate drops the current row and leaves the selection alone, so the focus frame is the
        // one thing that can differ between the two pictures.
        list.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        const QImage plain = RowPixels(list, 0);
        EXPECT_TRUE(focused == plain) << "a row not chosen shows the focus frame";

        ClickRow(list, rows - 1);
        ASSERT_EQ(list.selectedItems().size(), 1);
        EXPECT_TRUE(Enabled(dialog, kIdOk));
        EXPECT_TRUE(Enabled(dialog, CDlgDatabase::kEditId));
        // With two rows the click lands on the second, so the pictured first row is the chosen one
        // in the first pass alone.
        if (rows == 1) {
            EXPECT_FALSE(RowPixels(list, 0) == plain) << "the chosen row looks as before";
        }
        dialog.findChild<QPushButton*>("1")->click();
        EXPECT_EQ(dialog.result(), kIdOk);
        EXPECT_EQ(dialog.m_name, "Voyage " + std::to_string(rows));
        EXPECT_EQ(dialog.m_location, "/store/" + std::to_string(rows));
    }
}

TEST_F(OpenVdbSelection, ThroughTheOpenCommandTheOnlyRowChosenAndOkOpensTheVdb)
{
    ProgramOnSample program;
    ASSERT_TRUE(program.Start());
    program.frame->OnCommand(32788);
    ASSERT_TRUE(program.root->GetVdb()->IsOpen());
    program.app->CloseVdb(CZennorithApp::kCloseDiscard);
    ASSERT_FALSE(program.root->GetVdb()->IsOpen());
    CAppDialogs own;
    own.SetOwner(program.frame);
    // From here the program asks the real dialogs, which the script can answer.
    SetDialogs(&own);

    CModalScript script;
    script.Then("167", [](QDialog& d) {
        CExtListCtrl& list = List(d);
        ASSERT_EQ(list.topLevelItemCount(), 1);
        EXPECT_FALSE(Enabled(d, kIdOk));
        ClickRow(list, 0);
        EXPECT_TRUE(Enabled(d, kIdOk));
        d.findChild<QPushButton*>("1")->click();
    });
    program.frame->UpdateCommandUI();
    ASSERT_TRUE(program.frame->GetCommands().Action(32784)->isEnabled());
    program.frame->OnCommand(32784);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(program.root->GetVdb()->IsOpen());
    EXPECT_EQ(program.root->GetVdb()->GetText1(), "Sample");
    // The program's dialogs go back in before "own", a local object, is destroyed.
    SetDialogs(&program.dialogs);
}

} // namespace
