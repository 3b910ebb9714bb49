// The report, page and hand-made channel dialogs on the imported sample, through the program's
// commands and its own dialogs.
#include "channels/channel.h"
#include "channels/channels_list.h"
#include "channels/ui/channel_list_fill.h"
#include "core/channel_types.h"
#include "core/event_types.h"
#include "core/ivdb.h"
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/playback/dlg_report_mode_continue.h"
#include "dialogs/playback/dlg_report_mode_start.h"
#include "dialogs/tree_items.h"
#include "dialogs/windows/dlg_create_channel.h"
#include "dialogs/windows/dlg_delete_channel.h"
#include "dialogs/windows/dlg_windows.h"
#include "dialogs/windows/dlg_wnd_edit.h"
#include "dialogs/windows/page_bits.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "root/zennorith.h"
#include "shell/controls/ext_list_ctrl.h"
#include "shell/frame/command_map.h"
#include "shell/frame/main_frame.h"
#include "support/file_bytes.h"
#include "support/ui/program_on_sample.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The program on the imported sample with its own dialogs in place of the scripted ones. The road
// suite's other cases run without it, so its cases are members run by plain tests.
class PagesRoad : protected ProgramOnSample
{
public:
    void PlayToFileWritesTheColumnsInTheOrderChosen();
    void AHandMadeDigitChannelJoinsAPageOnlyWhenAddedAndCanBeDeleted();

    // Runs the case on the opened sample, then ends the program.
    void Run(void (PagesRoad::*road)())
    {
        // Open is void because its ASSERT macros return from the function, and such a return
        // leaves only Open. So the fatal-failure flag is read here, and the case is skipped when
        // the sample did not open.
        Open();
        if (!testing::Test::HasFatalFailure()) {
            (this->*road)();
        }
        // A failed ASSERT in the case returns only from the case, so these two steps still run.
        // The inherited dialogs go back in before Stop because own dies with this fixture and must
        // not stay installed.
        SetDialogs(&dialogs);
        Stop();
    }

protected:
    void Open()
    {
        ASSERT_TRUE(Start());
        // The inherited dialogs are still installed while this command opens the database. The
        // program's own dialogs go in only afterwards, so from then on each dialog a command opens
        // needs a step in a CModalScript.
        frame->OnCommand(32788);
        ASSERT_TRUE(root->GetVdb()->IsOpen());
        own.SetOwner(frame);
        SetDialogs(&own);
    }
    // Looks the event type up by name and gives the first source the dispatcher collects for it,
    // or null when there is none. The cases check for null before using it.
    CESrc* FirstSource(const char* type)
    {
        std::vector<CESrc*> sources;
        root->GetDispatcher()->CollectSourcesOfType(root->GetEventTypes()->FindByName(type), sources);
        return sources.empty() ? nullptr : sources.front();
    }
    CChannelsList& Channels() { return *static_cast<CChannelsList*>(root->GetChannelsList()); }
    // GetNext returns the channel at the position and moves the position on, and zero ends the
    // walk. The first channel with the name wins, and null means that no channel has it.
    CChannel* ChannelNamed(const std::string& name)
    {
        ChannelPosition position = Channels().GetHeadPosition();
        while (position != 0) {
            if (CChannel* channel = Channels().GetNext(position); channel->GetName() == name) {
                return channel;
            }
        }
        return nullptr;
    }

    CAppDialogs own;
};

void PagesRoad::PlayToFileWritesTheColumnsInTheOrderChosen()
{
    CESrc* heading = FirstSource("HDT_TH");
    CESrc* depth = FirstSource("DPT_D");
    ASSERT_TRUE(heading && depth);
    const std::string report = environment.Path("report.txt");
    // Filled inside the first dialog's step and read after the command has returned, when that
    // dialog can no longer be asked.
    std::vector<CESrc*> chosen;
    CModalScript script;
    // The steps are queued before the command is sent, because OnCommand returns only after both
    // dialogs have been run and closed. Each step is tied to a dialog by its object name.
    script.Then("253", [&](QDialog& dialog) {
        auto& start = static_cast<CDlgReportModeStart&>(dialog);
        auto& tree = *start.Item<QTreeWidget>(CDlgReportModeStart::kTreeId);
        for (CESrc* source : {heading, depth}) {
            QTreeWidgetItem* item = FindTreeItem(tree, source);
            ASSERT_NE(item, nullptr);
            item->setCheckState(0, Qt::Checked);
        }
        start.Item<QLineEdit>(CDlgReportModeStart::kFileId)->setText(QString::fromStdString(report));
        start.accept();
        // Copied after accept, which collects the ticked sources. Their order is the dialog's and
        // may differ from the order of ticking, so the expectations below are built from chosen
        // and not from heading and depth.
        chosen = start.m_events;
    });
    script.Then("243", [](QDialog& dialog) {
        auto& formatting = static_cast<CDlgReportModeContinue&>(dialog);
        // Row 1 is the second column, and one click on Up puts it first: {chosen[0], chosen[1]}
        // becomes {chosen[1], chosen[0]}. This swap is what the header and the log channel are
        // checked for.
        formatting.Item<QListWidget>(CDlgReportModeContinue::kListId)->setCurrentRow(1);
        formatting.Item<QPushButton>(CDlgReportModeContinue::kUpId)->click();
        formatting.Item<QRadioButton>(CDlgReportModeContinue::kMachineId)->setChecked(true);
        formatting.accept();
    });
    // The action's enabled state is brought up to date first, since the next check reads it.
    frame->UpdateCommandUI();
    ASSERT_TRUE(frame->GetCommands().Action(32935)->isEnabled());
    frame->OnCommand(32935);
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(chosen.size(), 2u);

    const std::string written = ReadFileBytes(report);
    const IEventTypes& types = *root->GetEventTypes();
    // The header is TIME followed by the two type descriptions in swapped order, ending in CR LF.
    // If the file is shorter than this, substr gives what there is and the comparison fails
    // without throwing.
    const std::string header = std::string("TIME,") + types.GetDescription(chosen[1]->GetEventType()) + "," +
                               types.GetDescription(chosen[0]->GetEventType()) + "\r\n";
    EXPECT_EQ(written.substr(0, header.size()), header);
    // The chosen order must also reach the log channel, and not just the file's first line.
    const EVENTS& columns = Channels().GetLogChannel()->GetEvents();
    EXPECT_EQ(std::vector<CESrc*>(columns.begin(), columns.end()),
              (std::vector<CESrc*>{chosen[1], chosen[0]}));
}

void PagesRoad::AHandMadeDigitChannelJoinsAPageOnlyWhenAddedAndCanBeDeleted()
{
    CESrc* heading = FirstSource("HDT_TH");
    ASSERT_NE(heading, nullptr);
    const int digit = root->GetChannelTypes()->FindType("DIGIT");
    CModalScript script;
    script.Then("305", [&](QDialog& dialog) {
        auto& create = static_cast<CDlgCreateChannel&>(dialog);
        // "NMEA events" and "Sort by type" at first: sentences, not their values.
        EXPECT_EQ(FindTreeItem(*create.Item<QTreeWidget>(CDlgCreateChannel::kTreeId), heading), nullptr);
        // A tree with some items shows that the heading was missing because of the starting
        // choices and not because the tree was empty.
        EXPECT_GT(create.Item<QTreeWidget>(CDlgCreateChannel::kTreeId)->topLevelItemCount(), 0);
        // click is used because it emits clicked as a user's press does, while setChecked would
        // emit only toggled. The item is looked up after both clicks, when the tree lists data by
        // source.
        create.Item<QRadioButton>(CDlgCreateChannel::kDataId)->click();
        create.Item<QRadioButton>(CDlgCreateChannel::kBySourceId)->click();
        QTreeWidgetItem* item = FindTreeItem(*create.Item<QTreeWidget>(CDlgCreateChannel::kTreeId), heading);
        ASSERT_NE(item, nullptr);
        item->setCheckState(0, Qt::Checked);
        auto& types = *create.Item<QComboBox>(CDlgCreateChannel::kTypeId);
        // The combo box keeps the channel type number as item data, so the line is found by type
        // and does not depend on the order or wording of the list.
        types.setCurrentIndex(types.findData(digit));
        create.Item<QLineEdit>(CDlgCreateChannel::kNameId)->setText("Heading digits");
        create.accept();
    });
    frame->OnCommand(32966);
    ASSERT_TRUE(script.Done());
    CChannel* made = ChannelNamed("Heading digits");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeName(), "DIGIT");
    EXPECT_TRUE(made->IsHandmade());
    ASSERT_EQ(made->GetEvents().size(), 1u);
    EXPECT_EQ(made->GetEvents().front(), heading);
    // A new channel belongs to none of the pages 0 to 9 until it is added to one.
    for (int page = 0; page < 10; ++page) {
        EXPECT_FALSE(made->MatchesCategory(PageCategoryMask(page))) << page;
    }

    // "Data windows": not listed; "Channels..." puts it on the page shown.
    bool listedBefore = true;
    bool listedAfter = false;
    const auto listed = [made](CDlgWindows& windows) {
        for (int row = 0; row < windows.GetList()->topLevelItemCount(); ++row) {
            if (ChannelOf(*windows.GetList(), row) == made) {
                return true;
            }
        }
        return false;
    };
    script.Then("1380", [&](QDialog& dialog) {
        auto& windows = static_cast<CDlgWindows&>(dialog);
        listedBefore = listed(windows);
        // The click opens dialog 1381 modally, so it waits for this dialog's own event loop. It
        // returns when 1381 has closed, and the list is then read again before this dialog is
        // accepted.
        QTimer::singleShot(0, &windows, [&] {
            windows.Item<QPushButton>(CDlgWindows::kChannelsId)->click();
            listedAfter = listed(windows);
            windows.accept();
        });
    });
    script.Then("1381", [&](QDialog& dialog) {
        auto& edit = static_cast<CDlgWndEdit&>(dialog);
        auto& available = *edit.Item<QListWidget>(CDlgWndEdit::kAvailableId);
        for (int line = 0; line < available.count(); ++line) {
            // Each line is set explicitly, so a line selected beforehand is cleared and Add moves
            // the new channel alone.
            available.item(line)->setSelected(ChannelOf(available, line) == made);
        }
        edit.Item<QPushButton>(CDlgWndEdit::kAddId)->click();
        edit.accept();
    });
    frame->OnCommand(32829);
    ASSERT_TRUE(script.Done());
    EXPECT_FALSE(listedBefore);
    EXPECT_TRUE(listedAfter);
    // The page is asked for and not assumed, so the check follows whichever page was shown when
    // the channel was added.
    const int page = Channels().GetActivePage(0);
    EXPECT_TRUE(made->MatchesCategory(PageCategoryMask(page)));

    script.Then("306", [&](QDialog& dialog) {
        auto& remove = static_cast<CDlgDeleteChannel&>(dialog);
        auto& list = *remove.Item<QListWidget>(CDlgDeleteChannel::kListId);
        // Exactly one line is offered although the program holds other channels, such as the log
        // channel.
        ASSERT_EQ(list.count(), 1);
        list.item(0)->setSelected(true);
        remove.accept();
    });
    frame->OnCommand(32967);
    EXPECT_TRUE(script.Done());
    // The channel is looked up by name, because made must not be used once the channel is deleted.
    EXPECT_EQ(ChannelNamed("Heading digits"), nullptr);
}

TEST(PlaybackDialogsRoad, PlayToFileWritesTheColumnsInTheOrderChosen)
{
    PagesRoad().Run(&PagesRoad::PlayToFileWritesTheColumnsInTheOrderChosen);
}

TEST(PlaybackDialogsRoad, AHandMadeDigitChannelJoinsAPageOnlyWhenAddedAndCanBeDeleted)
{
    PagesRoad().Run(&PagesRoad::AHandMadeDigitChannelJoinsAPageOnlyWhenAddedAndCanBeDeleted);
}

} // namespace
