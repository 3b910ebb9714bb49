#pragma once

// The program on the sample, whose dialogs that take a folder or file are given a place they must
// refuse: the refusal is one box, the dialog stays open, nothing is written anywhere, and the dialog
// proposes its place again when it is opened anew.
#include "dialogs/app_dialogs.h"
#include "dialogs/export_choices.h"
#include "dialogs/modal_script.h"
#include "dialogs/znr_dialog.h"
#include "shell/app/zennorith_app.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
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

constexpr int kExportUnsupported = 32959;
constexpr int kImport = 32788;

// What of a proposed place stays from one opening of a dialog to the next.
using KeptPlace = std::function<std::string(const QString& proposed)>;
inline std::string WholeText(const QString& proposed)
{
    return proposed.toStdString();
}
// The import proposes a new folder in the store each time.
inline std::string ProposedFolder(const QString& proposed)
{
    return std::filesystem::path(proposed.toStdString()).parent_path().string();
}

// What lies at the file system's root, where a place of blanks would land once trimmed.
inline std::set<std::string> RootEntries()
{
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A dialog that takes a place, and what it needs chosen before OK would end it.
struct PlaceDialog
{
    const char* what;
    int command;
    const char* dialog;
    std::function<void(QDialog&)> prepare;
    int field;
    bool vdbExport; // the place is where a VDB or its configuration is exported
};

// The exports and the report, each of which takes a place in a field of its own.
inline std::vector<PlaceDialog> ExportDialogs()
{
    return {
        {"events", kExportEvents, "262", TickFirstSentence, 1204, false},
        {"unsupported data", kExportUnsupported, "258", ChooseFirstSource, 1204, false},
        {"report", kPlayToFile, "253", TickFirstSentence, 1204, false},
        {"configuration", kExportConfiguration, "348", [](QDialog&) {}, 1037, true},
        {"VDB", kExportVdb, "222", [](QDialog& d) { Edit(d, 1101).setText("Copy"); }, 1037, true},
    };
}

class PlaceRefusals : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(program.StartAndImportSample()); }
    void TearDown() override { SetDialogs(program.programDialogs); }

    // The box texts shown since the last call.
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
                const std::string& typed, const std::string& said, const KeptPlace& kept = WholeText)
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

    // A recorder tree beside the store, with an archive to unpack, for the program's own import dialog;
    // the sample's VDB is closed.
    std::filesystem::path ImportTree()
    {
        const std::filesystem::path tree =
            std::filesystem::path(program.environment.Path("recorder")) / "simulated-3min";
        std::filesystem::create_directories(tree);
        std::filesystem::copy(ProgramOnSample::SamplePath(), tree, std::filesystem::copy_options::recursive);
        MakeZip(tree / "xtracfg000101.zip", {{"xtracfg/notes.txt", "kept"}});
        program.app->CloseVdb(CZennorithApp::kCloseDiscard);
        own.SetOwner(program.frame);
        SetDialogs(&own);
        return tree;
    }

    // Readies the import dialog for the tree, with its copy ticked or not.
    static std::function<void(QDialog&)> ImportSource(const std::filesystem::path& tree, bool copy)
    {
        return [tree, copy](QDialog& d) {
            Edit(d, 1037).setText(QString::fromStdString(tree.string()));
            d.findChild<QCheckBox*>("1041")->setChecked(copy);
            d.findChild<QCheckBox*>("1263")->setChecked(true);
        };
    }

    ProgramOnSample program;
    // The program's own import dialog, for the tests that open it.
    CAppDialogs own;
    std::size_t seenBoxes = 0;
};
