// Deleting VDBs through dialog 186 and the real VDB list: the confirmation's box says what happens to
// the recorder data, and what the user confirmed is what is done, never through a link, with no folder
// of the store left that no row names.
#include "core/izennorith.h"
#include "dialogs/modal_script.h"
#include "dialogs/store/dlg_database_delete.h"
#include "dialogs/store/dlg_del_db_confirm.h"
#include "root/vdb_list.h"
#include "shell/controls/ext_list_ctrl.h"
#include "support/expect_message_boxes.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"
#include "support/read_only_folder.h"
#include "support/tree_listing.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class DeleteDoesWhatItSays : public testing::Test
{
protected:
    DeleteDoesWhatItSays()
    {
        root.directory = Path("db");
        root.userInterface = &boxes;
        root.vdbList = &list;
        SetZennorith(&root);
        for (const char* name : {"outside/rec/00/00/00/00/vdrevent.log", "outside/rec/vdrexport.txt",
                                 "outside/minutes/00/00/00/01/vdrevent.log"}) {
            Write(name);
        }
    }
    ~DeleteDoesWhatItSays() override { SetZennorith(nullptr); }

    std::string Path(const std::string& name) const
    {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }
    void Write(const std::string& name)
    {
        fs::create_directories(fs::path(Path(name)).parent_path());
        WriteFileBytes(Path(name), name);
    }
    // One row of the list, its VDB folder made with a configuration in it.
    void Row(const std::string& name, const std::string& directory, const std::string& dataDirectory,
             const std::string& origin, const std::string& identifier = {})
    {
        Write(directory + "/configuration.znr");
        rows += "\"" + name + "\",\"" + Path(directory) + "\",\"" + Path(dataDirectory) + "\",\"" + origin +
                "\",\"\",\"" + (identifier.empty() ? name + "-id" : identifier) + "\",\"\",\"\",0\n";
        WriteFileBytes(Path("db/databases.znr"), rows);
        ASSERT_TRUE(list.Read());
    }
    // Deletes the row through the dialog, answering its confirmation with Yes; reports the box.
    void Delete(const std::string& name, bool tick = false)
    {
        CDlgDatabaseDelete dialog;
        dialog.show();
        auto* rows = dialog.findChild<CExtListCtrl*>("1020");
        for (int i = 0; i < rows->topLevelItemCount(); ++i) {
            rows->topLevelItem(i)->setSelected(rows->topLevelItem(i)->text(0).toStdString() == name);
        }
        CModalScript script;
        script.Then("339", [&](QDialog& d) {
            auto& confirm = static_cast<CZnrDialog&>(d);
            auto* box = confirm.Item<QCheckBox>(CDlgDelDbConfirm::kDeleteDataId);
            checked = box->isChecked();
            free = box->isEnabled();
            described = confirm.Item<QLabel>(CDlgDelDbConfirm::kDescriptionId)->text().toStdString();
            if (free) {
                box->setChecked(tick);
            }
            d.accept();
        });
        dialog.Item<QPushButton>(CDlgDatabaseDelete::kDeleteId)->click();
    }
    std::vector<std::string> StoreNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Path("db"))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    QTemporaryDir dir;
    FakeUserInterface boxes;
    FakeRoot root;
    CVDBList list{&root};
    std::string rows = "; This file is created by 'Zennorith' application\n";
    bool checked = false;
    bool free = false;
    std::string described;
};

TEST_F(DeleteDoesWhatItSays, TheUsersOwnRecordingStaysAndTheBoxSaysWhy)
{
    Row("User", "db/u", "outside/rec", "USER");
    const TreeListing outside = ListTree(Path("outside"));
    Delete("User");
    EXPECT_FALSE(checked);
    EXPECT_FALSE(free);
    EXPECT_NE(described.find(std::string("The source data stays: ") + kDataKeptReason), std::string::npos)
        << described;
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(StoreNames(), std::vector<std::string>{"databases.znr"});
    EXPECT_EQ(TreeChanges(outside, ListTree(Path("outside"))), "");
}

// A VDB whose data the import copied into the store takes it along, as its box says: the store is left
// with no folder that no row names.
TEST_F(DeleteDoesWhatItSays, DataInTheStoreGoesWithItsVdb)
{
    Row("Own", "db/v", "db/v", "VDB");
    Write("db/v/00/00/00/00/vdrevent.log");
    Row("Apart", "db/w", "db/d", "VDB");
    Write("db/d/00/00/00/00/vdrevent.log");
    Row("Kept", "db/k", "db/k", "VDB");
    for (const char* name : {"Own", "Apart"}) {
        Delete(name);
        EXPECT_TRUE(checked) << name;
        EXPECT_FALSE(free) << name;
    }
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"databases.znr", "k"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// Data another row still reads is the user's to keep or take; kept, it keeps its folder.
TEST_F(DeleteDoesWhatItSays, SharedDataInTheStoreIsTheUsersChoice)
{
    Row("First", "db/v", "db/v/data", "VDB");
    Write("db/v/data/00/00/00/00/vdrevent.log");
    Row("Copy", "db/c", "db/v/data", "USER");
    Delete("First");
    EXPECT_FALSE(checked);
    EXPECT_TRUE(free);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(fs::exists(Path("db/v/data/00/00/00/00/vdrevent.log")));
    EXPECT_TRUE(fs::exists(Path("db/c")));
}

TEST_F(DeleteDoesWhatItSays, NothingIsDeletedThroughALink)
{
    const ExpectMessageBoxes expectBoxes;
    fs::create_directories(Path("db"));
    fs::create_directory_symlink(Path("outside/rec"), Path("db/linked-data"));
    fs::create_directory_symlink(Path("outside/minutes"), Path("db/linked-vdb"));
    Row("Data behind a link", "db/l", "db/linked-data", "VDB");
    Row("VDB behind a link", "db/linked-vdb", "db/linked-vdb", "VDB");
    Row("Link inside", "db/m", "db/m", "VDB");
    fs::create_directory_symlink(Path("outside/minutes/00"), Path("db/m/00"));
    const TreeListing outside = ListTree(Path("outside"));

    Delete("Data behind a link");
    EXPECT_FALSE(checked);
    EXPECT_FALSE(free);
    Delete("VDB behind a link");
    Delete("Link inside");
    EXPECT_TRUE(checked);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(TreeChanges(outside, ListTree(Path("outside"))), "");
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"databases.znr", "linked-data", "linked-vdb"}))
        << "the links themselves are no folders of the store";
    EXPECT_TRUE(boxes.boxes.empty());
}

// A row repeating another's identifier is refused when the list is read, so the dialog never offers a
// row whose delete would take the other's folder.
TEST_F(DeleteDoesWhatItSays, ARowRepeatingAnIdentifierIsNotOffered)
{
    const ExpectMessageBoxes expectBoxes;
    Row("First", "db/f", "db/f", "VDB");
    Row("Second", "db/s", "db/s", "VDB", "First-id");
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_NE(boxes.boxes[0].text.find("the identifier \"First-id\""), std::string::npos)
        << boxes.boxes[0].text;
    {
        CDlgDatabaseDelete dialog;
        dialog.show();
        EXPECT_EQ(dialog.findChild<CExtListCtrl*>("1020")->topLevelItemCount(), 1);
    }
    Delete("First");
    EXPECT_EQ(StoreNames(), (std::vector<std::string>{"databases.znr", "databases.znr.damaged", "s"}));
}

// A folder that stays keeps its row, and the box names what stayed.
TEST_F(DeleteDoesWhatItSays, AFailedDeleteKeepsTheRowAndSaysWhatStayed)
{
    const ExpectMessageBoxes expectBoxes;
    Row("Stuck", "db/s", "db/s", "VDB");
    Write("db/s/kept/notes.txt");
    const ReadOnlyFolder stuck(Path("db/s/kept"), ReadOnlyWay::Permissions);
    if (stuck.Path().empty()) {
        GTEST_SKIP() << stuck.SkipReason();
    }
    Delete("Stuck");
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_NE(boxes.boxes[0].text.find("Unable to delete \"" + Path("db/s") + "\""), std::string::npos)
        << boxes.boxes[0].text;
    EXPECT_NE(boxes.boxes[0].text.find(Path("db/s/kept/notes.txt")), std::string::npos)
        << boxes.boxes[0].text;
    EXPECT_EQ(list.GetCount(), 1);
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(list.GetCount(), 1) << "the list's file keeps the row";
}

} // namespace
