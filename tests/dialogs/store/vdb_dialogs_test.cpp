/*
 * Drives the dialogs that open, rename, copy, delete and export stored databases, against a fake
 * VDB list that records each request as a string. A test fills the list, shows a dialog, sets its
 * controls by number and accepts it, then compares the recorded calls, the message boxes and the
 * rows left. Dialogs opened from within another are answered by a CModalScript, whose steps must
 * be queued before the click that opens them. Answers for message boxes are likewise set before
 * the accept or click that asks. The fake's result flags stand for failures, which should leave
 * the dialog open.
 */
#include "dialogs/modal_script.h"
#include "dialogs/store/dlg_config_vdb_export.h"
#include "dialogs/store/dlg_database.h"
#include "dialogs/store/dlg_database_delete.h"
#include "dialogs/store/dlg_database_export.h"
#include "dialogs/store/dlg_database_save_as.h"
#include "dialogs/store/dlg_del_db_confirm.h"
#include "dialogs/store/dlg_select_stored_db_config.h"
#include "dialogs/vdb_dialog_fixture.h"
#include "events/time_index_table.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "shell/controls/ext_list_ctrl.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Works only for dialogs whose list control is named 1020; the result is dereferenced unchecked,
// so any other dialog would crash the test.
CExtListCtrl& List(CZnrDialog& dialog)
{
    return *dialog.findChild<CExtListCtrl*>("1020");
}

// Replaces the selection instead of adding to it, so an empty list of rows deselects everything.
void Select(QTreeWidget& list, std::initializer_list<int> rows)
{
    list.clearSelection();
    for (const int row : rows) {
        list.topLevelItem(row)->setSelected(true);
    }
}

bool Enabled(CZnrDialog& dialog, int id)
{
    return dialog.GetDlgItem(id)->isEnabled();
}

using DatabaseDialogs = VdbDialogTest;

TEST_F(DatabaseDialogs, OpenWithoutDatabasesSaysSoAndCancels)
{
    const ExpectMessageBoxes expectBoxes;
    CDlgDatabase dialog;
    // No script is queued: the dialog has to cancel by itself when there is nothing to list, or
    // this call would wait for a user.
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "No available databases to be opened");
    EXPECT_EQ(boxes.boxes[0].caption, "Zennorith");
    EXPECT_EQ(boxes.boxes[0].icon, MessageIcon::Error);
}

TEST_F(DatabaseDialogs, OpenEnablesOkAndEditForOneRowAndReturnsIt)
{
    vdbs.Add("Voyage 1", "/store/a", "/data/a", "USER", "first");
    vdbs.Add("Voyage 2", "/store/b", "/store/b/Voyage 2", "VDB", "second");
    CDlgDatabase dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Select");
    CExtListCtrl& list = List(dialog);
    EXPECT_EQ(Column(list, 0), (Texts{"Voyage 1", "Voyage 2"}));
    EXPECT_EQ(Column(list, 3), (Texts{"/data/a", "/store/b/Voyage 2"}));
    EXPECT_EQ(list.headerItem()->text(2), "Location");
    // A third, a third, a sixth and a sixth of the list's width.
    EXPECT_GT(list.columnWidth(3), 40);
    EXPECT_EQ(list.columnWidth(0), list.columnWidth(1));
    EXPECT_EQ(list.columnWidth(2), list.columnWidth(3));
    // Whole-pixel division may leave the wide column one pixel off twice the narrow one. A width
    // of 100, for example, gives 33 and 16, and 33 - 2 * 16 = 1.
    EXPECT_LE(std::abs(list.columnWidth(0) - 2 * list.columnWidth(2)), 1);
    EXPECT_LE(2 * (list.columnWidth(0) + list.columnWidth(2)), list.viewport()->width() + 2);
    EXPECT_FALSE(Enabled(dialog, kIdOk)); // as the dialog opens, with no row chosen
    EXPECT_FALSE(Enabled(dialog, CDlgDatabase::kEditId));
    Select(list, {1});
    EXPECT_TRUE(Enabled(dialog, kIdOk));
    EXPECT_TRUE(Enabled(dialog, CDlgDatabase::kEditId));
    Select(list, {});
    EXPECT_FALSE(Enabled(dialog, kIdOk));
    EXPECT_FALSE(Enabled(dialog, CDlgDatabase::kEditId));
    Select(list, {1});
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.m_name, "Voyage 2");
    EXPECT_EQ(dialog.m_description, "second");
    EXPECT_EQ(dialog.m_location, "/store/b");
    EXPECT_EQ(dialog.m_dataLocation, "/store/b/Voyage 2");
    // The fake numbers its rows in the order they are added, so the second one is id-2. The later
    // tests rely on the same numbering in the recorded calls.
    EXPECT_EQ(dialog.m_identity, "id-2");

    CDlgDatabase unselected;
    unselected.show();
    unselected.accept(); // without a row, OK is Cancel
    EXPECT_EQ(unselected.result(), kIdCancel);
}

TEST_F(DatabaseDialogs, RenameChangesTheSelectedRowEvenAmongTwins)
{
    // The first two rows agree in every field given here, so only the identifier can tell them
    // apart. A rename that looked its row up by name or directory could hit id-1 instead.
    vdbs.Add("Twin", "/store/a", "/data", "USER", "same");
    vdbs.Add("Twin", "/store/a", "/data", "USER", "same");
    vdbs.Add("Other", "/store/c", "/data/c", "USER");
    CDlgDatabase dialog;
    dialog.show();
    Select(List(dialog), {1});
    CModalScript script;
    // The step must be queued before the click below, because the click opens the rename dialog
    // and returns only after that has closed.
    script.Then("1384", [](QDialog& d) {
        auto& rename = static_cast<CZnrDialog&>(d);
        EXPECT_EQ(d.windowTitle(), "Rename Database");
        EXPECT_EQ(rename.Item<QPushButton>(kIdOk)->text(), "Rename");
        EXPECT_EQ(rename.Item<QLineEdit>(1044)->text(), "Twin");
        EXPECT_EQ(rename.Item<QLineEdit>(1046)->text(), "same");
        rename.Item<QLineEdit>(1044)->setText("Third");
        rename.Item<QLineEdit>(1046)->setText("renamed");
        d.accept();
    });
    dialog.Item<QPushButton>(CDlgDatabase::kEditId)->click();
    // The new names go to id-2, and the list is then written once. The open dialog shows the
    // change in its second row, with the other twin left as it was.
    EXPECT_EQ(vdbs.calls, (Texts{"names:id-2:Third:renamed", "write"}));
    EXPECT_EQ(Column(List(dialog), 0), (Texts{"Twin", "Third", "Other"}));
    EXPECT_EQ(Column(List(dialog), 1), (Texts{"same", "renamed", ""}));
    EXPECT_EQ(List(dialog).columnCount(), 4);
}

class SaveAs : public DatabaseDialogs
{
protected:
    // The current VDB carries the same name and directories as the single row, so that the dialog
    // can find the row it is to copy. A test breaks that match by changing vdb.directory.
    SaveAs()
    {
        vdbs.Add("Voyage", "/store/a", "/data/a", "VDB");
        vdb.name = "Voyage";
        vdb.directory = "/store/a";
        vdb.dataDirectory = "/data/a";
    }
};

TEST_F(SaveAs, RefusesANameTakenWhateverItsCase)
{
    const ExpectMessageBoxes expectBoxes;
    CDlgDatabaseSaveAs dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Save VDB configuration As...");
    EXPECT_EQ(dialog.Item<QPushButton>(kIdOk)->text(), "Save");
    EXPECT_EQ(dialog.Item<QLineEdit>(1044)->text(), "");
    EXPECT_EQ(dialog.Item<QLineEdit>(1046)->text(), "New Database Info");
    // Differs from the existing name only in case, which still counts as taken. The dialog stays
    // open, so the next name is tried in the same one.
    dialog.Item<QLineEdit>(1044)->setText("VOYAGE");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(BoxTexts(), (Texts{"The database with this name already exists!"}));
    dialog.Item<QLineEdit>(1044)->setText("Voyage B");
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.m_dataLocation, "/data/a");
    EXPECT_EQ(dialog.m_identity.size(), 36u);
    // The copy is made from row id-1 and keeps its data directory, /data/a. Only the configuration
    // gets a new directory, so both databases then share one set of data.
    EXPECT_EQ(vdbs.calls,
              (Texts{"adduser:id-1|" + dialog.m_newDirectory + "|Voyage B|/data/a|New Database Info|36"}));
    EXPECT_TRUE(dialog.m_newDirectory.starts_with("/store/"));
}

TEST_F(SaveAs, AFailedCopyOrAMissingRowKeepsTheDialogOpen)
{
    const ExpectMessageBoxes expectBoxes;
    CDlgDatabaseSaveAs dialog;
    dialog.show();
    dialog.Item<QLineEdit>(1044)->setText("Copy");
    // The list is asked and fails, which accounts for the one recorded call and the first box.
    vdbs.result = false;
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(boxes.boxes.size(), 1u);
    // Now no row has the current VDB's directory. The list would succeed if asked, but the dialog
    // complains before asking: a second box appears while the number of calls stays at one.
    vdb.directory = "/elsewhere";
    vdbs.result = true;
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(vdbs.calls.size(), 1u);
}

// The box says what the VDB list will do with the data.
TEST(DeleteDecision, FollowsWhatTheListDoes)
{
    using Decision = CDlgDatabaseDelete::DataDecision;
    // The three flags are, in order, whether the box starts ticked, whether it is locked, and
    // whether a further question is put before data is deleted. Data that goes with the VDB is
    // ticked and locked, data that never goes is unticked and locked, and only the case left to
    // the user can lead to the question.
    EXPECT_EQ(CDlgDatabaseDelete::DecideDataDeletion(DataDeletion::WithVdb), (Decision{true, true, false}));
    EXPECT_EQ(CDlgDatabaseDelete::DecideDataDeletion(DataDeletion::WhenAsked),
              (Decision{false, false, true}));
    EXPECT_EQ(CDlgDatabaseDelete::DecideDataDeletion(DataDeletion::Never), (Decision{false, true, false}));

    CVdbInfo row;
    row.name = "Voyage";
    row.directory = "/store/v";
    row.dataDirectory = "/data/rec";
    const std::string described = "Database name:\n     Voyage\nConfig location:\n     /store/v\n"
                                  "Source data location:\n     /data/rec\n";
    // The row has no description, so the text leaves out that section altogether; the confirmation
    // for a described VDB further down includes it.
    EXPECT_EQ(CDlgDatabaseDelete::Description(row, DataDeletion::WhenAsked), described);
    EXPECT_EQ(CDlgDatabaseDelete::Description(row, DataDeletion::Never),
              described + "The source data stays: " + kDataKeptReason + "\n");
}

class Delete : public DatabaseDialogs
{
protected:
    std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
    // Queues one answer to the confirmation dialog. The arguments are captured by value because
    // the step runs later, when this function has already returned. Steps are used up in the order
    // queued, one for each VDB being deleted.
    static void Confirm(CModalScript& script, bool checked, bool locked, bool yes)
    {
        script.Then("339", [=](QDialog& d) {
            auto& confirm = static_cast<CZnrDialog&>(d);
            auto* box = confirm.Item<QCheckBox>(1047);
            EXPECT_EQ(box->isChecked(), checked);
            EXPECT_EQ(box->isEnabled(), !locked);
            // Ticks the box only when the answer is yes and the user may change it; a locked box
            // keeps the state the dialog gave it.
            box->setChecked(yes && !locked ? true : box->isChecked());
            yes ? d.accept() : d.reject();
        });
    }

    QTemporaryDir dir;
    std::vector<std::string> recent;
};

TEST_F(Delete, ConfirmsEachSelectedVdbAndRefillsOnce)
{
    vdbs.Add("A", "/store/a", "/store/a/A", "VDB", "first");
    vdbs.Add("B", "/store/b", "/store/b/B", "VDB");
    vdbs.Add("C", "/store/c", "/store/c/C", "VDB");
    CDlgDatabaseDelete dialog;
    // The callback receives the data location, not the configuration directory, as the paths
    // compared below show.
    dialog.m_removeRecentVdb = [&](const std::string& path) { recent.push_back(path); };
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Delete");
    CExtListCtrl& list = List(dialog);
    EXPECT_EQ(list.columnCount(), 5);
    // The identifiers sit in a hidden fifth column, which lets the dialog tell rows apart without
    // showing them to the user.
    EXPECT_TRUE(list.header()->isSectionHidden(4));
    EXPECT_EQ(Column(list, 4), (Texts{"id-1", "id-2", "id-3"}));
    // Rows 0 and 2 leave a gap, so a deletion that went by row number after the first removal
    // would hit the wrong VDB.
    Select(list, {0, 2});
    CModalScript script;
    script.Then("339", [](QDialog& d) {
        auto& confirm = static_cast<CZnrDialog&>(d);
        EXPECT_EQ(d.windowTitle(), "Database will be deleted");
        EXPECT_EQ(
            confirm.Item<QLabel>(1350)->text().toStdString(),
            "Database name:\n     A\nDatabase description:\n     first\nConfig location:\n     /store/a\n"
            "Source data location:\n     /store/a/A\n");
        EXPECT_TRUE(confirm.Item<QCheckBox>(1047)->isChecked());
        EXPECT_FALSE(confirm.Item<QCheckBox>(1047)->isEnabled());
        d.accept();
    });
    Confirm(script, true, true, true);
    dialog.Item<QPushButton>(CDlgDatabaseDelete::kDeleteId)->click();
    // The last figure tells whether the data goes too. It is 1 for both, since the box was ticked
    // and locked, and no further message box was needed.
    EXPECT_EQ(vdbs.calls, (Texts{"delete:id-1:1", "delete:id-3:1"}));
    EXPECT_EQ(recent, (Texts{"/store/a/A", "/store/c/C"}));
    EXPECT_EQ(Column(List(dialog), 0), (Texts{"B"}));
    // The rows chosen went: Delete waits for another choice.
    EXPECT_FALSE(dialog.Item<QPushButton>(CDlgDatabaseDelete::kDeleteId)->isEnabled());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(Delete, NoSkipsOnlyTheVdbAtHand)
{
    vdbs.Add("A", "/store/a", "/store/a/A", "VDB");
    vdbs.Add("B", "/store/b", "/store/b/B", "VDB");
    CDlgDatabaseDelete dialog;
    dialog.show();
    Select(List(dialog), {0, 1});
    CModalScript script;
    // The first confirmation is refused and the second accepted. Only id-2 is deleted, so a
    // refusal moves on to the next selected VDB and does not end the run.
    Confirm(script, true, true, false);
    Confirm(script, true, true, true);
    dialog.Item<QPushButton>(CDlgDatabaseDelete::kDeleteId)->click();
    EXPECT_EQ(vdbs.calls, (Texts{"delete:id-2:1"}));
}

TEST_F(Delete, RecorderDataTheUserDecidesOnGoesOnlyWhenTickedAndConfirmed)
{
    const ExpectMessageBoxes expectBoxes;
    fs::create_directories(Path("rec"));
    // The entry for id-2 is for a VDB added later in this test.
    vdbs.dataDeletion = {{"id-1", DataDeletion::WhenAsked}, {"id-2", DataDeletion::WhenAsked}};
    vdbs.Add("A", Path("store/a"), Path("rec"), "VDB");
    CDlgDatabaseDelete dialog;
    dialog.show();
    CModalScript script;
    // Left unticked: no question, the data stays.
    Select(List(dialog), {0});
    // Rejecting the confirmation records no call at all. The next round accepts it with the box
    // left unticked, which deletes the VDB with a data flag of 0.
    Confirm(script, false, false, false);
    dialog.Item<QPushButton>(CDlgDatabaseDelete::kDeleteId)->click();
    Select(List(dialog), {0});
    script.Then("339", [](QDialog& d) { d.accept(); });
    dialog.Item<QPushButton>(CDlgDatabaseDelete::kDeleteId)->click();
    EXPECT_EQ(vdbs.calls, (Texts{"delete:id-1:0"}));
    EXPECT_TRUE(boxes.boxes.empty());

    // Ticked: asked once more, and No keeps both.
    vdbs.Add("B", Path("store/b"), Path("rec"), "VDB");
    // A second dialog is needed because B was added after the first one had filled its list. A has
    // been deleted by then, so row 0 is B.
    CDlgDatabaseDelete again;
    again.show();
    Select(List(again), {0});
    Confirm(script, false, false, true);
    // The tick alone is not enough: No to the message box cancels the whole deletion, not just
    // that of the data, so the count of calls stays at the one made for A.
    boxes.answers = {IDNO};
    again.Item<QPushButton>(CDlgDatabaseDelete::kDeleteId)->click();
    EXPECT_EQ(BoxTexts(), (Texts{"VDR data files located in  " + Path("rec") +
                                 "  will be deleted.\nProceed with deletion?"}));
    EXPECT_EQ(vdbs.calls.size(), 1u);
}

TEST_F(Delete, DataOfAnotherVdbIsAskedAboutByItsCanonicalPath)
{
    const ExpectMessageBoxes expectBoxes;
    fs::create_directories(Path("rec"));
    // B reaches the same folder through a symbolic link and a trailing slash. The two locations
    // differ as text, so only resolving both paths shows that deleting A's data would also take
    // B's.
    fs::create_directory_symlink(Path("rec"), Path("link"));
    vdbs.dataDeletion = {{"id-1", DataDeletion::WhenAsked}, {"id-2", DataDeletion::WhenAsked}};
    vdbs.Add("A", Path("store/a"), Path("rec"), "VDB");
    vdbs.Add("B", Path("store/b"), Path("link/"), "VDB");
    CDlgDatabaseDelete dialog;
    dialog.show();
    Select(List(dialog), {0});
    CModalScript script;
    Confirm(script, false, false, true);
    // Yes to the first question, that the files will be deleted, leads to the second one about the
    // other VDB. No there leaves both rows in place and records no call.
    boxes.answers = {IDYES, IDNO};
    dialog.Item<QPushButton>(CDlgDatabaseDelete::kDeleteId)->click();
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, "VDR data files located in  " + Path("rec") +
                                       "  are used by other VDB. Deleting the files will make other VDB "
                                       "inoperative.\nProceed wth deletion?");
    EXPECT_EQ(boxes.boxes[1].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(vdbs.calls.empty());
    EXPECT_EQ(Column(List(dialog), 0), (Texts{"A", "B"}));

    // Yes deletes, with the data.
    Select(List(dialog), {0});
    Confirm(script, false, false, true);
    boxes.answers = {IDYES, IDYES};
    dialog.Item<QPushButton>(CDlgDatabaseDelete::kDeleteId)->click();
    EXPECT_EQ(vdbs.calls, (Texts{"delete:id-1:1"}));
}

TEST_F(Delete, AnEmptyListSaysSo)
{
    const ExpectMessageBoxes expectBoxes;
    CDlgDatabaseDelete dialog;
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(BoxTexts(), (Texts{"No available databases to be opened"}));
}

// Minutes of one minute each from 12:00, with a gap after the second.
class Export : public DatabaseDialogs
{
protected:
    // Gives the root a time table of three entries: 12:00, 12:01 and 12:05. Each ends 1 ms before
    // the next minute, so the first runs from 12:00:00.000 to 12:00:59.999. Nothing is recorded
    // from 12:02 up to 12:05.
    Export()
    {
        const std::vector<std::pair<int, int>> minutes = {{0, 1}, {1, 2}, {5, 6}};
        table.SetSize(int(minutes.size()));
        for (size_t i = 0; i < minutes.size(); ++i) {
            table.SetEntry(int(i),
                           {At(minutes[i].first), At(minutes[i].second) - Ms(1), std::uint32_t(i), 0});
        }
        root.timeTable = &table;
        vdbs.Add("Voyage", "/store/a", "/data/a", "VDB");
        vdb.name = "Voyage";
        vdb.directory = "/store/a";
        vdb.dataDirectory = "/data/a";
    }
    // The offset is added to the minute and may exceed a second: At(1, 20000) is 12:01:20.000.
    static CTimeValue At(int minute, int ms = 0)
    {
        return CTimeValue(2007, 3, 15, 12, minute, 0, 0) + Ms(ms);
    }
    static CTimeValue Ms(std::int64_t ms) { return CTimeValue::FromMilliseconds(ms); }

    CTimeIndexTable table{nullptr, nullptr};
};

// The range's minutes are found 1 ms inside its ends, so that an end on a minute's border takes no
// further minute; the copy is given those times, which lie inside the minutes asked about.
TEST_F(Export, TheRangeStartsOneMillisecondLaterAndWidensToWholeMinutes)
{
    // One row of the table below: the ends asked for, the expected verdict and, when that is
    // kRangeOk, the whole minutes found and the end passed to the copy.
    struct Case
    {
        CTimeValue from;
        CTimeValue to;
        CDlgDatabaseExport::RangeCheck check;
        CTimeValue widenedFrom;
        CTimeValue widenedTo;
        CTimeValue last; // what the copy is given as the range's end
    };
    const CTimeValue dbFrom = At(0, 0);
    const CTimeValue dbTo = At(6) - Ms(1);
    for (const Case& c : {
             // From may lie 1 ms before the database, as the added millisecond brings it to the
             // start; 2 ms is too early. To gets no such allowance and fails at 1 ms past the end.
             // In the equal case, 12:01:00.000 twice, taking 1 ms off To would put it before the
             // start, so both ends become 12:01:00.001.
             Case{At(0), dbTo, CDlgDatabaseExport::kRangeOk, At(0), At(6) - Ms(1), dbTo - Ms(1)},
             Case{At(0) - Ms(1), dbTo, CDlgDatabaseExport::kRangeOk, At(0), At(6) - Ms(1), dbTo - Ms(1)},
             Case{At(0) - Ms(2), dbTo, CDlgDatabaseExport::kFromIncorrect, {}, {}, {}},
             Case{At(0), dbTo + Ms(1), CDlgDatabaseExport::kToIncorrect, {}, {}, {}},
             Case{At(0, 30000), At(1, 10), CDlgDatabaseExport::kRangeOk, At(0), At(2) - Ms(1), At(1, 9)},
             // a gap's time: next
             Case{At(3), At(5, 1), CDlgDatabaseExport::kRangeOk, At(5), At(6) - Ms(1), At(5)},
             // a minute's border: no further minute
             Case{At(0, 20000), At(1), CDlgDatabaseExport::kRangeOk, At(0), At(1) - Ms(1), At(1) - Ms(1)},
             // equal ends: From's minute
             Case{At(1), At(1), CDlgDatabaseExport::kRangeOk, At(1), At(2) - Ms(1), At(1, 1)},
             Case{At(6), dbTo, CDlgDatabaseExport::kFromOutside, {}, {}, {}},
             Case{At(0), At(0) - Ms(1), CDlgDatabaseExport::kToOutside, {}, {}, {}},
         }) {
        CDlgDatabaseExport::Range range;
        EXPECT_EQ(CDlgDatabaseExport::CheckRange(dbFrom, dbTo, c.from, c.to, &table, range), c.check)
            << c.from.Format(0x12);
        // A refused range has no result to compare, which is why those rows leave their times
        // empty.
        if (c.check == CDlgDatabaseExport::kRangeOk) {
            EXPECT_EQ(range.from, c.widenedFrom) << range.from.Format(0x12);
            EXPECT_EQ(range.to, c.widenedTo) << range.to.Format(0x12);
            EXPECT_EQ(range.first, c.from + Ms(1)) << range.first.Format(0x12);
            EXPECT_EQ(range.last, c.last) << range.last.Format(0x12);
        }
    }
    // Without a time table no minute can be found, so even the full range of the database is
    // refused as starting outside it.
    CDlgDatabaseExport::Range range;
    EXPECT_EQ(CDlgDatabaseExport::CheckRange(dbFrom, dbTo, At(0), dbTo, nullptr, range),
              CDlgDatabaseExport::kFromOutside);
}

TEST_F(Export, AsksWithTheWidenedRangeAndExportsIt)
{
    const ExpectMessageBoxes expectBoxes;
    const QTemporaryDir folder;
    const std::string location = folder.path().toStdString();
    const std::string target = location + "/Part";
    CDlgDatabaseExport dialog(At(0), At(6) - Ms(1));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Export");
    EXPECT_EQ(dialog.Item<QLineEdit>(1079)->text(), "2007.03.15 - 12:00:00");
    EXPECT_FALSE(dialog.GetDlgItem(1078)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(5)->isEnabled());
    // Three accepts are refused in turn: with no location, with a location but no name, and with a
    // name of blanks only. The location is checked before the name, and each attempt shows a
    // single box.
    dialog.accept();
    dialog.Item<QLineEdit>(1037)->setText(folder.path());
    dialog.accept();
    dialog.Item<QLineEdit>(1101)->setText("   ");
    dialog.accept();
    EXPECT_EQ(BoxTexts(), (Texts{"Bad VDB Location for export.", "Bad VDB Name for export.",
                                 "Bad VDB Name for export."}));
    dialog.Item<QLineEdit>(1101)->setText("Part");
    // Control 1081 holds the start and 1080 the end. Both lie within the minute 12:01, so the
    // question names that whole minute, while the export gets 12:01:20.001 to 12:01:39.999, each
    // end moved 1 ms inwards.
    dialog.findChild<CExtDateTimeCtrl*>("1081")->SetTime(At(1, 20000));
    dialog.findChild<CExtDateTimeCtrl*>("1080")->SetTime(At(1, 40000));
    boxes.answers = {IDNO};
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(boxes.boxes.back().text,
              "Real time range for Export Database\n\nFrom:\t2007.03.15 - 12:01:00\nTo:\t"
              "2007.03.15 - 12:01:59\n\nContinue?");
    EXPECT_EQ(boxes.boxes.back().icon, MessageIcon::Information);
    // No to the range question returns to the dialog before anything is exported.
    EXPECT_TRUE(vdbs.calls.empty());
    boxes.answers = {IDYES};
    vdbs.result = false;
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible()); // a failed export is no success
    EXPECT_EQ(vdbs.calls,
              (Texts{"export:id-1|2007.03.15 - 12:01:20.001|2007.03.15 - 12:01:39.999|" + target}));
    EXPECT_EQ(boxes.boxes.back().text, "The VDB data was not exported to \"" + target + "\".");
    EXPECT_FALSE(fs::exists(target)) << "the check whether it can be made leaves nothing";
    // No to the disk-space question is a choice: nothing more is said.
    const std::size_t said = boxes.boxes.size();
    boxes.answers = {IDYES};
    vdbs.declined = true;
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // The one new box is the range question, which is asked at every attempt. A failure message
    // would have made it two.
    EXPECT_EQ(boxes.boxes.size(), said + 1);
    // Nor is a failure the copy told itself.
    boxes.answers = {IDYES};
    vdbs.declined = false;
    vdbs.reported = true;
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(boxes.boxes.size(), said + 2);
    vdbs.reported = false;
    boxes.answers = {IDYES};
    vdbs.result = true;
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
}

TEST_F(Export, ConfigurationGoesToTheLocationsZnrConfigFolder)
{
    const ExpectMessageBoxes expectBoxes;
    CDlgConfigVdbExport dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Export Database Configuration");
    auto* path = dialog.Item<QLineEdit>(1038);
    EXPECT_TRUE(path->isReadOnly());
    dialog.accept();
    EXPECT_EQ(BoxTexts(), (Texts{"Bad VDB Location for export."}));
    // The target folder follows the typed location at once, without an accept, and cannot be
    // edited itself.
    dialog.Item<QLineEdit>(1037)->setText("/typed");
    EXPECT_EQ(path->text(), "/typed/ZNRConfig");
    vdbs.result = false;
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    vdbs.result = true;
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    // The failed attempt and the successful one send the same request, so the failure left the
    // dialog's input unchanged.
    EXPECT_EQ(vdbs.calls, (Texts{"config:id-1|/typed/ZNRConfig", "config:id-1|/typed/ZNRConfig"}));
}

TEST_F(DatabaseDialogs, StoredConfigurationsOfTheSameVesselOpenUnselected)
{
    QTemporaryDir dir;
    const std::string store = dir.path().toStdString();
    // These references are used after further rows have been added, and the end of the test
    // compares the address of one, so the list must not move its rows as it grows.
    auto& b = vdbs.Add("Bravo", store + "/b", "/data/b", "VDB");
    auto& other = vdbs.Add("Other", store + "/o", "/data/o", "VDB");
    auto& a = vdbs.Add("Alpha", store + "/a", "/data/a", "VDB");
    for (CVdbInfo* row : {&a, &b, &other}) {
        row->fileIdentifier = "F";
        row->vesselIdentifier = "1000001";
        row->number = 3;
    }
    // Other now differs from the two matching rows in its number alone, which is enough to keep it
    // out of their list.
    other.number = 4;
    vdbs.changed[a.identifier] = 1700000000;
    CDlgSelectStoredDbConfig dialog;
    dialog.m_vdbList = &vdbs;
    dialog.m_fileIdentifier = "F";
    dialog.m_vesselIdentifier = "1000001";
    dialog.m_number = 3;
    // Starts from a matching row, so that the null expected after show proves the dialog clears
    // the earlier choice and does not just leave it unset.
    dialog.m_current = vdbs.FindNext("F", "1000001", 3, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Select stored database configuration");
    auto* list = dialog.Item<QListWidget>(1020);
    ASSERT_EQ(list->count(), 2);
    // Bravo comes first because it was added first; the rows are not sorted by name.
    EXPECT_EQ(list->item(0)->text().toStdString(), "() Bravo"); // no configuration file: no time
    EXPECT_TRUE(list->item(1)->text().endsWith(") Alpha"));
    EXPECT_EQ(list->item(1)->text(), CDlgSelectStoredDbConfig::RowText("Alpha", 1700000000));
    // The expected text comes from the dialog's own RowText, so this line makes sure that it
    // really puts a time between the brackets.
    EXPECT_NE(list->item(1)->text().toStdString(), "() Alpha");
    EXPECT_EQ(dialog.m_current, nullptr);
    EXPECT_FALSE(Enabled(dialog, kIdOk));
    // Accepting without a row does nothing here, whereas the dialog for opening a database turns
    // it into a cancel.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    list->item(1)->setSelected(true);
    EXPECT_TRUE(Enabled(dialog, kIdOk));
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.m_current, &a);

    // Even a single match that is already current has to be chosen by the user: OK stays disabled.
    CDlgSelectStoredDbConfig single;
    single.m_vdbList = &vdbs;
    single.m_number = 4;
    single.m_fileIdentifier = "F";
    single.m_vesselIdentifier = "1000001";
    single.m_current = &other;
    single.show();
    EXPECT_EQ(single.Item<QListWidget>(1020)->count(), 1);
    EXPECT_FALSE(Enabled(single, kIdOk));
    single.reject();
    EXPECT_EQ(single.result(), kIdCancel);
}

} // namespace
