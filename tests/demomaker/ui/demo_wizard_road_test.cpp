/*
 * Drives the demo maker wizard page by page, as a user would, and checks what ends up in the
 * module, on disk and in the message boxes. Each test hands its steps to Run, which opens the
 * wizard by command and acts on it from a queued timer. The steps begin with NewSession and a
 * choice of medium, and AddVdb then fills the session from the Main page. The wizard and the
 * module share one session, so range counts and the session's uuid are read while the wizard is
 * open. Message boxes are recorded in world->ui, and an answer has to be set there before the step
 * that raises the question.
 */
#include "app/builtin_modules.h"
#include "core/ivdb.h"
#include "core/ivdb_list.h"
#include "demomaker/burner_kit_facade.h"
#include "demomaker/demo_world.h"
#include "demomaker/iso_listing.h"
#include "demomaker/module_demo_maker.h"
#include "demomaker/sample_vdbs.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "demomaker/ui/demomaker_dialogs.h"
#include "demomaker/ui/prp_demo_maker_select_range.h"
#include "events/time_index_table.h"
#include "platform/codepage.h"
#include "root/vdb_list_demo.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "support/expect_message_boxes.h"
#include "support/fake_clock.h"
#include "support/fake_storage.h"
#include "support/imported_recording.h"
#include "support/test_root.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The real wizard on a real root with two VDBs imported from copies of the sample, "First" (open) and
// "Second", the demo maker with storage the test describes, and the sandbox's folders.
class DemoWizardRoad : public SampleVdbs
{
protected:
    DemoWizardRoad() : SampleVdbs("First", "Second") {}
    void SetUp() override
    {
        SampleVdbs::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before root is used.
        if (HasFatalFailure()) {
            return;
        }
        RegisterDemoMakerDialogs(*root->GetModuleDialogs());
        // The only volume is the fixed folder "dest", which the folder sessions type in as their
        // destination.
        storage.volumes = {{Path("dest"), DriveKind::Fixed}};
    }

    // Finds the open sheet among the application's top-level windows, since the command that opens
    // it hands no pointer to the caller. The visibility test passes over a sheet that is already
    // closed but not yet deleted. The result is null when no wizard is showing.
    static CDemoMakerPrSheet* Wizard()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* sheet = qobject_cast<CDemoMakerPrSheet*>(widget); sheet && sheet->isVisible()) {
                return sheet;
            }
        }
        return nullptr;
    }
    // Runs the wizard through the module's command; the steps act on it while it is open.
    void Run(const std::function<void(CDemoMakerPrSheet&)>& steps)
    {
        bool ran = false;
        // The steps are queued before the command is issued, because the command returns only once
        // the wizard has closed. The zero timer fires in the event loop that runs while the wizard
        // is open, so the captured locals are still alive then.
        QTimer::singleShot(0, [&] {
            CDemoMakerPrSheet* wizard = Wizard();
            ASSERT_NE(wizard, nullptr);
            ran = true;
            steps(*wizard);
            // A failed ASSERT inside the steps returns only from the steps and leaves the wizard
            // open. Closing it here lets the command return, so that the test ends instead of
            // hanging.
            if (wizard->isVisible()) {
                wizard->done(0);
            }
        });
        module->OnCommand(CModuleDemoMaker::kWizardCommand);
        // Catches a command that returned without the steps having run, for example because no
        // visible wizard was found.
        EXPECT_TRUE(ran);
        EXPECT_FALSE(module->IsWizardOpen());
    }
    // Fetches a control by page and id. Ids are meaningful only within their page: 1338 is a check
    // box on SelectDatabase and a push button on Main, so the page has to match.
    template <class T> static T* On(CDemoMakerPrSheet& wizard, int page, int id)
    {
        return wizard.GetPage(page)->Item<T>(id);
    }
    // Starts a named new session from the Start page and leaves the wizard on SelectMedia, where
    // the caller still has to choose the medium. An ASSERT that fails in this helper ends the
    // helper, not the calling steps.
    static void NewSession(CDemoMakerPrSheet& wizard, const char* name)
    {
        On<QRadioButton>(wizard, kPageStart, 1037)->click();
        On<QLineEdit>(wizard, kPageStart, 1317)->setText(name);
        wizard.PressNext();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageSelectMedia);
    }
    // From the Main page through SelectDatabase and SelectRange, the whole data of the VDB, back to Main.
    void AddVdb(CDemoMakerPrSheet& wizard, const std::string& name, std::int64_t endTrimMs = 0)
    {
        // The wizard has to be on Main when this is called, and it is on Main again afterwards, so
        // calls can follow one another.
        ASSERT_EQ(wizard.GetActiveIndex(), kPageMain);
        On<QPushButton>(wizard, kPageMain, 1333)->click();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageSelectDatabase);
        auto* list = On<QComboBox>(wizard, kPageSelectDatabase, 1307);
        list->setCurrentIndex(list->findText(QString::fromStdString(name)));
        On<QCheckBox>(wizard, kPageSelectDatabase, 1338)->setChecked(false);
        wizard.PressNext();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageSelectRange);
        EXPECT_EQ(On<QLineEdit>(wizard, kPageSelectRange, 1310)->text().toStdString(), name);
        // The end the page proposes is read back and moved earlier by endTrimMs. With 0 it stays
        // as proposed; with 60000 the range stops one minute short, which leaves room for a wider
        // range later.
        auto* to = On<CExtDateTimeCtrl>(wizard, kPageSelectRange, 1312);
        CTimeValue end;
        to->GetTime(&end);
        to->SetTime(end - CTimeValue::FromMilliseconds(endTrimMs));
        wizard.PressNext();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageMain);
        const QTreeWidgetItem* selected = On<QTreeWidget>(wizard, kPageMain, 1337)->currentItem();
        ASSERT_NE(selected, nullptr) << "the new range is selected";
        // The tree has the VDB at the top, a "Ranges" node under it and the ranges below that, so
        // the VDB's name is two parents up from the selected range.
        EXPECT_EQ(selected->parent()->text(0), "Ranges");
        EXPECT_EQ(selected->parent()->parent()->text(0).toStdString(), name);
    }
    // Gives a snapshot of the session's ranges as text, in the module's order: VDB, start and end.
    // Two snapshots compare equal when no range was added, removed or moved by an amount the
    // format shows.
    std::vector<std::string> Ranges() const
    {
        std::vector<std::string> ranges;
        for (const CRangeInfo* r = module->GetFirstRange(); r; r = module->GetNextRange(r)) {
            ranges.push_back(r->db + " " + r->from.Format(CTimeValue::kDate | CTimeValue::kHms) + " " +
                             r->to.Format(CTimeValue::kDate | CTimeValue::kHms));
        }
        return ranges;
    }
};

// Follows a folder session from creation to the written copy, reads that copy back as a demo VDB
// list, and then reopens the stored session in a second wizard.
TEST_F(DemoWizardRoad, AFolderSessionWritesTheCopyIsStoredAndReopens)
{
    std::string uuid;
    Run([&](CDemoMakerPrSheet& wizard) {
        NewSession(wizard, "Road");
        auto* media = On<QComboBox>(wizard, kPageSelectMedia, 1306);
        media->setCurrentIndex(0);
        On<QLineEdit>(wizard, kPageSelectMedia, 1315)->setText(QString::fromStdString(Path("dest").string()));
        wizard.PressNext();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageMain);
        AddVdb(wizard, "First");
        AddVdb(wizard, "Second");
        EXPECT_EQ(module->GetRangeCount(), 2);
        EXPECT_EQ(module->GetSessionConfigurationCount(), 2);
        // The uuid is kept because the copy's folder name ends in it and the folder is examined
        // after the wizard has closed.
        uuid = module->GetSession()->uuid;
        wizard.PressNext();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageFinish);
        On<QCheckBox>(wizard, kPageFinish, 1359)->click();
        wizard.PressFinish();
        EXPECT_FALSE(wizard.isVisible());
    });
    EXPECT_TRUE(world->ui.boxes.empty());
    const fs::path top = Path("dest") / ("Zennorith-" + uuid);
    // The demo list is read from the root's configuration directory, so that is pointed at the
    // copy for the reading and set back to "conf" before the root is used again.
    root->SetConfigDirectory(top.string());
    CVDBListDemo demo(root);
    ASSERT_TRUE(demo.Read());
    root->SetConfigDirectory(Path("conf").string());
    std::vector<std::string> names;
    for (VdbPosition row = demo.GetHeadPosition(); row; demo.GetNext(row)) {
        names.push_back(demo.GetName(row));
        EXPECT_TRUE(fs::is_directory(demo.GetDirectory(row))) << demo.GetDirectory(row);
        EXPECT_TRUE(demo.GetRowText(row)) << "its recorder data lies in the copy";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Second"}));
    ASSERT_NE(module->GetFirstSession(), nullptr);
    EXPECT_EQ(module->GetFirstSession()->name, "Road");

    // The stored session reopens in a new wizard with its ranges.
    ExpectMessageBoxes boxes;
    // Leaving a reopened session asks whether to save it, even though these steps change nothing.
    // The question comes up inside reject(), so the answer has to be ready beforehand.
    world->ui.answers = {IDNO};
    Run([&](CDemoMakerPrSheet& wizard) {
        On<QRadioButton>(wizard, kPageStart, 1119)->click();
        On<QTreeWidget>(wizard, kPageStart, 1316)->topLevelItem(0)->setSelected(true);
        wizard.PressNext();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageSelectMedia);
        EXPECT_EQ(module->GetSession()->name, "Road");
        EXPECT_EQ(module->GetRangeCount(), 2);
        wizard.reject();
    });
    ASSERT_EQ(world->ui.boxes.size(), 1u);
    EXPECT_EQ(world->ui.boxes[0].text, "Current session is not saved\nSave it?");
}

TEST_F(DemoWizardRoad, ABurnerSessionBurnsTheSessionsTreeIntoAnImageFile)
{
    const fs::path disc = Path("disc.iso");
    // The "stdio:" address makes a plain file act as the burner, so the result can be read back as
    // an image without a drive. The kit maker is set before the wizard opens, because the list of
    // media is examined with the burner already in it.
    module->SetKitMaker([disc] { return MakeBurnerKit({"stdio:" + disc.string()}); });
    ExpectMessageBoxes boxes;
    std::string uuid;
    Run([&](CDemoMakerPrSheet& wizard) {
        NewSession(wizard, "Disc");
        auto* media = On<QComboBox>(wizard, kPageSelectMedia, 1306);
        // The burner comes first in the list, followed by at least one other medium, so index 0
        // selects the burner here, while the folder sessions use index 0 for a folder.
        ASSERT_GE(media->count(), 2);
        EXPECT_TRUE(media->itemText(0).contains(" burner ")) << media->itemText(0).toStdString();
        media->setCurrentIndex(0);
        wizard.PressNext();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageMain);
        AddVdb(wizard, "First");
        uuid = module->GetSession()->uuid;
        wizard.PressNext();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageBurn);
        CDemoMakerPage& burn = *wizard.GetPage(kPageBurn);
        // If the burn button is disabled, the text in field 1321 is printed with the failure.
        ASSERT_TRUE(burn.GetDlgItem(1343)->isEnabled()) << burn.Item<QLineEdit>(1321)->text().toStdString();
        burn.Item<QCheckBox>(1329)->setChecked(false);
        // A file takes a closed disc only.
        burn.Item<QCheckBox>(1325)->setChecked(true);
        burn.Item<QPushButton>(1343)->click();
        // The click does not wait for the burn to finish, so the steps wait for the closing
        // message. The ASSERT also guards the access to boxes[0] that follows.
        ASSERT_TRUE(WaitUntil([&] { return !world->ui.boxes.empty(); }));
        EXPECT_EQ(world->ui.boxes[0].text, "Data was written.");
        EXPECT_TRUE(burn.isEnabled());
        wizard.PressNext();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageFinish);
        wizard.PressFinish();
    });
    const IsoListing listing = ReadIsoListing(disc);
    ASSERT_TRUE(listing.read);
    const std::string top = "Zennorith-" + uuid + "/";
    // Directories appear in the listing with a trailing slash and files without one, so the names
    // here have to be spelled the same way.
    for (const std::string& path : {top, top + "demo-data/", top + "demo-imported/", top + "demodb.lst"}) {
        EXPECT_TRUE(listing.tree.contains(path)) << path;
    }
}

// A range of recorder data on a removable drive: copied into the session's work folder, and a copy that
// cannot be made leaves the session's ranges as they were.
TEST_F(DemoWizardRoad, RemovableDataIsCopiedFirstAndAFailedCopyChangesNothing)
{
    const fs::path data = List().GetDataDirectory(List().FindByName(id2));
    // The drive kind is set for exactly the directory that holds the recorder data of "Second",
    // and before the wizard runs, so that adding its range takes the copying path.
    storage.kinds[data] = DriveKind::Removable;
    ExpectMessageBoxes boxes;
    Run([&](CDemoMakerPrSheet& wizard) {
        NewSession(wizard, "Removable");
        On<QComboBox>(wizard, kPageSelectMedia, 1306)->setCurrentIndex(0);
        On<QLineEdit>(wizard, kPageSelectMedia, 1315)->setText(QString::fromStdString(Path("dest").string()));
        wizard.PressNext();
        // The range ends 60000 ms early, so that the wider range chosen later really differs from
        // this one and the merge can be seen.
        AddVdb(wizard, "Second", 60000);
        const CRangeInfo* range = module->GetFirstRange();
        ASSERT_NE(range, nullptr);
        // The range points at a folder directly inside the session's work folder, which shows that
        // it refers to the copy and not to the removable source.
        EXPECT_EQ(fs::path(range->path).parent_path(), fs::path(module->GetSessionTemp()));
        EXPECT_GT(range->count, 0);
        EXPECT_TRUE(fs::is_directory(range->path));
        const std::vector<std::string> before = Ranges();

        // Ranges are added to the open VDB: opened from the Main page, which hears of it.
        auto* tree = On<QTreeWidget>(wizard, kPageMain, 1337);
        tree->topLevelItem(0)->setSelected(true);
        // The button for adding a range stays disabled while the selected VDB is not the open one.
        // "First" is open at this point and the tree holds only "Second".
        ASSERT_FALSE(On<QPushButton>(wizard, kPageMain, 1335)->isEnabled());
        On<QPushButton>(wizard, kPageMain, 1338)->click();
        ASSERT_EQ(root->GetVdb()->GetText3(), id2);
        ASSERT_EQ(tree->selectedItems().size(), 1);
        EXPECT_EQ(tree->selectedItems().front()->parent()->text(0), "Ranges")
            << "the page was filled anew, the added range selected again";
        // Refilling the page moved the selection to the range, so the VDB is selected again. Its
        // item is fetched anew, because item pointers from before the refill can't be relied on.
        tree->setCurrentItem(tree->topLevelItem(0));
        ASSERT_TRUE(On<QPushButton>(wizard, kPageMain, 1335)->isEnabled());

        // A wider range from the Main page: the medium is gone and the user cancels.
        world->ui.answers = {IDCANCEL};
        On<QPushButton>(wizard, kPageMain, 1335)->click();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageSelectRange);
        // The directory is moved away after SelectRange has opened but before Next, so the loss
        // shows up when the copy is attempted. The user's Cancel then has to keep the page and the
        // old ranges.
        fs::rename(data, Path("away"));
        wizard.PressNext();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageSelectRange);
        EXPECT_EQ(Ranges(), before);
        ASSERT_EQ(world->ui.boxes.size(), 1u);
        EXPECT_EQ(world->ui.boxes[0].text.rfind("Unable to find directory", 0), 0u);

        // The same range over the one the session has merges with it once the medium is back.
        fs::rename(Path("away"), data);
        wizard.PressNext();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageMain);
        // The count stays at 1 because the wider range overlaps the stored one and is merged into
        // it, while the snapshot differs because the merged range covers more time.
        EXPECT_EQ(module->GetRangeCount(), 1);
        EXPECT_NE(Ranges(), before);

        // Back from a range opened on the Main page returns there.
        tree->topLevelItem(0)->setSelected(true);
        // SelectRange was entered straight from Main here, so Back leads to Main. When it is
        // entered through SelectDatabase, Back leads there instead.
        On<QPushButton>(wizard, kPageMain, 1335)->click();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageSelectRange);
        wizard.PressBack();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageMain);
        world->ui.answers = {IDNO};
        wizard.reject();
    });
}

} // namespace

namespace {

// The rows of the navigation table that lead from and to the later pages, on the real wizard.
TEST_F(DemoWizardRoad, TheLaterPagesLeadWhereTheNavigationTableSays)
{
    std::string uuid;
    Run([&](CDemoMakerPrSheet& wizard) {
        NewSession(wizard, "Rows");
        On<QComboBox>(wizard, kPageSelectMedia, 1306)->setCurrentIndex(0);
        On<QLineEdit>(wizard, kPageSelectMedia, 1315)->setText(QString::fromStdString(Path("dest").string()));
        wizard.PressNext();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageMain);
        On<QPushButton>(wizard, kPageMain, 1333)->click();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageSelectDatabase);
        wizard.PressNext();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageSelectRange);
        wizard.PressBack();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageSelectDatabase) << "SelectRange without a page to return to";
        wizard.PressBack();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageMain);
        AddVdb(wizard, "Second");

        // The page is activated directly, without walking to it, so that its Back row can be
        // checked by itself.
        wizard.SetActivePage(kPageErase);
        wizard.PressBack();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageSelectMedia);

        // CopyDatabase writes the folder copy on its own and goes on to Finish.
        uuid = module->GetSession()->uuid;
        wizard.SetActivePage(kPageCopyDatabase);
        // The copy starts with the page's activation and needs no button, so the steps wait for
        // the wizard to move on by itself.
        EXPECT_TRUE(WaitUntil([&] { return wizard.GetActiveIndex() == kPageFinish; }));
        wizard.reject();
        EXPECT_FALSE(wizard.isVisible()) << "Cancel on the Finish page closes at once";
    });
    EXPECT_TRUE(fs::is_regular_file(Path("dest") / ("Zennorith-" + uuid) / "demodb.lst"));
    // No box at all also shows that leaving from Finish did not ask about saving the session.
    EXPECT_TRUE(world->ui.boxes.empty());
}

} // namespace

namespace {

// A range that holds no time, ending before or where it starts, is refused on Select Range, naming both
// times, before any recorder data is measured or copied: the page stays, the session has no range.
TEST_F(DemoWizardRoad, SelectRangeRefusesARangeThatHoldsNoTimeBeforeCopying)
{
    const fs::path data = List().GetDataDirectory(List().FindByName(id2));
    // On a removable drive the data of an accepted range would be copied to the work folder.
    // Finding that folder empty or absent later therefore shows that the refusal came before the
    // copying.
    storage.kinds[data] = DriveKind::Removable;
    ExpectMessageBoxes boxes;
    Run([&](CDemoMakerPrSheet& wizard) {
        NewSession(wizard, "Empty");
        On<QComboBox>(wizard, kPageSelectMedia, 1306)->setCurrentIndex(0);
        On<QLineEdit>(wizard, kPageSelectMedia, 1315)->setText(QString::fromStdString(Path("dest").string()));
        wizard.PressNext();
        On<QPushButton>(wizard, kPageMain, 1333)->click();
        auto* list = On<QComboBox>(wizard, kPageSelectDatabase, 1307);
        list->setCurrentIndex(list->findText("Second"));
        On<QCheckBox>(wizard, kPageSelectDatabase, 1338)->setChecked(false);
        wizard.PressNext();
        ASSERT_EQ(wizard.GetActiveIndex(), kPageSelectRange);
        auto* from = On<CExtDateTimeCtrl>(wizard, kPageSelectRange, 1041);
        auto* to = On<CExtDateTimeCtrl>(wizard, kPageSelectRange, 1312);
        CTimeValue start;
        from->GetTime(&start);
        // Times are given in seconds after the start the page proposes, so the cases don't depend
        // on when the sample was recorded.
        const auto at = [start](int seconds) {
            return start + CTimeValue::FromMilliseconds(seconds * 1000LL);
        };
        // The first pair ends 60 seconds before it starts, and the second starts and ends at the
        // same moment. Both have to be refused, so equal times count as empty too.
        for (const auto& [f, t] : {std::pair{120, 60}, std::pair{60, 60}}) {
            SCOPED_TRACE(std::to_string(f) + " to " + std::to_string(t));
            from->SetTime(at(f));
            to->SetTime(at(t));
            // Boxes from the previous pair are dropped, so the count of one below applies to this
            // pair alone.
            world->ui.boxes.clear();
            wizard.PressNext();
            EXPECT_EQ(wizard.GetActiveIndex(), kPageSelectRange);
            ASSERT_EQ(world->ui.boxes.size(), 1u);
            const int mode = CExtDateTimeModel::kTextMode;
            EXPECT_EQ(world->ui.boxes[0].text, "The time range from " + at(f).Format(mode) + " to " +
                                                   at(t).Format(mode) +
                                                   " is empty.\nPlease type a start before its end.");
            EXPECT_EQ(module->GetRangeCount(), 0);
            const fs::path temp = module->GetSessionTemp();
            // The work folder may not have been created yet, so both a missing folder and an empty
            // one are accepted.
            EXPECT_TRUE(!fs::exists(temp) || fs::is_empty(temp)) << temp;
        }
        world->ui.answers = {IDNO};
        wizard.reject();
    });
}

} // namespace
