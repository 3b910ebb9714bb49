#include "platform/staged_folder.h"

#include "support/file_bytes.h"
#include "support/tree_listing.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;

// A work folder filled with one file beside `place`.
void Fill(CStagedFolder& staged, const char* text)
{
    std::string cause;
    ASSERT_TRUE(staged.Make(cause)) << cause;
    std::ofstream(staged.Work() / "file", std::ios::binary) << text;
}

// Finish never replaces what stands in the place; FinishReplacing takes a folder's place whole, of the
// earlier folder nothing is left, and a file or a link in the place is not replaced. Whatever is not
// finished goes with the object, the parents made for it too.
TEST(StagedFolder, AFolderTakesItsPlaceWholeOrLeavesNothing)
{
    QTemporaryDir dir;
    const fs::path base = dir.path().toStdString();
    std::string cause;
    {
        CStagedFolder staged(base / "made" / "place");
        Fill(staged, "first");
        ASSERT_TRUE(staged.Finish(cause)) << cause;
    }
    EXPECT_EQ(TreeChanges({}, ListTree(base)), "+made +made/place +made/place/file ");
    const fs::path place = base / "made" / "place";
    fs::create_directory(place / "earlier only");
    {
        CStagedFolder staged(place);
        Fill(staged, "second");
        EXPECT_FALSE(staged.Finish(cause));
    }
    EXPECT_EQ(ReadFileBytes(place / "file"), "first");
    {
        CStagedFolder staged(place);
        Fill(staged, "third");
        ASSERT_TRUE(staged.FinishReplacing(cause)) << cause;
    }
    EXPECT_EQ(ReadFileBytes(place / "file"), "third");
    EXPECT_EQ(TreeChanges({}, ListTree(base)), "+made +made/place +made/place/file ");

    fs::remove_all(base / "made");
    std::ofstream(base / "place", std::ios::binary) << "a file";
    fs::create_directory_symlink(base, base / "link");
    for (const char* taken : {"place", "link"}) {
        const TreeListing before = ListTreeExactly(base);
        {
            CStagedFolder staged(base / taken);
            Fill(staged, "fourth");
            EXPECT_FALSE(staged.FinishReplacing(cause)) << taken;
            EXPECT_EQ(cause, "Not a directory") << taken;
        }
        EXPECT_EQ(TreeChanges(before, ListTreeExactly(base)), "") << taken;
    }
    {
        const TreeListing before = ListTreeExactly(base);
        {
            CStagedFolder staged(base / "new" / "deeper" / "place");
            Fill(staged, "abandoned");
        }
        EXPECT_EQ(TreeChanges(before, ListTreeExactly(base)), "");
    }
}

} // namespace
