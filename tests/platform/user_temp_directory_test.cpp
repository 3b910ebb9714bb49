/*
 * Checks that MakeUserTempDirectory gives a private folder named after the user id below the
 * system's temporary path. The fixture redirects TMPDIR to a folder of its own, so each test
 * decides what already stands in the wanted place: nothing, an open folder or a link.
 */
#include "platform/user_temp_directory.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class UserTempDirectory : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("TMPDIR")) {
            saved = old;
        }
        // base was constructed before this runs, so its own location still came from the earlier
        // TMPDIR.
        setenv("TMPDIR", base.path().toStdString().c_str(), 1);
    }
    void TearDown() override
    {
        if (saved.empty()) {
            unsetenv("TMPDIR");
        } else {
            setenv("TMPDIR", saved.c_str(), 1);
        }
    }

    fs::path Wanted() const
    {
        return fs::path(base.path().toStdString()) / ("zennorith-" + std::to_string(getuid()));
    }

    // lstat describes a link itself rather than its target. A missing path gives 0, which S_ISDIR
    // rejects.
    static unsigned Mode(const fs::path& path)
    {
        struct stat info
        {
        };
        return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
    }

    QTemporaryDir base;
    std::string saved;
};

} // namespace

TEST_F(UserTempDirectory, IsMadePrivateBelowTheSystemTemporaryPath)
{
    EXPECT_EQ(MakeUserTempDirectory(), Wanted().string());
    EXPECT_TRUE(S_ISDIR(Mode(Wanted())));
    EXPECT_EQ(Mode(Wanted()) & 0777, 0700u);
    EXPECT_EQ(MakeUserTempDirectory(), Wanted().string());
}

TEST_F(UserTempDirectory, AnOpenFolderOfOursIsClosedToOthers)
{
    fs::create_directory(Wanted());
    // The mode is set separately because the umask would narrow it at creation.
    chmod(Wanted().c_str(), 0777);
    EXPECT_EQ(MakeUserTempDirectory(), Wanted().string());
    EXPECT_EQ(Mode(Wanted()) & 0777, 0700u);
}

TEST_F(UserTempDirectory, ALinkInItsPlaceIsNotFollowed)
{
    const fs::path elsewhere = fs::path(base.path().toStdString()) / "elsewhere";
    fs::create_directory(elsewhere);
    chmod(elsewhere.c_str(), 0755);
    fs::create_directory_symlink(elsewhere, Wanted());
    const std::string made = MakeUserTempDirectory();
    ASSERT_FALSE(made.empty());
    EXPECT_NE(made, Wanted().string());
    EXPECT_EQ(fs::path(made).parent_path(), Wanted().parent_path());
    EXPECT_TRUE(S_ISDIR(Mode(made)));
    EXPECT_EQ(Mode(made) & 0777, 0700u);
    // The target's unchanged mode shows that the link was not followed to tighten permissions
    // there.
    EXPECT_EQ(Mode(elsewhere) & 0777, 0755u);
}
