// An import with copy into a store that runs out of room, through the real root, list and built-in
// modules: one box names the file it could not write and the system's own cause, the store is left as
// it was, and the earlier VDB still plays.
#include "core/text_utils.h"
#include "root/store_programs.h"
#include "support/child_process.h"
#include "support/file_size_limit.h"
#include "support/small_file_system.h"
#include "support/tree_listing.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using namespace store_programs;

// What came of an import into the store's folder "Full": its end and boxes, the store's changes, and
// each VDB left and whether it plays.
std::string Outcome(Program& program, const fs::path& store, const std::function<bool()>& import)
{
    const TreeListing before = ListTree(store);
    std::string text = import() ? "done" : "failed";
    text += program.BoxTexts() + "\nchanged: " + TreeChanges(before, ListTree(store));
    for (const std::string& name : program.Names()) {
        text += "\n" + name + (program.Plays(name) ? " plays" : " does not play");
    }
    return text;
}

std::string CopyFailure(const fs::path& store, const std::string& file, int error)
{
    const std::string folder = (store / "Full").string();
    return "[Unable to copy the recorder data from \"" + kSample.string() + "\" to \"" + folder +
           "\"\nUnable to save \"" + folder + "/" + file + "\"\n" + std::strerror(error) + "]";
}

class FullStoreCopy : public testing::Test
{
protected:
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
};

// The first minute's log (127711 bytes) meets the limit far before its end.
TEST_F(FullStoreCopy, AFileFarOverTheSizeLimitIsNamedWithTheSystemsCause)
{
    const fs::path store = root / "db";
    const std::optional<std::string> reply = RunInChildProcess([&] {
        const ExpectMessageBoxes expect;
        Program program(store);
        if (!program.ImportSample("Earlier")) {
            return "no earlier VDB" + program.BoxTexts();
        }
        return Outcome(program, store, [&] {
            const FileSizeLimit limit(65536);
            return limit.Applied() && program.ImportSampleInto("Sample", (store / "Full").string());
        });
    });

    ASSERT_TRUE(reply);
    EXPECT_EQ(*reply, "failed\n" + CopyFailure(store, "00/00/00/00/vdrevent.log", EFBIG) +
                          "\nchanged: \nEarlier plays");
}

// Room for the first minute's log and half the second's: the user is told the store is short of room,
// goes on, and the copy runs out of it in the second minute's log.
TEST_F(FullStoreCopy, AFullFileSystemIsNamedWithTheSystemsCause)
{
    constexpr std::uint64_t kSize = 4 << 20;
    constexpr std::uint64_t kLeft = 192 << 10;
    const fs::path small = root / "small";
    const fs::path store = small / "db";
    fs::create_directories(small);
    const std::optional<std::string> reply = RunInChildProcess([&] {
        if (const std::string why = MountSmallFileSystem(small, kSize); !why.empty()) {
            return "cannot mount here: " + why;
        }
        const ExpectMessageBoxes expect;
        Program program(store, {IDYES});
        if (!program.ImportSample("Earlier")) {
            return "no earlier VDB" + program.BoxTexts();
        }
        if (!LeaveFree(small / "filler", kLeft)) {
            return std::string("no room left to fill");
        }
        return Outcome(program, store,
                       [&] { return program.ImportSampleInto("Sample", (store / "Full").string()); });
    });

    ASSERT_TRUE(reply);
    if (reply->starts_with("cannot mount here: ")) {
        GTEST_SKIP() << *reply;
    }
    const std::string question = StringFormat(
        "[Insufficient disk space.\nDirectory '%s' contains 4 files\nTotal files size is 380 Kb\nDestination "
        "drive size: %llu Kb\nDestination drive free space: %llu Kb\n\nContinue?]",
        kSample.c_str(), static_cast<unsigned long long>(kSize >> 10),
        static_cast<unsigned long long>(kLeft >> 10));
    EXPECT_EQ(*reply, "failed\n" + question + "\n" + CopyFailure(store, "00/00/00/01/vdrevent.log", ENOSPC) +
                          "\nchanged: \nEarlier plays");
}

} // namespace
