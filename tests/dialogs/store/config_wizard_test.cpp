/*
 * Follows the configuration wizard from the root's ShowConfigDialog to the folders kept in the
 * root and the profile, and checks two plain folder dialogs and the wizard's title font. A wizard
 * test queues the user's moves in script, and ShowConfigDialog then runs them against page 324
 * with the general folders, 326 with the conning folder and 325 with Finish. Questions raised on
 * the way do not wait for a user: the fake interface replies from boxes.answers in order and
 * records each request in boxes.boxes. Answers must therefore be set before the step that asks.
 */
#include "dialogs/modal_script.h"
#include "dialogs/store/config_wizard.h"
#include "dialogs/store/dlg_select_folder.h"
#include "dialogs/store/prp_config_conning.h"
#include "dialogs/store/prp_config_finish.h"
#include "dialogs/store/znr_config_dlg.h"
#include "dialogs/znr_wizard.h"
#include "platform/profile.h"
#include "root/time_controller.h"
#include "root/zennorith.h"
#include "shell/app/app_user_interface.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"
#include "support/test_module.h"
#include "support/test_root.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The program's wiring: the root's ShowConfigDialog runs the Qt wizard of the user interface, with
// the conning page of a module named "CONNING".
class ConfigWizard : public testing::Test
{
protected:
    ConfigWizard() : root(&ui, &timeController, {[this] { return new TestModule("CONNING", log); }})
    {
        RegisterConfigPages(root);
        root.Init();
        // Drops whatever the module logged during Init, so that the tests compare only what the
        // wizard causes.
        log.clear();
        oldConfig = root.GetConfigDirectory();
        // With the current configuration folder in place, Next on the first page has no reason to
        // ask about it unless a test types another one.
        fs::create_directories(oldConfig);
        fs::create_directories(environment.Path("layouts"));
    }

    static CZnrWizard& Wizard(QDialog& dialog) { return static_cast<CZnrWizard&>(dialog); }
    static QString PageName(CZnrWizard& wizard) { return wizard.currentPage()->objectName(); }
    // Looks only on the current page, so the wizard must already stand on the page that holds the
    // field. A failed ASSERT here leaves this helper, not the calling test.
    static void Type(CZnrWizard& wizard, int id, const std::string& text)
    {
        QLineEdit* edit = wizard.currentPage()->findChild<QLineEdit*>(QString::number(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(QString::fromStdString(text));
    }
    static bool Enabled(CZnrWizard& wizard, QWizard::WizardButton button)
    {
        return wizard.button(button)->isEnabled();
    }

    // The order of these members matters: root is given ui, timeController and a factory that uses
    // log, so they are declared before it, constructed first and destroyed after it.
    TestRootEnvironment environment;
    FakeUserInterface boxes;
    CAppUserInterface ui;
    CTimeController timeController;
    std::vector<std::string> log;
    CZennorith root;
    std::string oldConfig;
    CModalScript script;
};

TEST_F(ConfigWizard, NextAsksForAMissingFolderAndFinishStoresTheFolders)
{
    const ExpectMessageBoxes expectBoxes;
    const std::string config = environment.Path("conf2/deep");
    const std::string temp = environment.Path("temp2");
    // The first Next stops at its first Cancel and uses one answer. The second Next asks for the
    // configuration and the temporary folder and uses the two OKs, which makes the 1 + 2 = 3 boxes
    // counted at the end.
    boxes.answers = {IDCANCEL, IDOK, IDOK};
    script.Then(kConfigWizardName, [&](QDialog& d) {
        CZnrWizard& w = Wizard(d);
        EXPECT_EQ(w.windowTitle(), "Zennorith configuration");
        ASSERT_EQ(PageName(w), "324");
        EXPECT_EQ(w.currentPage()->findChild<QLineEdit*>("1347")->text().toStdString(), oldConfig);
        EXPECT_FALSE(Enabled(w, QWizard::BackButton));
        EXPECT_TRUE(Enabled(w, QWizard::NextButton));
        Type(w, 1347, config);
        Type(w, 1037, environment.Path("no/databases")); // taken as typed
        Type(w, 1305, temp);
        w.next(); // Cancel: the page stays, nothing made
        EXPECT_EQ(PageName(w), "324");
        EXPECT_FALSE(fs::exists(config));
        EXPECT_FALSE(fs::exists(temp));
        w.next(); // OK to each: made with its parents
        EXPECT_TRUE(fs::is_directory(config));
        EXPECT_TRUE(fs::is_directory(temp));
        ASSERT_EQ(PageName(w), "326");
        // The proposal still builds on the old configuration folder, although a new one was typed
        // on the page before: the typed folders do not reach the root until Finish.
        EXPECT_EQ(w.currentPage()->findChild<QLineEdit*>("1036")->text().toStdString(),
                  oldConfig + "/conning/");
        Type(w, 1036, environment.Path("layouts"));
        w.next();
        ASSERT_EQ(PageName(w), "325");
        EXPECT_TRUE(Enabled(w, QWizard::BackButton));
        EXPECT_TRUE(Enabled(w, QWizard::FinishButton));
        // Going back and forward again must raise no further question, as all the answers are used
        // and the folders now exist.
        w.back();
        EXPECT_EQ(PageName(w), "326");
        EXPECT_TRUE(Enabled(w, QWizard::NextButton));
        w.next();
        w.button(QWizard::FinishButton)->click();
    });
    EXPECT_TRUE(root.ShowConfigDialog());
    ASSERT_EQ(boxes.boxes.size(), 3u);
    for (const auto& box : boxes.boxes) {
        EXPECT_EQ(box.text, "Directory not found\nCreate it?");
        EXPECT_EQ(box.caption, "Zennorith");
        EXPECT_EQ(box.buttons, MessageButtons::OkCancel);
    }
    EXPECT_EQ(root.GetConfigDirectory(), config);
    // The databases folder is stored although it does not exist; Next neither asks about it nor
    // makes it.
    EXPECT_EQ(root.GetDbStoreDirectory(), environment.Path("no/databases"));
    EXPECT_FALSE(fs::exists(environment.Path("no")));
    EXPECT_EQ(root.GetTempDirectory(), temp);
    EXPECT_EQ(CProfile::GetString("KOLT\\Global", "Config_Directory"), config);
    EXPECT_EQ(CProfile::GetString("KOLT\\Global", "ConningDirectory"), environment.Path("layouts"));
    // One "page" entry although page 326 was entered three times: the module makes its page once
    // for a run of the wizard, and is told at the end how the wizard closed.
    EXPECT_EQ(log, (std::vector<std::string>{"page:CONNING", "pageclosed(ok):CONNING"}));
}

TEST_F(ConfigWizard, CancelChangesNothing)
{
    const std::string db = root.GetDbStoreDirectory();
    script.Then(kConfigWizardName, [&](QDialog& d) {
        CZnrWizard& w = Wizard(d);
        // No answers are set in this test: a missing databases folder raises no question, so Next
        // moves on to the conning page.
        Type(w, 1037, environment.Path("other"));
        w.next();
        EXPECT_EQ(PageName(w), "326");
        w.reject();
    });
    EXPECT_FALSE(root.ShowConfigDialog());
    EXPECT_EQ(root.GetDbStoreDirectory(), db);
    EXPECT_EQ(CProfile::GetString("KOLT\\Global", "ConningDirectory"), "");
    EXPECT_EQ(log, (std::vector<std::string>{"page:CONNING", "pageclosed(cancel):CONNING"}));
}

TEST_F(ConfigWizard, TheConningPageAsksForItsFolderToo)
{
    const ExpectMessageBoxes expectBoxes;
    // The one Cancel belongs to the conning page. The first page keeps its existing folders and
    // asks nothing, hence the single box counted at the end.
    boxes.answers = {IDCANCEL};
    script.Then(kConfigWizardName, [&](QDialog& d) {
        CZnrWizard& w = Wizard(d);
        w.next();
        ASSERT_EQ(PageName(w), "326");
        Type(w, 1036, environment.Path("missing layouts"));
        w.next();
        EXPECT_EQ(PageName(w), "326");
        EXPECT_FALSE(fs::exists(environment.Path("missing layouts")));
        w.reject();
    });
    root.ShowConfigDialog();
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// A blank text would become the file system's root, a relative one a folder of the working folder.
TEST_F(ConfigWizard, TheConningPageRefusesAFolderThatNamesNoPlace)
{
    const ExpectMessageBoxes expectBoxes;
    const std::string noPlace = "No folder or file is named.\nChoose a full path, starting with \"/\".";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", noPlace},
        {"   ", noPlace},
        {"\t", noPlace},
        {"layouts", "\"layouts\" is no absolute path.\nChoose a full path, starting with \"/\"."},
    };
    script.Then(kConfigWizardName, [&](QDialog& d) {
        CZnrWizard& w = Wizard(d);
        w.next();
        ASSERT_EQ(PageName(w), "326");
        for (const auto& [typed, said] : cases) {
            SCOPED_TRACE("\"" + typed + "\"");
            // Each try may add just one box, the refusal itself. It takes the place of the
            // question whether to create the folder, so no answers are needed and the wizard stays
            // open for the next text.
            const size_t before = boxes.boxes.size();
            Type(w, 1036, typed);
            w.next();
            EXPECT_EQ(PageName(w), "326");
            ASSERT_EQ(boxes.boxes.size(), before + 1);
            EXPECT_EQ(boxes.boxes.back().text, said);
        }
        w.reject();
    });
    root.ShowConfigDialog();
    EXPECT_EQ(CProfile::GetString("KOLT\\Global", "ConningDirectory"), "");
}

TEST(ZnrConfigDlg, ExchangesTheDatabasesFolder)
{
    CZnrConfigDlg dialog(nullptr);
    // Set before show(), after which the edit holds it. The edited text is read back from the same
    // member once OK has closed the dialog.
    dialog.m_databaseFolder = "/data/db";
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Zennorith Configuration");
    QLineEdit* edit = dialog.Item<QLineEdit>(1037);
    EXPECT_EQ(edit->text(), "/data/db");
    edit->setText("/data/other");
    dialog.Item<QPushButton>(kIdOk)->click();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.m_databaseFolder, "/data/other");
}

TEST(DlgSelectFolder, AsksOnlyForTheMissingFolders)
{
    const ExpectMessageBoxes expectBoxes;
    TestRootEnvironment environment;
    FakeUserInterface boxes;
    FakeRoot root;
    // Installs the local root as the global one; the last line of the test takes it out again, so
    // that the global does not point to a destroyed object.
    SetZennorith(&root);
    fs::create_directories(environment.Path("data"));
    const std::string composite = environment.Path("composite/res");
    CDlgSelectFolder dialog(nullptr);
    dialog.show();
    // This folder exists and must raise no question. The one below is missing together with its
    // parent, so a single box is expected, and Yes has to make both levels.
    dialog.Item<QLineEdit>(1281)->setText(QString::fromStdString(environment.Path("data")));
    dialog.Item<QLineEdit>(1279)->setText(QString::fromStdString(composite));
    boxes.answers = {IDNO};
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Directory \"" + composite + "\" was not found. \nCreate it?");
    EXPECT_EQ(boxes.boxes[0].caption, "Zennorith");
    // The No above left the dialog open with its texts, so a second accept asks the same question
    // again and can now succeed.
    boxes.answers = {IDYES};
    dialog.accept();
    EXPECT_TRUE(fs::is_directory(composite));
    EXPECT_EQ(dialog.result(), kIdOk);

    // A folder that cannot be made keeps the dialog open.
    WriteFileBytes(environment.Path("file"), "x");
    // A path below a plain file cannot become a folder: creating it fails with ENOTDIR whatever
    // rights the user has, which makes the system's part of the message predictable.
    const std::string blocked = environment.Path("file/sub");
    CDlgSelectFolder again(nullptr);
    again.show();
    again.Item<QLineEdit>(1281)->setText(QString::fromStdString(environment.Path("data")));
    again.Item<QLineEdit>(1279)->setText(QString::fromStdString(blocked));
    boxes.answers = {IDYES};
    again.accept();
    EXPECT_TRUE(again.isVisible());
    // The last box is the one to check, because the question answered with Yes comes before the
    // error.
    EXPECT_EQ(boxes.boxes.back().text,
              "ERROR: Directory \"" + blocked + "\" cannot be created\n" + std::strerror(ENOTDIR));
    EXPECT_EQ(boxes.boxes.back().caption, "Zennorith error");
    SetZennorith(nullptr);
}

} // namespace

namespace {

TEST(ZnrWizard, PageTitlesStandOutFromTheirText)
{
    CZnrWizard wizard("Zennorith configuration", nullptr);
    wizard.AddPage(new CPrpConfigFinish);
    wizard.show();
    QLabel* title = nullptr;
    // The title is found by its text among all labels of the wizard, so a change of the finish
    // page's title has to be repeated here.
    for (QLabel* label : wizard.findChildren<QLabel*>()) {
        if (label->text() == "Save configuration") {
            title = label;
        }
    }
    ASSERT_NE(title, nullptr);
    // QFontInfo gives the size really used in pixels; QFont::pixelSize() would return -1 for a
    // font whose size was set in points.
    EXPECT_GT(QFontInfo(title->font()).pixelSize(), QFontInfo(wizard.font()).pixelSize());
}

} // namespace
