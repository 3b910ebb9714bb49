// An import with copy whose ways of copying stop early, through the real root, list and built-in
// modules: a way that stops hands over to the next and the copy holds every byte of the recording; when
// every way stops, one box names the file and says it changed while it was copied, and the store is
// left as it was.
#include "root/store_programs.h"
#include "support/cut_copy_ways.h"
#include "support/tree_listing.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace store_programs;

class CopyCutShort : public testing::Test
{
protected:
    QTemporaryDir dir;
    const fs::path store = fs::path(dir.path().toStdString()) / "db";
};

// The kernel's first way stops after 4 KiB of each file, as some file systems do mid-file.
TEST_F(CopyCutShort, AnImportWhoseKernelCopyStopsEarlyCopiesEveryByte)
{
    Program program(store);
    const CCopyWays::Way ways[] = {&CutWay<0, 4096>, &CutWay<1>, &CutWay<2>};
    {
        const CCopyWays taken(ways);
        ASSERT_TRUE(program.ImportSample("Sample")) << program.BoxTexts();
    }
    const TreeListing copy = ListTree(program.Row("Sample")->dataDirectory);
    for (const auto& [path, what] : ListTree(kSample)) {
        EXPECT_EQ(copy.contains(path) ? copy.at(path) : "missing", what) << path;
    }
    EXPECT_TRUE(program.Plays("Sample"));
}

TEST_F(CopyCutShort, AnImportWhoseEveryWayStopsEarlyFailsNamingTheFile)
{
    Program program(store);
    ASSERT_TRUE(program.ImportSample("Earlier")) << program.BoxTexts();
    const TreeListing before = ListTree(store);
    std::string directory;
    ASSERT_TRUE(program.List().MakeVdbDirectoryName(directory));
    const CCopyWays::Way ways[] = {&CutWay<0, 4096>, &CutWay<1, 4096>, &CutWay<2, 4096>};
    {
        const ExpectMessageBoxes expect;
        const CCopyWays taken(ways);
        EXPECT_FALSE(program.ImportSampleInto("Sample", directory));
    }
    EXPECT_EQ(program.BoxTexts(),
              "\n[Unable to copy the recorder data from \"" + kSample.string() + "\" to \"" + directory +
                  "\"\nUnable to save \"" + directory +
                  "/00/00/00/00/vdrevent.log\"\nThe source file changed while it was copied]");
    EXPECT_EQ(TreeChanges(before, ListTree(store)), "");
    EXPECT_EQ(program.Names(), std::vector<std::string>{"Earlier"});
    EXPECT_TRUE(program.Plays("Earlier"));
}

} // namespace
