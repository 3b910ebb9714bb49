// What an import or a delete cut short noted in the store is removed when the list is next read, but
// only folders of the store that no row names, never the store, a folder outside it, or anything
// reached through a link, whatever a damaged or hand-edited note says.
#include "root/unfinished_folders.h"
#include "root/vdb_list.h"
#include "support/fake_root.h"
#include "support/fake_user_interface.h"
#include "support/file_bytes.h"
#include "support/tree_listing.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

class UnfinishedFolders : public testing::Test
{
protected:
    UnfinishedFolders()
    {
        root.directory = store.string();
        for (const fs::path& folder : {store / "kept", store / "orphan" / "00", outside}) {
            fs::create_directories(folder);
            WriteFileBytes(folder / "file.txt", "recorded");
        }
        fs::create_directory_symlink(outside, store / "link");
        WriteFileBytes(store / "databases.znr", "\"Kept\",\"" + (store / "kept").string() + "\",\"" +
                                                    (store / "kept").string() +
                                                    "\",\"VDB\",\"\",\"{1}\"\r\n");
    }

    // The whole temporary folder, the store and what lies beside it.
    TreeListing Everything() const { return ListTree(top); }

    QTemporaryDir dir;
    const fs::path top = dir.path().toStdString();
    const fs::path store = top / "store";
    const fs::path outside = top / "outside";
    FakeUserInterface ui;
    FakeRoot root;
    CVDBList list{&root};
};

TEST_F(UnfinishedFolders, OnlyNotedFoldersOfTheStoreThatNoRowNamesAreRemoved)
{
    const std::string noted[] = {
        outside.string(),
        (store / ".." / "outside").string(),
        store.string(),
        top.string(),
        "relative/orphan",
        (store / "link").string(),
        (store / "link" / "00").string(),
        (store / "kept").string(),
        (store / "missing").string(),
        "  " + (store / "orphan").string() + "\t",
    };
    std::string note = "#ZENNORITH UNFINISHED STORE FOLDERS\r\n";
    for (const std::string& folder : noted) {
        note += folder + "\r\n";
    }
    WriteFileBytes(store / CUnfinishedFolders::kFileName, note);
    TreeListing expected = Everything();
    for (const char* gone : {"store/orphan", "store/orphan/00", "store/orphan/00/file.txt",
                             "store/orphan/file.txt", "store/unfinished.znr"}) {
        expected.erase(gone);
    }
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(TreeChanges(expected, Everything()), "");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(UnfinishedFolders, ANoteThatIsALinkIsNotRead)
{
    WriteFileBytes(outside / "note.znr", (store / "orphan").string() + "\n");
    fs::create_symlink(outside / "note.znr", store / CUnfinishedFolders::kFileName);
    const TreeListing before = Everything();
    ASSERT_TRUE(list.Read());
    EXPECT_EQ(TreeChanges(before, Everything()), "");
}

} // namespace
