/*
 * Checks the Recent VDB popup and its commands on a fixture that lists two VDBs. Paths enter the
 * list in memory, are written to the profile, and show when the popup is about to open; a command
 * then acts on the path the popup showed. The two lists can differ between writes, and several
 * tests set them apart on purpose. Items must run before a command, since it ties the ids from
 * 36000 on to paths.
 */
#include "platform/profile.h"
#include "shell/app/recent_file_list.h"
#include "shell/app_test_support.h"
#include "shell/frame/menus.h"
#include "support/expect_message_boxes.h"

#include <QMenu>
#include <QMenuBar>

namespace {

using Strings = std::vector<std::string>;

class RecentVdb : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        root.vdbList.Add("Alpha", "/store/a", "id-a");
        // The dot in this name tells the text shown, "Beta", from the name the VDB is opened by.
        root.vdbList.Add("Beta.2024", "/store/b", "id-b");
        QMenu* file = frame->menuBar()->actions()[0]->menu();
        for (QAction* item : file->actions()) {
            if (item->menu() && item->text() == "Recent VDB") {
                popup = item->menu();
            }
        }
        ASSERT_NE(popup, nullptr);
    }
    void Store(const Strings& paths)
    {
        CRecentFileList* recent = app->GetRecentFileList();
        // Add puts its path in front, so the paths go in last to first and paths[0] ends up as
        // File1.
        for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
            recent->Add(*it);
        }
        recent->WriteList();
    }
    std::vector<std::pair<int, std::string>> Items()
    {
        frame->OnInitMenuPopup(popup, 12, false);
        std::vector<std::pair<int, std::string>> items;
        for (QAction* item : popup->actions()) {
            items.emplace_back(GetCommandId(item), item->text().toStdString());
        }
        return items;
    }
    Strings Stored() const
    {
        Strings paths;
        for (int i = 1; i <= 8; ++i) {
            const std::string path =
                CProfile::GetString(CZennorithApp::kRecentFileSection, "File" + std::to_string(i), "");
            // Unused slots read as empty and are left out, so tests compare just the paths they
            // expect.
            if (!path.empty()) {
                paths.push_back(path);
            }
        }
        return paths;
    }

    QMenu* popup = nullptr;
};

TEST_F(RecentVdb, ThePopupShowsTheStoredEntriesByNameUpToTheLastDot)
{
    // The first opening replaces the placeholder; an empty list leaves the popup empty, and it fills
    // again once there are entries.
    EXPECT_TRUE(Items().empty());
    Store({"/store/a/Alpha", "/store/b/Beta.2024"});
    EXPECT_EQ(Items(), (std::vector<std::pair<int, std::string>>{{36000, "Alpha"}, {36001, "Beta"}}));
    // An entry added since the last write shows after the next close.
    app->GetRecentFileList()->Add("/store/c/Gamma");
    EXPECT_EQ(Items().size(), 2U);
    app->CloseVdb(CZennorithApp::kCloseAsk);
    ASSERT_FALSE(Items().empty());
    EXPECT_EQ(Items().front(), std::make_pair(36000, std::string("Gamma")));
}

TEST_F(RecentVdb, ChoosingAnEntryOpensThePathTheMenuShowedAVdbNameWithADotIncluded)
{
    Store({"/store/a/Alpha", "/store/b/Beta.2024"});
    Items();
    // The list in memory moves on; the popup's item still names what it showed.
    app->GetRecentFileList()->Add("/store/c/Gamma");
    // Memory now holds Gamma, Alpha, Beta.2024, where position 1 is Alpha; the id must still open
    // the path from the last filling.
    frame->OnCommand(36001);
    EXPECT_TRUE(vdb.open);
    EXPECT_EQ(vdb.identity, "/store/b|/store/b/data|Beta.2024|about Beta.2024|id-b");
    EXPECT_EQ(Stored().front(), "/store/b/Beta.2024");
    EXPECT_NE(app->GetFindDialog(), nullptr);
}

TEST_F(RecentVdb, RecentOpenClosesTheOpenVdbFirstAndCancelEndsIt)
{
    const ExpectMessageBoxes expectBoxes;
    Store({"/store/a/Alpha", "/store/b/Beta.2024"});
    Items();
    OpenThroughCommand("Other");
    boxes.answers = {IDCANCEL};
    // Items ran before Other was opened, so 36000 still means Alpha.
    frame->OnCommand(36000);
    EXPECT_EQ(vdb.identity, "/store/Other|/data/Other|Other|about|id-Other");
    EXPECT_EQ(vdb.closes, 0);

    boxes.answers = {IDNO};
    frame->OnCommand(36000);
    EXPECT_EQ(vdb.closes, 1);
    EXPECT_EQ(vdb.saves, 0);
    EXPECT_EQ(vdb.identity, "/store/a|/store/a/data|Alpha|about Alpha|id-a");
}

TEST_F(RecentVdb, AnEntryThatNamesNoVdbGoesByItsPath)
{
    Store({"/store/a/Alpha", "/store/gone/Gone", "/store/b/Beta.2024"});
    Items();
    // Memory becomes Beta.2024, Alpha, Gone, with Alpha at position 1. The command must still drop
    // Gone, which the popup showed as 36001.
    app->GetRecentFileList()->Add("/store/b/Beta.2024");
    frame->OnCommand(36001);
    EXPECT_FALSE(vdb.open);
    EXPECT_EQ(Stored(), (Strings{"/store/b/Beta.2024", "/store/a/Alpha"}));
}

// The entry is looked up first: one that names no VDB goes without a word, and the VDB that is open
// stays open.
TEST_F(RecentVdb, AnEntryThatNamesNoVdbLeavesTheOpenVdbOpen)
{
    Store({"/store/gone/Gone", "/store/a/Alpha"});
    Items();
    OpenThroughCommand("Other");
    frame->OnCommand(36000);
    EXPECT_TRUE(vdb.open);
    EXPECT_EQ(vdb.closes, 0);
    EXPECT_EQ(vdb.identity, "/store/Other|/data/Other|Other|about|id-Other");
    // Opening Other put it in front in memory; dropping Gone writes that list, so Other is stored
    // while still open.
    EXPECT_EQ(Stored(), (Strings{"/store/Other/Other", "/store/a/Alpha"}));
}

TEST_F(RecentVdb, AStoredPathWithABackslashBeforeTheNameStillOpens)
{
    Store({"/store/a\\Alpha"});
    // A backslash ends the directory as a slash does: the path splits into /store/a and Alpha.
    EXPECT_EQ(Items(), (std::vector<std::pair<int, std::string>>{{36000, "Alpha"}}));
    frame->OnCommand(36000);
    EXPECT_TRUE(vdb.open);
    EXPECT_EQ(vdb.identity, "/store/a|/store/a/data|Alpha|about Alpha|id-a");
}

TEST_F(RecentVdb, RemoveRecentVdbRemovesEveryEqualEntryAndWrites)
{
    Store({"/store/a/Alpha", "/store/b/Beta.2024"});
    app->RemoveRecentVdb("/store/a/Alpha");
    EXPECT_EQ(Stored(), Strings{"/store/b/Beta.2024"});
    // Nothing equal is listed any more, so this call must leave the stored list as it is.
    app->RemoveRecentVdb("/store/a/alpha");
    EXPECT_EQ(Stored(), Strings{"/store/b/Beta.2024"});
}

} // namespace
