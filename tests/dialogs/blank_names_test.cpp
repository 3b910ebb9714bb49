// A name of nothing or of blanks cannot be told from another such: a VDB listed with no name, a blank
// page tab, a window listed by its sources alone, an empty row among an indicator's indexes. Every
// dialog that names a VDB, a page, a window, a channel or an index refuses it where it is typed, blanks
// of any script included (no-break, em and ideographic spaces), with one box that says why, and stays
// open; nothing is made, renamed or stored.
#include "conning/iconning_display.h"
#include "conning/ui/conning_indicators.h"
#include "conning/ui/run_indicator_properties.h"
#include "core/ivdb.h"
#include "core/ivdb_channels_list.h"
#include "core/ivdb_list.h"
#include "dialogs/place_refusals.h"
#include "support/expect_message_boxes.h"
#include "support/first_conning_channel.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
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
const std::string kBadVdbName = "Bad VDB Name: it is empty or only blanks.";

// What a refused name leaves as it was.
struct Names
{
    std::vector<std::string> vdbs; // each row of the VDB list: name, description, directory
    std::string open;              // the open VDB's directory
    std::vector<std::string> pages;
    std::string window; // the conning window's name
    std::vector<std::string> channels;
    std::vector<std::string> indexes; // of the bar's event bindings
    TreeListing store;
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
        names.store = ListTree(program.environment.Path("db"));
        return names;
    }

    std::vector<NameDialog> Dialogs()
    {
        const auto run = [this](int command) { return [this, command] { Run(command); }; };
        const auto firstRow = [](QDialog& d) {
            d.findChild<QTreeWidget*>("1020")->topLevelItem(0)->setSelected(true);
        };
        return {
            {"File > Save VDB configuration As", true, run(kSaveAs), {}, "1384", {}, 1044, kBadVdbName},
            {"View > Pages > Add",
             true,
             run(kPages),
             {{"345", Through(1365)}},
             "346",
             {},
             1036,
             "Bad page title: it is empty or only blanks."},
            {"the conning window's Properties",
             true,
             [this] { FirstConningChannel(*program.root)->EditProperties(); },
             {},
             "187",
             {},
             1044,
             "Bad channel name: it is empty or only blanks."},
            {"Settings > Create channel",
             true,
             run(kCreateChannel),
             {},
             "305",
             ChooseFirstSource,
             1293,
             "Name must be specified"},
            {"Settings > Azipod channel",
             true,
             run(kAzipodChannels),
             {},
             "242",
             ChooseBothSources,
             1211,
             "",
             1},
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
            {"File > Open VDB > Edit",
             false,
             run(kOpenVdb),
             {{"167", Through(3, firstRow)}},
             "1384",
             {},
             1044,
             kBadVdbName},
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
        EXPECT_EQ(TreeChanges(before.store, after.store), "");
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

} // namespace
