#include "core/module_dialogs.h"
#include "core/time_value.h"
#include "demomaker/demo_world.h"
#include "demomaker/demomaker_dialog_data.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "demomaker/ui/prp_demo_maker_start.h"
#include "dialogs/znr_wizard.h"
#include "platform/codepage.h"
#include "shell/module_dialog_factories.h"
#include "support/expect_message_boxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
        sheet.AddPage(start);
        sheet.AddPage(new CDemoMakerPage(313, "Select data destination", nullptr, &M()));
        world.Module().NewSession("left over");
        sheet.SetActivePage(kPageStart);
    }
    void Store(const std::string& name, const std::string& db)
    {
        ASSERT_TRUE(M().NewSession(name));
        M().AddRange(db, CTimeValue::FromMilliseconds(std::int64_t(1000)),
                     CTimeValue::FromMilliseconds(std::int64_t(2000)), 10, 1, {});
        ASSERT_TRUE(M().StoreSession(name));
    }
    CModuleDemoMaker& M() { return world.Module(); }
    QTreeWidget& List() { return *start->Item<QTreeWidget>(1316); }
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (int i = 0; i < List().topLevelItemCount(); ++i) {
            labels.push_back(ToCp1252(List().topLevelItem(i)->text(1)));
        }
        return labels;
    }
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
    EXPECT_EQ(M().GetSession()->name, "Gamma");
    EXPECT_EQ(M().GetRangeCount(), 1);
}

TEST_F(DemoWizardPages, AStoredSessionMissingAVdbAsksBeforeGoingOn)
{
    ExpectMessageBoxes boxes;
    world.root.ui.answers = {IDNO, IDYES};
    Choose(1119);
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
    ASSERT_NE(M().GetFirstSession(), nullptr);
    EXPECT_EQ(M().GetFirstSession()->name, "Beta");
    EXPECT_EQ(M().GetNextSession(M().GetFirstSession()), nullptr);
    EXPECT_FALSE(NextEnabled()) << "no row is selected any more";
}

// The program's own runner of "Save current database configuration": a one-page sheet.
TEST_F(DemoWizardPages, SaveConfigurationSheetHandsBackTheName)
{
    RegisterModuleDialogs(*world.root);
    const IModuleDialogs& dialogs = *world.root->GetModuleDialogs();
    for (const bool finish : {true, false}) {
        DemoMakerSaveConfigurationData data{"untouched"};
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
        const int answer = dialogs.RunModal(world.root.root.get(), &world.Module(),
                                            kDlgDemoMakerSaveConfiguration, std::any(&data));
        EXPECT_EQ(answer, finish ? IDOK : IDCANCEL);
        EXPECT_EQ(data.name, finish ? "Trial \xB0 1" : "untouched");
    }
}

} // namespace
