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
    EXPECT_EQ(ContainedPath(folder, "not/yet/there.wav"), folder / "not" / "yet" / "there.wav");
    EXPECT_EQ(ContainedPath(folder, "link/x.jpg"), std::nullopt);
    EXPECT_EQ(ContainedPath(folder, "link"), std::nullopt);
    EXPECT_EQ(ContainedPath(folder, "../x.jpg"), std::nullopt);
}

} // namespace
