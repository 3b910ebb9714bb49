// The pages and data-windows dialogs over a channel list: which pages can go, how many can come, and
// how channels move on and off the active page.
#include "channels/channel.h"
#include "channels/ui/channel_list_fill.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/dialog_world.h"
#include "dialogs/modal_script.h"
#include "dialogs/windows/dlg_page_new.h"
#include "dialogs/windows/dlg_pages.h"
#include "dialogs/windows/dlg_windows.h"
#include "dialogs/windows/dlg_wnd_edit.h"
#include "dialogs/windows/page_bits.h"
#include "shell/controls/ext_list_ctrl.h"
#include "support/expect_message_boxes.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

Texts Lines(const QListWidget& box)
{
    Texts lines;
    for (int i = 0; i < box.count(); ++i) {
        lines.push_back(box.item(i)->text().toStdString());
    }
    return lines;
}

// The optional separates a page whose default group is 0 from a page that has none.
TEST(PageBits, EachPageHasItsCategoryBitAndTheFirstFiveADefaultGroup)
{
    struct Row
    {
        int page;
        std::uint32_t mask;
        std::optional<int> group;
    };
    // The bits do not simply follow the page number: pages 0 to 3 have 1, 4, 16 and 256, and from
    // page 4 on the bit doubles from 512 up to 16384. Page 4 has group 0, which is a real group
    // and not the missing one of pages 5 to 9. Numbers outside 0 to 9, here -1 and 10, give mask 0
    // and no group.
    const Row rows[] = {{0, 1, 1},     {1, 4, 3},      {2, 16, 5},    {3, 256, 9},
                        {4, 512, 0},   {5, 1024, {}},  {6, 2048, {}}, {7, 4096, {}},
                        {8, 8192, {}}, {9, 16384, {}}, {-1, 0, {}},   {10, 0, {}}};
    for (const Row& row : rows) {
        EXPECT_EQ(PageCategoryMask(row.page), row.mask) << row.page;
        EXPECT_EQ(PageDefaultGroup(row.page), row.group) << row.page;
    }
}

TEST(AppDialogsOfPagesAndChannels, TheProgramHasTheReportPageAndChannelDialogs)
{
    const CAppDialogs dialogs;
    for (const int dialog : {253, 243, 345, 1380, 305, 260, 306}) {
        EXPECT_TRUE(dialogs.IsAvailable(dialog)) << dialog;
    }
}

// The four pages take numbers 0 to 3 in this order, so the next page added in a test is number 4.
class PagesDialogs : public testing::Test
{
protected:
    PagesDialogs()
    {
        for (const char* caption : {"Video", "Navigation", "Indication/Alarms", "Composite"}) {
            world.list->AddPage(caption);
        }
    }

    QListWidget& Pages(CDlgPages& dialog) { return *dialog.Item<QListWidget>(CDlgPages::kListId); }
    bool Enabled(CZnrDialog& dialog, int id) { return dialog.GetDlgItem(id)->isEnabled(); }
    // Qt ignores click() on a disabled button, so a test that depends on the click should see that
    // the button is enabled first.
    void Click(CZnrDialog& dialog, int id) { dialog.Item<QPushButton>(id)->click(); }

    DialogWorld world;
};

TEST_F(PagesDialogs, TheFirstFourPagesStayAndAFifthCanGo)
{
    world.list->AddPage("Mine");
    std::vector<int> reset;
    CDlgPages dialog;
    // Takes the place of the program's handling of panes and records each page number passed, so
    // that the deletion can be seen to call it once, for page 4.
    dialog.m_resetPanes = [&reset](int page) { reset.push_back(page); };
    dialog.show();
    EXPECT_EQ(Lines(Pages(dialog)), (Texts{"Video", "Navigation", "Indication/Alarms", "Composite", "Mine"}));
    // With no line chosen there is nothing to delete, so the button begins disabled.
    EXPECT_FALSE(Enabled(dialog, CDlgPages::kDeleteId));
    for (int line = 0; line < 4; ++line) {
        Pages(dialog).setCurrentRow(line);
        EXPECT_FALSE(Enabled(dialog, CDlgPages::kDeleteId)) << line;
    }
    Pages(dialog).setCurrentRow(4);
    ASSERT_TRUE(Enabled(dialog, CDlgPages::kDeleteId));
    Click(dialog, CDlgPages::kDeleteId);
    EXPECT_EQ(reset, (std::vector<int>{4}));
    EXPECT_FALSE(world.list->IsPageUsed(4));
    EXPECT_EQ(Pages(dialog).count(), 4);
    EXPECT_TRUE(world.list->IsPageUsed(3));
}

TEST_F(PagesDialogs, AddIsDisabledAtTenPagesAndEnabledAgainWhenOneGoes)
{
    CDlgPages dialog;
    dialog.show();
    // Six pages, 4 to 9, join the four of the fixture and make ten. The button has to be enabled
    // before each addition and disabled after the last.
    for (int page = 4; page < 10; ++page) {
        ASSERT_TRUE(Enabled(dialog, CDlgPages::kAddId)) << page;
        CModalScript script;
        // The answer is queued before the click, because the click opens the title dialog and
        // returns only when that has closed. Done() then confirms that the dialog really came up.
        script.Then("346", [page](QDialog& ask) {
            static_cast<CDlgPageNew&>(ask)
                .Item<QLineEdit>(CDlgPageNew::kTitleId)
                ->setText(QString("Page %1").arg(page));
            ask.accept();
        });
        Click(dialog, CDlgPages::kAddId);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(world.list->GetPageCaption(page), "Page " + std::to_string(page));
    }
    EXPECT_EQ(Pages(dialog).count(), 10);
    EXPECT_FALSE(Enabled(dialog, CDlgPages::kAddId));
    // Each line carries its page number as user data. With all ten pages in use, line and page
    // number are the same.
    EXPECT_EQ(Pages(dialog).item(9)->data(Qt::UserRole).toInt(), 9);

    Pages(dialog).setCurrentRow(6);
    Click(dialog, CDlgPages::kDeleteId);
    EXPECT_FALSE(world.list->IsPageUsed(6));
    EXPECT_TRUE(Enabled(dialog, CDlgPages::kAddId));

    // A cancelled title adds nothing; the page that went is the first free one again.
    CModalScript script;
    // Two answers are queued for the two clicks below. The first rejects, so the count stays at 9.
    // The second gives a title, and the new page fills the gap at number 6 rather than going to
    // the end.
    script.Then("346", [](QDialog& ask) { ask.reject(); });
    script.Then("346", [](QDialog& ask) {
        static_cast<CDlgPageNew&>(ask).Item<QLineEdit>(CDlgPageNew::kTitleId)->setText("Again");
        ask.accept();
    });
    Click(dialog, CDlgPages::kAddId);
    EXPECT_EQ(Pages(dialog).count(), 9);
    Click(dialog, CDlgPages::kAddId);
    EXPECT_TRUE(world.list->IsPageUsed(6));
    EXPECT_EQ(world.list->GetPageCaption(6), "Again");
}

TEST(PageNew, TheTitleStopsAtThirtyTwoCharactersAndIsNeverEmpty)
{
    CDlgPageNew dialog;
    dialog.show();
    auto* edit = dialog.Item<QLineEdit>(CDlgPageNew::kTitleId);
    EXPECT_EQ(edit->maxLength(), 32);
    // QLineEdit cuts text set from code to its maximum length, so 40 characters become 32 before
    // the dialog reads them.
    edit->setText(QString(40, 'x'));
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.m_title, std::string(32, 'x'));

    const ExpectMessageBoxes expectBoxes;
    CDlgPageNew empty;
    empty.show();
    empty.accept();
    EXPECT_TRUE(empty.isVisible());
}

class DataWindowDialogs : public PagesDialogs
{
protected:
    // The base constructor has already added the pages. Afterwards gyro is on page 0 with bit 1,
    // text on page 1 with bit 4, and picture on no page.
    DataWindowDialogs()
    {
        gyro = world.Make("GENERIC", {world.Address(1, 0, 0, "HDG_TH")}, "gyro");
        text = world.Make("TEXT", {world.Address(1, 1, 0, "TEXT")}, "text");
        picture = world.Make("PICTURE", {world.Address(2, 0, 0, "PICTURE")}, "picture");
        gyro->SetGroupBits(PageCategoryMask(0));
        text->SetGroupBits(PageCategoryMask(1));
        picture->SetGroupBits(0);
    }
    std::vector<CChannel*> Channels(const QListWidget& box)
    {
        std::vector<CChannel*> channels;
        for (int i = 0; i < box.count(); ++i) {
            channels.push_back(ChannelOf(box, i));
        }
        return channels;
    }
    // Replaces the selection by the given lines. More than one line stays selected only if the
    // list allows multiple selection.
    void Select(QListWidget& box, const std::vector<int>& lines)
    {
        box.clearSelection();
        for (const int line : lines) {
            box.item(line)->setSelected(true);
        }
    }

    CChannel* gyro;
    CChannel* text;
    CChannel* picture;
};

TEST_F(DataWindowDialogs, ChannelsMoveOnAndOffTheActivePageOnlyWithOk)
{
    CDlgWndEdit dialog;
    dialog.show();
    auto& selected = *dialog.Item<QListWidget>(CDlgWndEdit::kSelectedId);
    auto& available = *dialog.Item<QListWidget>(CDlgWndEdit::kAvailableId);
    EXPECT_EQ(Channels(selected), (std::vector<CChannel*>{gyro}));
    // The lines are ordered by name and not by creation: picture was made after text but stands
    // before it.
    EXPECT_EQ(Lines(available), (Texts{"picture [2,0]", "text [1,1]"}));

    Select(available, {0, 1});
    Click(dialog, CDlgWndEdit::kAddId);
    EXPECT_EQ(Lines(selected), (Texts{"gyro [1,0]", "picture [2,0]", "text [1,1]"}));
    EXPECT_EQ(available.count(), 0);
    Select(selected, {0});
    Click(dialog, CDlgWndEdit::kRemoveId);
    EXPECT_EQ(Channels(available), (std::vector<CChannel*>{gyro}));
    // The lists have changed but the channel has not: its bits are written only when the dialog is
    // accepted.
    EXPECT_EQ(gyro->GetGroupBits(), 1u);

    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    // Only the bit of page 0 changes. Gyro goes from 1 to 0, picture from 0 to 1, and text from 4
    // to 4 | 1 = 5, which keeps it on page 1 as well.
    EXPECT_EQ(gyro->GetGroupBits(), 0u);
    EXPECT_EQ(text->GetGroupBits(), 4u | 1u);
    EXPECT_EQ(picture->GetGroupBits(), 1u);

    CDlgWndEdit cancelled;
    cancelled.show();
    Select(*cancelled.Item<QListWidget>(CDlgWndEdit::kSelectedId), {0, 1});
    Click(cancelled, CDlgWndEdit::kRemoveId);
    cancelled.reject();
    EXPECT_EQ(picture->GetGroupBits(), 1u);
}

TEST_F(DataWindowDialogs, RestoreDefaultsTakesThePagesChannelGroup)
{
    // Page 0 is "Video": the picture alone.
    CDlgWndEdit first;
    first.show();
    Click(first, CDlgWndEdit::kDefaultsId);
    // The defaults replace the page's channels instead of adding to them: gyro was on the page and
    // has moved to the available list together with text.
    EXPECT_EQ(Channels(*first.Item<QListWidget>(CDlgWndEdit::kSelectedId)),
              (std::vector<CChannel*>{picture}));
    EXPECT_EQ(first.Item<QListWidget>(CDlgWndEdit::kAvailableId)->count(), 2);
    first.reject();

    // Page 4 takes every channel type; page 5 has no defaults.
    for (int page = 4; page < 6; ++page) {
        world.list->AddPage("Mine");
    }
    // The dialog is given no page, so it takes the one it edits from the channel list; this call
    // comes before the dialog is made to have page 4 edited.
    world.list->ResetPageChannels(4);
    CDlgWndEdit fifth;
    fifth.show();
    Click(fifth, CDlgWndEdit::kDefaultsId);
    // Page 4 has default group 0, which takes all types, so the three channels of the fixture all
    // move over.
    EXPECT_EQ(fifth.Item<QListWidget>(CDlgWndEdit::kSelectedId)->count(), 3);
    EXPECT_EQ(fifth.Item<QListWidget>(CDlgWndEdit::kAvailableId)->count(), 0);
    fifth.reject();
    world.list->ResetPageChannels(5);
    CDlgWndEdit sixth;
    sixth.show();
    // Page 5 has no default group, so there is nothing to restore and the button is disabled.
    EXPECT_FALSE(Enabled(sixth, CDlgWndEdit::kDefaultsId));
}

TEST_F(DataWindowDialogs, DataWindowsShowsAndHidesTheActivePagesWindows)
{
    // Moves text from page 1 to page 0, so the dialog lists gyro and text. Picture is on no page
    // and is not listed.
    text->SetGroupBits(1);
    CDlgWindows dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Data windows");
    CExtListCtrl& rows = *dialog.GetList();
    ASSERT_EQ(rows.topLevelItemCount(), 2);
    EXPECT_EQ(rows.topLevelItem(0)->text(1).toStdString(), "gyro");
    EXPECT_EQ(rows.topLevelItem(0)->text(0).toStdString(), "No");

    Click(dialog, CDlgWindows::kShowAllId);
    EXPECT_TRUE(gyro->HasWindow());
    EXPECT_TRUE(text->HasWindow());
    // Show all reaches only the listed channels, so one that is not on the page gets no window.
    EXPECT_FALSE(picture->HasWindow());
    EXPECT_EQ(rows.topLevelItem(1)->text(0).toStdString(), "Yes");

    emit rows.itemDoubleClicked(rows.topLevelItem(0), 0);
    EXPECT_FALSE(gyro->HasWindow());
    EXPECT_EQ(rows.topLevelItem(0)->text(0).toStdString(), "No");
    // Only a double click in column 0, the Yes/No column, toggles the window. Gyro is hidden at
    // this point, so a toggle from column 1 would show up as a new window.
    emit rows.itemDoubleClicked(rows.topLevelItem(0), 1);
    EXPECT_FALSE(gyro->HasWindow());

    Click(dialog, CDlgWindows::kHideAllId);
    EXPECT_FALSE(text->HasWindow());
    EXPECT_EQ(rows.topLevelItem(1)->text(0).toStdString(), "No");
}

TEST_F(DataWindowDialogs, AChannelMovedOffThePageLosesItsWindowAndLeavesTheList)
{
    text->SetGroupBits(1);
    // Both windows are open beforehand, so the test can tell a window closed by the move from one
    // that was never there.
    ASSERT_TRUE(text->ShowWindow(true));
    ASSERT_TRUE(gyro->ShowWindow(true));
    CDlgWindows dialog;
    dialog.show();
    CModalScript script;
    // The channels button opens the edit dialog from within this one. The step takes text off the
    // page and accepts, all before the click below returns.
    script.Then("1381", [](QDialog& edit) {
        auto& selected = *static_cast<CDlgWndEdit&>(edit).Item<QListWidget>(CDlgWndEdit::kSelectedId);
        selected.item(1)->setSelected(true); // "text [1,1]"
        static_cast<CDlgWndEdit&>(edit).Item<QPushButton>(CDlgWndEdit::kRemoveId)->click();
        edit.accept();
    });
    Click(dialog, CDlgWindows::kChannelsId);
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(text->HasWindow());
    EXPECT_TRUE(gyro->HasWindow());
    CExtListCtrl& rows = *dialog.GetList();
    // The list is filled again after the edit dialog closes: the line of text is gone and gyro,
    // which was not touched, keeps its line and its window.
    ASSERT_EQ(rows.topLevelItemCount(), 1);
    EXPECT_EQ(ChannelOf(rows, 0), gyro);
}

TEST_F(DataWindowDialogs, TheRightPanesDialogSaysSo)
{
    // Set before the dialog is made, so that it opens for the right pane. Its list is empty
    // although gyro is on page 0.
    world.windows.rightPaneActive = true;
    CDlgWindows dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Data windows - Pane2");
    EXPECT_EQ(dialog.GetList()->topLevelItemCount(), 0);
}

} // namespace
