/*
 * Checks how the import dialog turns a typed or browsed recorder folder into one import call, and
 * when it refuses, asks or stays open instead. The first two tests run tables of cases through
 * static functions; the others share a fixture that builds a three-minute recording in a temporary
 * folder and reads each import back as one line of text in vdbs.calls. A test shows the dialog,
 * fills its fields by id, queues the answers for nested dialogs and message boxes, and then calls
 * accept. The queue has to come first, because accept runs those nested windows before it returns.
 */
#include "dialogs/modal_script.h"
#include "dialogs/store/dir_dialog.h"
#include "dialogs/store/dlg_database_import.h"
#include "dialogs/store/dlg_import_range_selection.h"
#include "dialogs/vdb_dialog_fixture.h"
#include "events/minute_directory.h"
#include "shell/controls/range_slider.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/read_only_folder.h"
#include "support/recorder_tree.h"
#include "support/unreadable_file.h"
#include "support/working_folder.h"
#include "support/zip_fixture.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// A removable drive whose space is known is slow unless it has at least 100 * g in total and 5 * g
// available; both limits themselves still count as fast. Without known space a removable drive is
// not slow but an optical one is, and the fixed and network rows are not slow even with nothing
// available.
TEST(DatabaseImport, SlowSources)
{
    struct Case
    {
        DriveKind kind;
        bool spaceKnown;
        std::uint64_t total;
        std::uint64_t available;
        bool slow;
    };
    const std::uint64_t g = 1000000000;
    for (const Case& c : {
             // The rows sit on the limits: 5 * g available is fast and one less is slow, and a
             // total one short of 100 * g is slow however much is available. Moving either
             // comparison by one changes a result here.
             Case{DriveKind::Removable, true, 99 * g, 50 * g, true},
             Case{DriveKind::Removable, true, 100 * g, 5 * g, false},
             Case{DriveKind::Removable, true, 100 * g, 5 * g - 1, true},
             Case{DriveKind::Removable, true, 100 * g - 1, 50 * g, true},
             Case{DriveKind::Removable, false, 0, 0, false},
             Case{DriveKind::Optical, false, 0, 0, true},
             Case{DriveKind::Fixed, true, 1 * g, 0, false},
             Case{DriveKind::Network, true, 1 * g, 0, false},
         }) {
        EXPECT_EQ(CDlgDatabaseImport::IsSlowSource(c.kind, c.spaceKnown, c.total, c.available), c.slow)
            << int(c.kind) << " " << c.total << " " << c.available;
    }
}

// One trailing separator is ignored, backslashes separate as slashes do, and a path without
// separators is its own last component. The bare root has no component, so the name comes out
// empty.
TEST(DatabaseImport, TheSourcesLastFolderNamesTheVdb)
{
    for (const auto& [source, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"/media/usb/Voyage 7", "Voyage 7"},
             {"/media/usb/Voyage 7/", "Voyage 7"},
             {"relative", "relative"},
             {"D:\\rec\\day1", "day1"},
             {"/", ""},
             {"/data", "data"},
         }) {
        EXPECT_EQ(CDlgDatabaseImport::LastComponent(source), name) << source;
    }
}

// Holds the recording and the script for the tests below. The message boxes and the recorded
// import calls come from the base class, so a test that loops over several dialogs has to clear
// them between rounds to count only its own.
class Import : public VdbDialogTest
{
protected:
    Import()
    {
        // Puts the store inside the temporary folder; the dialogs created later propose their VDB
        // folder below it.
        vdbs.store = Path("store");
        RecorderTreeOptions options;
        options.timeStep = 20000;
        // The base name becomes the tree's last folder, which is where the "Voyage 7" in the
        // expected calls comes from.
        options.baseName = "Voyage 7";
        tree = MakeRecorderTree(dir.path().toStdString(), options);
        // Covers minutes 0 to 2. With these times the scan finds one session, which is why the
        // range choice lists a single row and its slider runs from 0 to 2.
        StampMinuteLogs(tree, 0, 3, CTimeValue(2021, 6, 1, 12, 0, 0, 0));
    }
    // Only builds the path; a test that needs the folder to exist creates it.
    std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
    // QLineEdit::setText emits textChanged but not textEdited, and it works on a disabled field
    // too. The enabling test depends on the dialog following such a change.
    static void Type(CZnrDialog& dialog, int id, const std::string& text)
    {
        dialog.Item<QLineEdit>(id)->setText(QString::fromStdString(text));
    }
    static std::string Text(CZnrDialog& dialog, int id)
    {
        return dialog.Item<QLineEdit>(id)->text().toStdString();
    }

    // Removed with its contents when the fixture ends, so the copies and folders the tests make
    // below it need no cleanup.
    QTemporaryDir dir;
    fs::path tree;
    // Answers nested modal dialogs by object name. A step is queued before the call that opens its
    // dialog, as that call returns only after the dialog has ended.
    CModalScript script;
};

TEST_F(Import, OpensWithItsDefaultsAndEnablesAsTheSourceIsTyped)
{
    CDlgDatabaseImport dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Import");
    // The folder inside the store is settled as the dialog opens, before a source is named, and
    // the copy field 1038 starts out with the same path.
    EXPECT_EQ(dialog.m_vdbDirectory, Path("store/2007-0315-1402-0731-1001"));
    EXPECT_EQ(Text(dialog, 1038), dialog.m_vdbDirectory);
    EXPECT_EQ(Text(dialog, 1044), "New Database");
    EXPECT_EQ(Text(dialog, 1046), "New Database Info");
    // Without a source nothing else can be chosen: the fields, the options and the copy's own
    // controls are all off.
    for (const int id : {1041, 1044, 1046, 1387, 1388, 1389, 1038, 1011}) {
        EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
    }
    Type(dialog, 1037, "/somewhere");
    for (const int id : {1041, 1044, 1046, 1387, 1389}) {
        EXPECT_TRUE(dialog.GetDlgItem(id)->isEnabled()) << id;
    }
    // The copy folder needs two things, a source and a ticked copy box 1041. A source alone leaves
    // it disabled.
    EXPECT_FALSE(dialog.GetDlgItem(1038)->isEnabled());
    dialog.Item<QCheckBox>(1041)->click();
    for (const int id : {1388, 1038, 1011}) {
        EXPECT_TRUE(dialog.GetDlgItem(id)->isEnabled()) << id;
    }
    // Clearing the source disables the copy folder again although 1041 is still ticked, so the box
    // alone does not decide.
    Type(dialog, 1037, "");
    EXPECT_FALSE(dialog.GetDlgItem(1041)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(1038)->isEnabled());
}

TEST_F(Import, BrowsingARecorderTreeNamesTheVdbAndItsCopy)
{
    const ExpectMessageBoxes expectBoxes;
    fs::create_directories(Path("empty"));
    CDlgDatabaseImport dialog;
    dialog.show();
    // Gives a script step that picks one folder. The folder is captured by value because the step
    // runs long after this call has returned.
    auto choose = [](const std::string& folder) {
        return [folder](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Select VDB source directory");
            // The cast is needed for setDirectory only. The step accepts through QDialog, where
            // accept is public; QFileDialog declares its override protected.
            static_cast<QFileDialog&>(d).setDirectory(QString::fromStdString(folder));
            d.accept();
        };
    };
    // Two steps for the same dialog are used up in order: the empty folder raises the question,
    // and Yes opens the choice a second time for the real tree.
    script.Then(CDirDialog::kObjectName, choose(Path("empty")))
        .Then(CDirDialog::kObjectName, choose(tree.string()));
    boxes.answers = {IDYES};
    dialog.findChild<QPushButton*>("1010")->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "This directory doesn't contain VDB data\nSelect again?");
    EXPECT_EQ(boxes.boxes[0].caption, "Zennorith warning");
    EXPECT_EQ(boxes.boxes[0].icon, MessageIcon::Question);
    EXPECT_EQ(Text(dialog, 1037), tree.string());
    EXPECT_EQ(Text(dialog, 1044), "Voyage 7");
    // Browsing also appends the source's last folder to the copy path. A typed source does not do
    // this: the calls expected in the tests below carry the plain m_vdbDirectory there.
    EXPECT_EQ(Text(dialog, 1038), dialog.m_vdbDirectory + "/Voyage 7");
    EXPECT_TRUE(dialog.GetDlgItem(1044)->isEnabled());
}

TEST_F(Import, TheChosenRangeIsImportedAndNamedInTheDescription)
{
    CDlgDatabaseImport dialog;
    dialog.show();
    Type(dialog, 1037, tree.string());
    script.Then("356", [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("1396");
        EXPECT_EQ(list->count(), 1);
        auto* slider = d.findChild<CRangeSlider*>("1006");
        EXPECT_EQ(slider->GetLeft(), 0);
        EXPECT_EQ(slider->GetRight(), 2);
        // Drops minute 0 from the session 0 to 2, which puts the minute numbers, padded to eight
        // digits, into the description.
        slider->SetRange(1, 2);
        d.accept();
    });
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    // The recorded line holds the name, description, source, copy folder from 1038, VDB folder,
    // first and last minute, then the copy box 1041 and the box 1262 as 0 or 1. The copy folder is
    // passed on even when the copy box is clear, as here.
    EXPECT_EQ(vdbs.calls,
              (Texts{"import:Voyage 7|New Database Info (minutes 00000001-00000002)|" + tree.string() + "|" +
                     dialog.m_vdbDirectory + "|" + dialog.m_vdbDirectory + "|1|2|0|0"}));
    // The name field still held its default, so the source's last folder replaced it.
    EXPECT_EQ(dialog.m_name, "Voyage 7");
    // The scan reported in the wait box.
    EXPECT_EQ(std::count(boxes.calls.begin(), boxes.calls.end(), "progress:end"),
              0); // the root's, not the boxes'
}

TEST_F(Import, TheWholeSessionKeepsTheDescriptionAndQuotesBecomeApostrophes)
{
    CDlgDatabaseImport dialog;
    dialog.show();
    Type(dialog, 1037, tree.string());
    // Double quotes are replaced in both the name and the description. A name the user typed is
    // also kept, and not replaced by the source's folder.
    Type(dialog, 1044, "The \"Sea\"");
    Type(dialog, 1046, "a \"b\"");
    dialog.Item<QCheckBox>(1041)->click();
    dialog.Item<QCheckBox>(1262)->click();
    Type(dialog, 1038, Path("copy"));
    // Accepting the slider as it opens takes minutes 0 to 2, the whole session, so no minute
    // numbers are added to the description.
    script.Then("356", [](QDialog& d) { d.accept(); });
    dialog.accept();
    EXPECT_EQ(vdbs.calls, (Texts{"import:The 'Sea'|a 'b'|" + tree.string() + "|" + Path("copy") + "|" +
                                 dialog.m_vdbDirectory + "|0|2|1|1"}));
}

TEST_F(Import, CancelInTheRangeChoiceImportsNothing)
{
    CDlgDatabaseImport dialog;
    dialog.show();
    Type(dialog, 1037, tree.string());
    script.Then("356", [](QDialog& d) { d.reject(); });
    dialog.accept();
    // Cancelling the range choice ends the import dialog as well, unlike Cancel in the length
    // question further down, which leaves it open.
    EXPECT_EQ(dialog.result(), kIdCancel);
    EXPECT_TRUE(vdbs.calls.empty());
}

TEST_F(Import, AFailedImportKeepsTheDialogAsItWas)
{
    const ExpectMessageBoxes expectBoxes;
    CDlgDatabaseImport dialog;
    dialog.show();
    Type(dialog, 1037, tree.string());
    dialog.Item<QCheckBox>(1263)->click(); // no scan, no range choice
    // Makes the store report a failed import.
    vdbs.result = false;
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(BoxTexts(), (Texts{"The recorder data of \"" + tree.string() + "\" could not be imported."}));
    // The call had already been made with the name "Voyage 7", yet the field still shows the
    // default: what accept derives is not written back when the import fails.
    EXPECT_EQ(Text(dialog, 1044), "New Database");
    EXPECT_EQ(Text(dialog, 1046), "New Database Info");
    // No to the disk-space question is a choice: the dialog stays and says nothing more.
    vdbs.declined = true;
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // The one box is still that of the first failure; declining added none.
    EXPECT_EQ(BoxTexts().size(), 1U);
    vdbs.declined = false;
    vdbs.result = true;
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    // The third attempt starts from the same fields and derives the same name. Without a scan the
    // whole range 0 to 2 is still found.
    EXPECT_EQ(vdbs.calls.back(), "import:Voyage 7|New Database Info|" + tree.string() + "|" +
                                     dialog.m_vdbDirectory + "|" + dialog.m_vdbDirectory + "|0|2|0|0");
}

TEST_F(Import, ASourceWithoutRecorderDataIsAskedAbout)
{
    const ExpectMessageBoxes expectBoxes;
    fs::create_directories(Path("empty"));
    // Yes goes back to the dialog to name another source, No gives the import up.
    for (const int answer : {IDYES, IDNO}) {
        CDlgDatabaseImport dialog;
        dialog.show();
        Type(dialog, 1037, Path("empty"));
        boxes.answers = {answer};
        dialog.accept();
        EXPECT_EQ(dialog.isVisible(), answer == IDYES);
        // A QDialog that has not ended still has the result 0, so this tells an open dialog from a
        // cancelled one.
        EXPECT_EQ(dialog.result(), answer == IDYES ? 0 : kIdCancel);
    }
    EXPECT_TRUE(vdbs.calls.empty());
}

// A relative source would be scanned in the program's working folder, where a tree of that name may lie,
// and a blank one names no place: either is refused at OK, before any scan, and the dialog stays.
TEST_F(Import, ASourceThatNamesNoPlaceIsRefusedBeforeAnyScan)
{
    const ExpectMessageBoxes expectBoxes;
    // Makes the relative paths below lead to a real recording. They are therefore refused for
    // being relative, not for a lack of data.
    const WorkingFolder working;
    RecorderTreeOptions options;
    options.baseName = "bridge-5min";
    // With a session the scan would list.
    StampMinuteLogs(MakeRecorderTree(working.Path() / "samples", options), 0, 3,
                    CTimeValue(2021, 6, 1, 12, 0, 0, 0));
    const std::string noPlace = "No folder or file is named.\nChoose a full path, starting with \"/\".";
    CDlgDatabaseImport dialog;
    dialog.show();
    // A relative path is quoted as it was typed, also when it climbs out with "..". Empty text and
    // text of blanks alone get the other message, which quotes nothing.
    for (const auto& [typed, said] : std::initializer_list<std::pair<std::string, std::string>>{
             {"samples/bridge-5min", "\"samples/bridge-5min\" is no absolute path.\nChoose a full path, "
                                     "starting with \"/\"."},
             {"../work/samples/bridge-5min", "\"../work/samples/bridge-5min\" is no absolute path.\nChoose a "
                                             "full path, starting with \"/\"."},
             {"", noPlace},
             {"  \t ", noPlace},
         }) {
        SCOPED_TRACE("\"" + typed + "\"");
        boxes.boxes.clear();
        Type(dialog, 1037, typed);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        // Comparing the whole list also shows that one refusal gives one box and that no scan
        // error follows it.
        EXPECT_EQ(BoxTexts(), Texts{said});
    }
    EXPECT_TRUE(vdbs.calls.empty());
}

// 259200 minutes are 180 days of 1440 minutes. A recording whose last minute is 259200 passes
// unasked; with 259201 the question comes, where button 3 keeps the start, 0 to 259200, and button
// 1273 keeps the end, 1 to 259201.
TEST_F(Import, SixMonthsAreTakenWholeAndOneMinuteMoreIsAskedAbout)
{
    struct Case
    {
        std::uint32_t last;
        int choice; // the answer of the question, -1 when none comes
        std::string range;
    };
    for (const Case& c :
         {Case{259200, -1, "|0|259200|"}, Case{259201, 3, "|0|259200|"}, Case{259201, 1273, "|1|259201|"}}) {
        // The case's numbers make the folder name unique, so the minutes of one case do not leak
        // into the next.
        const fs::path source = Path("long" + std::to_string(c.last) + std::to_string(c.choice));
        // Two empty minute folders, the first and the last, are enough to span the range; nothing
        // in between is created.
        for (const std::uint32_t minute : {0u, c.last}) {
            fs::create_directories(source / MinuteDirectoryPath(minute));
        }
        CDlgDatabaseImport dialog;
        dialog.show();
        Type(dialog, 1037, source.string());
        // Turns the scan off, so there is no range choice and no script step for it.
        dialog.Item<QCheckBox>(1263)->click();
        if (c.choice >= 0) {
            script.Then("264", [&](QDialog& d) {
                EXPECT_EQ(d.windowTitle(), "Database Import Warning");
                d.findChild<QPushButton*>(QString::number(c.choice))->click();
            });
        }
        vdbs.calls.clear();
        dialog.accept();
        // Checked with ASSERT because the next lines read the first call, which must exist.
        ASSERT_EQ(vdbs.calls.size(), 1u);
        // Trimming alone names no range in the description.
        EXPECT_NE(vdbs.calls[0].find("|New Database Info|" + source.string()), std::string::npos)
            << vdbs.calls[0];
        EXPECT_NE(vdbs.calls[0].find(c.range), std::string::npos) << vdbs.calls[0];
    }
    // Cancel in the question keeps the import dialog open.
    const fs::path source = Path("long2592013");
    CDlgDatabaseImport dialog;
    dialog.show();
    // This folder was made by the second case above, 259201 with button 3, so the source is again
    // one minute too long.
    Type(dialog, 1037, source.string());
    dialog.Item<QCheckBox>(1263)->click();
    script.Then("264", [](QDialog& d) { d.reject(); });
    vdbs.calls.clear();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(vdbs.calls.empty());
}

// A minute whose time cannot be read ends a session: the range choice shows the sessions around it,
// and one box names the minute's log and why, once however often the scan passes it.
TEST_F(Import, AMinuteLeftOutOfTheSessionsIsNamedWithItsCause)
{
    const ExpectMessageBoxes expectBoxes;
    struct Case
    {
        const char* name;
        // Returns the guard that keeps the log unreadable, or null when the damage lies in the
        // file itself.
        std::function<std::unique_ptr<UnreadableFile>(const fs::path& log)> damage;
        std::string cause;
    };
    const Case cases[] = {
        {"unreadable", [](const fs::path& log) { return std::make_unique<UnreadableFile>(log); },
         "Permission denied"},
        {"empty",
         [](const fs::path& log) {
             WriteFileBytes(log, "");
             return nullptr;
         },
         "The log is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path source = Path(c.name);
        // Works on a copy per case, so that the damage of one does not reach the other.
        fs::copy(tree, source, fs::copy_options::recursive);
        const fs::path log = source / MinuteDirectoryPath(1) / "vdrevent.log";
        // Held to the end of the round, past accept, so that the guard outlives the scan it is
        // meant for.
        const std::unique_ptr<UnreadableFile> damaged = c.damage(log);
        // Logs written at once did not keep the recorder's times: each minute is timed by its log.
        for (std::uint32_t minute = 0; minute < 3; ++minute) {
            // Comes after the damage, because writing the empty log sets a new write time of its
            // own.
            SetWriteTime(source / MinuteDirectoryPath(minute) / "vdrevent.log",
                         CTimeValue(2021, 6, 1, 12, 0, 0, 0));
        }
        CDlgDatabaseImport dialog;
        dialog.show();
        Type(dialog, 1037, source.string());
        script.Then("356", [](QDialog& d) {
            // Minute 1 is left out of minutes 0 to 2, which leaves two sessions, minute 0 and
            // minute 2.
            EXPECT_EQ(d.findChild<QListWidget*>("1396")->count(), 2);
            d.reject();
        });
        boxes.boxes.clear();
        dialog.accept();
        EXPECT_EQ(BoxTexts(),
                  (Texts{"The time of 1 minute cannot be read; it is left out of the sessions:\n\n" +
                         log.string() + "\n" + c.cause}));
        EXPECT_EQ(boxes.boxes.back().icon, MessageIcon::Warning);
    }
}

// A tree whose archives cannot be unpacked where it lies is copied: the dialog says so and ticks its
// copy box, or stays as it was on Cancel.
TEST_F(Import, ASourceThatCannotBeUnpackedWhereItLiesIsCopied)
{
    const ExpectMessageBoxes expectBoxes;
    // The archive has to be added before the folder becomes read-only, and it is what gives the
    // import something to unpack.
    MakeZip(tree / "xtracfg000101.zip", {{"xtracfg/notes.txt", "kept"}});
    const ReadOnlyFolder medium(tree, ReadOnlyWay::Permissions);
    // An empty path means the folder could not be made read-only here; the test is then skipped
    // with the reason instead of failing.
    if (medium.Path().empty()) {
        GTEST_SKIP() << medium.SkipReason();
    }
    // Cancel leaves the dialog open and imports nothing. OK ticks the copy box and goes on to the
    // range choice, hence the extra script step for that answer alone.
    for (const int answer : {IDCANCEL, IDOK}) {
        CDlgDatabaseImport dialog;
        dialog.show();
        Type(dialog, 1037, tree.string());
        if (answer == IDOK) {
            script.Then("356", [](QDialog& d) { d.accept(); });
        }
        boxes.boxes.clear();
        boxes.answers = {answer};
        vdbs.calls.clear();
        dialog.accept();
        EXPECT_EQ(BoxTexts(),
                  (Texts{"The recorder data cannot be unpacked where it lies: \"" + tree.string() +
                         "\" cannot be written (Permission denied).\n\nIt is copied into \"" +
                         dialog.m_vdbDirectory + "\" and imported from there."}));
        EXPECT_EQ(dialog.Item<QCheckBox>(1041)->isChecked(), answer == IDOK);
        EXPECT_EQ(dialog.isVisible(), answer == IDCANCEL);
        // The second to last field is 1: the box the dialog ticked itself counts as if the user
        // had done so, and the copy goes into the VDB's own folder.
        EXPECT_EQ(vdbs.calls, answer == IDCANCEL
                                  ? Texts{}
                                  : Texts{"import:Voyage 7|New Database Info|" + tree.string() + "|" +
                                          dialog.m_vdbDirectory + "|" + dialog.m_vdbDirectory + "|0|2|1|0"});
    }
}

} // namespace
