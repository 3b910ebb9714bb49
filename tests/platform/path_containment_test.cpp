/*
 * Tests that a name can lead only to places below a given folder. IsContainedName judges the text
 * alone, ContainedPath joins it to the folder and refuses symbolic links, and FindContainedPath
 * looks for existing entries without regard to case. Both kinds of slash separate steps.
 */
#include "platform/path_containment.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

struct NameCase
{
    const char* name;
    bool contained;
};

class ContainedName : public testing::TestWithParam<NameCase>
{
};

TEST_P(ContainedName, StaysInsideOrIsRefused)
{
    EXPECT_EQ(IsContainedName(GetParam().name), GetParam().contained) << GetParam().name;
}

// A ".." step is refused even where the path would end inside, as in a/b/../c.wav, while dots
// within a name such as a..b are accepted.
INSTANTIATE_TEST_SUITE_P(Names, ContainedName,
                         testing::Values(NameCase{"00\\00\\12\\pic0001.jpg", true},
                                         NameCase{"a/b/../c.wav", false}, NameCase{"..\\up.jpg", false},
                                         NameCase{"/etc/passwd", false}, NameCase{"\\root.jpg", false},
                                         NameCase{"C:\\x.jpg", false}, NameCase{"", false},
                                         NameCase{"dir/", true}, NameCase{"a..b/c", true}));

TEST(ContainedPath, JoinsInsideTheFolderAndRefusesSymbolicLinks)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    fs::create_directories(folder / "sub");
    fs::create_directory_symlink("/tmp", folder / "link");

    EXPECT_EQ(ContainedPath(folder, "sub\\new.jpg"), folder / "sub" / "new.jpg");
    // Steps that do not exist yet are no obstacle, so the path of a file still to be written can
    // be asked for.
    EXPECT_EQ(ContainedPath(folder, "not/yet/there.wav"), folder / "not" / "yet" / "there.wav");
    EXPECT_EQ(ContainedPath(folder, "link/x.jpg"), std::nullopt);
    EXPECT_EQ(ContainedPath(folder, "link"), std::nullopt);
    EXPECT_EQ(ContainedPath(folder, "../x.jpg"), std::nullopt);
}

// Names from a recorder medium are matched without regard to case, the exact spelling first.
TEST(FindContainedPath, FindsEachStepCaseBlindAndStaysInside)
{
    QTemporaryDir dir;
    const fs::path folder = dir.path().toStdString();
    fs::create_directories(folder / "XTRACFG" / "ZnrConfig");
    fs::create_directories(folder / "xtracfg");
    fs::create_directory_symlink(folder / "XTRACFG", folder / "linked");

    // The exact xtracfg is taken and has no such child; the search does not go back to try
    // XTRACFG, which has one.
    EXPECT_EQ(FindContainedPath(folder, "xtracfg\\znrconfig"), std::nullopt) << "the exact spelling has none";
    // Both folders match only without regard to case, and XTRACFG is expected whatever order the
    // directory lists them in.
    EXPECT_EQ(FindContainedPath(folder, "Xtracfg"), folder / "XTRACFG");
    EXPECT_EQ(FindContainedPath(folder, "XTRACFG/znrconfig"), folder / "XTRACFG" / "ZnrConfig");
    EXPECT_EQ(FindContainedPath(folder, "xtracfg"), folder / "xtracfg");
    // The link's target lies inside the folder, yet the link is refused all the same.
    EXPECT_EQ(FindContainedPath(folder, "linked/znrconfig"), std::nullopt);
    EXPECT_EQ(FindContainedPath(folder, "../" + folder.filename().string()), std::nullopt);
    EXPECT_EQ(FindContainedPath(folder, "missing"), std::nullopt);
}

} // namespace
