// A recording is evidence: exports and reports of a VDB imported without copying its data go to the
// VDB's folder in the store, never into the recorder's tree, and say where they went or why not.
#include "core/event_types.h"
#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/export_choices.h"
#include "dialogs/modal_script.h"
#include "dialogs/playback/dlg_report_mode_start.h"
#include "dialogs/znr_dialog.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "root/zennorith.h"
#include "shell/frame/command_map.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/main_frame.h"
#include "support/expect_message_boxes.h"
#include "support/file_bytes.h"
#include "support/tree_listing.h"
#include "support/ui/program_on_sample.h"
#include "tree_items.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Drives the real dialogs over a private copy of the sample and checks where the output lands.
// SetUp imports the copy without moving its data, notes the VDB's own folder and lists the
// recorder tree. Each export test then queues its dialog answers in a script, passes the command
// to Run, looks at the output or the box shown, and compares a new listing with the first one,
// where an empty difference means the recording is untouched.
class ExportsOutsideRecording : public testing::Test
{
protected:
    // The sample copied to a recorder tree of its own, imported through the program's import dialog
    // as it opens (data files left where they are) and open.
    void SetUp() override
    {
        tree = fs::path(program.environment.Path("recorder")) / "simulated-3min";
        fs::create_directories(tree);
        fs::copy(ProgramOnSample::SamplePath(), tree, fs::copy_options::recursive);
        ASSERT_TRUE(program.Start());
        // The owner is the program's frame, so this comes after Start; the import below then opens
        // these dialogs instead of the fixture program's own.
        own.SetOwner(program.frame);
        SetDialogs(&own);
        CModalScript script;
        script.Then("185", [this](QDialog& d) {
            auto& dialog = static_cast<CZnrDialog&>(d);
            EXPECT_FALSE(dialog.Item<QCheckBox>(1041)->isChecked());
            dialog.Item<QLineEdit>(1037)->setText(QString::fromStdString(tree.string()));
            // The range choice opens from the dialog's own loop, not from inside this step.
            QTimer::singleShot(0, &d, [&d] { d.accept(); });
        });
        // The range is accepted as proposed, so the VDB covers all the minutes offered.
        script.Then("356", [](QDialog& d) { d.accept(); });
        program.frame->OnCommand(32788);
        ASSERT_TRUE(script.Done());
        const IVdb& vdb = *program.root->GetVdb();
        ASSERT_TRUE(vdb.IsOpen());
        ASSERT_EQ(vdb.GetSecondDirectory(), tree.string());
        vdbFolder = vdb.GetDirectory();
        // The export tests look for their files under vdbFolder; if it lay inside the tree,
        // finding them there would prove nothing.
        ASSERT_FALSE(vdbFolder.starts_with(tree.string()));
        // Listed after the import, so later comparisons show only what the command under test
        // changed.
        before = ListTree(tree);
    }
    void TearDown() override
    {
        // own is declared after program and so is destroyed before it; the program's dialogs are
        // put back first so that nothing reaches own while the program stops.
        SetDialogs(&program.dialogs);
        program.Stop();
    }

    // Runs the command with its dialogs answered by the script.
    void Run(int command, CModalScript& script)
    {
        // The enabled state checked next is brought up to date first. A failed ASSERT here leaves
        // only Run, and the calling test goes on.
        program.frame->UpdateCommandUI();
        ASSERT_TRUE(program.frame->GetCommands().Action(command)->isEnabled()) << command;
        program.frame->OnCommand(command);
        EXPECT_TRUE(script.Done());
    }
    std::string Status() const { return program.frame->GetStatusBar()->GetMessageText(); }
    // The one file written below the folder, or empty.
    static std::string OnlyFile(const std::string& folder)
    {
        // A folder that is missing or unreadable sets the error instead of throwing and counts as
        // no files. Two entries give an empty string just as none do, and a subfolder counts as an
        // entry, since the walk does not descend.
        std::vector<std::string> files;
        std::error_code error;
        for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
             it.increment(error)) {
            files.push_back(it->path().string());
        }
        return files.size() == 1 ? files.front() : std::string();
    }
    CESrc* FirstSource(const char* type) const
    {
        std::vector<CESrc*> sources;
        program.root->GetDispatcher()->CollectSourcesOfType(program.root->GetEventTypes()->FindByName(type),
                                                            sources);
        // Null when the recording has no source of the type, so callers check before use.
        return sources.empty() ? nullptr : sources.front();
    }

    ProgramOnSample program;
    CAppDialogs own;
    fs::path tree;
    std::string vdbFolder;
    TreeListing before;
};

TEST_F(ExportsOutsideRecording, TheImportKeepsThePresetDescription)
{
    // SetUp fills in only the source folder, so the description the dialog came with must reach
    // both the list's row and the open VDB.
    const IVdbList& list = *program.root->GetVdbList();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetDescription(list.GetHeadPosition()), "New Database Info");
    EXPECT_EQ(program.root->GetVdb()->GetText2(), "New Database Info");
}

TEST_F(ExportsOutsideRecording, BothTextExportsGoToTheVdbsFolderAndSayWhere)
{
    const struct
    {
        int command;
        const char* dialog;
        void (*choose)(QDialog&);
    } cases[] = {{32957, "262", TickFirstSentence}, {32959, "258", ChooseFirstSource}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // Both exports write to this folder: the first one's file left in place would make two
        // after the second, and OnlyFile would return an empty string.
        fs::remove_all(vdbFolder + "/TxtExport");
        CModalScript script;
        script.Then(c.dialog, [&](QDialog& d) {
            EXPECT_EQ(d.findChild<QLineEdit*>("1204")->text().toStdString(),
                      vdbFolder + "/TxtExport/#DEFAULT#");
            c.choose(d);
            d.accept();
        });
        Run(c.command, script);
        // The name is taken from the folder, not from the field, which holds only the #DEFAULT#
        // proposal.
        const std::string written = OnlyFile(vdbFolder + "/TxtExport");
        ASSERT_FALSE(written.empty());
        EXPECT_FALSE(ReadFileBytes(written).empty());
        EXPECT_EQ(Status(), "Export written to " + written);
        EXPECT_EQ(TreeChanges(before, ListTree(tree)), "");
    }
}

TEST_F(ExportsOutsideRecording, PlayToFileWritesItsReportInTheVdbsFolderAndSaysWhere)
{
    CESrc* depth = FirstSource("DPT_D");
    ASSERT_NE(depth, nullptr);
    CModalScript script;
    script.Then("253", [&](QDialog& dialog) {
        auto& start = static_cast<CDlgReportModeStart&>(dialog);
        EXPECT_EQ(start.Item<QLineEdit>(CDlgReportModeStart::kFileId)->text().toStdString(),
                  vdbFolder + "/report.txt");
        // The row is looked up by the source itself, so the tick falls on the depth source
        // wherever the tree lists it.
        QTreeWidgetItem* item = FindTreeItem(*start.Item<QTreeWidget>(CDlgReportModeStart::kTreeId), depth);
        ASSERT_NE(item, nullptr);
        item->setCheckState(0, Qt::Checked);
        start.accept();
    });
    // Comes up after the start dialog within the same command, so it needs its own step for the
    // script to be done.
    script.Then("243", [](QDialog& dialog) { dialog.accept(); });
    Run(32935, script);
    EXPECT_FALSE(ReadFileBytes(vdbFolder + "/report.txt").empty());
    EXPECT_EQ(Status(), "Report written to " + vdbFolder + "/report.txt");
    EXPECT_EQ(TreeChanges(before, ListTree(tree)), "");
}

TEST_F(ExportsOutsideRecording, AFileChosenInTheRecorderTreeIsRefusedWithItsReason)
{
    const ExpectMessageBoxes expectBoxes;
    // The folder exists, so the refusal is due to where the file lies and not to a path that
    // cannot be opened.
    const std::string chosen = (tree / "mine.txt").string();
    CModalScript script;
    script.Then("258", [&](QDialog& d) {
        // A source is chosen first, so that the path is the only thing left to refuse.
        ChooseFirstSource(d);
        d.findChild<QLineEdit*>("1204")->setText(QString::fromStdString(chosen));
        d.accept();
    });
    Run(32959, script);
    ASSERT_EQ(program.boxes.boxes.size(), 1u);
    EXPECT_EQ(program.boxes.boxes[0].text, "Cannot write the export file " + chosen +
                                               ": it lies in the recorder's data, which is kept as recorded");
    // A successful export's status starts with "Export written to", so its first six characters
    // would be "Export"; an empty status passes too.
    EXPECT_NE(Status().substr(0, 6), "Export");
    EXPECT_EQ(TreeChanges(before, ListTree(tree)), "");
}

} // namespace
