// A folder or file left empty, or typed as blanks only, names no place: trimmed, blanks would become the
// file system's root. Every dialog that takes a place refuses it before anything is written and stays
// open, and the place it proposed is still proposed when it is opened again.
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
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kExportUnsupported = 32959;
constexpr int kImport = 32788;

const std::string kNoPlace = "No folder or file is named.\nChoose a full path, starting with \"/\".";
const std::string kBadLocation = "Bad VDB Location for export.";
const std::string kUseCopy =
    "Cannot import data from the selected source drive.\n\nPlease use 'Copy source data files' option "
    "(recommended) and specify 'Destination data directory',\n or copy the source data manually to another "
    "drive.";

// What lies at the file system's root, where a place of blanks would land once trimmed.
std::set<std::string> RootEntries()
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("/")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// What of a proposed place stays from one opening of a dialog to the next.
using Kept = std::function<std::string(const QString& proposed)>;
std::string WholeText(const QString& proposed)
{
    return proposed.toStdString();
}
// The import proposes a new folder in the store each time.
std::string Folder(const QString& proposed)
{
    return fs::path(proposed.toStdString()).parent_path().string();
}

class ExportPlaceBlank : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(program.StartAndImportSample()); }
    void TearDown() override { SetDialogs(program.programDialogs); }

    std::vector<std::string> NewBoxes() { return BoxesSince(program.boxes, seenBoxes); }

    void Run(int command)
    {
        program.frame->UpdateCommandUI();
        ASSERT_TRUE(program.frame->GetCommands().Action(command)->isEnabled());
        program.frame->OnCommand(command);
    }

    // Opens the dialog with the command; `prepare` readies it, the place is typed into the field and OK
    // is refused with the one box `said`, the dialog staying open; then it is cancelled. Opened again, it
    // proposes what it proposed before (`kept` of the field's text). Nothing is written in the working
    // folder nor beside it, in the store, nor at the root.
    void Refuse(int command, const char* dialog, const std::function<void(QDialog&)>& prepare, int field,
                const std::string& typed, const std::string& said, const Kept& kept = WholeText)
    {
        const WorkingFolder working;
        const TreeListing before = working.Listing();
        const TreeListing store = ListTree(program.environment.Path("db"));
        const std::set<std::string> root = RootEntries();
        NewBoxes();
        QString proposed;
        CModalScript script;
        script.Then(dialog, [&](QDialog& d) {
            proposed = Edit(d, field).text();
            prepare(d);
            Edit(d, field).setText(QString::fromStdString(typed));
            d.accept();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(NewBoxes(), std::vector<std::string>{said});
            // A dialog that ended has its result: cancelling it now would hide what its OK did.
            if (d.isVisible()) {
                d.reject();
            }
        });
        Run(command);
        EXPECT_TRUE(script.Done());
        QString reopened;
        script.Then(dialog, [&](QDialog& d) {
            reopened = Edit(d, field).text();
            d.reject();
        });
        Run(command);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(kept(reopened), kept(proposed));
        EXPECT_EQ(NewBoxes(), std::vector<std::string>());
        EXPECT_EQ(TreeChanges(before, working.Listing()), "");
        EXPECT_EQ(TreeChanges(store, ListTree(program.environment.Path("db"))), "");
        EXPECT_EQ(RootEntries(), root);
    }

    ProgramOnSample program;
    CAppDialogs own;
    std::size_t seenBoxes = 0;
};

TEST_F(ExportPlaceBlank, TheExportsAndTheReportRefuseAnEmptyPlace)
{
    const ExpectMessageBoxes expect;
    const struct
    {
        const char* what;
        int command;
        const char* dialog;
        std::function<void(QDialog&)> prepare;
        int field;
        std::string said;
    } cases[] = {
        {"events", kExportEvents, "262", TickFirstSentence, 1204, kNoPlace},
        {"unsupported data", kExportUnsupported, "258", ChooseFirstSource, 1204, kNoPlace},
        {"report", kPlayToFile, "253", TickFirstSentence, 1204, kNoPlace},
        {"configuration", kExportConfiguration, "348", [](QDialog&) {}, 1037, kBadLocation},
        {"VDB", kExportVdb, "222", [](QDialog& d) { Edit(d, 1101).setText("exp1"); }, 1037, kBadLocation},
    };
    for (const auto& c : cases) {
        for (const std::string typed : {"", "   ", " \t "}) {
            SCOPED_TRACE(std::string(c.what) + " \"" + typed + "\"");
            Refuse(c.command, c.dialog, c.prepare, c.field, typed, c.said);
        }
    }
}

// The configuration's folder is shown only for a location that names a place, and follows it as the
// export will take it.
TEST_F(ExportPlaceBlank, TheConfigurationFolderFollowsOnlyAPlace)
{
    CModalScript script;
    script.Then("348", [](QDialog& d) {
        for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
                 {"   ", ""}, {"ZZ", ""}, {" /tmp/a/ ", "/tmp/a/ZNRConfig"}, {"/", "/ZNRConfig"}}) {
            Edit(d, 1037).setText(QString::fromStdString(typed));
            EXPECT_EQ(Edit(d, 1038).text().toStdString(), shown) << typed;
        }
        d.reject();
    });
    Run(kExportConfiguration);
    EXPECT_TRUE(script.Done());
}

TEST_F(ExportPlaceBlank, TheImportRefusesAnEmptyDestinationForItsCopy)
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
            d.findChild<QCheckBox*>("1041")->setChecked(copy);
            d.findChild<QCheckBox*>("1263")->setChecked(true);
        };
    };
    for (const std::string typed : {"", "   "}) {
        SCOPED_TRACE("\"" + typed + "\"");
        Refuse(kImport, "185", source(true), 1038, typed, kNoPlace, Folder);
    }
    // A tree whose archives cannot be unpacked where it lies asks for a destination to copy it to.
    const ReadOnlyFolder medium(tree, ReadOnlyWay::Permissions);
    if (medium.Path().empty()) {
        GTEST_SKIP() << medium.SkipReason();
    }
    Refuse(kImport, "185", source(false), 1038, "     ", kUseCopy, Folder);
}

} // namespace
