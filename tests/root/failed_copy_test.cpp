// An import whose copy of the recorder data cannot write a file, as on a full store: through the real
// root, list and built-in modules it is taken away whole and says so in one box that names the file it
// could not write and the system's cause.
#include "app/builtin_modules.h"
#include "core/ivdb_list.h"
#include "events/time_index_table.h"
#include "events/znr_event_loader.h"
#include "support/child_process.h"
#include "support/expect_message_boxes.h"
#include "support/file_size_limit.h"
#include "support/test_root.h"
#include "support/tree_listing.h"
#include "support/unreadable_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

class FailedCopy : public testing::Test
{
protected:
    FailedCopy() : factory((RegisterEventLoaderFactory(), 0)), root(BuiltinModules())
    {
        root.environment.UseOwnDirectories();
        fs::copy(fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min", recording,
                 fs::copy_options::recursive);
        root->Init();
    }
    ~FailedCopy() override { SetEventLoaderFactory({}); }

    void SetUp() override
    {
        std::string directory;
        ASSERT_TRUE(List().MakeVdbDirectoryName(directory));
        ASSERT_TRUE(Import("Earlier", directory));
    }

    IVdbList& List() { return *root->GetVdbList(); }

    bool Import(const std::string& name, const std::string& directory)
    {
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        return CTimeIndexTable::FormatHourKey(recording, first, last) &&
               List().ImportRecorderData(name, "", recording, directory, directory, first, last, true, false);
    }

    int factory;
    TestRoot root;
    const std::string recording = root.environment.Path("recording");
};

// The sample's minute logs hold 127711, 128086 and 128249 bytes; every other file the import writes
// before its copy ends is far smaller. A file left out as unreadable is not the one named.
TEST_F(FailedCopy, IsOneBoxNamingTheFileAndTheCauseAndLeavesTheStoreAsBefore)
{
    struct Case
    {
        const char* what;
        rlim_t limit;
        const char* unreadable;
        const char* named;
    };
    const Case cases[] = {
        {"the second minute's log", 127900, nullptr, "00/00/00/01/vdrevent.log"},
        {"the third minute's log", 128200, nullptr, "00/00/00/02/vdrevent.log"},
        {"after an unreadable first minute", 127900, "00/00/00/00/vdrevent.log", "00/00/00/01/vdrevent.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string directory;
        ASSERT_TRUE(List().MakeVdbDirectoryName(directory));
        const TreeListing before = ListTree(root->GetDbStoreDirectory());
        const std::optional<std::string> reply = RunInChildProcess([&] {
            const ExpectMessageBoxes expect;
            root.ui.boxes.clear();
            std::optional<UnreadableFile> unreadable;
            if (c.unreadable) {
                unreadable.emplace(fs::path(recording) / c.unreadable);
            }
            const FileSizeLimit limit(c.limit);
            std::string text =
                limit.Applied() ? (Import("Sample", directory) ? "done" : "failed") : "no limit";
            text += List().WasReported() ? " and said why" : "";
            text += " in " + std::to_string(root.ui.boxes.size()) + " box";
            for (const MessageBoxRequest& box : root.ui.boxes) {
                text += "\n" + box.text;
            }
            return text;
        });

        ASSERT_TRUE(reply);
        EXPECT_EQ(*reply, "failed and said why in 1 box\nUnable to copy the recorder data from \"" +
                              recording + "\" to \"" + directory + "\"\nUnable to save \"" + directory + "/" +
                              c.named + "\"\n" + std::strerror(EFBIG));
        EXPECT_EQ(TreeChanges(before, ListTree(root->GetDbStoreDirectory())), "");
        EXPECT_EQ(List().GetCount(), 1);
    }
}

} // namespace
