/*
 * Checks what WhyFolderCannotBeWritten says of a small file system, first empty and then full. The
 * mount and the filling happen in a child process, which sends both answers back as one string for
 * the parent to compare.
 */
#include "platform/disk_space.h"

#include "support/child_process.h"
#include "support/small_file_system.h"

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

// A full file system takes no file, though one made without a name and without a byte would pass.
TEST(DiskSpace, AFullFileSystemCannotBeWritten)
{
    const QTemporaryDir dir;
    const fs::path small = fs::path(dir.path().toStdString()) / "small";
    fs::create_directories(small);
    const std::optional<std::string> reply = RunInChildProcess([&]() -> std::string {
        if (const std::string why = MountSmallFileSystem(small, 1 << 20); !why.empty()) {
            return "cannot mount here: " + why;
        }
        const std::string empty = WhyFolderCannotBeWritten(small);
        {
            std::ofstream filler(small / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            // The flush sends each block out at once, so the loop ends when the file system takes
            // no more. The filler is closed before the second question.
            while (filler << block << std::flush) {
            }
        }
        return "[" + empty + "] [" + WhyFolderCannotBeWritten(small) + "]";
    });
    ASSERT_TRUE(reply);
    // Where mounting is refused the test is skipped, not failed.
    if (reply->starts_with("cannot mount here: ")) {
        GTEST_SKIP() << *reply;
    }
    EXPECT_EQ(*reply, std::string("[] [") + std::strerror(ENOSPC) + "]");
}

} // namespace
