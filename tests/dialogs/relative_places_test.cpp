// A folder or file the user types that is no absolute path is refused before anything is written, with
// the dialog left open for another: the program's working folder is nobody's choice of place.
#include "dialogs/app_dialogs.h"
#include "dialogs/export_choices.h"
#include "dialogs/modal_script.h"
#include "dialogs/znr_dialog.h"
#include "root/zennorith.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "support/expect_message_boxes.h"
#include "support/read_only_folder.h"
#include "support/tree_listing.h"
#include "support/ui/program_on_sample.h"
#include "support/working_folder.h"
#include "support/zip_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kExportUnsupported = 32959;
constexpr int kImport = 32788;

QCheckBox& Check(QDialog& dialog, int id)
{
    return *dialog.findChild<QCheckBox*>(QString::number(id));
}

std::string RefusalText(const std::string& typed)
{
    return "\"" + typed + "\" is no absolute path.\nChoose a full path, starting with \"/\".";
}

class RelativePlaces : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(program.StartAndImportSample()); }
    void TearDown() override { SetDialogs(program.programDialogs); }

    // The box texts shown since the last call.
    std::vector<std::string> NewBoxes() { return BoxesSince(program.boxes, seenBoxes); }

    // Opens the dialog with the command; `prepare` types the place into the field, OK is refused with
    // one box naming the place and the dialog stays open, then is cancelled. Nothing is written in the
    // working folder nor beside it, nor in the store.
    void Refuse(int command, const char* dialog, const std::function<void(QDialog&)>& prepare, int field,
                const std::string& typed)
    {
        const WorkingFolder working;
        const TreeListing before = working.Listing();
        const TreeListing store = ListTree(program.environment.Path("db"));
        NewBoxes();
        CModalScript script;
        script.Then(dialog, [&](QDialog& d) {
            prepare(d);
            Edit(d, field).setText(QString::fromStdString(typed));
            d.accept();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(NewBoxes(), std::vector<std::string>{RefusalText(typed)});
            // A dialog that ended has its result: cancelling it now would hide what its OK did.
            if (d.isVisible()) {
                d.reject();
            }
        });
        program.frame->UpdateCommandUI();
        ASSERT_TRUE(program.frame->GetCommands().Action(command)->isEnabled());
        program.frame->OnCommand(command);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(NewBoxes(), std::vector<std::string>());
        EXPECT_EQ(TreeChanges(before, working.Listing()), "");
        EXPECT_EQ(TreeChanges(store, ListTree(program.environment.Path("db"))), "");
    }

    ProgramOnSample program;
    // The program's own import dialog, for the tests that open it.
    CAppDialogs own;
    std::size_t seenBoxes = 0;
};

TEST_F(RelativePlaces, TheExportsAndTheReportRefuseARelativePlace)
{
    const ExpectMessageBoxes expect;
    const struct
    {
        const char* what;
        int command;
        const char* dialog;
        std::function<void(QDialog&)> prepare;
        int field;
    } cases[] = {
        {"events", kExportEvents, "262", TickFirstSentence, 1204},
        {"unsupported data", kExportUnsupported, "258", ChooseFirstSource, 1204},
        {"report", kPlayToFile, "253", TickFirstSentence, 1204},
        {"configuration", kExportConfiguration, "348", [](QDialog&) {}, 1037},
        {"VDB", kExportVdb, "222", [](QDialog& d) { Edit(d, 1101).setText("Copy"); }, 1037},
    };
    for (const auto& c : cases) {
        for (const std::string typed : {"ZZ", "../ZZ"}) {
            SCOPED_TRACE(std::string(c.what) + " " + typed);
            Refuse(c.command, c.dialog, c.prepare, c.field, typed);
        }
    }
}

// The copy of the recorder data goes where the user typed: ticked, or ticked by the dialog itself for a
// tree whose archives cannot be unpacked where it lies.
TEST_F(RelativePlaces, TheImportRefusesARelativeDestinationForItsCopy)
{
    const ExpectMessageBoxes expect;
    const fs::path tree = fs::path(program.environment.Path("recorder")) / "simulated-3min";
    fs::create_directories(tree);
    fs::copy(ProgramOnSample::SamplePath(), tree, fs::copy_options::recursive);
    MakeZip(tree / "xtracfg000101.zip", {{"xtracfg/notes.txt", "kept"}});
    program.app->CloseVdb(CZennorithApp::kCloseDiscard);
    own.SetOwner(program.frame);
    SetDialogs(&own);
    const auto source = [&tree](bool copy) {
        return [&tree, copy](QDialog& d) {
            Edit(d, 1037).setText(QString::fromStdString(tree.string()));
            Check(d, 1041).setChecked(copy);
            Check(d, 1263).setChecked(true);
        };
    };
    for (const std::string typed : {"ZZ", "../ZZ"}) {
        SCOPED_TRACE(typed);
        Refuse(kImport, "185", source(true), 1038, typed);
    }
    {
        const ReadOnlyFolder medium(tree, ReadOnlyWay::Permissions);
        if (medium.Path().empty()) {
            GTEST_SKIP() << medium.SkipReason();
        }
        Refuse(kImport, "185", source(false), 1038, "../ZZ");
    }
}

} // namespace
