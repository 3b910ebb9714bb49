// The import road through the program's dialogs: a recorder tree is checked, scanned, trimmed to a
// range, listed, opened and deleted. The VDB list's copy and delete work is the fake list's.
#include "dialogs/app_dialogs.h"
#include "dialogs/dlg_del_db_confirm.h"
#include "dialogs/modal_script.h"
#include "events/minute_directory.h"
#include "shell/ext_list_ctrl.h"
#include "shell/range_slider.h"
#include "support/file_bytes.h"
#include "support/recorder_tree.h"
#include "support/zip_fixture.h"
#include "vdb_dialog_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Every file of a tree with its bytes.
std::map<std::string, std::string> TreeFiles(const fs::path& tree)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(tree)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), tree).string()] = ReadFileBytes(entry.path());
        }
    }
    return files;
}

class ImportRoad : public VdbDialogTest
{
protected:
    ImportRoad()
    {
        vdbs.store = Path("store");
        tree = fs::path(Path("recordings")) / "simulated-3min";
        fs::create_directories(tree);
        fs::copy(fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min", tree, fs::copy_options::recursive);
        StampMinuteLogs(tree, 0, 3, kWritten);
    }

    std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }

    // The minutes' logs become minute archives with the logs' times.
    void ZipMinutes()
    {
        for (std::uint32_t minute = 0; minute < 3; ++minute) {
            const fs::path folder = tree / MinuteDirectoryPath(minute);
            const fs::path archive = folder / ("0000000" + std::to_string(minute) + ".zip");
            MakeZip(archive, {{"vdrevent.log", ReadFileBytes(folder / "vdrevent.log")}});
            SetWriteTime(archive, kWritten + CTimeValue::FromMilliseconds(std::int64_t(minute) * 60000));
            fs::remove(folder / "vdrevent.log");
        }
    }

    // Imports the tree through the import dialog, choosing minutes first..last of its one session.
    int Import(int first, int last, const std::string& copyTo, const std::string& sessionEnd)
    {
        script.Then("185", [&](QDialog& d) {
            auto& dialog = static_cast<CZnrDialog&>(d);
            dialog.Item<QLineEdit>(1037)->setText(QString::fromStdString(tree.string()));
            if (!copyTo.empty()) {
                dialog.Item<QCheckBox>(1041)->click();
                dialog.Item<QLineEdit>(1038)->setText(QString::fromStdString(copyTo));
            }
            // The range choice opens from the dialog's own loop, not from inside this step.
            QTimer::singleShot(0, &d, [&d] { d.accept(); });
        });
        script.Then("356", [=](QDialog& d) {
            auto* sessions = d.findChild<QListWidget*>("1396");
            ASSERT_EQ(sessions->count(), 1);
            EXPECT_TRUE(sessions->item(0)->text().endsWith(QString::fromStdString(sessionEnd)))
                << sessions->item(0)->text().toStdString();
            auto* slider = d.findChild<CRangeSlider*>("1006");
            EXPECT_EQ(slider->GetLeft(), 0);
            EXPECT_EQ(slider->GetRight(), 2);
            slider->SetRange(first, last);
            d.accept();
        });
        return dialogs.DatabaseImport(imported);
    }

    // Deletes the VDB of the open dialog's only row, ticking the data box or not; the box's first
    // state and whether it could be changed are the test's to check.
    void Delete(bool tick, bool& wasChecked, bool& wasFree)
    {
        script.Then("186", [](QDialog& d) {
            auto* list = d.findChild<CExtListCtrl*>("1020");
            ASSERT_EQ(list->topLevelItemCount(), 1);
            list->topLevelItem(0)->setSelected(true);
            QTimer::singleShot(0, &d, [&d] {
                d.findChild<QPushButton*>("1009")->click();
                d.reject();
            });
        });
        script.Then("339", [&, tick](QDialog& d) {
            auto* box = d.findChild<QCheckBox*>(QString::number(CDlgDelDbConfirm::kDeleteDataId));
            wasChecked = box->isChecked();
            wasFree = box->isEnabled();
            box->setChecked(tick);
            d.accept();
        });
        dialogs.DatabaseDelete();
    }

    static inline const CTimeValue kWritten{2021, 6, 1, 12, 0, 0, 0};
    QTemporaryDir dir;
    fs::path tree;
    CAppDialogs dialogs;
    CModalScript script;
    DlgDatabaseImportData imported;
};

TEST_F(ImportRoad, ATwoMinuteRangeOfTheSampleBecomesAVdbThatDeletingLeavesItsRecordingAlone)
{
    for (const bool zipped : {false, true}) {
        SCOPED_TRACE(zipped ? "zipped minutes" : "logs");
        vdbs.rows.clear();
        vdbs.calls.clear();
        if (zipped) {
            ZipMinutes();
        }
        const auto before = TreeFiles(tree);
        ASSERT_EQ(Import(1, 2, {}, zipped ? "(0h:03m)    Zipped minutes: 3" : "(0h:03m)"), IDOK);
        EXPECT_EQ(imported.name, "simulated-3min");
        ASSERT_EQ(vdbs.calls.size(), 1u);
        EXPECT_EQ(vdbs.calls[0], "import:simulated-3min| (minutes 00000001-00000002)|" + tree.string() + "|" +
                                     imported.location + "|" + imported.location + "|1|2|0|0");

        DlgDatabaseData opened;
        script.Then("167", [](QDialog& d) {
            auto* list = d.findChild<CExtListCtrl*>("1020");
            ASSERT_EQ(list->topLevelItemCount(), 1);
            EXPECT_EQ(list->topLevelItem(0)->text(0), "simulated-3min");
            EXPECT_EQ(list->topLevelItem(0)->text(1), " (minutes 00000001-00000002)");
            // The four columns share the list's width as it opens.
            EXPECT_GE(2 * (list->columnWidth(0) + list->columnWidth(2)) + 6, list->viewport()->width());
            list->topLevelItem(0)->setSelected(true);
            d.accept();
        });
        ASSERT_EQ(dialogs.Database(opened), IDOK);
        EXPECT_EQ(opened.name, "simulated-3min");
        EXPECT_EQ(opened.location, imported.location);
        EXPECT_EQ(opened.dataLocation, tree.string());

        bool checked = true;
        bool free = false;
        Delete(false, checked, free);
        EXPECT_FALSE(checked);
        EXPECT_TRUE(free); // a fixed drive: the user may tick it
        EXPECT_EQ(vdbs.calls.back(), "delete:" + opened.identifier + ":0");
        EXPECT_TRUE(vdbs.rows.empty());
        EXPECT_EQ(TreeFiles(tree), before);
    }
}

TEST_F(ImportRoad, ACopyInAFolderOfTheUsersGoesOnlyWhenTheBoxIsTickedAndConfirmed)
{
    const std::string copy = Path("mine/voyage");
    for (const bool tick : {false, true}) {
        SCOPED_TRACE(tick ? "ticked" : "unticked");
        ASSERT_EQ(Import(0, 2, copy, "(0h:03m)"), IDOK);
        EXPECT_EQ(vdbs.calls.back(), "import:simulated-3min||" + tree.string() + "|" + copy + "|" +
                                         imported.location + "|0|2|1|0");
        const std::string identifier = vdbs.rows.back().identifier;
        bool checked = true;
        bool free = false;
        boxes.answers = {IDYES};
        Delete(tick, checked, free);
        // Copied, but not into the VDB's own folder: the user decides.
        EXPECT_FALSE(checked);
        EXPECT_TRUE(free);
        EXPECT_EQ(vdbs.calls.back(), "delete:" + identifier + ":" + (tick ? "1" : "0"));
        EXPECT_EQ(BoxTexts(), tick ? Texts{"VDR data files located in  " + copy +
                                           "  will be deleted.\nProceed with deletion?"}
                                   : Texts{});
        boxes.boxes.clear();
    }
}

} // namespace
