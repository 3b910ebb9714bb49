/*
 * Plays the user of several small dialogs and checks their texts, geometry and outcome. A modal
 * dialog blocks its caller, so its test first hands script.Then a callback under the dialog's
 * object name and then calls DoBrowse or DoModal; the callback runs while the dialog is open and
 * has to end it with accept or reject. The wait, about and import boxes are shown without blocking
 * and driven directly. Outcomes come back through return values, result() and public members such
 * as m_path or m_choice.
 */
#include "dialogs/list_dialog.h"
#include "dialogs/modal_script.h"
#include "dialogs/store/dir_dialog.h"
#include "dialogs/store/dlg_load_big.h"
#include "dialogs/store/dlg_wait.h"
#include "dialogs/windows/about_dlg.h"
#include "dialogs/windows/dlg_quick_edit.h"
#include "platform/memory_status.h"
#include "shell/app/app_user_interface.h"
#include "shell/frame/main_frame.h"
#include "support/fake_user_interface.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

QFileDialog& Chooser(QDialog& dialog)
{
    return static_cast<QFileDialog&>(dialog);
}

// Each test gets its own temporary tree holding root/a/b and outside. The name "missing" is never
// created and stands for a folder that does not exist.
class DirDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* folder : {"root/a/b", "outside"}) {
            fs::create_directories(Path(folder));
        }
    }
    std::string Path(const std::string& name) const { return dir.path().toStdString() + "/" + name; }

    QTemporaryDir dir;
    CModalScript script;
};

TEST_F(DirDialog, ChoosesAFolderUnderItsTitle)
{
    CDirDialog chooser(nullptr);
    chooser.m_initialSelection = Path("root/a");
    script.Then(CDirDialog::kObjectName, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Open");
        EXPECT_EQ(Chooser(d).directory().absolutePath().toStdString(), Path("root/a"));
        // Accepting takes the folder the chooser stands in, with nothing selected or typed, so
        // this move alone decides m_path.
        Chooser(d).setDirectory(QString::fromStdString(Path("root/a/b")));
        d.accept();
    });
    ASSERT_EQ(chooser.DoBrowse(), 1);
    EXPECT_EQ(chooser.m_path, Path("root/a/b"));

    chooser.m_title = "Select data directory";
    // The same object runs a second time. m_path still holds root/a/b from the first run, which
    // lets the last check show that a rejected run leaves it alone.
    chooser.m_initialSelection = Path("missing");
    script.Then(CDirDialog::kObjectName, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Select data directory");
        EXPECT_NE(Chooser(d).directory().absolutePath().toStdString(), Path("missing"));
        d.reject();
    });
    EXPECT_EQ(chooser.DoBrowse(), 0);
    EXPECT_EQ(chooser.m_path, Path("root/a/b"));
}

TEST_F(DirDialog, ARootKeepsTheChoiceInsideItsTree)
{
    CDirDialog chooser(nullptr, Path("root"));
    script.Then(CDirDialog::kObjectName, [&](QDialog& d) {
        EXPECT_EQ(Chooser(d).directory().absolutePath().toStdString(), Path("root"));
        Chooser(d).setDirectory(QString::fromStdString(Path("outside")));
        d.accept(); // refused: the chooser goes back to the root and stays open
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Chooser(d).directory().absolutePath().toStdString(), Path("root"));
        Chooser(d).setDirectory(QString::fromStdString(Path("root/a")));
        d.accept();
    });
    ASSERT_EQ(chooser.DoBrowse(), 1);
    EXPECT_EQ(chooser.m_path, Path("root/a"));

    // A root that is not there leaves the whole tree open.
    CDirDialog unrooted(nullptr, Path("missing"));
    script.Then(CDirDialog::kObjectName, [&](QDialog& d) {
        Chooser(d).setDirectory(QString::fromStdString(Path("outside")));
        d.accept();
    });
    ASSERT_EQ(unrooted.DoBrowse(), 1);
    EXPECT_EQ(unrooted.m_path, Path("outside"));
}

TEST_F(DirDialog, AMissingSecondFolderFailsWithoutAsking)
{
    // No callback is queued, since DoBrowse has to return 0 before a chooser opens.
    CDirDialog chooser(nullptr, {}, Path("missing"));
    EXPECT_EQ(chooser.DoBrowse(), 0);
}

TEST(DlgWait, DisablesItsOwnerUntilItCloses)
{
    QWidget owner;
    owner.show();
    CDlgWait* box = CDlgWait::Show(&owner);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), "327");
    EXPECT_EQ(box->windowTitle(), "Please wait");
    EXPECT_FALSE(owner.isEnabled());
    // Disabling the owner must not spread to the box, which is the window still in use.
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(box->isVisible());
    box->m_text = "Copying";
    box->UpdateData(false);
    EXPECT_EQ(box->Item<QLabel>(CDlgWait::kTextId)->text(), "Copying");
    box->reject(); // no way out but Close
    EXPECT_TRUE(box->isVisible());
    CDlgWait::Close(box);
    EXPECT_TRUE(owner.isEnabled());

    // An owner disabled before stays so.
    owner.setEnabled(false);
    CDlgWait::Close(CDlgWait::Show(&owner));
    EXPECT_FALSE(owner.isEnabled());
}

TEST(DlgWait, MinimisingTakesTheOwnerAlongAndItsRestoreBringsTheBoxBack)
{
    QWidget owner;
    owner.show();
    CDlgWait* box = CDlgWait::Show(&owner);
    box->showMinimized();
    // Pending events are run so that the box's reaction to being minimised is complete before the
    // checks. None are run after showNormal below: the box has to be back as soon as that call
    // returns.
    QCoreApplication::processEvents();
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(owner.isMinimized());
    owner.showNormal();
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isMinimized());
    CDlgWait::Close(box);
}

TEST(DlgWait, TheMainFramesBoxStepsRoundItsRange)
{
    FakeUserInterface boxes;
    CMainFrame frame;
    CAppUserInterface ui;
    ui.SetMainFrame(&frame);
    ui.BeginProgress(10, 20, "Copying", "");
    CDlgWait* box = frame.GetWaitBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Copying");
    EXPECT_EQ(box->Item<QLabel>(CDlgWait::kTextId)->text(), "Please wait...");
    EXPECT_EQ(box->GetProgress()->minimum(), 10);
    EXPECT_EQ(box->GetProgress()->maximum(), 20);
    // Steps count from the minimum: 10 + 8 = 18, still within 10 to 20.
    ui.StepProgress(8);
    EXPECT_EQ(box->GetProgress()->value(), 18);
    // 18 + 3 = 21 passes 20, and the excess is dropped: the value lands on exactly 10. The step
    // after it gives 10 - 1 = 9, below the range, and lands on 20.
    ui.StepProgress(3); // past the end: back to the start
    EXPECT_EQ(box->GetProgress()->value(), 10);
    ui.StepProgress(-1); // before the start: to the end
    EXPECT_EQ(box->GetProgress()->value(), 20);
    // A second BeginProgress keeps the open box and is not counted: the single EndProgress below
    // closes it.
    ui.BeginProgress(0, 5, "Other", "Other"); // one box at a time
    EXPECT_EQ(frame.GetWaitBox(), box);
    ui.EndProgress();
    EXPECT_EQ(frame.GetWaitBox(), nullptr);
    EXPECT_TRUE(frame.isEnabled());
    ui.SetMainFrame(nullptr);
}

TEST(AboutDlg, ShowsTheVersionAndTheMemoryLines)
{
    // The amounts are bytes while the texts show Kb: 8 * 2^30 / 1024 = 8388608 and 3 * 2^30 / 1024
    // = 3145728. The free share of the page file is 512 / 2048 = 25%.
    MemoryStatus memory;
    memory.totalPhysical = 8ull << 30;
    memory.availablePhysical = 3ull << 30;
    memory.totalPageFile = 2048 * 1024;
    memory.availablePageFile = 512 * 1024;
    EXPECT_EQ(CAboutDlg::PhysicalMemoryText(memory), "Physical memory total 8388608 Kb, free 3145728 Kb");
    EXPECT_EQ(CAboutDlg::PageFileText(memory), "Page file total 2048 Kb,  free 512 Kb,  free 25%");
    // A total of zero leaves nothing to divide by, and the share has to read 0%.
    EXPECT_EQ(CAboutDlg::PageFileText(MemoryStatus{}), "Page file total 0 Kb,  free 0 Kb,  free 0%");

    CAboutDlg about;
    about.show();
    EXPECT_EQ(about.windowTitle(), "About Velmorant Zennorith");
    EXPECT_EQ(about.Item<QLabel>(1139)->text(), "Zennorith ver.709620B8.01");
    EXPECT_EQ(about.Item<QLabel>(1393)->text(), "build 829");
    EXPECT_EQ(about.Item<QLabel>(1033)->text(), QString("Qt: ") + qVersion());
    // The amounts depend on the machine running the test, so only the start of each text is fixed.
    EXPECT_TRUE(about.Item<QLabel>(1034)->text().startsWith("Physical memory total "));
    EXPECT_TRUE(about.Item<QLabel>(1035)->text().startsWith("Page file total "));
    EXPECT_FALSE(about.Item<QLabel>(1032)->text().isEmpty());
    about.Item<QPushButton>(kIdOk)->click();
    EXPECT_EQ(about.result(), kIdOk);
}

TEST(PopUpDialogs, SitAtTheirRectangleAndFillIt)
{
    CModalScript script;
    const QRect rect(120, 80, 100, 100);
    CListDialog list(nullptr);
    list.GetList()->addItems({"a", "b", "c"});
    script.Then("147", [&](QDialog& d) {
        EXPECT_EQ(d.geometry(), rect);
        // The list's geometry is in the dialog's own coordinates, so it is compared with d.rect(),
        // which starts at 0,0 and is 100 by 100, and not with the outer rectangle at 120,80.
        EXPECT_EQ(list.GetList()->geometry(), d.rect());
        list.GetList()->setCurrentRow(2);
        d.accept();
    });
    EXPECT_EQ(list.DoModal(rect), kIdOk);
    EXPECT_EQ(list.m_selected, 2);

    CDlgQuickEdit edit(nullptr);
    edit.m_text = "old";
    const QRect line(10, 20, 200, 22);
    script.Then("159", [&](QDialog& d) {
        EXPECT_EQ(d.geometry(), line);
        auto* field = edit.Item<QLineEdit>(1036);
        EXPECT_EQ(field->text(), "old");
        EXPECT_EQ(field->geometry(), d.rect());
        field->setText(QString::fromUtf8("new \u00B0"));
        d.accept();
    });
    EXPECT_EQ(edit.DoModal(line), kIdOk);
    // The field holds Unicode, but m_text uses one byte per character here: the degree sign comes
    // back as the single byte B0, where UTF-8 would give C2 B0.
    EXPECT_EQ(edit.m_text, "new \xB0");
}

TEST(DlgLoadBig, TellsFirstLastOrCancel)
{
    struct Case
    {
        int button;
        int choice;
        int result;
    };
    // The first two buttons both end with kIdOk, so a caller needs m_choice to tell them apart.
    // Each case builds a new dialog because the click ends it.
    for (const Case& c : {Case{3, CDlgLoadBig::kFirst, kIdOk}, Case{1273, CDlgLoadBig::kLast, kIdOk},
                          Case{kIdCancel, CDlgLoadBig::kCancel, kIdCancel}}) {
        CDlgLoadBig dialog("Longer than six months", nullptr);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Database Import Warning");
        EXPECT_EQ(dialog.Item<QLabel>(1274)->text(), "Longer than six months");
        dialog.Item<QPushButton>(c.button)->click();
        EXPECT_EQ(dialog.m_choice, c.choice);
        EXPECT_EQ(dialog.result(), c.result);
    }
}

} // namespace
