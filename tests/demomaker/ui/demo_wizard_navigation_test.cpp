/*
 * Drives the wizard sheet with one scripted page at each page index and checks where its buttons
 * lead and what closing it answers. Run posts the test's steps to the event loop and then blocks
 * in the sheet's modal loop, so the steps work on an open sheet and its result comes back once it
 * closes. The steps set a page's reply fields before pressing a button, and the page's counters
 * show what the sheet told it. World, window, sheet and pages are shared within a test, so a
 * second Run starts from what the first one left.
 */
#include "demomaker/demo_world.h"
#include "demomaker/ui/demo_maker_page.h"
#include "demomaker/ui/demo_maker_pr_sheet.h"
#include "dialogs/znr_wizard.h"
#include "support/expect_message_boxes.h"

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A page that answers the sheet as told and counts what it was told.
class TestPage : public CDemoMakerPage
{
public:
    TestPage(int id, CModuleDemoMaker* module) : CDemoMakerPage(id, "Test page", nullptr, module) {}

    void OnSetActive() override
    {
        ++activations;
        Sheet()->SetWizardButtons(buttons);
    }
    // With no function set the answer is 0, which lets the sheet take its own step; tests set one
    // to stay or to move the sheet themselves.
    int OnWizardNext() override { return next ? next() : 0; }
    int OnWizardBack() override { return back; }
    bool OnWizardFinish() override { return finish; }
    void OnReset() override { ++resets; }
    bool OnQueryCancel() override { return cancel; }

    // Requested again on each activation, so a test that wants other buttons must ask the sheet
    // after SetActivePage.
    int buttons = PSWIZB_BACK | PSWIZB_NEXT;
    std::function<int()> next;
    int back = 0;
    bool finish = true;
    bool cancel = true;
    int activations = 0;
    int resets = 0;
};

class DemoWizardNavigation : public testing::Test
{
protected:
    void SetUp() override
    {
        main.resize(300, 200);
        main.show();
        // Page index i carries dialog number 400 + i, which keeps numbers and indices apart: a
        // page answering 400 + kPageMain names a dialog, not a position.
        for (int i = 0; i < kPageCount; ++i) {
            pages.push_back(new TestPage(400 + i, &world.Module()));
            sheet.AddPage(pages.back());
        }
    }
    // Runs the sheet; the test acts while it is open and the sheet's answer is returned.
    int Run(const std::function<void()>& inside)
    {
        // Posted before DoModal blocks, the zero timer fires inside the modal loop. A failed
        // ASSERT in the steps leaves just the inner function, so the closing below still runs.
        QTimer::singleShot(0, [&] {
            inside();
            // A sheet the steps closed themselves keeps its own answer; one left open is ended
            // with 0 so that DoModal returns.
            if (sheet.isVisible()) {
                sheet.done(0);
            }
        });
        return sheet.DoModal();
    }
    bool Enabled(int id) { return sheet.Button(id)->isEnabled(); }
    // Asks about the button relative to the sheet, so the answer does not depend on the sheet
    // itself being on screen.
    bool Shown(int id) { return sheet.Button(id)->isVisibleTo(&sheet); }

    DemoWorld world;
    QMainWindow main;
    // Declared after world and main, so it is destroyed before the module and the parent window it
    // was given.
    CDemoMakerPrSheet sheet{world.root.root.get(), &world.Module(), &main};
    std::vector<TestPage*> pages;
};

TEST_F(DemoWizardNavigation, TheButtonsFollowThePagesRequests)
{
    Run([&] {
        EXPECT_EQ(sheet.windowTitle(), "Demo Maker");
        EXPECT_EQ(sheet.GetActiveIndex(), kPageStart);
        EXPECT_TRUE(sheet.isEnabled());
        struct Case
        {
            int buttons;
            bool back, next, nextShown, finishShown;
        };
        // Finish takes the place of Next, as in Back plus Finish, where Next is hidden; a request
        // of 0 still shows Next, but disabled.
        for (const Case c : {Case{0, false, false, true, false}, Case{PSWIZB_BACK, true, false, true, false},
                             Case{PSWIZB_NEXT, false, true, true, false},
                             Case{PSWIZB_BACK | PSWIZB_NEXT, true, true, true, false},
                             Case{PSWIZB_BACK | PSWIZB_FINISH, true, false, false, true},
                             Case{PSWIZB_FINISH, false, false, false, true}}) {
            SCOPED_TRACE(c.buttons);
            sheet.SetWizardButtons(c.buttons);
            EXPECT_EQ(Enabled(CDemoMakerPrSheet::ID_WIZBACK), c.back);
            EXPECT_EQ(Enabled(CDemoMakerPrSheet::ID_WIZNEXT), c.next);
            EXPECT_EQ(Shown(CDemoMakerPrSheet::ID_WIZNEXT), c.nextShown);
            EXPECT_EQ(Shown(CDemoMakerPrSheet::ID_WIZFINISH), c.finishShown);
        }
    });
}

TEST_F(DemoWizardNavigation, PagesStayStepOrJumpAnywhere)
{
    Run([&] {
        pages[kPageStart]->next = [] { return -1; };
        sheet.Button(CDemoMakerPrSheet::ID_WIZNEXT)->click();
        EXPECT_EQ(sheet.GetActiveIndex(), kPageStart) << "-1 stays";
        pages[kPageStart]->next = [] { return 0; };
        sheet.Button(CDemoMakerPrSheet::ID_WIZNEXT)->click();
        EXPECT_EQ(sheet.GetActiveIndex(), kPageSelectMedia) << "0 takes the sheet's own step";
        // A page moves the sheet itself and keeps the sheet's step from being taken.
        pages[kPageSelectMedia]->next = [&] {
            sheet.SetActivePage(kPageFinish);
            return -1;
        };
        sheet.Button(CDemoMakerPrSheet::ID_WIZNEXT)->click();
        EXPECT_EQ(sheet.GetActiveIndex(), kPageFinish);
        pages[kPageFinish]->back = 400 + kPageMain;
        sheet.Button(CDemoMakerPrSheet::ID_WIZBACK)->click();
        EXPECT_EQ(sheet.GetActiveIndex(), kPageMain) << "a dialog number goes to that page";
        sheet.Button(CDemoMakerPrSheet::ID_WIZBACK)->click();
        EXPECT_EQ(sheet.GetActiveIndex(), kPageErase);
        // Replaces the two buttons the page asked for on activation. PressNext is called directly,
        // as a click on a disabled button would not reach the sheet's own check.
        sheet.SetWizardButtons(PSWIZB_BACK);
        sheet.PressNext();
        EXPECT_EQ(sheet.GetActiveIndex(), kPageErase) << "a disabled Next does nothing";
        EXPECT_EQ(pages[kPageErase]->activations, 1);
        EXPECT_FALSE(sheet.SetActivePage(kPageCount));
    });
}

TEST_F(DemoWizardNavigation, FinishClosesWhenThePageAgrees)
{
    const int answer = Run([&] {
        sheet.SetActivePage(kPageFinish);
        sheet.SetWizardButtons(PSWIZB_FINISH);
        pages[kPageFinish]->finish = false;
        sheet.Button(CDemoMakerPrSheet::ID_WIZFINISH)->click();
        EXPECT_TRUE(sheet.isVisible());
        pages[kPageFinish]->finish = true;
        sheet.Button(CDemoMakerPrSheet::ID_WIZFINISH)->click();
        EXPECT_FALSE(sheet.isVisible());
    });
    EXPECT_EQ(answer, CDemoMakerPrSheet::ID_WIZFINISH);
}

TEST_F(DemoWizardNavigation, CancelWithoutASessionOrOnTheFinishPageClosesAtOnce)
{
    EXPECT_EQ(Run([&] { sheet.Button(IDCANCEL)->click(); }), IDCANCEL);
    EXPECT_EQ(pages[kPageStart]->resets, 1) << "the pages shown hear the reset";
    EXPECT_EQ(pages[kPageMain]->resets, 0);
    ASSERT_TRUE(world.Module().NewSession("demo"));
    // The second run uses the same sheet with a session open: being on the Finish page is what
    // spares the question.
    EXPECT_EQ(Run([&] {
                  sheet.SetActivePage(kPageFinish);
                  sheet.reject();
              }),
              IDCANCEL);
}

TEST_F(DemoWizardNavigation, CancelWithASessionAsksFirst)
{
    ASSERT_TRUE(world.Module().NewSession("demo"));
    ExpectMessageBoxes boxes;
    auto& ui = world.root.ui;
    const int answer = Run([&] {
        sheet.SetActivePage(kPageMain);
        ui.answers = {IDCANCEL, IDYES};
        sheet.Button(IDCANCEL)->click();
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(sheet.GetActiveIndex(), kPageMain) << "Cancel keeps the page";
        sheet.reject();
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(sheet.GetActiveIndex(), kPageFinish) << "Yes shows the Finish page";
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[0].text, "Current session is not saved\nSave it?");
        EXPECT_EQ(ui.boxes[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(ui.boxes[0].caption, "Zennorith");

        // The Burn page whose job goes on keeps the wizard open without asking.
        sheet.SetActivePage(kPageBurn);
        // The page's refusal comes before the save question, so the count of boxes stays at two.
        pages[kPageBurn]->cancel = false;
        sheet.reject();
        EXPECT_TRUE(sheet.isVisible());
        EXPECT_EQ(ui.boxes.size(), 2u);
        pages[kPageBurn]->cancel = true;
        ui.answers = {IDNO};
        sheet.reject();
        EXPECT_FALSE(sheet.isVisible()) << "No closes";
    });
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(world.root.ui.boxes.size(), 3u);
}

TEST_F(DemoWizardNavigation, TheSheetFollowsTheMainWindowsEnabledState)
{
    Run([&] {
        EXPECT_EQ(sheet.parentWidget(), &main);
        EXPECT_TRUE(main.isEnabled()) << "the main window stays enabled";
        main.setEnabled(false);
        EXPECT_FALSE(sheet.isEnabled());
        // Hidden first, so that enabling the main window is seen to show the sheet again as well.
        sheet.hide();
        main.setEnabled(true);
        EXPECT_TRUE(sheet.isEnabled());
        EXPECT_TRUE(sheet.isVisible());
    });
    EXPECT_TRUE(main.isEnabled());
}

} // namespace
