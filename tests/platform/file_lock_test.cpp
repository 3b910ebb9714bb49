/*
 * Tests a lock file between two processes: the test process takes or leaves the lock, then a child
 * process tries the same file and reports its finding as text. The child is needed because a
 * second Take on the holding object also answers Held and so cannot show a conflict.
 */
#include "platform/file_lock.h"
#include "support/child_process.h"
#include "support/file_bytes.h"

#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileLock : public testing::Test
{
protected:
    // What another process finds when it tries the lock: "held", or "elsewhere <pid>".
    std::string TriedElsewhere() const
    {
        // A child that sends no reply becomes "no answer", which equals none of the expected
        // texts, so the test fails instead of passing unnoticed.
        return RunInChildProcess([&] {
                   CFileLock lock;
                   switch (lock.Take(file)) {
                   case CFileLock::Result::Held:
                       return std::string("held");
                   case CFileLock::Result::HeldElsewhere:
                       return "elsewhere " + std::to_string(lock.GetHolder());
                   case CFileLock::Result::Failed:
                       break;
                   }
                   return "failed " + std::to_string(lock.GetError());
               })
            .value_or("no answer");
    }

    QTemporaryDir dir;
    // Built from dir, so it has to be declared after it: members are initialized in the order of
    // their declaration.
    const fs::path file = fs::path(dir.path().toStdString()) / "store.lock";
};

TEST_F(FileLock, OneProcessAtATimeHoldsItAndTheOthersAreToldWhich)
{
    CFileLock lock;
    ASSERT_EQ(lock.Take(file), CFileLock::Result::Held);
    EXPECT_EQ(lock.Take(file), CFileLock::Result::Held);
    EXPECT_EQ(TriedElsewhere(), "elsewhere " + std::to_string(getpid()));
    lock.Release();
    EXPECT_EQ(TriedElsewhere(), "held");
    // The lock is the kernel's: the file stays, empty.
    EXPECT_EQ(ReadFileBytes(file), "");
}

// A process that ended holding it leaves nothing to take over.
TEST_F(FileLock, AnEndedHolderLeavesItFree)
{
    EXPECT_EQ(TriedElsewhere(), "held");
    CFileLock lock;
    EXPECT_EQ(lock.Take(file), CFileLock::Result::Held);
}

TEST_F(FileLock, ALinkOrAFolderInItsPlaceIsNoLock)
{
    const fs::path target = fs::path(dir.path().toStdString()) / "target";
    WriteFileBytes(target, "kept");
    // The link leads to an existing regular file, so an open that followed it would succeed; ELOOP
    // shows that it was not followed.
    fs::create_symlink(target, file);
    CFileLock lock;
    EXPECT_EQ(lock.Take(file), CFileLock::Result::Failed);
    EXPECT_EQ(lock.GetError(), ELOOP);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_EQ(ReadFileBytes(target), "kept");
    fs::remove(file);
    fs::create_directory(file);
    // The same object is tried again after its failure; here only the result is fixed, not the
    // error number.
    EXPECT_EQ(lock.Take(file), CFileLock::Result::Failed);
    EXPECT_FALSE(lock.IsHeld());
}

} // namespace
