/*
 * Checks what ScanDirectory counts and adds up for a tree on disk at several cluster sizes, and
 * that the last helper error reads back as it was set. One small tree with hidden entries and
 * symbolic links serves all the cases.
 */
#include "platform/helper_error.h"
#include "platform/scan_directory.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

TEST(UserInterfaceFunctions, ScanDirectory)
{
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    const auto write = [](const fs::path& path, size_t size) {
        std::ofstream(path) << std::string(size, 'x');
    };
    fs::create_directories(root / "sub" / "deep");
    fs::create_directories(root / ".git");
    write(root / "a", 10);
    write(root / ".hidden", 5);
    write(root / "sub" / "b", 4096);
    write(root / "sub" / "c", 0);
    write(root / "sub" / "deep" / "d", 1);
    write(root / ".git" / "x", 100);
    fs::create_directory_symlink(root / "sub", root / "linked-folder");
    fs::create_symlink(root / "a", root / "linked-file");
    struct Case
    {
        fs::path folder;
        std::uint64_t cluster;
        bool result;
        DIRECTORY_SCAN want;
    };
    // The root's five files are a, .hidden, b, c and d, 10 + 5 + 4096 + 0 + 1 = 4112 bytes; .git
    // with its content and both links are left out. Each file is rounded up to whole clusters by
    // itself: at 1000 that is 1000 + 1000 + 5000 + 0 + 1000 = 8000.
    const Case cases[] = {
        {root, 4096, true, {5, 2, 4112, 16384}}, {root, 1, true, {5, 2, 4112, 4112}},
        {root, 1000, true, {5, 2, 4112, 8000}},  {root / "sub", 512, true, {3, 1, 4097, 4608}},
        {root, 0, false, {0, 0, 0, 0}},          {root / "missing", 4096, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The nines show that each field is overwritten, even when a zero cluster makes the call
        // fail.
        DIRECTORY_SCAN scan{9, 9, 9, 9};
        EXPECT_EQ(ScanDirectory(c.folder, scan, c.cluster), c.result) << c.folder << " " << c.cluster;
        EXPECT_EQ(scan.files, c.want.files) << c.folder << " " << c.cluster;
        EXPECT_EQ(scan.folders, c.want.folders) << c.folder << " " << c.cluster;
        EXPECT_EQ(scan.bytes, c.want.bytes) << c.folder << " " << c.cluster;
        EXPECT_EQ(scan.allocatedBytes, c.want.allocatedBytes) << c.folder << " " << c.cluster;
    }
    EXPECT_EQ(SetLastHelperError(-7), -7);
    EXPECT_EQ(GetLastHelperError(), -7);
}
