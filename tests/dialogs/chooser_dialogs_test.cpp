// The dialogs built on the checked source chooser: "Play to file" and "Create channel".
#include "core/channel_types.h"
#include "dialog_world.h"
#include "dialogs/playback/dlg_report_mode_start.h"
#include "dialogs/windows/dlg_create_channel.h"
#include "events/src_event.h"
#include "support/expect_message_boxes.h"
#include "tree_items.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Sets the state on the item directly, without a mouse event. A missing item ends only this
// function, not the test that called it.
void Tick(QTreeWidget& tree, const CDispEl* element, bool ticked = true)
{
    QTreeWidgetItem* item = FindTreeItem(tree, element);
    ASSERT_NE(item, nullptr);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

Texts BoxTexts(const DialogWorld& world)
{
    Texts texts;
    for (const MessageBoxRequest& box : world.ui.boxes) {
        texts.push_back(box.text);
    }
    return texts;
}

class PlayToFile : public testing::Test
{
protected:
    PlayToFile() : dialog(kStart, kEnd, kStart, kEnd) {}
    QTreeWidget& Tree() { return *dialog.Item<QTreeWidget>(CDlgReportModeStart::kTreeId); }

    static inline const CTimeValue kStart{2021, 6, 1, 12, 0, 0, 0};
    static inline const CTimeValue kEnd{2021, 6, 1, 12, 3, 0, 0};
    // Must stay above the dialog: its constructor installs the program root that dialogs look up,
    // and its destructor, run after the dialog's, puts the previous root back.
    DialogWorld world;
    CDlgReportModeStart dialog;
};

TEST_F(PlayToFile, TheStepTakesOneToSixHundredSeconds)
{
    const ExpectMessageBoxes expected;
    // The program always proposes a report file; the dialog refuses an empty one.
    dialog.m_fileName = "/reports/report.txt";
    dialog.show();
    EXPECT_FALSE(dialog.GetDlgItem(kIdOk)->isEnabled());
    Tick(Tree(), world.Source(1, 0, 0, "HDG_TH"));
    EXPECT_TRUE(dialog.GetDlgItem(kIdOk)->isEnabled());
    auto* step = dialog.Item<QLineEdit>(CDlgReportModeStart::kStepId);
    EXPECT_EQ(step->text(), "1");
    // The nearest values outside 1 to 600. Each leaves the dialog open and raises one box, hence
    // the two counted below.
    for (const char* refused : {"0", "601"}) {
        step->setText(refused);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << refused;
    }
    EXPECT_EQ(world.ui.boxes.size(), 2u);
    step->setText("600");
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.m_step, 600);
    EXPECT_EQ(dialog.m_events, (std::vector<CESrc*>{world.Source(1, 0, 0, "HDG_TH")}));
}

TEST_F(PlayToFile, NothingTickedEndsAsCancel)
{
    // Sources put in m_events before show() come up ticked.
    dialog.m_events = {world.Source(1, 1, 4, "HDG_TH")};
    dialog.show();
    EXPECT_EQ(FindTreeItem(Tree(), world.Source(1, 1, 4, "HDG_TH"))->checkState(0), Qt::Checked);
    // Only sources of values may be ticked.
    EXPECT_EQ(FindTreeItem(Tree(), world.Source(1, 1, 0, "TEXT")), nullptr);
    Tick(Tree(), world.Source(1, 1, 4, "HDG_TH"), false);
    EXPECT_FALSE(dialog.GetDlgItem(CDlgReportModeStart::kClearId)->isEnabled());
    // accept() with nothing ticked ends with kIdCancel, and m_events, which held one source on
    // entry, comes out empty.
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdCancel);
    EXPECT_TRUE(dialog.m_events.empty());
}

class CreateChannel : public testing::Test
{
protected:
    CreateChannel()
    {
        dialog.m_order = 0;
        dialog.show();
    }
    QTreeWidget& Tree() { return *dialog.Item<QTreeWidget>(CDlgCreateChannel::kTreeId); }
    QComboBox& Types() { return *dialog.Item<QComboBox>(CDlgCreateChannel::kTypeId); }
    // The combo box keeps each type's number as item data; it is turned into the type's name here,
    // so the tests do not depend on the text displayed.
    Texts Offered()
    {
        Texts offered;
        for (int i = 0; i < Types().count(); ++i) {
            offered.push_back(world.root.channelTypes.GetName(Types().itemData(i).toInt()));
        }
        return offered;
    }
    // click() emits clicked() as a user's click does, which setChecked() would not.
    void Choose(int id) { dialog.Item<QRadioButton>(id)->click(); }

    DialogWorld world;
    CDlgCreateChannel dialog;
};

TEST_F(CreateChannel, TheThreeWarningsKeepTheDialogOpen)
{
    const ExpectMessageBoxes expected;
    EXPECT_FALSE(dialog.GetDlgItem(kIdOk)->isEnabled());
    EXPECT_FALSE(Types().isEnabled());
    Choose(CDlgCreateChannel::kDataId);
    Tick(Tree(), world.Source(1, 0, 0, "HDG_TH"));
    EXPECT_TRUE(dialog.GetDlgItem(kIdOk)->isEnabled());
    EXPECT_EQ(Offered(), (Texts{"DIGIT", "TEXT"}));

    // Each accept() raises one box. Here both type and name are missing and only the type is
    // reported, so it is checked first; with a type chosen, the name is next.
    Types().setCurrentIndex(-1);
    dialog.accept();
    Types().setCurrentIndex(0);
    dialog.accept();
    dialog.Item<QLineEdit>(CDlgCreateChannel::kNameId)->setText("Gyro");
    // Switching to NMEA sentences clears every tick.
    Choose(CDlgCreateChannel::kNmeaId);
    EXPECT_FALSE(dialog.GetDlgItem(kIdOk)->isEnabled());
    EXPECT_FALSE(Types().isEnabled());
    // OK is grey by now, but accept() is called directly, so the dialog's own check for events
    // still has to answer.
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(BoxTexts(world), (Texts{"Channel type must be selected", "Name must be specified",
                                      "At least one event must be selected"}));

    Choose(CDlgCreateChannel::kDataId);
    // A different source from the first one ticked, so the result also shows that the earlier tick
    // has not come back.
    Tick(Tree(), world.Source(1, 1, 4, "HDG_TH"));
    Types().setCurrentIndex(0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.m_channelType, world.root.channelTypes.FindType("DIGIT"));
    EXPECT_EQ(dialog.m_name, "Gyro");
    EXPECT_EQ(dialog.m_events, (std::vector<CESrc*>{world.Source(1, 1, 4, "HDG_TH")}));
}

TEST_F(CreateChannel, DataEventsOfferTheValuesAndNeverTheRecordersOwnSources)
{
    // HDG_TH is absent until data events are chosen and present afterwards, so the choice changes
    // what the tree holds. NMEA must not be there once they are chosen.
    EXPECT_EQ(FindTreeItem(Tree(), world.Source(1, 0, 0, "HDG_TH")), nullptr);
    EXPECT_EQ(FindTreeItem(Tree(), world.Source(2, 0, 0, "PICTURE")), nullptr);
    Choose(CDlgCreateChannel::kDataId);
    EXPECT_EQ(FindTreeItem(Tree(), world.Source(1, 0, 0, "NMEA")), nullptr);
    EXPECT_NE(FindTreeItem(Tree(), world.Source(1, 0, 0, "HDG_TH")), nullptr);
    EXPECT_EQ(FindTreeItem(Tree(), world.Source(CSourceAddress::kRecorder, 0, 0, "AUDIO")), nullptr);
}

} // namespace
