// The import road through the program's dialogs and the real root: a recorder tree is checked,
// scanned, trimmed to a range, imported, listed, opened and deleted.
#include "app/builtin_modules.h"
#include "core/iimport_dialogs.h"
#include "core/ivdb_list.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/store/dlg_database_save_as.h"
#include "dialogs/store/dlg_del_db_confirm.h"
#include "events/minute_directory.h"
#include "events/znr_event_loader.h"
#include "platform/skipped_links.h"
#include "root/vdb_list.h"
#include "shell/controls/ext_list_ctrl.h"
#include "shell/controls/range_slider.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"
#include "support/zip_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Every file of a tree with its bytes.
std::map<std::string, std::string> TreeFiles(const fs::path& tree)
{
    // Keys are paths relative to the tree, and the map sorts them, so two snapshots compare equal
    // whatever order the folders are walked in. Empty folders do not show up.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(tree)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), tree).string()] = ReadFileBytes(entry.path());
        }
    }
    return files;
}

// Looks for the top folder of the minutes and not for the folder itself, so a folder left behind
// without its minutes counts as having none.
bool HasMinutes(const fs::path& folder)
{
    return fs::exists(folder / "00");
}

// Runs the program's own dialogs against a real root in a temporary environment. The helpers queue
// the script steps for the nested dialogs first and then make the one blocking call that works
// through them.
class ImportRoad : public testing::Test
{
protected:
    ImportRoad()
    {
        root->Init();
        // Must come before the list is read, because the list file lies in the store directory.
        root->SetDbStoreDirectory(Path("db"));
        root->GetVdbList()->Read();
        SetDialogs(&dialogs);
    }
    // Unregisters the dialogs before the member they point to is destroyed.
    ~ImportRoad() override { SetDialogs(nullptr); }

    std::string Path(const std::string& name) const { return root.environment.Path(name); }

    // A copy of the sample recording with the minute-apart log times a recorder leaves; with archives,
    // every minute's log is packed in the minute's archive instead.
    fs::path Recording(const std::string& name, bool zipped)
    {
        // The name may contain a parent folder. "again/simulated-3min" gives a second recording
        // whose last folder, and so its VDB name, equals the first.
        const fs::path tree = fs::path(Path("recordings")) / name;
        fs::create_directories(tree);
        fs::copy(fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min", tree, fs::copy_options::recursive);
        StampMinuteLogs(tree, 0, 3, kWritten);
        // The loop does nothing for plain logs. The archive's name is padded to eight digits by a
        // fixed prefix, which works for one-digit minutes such as these three.
        for (std::uint32_t minute = 0; zipped && minute < 3; ++minute) {
            const fs::path folder = tree / MinuteDirectoryPath(minute);
            const fs::path archive = folder / ("0000000" + std::to_string(minute) + ".zip");
            MakeZip(archive, {{"vdrevent.log", ReadFileBytes(folder / "vdrevent.log")}});
            // Gives the archive the time its log would have, one minute apart per minute. Packed
            // at once they would otherwise all carry the time of the packing.
            SetWriteTime(archive, kWritten + CTimeValue::FromMilliseconds(std::int64_t(minute) * 60000));
            // Removed only after its bytes are in the archive, so the minute can be read from the
            // archive alone.
            fs::remove(folder / "vdrevent.log");
        }
        return tree;
    }

    // Imports the tree through the import dialog, choosing minutes first..last of its one session.
    int Import(const fs::path& tree, int first, int last, const std::string& copyTo,
               const std::string& lineEnd)
    {
        // Captures by reference, which works because DatabaseImport below does not return before
        // the step has run.
        script.Then("185", [&](QDialog& d) {
            auto& dialog = static_cast<CZnrDialog&>(d);
            dialog.Item<QLineEdit>(1037)->setText(QString::fromStdString(tree.string()));
            if (!copyTo.empty()) {
                // The copy box comes first, as it makes the copy folder available; an empty copyTo
                // leaves the recording to be used where it lies.
                dialog.Item<QCheckBox>(1041)->click();
                dialog.Item<QLineEdit>(1038)->setText(QString::fromStdString(copyTo));
            }
            // Set either way, so that the dialog looks for an earlier VDB only when a test has
            // provided an answer for that question.
            dialog.Item<QCheckBox>(1262)->setChecked(bool(earlierVdb));
            // The range choice opens from the dialog's own loop, not from inside this step.
            QTimer::singleShot(0, &d, [&d] { d.accept(); });
        });
        script.Then("356", [=](QDialog& d) {
            auto* sessions = d.findChild<QListWidget*>("1396");
            ASSERT_EQ(sessions->count(), 1);
            // Only the end of the line is compared, as the length and the count of zipped minutes
            // are what the callers know.
            EXPECT_TRUE(sessions->item(0)->text().endsWith(QString::fromStdString(lineEnd)))
                << sessions->item(0)->text().toStdString();
            auto* slider = d.findChild<CRangeSlider*>("1006");
            EXPECT_EQ(slider->GetLeft(), 0);
            EXPECT_EQ(slider->GetRight(), 2);
            slider->SetRange(first, last);
            d.accept();
        });
        // The choice of an earlier VDB comes after the range choice, so its step is queued last.
        if (earlierVdb) {
            script.Then("341", earlierVdb);
        }
        // Returns the button that ended the dialog and leaves the new VDB's name and location in
        // imported.
        return dialogs.DatabaseImport(imported);
    }

    // The row the last import made.
    VdbPosition Imported()
    {
        // Matches by directory, since two imports can carry the same name. GetNext moves the
        // position forward itself, and null is returned when no row fits.
        IVdbList& list = *root->GetVdbList();
        for (VdbPosition row = list.GetHeadPosition(); row; list.GetNext(row)) {
            if (row->directory == imported.location) {
                return row;
            }
        }
        return nullptr;
    }

    // Deletes the VDB of the delete dialog's only row, ticking the data box or not; reports the box's
    // first state and whether it could be changed.
    void Delete(bool tick, bool& wasChecked, bool& wasFree)
    {
        // Selects the row, then presses the button from the dialog's own loop. The click blocks
        // while the confirmation runs, and only after that does reject close the delete dialog.
        script.Then("186", [](QDialog& d) {
            auto* list = d.findChild<CExtListCtrl*>("1020");
            ASSERT_EQ(list->topLevelItemCount(), 1);
            list->topLevelItem(0)->setSelected(true);
            QTimer::singleShot(0, &d, [&d] {
                d.findChild<QPushButton*>("1009")->click();
                d.reject();
            });
        });
        // The box is read before it is set, so the caller learns what the dialog proposed. The two
        // results are written through references, the wish to tick is captured by value.
        script.Then("339", [&, tick](QDialog& d) {
            auto* box = d.findChild<QCheckBox*>(QString::number(CDlgDelDbConfirm::kDeleteDataId));
            wasChecked = box->isChecked();
            wasFree = box->isEnabled();
            box->setChecked(tick);
            d.accept();
        });
        dialogs.DatabaseDelete();
    }

    // The program's playback clock, set before the root makes its VDB.
    struct ProgramsEventLoader
    {
        ProgramsEventLoader() { RegisterEventLoaderFactory(); }
        // An empty factory undoes the registration, so that later tests do not inherit it.
        ~ProgramsEventLoader() { SetEventLoaderFactory({}); }
    };

    static inline const CTimeValue kWritten{2021, 6, 1, 12, 0, 0, 0};
    // Declared before the root on purpose: members are built in this order and destroyed in
    // reverse, so the factory is there before the root is made and stays until it is gone.
    ProgramsEventLoader eventLoader;
    TestRoot root{BuiltinModules()};
    CAppDialogs dialogs;
    CModalScript script;
    // Overwritten by each import; a test that needs an earlier location has to save it first.
    DlgDatabaseImportData imported;
    // Set: the import looks for an earlier VDB of the recording, and this answers the choice.
    CModalScript::Action earlierVdb;
};

// Runs once with plain logs and once with packed minutes. Deleting the VDB at the end of a round
// empties the list again, so the open and delete dialogs of the next round also see a single row.
TEST_F(ImportRoad, ATwoMinuteRangeOfTheSampleBecomesAVdbThatDeletingLeavesItsRecordingAlone)
{
    for (const bool zipped : {false, true}) {
        SCOPED_TRACE(zipped ? "zipped minutes" : "logs");
        const fs::path tree = Recording(zipped ? "zipped/simulated-3min" : "simulated-3min", zipped);
        ASSERT_EQ(Import(tree, 1, 2, {}, zipped ? "(0h:03m)    Zipped minutes: 3" : "(0h:03m)"), IDOK);
        EXPECT_EQ(imported.name, "simulated-3min");
        const VdbPosition row = Imported();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->description, "New Database Info (minutes 00000001-00000002)");
        // Nothing was copied, so the VDB refers to the user's own folder and its origin is "USER".
        // That origin goes with a data box that is clear and locked below.
        EXPECT_EQ(row->dataDirectory, tree.string());
        EXPECT_EQ(row->origin, "USER");
        EXPECT_TRUE(fs::exists(imported.location + "/configuration.znr"));

        DlgDatabaseData opened;
        script.Then("167", [](QDialog& d) {
            auto* list = d.findChild<CExtListCtrl*>("1020");
            ASSERT_EQ(list->topLevelItemCount(), 1);
            EXPECT_EQ(list->topLevelItem(0)->text(0), "simulated-3min");
            EXPECT_EQ(list->topLevelItem(0)->text(1), "New Database Info (minutes 00000001-00000002)");
            // The four columns share the list's width as it opens.
            EXPECT_GE(2 * (list->columnWidth(0) + list->columnWidth(2)) + 6, list->viewport()->width());
            list->topLevelItem(0)->setSelected(true);
            d.accept();
        });
        ASSERT_EQ(dialogs.Database(opened), IDOK);
        EXPECT_EQ(opened.name, "simulated-3min");
        EXPECT_EQ(opened.location, imported.location);
        EXPECT_EQ(opened.dataLocation, tree.string());

        // Reading a minute archive unpacks its log beside it: the tree as the import left it.
        const auto before = TreeFiles(tree);
        // Starts as true while false is expected, so the check fails if the confirmation never
        // ran.
        bool checked = true;
        bool free = false;
        Delete(false, checked, free);
        EXPECT_FALSE(checked);
        EXPECT_FALSE(free) << "a recording the user keeps outside the store is never deleted";
        EXPECT_EQ(root->GetVdbList()->GetCount(), 0);
        EXPECT_FALSE(fs::exists(imported.location));
        // Compares names and bytes, so a file added, lost or changed by the deletion would show.
        EXPECT_EQ(TreeFiles(tree), before);
    }
}

// A copy made by the import has the origin "VDB", and its data can be deleted with it. Unticked,
// only the VDB's own folder goes; ticked, a second question names the copy and Yes removes its
// minutes.
TEST_F(ImportRoad, ACopyInAFolderOfTheUsersGoesOnlyWhenTheBoxIsTickedAndConfirmed)
{
    const ExpectMessageBoxes expectBoxes;
    const fs::path tree = Recording("simulated-3min", false);
    const auto before = TreeFiles(tree);
    for (const bool tick : {false, true}) {
        SCOPED_TRACE(tick ? "ticked" : "unticked");
        const std::string copy = Path(tick ? "mine/ticked" : "mine/unticked");
        ASSERT_EQ(Import(tree, 0, 2, copy, "(0h:03m)"), IDOK);
        const VdbPosition row = Imported();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->origin, "VDB");
        EXPECT_EQ(row->dataDirectory, copy);
        ASSERT_TRUE(HasMinutes(copy));
        // Cleared after the import, so that the count below covers the deletion alone.
        root.ui.boxes.clear();
        // The answer is prepared in both rounds, though only the ticked one asks; the box count
        // proves that.
        root.ui.answers = {IDYES};
        // Both start as the opposite of what is expected, so a step that did not run cannot pass.
        bool checked = true;
        bool free = false;
        Delete(tick, checked, free);
        // Copied, but not into the VDB's own folder: the user decides.
        EXPECT_FALSE(checked);
        EXPECT_TRUE(free);
        ASSERT_EQ(root.ui.boxes.size(), tick ? 1u : 0u);
        if (tick) {
            EXPECT_EQ(root.ui.boxes[0].text,
                      "VDR data files located in  " + copy + "  will be deleted.\nProceed with deletion?");
        }
        EXPECT_EQ(root->GetVdbList()->GetCount(), 0);
        EXPECT_FALSE(fs::exists(imported.location));
        EXPECT_EQ(HasMinutes(copy), !tick);
        EXPECT_EQ(TreeFiles(tree), before) << "the recording itself is never touched";
    }
}

// The first import runs without an answer set and so without the question. The second takes
// another recording with the same folder name, is offered the first VDB, and takes over its
// sources.
TEST_F(ImportRoad, AnEarlierVdbOfTheRecordingIsOfferedThroughTheProgramsDialog)
{
    ASSERT_EQ(Import(Recording("simulated-3min", false), 0, 2, {}, "(0h:03m)"), IDOK);
    // Saved now, because the next import overwrites imported.
    const std::string earlier = imported.location;
    earlierVdb = [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("1020");
        ASSERT_EQ(list->count(), 1);
        EXPECT_TRUE(list->item(0)->text().endsWith(") simulated-3min"))
            << list->item(0)->text().toStdString();
        list->item(0)->setSelected(true);
        d.accept();
    };
    ASSERT_EQ(Import(Recording("again/simulated-3min", false), 0, 2, {}, "(0h:03m)"), IDOK);
    EXPECT_EQ(root->GetVdbList()->GetCount(), 2);
    EXPECT_NE(imported.location, earlier);
    // Equal bytes show that the choice was carried out and not just offered, while the two VDBs
    // stay separate folders.
    EXPECT_EQ(ReadFileBytes(imported.location + "/sources.znr"), ReadFileBytes(earlier + "/sources.znr"));
}

TEST_F(ImportRoad, TheImportsQuestionAboutNewSourcesIsTheProgramsDialog)
{
    for (const int answer : {IDOK, IDCANCEL}) {
        DlgNewEventsData found;
        found.sources.AddTail({1, 2, 0, 1});
        script.Then("340", [answer](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "New events were found");
            answer == IDOK ? d.accept() : d.reject();
        });
        // The same object serves the program and the import, so the question raised by the import
        // code reaches the program's dialog.
        ASSERT_EQ(GetImportDialogs(), &dialogs);
        // The dialog's button comes back unchanged as the answer, for OK and for Cancel.
        EXPECT_EQ(GetImportDialogs()->NewEvents(found), answer);
    }
}

// With the store's list a link, an import and a Save As through the program's dialogs each fail in one
// box, the list's, that names the file and why it is refused.
TEST_F(ImportRoad, AFailedImportOrSaveAsIsOneBoxNamingTheFileAndTheCause)
{
    const fs::path tree = Recording("simulated-3min", false);
    // One import has to succeed first, so that a list file with one row exists to be replaced by a
    // link.
    ASSERT_EQ(Import(tree, 0, 2, {}, "(0h:03m)"), IDOK);
    const std::string listFile = Path("db") + "/" + CVDBList::kFileName;
    // The link leads to the real, readable list. What is refused is therefore the link itself and
    // not a missing or broken file.
    fs::rename(listFile, Path("outside.znr"));
    fs::create_symlink(Path("outside.znr"), listFile);
    const ExpectMessageBoxes expect;
    // Expects exactly one box, with the given start and the reason naming the list file, then
    // clears it so that the next action is counted from zero.
    const auto oneBoxNamingTheLink = [&](const std::string& start) {
        ASSERT_EQ(root.ui.boxes.size(), 1U);
        const std::string& text = root.ui.boxes[0].text;
        EXPECT_TRUE(text.starts_with(start)) << text;
        EXPECT_NE(text.find(CSkippedLinks::RefusedText(listFile)), std::string::npos) << text;
        root.ui.boxes.clear();
    };

    script.Then("185", [&](QDialog& d) {
        auto& dialog = static_cast<CZnrDialog&>(d);
        dialog.Item<QLineEdit>(1037)->setText(QString::fromStdString(tree.string()));
        dialog.Item<QCheckBox>(1263)->setChecked(true); // no scan, no range choice
        // A failed accept leaves the dialog open, so the step has to reject it as well; otherwise
        // DatabaseImport would not return. That reject is the IDCANCEL expected below.
        QTimer::singleShot(0, &d, [&d] {
            d.accept();
            EXPECT_TRUE(d.isVisible());
            d.reject();
        });
    });
    EXPECT_EQ(dialogs.DatabaseImport(imported), IDCANCEL);
    oneBoxNamingTheLink("The recorder data of \"" + tree.string() + "\" was not imported.");

    CDlgDatabaseSaveAs saveAs;
    saveAs.show();
    saveAs.Item<QLineEdit>(1044)->setText("Copy");
    // Called directly on a dialog that was shown without a loop of its own, so it returns here
    // after the failure and the dialog can be checked.
    saveAs.accept();
    EXPECT_TRUE(saveAs.isVisible());
    oneBoxNamingTheLink("The VDB configuration was not saved as \"Copy\".");
    // Neither failed attempt left a row behind.
    EXPECT_EQ(root->GetVdbList()->GetCount(), 1);
    // The list is written as the root ends.
    fs::remove(listFile);
    fs::rename(Path("outside.znr"), listFile);
}

} // namespace
