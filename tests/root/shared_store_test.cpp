// A store shared by a group (a set-group-ID folder, umask 002): every user of the group may hold it
// when it is free, and is told which process holds it when it is not. Each user's program runs in a
// child process with that user's IDs where the test may change them; elsewhere the children run as
// the test's user, and the lock file's mode shows whether another user of the group could open it.
#include "root/store_owner.h"
#include "root/store_programs.h"
#include "support/child_process.h"

#include <QTemporaryDir>
#include <algorithm>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>

using namespace store_programs;

namespace {

constexpr gid_t kGroup = 64000;
constexpr uid_t kFirstUser = 64001;
constexpr uid_t kSecondUser = 64002;

// Becomes the user, a member of the store's group only, with the group's umask. Without the right to
// change IDs, only the umask.
void BecomeUser(uid_t user)
{
    if (geteuid() == 0 && (setgroups(1, &kGroup) != 0 || setgid(kGroup) != 0 || setuid(user) != 0)) {
        _exit(4);
    }
    // A change of IDs hides the process's own /proc entries from it, which the sanitizers read.
    prctl(PR_SET_DUMPABLE, 1);
    umask(002);
}

bool MayChangeUser()
{
    return geteuid() == 0 && RunInChildProcess([] {
                                 BecomeUser(kFirstUser);
                                 return std::string("changed");
                             }) == "changed";
}

class SharedStore : public testing::Test
{
protected:
    void SetUp() override
    {
        // Everything the users' programs read or write lies below a folder every user may enter.
        fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        fs::copy(kSample, sample, fs::copy_options::recursive);
        fs::create_directory(temp);
        fs::permissions(temp, fs::perms::all | fs::perms::sticky_bit);
        fs::create_directory(store);
        if (changesUser) {
            ASSERT_EQ(chown(store.c_str(), kFirstUser, kGroup), 0);
        }
        ASSERT_EQ(chmod(store.c_str(), 02775), 0);
    }

    std::function<void()> AsUser(uid_t user) const
    {
        return [this, user] {
            BecomeUser(user);
            setenv("TMPDIR", temp.c_str(), 1);
        };
    }

    // The second user's program: what it said of the store and whether its import went through.
    std::string SecondUserImports(const std::string& name) const
    {
        return RunInChildProcess([&] {
                   AsUser(kSecondUser)();
                   const ExpectMessageBoxes expect;
                   Program program(store, {IDYES});
                   const bool imported = program.started && program.ImportSample(name, sample);
                   return std::string(imported ? "imported" : "not imported") + program.BoxTexts();
               })
            .value_or("no answer");
    }

    QTemporaryDir dir;
    const bool changesUser = MayChangeUser();
    const fs::path root = dir.path().toStdString();
    const fs::path sample = root / "sample";
    const fs::path temp = root / "tmp";
    const fs::path store = root / "shared";
};

TEST_F(SharedStore, TheSecondUserIsToldWhoHoldsItAndImportsOnceItIsFree)
{
    {
        FirstProgram first(
            store, "progress", [&](Program& p) { return p.ImportSample("First", sample); }, {},
            AsUser(kFirstUser));
        ASSERT_TRUE(first.WaitStopped());
        const std::string held = SecondUserImports("Refused");
        EXPECT_TRUE(held.starts_with("not imported\n[")) << held;
        EXPECT_NE(held.find("(process " + std::to_string(first.Pid()) + ")"), std::string::npos) << held;
        EXPECT_EQ(std::count(held.begin(), held.end(), '['), 1) << held;
        EXPECT_EQ(first.End(), "done");
    }
    EXPECT_EQ(SecondUserImports("Second"), "imported");

    struct stat lock = {};
    ASSERT_EQ(stat((store / CStoreOwner::kFileName).c_str(), &lock), 0);
    EXPECT_EQ(lock.st_mode & 07777, 0664U);
    if (changesUser) {
        EXPECT_EQ(lock.st_uid, kFirstUser);
        EXPECT_EQ(lock.st_gid, kGroup);
    }
    const ExpectMessageBoxes expect;
    Program next(store);
    EXPECT_EQ(next.Names(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(next.Plays("Second"));
}

} // namespace
