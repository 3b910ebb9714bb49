/*
 * Registers dialog callbacks under a module name and a number, runs them through RunModuleDialog
 * and checks what comes back. The caller's record travels to the callback by reference, and the
 * callback's return value becomes the result of the run. A lookup that misses, or a record of the
 * wrong type, gives IDCANCEL and leaves the record as it was.
 */
#include "core/module_dialogs.h"
#include "support/fake_root.h"
#include "support/test_module.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Choice
{
    int value = 0;
};

TEST(ModuleDialogs, AModuleRunsItsOwnDialogsByNumberOverItsRecord)
{
    FakeRoot root;
    std::vector<std::string> log;
    TestModule azipod("AZIPOD", log);
    TestModule other("OTHER", log);
    std::vector<std::string> runs;
    root.moduleDialogs.SetModalDialog(
        "AZIPOD", 242, ModalDialog<Choice>([&](IZennorith* given, IVdrModule* module, Choice& choice) {
            // The entry is built before the record is changed, so it holds the value that came in:
            // 3, not 7.
            runs.push_back(std::string(module->GetName()) + ":" + std::to_string(choice.value) +
                           (given == &root ? ":root" : ":?"));
            choice.value = 7;
            return int(IDOK);
        }));
    EXPECT_TRUE(root.moduleDialogs.HasDialog("AZIPOD", 242));
    EXPECT_FALSE(root.moduleDialogs.HasDialog("AZIPOD", 243));
    EXPECT_FALSE(root.moduleDialogs.HasDialog("OTHER", 242));

    Choice choice{3};
    EXPECT_EQ(RunModuleDialog(root, azipod, 242, choice), IDOK);
    EXPECT_EQ(choice.value, 7);
    EXPECT_EQ(runs, std::vector<std::string>{"AZIPOD:3:root"});

    // Another number, another module's name or a record of another type: cancelled, nothing run.
    Choice untouched{5};
    EXPECT_EQ(RunModuleDialog(root, azipod, 243, untouched), IDCANCEL);
    EXPECT_EQ(RunModuleDialog(root, other, 242, untouched), IDCANCEL);
    // Name and number match here, so the int can be told from a Choice by its type alone.
    int wrong = 5;
    EXPECT_EQ(RunModuleDialog(root, azipod, 242, wrong), IDCANCEL);
    EXPECT_EQ(untouched.value, 5);
    EXPECT_EQ(wrong, 5);
    EXPECT_EQ(runs.size(), 1u);

    // A later registration replaces the earlier one.
    root.moduleDialogs.SetModalDialog(
        "AZIPOD", 242, ModalDialog<Choice>([](IZennorith*, IVdrModule*, Choice&) { return int(IDCANCEL); }));
    EXPECT_EQ(RunModuleDialog(root, azipod, 242, choice), IDCANCEL);
    EXPECT_EQ(runs.size(), 1u);
}

TEST(ModuleDialogs, ARootWithoutTheSeamCancels)
{
    RootStub root;
    std::vector<std::string> log;
    TestModule module("RETYPER", log);
    Choice choice{1};
    // Nothing was registered with this root, so the run ends as a cancel and the record stays at
    // 1.
    EXPECT_EQ(RunModuleDialog(root, module, 311, choice), IDCANCEL);
    EXPECT_EQ(choice.value, 1);
}

} // namespace
