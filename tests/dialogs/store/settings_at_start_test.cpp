// The folders the options take: the composite views folder stays out of the database store as the
// configuration and temporary folders do, a folder that cannot be made or written is said once with the
// system's cause while the page stays, and a text that names no full path is refused before it is looked
// for.
#include "conning/module_conning.h"
#include "dialogs/modal_script.h"
#include "dialogs/store/config_wizard.h"
#include "dialogs/store/dlg_select_folder.h"
#include "dialogs/znr_wizard.h"
#include "platform/profile.h"
#include "root/time_controller.h"
#include "root/zennorith.h"
#include "shell/app/app_user_interface.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"
#include "support/read_only_folder.h"
#include "support/test_root.h"

#include <QLineEdit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

constexpr int kConfigField = 1347;
constexpr int kStoreField = 1037;
constexpr int kConningField = 1036;
constexpr int kTempField = 1305;
const std::string kMainPage = "324";
const std::string kConningPage = "326";
const std::string kFinishPage = "325";

std::string InStoreText(const std::string& folder, const std::string& store)
{
    return "The composite views folder \"" + folder + "\" is the database store \"" + store +
           "\" or lies inside it.\nZennorith keeps its own files outside the store: choose another folder.";
}

// The program's options over its own folders ("conf", "db" as the store, "tmp"), with the real conning
// module's page; "link" names the store through a link, and "file" is a regular file.
class SettingsAtStart : public testing::Test
{
protected:
    SettingsAtStart()
    {
        environment.UseOwnDirectories();
        RegisterConfigPages(root);
        root.Init();
        fs::create_directories(store + "/layouts");
        fs::create_directories(Path("layouts"));
        fs::create_directory_symlink(store, Path("link"));
        WriteFileBytes(Path("file"), "x");
        conningBefore = CProfile::GetString("KOLT\\Global", "ConningDirectory");
    }

    std::string Path(const std::string& name) const { return environment.Path(name); }

    // The box texts shown since the last call.
    Texts NewBoxes()
    {
        Texts texts;
        for (; seen < boxes.boxes.size(); ++seen) {
            texts.push_back(boxes.boxes[seen].text);
        }
        return texts;
    }

    // Types the text into the current page's field and presses Next; the page the wizard shows then.
    static std::string Next(CZnrWizard& wizard, int field, const std::string& text)
    {
        QWizardPage* page = wizard.currentPage();
        if (auto* edit = page->findChild<QLineEdit*>(QString::number(field))) {
            edit->setText(QString::fromStdString(text));
            wizard.next();
        } else {
            ADD_FAILURE() << "no field " << field << " on the page " << page->objectName().toStdString();
        }
        return wizard.currentPage()->objectName().toStdString();
    }

    // Next, where the page is to stay; a wizard that moved on is taken back to it for the next case.
    static void ExpectStays(CZnrWizard& wizard, int field, const std::string& text, const std::string& page)
    {
        if (Next(wizard, field, text) != page) {
            ADD_FAILURE() << "the page did not stay";
            wizard.back();
        }
    }

    const ExpectMessageBoxes expect;
    TestRootEnvironment environment;
    FakeUserInterface boxes;
    CAppUserInterface ui;
    CTimeController timeController;
    CZennorith root{&ui, &timeController, {[] { return new CModuleConning; }}};
    const std::string store = Path("db");
    std::string conningBefore;
    size_t seen = 0;
    CModalScript script;
};

TEST_F(SettingsAtStart, TheCompositeViewsPageRefusesAFolderInTheStore)
{
    script.Then(kConfigWizardName, [&](QDialog& d) {
        auto& wizard = static_cast<CZnrWizard&>(d);
        wizard.next();
        ASSERT_EQ(wizard.currentPage()->objectName().toStdString(), kConningPage);
        // As typed and as the page shows it, normalised.
        for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
                 {store, store},
                 {store + "/layouts/", store + "/layouts"},
                 {store + "/new/sub", store + "/new/sub"},
                 {Path("link"), Path("link")},
                 {Path("link/layouts"), Path("link/layouts")},
             }) {
            SCOPED_TRACE(typed);
            ExpectStays(wizard, kConningField, typed, kConningPage);
            EXPECT_EQ(NewBoxes(), Texts{InStoreText(shown, store)});
        }
        EXPECT_FALSE(fs::exists(store + "/new"));

        // The store the first page names is the one the program takes.
        wizard.back();
        ASSERT_EQ(wizard.currentPage()->objectName().toStdString(), kMainPage);
        fs::create_directories(Path("other/layouts"));
        EXPECT_EQ(Next(wizard, kStoreField, Path("other")), kConningPage);
        ExpectStays(wizard, kConningField, Path("other/layouts"), kConningPage);
        EXPECT_EQ(NewBoxes(), Texts{InStoreText(Path("other/layouts"), Path("other"))});

        EXPECT_EQ(Next(wizard, kConningField, Path("layouts")), kFinishPage);
        EXPECT_EQ(NewBoxes(), Texts{});
        d.reject();
    });
    EXPECT_FALSE(root.ShowConfigDialog());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(CProfile::GetString("KOLT\\Global", "ConningDirectory"), conningBefore);
    EXPECT_EQ(root.GetDbStoreDirectory(), store);
}

// A missing folder is asked about once and answered OK: the cause follows, and a second question would
// be answered Cancel. A folder that is there but takes no file is refused at once with its cause.
TEST_F(SettingsAtStart, AFolderThatCannotBeMadeIsSaidOnceWithItsCauseAndThePageStays)
{
    const auto cannotBeMade = [](const std::string& folder) {
        return Texts{"Directory not found\nCreate it?",
                     "ERROR: Directory \"" + folder + "\" cannot be created\n" + std::strerror(ENOTDIR)};
    };
    const std::string locked = Path("locked");
    fs::create_directory(locked);
    const std::vector<std::pair<std::string, Texts>> refused{
        {Path("file/conf"), cannotBeMade(Path("file/conf"))},
        {Path("file"), cannotBeMade(Path("file"))},
        {locked, {"ERROR: Directory \"" + locked + "\" cannot be written\n" + std::strerror(EACCES)}},
    };
    script.Then(kConfigWizardName, [&](QDialog& d) {
        auto& wizard = static_cast<CZnrWizard&>(d);
        for (const auto& [page, field] :
             {std::pair{kMainPage, kConfigField}, std::pair{kMainPage, kTempField},
              std::pair{kConningPage, kConningField}}) {
            if (page == kConningPage) {
                EXPECT_EQ(Next(wizard, kConfigField, Path("conf")), kConningPage);
            }
            QLineEdit* edit = wizard.currentPage()->findChild<QLineEdit*>(QString::number(field));
            ASSERT_TRUE(edit);
            const QString kept = edit->text();
            for (const auto& [folder, said] : refused) {
                SCOPED_TRACE(page + " " + folder);
                // Root writes whatever the permissions say: the folder is taken from root too.
                std::optional<ReadOnlyFolder> unwritable;
                if (folder == locked) {
                    unwritable.emplace(locked, ReadOnlyWay::Permissions);
                    if (unwritable->Path().empty()) {
                        ADD_FAILURE() << unwritable->SkipReason();
                        continue;
                    }
                }
                boxes.answers = {IDOK, IDOK, IDCANCEL};
                ExpectStays(wizard, field, folder, page);
                EXPECT_EQ(NewBoxes(), said);
                EXPECT_EQ(boxes.boxes.back().caption, "Zennorith error");
            }
            edit->setText(kept);
        }
        d.reject();
    });
    EXPECT_FALSE(root.ShowConfigDialog());
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(fs::is_regular_file(Path("file")));
    EXPECT_TRUE(fs::is_empty(locked));
}

TEST_F(SettingsAtStart, TheWorkDirectoriesDialogRefusesWhatNamesNoFullPathBeforeLookingForIt)
{
    const std::string noPlace = "No folder or file is named.\nChoose a full path, starting with \"/\".";
    const auto relative = [](const std::string& typed) {
        return "\"" + typed + "\" is no absolute path.\nChoose a full path, starting with \"/\".";
    };
    for (const auto& [field, typed, said] : std::vector<std::tuple<int, std::string, std::string>>{
             {1281, ".", relative(".")},
             {1281, "conf", relative("conf")},
             {1281, "   ", noPlace},
             {1279, ".", relative(".")},
         }) {
        SCOPED_TRACE(std::to_string(field) + " \"" + typed + "\"");
        CDlgSelectFolder dialog(nullptr);
        dialog.show();
        dialog.Item<QLineEdit>(1281)->setText(QString::fromStdString(Path("conf")));
        dialog.Item<QLineEdit>(1279)->setText(QString::fromStdString(Path("layouts")));
        dialog.Item<QLineEdit>(field)->setText(QString::fromStdString(typed));
        boxes.answers = {IDYES};
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(NewBoxes(), Texts{said});
        dialog.reject();
    }
}

} // namespace
