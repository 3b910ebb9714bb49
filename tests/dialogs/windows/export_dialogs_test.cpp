// The two text-export dialogs and the alarm-source dialog over the imported sample.
#include "channels/channel.h"
#include "core/event_types.h"
#include "core/ivdb_channels_list.h"
#include "dialogs/modal_script.h"
#include "dialogs/source_tree_view.h"
#include "dialogs/windows/dlg_alarm_source.h"
#include "dialogs/windows/dlg_export_message.h"
#include "dialogs/windows/dlg_export_nmea2.h"
#include "events/dispatcher.h"
#include "events/src_event.h"
#include "events/time_index_table.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "support/expect_message_boxes.h"
#include "support/imported_recording.h"
#include "support/test_root.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The sample lies outside the test data folder, so the path climbs two levels and is then
// normalised to drop the ".." parts.
const fs::path kSample = (fs::path(ZNR_TEST_DATA) / "../../samples/simulated-3min").lexically_normal();
constexpr int kGroupGeneric = 16;
constexpr int kGroupUnsupported = 17;

// The recording is imported once for the whole suite and shared through s_root, so whatever a test
// changes in it, such as the collected message boxes, is still there for the next one.
class SampleDialogs : public testing::Test
{
protected:
    // The released pointer is owned by the suite from here on, and TearDownTestSuite deletes it.
    static void SetUpTestSuite() { s_root = ImportAndOpen(kSample.string()).release(); }
    static void TearDownTestSuite()
    {
        delete s_root;
        s_root = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so no test dereferences a null
    // root after a failed import.
    void SetUp() override { ASSERT_NE(s_root, nullptr); }

    CTimeValue Start() const { return (*s_root)->GetTimeTable()->GetStartTime(); }
    CTimeValue End() const { return (*s_root)->GetTimeTable()->GetEndTime(); }

    // The event sources the tree shows, and whether every one's type passes the test.
    static std::vector<const CESrc*> Sources(const QTreeWidget& tree)
    {
        std::vector<const CESrc*> sources;
        // The iterator takes only a non-const tree, hence the cast; the walk itself just reads.
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
            const CDispEl* element = TreeItemElement(**it);
            // Rows without an element or of another kind are passed over. The kind must be checked
            // before the cast, because static_cast does not check it.
            if (element && element->GetKind() == CDispEl::KindEvent) {
                sources.push_back(static_cast<const CESrc*>(element));
            }
        }
        return sources;
    }
    // Tests either each source's own event type or, with base set, the base type of it. An empty
    // list passes, so a test that needs rows has to check for them separately.
    static bool AllOfKey(const std::vector<const CESrc*>& sources, bool base, int key)
    {
        const IEventTypes& types = *(*s_root)->GetEventTypes();
        return std::all_of(sources.begin(), sources.end(), [&](const CESrc* source) {
            const int type = base ? types.GetBaseType(source->GetEventType()) : source->GetEventType();
            return types.HasKey(type, key);
        });
    }

    // The first source the events export offers (a recorded sentence of the sample).
    static CESrc* FirstSentenceSource()
    {
        // This tree is gone when the function returns while callers go on using the source, so the
        // elements it points to must outlive it.
        SrcItemTree tree;
        (*s_root)->GetDispatcher()->FillSourceTree(tree, nullptr, SrcTreeTypeGeneric);
        // Goes straight down through the first child of each level and never visits siblings. It
        // returns the first event element met on that path, or null when the path ends without
        // one.
        for (const SrcTreeItem* item = &tree; item;) {
            if (item->data && item->data->GetKind() == CDispEl::KindEvent) {
                return static_cast<CESrc*>(item->data);
            }
            item = item->children.empty() ? nullptr : item->children.front().get();
        }
        return nullptr;
    }

    static TestRoot* s_root;
};

TestRoot* SampleDialogs::s_root = nullptr;

TEST_F(SampleDialogs, TheEnablingRulesOfTheOptions)
{
    EXPECT_TRUE(CDlgExportMessage::FilterTextEnabled(1));
    EXPECT_FALSE(CDlgExportMessage::FilterTextEnabled(0));
    EXPECT_TRUE(CDlgExportMessage::ReplaceCommasEnabled(0));
    EXPECT_TRUE(CDlgExportMessage::ReplaceCommasEnabled(1));
    EXPECT_FALSE(CDlgExportMessage::ReplaceCommasEnabled(2));

    CDlgExportMessage dialog(Start(), End(), Start(), End());
    // Set before show, since the controls take their first state from the members. Separator 2 is
    // the one for which replacing commas is disabled.
    dialog.m_separator = 2;
    dialog.show();
    EXPECT_FALSE(dialog.GetDlgItem(CDlgExportMessage::kFilterTextId)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(CDlgExportMessage::kReplaceCommasId)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(kIdOk)->isEnabled()); // nothing chosen yet
    EXPECT_TRUE(dialog.GetDlgItem(CDlgExportMessage::kLocaleId)->isHidden());
    dialog.Item<QCheckBox>(CDlgExportMessage::kFilterOnId)->click();
    // Moving from separator 2 to 1 enables the comma option, and the click above enables the
    // filter text. The two rules do not depend on each other.
    dialog.Item<QComboBox>(CDlgExportMessage::kSeparatorId)->setCurrentIndex(1);
    EXPECT_TRUE(dialog.GetDlgItem(CDlgExportMessage::kFilterTextId)->isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(CDlgExportMessage::kReplaceCommasId)->isEnabled());
}

TEST_F(SampleDialogs, UntickingUnsupportedOnlyShowsTheNmeaSources)
{
    CDlgExportMessage dialog(Start(), End(), Start(), End());
    dialog.show();
    auto& tree = *dialog.Item<QTreeWidget>(CDlgExportMessage::kTreeId);
    const std::vector<const CESrc*> unsupported = Sources(tree);
    EXPECT_TRUE(AllOfKey(unsupported, false, kGroupUnsupported));
    // The click fills the tree anew, so the sources are collected again into a second list that
    // can be compared with the first.
    dialog.Item<QCheckBox>(CDlgExportMessage::kUnsupportedOnlyId)->click();
    const std::vector<const CESrc*> generic = Sources(tree);
    ASSERT_FALSE(generic.empty());
    // Here the base type has to carry the key, while the unsupported sources above are tested by
    // their own type.
    EXPECT_TRUE(AllOfKey(generic, true, kGroupGeneric));
    EXPECT_NE(generic, unsupported);
}

TEST_F(SampleDialogs, OkTakesTheSelectedSourceOrEndsAsCancel)
{
    CESrc* sentence = FirstSentenceSource();
    ASSERT_NE(sentence, nullptr);
    CDlgExportMessage chosen(Start(), End(), Start(), End());
    // The sentence is a source of the generic tree, so the filter is turned off before opening for
    // its row to be listed and preselected from m_events.
    chosen.m_unsupportedOnly = 0;
    chosen.m_events.assign(1, sentence);
    // The program always proposes an export file; the dialog refuses an empty one.
    chosen.m_fileName = "/exports/unsupported.txt";
    CModalScript script;
    // The step is queued before DoModal, which returns only once the dialog has closed. Inside the
    // step, controls are found by object name, which is their number written as text.
    script.Then("258", [&](QDialog& d) {
        auto& tree = *d.findChild<QTreeWidget*>("1070");
        ASSERT_NE(tree.currentItem(), nullptr);
        EXPECT_EQ(TreeItemElement(*tree.currentItem()), sentence);
        EXPECT_TRUE(d.findChild<QWidget*>("1")->isEnabled());
        // The reversed tree keeps the choice, as a group member of the same source.
        d.findChild<QCheckBox*>("1272")->click();
        ASSERT_NE(tree.currentItem(), nullptr) << tree.topLevelItemCount();
        EXPECT_EQ(TreeItemElement(*tree.currentItem())->GetKind(), CDispEl::KindGroupMember);
        d.accept();
    });
    ASSERT_EQ(chosen.DoModal(), kIdOk);
    // The reversed tree's current row is a group member, yet the dialog hands back the event
    // source itself, the same pointer that was put in.
    EXPECT_EQ(chosen.m_events, std::vector<CESrc*>{sentence});
    EXPECT_EQ(chosen.m_reverse, 1);

    CDlgExportMessage none(Start(), End(), Start(), End());
    script.Then("258", [](QDialog& d) {
        // Without a current row, accepting the dialog counts as a cancel and leaves the list of
        // events empty.
        d.findChild<QTreeWidget*>("1070")->setCurrentItem(nullptr);
        d.accept();
    });
    EXPECT_EQ(none.DoModal(), kIdCancel);
    EXPECT_TRUE(none.m_events.empty());
}

TEST_F(SampleDialogs, ARangeOutsideTheDataIsWarnedOnceAndTheDialogStays)
{
    const std::vector<CESrc*> sources{FirstSentenceSource()};
    ASSERT_NE(sources.front(), nullptr);
    // 3600000 milliseconds are one hour, so the proposed range begins an hour before the first
    // data.
    const CTimeValue before = Start() - CTimeValue::FromMilliseconds(std::int64_t(3600000));
    CDlgExportMessage dialog(Start(), End(), before, End());
    dialog.m_unsupportedOnly = 0;
    dialog.m_events.assign(1, sources.front());
    dialog.m_fileName = "/exports/unsupported.txt";
    const ExpectMessageBoxes expectBoxes;
    // The root is shared by the suite, so boxes left by earlier tests are dropped to make the
    // counts below those of this test alone.
    s_root->ui.boxes.clear();
    CModalScript script;
    script.Then("258", [&](QDialog& d) {
        auto& tree = *d.findChild<QTreeWidget*>("1070");
        ASSERT_NE(tree.currentItem(), nullptr);
        EXPECT_EQ(TreeItemElement(*tree.currentItem()), sources.front());
        d.accept();
        // The first accept is refused: the dialog is still open and exactly one box has come up.
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(s_root->ui.boxes.size(), 1U);
        EXPECT_TRUE(s_root->ui.boxes[0].text.starts_with("Date&time value ")) << s_root->ui.boxes[0].text;
        // With the start moved back to the first data, the second accept succeeds. The box count
        // checked after DoModal is still 1, so the corrected range brings no further warning.
        d.findChild<CExtDateTimeCtrl*>("1077")->SetTime(Start());
        d.accept();
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(s_root->ui.boxes.size(), 1U);
    EXPECT_EQ(dialog.m_visibleStart, Start());
}

TEST_F(SampleDialogs, AlarmSourcesAreListedByMainSubAndName)
{
    IVdbChannelsList& channels = *(*s_root)->GetChannelsList();
    CChannel* channel = nullptr;
    // Searches for the first channel with more than one event. A channel with a single event
    // leaves the pointer null and the walk goes on; one with two or more sets it, which ends the
    // loop.
    for (ChannelPosition position = channels.GetHeadPosition(); position && !channel;) {
        CChannel* next = channels.GetNext(position);
        channel = next->GetEvents().size() > 1 ? next : nullptr;
    }
    ASSERT_NE(channel, nullptr);
    CDlgAlarmSource dialog;
    dialog.m_channel = channel;
    // Preselects the second line, which is why the channel needs at least two events.
    dialog.m_selected = 1;
    CModalScript script;
    script.Then("230", [&](QDialog& d) {
        auto& list = *d.findChild<QListWidget*>("1020");
        ASSERT_EQ(list.count(), int(channel->GetEvents().size()));
        const CSourceAddress first = channel->GetEvents().front()->GetAddress();
        // Only the start of the line is compared. For main source 3 and sub source 2 it is "(3,2)
        // Alarm #".
        EXPECT_TRUE(list.item(0)->text().startsWith(
            QString("(%1,%2) Alarm #").arg(first.mainSource).arg(first.subSource)))
            << list.item(0)->text().toStdString();
        EXPECT_EQ(list.currentRow(), 1);
        // Choosing another line than the preset one shows that OK writes the new choice back to
        // m_selected.
        list.setCurrentRow(0);
        d.accept();
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.m_selected, 0);
}

TEST(ExportNmeaRules, TheSeparatorAndCommasNeedAColumnBesideTheSentence)
{
    struct Case
    {
        int dateTime, channelColumns, timeOffset, separator;
        bool separatorEnabled, commasEnabled;
    };
    // With all three columns off, both options stay disabled whatever the separator, as the first
    // two rows show. One column is enough to enable the separator. Commas need a column too, but
    // separator 2 rules them out: {1, 0, 0, 0} gives true and true, {0, 1, 0, 2} gives true and
    // false.
    const Case cases[] = {{0, 0, 0, 0, false, false}, {0, 0, 0, 2, false, false}, {1, 0, 0, 0, true, true},
                          {0, 1, 0, 2, true, false},  {0, 0, 1, 1, true, true},   {1, 1, 1, 2, true, false}};
    for (const Case& c : cases) {
        // The rule is a static function of four numbers, so it can be tested without a dialog or a
        // recording.
        const CDlgExportNmea2::Enabling enabling =
            CDlgExportNmea2::OptionsEnabling(c.dateTime, c.channelColumns, c.timeOffset, c.separator);
        EXPECT_EQ(enabling.separator, c.separatorEnabled) << c.dateTime << c.channelColumns << c.timeOffset;
        EXPECT_EQ(enabling.replaceCommas, c.commasEnabled) << c.dateTime << c.channelColumns << c.separator;
    }
}

TEST_F(SampleDialogs, TheEventsExportEnablesItsOptionsByTheIncludeBoxes)
{
    CDlgExportNmea2 dialog(Start(), End(), Start(), End());
    // A separator other than 2, so the comma option is held back only by the missing column and
    // comes on with the first include box.
    dialog.m_separator = 0;
    dialog.show();
    const auto enabled = [&](int id) { return dialog.GetDlgItem(id)->isEnabled(); };
    EXPECT_FALSE(enabled(CDlgExportNmea2::kSeparatorId));
    EXPECT_FALSE(enabled(CDlgExportNmea2::kReplaceCommasId));
    EXPECT_FALSE(enabled(kIdOk));
    EXPECT_FALSE(enabled(CDlgExportNmea2::kClearId));
    // These controls exist in the dialog but are kept hidden, so they are tested for being hidden
    // and not for being disabled.
    for (const int hidden :
         {CDlgExportNmea2::kFilterOnId, CDlgExportNmea2::kFilterTextId, CDlgExportNmea2::kLocaleId}) {
        EXPECT_TRUE(dialog.GetDlgItem(hidden)->isHidden()) << hidden;
    }
    dialog.Item<QCheckBox>(CDlgExportNmea2::kTimeOffsetId)->click();
    EXPECT_TRUE(enabled(CDlgExportNmea2::kSeparatorId));
    EXPECT_TRUE(enabled(CDlgExportNmea2::kReplaceCommasId));
    // Separator 2 turns off the comma option only; the separator box stays enabled because the
    // time offset column is still there.
    dialog.Item<QComboBox>(CDlgExportNmea2::kSeparatorId)->setCurrentIndex(2);
    EXPECT_TRUE(enabled(CDlgExportNmea2::kSeparatorId));
    EXPECT_FALSE(enabled(CDlgExportNmea2::kReplaceCommasId));
}

// A left click, pressed and released at the point.
void Click(QWidget& widget, const QPoint& at)
{
    const QPointF global = widget.mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&widget, &press);
    // In a release event the button is named as the cause but is no longer among the buttons held
    // down, hence the empty set. Both events are sent directly, so their effect is complete when
    // the function returns.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, {}, {});
    QApplication::sendEvent(&widget, &release);
}

TEST_F(SampleDialogs, AClickAnywhereOnASentenceRowTicksIt)
{
    CESrc* sentence = FirstSentenceSource();
    ASSERT_NE(sentence, nullptr);
    CDlgExportNmea2 dialog(Start(), End(), Start(), End());
    dialog.show();
    auto& tree = *dialog.Item<QTreeWidget>(CDlgExportNmea2::kTreeId);
    QTreeWidgetItem* row = nullptr;
    for (QTreeWidgetItemIterator it(&tree); *it && !row; ++it) {
        row = TreeItemElement(**it) == sentence ? *it : nullptr;
    }
    ASSERT_NE(row, nullptr);
    // The row's rectangle is given in viewport coordinates and is of use for a click only when the
    // row is in view, so the tree is scrolled first.
    tree.scrollToItem(row);
    const QRect rect = tree.visualItemRect(row);
    // The point lies 4 pixels inside the right edge at half the row's height, away from the check
    // box at the left. The event goes to the viewport, since that is the widget of an item view
    // that receives the mouse.
    Click(*tree.viewport(), QPoint(rect.right() - 4, rect.center().y()));
    EXPECT_EQ(row->checkState(0), Qt::Checked);
    EXPECT_TRUE(dialog.GetDlgItem(kIdOk)->isEnabled());
    // The same point is clicked again: the row has not moved, and the second click takes the tick
    // away and disables OK with it.
    Click(*tree.viewport(), QPoint(rect.right() - 4, rect.center().y()));
    EXPECT_EQ(row->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(dialog.GetDlgItem(kIdOk)->isEnabled());
}

} // namespace
