/*
 * Checks the demo maker's real wizard pages by driving their controls, addressed by dialog item
 * number, and then reading the module, the sheet and the recorded message boxes. Start page tests
 * use the fixture's own sheet. The other pages mostly go through OnPage, which installs a dialog
 * runner and a fake burner kit and has RunWizard call the runner, so the test body acts on a page
 * inside the module's own wizard run. Tests fill devices and prepare before OnPage, since both are
 * read while it runs. Boxes, scripted answers and stored sessions outlive one OnPage call, so
 * loops that count them reset them.
 */
#include "core/module_dialogs.h"
#include "core/text_utils.h"
#include "core/time_value.h"
#include "demomaker/demo_world.h"
#include "demomaker/demomaker_dialog_data.h"
#include "demomaker/fake_burner_kit.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "demomaker/ui/local_time_text.h"
#include "demomaker/ui/progress_st.h"
#include "demomaker/ui/prp_demo_maker_birn.h"
#include "demomaker/ui/prp_demo_maker_configs.h"
#include "demomaker/ui/prp_demo_maker_copy_database.h"
#include "demomaker/ui/prp_demo_maker_decision.h"
#include "demomaker/ui/prp_demo_maker_erase.h"
#include "demomaker/ui/prp_demo_maker_finish.h"
#include "demomaker/ui/prp_demo_maker_save_configuration.h"
#include "demomaker/ui/prp_demo_maker_select_database.h"
#include "demomaker/ui/prp_demo_maker_select_range.h"
#include "demomaker/ui/prp_demo_maker_start.h"
#include "demomaker/ui/prp_demomaker_main.h"
#include "demomaker/ui/prp_select_media.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"
#include "shell/module_dialog_factories.h"
#include "support/expect_message_boxes.h"
#include "support/wait_until.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

const std::string kVdb1 = "VDB-1";

// The pages. The Start page in a sheet, before a page that stands for the media page; two stored sessions,
// "Alpha" on a VDB the list has and "Beta" on one it has lost.
class DemoWizardPages : public testing::Test
{
protected:
    void SetUp() override
    {
        world.SetRows({{"Trial 1", kVdb1}});
        Store("Alpha", kVdb1);
        Store("Beta", "VDB-GONE");
        // The order of the two AddPage calls gives the pages their indices: the tests expect
        // kPageStart to be the first and kPageSelectMedia the second.
        sheet.AddPage(start);
        sheet.AddPage(new CDemoMakerPage(313, "Select data destination", nullptr, &M()));
        // A session is left open on purpose, so that the activation below can be seen to close it;
        // going back to the Start page later in a test closes the session in the same way.
        world.Module().NewSession("left over");
        sheet.SetActivePage(kPageStart);
    }
    // Stores a session through the module itself, with a single range of ten bytes that runs from
    // second 1 to second 2. An ASSERT that fails here ends just this helper; the calling test goes
    // on, marked as failed.
    void Store(const std::string& name, const std::string& db)
    {
        ASSERT_TRUE(M().NewSession(name));
        M().AddRange(db, CTimeValue::FromMilliseconds(std::int64_t(1000)),
                     CTimeValue::FromMilliseconds(std::int64_t(2000)), 10, 1, {});
        ASSERT_TRUE(M().StoreSession(name));
    }
    CModuleDemoMaker& M() { return world.Module(); }
    // Runs the wizard through the seam with the fake kit's devices, the page made at its place among
    // stand-ins for the others and a new session; the test acts on the page.
    template <class Page> void OnPage(int index, const std::function<void(CDemoMakerPrSheet&, Page&)>& body)
    {
        // The kit gets a copy of devices when the module has it made, so a test must fill the
        // vector before OnPage; a later change to it does not reach the kit. Inside the body, the
        // kit itself is changed instead.
        M().SetKitMaker([this] {
            auto kit = std::make_unique<FakeBurnerKit>();
            kit->devices = devices;
            return kit;
        });
        // The runner refers to index and body by reference, so it may run only while this call
        // lasts; RunWizard below calls it before OnPage returns. A further OnPage call puts its
        // own runner in the same place.
        world.root->GetModuleDialogs()->SetModalDialog(
            "DEMOMAKER", kDlgDemoMakerWizard,
            ModalDialog<CModuleDemoMaker>([&](IZennorith* root, IVdrModule*, CModuleDemoMaker& module) {
                CDemoMakerPrSheet wizard(root, &module, nullptr);
                auto* page = new Page(root, &module);
                // The page under test must sit at its real index, because the pages move the sheet
                // by kPage constants. The other places get plain pages, numbered from 500, so that
                // any of those targets can be activated.
                for (int i = 0; i < kPageCount; ++i) {
                    wizard.AddPage(i == index ? page : new CDemoMakerPage(500 + i, "", nullptr, &module));
                }
                // The session has to exist before prepare, which reads its work folder and adds
                // ranges to it, and prepare has to run before SetActivePage, because the page
                // fills its controls from the module on activation.
                EXPECT_TRUE(module.NewSession("media"));
                if (prepare) {
                    prepare(module);
                }
                wizard.SetActivePage(index);
                body(wizard, *page);
                return int(IDCANCEL);
            }));
        // The runner answers IDCANCEL whatever the body did, so a true result tells that the
        // wizard was run, not that it was finished.
        ASSERT_TRUE(M().RunWizard());
    }
    void OnMediaPage(const std::function<void(CDemoMakerPrSheet&, CPrpSelectMedia&)>& body)
    {
        OnPage<CPrpSelectMedia>(kPageSelectMedia, body);
    }
    // Sets the new session up before the page shows.
    std::function<void(CModuleDemoMaker&)> prepare;
    // Converts the texts to code page 1252, the encoding of the module's strings, so that a name
    // such as "Trial \xB0 1" compares byte for byte with the literal in a test.
    static std::vector<std::string> Items(const QComboBox& box)
    {
        std::vector<std::string> items;
        for (int i = 0; i < box.count(); ++i) {
            items.push_back(ToCp1252(box.itemText(i)));
        }
        return items;
    }
    // The position in the vector is the device number, and the media letter names it as a digit:
    // '0' is the first entry. After the name, an entry holds the flags burner, DVD, writable,
    // erasable and holds data, then the total and the free blocks.
    std::vector<FakeBurnerKit::Device> devices;
    QTreeWidget& List() { return *start->Item<QTreeWidget>(1316); }
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (int i = 0; i < List().topLevelItemCount(); ++i) {
            labels.push_back(ToCp1252(List().topLevelItem(i)->text(1)));
        }
        return labels;
    }
    // Uses click instead of setChecked so that the page receives the same signals as from a user's
    // choice.
    void Choose(int radio) { start->Item<QRadioButton>(radio)->click(); }
    void Select(int row) { List().topLevelItem(row)->setSelected(true); }
    bool NextEnabled() { return sheet.Button(CDemoMakerPrSheet::ID_WIZNEXT)->isEnabled(); }
    void Next() { sheet.Button(CDemoMakerPrSheet::ID_WIZNEXT)->click(); }

    DemoWorld world;
    CDemoMakerPrSheet sheet{world.root.root.get(), &world.Module(), nullptr};
    CPrpDemoMakerStart* start = new CPrpDemoMakerStart(world.root.root.get(), &world.Module());
};

TEST_F(DemoWizardPages, ActivationListsTheStoredSessionsWithNothingChosen)
{
    // The object name carries the dialog number as text, which is how the tests recognise a page.
    EXPECT_EQ(start->objectName(), "318");
    EXPECT_FALSE(M().HasSession()) << "the wizard starts without a session";
    EXPECT_EQ(sheet.GetWizardButtons(), 0);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(List().headerItem()->text(0), "Date");
    EXPECT_EQ(List().headerItem()->text(1), "Label");
    EXPECT_FALSE(List().isEnabled());
    for (const int radio : {1037, 1119, 1120}) {
        EXPECT_FALSE(start->Item<QRadioButton>(radio)->isChecked()) << radio;
    }
}

TEST_F(DemoWizardPages, TheShownSessionListsColumnsFillItWithoutScrollingSideways)
{
    sheet.show();
    // Header and viewport get their final widths when the shown sheet is laid out, which takes
    // turns of the event loop, so the widths are waited for and not compared at once.
    ASSERT_TRUE(WaitUntil([&] { return List().isVisible(); }));
    EXPECT_TRUE(WaitUntil([&] {
        return List().header()->length() == List().viewport()->width() &&
               !List().horizontalScrollBar()->isVisible();
    })) << List().header()->length()
        << " px of columns in " << List().viewport()->width();
    EXPECT_GT(List().columnWidth(1), List().columnWidth(0)) << "the label has the most room";
}

// Runs through the three choices: 1037 starts a new session and needs a name but no row, 1119
// opens a stored one and needs a row but no name, and 1120 copies a stored one and needs both.
// Next (1 row missing) is off for the last two, and Delete, 1318, follows the selected row.
TEST_F(DemoWizardPages, TheChoiceSetsTheControlsAndTheButtons)
{
    struct Case
    {
        int radio;
        bool list, name, nextWithoutRow;
    };
    for (const Case c :
         {Case{1037, false, true, true}, Case{1119, true, false, false}, Case{1120, true, true, false}}) {
        SCOPED_TRACE(c.radio);
        // The row chosen for the case before would otherwise still be selected, and Next would be
        // enabled before this case selects its own.
        List().clearSelection();
        Choose(c.radio);
        EXPECT_EQ(List().isEnabled(), c.list);
        EXPECT_EQ(start->GetDlgItem(1317)->isEnabled(), c.name);
        EXPECT_EQ(NextEnabled(), c.nextWithoutRow);
        EXPECT_FALSE(start->GetDlgItem(1318)->isEnabled());
        if (c.list) {
            Select(0);
            EXPECT_TRUE(NextEnabled());
            EXPECT_TRUE(start->GetDlgItem(1318)->isEnabled());
        }
    }
}

TEST_F(DemoWizardPages, NewOpenAndCopyGoOnToTheMediaPage)
{
    Choose(1037);
    start->Item<QLineEdit>(1317)->setText("Fresh");
    Next();
    EXPECT_EQ(sheet.GetActiveIndex(), kPageSelectMedia);
    ASSERT_TRUE(M().HasSession());
    EXPECT_EQ(M().GetSession()->name, "Fresh");

    // Activating the Start page again closes the session just made, so the open that follows
    // starts without one and what it finds is its own work.
    sheet.SetActivePage(kPageStart);
    EXPECT_FALSE(M().HasSession());
    Choose(1119);
    Select(0);
    Next();
    EXPECT_EQ(sheet.GetActiveIndex(), kPageSelectMedia);
    ASSERT_TRUE(M().HasSession());
    EXPECT_EQ(M().GetSession()->name, "Alpha");
    EXPECT_TRUE(M().GetSession()->stored);

    sheet.SetActivePage(kPageStart);
    Choose(1120);
    Select(0);
    start->Item<QLineEdit>(1317)->setText("Gamma");
    Next();
    EXPECT_EQ(sheet.GetActiveIndex(), kPageSelectMedia);
    // The copy takes the typed name and the contents of the chosen session: the one range stored
    // with "Alpha" comes along.
    EXPECT_EQ(M().GetSession()->name, "Gamma");
    EXPECT_EQ(M().GetRangeCount(), 1);
}

// A session of nothing or of blanks could not be told from another in the stored list: New and Copy
// refuse it with one box and stay on the page.
TEST_F(DemoWizardPages, NewAndCopyRefuseASessionNameOfNothingOrOfBlanks)
{
    ExpectMessageBoxes boxes;
    for (const int choice : {1037, 1120}) {
        // The last two names are made of no-break and ideographic spaces, so a check for ASCII
        // blanks alone would let them pass as names. They are UTF-8 bytes here, hence fromUtf8.
        for (const char* typed : {"", "  ", "\u00A0\u00A0", "\u3000"}) {
            SCOPED_TRACE(std::to_string(choice) + " \"" + typed + "\"");
            // Cleared for each name, so that the single box expected below belongs to this
            // attempt.
            world.root.ui.boxes.clear();
            Choose(choice);
            // A copy needs a selected row: without one Next stays disabled, the click does nothing
            // and no box would appear.
            if (choice == 1120) {
                Select(0);
            }
            start->Item<QLineEdit>(1317)->setText(QString::fromUtf8(typed));
            Next();
            EXPECT_EQ(sheet.GetActiveIndex(), kPageStart);
            EXPECT_FALSE(M().HasSession());
            ASSERT_EQ(world.root.ui.boxes.size(), 1u);
            EXPECT_EQ(world.root.ui.boxes[0].text, "Bad session name: it is empty or only blanks.");
        }
    }
}

TEST_F(DemoWizardPages, AStoredSessionMissingAVdbAsksBeforeGoingOn)
{
    ExpectMessageBoxes boxes;
    // The answers are used in order, No for the first press of Next and Yes for the second. The
    // choice and the row stay as they were between the two, so the second press repeats the first.
    world.root.ui.answers = {IDNO, IDYES};
    Choose(1119);
    // Row 1 is "Beta", whose only range lies on the VDB that is not in the list; that is why the
    // session opened after Yes has no range left.
    Select(1);
    Next();
    EXPECT_EQ(sheet.GetActiveIndex(), kPageStart);
    EXPECT_FALSE(M().HasSession()) << "declining closes the session";
    Next();
    EXPECT_EQ(sheet.GetActiveIndex(), kPageSelectMedia);
    ASSERT_TRUE(M().HasSession());
    EXPECT_EQ(M().GetRangeCount(), 0) << "the lost VDB's ranges went before the question";
    ASSERT_EQ(world.root.ui.boxes.size(), 2u);
    EXPECT_EQ(world.root.ui.boxes[0].text,
              "Not all databases used in session\nare still present in system.\nContinue?");
    EXPECT_EQ(world.root.ui.boxes[0].buttons, MessageButtons::YesNo);
}

TEST_F(DemoWizardPages, DeleteRemovesTheSelectedStoredSession)
{
    Choose(1119);
    Select(0);
    start->Item<QPushButton>(1318)->click();
    EXPECT_EQ(Labels(), std::vector<std::string>{"Beta"});
    // Checks the module's stored list as well as the rows, so that a row taken from the view alone
    // would not pass: "Beta" is first and nothing follows it.
    ASSERT_NE(M().GetFirstSession(), nullptr);
    EXPECT_EQ(M().GetFirstSession()->name, "Beta");
    EXPECT_EQ(M().GetNextSession(M().GetFirstSession()), nullptr);
    EXPECT_FALSE(NextEnabled()) << "no row is selected any more";
}

// The program's own runner of "Save current database configuration": a one-page sheet.
TEST_F(DemoWizardPages, SaveConfigurationSheetHandsBackTheName)
{
    // Puts the program's runners into the root's dialog table, so that RunModal below opens the
    // real sheet and not one made by the test.
    RegisterModuleDialogs(*world.root);
    const IModuleDialogs& dialogs = *world.root->GetModuleDialogs();
    for (const bool finish : {true, false}) {
        // The starting text shows whether the runner wrote to the data: Cancel must leave it as it
        // is.
        DemoMakerSaveConfigurationData data{"untouched"};
        // The runner makes its own sheet and blocks in it, so the test posts its steps first and
        // finds the sheet as the active modal widget once the loop runs. A failed ASSERT leaves
        // only this function.
        QTimer::singleShot(0, [&] {
            auto* sheet = qobject_cast<CDemoMakerPrSheet*>(QApplication::activeModalWidget());
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->windowTitle(), "Demo Maker");
            EXPECT_EQ(sheet->parentWidget(), nullptr);
            ASSERT_EQ(sheet->GetPageCount(), 1);
            EXPECT_EQ(sheet->GetActivePage()->objectName(), "320");
            EXPECT_EQ(sheet->GetActivePage()->windowTitle(), "Save current database configuration");
            EXPECT_EQ(sheet->GetWizardButtons(), PSWIZB_FINISH);
            sheet->GetActivePage()->Item<QLineEdit>(1319)->setText(FromCp1252("Trial \xB0 1"));
            if (finish) {
                sheet->Button(CDemoMakerPrSheet::ID_WIZFINISH)->click();
            } else {
                sheet->Button(IDCANCEL)->click();
            }
        });
        // The data goes in as a pointer inside std::any, so the runner can write the name back
        // into the test's variable. The answer is IDOK for Finish and IDCANCEL otherwise, unlike
        // DoModal, which hands back the Finish button's own number.
        const int answer = dialogs.RunModal(world.root.root.get(), &world.Module(),
                                            kDlgDemoMakerSaveConfiguration, std::any(&data));
        EXPECT_EQ(answer, finish ? IDOK : IDCANCEL);
        EXPECT_EQ(data.name, finish ? "Trial \xB0 1" : "untouched");
    }
}

// A configuration of nothing or of blanks could not be told from another in the stored list: Finish
// refuses it with one box and the sheet stays; a name is taken without its outer blanks.
TEST_F(DemoWizardPages, SaveConfigurationRefusesANameOfNothingOrOfBlanks)
{
    ExpectMessageBoxes boxes;
    RegisterModuleDialogs(*world.root);
    DemoMakerSaveConfigurationData data{"untouched"};
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<CDemoMakerPrSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        auto* name = sheet->GetActivePage()->Item<QLineEdit>(1319);
        // Every attempt must leave the sheet open, as the next one types into the same field. The
        // tab and the two Unicode blanks show that more than the plain space counts as blank.
        for (const char* typed : {"", "  ", "\t", "\u00A0\u00A0", "\u3000"}) {
            SCOPED_TRACE(std::string("\"") + typed + "\"");
            world.root.ui.boxes.clear();
            name->setText(QString::fromUtf8(typed));
            sheet->Button(CDemoMakerPrSheet::ID_WIZFINISH)->click();
            EXPECT_TRUE(sheet->isVisible());
            ASSERT_EQ(world.root.ui.boxes.size(), 1u);
            EXPECT_EQ(world.root.ui.boxes[0].text, "Bad configuration name: it is empty or only blanks.");
        }
        world.root.ui.boxes.clear();
        // A no-break space and a space stand in front and a tab behind; the stored name must be
        // "Trial 2", with its inner space kept.
        name->setText(QString::fromUtf8("\u00A0 Trial 2\t"));
        sheet->Button(CDemoMakerPrSheet::ID_WIZFINISH)->click();
    });
    EXPECT_EQ(world.root->GetModuleDialogs()->RunModal(world.root.root.get(), &world.Module(),
                                                       kDlgDemoMakerSaveConfiguration, std::any(&data)),
              IDOK);
    EXPECT_EQ(data.name, "Trial 2");
    EXPECT_TRUE(world.root.ui.boxes.empty());
}

TEST_F(DemoWizardPages, TenBurnersComeBeforeTheDrivesAndZIsNeverOffered)
{
    // Twelve devices, all burners but number 1, and number 2 a DVD burner. Just the first ten, 0
    // to 9, are looked at, which leaves nine entries; the numbers in their texts are device
    // numbers, so entry 1 is device 2 and entry 8 is device 9.
    for (int i = 0; i < 12; ++i) {
        devices.push_back({"dev" + std::to_string(i), i != 1, i == 2});
    }
    const DriveKind kinds[] = {DriveKind::Fixed, DriveKind::Removable, DriveKind::Network, DriveKind::Ram,
                               DriveKind::Optical};
    // The kinds repeat every five volumes, and volume i gets the letter at place i. E, J, O, T and
    // Y are optical and left out, so 25 letters up to Y give 20 entries. Volume 25 would be Z, and
    // volume 26 has no letter at all.
    for (int i = 0; i < 27; ++i) {
        world.storage.volumes.push_back({"/mnt/v" + std::to_string(i), kinds[i % 5]});
    }
    OnMediaPage([&](CDemoMakerPrSheet&, CPrpSelectMedia& media) {
        const std::vector<std::string> items = Items(*media.Item<QComboBox>(1306));
        ASSERT_EQ(items.size(), 9u + 20u) << "device 1 is no burner; every fifth volume is optical";
        EXPECT_EQ(items[0], "CD burner 0:  (dev0)");
        EXPECT_EQ(items[1], "DVD burner 2:  (dev2)");
        EXPECT_EQ(items[8], "CD burner 9:  (dev9)");
        EXPECT_EQ(items[9], "Local Disk A:");
        EXPECT_EQ(items[10], "Removable Disk B:");
        EXPECT_EQ(items[11], "Network device C:");
        EXPECT_EQ(items[12], "Virtual device D:");
        // E is optical, so the entry after D: is F:. A letter belongs to the volume's place in the
        // list of volumes and is not moved up when another one is left out.
        EXPECT_EQ(items[13], "Local Disk F:");
        EXPECT_EQ(items.back(), "Virtual device X:") << "Y is optical and Z, a local disk, is never offered";
        // A letter that is not offered has type 0, even when a volume stands behind it, as for E
        // and Z.
        EXPECT_EQ(media.DriveTypeOf('B'), 2);
        EXPECT_EQ(media.DriveTypeOf('E'), 0);
        EXPECT_EQ(media.DriveTypeOf('Z'), 0);
    });
}

TEST_F(DemoWizardPages, AutoFixesTheWorkFolderAndAChosenOneIsItsParent)
{
    devices.push_back({"writer"});
    OnMediaPage([&](CDemoMakerPrSheet& wizard, CPrpSelectMedia& media) {
        const std::string uuid = M().GetSession()->uuid;
        media.Item<QComboBox>(1340)->setCurrentIndex(2);
        EXPECT_TRUE(media.GetDlgItem(1348)->isEnabled());
        EXPECT_FALSE(media.GetDlgItem(1305)->isEnabled()) << "auto is checked";
        EXPECT_FALSE(media.GetDlgItem(1353)->isEnabled()) << "a CD burner";
        // Typed into the field while automatic choice is on, this folder must be ignored: the
        // session keeps the module's default work folder.
        media.Item<QLineEdit>(1305)->setText("/elsewhere");
        wizard.PressNext();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageMain);
        EXPECT_EQ(M().GetSessionTemp(), M().DefaultWorkFolder(uuid));
        // A burner is recorded by its device number as a digit, with the drive type 5, and the
        // media type is the index chosen in the list.
        EXPECT_EQ(M().GetMediaLetter(), '0');
        EXPECT_EQ(M().GetMediaKind(), 5);
        EXPECT_EQ(M().GetMediaTypeIndex(), 2);

        wizard.SetActivePage(kPageSelectMedia);
        media.Item<QCheckBox>(1348)->click();
        EXPECT_TRUE(media.GetDlgItem(1305)->isEnabled());
        // With the automatic choice off, the typed folder is taken as the parent, and the
        // session's own folder is added beneath it.
        media.Item<QLineEdit>(1305)->setText("/chosen/work");
        wizard.PressNext();
        EXPECT_EQ(M().GetSessionTemp(), "/chosen/work/DM-SESSION-" + uuid);
        // The work folder now already ends in the session's folder. Passing the page again must
        // keep that path and not append DM-SESSION and the uuid a second time.
        wizard.SetActivePage(kPageSelectMedia);
        media.Item<QCheckBox>(1348)->click();
        wizard.PressNext();
        EXPECT_EQ(M().GetSessionTemp(), "/chosen/work/DM-SESSION-" + uuid)
            << "the session's folder is not nested";
    });
}

TEST_F(DemoWizardPages, ADriveTakesItsDestinationFolder)
{
    world.storage.volumes = {{"/mnt/usb", DriveKind::Removable}, {"/home", DriveKind::Fixed}};
    OnMediaPage([&](CDemoMakerPrSheet& wizard, CPrpSelectMedia& media) {
        auto& list = *media.Item<QComboBox>(1306);
        EXPECT_EQ(Items(list), (std::vector<std::string>{"Removable Disk A:", "Local Disk B:"}));
        list.setCurrentIndex(1);
        // The automatic work folder and the media type belong to burners, so both are off for a
        // drive, while the destination folder in 1315 becomes available.
        EXPECT_FALSE(media.GetDlgItem(1348)->isEnabled());
        EXPECT_FALSE(media.GetDlgItem(1340)->isEnabled());
        EXPECT_TRUE(media.GetDlgItem(1315)->isEnabled());
        // For a drive, Next waits for the destination; the text set below enables it at once,
        // without another activation.
        EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_BACK) << "no destination yet";
        media.Item<QLineEdit>(1315)->setText("/home/demo");
        EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_BACK | PSWIZB_NEXT);
        wizard.PressNext();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageMain);
        EXPECT_EQ(M().GetMediaLetter(), 'B');
        // Volumes are lettered from A in their order, so the second one is B, and 3 is the drive
        // type of a fixed disk.
        EXPECT_EQ(M().GetMediaKind(), 3);
        EXPECT_EQ(M().GetSessionPath(), "/home/demo");
        wizard.PressBack();
        wizard.SetActivePage(kPageSelectMedia);
        EXPECT_EQ(list.currentIndex(), 1) << "the session's letter is selected again";
        wizard.PressBack();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageStart);
    });
}

TEST_F(DemoWizardPages, AnInsertedMediumIsCheckedWithScriptedAnswers)
{
    struct Case
    {
        const char* name;
        FakeBurnerKit::Device device;
        bool multisession;
        std::deque<int> answers;
        std::vector<std::string> questions;
        int page;
    };
    const std::string notWritable = "Medium is not writable.\nWould You like to eraze it?";
    const std::string multisession = "It is not allowed to write multisession disk.\nReplace it and press OK";
    const std::string nonEmptyDvd = "Cannot write to non-empty DVD-R.\nWould You like to eraze it?";
    const std::string replace = "Medium is not writable.\nReplace it and press OK";
    const std::string notEmpty = "Medium is not empty.\nWould You like to eraze it?";
    // The used DVD is writable, erasable and holds data, which makes multisession decide between
    // two questions. The closed CD has the burner flag alone, so erasing cannot be offered and
    // replacing it is all that is asked.
    const FakeBurnerKit::Device usedDvd{"dvd", true, true, true, true, true};
    const FakeBurnerKit::Device closedCd{"cd", true, false, false, false, false};
    // Each case lists the answers in the order of the boxes and the questions they must meet. In
    // "replace, cancel", No declines the erasing, OK to the replacement checks the medium again,
    // the same DVD brings the same question, and the second No is followed by Cancel, which stays
    // on the media page. Any Yes to an erase question leads to the erase page.
    const std::vector<Case> cases = {
        {"blank", {"cd"}, false, {}, {}, kPageMain},
        {"DVD-R with data, no multisession, erase", usedDvd, false, {IDYES}, {nonEmptyDvd}, kPageErase},
        {"DVD-R with data, no multisession, replace, cancel",
         usedDvd,
         false,
         {IDNO, IDOK, IDNO, IDCANCEL},
         {nonEmptyDvd, replace, nonEmptyDvd, replace},
         kPageSelectMedia},
        {"DVD-R with data, multisession, keep", usedDvd, true, {IDNO}, {notEmpty}, kPageMain},
        {"DVD-R with data, multisession, erase", usedDvd, true, {IDYES}, {notEmpty}, kPageErase},
        {"DVD-R with data, multisession, cancel", usedDvd, true, {IDCANCEL}, {notEmpty}, kPageSelectMedia},
        {"closed CD", closedCd, false, {IDOK, IDCANCEL}, {multisession, multisession}, kPageSelectMedia},
        {"closed erasable CD", {"rw", true, false, false, true}, false, {IDYES}, {notWritable}, kPageErase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices = {c.device};
        // Made anew inside the loop, so that the expectation of boxes lasts for one case; the
        // boxes and the answers in the world are set back by hand below.
        ExpectMessageBoxes boxes;
        world.root.ui.boxes.clear();
        world.root.ui.answers = c.answers;
        OnMediaPage([&](CDemoMakerPrSheet& wizard, CPrpSelectMedia& media) {
            EXPECT_EQ(media.GetDlgItem(1353)->isEnabled(), c.device.dvd);
            // Set after activation, because the check of the medium reads the box when Next is
            // pressed. The cases that turn it on are all DVDs, for which the control is enabled.
            media.Item<QCheckBox>(1353)->setChecked(c.multisession);
            wizard.PressNext();
            EXPECT_EQ(wizard.GetActiveIndex(), c.page);
        });
        std::vector<std::string> questions;
        for (const MessageBoxRequest& box : world.root.ui.boxes) {
            questions.push_back(box.text);
        }
        // Compares the whole sequence, so a question too many, one too few or two in another order
        // fails, and a blank medium must ask nothing.
        EXPECT_EQ(questions, c.questions);
    }
}

// A burner session on device 0 with the media type, the device opened as the media page leaves it.
std::function<void(CModuleDemoMaker&)> BurnerSession(int mediaType)
{
    // The media type is captured by value, because the function is run later by OnPage, after this
    // call has returned.
    return [mediaType](CModuleDemoMaker& module) {
        module.SetMedia('0', CPrpSelectMedia::kBurnerDriveType, "/Zennorith-x", module.GetSessionTemp(),
                        mediaType);
        // The device is opened here because the tests that use this session go straight to a later
        // page, and the media page is not there to do it.
        module.GetKit()->OpenDevice(0);
    };
}

TEST_F(DemoWizardPages, TheMainGaugeTakesTheScaleOfTheMedium)
{
    struct Case
    {
        const char* name;
        int mediaType;
        std::uint32_t freeBlocks;
        bool writable;
        int upper;
        int background;
    };
    // With 512 blocks to a megabyte, 460800 is 900 Mb and 2560000 is 5000 Mb. Type 0 goes by the
    // medium: 358400 free blocks are 700 Mb and take the smaller scale, 2295104 are about 4482 Mb
    // and take the larger. Types 2 and 4 set the scale without free blocks, and an unknown type
    // takes the CD's scale, or 0 when the medium is not writable.
    for (const Case c :
         {Case{"empty 700 MB CD", 0, 358400, true, 460800, 329},
          Case{"empty DVD", 0, 2295104, true, 2560000, 332}, Case{"CD 700 Mb", 2, 0, true, 460800, 329},
          Case{"DVD 4.7 Gb", 4, 0, true, 2560000, 332}, Case{"unknown type", 7, 0, true, 460800, 329},
          Case{"unknown type, closed medium", 7, 0, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        devices = {{"writer", true, true, c.writable, false, false, c.freeBlocks, c.freeBlocks}};
        prepare = BurnerSession(c.mediaType);
        OnPage<CPrpDemomakerMain>(kPageMain, [&](CDemoMakerPrSheet& wizard, CPrpDemomakerMain& main) {
            EXPECT_EQ(main.objectName(), "323");
            auto& gauge = *main.Item<CProgressST>(1314);
            EXPECT_EQ(gauge.GetUpper(), c.upper);
            // The number serves here as a yes or no: where it is not 0, the gauge must have the
            // fixed size below.
            if (c.background) {
                EXPECT_EQ(gauge.size(), QSize(452, 22));
            }
            EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_BACK) << "no range yet";
            EXPECT_EQ(main.Item<QTreeWidget>(1337)->topLevelItemCount(), 0);
        });
    }
}

TEST_F(DemoWizardPages, AFullCdEstimateFillsTheGaugeAndTheTextShowsTheWholeFigure)
{
    // A CD of 460800 blocks that holds data and has none free, so the estimate reaches the end of
    // the scale before any range is added.
    devices = {{"writer", true, false, true, false, true, 460800, 0}};
    prepare = BurnerSession(0);
    OnPage<CPrpDemomakerMain>(kPageMain, [&](CDemoMakerPrSheet&, CPrpDemomakerMain& main) {
        const int estimate = M().GetSizeEstimate();
        EXPECT_GE(estimate, 460800);
        auto& gauge = *main.Item<CProgressST>(1314);
        // The position stops at the end of the scale, while the text is worked out from the
        // estimate itself: 460800 blocks would read 900.0 Mb, and a larger estimate a larger
        // figure. A full gauge fills its width less one pixel.
        EXPECT_EQ(gauge.GetPos(), 460800);
        EXPECT_EQ(gauge.FilledWidth(), gauge.width() - 1);
        EXPECT_EQ(ToCp1252(main.Item<QLineEdit>(1356)->text()), FixedText(estimate / 512.0, 1) + " Mb");
    });
}

// The room a field gives its text: its contents less the two pixels it keeps either side.
int TextRoom(const QLineEdit& field)
{
    // initFrom sets the general state of the widget but not the frame, so the line width is filled
    // in by hand; without it the style would not take the frame off the contents, and the room
    // would come out too large.
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    return field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field).width() - 4;
}

// Shows the wizard and expects the field to show its text whole once laid out.
void ExpectWholeText(CDemoMakerPrSheet& wizard, const QLineEdit& field)
{
    // The width means something once the sheet is shown and laid out, so the room is measured
    // after the wait. An empty text would fit any field, which is why it is ruled out first.
    wizard.show();
    EXPECT_FALSE(field.text().isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return field.isVisible() && field.width() > 0; }));
    EXPECT_GE(TextRoom(field), field.fontMetrics().horizontalAdvance(field.text()))
        << field.text().toStdString();
    wizard.hide();
}

TEST_F(DemoWizardPages, TheSizeAndTheWorkFolderShowTheirWholeTexts)
{
    // A folder on a drive: the estimate and the free room in tenths of a megabyte.
    prepare = [](CModuleDemoMaker& module) {
        module.SetMedia('A', 3, "/", module.GetSessionTemp(), 0);
        // 688154 blocks are about 1344 Mb, a four-digit figure with a decimal, which makes the
        // text long enough to test the width of the field.
        module.SetSizeEstimate(688154);
    };
    OnPage<CPrpDemomakerMain>(kPageMain, [&](CDemoMakerPrSheet& wizard, CPrpDemomakerMain& main) {
        ExpectWholeText(wizard, *main.Item<QLineEdit>(1356));
    });
    devices = {{"writer", true, false, true, false, true, 460800, 0}};
    prepare = BurnerSession(0);
    OnPage<CPrpDemomakerMain>(kPageMain, [&](CDemoMakerPrSheet& wizard, CPrpDemomakerMain& main) {
        ExpectWholeText(wizard, *main.Item<QLineEdit>(1356));
    });
    devices = {{"writer"}};
    // Cleared because the function from the step before would set up media and open the device,
    // and the media page is to start from a plain new session.
    prepare = nullptr;
    OnMediaPage([&](CDemoMakerPrSheet& wizard, CPrpSelectMedia& media) {
        ExpectWholeText(wizard, *media.Item<QLineEdit>(1305));
    });
}

TEST_F(DemoWizardPages, TheMainTreeShowsTheSessionAndItsButtonsFollowTheSelection)
{
    world.SetRows({{"Trial 1", kVdb1}, {"Trial 2", "VDB-2"}});
    devices = {{"writer"}};
    // The ranges have no recorder data: each estimate reports the copy incomplete.
    ExpectMessageBoxes boxes;
    // Four ranges on three VDBs: two on VDB-1, one on VDB-2 and one on a VDB that is not in the
    // list. Each is 1572864 bytes, which the tree shows as 1.5 Mb.
    prepare = [](CModuleDemoMaker& module) {
        BurnerSession(2)(module);
        for (const char* db : {"VDB-1", "VDB-2", "VDB-1", "VDB-GONE"}) {
            module.AddRange(db, CTimeValue::FromMilliseconds(std::int64_t(1000)),
                            CTimeValue::FromMilliseconds(std::int64_t(2000)), 3 * 1048576 / 2, 1, {});
        }
    };
    OnPage<CPrpDemomakerMain>(kPageMain, [&](CDemoMakerPrSheet& wizard, CPrpDemomakerMain& main) {
        auto& tree = *main.Item<QTreeWidget>(1337);
        ASSERT_EQ(tree.topLevelItemCount(), 2) << "a VDB the list lost gets no node";
        QTreeWidgetItem* trial1 = tree.topLevelItem(0);
        EXPECT_EQ(trial1->text(0), "Trial 1");
        ASSERT_EQ(trial1->childCount(), 2);
        EXPECT_EQ(trial1->child(0)->text(0), "Ranges");
        EXPECT_EQ(trial1->child(1)->text(0), "Configs");
        ASSERT_EQ(trial1->child(0)->childCount(), 2);
        EXPECT_TRUE(trial1->child(0)->child(0)->text(0).endsWith(" (1.5 Mb)"));
        EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_BACK | PSWIZB_NEXT);
        const auto enabled = [&](int id) { return main.GetDlgItem(id)->isEnabled(); };

        EXPECT_FALSE(enabled(1338)) << "nothing selected";
        // Trial 2 has this one range, so the range cannot be deleted by itself (1336), but the
        // whole VDB can be taken out (1334).
        tree.setCurrentItem(tree.topLevelItem(1)->child(0)->child(0));
        EXPECT_FALSE(enabled(1336)) << "the last range of a VDB stays";
        EXPECT_TRUE(enabled(1334));
        EXPECT_TRUE(enabled(1338)) << "the VDB is not open";
        EXPECT_FALSE(enabled(1335));
        // Trial 1 has two ranges, so one of them may go.
        tree.setCurrentItem(trial1->child(0)->child(1));
        EXPECT_TRUE(enabled(1336));
        // A marker value: if deleting the range did not lead to a new estimate, it would still be
        // there afterwards.
        M().SetSizeEstimate(12345);
        main.Item<QPushButton>(1336)->click();
        EXPECT_EQ(M().CountRangesOfVdb(kVdb1), 1);
        EXPECT_NE(M().GetSizeEstimate(), 12345) << "the estimate is computed anew";
        // The item is looked up again from the tree, because the deletion changes the tree's
        // contents and the pointer taken before may no longer be good.
        EXPECT_EQ(tree.topLevelItem(0)->child(0)->childCount(), 1);

        tree.setCurrentItem(tree.topLevelItem(0));
        // Takes out the VDB with the range it still has, so its node disappears and Trial 2 moves
        // up to the first place.
        main.Item<QPushButton>(1334)->click();
        EXPECT_EQ(M().CountRangesOfVdb(kVdb1), 0);
        ASSERT_EQ(tree.topLevelItemCount(), 1);
        EXPECT_EQ(tree.topLevelItem(0)->text(0), "Trial 2");

        wizard.PressBack();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageSelectMedia);
    });
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // beginning of the text; the rest of the message is left open.
    for (const MessageBoxRequest& box : world.root.ui.boxes) {
        EXPECT_EQ(box.text.rfind("The demonstration copy is not complete", 0), 0u) << box.text;
    }
}

// Every page in the sheet at its size: its controls lie inside it and overlap none of their neighbours.
TEST_F(DemoWizardPages, EachPageShowsItsControlsInsideWithoutOverlap)
{
    IZennorith* root = world.root.root.get();
    CDemoMakerPrSheet wizard(root, &M(), nullptr);
    // The sheet numbers the pages in the order of this list, which need not agree with the kPage
    // constants; the loop below goes by position and presses no button that would use them.
    const std::vector<CDemoMakerPage*> pages = {
        new CPrpDemoMakerStart(root, &M()),          new CPrpSelectMedia(root, &M()),
        new CPrpDemomakerMain(root, &M()),           new CPrpDemoMakerConfigs(root, &M()),
        new CPrpDemoMakerSelectDatabase(root, &M()), new CPrpDemoMakerDecision(root, &M()),
        new CPrpDemoMakerFinish(root, &M()),         new CPrpDemoMakerSaveConfiguration(root, &M()),
        new CPrpDemoMakerSelectRange(root, &M()),    new CPrpDemoMakerCopyDatabase(root, &M()),
        new CPrpDemoMakerErase(root, &M()),          new CPrpDemoMakerBirn(root, &M())};
    for (CDemoMakerPage* page : pages) {
        wizard.AddPage(page);
    }
    wizard.show();
    const QTemporaryDir grabs;
    for (int i = 0; i < wizard.GetPageCount(); ++i) {
        wizard.SetActivePage(i);
        CDemoMakerPage* page = wizard.GetPage(i);
        SCOPED_TRACE(page->objectName().toStdString());
        // Lets the pending layout and show events of the page run, so that the geometry read below
        // is final.
        QApplication::processEvents();
        const QString png = grabs.filePath(page->objectName() + ".png");
        ASSERT_TRUE(page->grab().save(png));
        // The picture is measured in device pixels: a page 400 wide on a screen with ratio 2 gives
        // an image 800 wide.
        EXPECT_EQ(QImage(png).size(), page->size() * page->devicePixelRatio());
        std::vector<QRect> placed;
        // Direct children only, since the inner parts of a list or a combo box lie within their
        // parent and would count as overlapping.
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Hidden controls may share a place with a shown one, so they are left out of both
            // checks.
            if (!control->isVisibleTo(page)) {
                continue;
            }
            const QRect area = control->geometry();
            EXPECT_TRUE(page->rect().contains(area)) << control->metaObject()->className();
            // Compares with the controls already placed, so every pair is checked once; rectangles
            // that merely touch do not intersect.
            for (const QRect& other : placed) {
                EXPECT_FALSE(other.intersects(area)) << control->metaObject()->className();
            }
            placed.push_back(area);
        }
        // Guards against a page with nothing to see, which would otherwise pass both checks.
        EXPECT_GE(placed.size(), 2u);
    }
}

TEST_F(DemoWizardPages, FinishStoresOrDropsTheSessionAndKeepsTheWorkFolderOnlyWhenAsked)
{
    struct Case
    {
        bool saveSession, saveTemporary, stored, folderKept;
    };
    // The work folder stays in one case of four, when the session is saved and its temporary files
    // are too. In the first case the second box is ticked but the session is dropped, and the
    // folder goes with it.
    for (const Case c : {Case{false, true, false, false}, Case{true, true, true, true},
                         Case{true, false, true, false}, Case{false, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.saveSession) + std::to_string(c.saveTemporary));
        std::filesystem::path work;
        OnPage<CPrpDemoMakerFinish>(kPageFinish, [&](CDemoMakerPrSheet& wizard, CPrpDemoMakerFinish& finish) {
            // Noted down now, because finishing closes the session and the path could not be asked
            // for afterwards. The folder inside makes sure that a work folder with contents is
            // removed.
            work = M().GetSessionTemp();
            std::filesystem::create_directories(work / "data");
            EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_FINISH);
            EXPECT_EQ(finish.Item<QLineEdit>(1317)->text(), "media");
            EXPECT_FALSE(finish.GetDlgItem(1317)->isEnabled());
            EXPECT_FALSE(finish.GetDlgItem(1361)->isEnabled());
            // Ticked from the start but disabled, as it has a meaning only when the session is
            // saved; saving, box 1359, enables it together with the name.
            EXPECT_TRUE(finish.Item<QCheckBox>(1361)->isChecked());
            if (c.saveSession) {
                finish.Item<QCheckBox>(1359)->click();
                EXPECT_TRUE(finish.GetDlgItem(1317)->isEnabled());
                EXPECT_TRUE(finish.GetDlgItem(1361)->isEnabled());
                finish.Item<QLineEdit>(1317)->setText("Kept");
            }
            finish.Item<QCheckBox>(1361)->setChecked(c.saveTemporary);
            wizard.PressFinish();
            EXPECT_FALSE(M().HasSession());
        });
        const CDiskSession* kept = nullptr;
        // Walks the whole stored list, which also holds the two sessions from SetUp, and remembers
        // the one with the new name.
        for (const CDiskSession* s = M().GetFirstSession(); s; s = M().GetNextSession(s)) {
            kept = s->name == "Kept" ? s : kept;
        }
        EXPECT_EQ(kept != nullptr, c.stored);
        EXPECT_EQ(std::filesystem::exists(work), c.folderKept);
        if (kept) {
            // Removed again, so that the next case cannot find the session stored by this one.
            M().RemoveStoredSessionAt(kept);
        }
    }
}

TEST_F(DemoWizardPages, FinishDeletesOnlyTheSessionsFolderInsideAChosenWorkFolder)
{
    const std::filesystem::path chosen = world.Path("chosen");
    std::filesystem::create_directories(chosen / "mine");
    OnPage<CPrpDemoMakerFinish>(kPageFinish, [&](CDemoMakerPrSheet& wizard, CPrpDemoMakerFinish&) {
        // The session's folder lies beside "mine" within the chosen folder. Finishing must remove
        // the first and leave the second, so deleting the chosen folder itself would fail the
        // test.
        const std::string own = (chosen / ("DM-SESSION-" + M().GetSession()->uuid)).string();
        M().SetMedia('A', 3, chosen.string(), own, 0);
        std::filesystem::create_directories(own);
        wizard.PressFinish();
        EXPECT_FALSE(std::filesystem::exists(own));
    });
    EXPECT_TRUE(std::filesystem::exists(chosen / "mine"));
}

TEST_F(DemoWizardPages, FinishReturnsOnceToThePageThatSentIt)
{
    OnPage<CPrpDemoMakerFinish>(kPageFinish, [&](CDemoMakerPrSheet& wizard, CPrpDemoMakerFinish& finish) {
        finish.SetReturnPage(kPageBurn);
        // The page is active already, so it is activated once more to take up the return page and
        // show Back beside Finish.
        wizard.SetActivePage(kPageFinish);
        EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_BACK | PSWIZB_FINISH);
        wizard.PressBack();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageBurn);
        wizard.SetActivePage(kPageFinish);
        EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_FINISH) << "the return page is forgotten";
    });
}

TEST_F(DemoWizardPages, ConfigsOffersWhatTheSessionLacksAndAddsTheSelectedRows)
{
    world.SetRows({{"Trial 1", kVdb1}, {"Trial 2", "VDB-2"}});
    world.LoadConfigurations({{TestGuid(1), "first", kVdb1, 1600000000},
                              {TestGuid(2), "second", kVdb1, 1600000100},
                              {TestGuid(3), "other", "VDB-2", 1600000200}});
    prepare = [](CModuleDemoMaker& module) {
        module.AddRange(kVdb1, {}, {}, 1, 1, {});
        // The session starts with the current configuration of VDB-1, so the page has just the two
        // stored ones left to offer; the third belongs to VDB-2.
        module.AddCurrentConfiguration(kVdb1, CModuleDemoMaker::kCurrentConfigName, 1, {});
        module.SetSelectedVdb(kVdb1);
    };
    OnPage<CPrpDemoMakerConfigs>(kPageConfigs, [&](CDemoMakerPrSheet& wizard, CPrpDemoMakerConfigs& page) {
        auto& list = *page.Item<QTreeWidget>(1320);
        ASSERT_EQ(list.topLevelItemCount(), 2) << "the current configuration is taken already";
        EXPECT_EQ(list.topLevelItem(0)->text(0), "first");
        EXPECT_EQ(list.topLevelItem(0)->text(1), "Trial 1");
        EXPECT_EQ(list.topLevelItem(0)->text(2), LocalTimeText(1600000000));
        EXPECT_EQ(ToCp1252(list.topLevelItem(1)->text(4)), TestGuid(2));
        EXPECT_TRUE(list.isColumnHidden(3));
        EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_BACK | PSWIZB_NEXT);
        // Next is enabled even without a selection, but pressing it keeps the page.
        wizard.PressNext();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageConfigs) << "no row is selected";
        list.selectAll();
        wizard.PressNext();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageMain);
        // One configuration was in the session before and two were added, which makes three.
        EXPECT_EQ(M().CountSessionConfigurationsOfVdb(kVdb1), 3);

        M().SetSelectedVdb("VDB-2");
        wizard.SetActivePage(kPageConfigs);
        // Nothing of VDB-2 is in the session yet, so the list shows its current configuration
        // first and then the stored one, two rows in all.
        ASSERT_EQ(list.topLevelItemCount(), 2);
        EXPECT_EQ(list.topLevelItem(0)->text(0), "Current config");
        EXPECT_EQ(list.topLevelItem(0)->text(1), "Trial 2");
        // The current configuration has no stored date and shows the world's fixed time.
        EXPECT_EQ(list.topLevelItem(0)->text(2), LocalTimeText(DemoWorld::kNow));
        list.topLevelItem(0)->setSelected(true);
        wizard.PressNext();
        ASSERT_EQ(M().CountSessionConfigurationsOfVdb("VDB-2"), 1);
        wizard.SetActivePage(kPageConfigs);
        wizard.PressBack();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageMain);
    });
}

TEST_F(DemoWizardPages, SelectDatabaseChoosesTheVdbTheRangeComesFrom)
{
    world.SetRows({{"Trial 1", kVdb1}, {"Trial \xB0 2", "VDB-2"}});
    OnPage<CPrpDemoMakerSelectDatabase>(
        kPageSelectDatabase, [&](CDemoMakerPrSheet& wizard, CPrpDemoMakerSelectDatabase& page) {
            auto& list = *page.Item<QComboBox>(1307);
            EXPECT_EQ(Items(list), (std::vector<std::string>{"Trial 1", "Trial \xB0 2"}));
            EXPECT_EQ(list.currentIndex(), -1) << "no VDB is selected";
            EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_BACK);

            M().SetSelectedVdb("VDB-2");
            wizard.SetActivePage(kPageSelectDatabase);
            EXPECT_EQ(list.currentIndex(), 1);
            EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_BACK | PSWIZB_NEXT);
            // The path is the store's folder with the VDB's id, not its name, and it follows the
            // choice in the list at once.
            EXPECT_EQ(page.Item<QLineEdit>(1309)->text().toStdString(), (world.Store() / "VDB-2").string());
            list.setCurrentIndex(0);
            EXPECT_EQ(page.Item<QLineEdit>(1309)->text().toStdString(), (world.Store() / kVdb1).string());
            page.Item<QCheckBox>(1338)->setChecked(false);
            wizard.PressNext();
            EXPECT_EQ(wizard.GetActiveIndex(), kPageSelectRange);
            // The choice reaches the module when Next is pressed: VDB-2 had been selected before.
            EXPECT_EQ(M().GetSelectedVdb(), kVdb1);
            wizard.SetActivePage(kPageSelectDatabase);
            wizard.PressBack();
            EXPECT_EQ(wizard.GetActiveIndex(), kPageMain);
        });
}

TEST_F(DemoWizardPages, SelectDatabaseRefillsItsListAndKeepsTheChosenName)
{
    world.SetRows({{"Alpha", "VDB-A"}, {"Trial 1", kVdb1}});
    OnPage<CPrpDemoMakerSelectDatabase>(kPageSelectDatabase, [&](CDemoMakerPrSheet&,
                                                                 CPrpDemoMakerSelectDatabase& page) {
        auto& list = *page.Item<QComboBox>(1307);
        list.setCurrentIndex(1);
        // The chosen "Trial 1" moves from place 1 to place 0 in the new list, so keeping the index
        // instead of the name would end on "Zed".
        world.SetRows({{"Trial 1", kVdb1}, {"Zed", "VDB-Z"}});
        // A change of one VDB must leave the old entries alone, even though the list behind them
        // is already different.
        page.OnModuleChange(CModuleDemoMaker::Change::Vdb);
        EXPECT_EQ(Items(list), (std::vector<std::string>{"Alpha", "Trial 1"})) << "only a new list refills";
        page.OnModuleChange(CModuleDemoMaker::Change::VdbList);
        EXPECT_EQ(Items(list), (std::vector<std::string>{"Trial 1", "Zed"}));
        EXPECT_EQ(list.currentText(), "Trial 1");
    });
}

TEST_F(DemoWizardPages, DecisionListsTheRangesDeletesThemAndChoosesWhatComesNext)
{
    world.SetRows({{"Trial 1", kVdb1}, {"Trial 2", "VDB-2"}});
    prepare = [](CModuleDemoMaker& module) {
        module.AddRange(kVdb1, CTimeValue(2024, 3, 1, 10, 0, 0, 0), CTimeValue(2024, 3, 1, 12, 30, 0, 0),
                        3 * 1048576 / 2, 1, {});
        module.AddRange("VDB-2", CTimeValue(2024, 3, 2, 8, 5, 0, 0), CTimeValue(2024, 3, 2, 9, 0, 0, 0), -1,
                        -1, {});
    };
    OnPage<CPrpDemoMakerDecision>(kPageDecision, [&](CDemoMakerPrSheet& wizard, CPrpDemoMakerDecision& page) {
        auto& list = *page.Item<QTreeWidget>(1020);
        ASSERT_EQ(list.topLevelItemCount(), 2);
        const QTreeWidgetItem* first = list.topLevelItem(0);
        EXPECT_EQ(first->text(0), "Trial 1");
        EXPECT_EQ(first->text(1), "2024.03.01 - 10:00");
        EXPECT_EQ(first->text(2), "2024.03.01 - 12:30");
        EXPECT_EQ(first->text(3), "1.5");
        EXPECT_EQ(list.topLevelItem(1)->text(3), "???");
        EXPECT_FALSE(page.GetDlgItem(1119)->isEnabled()) << "no VDB is selected";
        EXPECT_FALSE(page.GetDlgItem(1312)->isEnabled());
        EXPECT_EQ(wizard.GetWizardButtons(), 0);

        // The VDB-2 range goes, which leaves the one range of Trial 1 for the choices that follow.
        list.topLevelItem(1)->setSelected(true);
        page.Item<QPushButton>(1312)->click();
        EXPECT_EQ(M().GetRangeCount(), 1);
        EXPECT_EQ(list.topLevelItemCount(), 1);

        struct Case
        {
            int radio, page;
        };
        for (const Case c :
             {Case{1119, kPageSelectRange}, Case{1120, kPageSelectDatabase}, Case{1038, kPageConfigs}}) {
            // The VDB is selected before the activation, because the page reads it then; without
            // it choice 1119 stays disabled, as checked above.
            M().SetSelectedVdb(kVdb1);
            wizard.SetActivePage(kPageDecision);
            EXPECT_EQ(page.Item<QLineEdit>(1310)->text(), "Trial 1");
            page.Item<QRadioButton>(c.radio)->click();
            // Any of the three choices enables Next and nothing else.
            EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_NEXT);
            wizard.PressNext();
            EXPECT_EQ(wizard.GetActiveIndex(), c.page) << c.radio;
        }
    });
}

} // namespace

// A new range against the session's ranges of its VDB, in hours: merged bounds and the ranges it replaces.
TEST_F(DemoWizardPages, TheNewRangeMergesWithTheSessionsRangesOfItsVdb)
{
    const auto at = [](int hour) { return CTimeValue::FromMilliseconds(std::int64_t(hour) * 3600000); };
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, int>> session;
        std::pair<int, int> range;
        bool refused;
        std::pair<int, int> merged;
        std::vector<int> replaced;
    };
    // A new range that lies wholly within an old one adds nothing and is refused, and so is an
    // equal one. Otherwise every range it overlaps or touches is replaced by one that covers them
    // all: 11 to 12 touches both 10 to 11 and 12 to 13, so 10 to 13 takes the place of ranges 0
    // and 1.
    const Case cases[] = {
        {"apart", {{10, 12}}, {13, 14}, false, {13, 14}, {}},
        {"overlapping the end", {{10, 12}}, {11, 13}, false, {10, 13}, {0}},
        {"overlapping the start", {{10, 12}}, {9, 11}, false, {9, 12}, {0}},
        {"covering two", {{10, 11}, {12, 13}}, {9, 14}, false, {9, 14}, {0, 1}},
        {"equal", {{10, 12}}, {10, 12}, true, {}, {}},
        {"inside", {{10, 14}}, {11, 12}, true, {}, {}},
        {"touching", {{10, 12}}, {12, 13}, false, {10, 13}, {0}},
        {"bridging two", {{10, 11}, {12, 13}}, {11, 12}, false, {10, 13}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CRangeInfo> session;
        for (const auto& [from, to] : c.session) {
            session.push_back(CRangeInfo{"db", {}, at(from), at(to), 0, 0});
        }
        std::vector<const CRangeInfo*> ranges;
        // The addresses are taken after the vector is complete; taken while it grows, they could
        // be left pointing at moved elements.
        for (const CRangeInfo& range : session) {
            ranges.push_back(&range);
        }
        const auto merge = CPrpDemoMakerSelectRange::PlanMerge(ranges, at(c.range.first), at(c.range.second));
        ASSERT_EQ(!merge, c.refused);
        if (!merge) {
            continue;
        }
        EXPECT_EQ(merge->from, at(c.merged.first));
        EXPECT_EQ(merge->to, at(c.merged.second));
        std::vector<int> replaced;
        for (const CRangeInfo* range : merge->replaced) {
            // The plan hands back the pointers it was given, so the distance from the first
            // element is the index of the range in the case.
            replaced.push_back(int(range - session.data()));
        }
        EXPECT_EQ(replaced, c.replaced);
    }
}

std::string Text(const CDemoMakerPage& page, int id)
{
    return ToCp1252(page.Item<QLineEdit>(id)->text());
}

FakeBurnerKit& Kit(CModuleDemoMaker& module)
{
    // Casting to a reference throws when the kit is another class, so a wrong setup fails at once.
    // There has to be a kit, which OnPage provides.
    return dynamic_cast<FakeBurnerKit&>(*module.GetKit());
}

// The device read-out of the burn and erase pages: every reason a device cannot be used, then the medium.
TEST_F(DemoWizardPages, TheBurnerIsReadOutUntilItCannotBeUsed)
{
    FakeBurnerKit::Device dvd{"0:1:0,E: Maker Writer 1.0 ", true, true, true, true, false, 2295104, 1024};
    dvd.kind = 7;
    struct Case
    {
        const char* name;
        char letter;
        FakeBurnerKit::Device device;
        std::string medium;
        bool burn;
    };
    // The reasons stand in the order of the check: 'D' is no device digit, '3' is past the one
    // device there is, then come a device that does not burn and a medium that cannot be written.
    // The last case is usable and shows the medium's text.
    const std::vector<Case> cases = {
        {"a drive letter", 'D', dvd, "Internal error #1. Contact to software vendor", false},
        {"no such device", '3', dvd, "Internal error #2. Contact to software vendor.", false},
        {"no burner", '0', {"reader", false}, "Device is not CD/DVD burner.", false},
        {"not writable", '0', {"cd", true, false, false}, "Medium inserted is not writable.", false},
        {"a DVD-R", '0', dvd, "DVD-R; max write speed is 16x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices = {c.device};
        // Sets the media but does not open the device, so the read-out starts from the letter
        // alone.
        prepare = [&](CModuleDemoMaker& module) {
            module.SetMedia(c.letter, CPrpSelectMedia::kBurnerDriveType, "/Zennorith-x",
                            module.GetSessionTemp(), 0);
        };
        for (const int index : {kPageBurn, kPageErase}) {
            // Takes the page by its base class, so the same checks serve both the burn and the
            // erase page.
            const auto check = [&](CDemoMakerPrSheet&, CDemoMakerPage& page) {
                EXPECT_EQ(Text(page, 1321), c.medium);
                EXPECT_EQ(page.GetDlgItem(1326)->isEnabled(), c.burn) << "erasable";
                if (c.burn) {
                    EXPECT_EQ(Text(page, 1324), c.device.name);
                    // Blocks divided by 512: the total 2295104 gives 4482.6 Mb and the free 1024
                    // give 2.0 Mb.
                    EXPECT_EQ(Text(page, 1039), "4482.6 Mb");
                    EXPECT_EQ(Text(page, 1037), "2.0 Mb");
                }
                if (index == kPageBurn) {
                    EXPECT_EQ(page.GetDlgItem(1343)->isEnabled(), c.burn) << "Burn";
                }
            };
            if (index == kPageBurn) {
                OnPage<CPrpDemoMakerBirn>(index,
                                          [&](CDemoMakerPrSheet& w, CPrpDemoMakerBirn& p) { check(w, p); });
            } else {
                OnPage<CPrpDemoMakerErase>(index,
                                           [&](CDemoMakerPrSheet& w, CPrpDemoMakerErase& p) { check(w, p); });
            }
        }
    }
}

// A burn in busy mode: the state texts and the progress while it runs, the result, then idle again.
TEST_F(DemoWizardPages, ABurnShowsItsStatesProgressAndResult)
{
    // Both writable and erasable, since the cases use the Burn button as well as the Erase button
    // of this page.
    devices = {{"writer", true, false, true, true, false, 460800, 460800}};
    prepare = BurnerSession(0);
    struct Case
    {
        const char* name;
        bool erase;
        int failure;
        std::string message;
        MessageIcon icon;
        int ejects;
    };
    // A burn ejects the disk whether it worked or failed; an erase leaves it in the device.
    for (const Case& c :
         {Case{"burnt", false, 0, "Data was written.", MessageIcon::Information, 1},
          Case{"burn failed", false, 1, "Errors detected while birning", MessageIcon::Error, 1},
          Case{"erased", true, 0, "Disk was erased.", MessageIcon::Information, 0},
          Case{"erase failed", true, 1, "Errors detected while erasing disk", MessageIcon::Error, 0}}) {
        SCOPED_TRACE(c.name);
        ExpectMessageBoxes boxes;
        world.root.ui.boxes.clear();
        OnPage<CPrpDemoMakerBirn>(kPageBurn, [&](CDemoMakerPrSheet& wizard, CPrpDemoMakerBirn& page) {
            FakeBurnerKit& kit = Kit(M());
            EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_BACK | PSWIZB_NEXT);
            page.Item<QPushButton>(c.erase ? 1326 : 1343)->click();
            // Without a started job there would be no callback to call further down, so the test
            // stops here.
            ASSERT_EQ(kit.jobs, 1);
            EXPECT_TRUE(page.IsBusy());
            EXPECT_FALSE(page.isEnabled());
            // No button may lead away from the page while the job runs.
            EXPECT_EQ(wizard.GetWizardButtons(), 0);
            kit.state = BurnerKitFacade::kWriting;
            ASSERT_GT(kit.ImageBlocks(), 1u);
            // Half of the image counts as written; the check above keeps that half from being 0.
            // The percentage is rounded down: 50 of 101 blocks show as 49.
            kit.written = kit.ImageBlocks() / 2;
            const int percent = int(kit.written * 100 / kit.ImageBlocks());
            // The page takes up the kit's state and progress while the event loop runs, so the
            // texts are waited for.
            EXPECT_TRUE(WaitUntil([&] { return Text(page, 1330) == "writing"; }));
            EXPECT_TRUE(WaitUntil([&] { return page.Item<QProgressBar>(1314)->value() == percent; }));
            kit.state = BurnerKitFacade::kBackgroundFormat;
            EXPECT_TRUE(WaitUntil([&] { return Text(page, 1330) == "backgrond format"; }));
            // Calls the job's end as the kit would, with 0 for success. The result box comes
            // through the event loop, and by then the page must be idle with its buttons back.
            kit.done(c.failure, nullptr);
            EXPECT_TRUE(WaitUntil([&] { return !world.root.ui.boxes.empty(); }));
            EXPECT_FALSE(page.IsBusy());
            EXPECT_TRUE(page.isEnabled());
            EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_BACK | PSWIZB_NEXT);
            EXPECT_EQ(kit.ejects, c.ejects);
        });
        ASSERT_EQ(world.root.ui.boxes.size(), 1u);
        EXPECT_EQ(world.root.ui.boxes[0].text, c.message);
        EXPECT_EQ(world.root.ui.boxes[0].icon, c.icon);
    }
}

TEST_F(DemoWizardPages, ABurnThatDoesNotStartSaysSoAndCancelAsksToAbortARunningOne)
{
    devices = {{"writer", true, false, true, false, false, 460800, 460800}};
    prepare = BurnerSession(0);
    ExpectMessageBoxes boxes;
    // In the order of the boxes: OK to the failed start, No and then Yes to the abort question,
    // and No to saving the session.
    world.root.ui.answers = {IDOK, IDNO, IDYES, IDNO};
    OnPage<CPrpDemoMakerBirn>(kPageBurn, [&](CDemoMakerPrSheet& wizard, CPrpDemoMakerBirn& page) {
        FakeBurnerKit& kit = Kit(M());
        // The kit refuses to start, so the page must report it and not stay busy; otherwise the
        // second press could not start a job.
        kit.starts = false;
        page.Item<QPushButton>(1343)->click();
        EXPECT_FALSE(page.IsBusy());
        kit.starts = true;
        page.Item<QPushButton>(1343)->click();
        ASSERT_TRUE(page.IsBusy());
        // OnPage does not show the wizard by itself, and the checks of its visibility below would
        // mean nothing on a hidden sheet.
        wizard.show();
        wizard.reject();
        EXPECT_TRUE(wizard.isVisible()) << "the abort question declined";
        EXPECT_EQ(kit.aborts, 0);
        // One cancel goes through both questions: Yes aborts the job, then the sheet asks about
        // the open session, and No closes it.
        wizard.reject();
        EXPECT_EQ(kit.aborts, 1);
        EXPECT_FALSE(wizard.isVisible()) << "aborted, then the session dropped";
    });
    std::vector<std::string> texts;
    for (const MessageBoxRequest& box : world.root.ui.boxes) {
        texts.push_back(box.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Failed to burn media", "Abort operation?", "Abort operation?",
                                               "Current session is not saved\nSave it?"}));
}

TEST_F(DemoWizardPages, BurnPageButtonsGoToMainAndFinish)
{
    devices = {{"writer", true, false, true, false, false, 460800, 460800}};
    prepare = BurnerSession(0);
    OnPage<CPrpDemoMakerBirn>(kPageBurn, [&](CDemoMakerPrSheet& wizard, CPrpDemoMakerBirn&) {
        wizard.PressBack();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageMain);
        // Back has left the page, so it is activated again before Next is tried.
        wizard.SetActivePage(kPageBurn);
        wizard.PressNext();
        EXPECT_EQ(wizard.GetActiveIndex(), kPageFinish);
    });
}

TEST_F(DemoWizardPages, TheErasePageTellsWhatTheMediumHoldsAndErasesIt)
{
    struct Case
    {
        const char* name;
        bool holdsData;
        std::vector<std::string> names;
        std::string text;
    };
    // A disk with data counts as a copy when its names are like those of one; "photos" is other
    // data. With no data the names do not matter.
    for (const Case& c :
         {Case{"blank", false, {}, "No any data was found on disk"},
          Case{"a copy", true, {"autorun.inf", "Zennorith-1234"}, "Zennorith data was foud on disk"},
          Case{"other data", true, {"photos"}, "Non Zennorith data was foud on disk"}}) {
        SCOPED_TRACE(c.name);
        FakeBurnerKit::Device rw{"rw", true, false, true, true, c.holdsData, 1000, 10};
        rw.sessionNames = c.names;
        devices = {rw};
        prepare = BurnerSession(0);
        ExpectMessageBoxes boxes;
        world.root.ui.boxes.clear();
        OnPage<CPrpDemoMakerErase>(kPageErase, [&](CDemoMakerPrSheet& wizard, CPrpDemoMakerErase& page) {
            EXPECT_EQ(Text(page, 1355), c.text);
            // Next is not offered until the medium has been erased, while Back still leaves the
            // page.
            EXPECT_EQ(wizard.GetWizardButtons(), PSWIZB_BACK);
            page.Item<QPushButton>(1326)->click();
            FakeBurnerKit& kit = Kit(M());
            ASSERT_EQ(kit.jobs, 1);
            EXPECT_TRUE(kit.quickErase);
            EXPECT_EQ(wizard.GetWizardButtons(), 0);
            kit.state = BurnerKitFacade::kErasing;
            EXPECT_TRUE(WaitUntil([&] { return Text(page, 1330) == "erasing"; }));
            kit.done(0, nullptr);
            // After the erase the buttons change from Back to Next alone, and Erase is disabled,
            // so the same disk is not erased a second time.
            EXPECT_TRUE(WaitUntil([&] { return wizard.GetWizardButtons() == PSWIZB_NEXT; }));
            EXPECT_FALSE(page.GetDlgItem(1326)->isEnabled());
            wizard.PressNext();
            EXPECT_EQ(wizard.GetActiveIndex(), kPageMain);
        });
        ASSERT_EQ(world.root.ui.boxes.size(), 1u);
        EXPECT_EQ(world.root.ui.boxes[0].text, "Disk was erased.");
    }
}
