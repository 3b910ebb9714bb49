// A name of nothing or of blanks cannot be told from another such: a VDB listed with no name, a blank
// page tab, a window listed by its sources alone, an empty row among an indicator's indexes, a changed
// message type, a simulated recording named after its location. Every dialog that names a VDB, a page, a
// window, a channel, an index, a message type or a simulated recording refuses it where it is typed,
// blanks of any script included (no-break, em and ideographic spaces), with one box that says why, and
// stays open; nothing is made, renamed or stored. A name is taken without its outer blanks, and a VDB
// name another VDB has is refused by Rename as by Save As.
#include "conning/iconning_display.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/run_indicator_properties.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/ivdb_list.h"
#include "dialogs/place_refusals.h"
#include "dialogs/simulator/simulate_vdr_files.h"
#include "modules/retyper/module_retyper.h"
#include "support/expect_message_boxes.h"
#include "support/first_conning_channel.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kOpenVdb = 32784;
constexpr int kSaveAs = 32986;
constexpr int kPages = 32976;
constexpr int kCreateChannel = 32966;
constexpr int kAzipodChannels = 32933;
constexpr int kChangeMessageType = 32700;
constexpr int kSimulate = 32870;
const std::string kBadVdbName = "Bad VDB Name: it is empty or only blanks.";
const std::string kNameTaken = "The database with this name already exists!";
const char* const kSaveAsDialog = "File > Save VDB configuration As";
const char* const kWindowDialog = "the conning window's Properties";
const char* const kCreateChannelDialog = "Settings > Create channel";
const char* const kAzipodDialog = "Settings > Azipod channel";
const char* const kEditDialog = "File > Open VDB > Edit";
const char* const kRetypeDialog = "Settings > Change message type's New type";

// What a refused name leaves as it was.
struct Names
{
    std::vector<std::string> vdbs; // each row of the VDB list: name, description, directory
    std::string open;              // the open VDB's directory
    std::vector<std::string> pages;
    std::string window; // the conning window's name
    std::vector<std::string> channels;
    std::vector<std::string> indexes; // of the bar's event bindings
    std::vector<int> retyped;         // the message types the user made
    TreeListing store;
    TreeListing simulated; // where the simulator writes
};

// A dialog that takes a name, reached through the program's own commands.
struct NameDialog
{
    const char* what;
    bool vdbOpen;
    // Opens the dialog, or the one that holds it.
    std::function<void()> open;
    // The dialogs that hold it, outermost first, each with what chooses there and opens the next.
    std::vector<std::pair<const char*, std::function<void(QDialog&)>>> holders;
    const char* dialog;
    std::function<void(QDialog&)> prepare;
    int field;
    // The box that refuses it; none where the button that would take it is disabled.
    std::string refusal;
    // The button that takes the name; OK when none.
    int button = 0;
};

const std::vector<std::string> kBlankNames = {"",       "   ",    "\t",           "\u00A0\u00A0",
                                              "\u2003", "\u3000", " \u2009\u00A0"};

// The first bar of the sample's conning window: it is bound to an event type.
CConningIndicators* FirstBar(CChConning& channel)
{
    for (IConningIndicator* indicator : channel.GetDisplay()->GetIndicators()) {
        if (indicator->GetKind() == kKindBar) {
            return dynamic_cast<CConningIndicators*>(indicator);
        }
    }
    return nullptr;
}

// Chooses the first sine and cosine sources the azipod dialog offers.
void ChooseBothSources(QDialog& d)
{
    for (const char* list : {"1209", "1210"}) {
        auto* sources = d.findChild<QComboBox*>(list);
        ASSERT_GT(sources->count(), 0) << list;
        sources->setCurrentIndex(0);
    }
}

// Ticks the first source of Create channel's tree and takes the first channel type offered.
void ChooseFirstSource(QDialog& d)
{
    auto* tree = d.findChild<QTreeWidget*>("1292");
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, Qt::CheckStateRole).isValid()) {
            (*it)->setCheckState(0, Qt::Checked);
            break;
        }
    }
    auto* types = d.findChild<QComboBox*>("1291");
    ASSERT_GT(types->count(), 0);
    types->setCurrentIndex(0);
}

// Readies Change message type for its OK to take any name: a unit and the first source it can retype.
void ChooseRetypedSource(QDialog& d)
{
    d.findChild<QComboBox*>("1049")->setCurrentIndex(0);
    Edit(d, 1036).setText("a type");
    auto* tree = d.findChild<QTreeWidget*>("1070");
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        tree->setCurrentItem(*it);
        if (d.findChild<QPushButton*>("1")->isEnabled()) {
            return;
        }
    }
    ADD_FAILURE() << "no source to retype";
}

// Clicks the button from the dialog's own loop, for the dialog it opens to be answered, then closes the
// dialog.
std::function<void(QDialog&)> Through(int button, std::function<void(QDialog&)> choose = {})
{
    return [button, choose](QDialog& d) {
        if (choose) {
            choose(d);
        }
        QTimer::singleShot(0, &d, [&d, button] {
            d.findChild<QPushButton*>(QString::number(button))->click();
            d.reject();
        });
    };
}

// The sample, with the sample conning layouts, imported by the program and open: it shows a conning
// window.
class BlankNames : public PlaceRefusals
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.StartAndImportSampleWithLayouts());
        ASSERT_NE(FirstConningChannel(*program.root), nullptr);
    }

    Names Now() const
    {
        Names names;
        const IVdbList& list = *program.root->GetVdbList();
        for (VdbPosition row = list.GetHeadPosition(); row; list.GetNext(row)) {
            names.vdbs.push_back(row->name + "|" + row->description + "|" + row->directory);
        }
        const IVdb& vdb = *program.root->GetVdb();
        if (vdb.IsOpen()) {
            names.open = vdb.GetDirectory();
            const IVdbChannelsList& channels = *program.root->GetChannelsList();
            for (int page = 0; page < PAGE_VIEW_DATA::kPageCount; ++page) {
                if (channels.IsPageUsed(page)) {
                    names.pages.push_back(channels.GetPageCaption(page));
                }
            }
            CChConning& conning = *FirstConningChannel(*program.root);
            names.window = conning.GetName();
            for (ChannelPosition position = channels.GetHeadPosition(); position != 0;) {
                names.channels.push_back(channels.GetNext(position)->GetName());
            }
            for (const IndEvent& event : FirstBar(conning)->GetEvents()) {
                names.indexes.push_back(event.GetIndexText());
            }
        }
        const auto* retyper = dynamic_cast<const CModuleRetyper*>(program.root->FindModule("RETYPER"));
        names.retyped = retyper->GetRetypedTypes();
        names.store = ListTree(program.environment.Path("db"));
        names.simulated = ListTree(Simulated());
        return names;
    }

    std::string Simulated() const { return program.environment.Path("simulated"); }

    std::vector<NameDialog> Dialogs()
    {
        const auto run = [this](int command) { return [this, command] { Run(command); }; };
        const auto firstRow = [](QDialog& d) {
            d.findChild<QTreeWidget*>("1020")->topLevelItem(0)->setSelected(true);
        };
        const std::string simulated = Simulated();
        return {
            {kSaveAsDialog, true, run(kSaveAs), {}, "1384", {}, 1044, kBadVdbName},
            {"View > Pages > Add",
             true,
             run(kPages),
             {{"345", Through(1365)}},
             "346",
             {},
             1036,
             "Bad page title: it is empty or only blanks."},
            {kWindowDialog,
             true,
             [this] { FirstConningChannel(*program.root)->EditProperties(); },
             {},
             "187",
             {},
             1044,
             "Bad channel name: it is empty or only blanks."},
            {kCreateChannelDialog,
             true,
             run(kCreateChannel),
             {},
             "305",
             ChooseFirstSource,
             1293,
             "Name must be specified"},
            {kAzipodDialog, true, run(kAzipodChannels), {}, "242", ChooseBothSources, 1211, "", 1},
            {"an indicator's Properties > Event Type > Edit index > Add",
             true,
             [this] {
                 CChConning& channel = *FirstConningChannel(*program.root);
                 RunIndicatorProperties(*FirstBar(channel), &channel);
             },
             {{"266", Through(1016)},
              {"135", Through(1020,
                              [](QDialog& d) {
                                  auto* chosen = d.findChild<QTreeWidget*>("1016");
                                  ASSERT_GT(chosen->topLevelItemCount(), 0);
                                  chosen->setCurrentItem(chosen->topLevelItem(0));
                              })}},
             "335",
             {},
             1066,
             "Bad index name: it is empty or only blanks.",
             1017},
            {kRetypeDialog, true, run(kChangeMessageType), {}, "311", ChooseRetypedSource, 1036, "", 1},
            {kEditDialog,
             false,
             run(kOpenVdb),
             {{"167", Through(3, firstRow)}},
             "1384",
             {},
             1044,
             kBadVdbName},
            {"File > Simulate VDR files' Base name",
             false,
             run(kSimulate),
             {},
             "199",
             [simulated](QDialog& d) {
                 Edit(d, CSimulateVDRFiles::kLocationId).setText(QString::fromStdString(simulated));
             },
             CSimulateVDRFiles::kBaseNameId,
             "Bad base name: it is empty or only blanks."},
        };
    }

    // Types the name into the dialog, which must refuse it with the one box and stay open; nothing
    // changes.
    void RefuseName(const NameDialog& row, const std::string& typed)
    {
        const Names before = Now();
        NewBoxes();
        CModalScript script;
        for (const auto& [holder, reach] : row.holders) {
            script.Then(holder, reach);
        }
        script.Then(row.dialog, [&](QDialog& d) {
            if (row.prepare) {
                row.prepare(d);
            }
            Edit(d, row.field).setText(QString::fromStdString(typed));
            if (row.button != 0) {
                auto* button = d.findChild<QPushButton*>(QString::number(row.button));
                EXPECT_EQ(button->isEnabled(), !row.refusal.empty());
                button->click();
            } else {
                d.accept();
            }
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(NewBoxes(), row.refusal.empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{row.refusal});
            // A dialog that ended has its result: cancelling it now would hide what its OK did.
            if (d.isVisible()) {
                d.reject();
            }
        });
        row.open();
        EXPECT_TRUE(script.Done());
        const Names after = Now();
        EXPECT_EQ(after.vdbs, before.vdbs);
        EXPECT_EQ(after.open, before.open);
        EXPECT_EQ(after.pages, before.pages);
        EXPECT_EQ(after.window, before.window);
        EXPECT_EQ(after.channels, before.channels);
        EXPECT_EQ(after.indexes, before.indexes);
        EXPECT_EQ(after.retyped, before.retyped);
        EXPECT_EQ(TreeChanges(before.store, after.store), "");
        EXPECT_EQ(TreeChanges(before.simulated, after.simulated), "");
    }

    // Types the name into the dialog, whose button takes it without a word.
    void TakeName(const NameDialog& row, const std::string& typed)
    {
        NewBoxes();
        CModalScript script;
        for (const auto& [holder, reach] : row.holders) {
            script.Then(holder, reach);
        }
        script.Then(row.dialog, [&](QDialog& d) {
            if (row.prepare) {
                row.prepare(d);
            }
            Edit(d, row.field).setText(QString::fromStdString(typed));
            if (row.button != 0) {
                d.findChild<QPushButton*>(QString::number(row.button))->click();
            } else {
                d.accept();
            }
            EXPECT_FALSE(d.isVisible());
        });
        row.open();
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(NewBoxes(), std::vector<std::string>{});
    }
    // The row of Dialogs() that does `what`.
    NameDialog Dialog(const std::string& what)
    {
        for (const NameDialog& row : Dialogs()) {
            if (row.what == what) {
                return row;
            }
        }
        ADD_FAILURE() << "no dialog " << what;
        return {};
    }
};

TEST_F(BlankNames, EveryDialogThatNamesSomethingRefusesANameOfNothingOrOfBlanks)
{
    const ExpectMessageBoxes expect;
    for (const NameDialog& row : Dialogs()) {
        if (!row.vdbOpen && program.root->GetVdb()->IsOpen()) {
            program.app->CloseVdb(CZennorithApp::kCloseDiscard);
        }
        for (const std::string& typed : kBlankNames) {
            SCOPED_TRACE(std::string(row.what) + " \"" + typed + "\"");
            RefuseName(row, typed);
        }
    }
}

// The import names the VDB it makes as well.
TEST_F(BlankNames, TheImportRefusesANameOfNothingOrOfBlanks)
{
    const ExpectMessageBoxes expect;
    const fs::path tree = ImportTree();
    const NameDialog row{"File > Import VDR data",
                         false,
                         [this] { Run(kImport); },
                         {},
                         "185",
                         ImportSource(tree, false),
                         1044,
                         kBadVdbName};
    for (const std::string& typed : kBlankNames) {
        SCOPED_TRACE("\"" + typed + "\"");
        RefuseName(row, typed);
    }
}

// " a " and "a" look the same in every list: a typed name is stored without its outer blanks, of any
// script.
TEST_F(BlankNames, ANameIsTakenWithoutItsOuterBlanks)
{
    const ExpectMessageBoxes expect;
    const std::string blanks = "\u00A0 \t";
    const auto listed = [](const std::vector<std::string>& list, const std::string& row) {
        return std::count(list.begin(), list.end(), row);
    };
    TakeName(Dialog(kSaveAsDialog), blanks + "Kept VDB" + blanks);
    EXPECT_TRUE(Now().vdbs.back().starts_with("Kept VDB|")) << Now().vdbs.back();
    TakeName(Dialog(kWindowDialog), blanks + "Kept window\u3000");
    EXPECT_EQ(Now().window, "Kept window");
    TakeName(Dialog(kCreateChannelDialog), " Kept channel" + blanks);
    EXPECT_EQ(listed(Now().channels, "Kept channel"), 1);
    TakeName(Dialog(kRetypeDialog), blanks + "Kept type" + blanks);
    const std::vector<int> retyped = Now().retyped;
    ASSERT_EQ(retyped.size(), 1u);
    EXPECT_STREQ(program.root->GetEventTypes()->GetDescription(retyped.front()), "Kept type");
    program.app->CloseVdb(CZennorithApp::kCloseDiscard);
    TakeName(Dialog(kEditDialog), blanks + "Kept again" + blanks);
    const std::vector<std::string> vdbs = Now().vdbs;
    EXPECT_EQ(std::count_if(vdbs.begin(), vdbs.end(),
                            [](const std::string& row) { return row.starts_with("Kept again|"); }),
              1);
}

// Two VDBs of one name could not be told apart in Open VDB or Recent VDB: Rename refuses a name another
// VDB has, in any case and with blanks around it, as Save As does, and keeps a VDB's own name.
TEST_F(BlankNames, RenameRefusesANameAnotherVdbHasAsSaveAsDoes)
{
    const ExpectMessageBoxes expect;
    const IVdbList& list = *program.root->GetVdbList();
    const std::string sample = list.GetName(list.GetHeadPosition());
    TakeName(Dialog(kSaveAsDialog), "Twin");
    NameDialog saveAs = Dialog(kSaveAsDialog);
    saveAs.refusal = kNameTaken;
    RefuseName(saveAs, " twin ");
    program.app->CloseVdb(CZennorithApp::kCloseDiscard);
    const auto chooseRow = [](const std::string& name) {
        return Through(3, [name](QDialog& d) {
            auto* rows = d.findChild<QTreeWidget*>("1020");
            for (int i = 0; i < rows->topLevelItemCount(); ++i) {
                rows->topLevelItem(i)->setSelected(rows->topLevelItem(i)->text(0).toStdString() == name);
            }
        });
    };
    NameDialog edit = Dialog(kEditDialog);
    edit.holders = {{"167", chooseRow(sample)}};
    edit.refusal = kNameTaken;
    for (const std::string typed : {"Twin", " twin\u00A0", "TWIN"}) {
        SCOPED_TRACE(typed);
        RefuseName(edit, typed);
    }
    // Its own name, in another case, is no other VDB's.
    edit.holders = {{"167", chooseRow("Twin")}};
    TakeName(edit, " TWIN ");
    const std::vector<std::string> vdbs = Now().vdbs;
    EXPECT_EQ(std::count_if(vdbs.begin(), vdbs.end(),
                            [](const std::string& row) { return row.starts_with("TWIN|"); }),
              1);
    EXPECT_EQ(std::count_if(vdbs.begin(), vdbs.end(),
                            [](const std::string& row) { return row.starts_with("Twin|"); }),
              0);
}

// The channel configuration keeps 63 bytes of a channel's name: every field that names a channel takes
// no more, and a name of that length is stored and read back whole.
TEST_F(BlankNames, AChannelNameAtTheStoredLimitIsKeptWhole)
{
    const ExpectMessageBoxes expect;
    for (const char* what : {kWindowDialog, kCreateChannelDialog, kAzipodDialog}) {
        SCOPED_TRACE(what);
        const NameDialog row = Dialog(what);
        CModalScript script;
        script.Then(row.dialog, [&](QDialog& d) {
            EXPECT_EQ(Edit(d, row.field).maxLength(), 63);
            d.reject();
        });
        row.open();
        EXPECT_TRUE(script.Done());
    }
    std::string whole;
    while (whole.size() < 63) {
        whole += std::to_string(whole.size() % 10);
    }
    CModalScript script;
    script.Then("187", [&](QDialog& d) {
        Edit(d, 1044).setText(QString::fromStdString(whole + "cut"));
        EXPECT_EQ(Edit(d, 1044).text().toStdString(), whole);
        d.accept();
    });
    FirstConningChannel(*program.root)->EditProperties();
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(FirstConningChannel(*program.root)->GetName(), whole);
    // Exit's question answered Yes.
    program.boxes.answers = {IDYES};
    ASSERT_TRUE(program.app->CloseVdb(CZennorithApp::kCloseAsk));
    ASSERT_TRUE(program.app->OpenVdbByPath(program.importedPath));
    EXPECT_EQ(FirstConningChannel(*program.root)->GetName(), whole);
}

} // namespace
