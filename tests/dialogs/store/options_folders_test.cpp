// Each folder of the options names a place: a text of blanks would become the file system's root and a
// relative one a folder of the program's working folder. The program's own files never go into the
// database store, which another program may hold. What is refused is said, the page stays and nothing is
// saved.
#include "dialogs/modal_script.h"
#include "dialogs/store/config_wizard.h"
#include "dialogs/store/znr_config_dlg.h"
#include "dialogs/znr_wizard.h"
#include "platform/profile.h"
#include "root/time_controller.h"
#include "root/zennorith.h"
#include "shell/app/app_user_interface.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/test_root.h"

#include <QLineEdit>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

constexpr int kConfigField = 1347;
constexpr int kStoreField = 1037;
constexpr int kTempField = 1305;

const std::string kNoPlace = "No folder or file is named.\nChoose a full path, starting with \"/\".";

std::string RelativeText(const std::string& typed)
{
    return "\"" + typed + "\" is no absolute path.\nChoose a full path, starting with \"/\".";
}

std::string InStoreText(const char* what, const std::string& folder, const std::string& store)
{
    return std::string("The ") + what + " folder \"" + folder + "\" is the database store \"" + store +
           "\" or lies inside it.\nZennorith keeps its own files outside the store: choose another folder.";
}

// A text typed into one field and what the page says of it.
struct Typed
{
    int field;
    std::string text;
    std::string said;
};

// Every field takes the texts that name no place.
std::vector<Typed> NoPlaces()
{
    std::vector<Typed> cases;
    for (const int field : {kConfigField, kStoreField, kTempField}) {
        for (const std::string blank : {"", "   ", "\t", " \t "}) {
            cases.push_back({field, blank, kNoPlace});
        }
        for (const std::string relative : {"ZZ", "../ZZ", "./conf"}) {
            cases.push_back({field, relative, RelativeText(relative)});
        }
    }
    return cases;
}

class OptionsFolders : public testing::Test
{
protected:
    OptionsFolders() : root(&ui, &timeController, {})
    {
        root.Init();
        fs::create_directories(root.GetConfigDirectory());
        fs::create_directories(store + "/conf");
        fs::create_directories(store + "/tmp");
        fs::create_directories(Path("conf"));
        fs::create_directories(Path("tmp"));
        fs::create_directory_symlink(store, Path("link"));
        before = Settings();
    }

    std::string Path(const std::string& name) const { return environment.Path(name); }

    static Texts Settings()
    {
        Texts values;
        for (const char* key : {"Config_Directory", "Temp_Directory", "DbStore_Directory"}) {
            values.push_back(CProfile::GetString("KOLT\\Global", key, "unset"));
        }
        return values;
    }

    // The box texts shown since the last call.
    Texts NewBoxes()
    {
        Texts texts;
        for (; seen < boxes.boxes.size(); ++seen) {
            texts.push_back(boxes.boxes[seen].text);
        }
        return texts;
    }

    // Types the text over folders that pass and presses Next; the page the wizard shows then.
    QString Next(CZnrWizard& wizard, int field, const std::string& text)
    {
        for (const auto& [id, typed] : {std::pair{kConfigField, Path("conf")}, std::pair{kStoreField, store},
                                        std::pair{kTempField, Path("tmp")}, std::pair{field, text}}) {
            wizard.currentPage()
                ->findChild<QLineEdit*>(QString::number(id))
                ->setText(QString::fromStdString(typed));
        }
        wizard.next();
        return wizard.currentPage()->objectName();
    }

    // The page stays with the one box.
    void Refuse(CZnrWizard& wizard, const Typed& c)
    {
        SCOPED_TRACE(std::to_string(c.field) + " \"" + c.text + "\"");
        EXPECT_EQ(Next(wizard, c.field, c.text), "324");
        EXPECT_EQ(NewBoxes(), Texts{c.said});
        if (wizard.currentPage()->objectName() != "324") {
            wizard.back();
        }
    }

    TestRootEnvironment environment;
    FakeUserInterface boxes;
    CAppUserInterface ui;
    CTimeController timeController;
    CZennorith root;
    const std::string store = Path("store");
    Texts before;
    size_t seen = 0;
    CModalScript script;
};

TEST_F(OptionsFolders, EachFolderRefusesWhatNamesNoPlaceAndThePageStays)
{
    const ExpectMessageBoxes expect;
    const std::string oldStore = root.GetDbStoreDirectory();
    script.Then(kConfigWizardName, [&](QDialog& d) {
        auto& wizard = static_cast<CZnrWizard&>(d);
        for (const Typed& c : NoPlaces()) {
            Refuse(wizard, c);
        }
        // Folders that name places pass.
        EXPECT_EQ(Next(wizard, kConfigField, Path("conf")), "325");
        EXPECT_EQ(NewBoxes(), Texts());
        d.reject();
    });
    EXPECT_FALSE(root.ShowConfigDialog());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Settings(), before);
    EXPECT_EQ(root.GetDbStoreDirectory(), oldStore);
}

// Folders that are there, so that nothing is asked before the refusal.
TEST_F(OptionsFolders, TheConfigurationAndTemporaryFoldersStayOutOfTheStore)
{
    const ExpectMessageBoxes expect;
    script.Then(kConfigWizardName, [&](QDialog& d) {
        auto& wizard = static_cast<CZnrWizard&>(d);
        for (const Typed& c : std::vector<Typed>{
                 {kConfigField, store, InStoreText("configuration", store, store)},
                 {kConfigField, store + "/conf", InStoreText("configuration", store + "/conf", store)},
                 {kConfigField, Path("link/conf"), InStoreText("configuration", Path("link/conf"), store)},
                 {kTempField, store, InStoreText("temporary", store, store)},
                 {kTempField, store + "/tmp/", InStoreText("temporary", store + "/tmp", store)},
             }) {
            Refuse(wizard, c);
        }
        d.reject();
    });
    EXPECT_FALSE(root.ShowConfigDialog());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Settings(), before);
}

TEST_F(OptionsFolders, TheDatabasesFolderDialogRefusesWhatNamesNoPlace)
{
    const ExpectMessageBoxes expect;
    for (const Typed& c : NoPlaces()) {
        if (c.field != kStoreField) {
            continue;
        }
        SCOPED_TRACE("\"" + c.text + "\"");
        CZnrConfigDlg dialog(nullptr);
        dialog.m_databaseFolder = "/data/db";
        dialog.show();
        dialog.Item<QLineEdit>(kStoreField)->setText(QString::fromStdString(c.text));
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(NewBoxes(), Texts{c.said});
        dialog.reject();
    }
}

} // namespace
