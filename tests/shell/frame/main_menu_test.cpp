/*
 * Builds a real main frame and checks its menu bar against fixed tables of command ids. One helper
 * flattens nested popups into a list of ids, which the tests compare with the tables for
 * completeness and, in places, for order. The remaining checks pin popup positions and titles, and
 * show that a menu item is the same action object the frame's command map hands out.
 */
#include "shell/frame/command_map.h"
#include "shell/frame/ext_status_bar.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/main_menu.h"
#include "shell/frame/menus.h"
#include "support/test_root.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <set>

namespace {

// The command tables the menu bar is made from: the VDB commands, the playback, view and module
// commands with a menu item, the frame's bar toggles and its own commands, the window commands of
// the panes, the arranging of data windows, and the placeholders of the three rebuilt popups.
const std::set<int> kVdbCommands = {32788, 32784, 32787, 32851, 32844, 32971, 32986, 32980, 32908};
const std::set<int> kPlaybackViewModuleCommands = {
    32778, 32774, 32776, 32779, 32777, 32782, 32781, 32853, 32935, 32957, 32959, 32794, 32857, 32793, 32976,
    32829, 32854, 32912, 32856, 32925, 32922, 32923, 32700, 32701, 32933, 32966, 32967, 32958, 57664, 57670};
const std::set<int> kFrameCommands = {59426, 59424, 59427, 59425, 59429, 59440, 59393, 57665, 32918};
const std::set<int> kPaneCommands = {32977, 32809, 32810, 32811, 32815};
const std::set<int> kArrangeCommands = {57650, 57651};
// Each is expected as the first item of its popup: 32990 in "View class", 32997 in "Configuration
// files", 32992 in "Recent VDB".
const std::set<int> kPlaceholders = {32990, 32997, 32992};
// Commands no menu carries.
const std::set<int> kNoMenu = {32870, 32859, 32702, 32982, 32972, 32955, 32960, 32771};

// Appends ids depth first in display order. An action that opens a submenu adds only its contents,
// not an id of its own, and separators add nothing.
void Walk(const QMenu* menu, std::vector<int>& ids)
{
    for (const QAction* action : menu->actions()) {
        if (action->menu()) {
            Walk(action->menu(), ids);
        } else if (!action->isSeparator()) {
            ids.push_back(GetCommandId(action));
        }
    }
}

class MainMenu : public testing::Test
{
protected:
    // Declared before the frame so that it is constructed first and destroyed last. GoogleTest
    // makes a new fixture for each test, so a bar hidden in one does not stay hidden in another.
    TestRootEnvironment environment;
    CMainFrame frame;
};

TEST_F(MainMenu, EveryCommandOfTheTablesOnceAndNothingElse)
{
    std::vector<int> ids;
    for (const QAction* top : frame.menuBar()->actions()) {
        Walk(top->menu(), ids);
    }
    // Keeps duplicates, which the set comparison below would drop: an id found in two menus still
    // passes that comparison but has a count of 2 here.
    const std::multiset<int> walked(ids.begin(), ids.end());
    std::set<int> expected;
    for (const std::set<int>& table : {kVdbCommands, kPlaybackViewModuleCommands, kFrameCommands,
                                       kPaneCommands, kArrangeCommands, kPlaceholders}) {
        expected.insert(table.begin(), table.end());
    }
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), expected);
    for (const int id : walked) {
        EXPECT_EQ(walked.count(id), 1u) << id;
        EXPECT_EQ(kNoMenu.count(id), 0u) << id;
        EXPECT_FALSE(CommandText(id).isEmpty()) << id;
    }
}

TEST_F(MainMenu, PopupsInOrderWithViewClassAtTenAndConfigurationFilesAtSixteen)
{
    std::vector<QString> titles;
    for (const QAction* top : frame.menuBar()->actions()) {
        titles.push_back(top->text());
    }
    EXPECT_EQ(titles, (std::vector<QString>{"&File", "&View", "&Playback", "&Settings", "&Window", "&Help"}));

    const QList<QAction*> view = frame.menuBar()->actions()[1]->menu()->actions();
    // Index 16 needs at least 17 entries, and separators count towards the positions. The
    // assertion ends the test before an index can run past the end.
    ASSERT_GT(view.size(), 16);
    EXPECT_EQ(view[0]->text(), "Toolbars");
    ASSERT_NE(view[10]->menu(), nullptr);
    EXPECT_EQ(view[10]->text(), "View class");
    EXPECT_EQ(GetCommandId(view[10]->menu()->actions().value(0)), 32990);
    ASSERT_NE(view[16]->menu(), nullptr);
    EXPECT_EQ(view[16]->text(), "Configuration files");
    EXPECT_EQ(GetCommandId(view[16]->menu()->actions().value(0)), 32997);

    std::vector<int> toolbars;
    Walk(view[0]->menu(), toolbars);
    // Comparing vectors makes order matter; 59393 has to come last.
    EXPECT_EQ(toolbars, (std::vector<int>{59426, 59424, 59427, 59425, 59429, 59440, 59393}));

    const QList<QAction*> file = frame.menuBar()->actions()[0]->menu()->actions();
    EXPECT_EQ(GetCommandId(file.last()), 57665);
    EXPECT_EQ(file.last()->text(), "E&xit");
    const auto recent =
        std::find_if(file.begin(), file.end(), [](QAction* a) { return a->text() == "Recent VDB"; });
    ASSERT_NE(recent, file.end());
    EXPECT_EQ(GetCommandId((*recent)->menu()->actions().value(0)), 32992);

    std::vector<int> settings;
    Walk(frame.menuBar()->actions()[3]->menu(), settings);
    EXPECT_NE(std::find(settings.begin(), settings.end(), 32933), settings.end());
    EXPECT_EQ(CommandText(32933), "Azipod channel...");
}

TEST_F(MainMenu, ItemsAreTheSharedActionsAndRefreshWhenShown)
{
    QMenu* view = frame.menuBar()->actions()[1]->menu();
    // The last entry of the "Toolbars" popup, 59393.
    QAction* statusBar = view->actions()[0]->menu()->actions().last();
    EXPECT_EQ(statusBar, frame.GetCommands().Find(59393));
    frame.GetStatusBar()->hide();
    // Emitting the signal by hand runs the connected refresh without opening a popup, so the check
    // mark must now follow the hidden bar.
    emit view->actions()[0]->menu()->aboutToShow();
    EXPECT_FALSE(statusBar->isChecked());
    // 32771 is listed in kNoMenu, so it is looked up through the command map instead of a menu.
    EXPECT_FALSE(frame.GetCommands().Find(32771)->isEnabled());
}

} // namespace
