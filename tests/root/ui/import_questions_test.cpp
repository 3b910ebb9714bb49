#include "app/builtin_modules.h"
#include "events/znr_event_loader.h"
#include "root/vdb_list.h"
#include "support/file_bytes.h"
#include "support/recorder_tree.h"
#include "support/test_root.h"
#include "support/ui/fake_dialogs.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The program's dialogs, once set, are the ones the import asks: an earlier VDB of the recording to
// inherit from, then whether to keep its configuration when the scan finds sources it lacks.
TEST(ImportQuestions, TheProgramsDialogsAnswerTheImport)
{
    RegisterEventLoaderFactory();
    TestRoot root(BuiltinModules());
    FakeDialogs dialogs;
    ASSERT_TRUE(root->Init());
    root->SetDbStoreDirectory(root.environment.Path("db"));
    IVdbList& list = *root->GetVdbList();
    ASSERT_TRUE(list.Read());
    const auto import = [&](const std::string& name, bool everyKind) -> VdbPosition {
        const fs::path tree = MakeRecorderTree(root.environment.Path(name),
                                               {.minutes = 2, .timeStep = 1000, .everyKind = everyKind});
        std::string directory;
        EXPECT_TRUE(list.MakeVdbDirectoryName(directory));
        if (!list.ImportRecorderData(name, "", tree.string(), directory, directory, 0, 1, false, true)) {
            return nullptr;
        }
        return list.FindByNames(name, directory, tree.string());
    };

    const VdbPosition earlier = import("fewer", false);
    ASSERT_NE(earlier, nullptr);
    EXPECT_TRUE(dialogs.calls.empty()) << "nothing earlier to inherit from";

    DlgSelectStoredDbConfigData chosen;
    chosen.current = earlier;
    dialogs.Answer(IDOK, chosen);
    dialogs.Answer(IDCANCEL);
    const VdbPosition row = import("more", true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"SelectStoredDbConfig", "NewEvents"}));
    EXPECT_EQ(dialogs.Given<DlgSelectStoredDbConfigData>(0).current, earlier);
    EXPECT_FALSE(dialogs.Given<DlgNewEventsData>(1).sources.IsEmpty());
    EXPECT_FALSE(root->IsImporting()) << "the refused configuration gave way to a fresh scan";
    EXPECT_NE(ReadFileBytes(row->directory + "/sources.znr"),
              ReadFileBytes(earlier->directory + "/sources.znr"));
    SetEventLoaderFactory({});
}

} // namespace
