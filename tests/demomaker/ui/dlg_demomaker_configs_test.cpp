/*
 * Drives the demo maker's configurations dialog through the module's own command and checks both
 * the tree the user sees and the list the module keeps. The fixture fills a world with two VDBs
 * and three configurations, then RunDialog opens the modal dialog and hands it to a test's
 * callback from inside its event loop. The callback selects, deletes and closes; once the command
 * has returned, the tests ask the module again, since a deletion has to reach it and not just the
 * tree.
 */
#include "core/cmd_ui.h"
#include "core/locale_time.h"
#include "core/time_value.h"
#include "demomaker/demo_world.h"
#include "demomaker/ui/dlg_demomaker_configs.h"
#include "platform/codepage.h"
#include "shell/module_dialog_factories.h"

#include <QApplication>
#include <QDateTime>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

const std::string kVdb1 = "VDB-1";
const std::string kVdb2 = "VDB-2";

// The tree as texts: a VDB node, then its children indented.
std::vector<std::string> TreeTexts(const QTreeWidget& tree)
{
    // Texts are turned back to CP1252, so that the byte \xB0 in a row's name compares equal to
    // what the tests spell out.
    std::vector<std::string> texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* node = tree.topLevelItem(i);
        texts.push_back(ToCp1252(node->text(0)));
        for (int j = 0; j < node->childCount(); ++j) {
            texts.push_back("  " + ToCp1252(node->child(j)->text(0)));
        }
    }
    return texts;
}

class DemoMakerConfigsDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        // The two configurations of kVdb1 are loaded on either side of the one of kVdb2, so a tree
        // in plain load order would fail the grouping check.
        world.SetRows({{"Trial 1", kVdb1}, {"Trial \xB0 2", kVdb2}});
        world.LoadConfigurations({{TestGuid(1), "first", kVdb1, 1600000000},
                                  {TestGuid(2), "", kVdb2, 1600000100},
                                  {TestGuid(3), "third", kVdb1, 1600000200}});
        // The program's own dialogs, as its start-up registers them.
        RegisterModuleDialogs(*world.root);
    }
    CConfigInfo Configuration(int n, const std::string& name, const std::string& db, std::uint32_t time) const
    {
        return {TestGuid(n), name, db, time};
    }
    bool Enabled(int command)
    {
        CCmdUI state;
        world.Module().OnUpdateCommandUI(command, state);
        return state.enabled;
    }
    // Runs the command; the dialog is handed to the test while it is open.
    void RunDialog(const std::function<void(CDlgDemomakerConfigs&)>& inside)
    {
        bool seen = false;
        // The timer is queued before the command because OnCommand does not return while the
        // dialog is open; the callback runs in the dialog's own loop and must close it, or the
        // command never ends. A failed ASSERT leaves only this lambda, hence `seen`, which is
        // checked after the command.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CDlgDemomakerConfigs*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            inside(*dialog);
        });
        world.Module().OnCommand(CModuleDemoMaker::kConfigurationsCommand);
        EXPECT_TRUE(seen);
    }

    DemoWorld world;
};

TEST_F(DemoMakerConfigsDialog, GroupsTheConfigurationsByVdbAndDeletesTheSelectedOne)
{
    ASSERT_TRUE(Enabled(CModuleDemoMaker::kConfigurationsCommand));
    const std::string first =
        ToCp1252(CDlgDemomakerConfigs::ItemText(Configuration(1, "first", kVdb1, 1600000000)));
    const std::string unnamed =
        ToCp1252(CDlgDemomakerConfigs::ItemText(Configuration(2, "", kVdb2, 1600000100)));
    const std::string third =
        ToCp1252(CDlgDemomakerConfigs::ItemText(Configuration(3, "third", kVdb1, 1600000200)));
    EXPECT_TRUE(unnamed.ends_with(" Unnamed")) << unnamed;
    // The expected text is built from the machine's local time, so the check does not depend on
    // the time zone it runs in.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(1600000000).toLocalTime();
    const CTimeValue when(local.date().year(), local.date().month(), local.date().day(), local.time().hour(),
                          local.time().minute(), local.time().second(), 0);
    EXPECT_EQ(first, ToCp1252(LocaleDateTime(when, false)) + " first");

    RunDialog([&](CDlgDemomakerConfigs& dialog) {
        EXPECT_EQ(dialog.objectName(), "338");
        EXPECT_EQ(dialog.windowTitle(), "Configurations");
        auto* tree = dialog.Item<QTreeWidget>(CDlgDemomakerConfigs::kTreeId);
        auto* remove = dialog.Item<QPushButton>(CDlgDemomakerConfigs::kDeleteId);
        auto* close = dialog.Item<QPushButton>(1);
        ASSERT_TRUE(tree && remove && close);
        EXPECT_EQ(remove->text(), "Delete");
        EXPECT_EQ(close->text(), "Close");
        EXPECT_TRUE(close->isDefault());
        EXPECT_EQ(TreeTexts(*tree), (std::vector<std::string>{"Trial 1", "  " + first, "  " + third,
                                                              "Trial \xB0 2", "  " + unnamed}));
        EXPECT_FALSE(remove->isEnabled());
        tree->setCurrentItem(tree->topLevelItem(0));
        EXPECT_FALSE(remove->isEnabled()) << "a VDB node";
        // Child 1 of the first node is "third", as "first" was loaded before it.
        tree->setCurrentItem(tree->topLevelItem(0)->child(1));
        EXPECT_TRUE(remove->isEnabled());
        remove->click();
        EXPECT_EQ(TreeTexts(*tree),
                  (std::vector<std::string>{"Trial 1", "  " + first, "Trial \xB0 2", "  " + unnamed}));
        EXPECT_FALSE(remove->isEnabled());
        // The last configuration of a VDB takes its node with it.
        tree->setCurrentItem(tree->topLevelItem(1)->child(0));
        remove->click();
        EXPECT_EQ(TreeTexts(*tree), (std::vector<std::string>{"Trial 1", "  " + first}));
        // A further click with no configuration selected must not take the remaining one.
        remove->click();
        EXPECT_EQ(TreeTexts(*tree), (std::vector<std::string>{"Trial 1", "  " + first}))
            << "nothing selected";
        close->click();
    });
    std::vector<std::string> left;
    for (const CConfigInfo* c = world.Module().GetFirstConfiguration(); c;
         c = world.Module().GetNextConfiguration(c)) {
        left.push_back(c->uuid);
    }
    EXPECT_EQ(left, std::vector<std::string>{TestGuid(1)});
    EXPECT_TRUE(fs::exists(world.Conf() / "demomaker" / TestGuid(3)))
        << "a deleted configuration's folder stays";
}

TEST_F(DemoMakerConfigsDialog, IsOfferedOnlyWithAStoredConfiguration)
{
    RunDialog([&](CDlgDemomakerConfigs& dialog) {
        auto* tree = dialog.Item<QTreeWidget>(CDlgDemomakerConfigs::kTreeId);
        auto* remove = dialog.Item<QPushButton>(CDlgDemomakerConfigs::kDeleteId);
        // The item is looked up afresh on each pass because the deletion before it changed the
        // tree: the passes take "first", then "third", with which the first node goes, then the
        // unnamed one of kVdb2, whose node is now at index 0.
        for (int i = 0; i < 3; ++i) {
            tree->setCurrentItem(tree->topLevelItem(0)->child(0));
            remove->click();
        }
        EXPECT_EQ(tree->topLevelItemCount(), 0);
        // Emptying the tree does not close the dialog; the test has to reject it.
        EXPECT_TRUE(tree->isVisible());
        dialog.reject();
    });
    EXPECT_FALSE(Enabled(CModuleDemoMaker::kConfigurationsCommand));
}

} // namespace
