/*
 * Tests the playback set-up dialogs on their own, without the main frame or its commands. A test
 * gives a dialog its starting values through the constructor or its public members, shows it,
 * works its controls, calls accept and reads the result and the members back. The time dialogs
 * share one fixed range of data, so their message texts can be written out in full. The step and
 * graph dialogs take the sources in their trees from a PlaybackDialogRoot, which the fixtures
 * build before the dialog.
 */
#include "dialogs/checked_source_tree.h"
#include "dialogs/playback/dlg_fast_mode_factor.h"
#include "dialogs/playback/dlg_static_mode_start.h"
#include "dialogs/playback/dlg_step_mode_start.h"
#include "dialogs/playback/dlg_time_pos.h"
#include "dialogs/playback/dlg_time_range.h"
#include "dialogs/playback_dialog_root.h"
#include "platform/user_interface.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

using Sources = std::vector<const CESrc*>;

// The data range is 180 seconds long, so At(180) is its last accepted moment and At(181) lies one
// second outside it.
const CTimeValue kStart(2021, 6, 1, 12, 0, 0, 0);
const CTimeValue kEnd(2021, 6, 1, 12, 3, 0, 0);

CTimeValue At(int seconds)
{
    // Widened before the multiplication, so the product is computed in 64 bits.
    return kStart + CTimeValue::FromMilliseconds(std::int64_t(seconds) * 1000);
}

// Works for the line edits and the date-time control alike; as std::string a failed comparison
// prints readable text.
template <class T> std::string Text(const T* widget)
{
    return widget->text().toStdString();
}

TEST(FastModeFactor, PositionsAndTextsOfTheSpeedTable)
{
    struct Case
    {
        double factor;
        int position;
        const char* text;
    };
    // Factors outside the table still get a position: 3 lies between 2 and 5 and gets position 5,
    // whose text is 2. Anything below 1/20, zero included, lands on position 0, and 1000 lands on
    // the last one, 100.
    const Case cases[] = {{1, 4, "1"},       {0.05, 0, "1/20"}, {100, 10, "100"}, {3, 5, "2"},
                          {0.01, 0, "1/20"}, {0, 0, "1/20"},    {0.5, 3, "1/2"},  {1000, 10, "100"}};
    for (const Case& c : cases) {
        const int position = CDlgFastModeFactor::PositionOf(c.factor);
        EXPECT_EQ(position, c.position) << c.factor;
        EXPECT_EQ(CDlgFastModeFactor::FactorText(CDlgFastModeFactor::FactorAt(position)), c.text) << c.factor;
    }
    const char* const texts[] = {"1/20", "1/10", "1/5", "1/2", "1", "2", "5", "10", "20", "50", "100"};
    // The position indexes texts, so kLastPosition must stay at 10 while there are eleven texts; a
    // new speed needs its entry here. The round trip through PositionOf shows that a factor taken
    // from the table finds its own position again.
    for (int position = 0; position <= CDlgFastModeFactor::kLastPosition; ++position) {
        EXPECT_EQ(CDlgFastModeFactor::FactorText(CDlgFastModeFactor::FactorAt(position)), texts[position]);
        EXPECT_EQ(CDlgFastModeFactor::PositionOf(CDlgFastModeFactor::FactorAt(position)), position);
    }
}

TEST(FastModeFactor, TheSliderSetsTheFactorAndItsText)
{
    CDlgFastModeFactor dialog;
    // Not a speed of the table. Opening the dialog already replaces it with 2, as the check of
    // m_factor before the slider moves shows.
    dialog.m_factor = 3;
    dialog.show();
    auto* slider = dialog.Item<QSlider>(CDlgFastModeFactor::kSliderId);
    auto* text = dialog.Item<QLineEdit>(CDlgFastModeFactor::kTextId);
    EXPECT_EQ(dialog.windowTitle(), "Fast/Slow mode");
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(slider->maximum(), 10);
    EXPECT_EQ(Text(text), "2");
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(dialog.m_factor, 2);
    // Position 6 is the factor 5. The text must follow the slider at once, while the members are
    // read after accept.
    slider->setValue(6);
    EXPECT_EQ(Text(text), "5");
    dialog.accept();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_factor, 5);
    EXPECT_EQ(dialog.m_position, 6);
}

TEST(TimeDialogs, APositionOutsideTheDataWarnsOnceAndKeepsTheDialogOpen)
{
    FakeUserInterface boxes;
    const ExpectMessageBoxes expected;
    CDlgTimePos dialog(kStart, kEnd, At(30));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Set current playback time");
    auto* position = dialog.Item<CExtDateTimeCtrl>(CDlgTimePos::kPositionId);
    EXPECT_FALSE(dialog.Item<CExtDateTimeCtrl>(CDlgTimePos::kStartId)->isEnabled());
    EXPECT_FALSE(dialog.Item<CExtDateTimeCtrl>(CDlgTimePos::kEndId)->isEnabled());
    EXPECT_EQ(Text(position), "2021.06.01 - 12:00:30");

    // One second past the end of the data, the nearest whole second that must be refused.
    position->SetTime(At(181));
    dialog.accept();
    // An ASSERT, since the next check indexes the first box.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "Date&time value 2021.06.01 - 12:03:01 is invalid.\nPlease type date&time from "
              "2021.06.01 - 12:00:00 to 2021.06.01 - 12:03:00");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.m_position, At(181)); // read, refused

    // The end of the data itself is accepted. The count of boxes, still one at the end, shows that
    // this accept gave no warning.
    position->SetTime(At(180));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_position, At(180));
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST(TimeDialogs, TheSetTimeDialogShowsTheRulersStartAsTheFirstRecordsTime)
{
    FakeUserInterface boxes;
    const ExpectMessageBoxes expected;
    // The ruler's data range and cursor open 1 ms before the first record.
    const CTimeValue rulerStart = kStart - CTimeValue::FromMilliseconds(std::int64_t(1));
    // The start handed over is 11:59:59.999, which cut to whole seconds would read 11:59:59. The
    // start and the position must both read 12:00:00 instead, the second of the first record.
    CDlgTimePos dialog(rulerStart, kEnd, rulerStart);
    dialog.show();
    EXPECT_EQ(Text(dialog.Item<CExtDateTimeCtrl>(CDlgTimePos::kStartId)), "2021.06.01 - 12:00:00");
    auto* position = dialog.Item<CExtDateTimeCtrl>(CDlgTimePos::kPositionId);
    EXPECT_EQ(Text(position), "2021.06.01 - 12:00:00");

    // A full second before the first record is outside, and the message must name the same
    // 12:00:00 that the start field shows, not the ruler's earlier millisecond.
    position->SetTime(kStart - CTimeValue::FromMilliseconds(std::int64_t(1000)));
    dialog.accept();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "Date&time value 2021.06.01 - 11:59:59 is invalid.\nPlease type date&time from "
              "2021.06.01 - 12:00:00 to 2021.06.01 - 12:03:00");
    // The first record's own time is accepted and returned exactly, without the ruler's
    // millisecond taken off.
    position->SetTime(kStart);
    dialog.accept();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_position, kStart);
}

// A visible interval that ends before it starts, or where it starts, shows nothing: refused, naming
// both times, and the dialog stays with what was typed; one within the data in order is taken.
TEST(TimeDialogs, AVisibleIntervalMustEndAfterItStartsWithinTheData)
{
    FakeUserInterface boxes;
    const ExpectMessageBoxes expected;
    CDlgTimeRange dialog(kStart, kEnd, At(10), At(20));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Set visible time interval");
    auto* min = dialog.Item<CExtDateTimeCtrl>(CDlgTimeRange::kMinId);
    auto* max = dialog.Item<CExtDateTimeCtrl>(CDlgTimeRange::kMaxId);
    // 120 against 60 is the reversed interval and 60 against 60 the empty one. Each pass must add
    // one box, which the count of two after the loop confirms.
    for (const int minSeconds : {120, 60}) {
        min->SetTime(At(minSeconds));
        max->SetTime(At(60));
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << minSeconds;
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes.back().text, "The time range from " + Text(min) + " to " + Text(max) +
                                               " is empty.\nPlease type a start before its end.");
        EXPECT_EQ(min->Model().GetTime(), At(minSeconds));
    }
    EXPECT_EQ(boxes.boxes.size(), 2u);
    // The end still stands at 60 seconds from the loop, so moving the start alone to 30 makes the
    // interval valid.
    min->SetTime(At(30));
    dialog.accept();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_visibleStart, At(30));
    EXPECT_EQ(dialog.m_visibleEnd, At(60));
}

TEST(StepMode, TheSecondsListSelectsTheFirstEntryBeginningWithTheSeconds)
{
    EXPECT_EQ(CDlgStepModeStart::SecondsItemOf(20), 6);
    // The entry 20 at place 6 also begins with 2, but place 1 comes first. In the same way 1 finds
    // place 0 before the entry 10 at place 4.
    EXPECT_EQ(CDlgStepModeStart::SecondsItemOf(2), 1);
    EXPECT_EQ(CDlgStepModeStart::SecondsItemOf(1), 0);
    // No entry begins with 4, and the entry 10 is too short to begin with 100. Both give -1, which
    // a combo box takes as no selection.
    EXPECT_EQ(CDlgStepModeStart::SecondsItemOf(4), -1);
    EXPECT_EQ(CDlgStepModeStart::SecondsItemOf(100), -1);
}

// The dialog is not handed the root, yet its tree lists the root's sources. The root therefore has
// to stay declared first, so that it is built before the dialog and destroyed after it. Tests set
// the members before show, which carries them into the controls.
class StepModeDialog : public testing::Test
{
protected:
    QComboBox* Seconds() { return dialog.Item<QComboBox>(CDlgStepModeStart::kSecondsId); }
    QTreeWidget* Tree() { return dialog.Item<QTreeWidget>(CDlgStepModeStart::kTreeId); }
    QCheckBox* Reverse() { return dialog.Item<QCheckBox>(CDlgStepModeStart::kReverseId); }

    PlaybackDialogRoot root;
    CDlgStepModeStart dialog;
};

TEST_F(StepModeDialog, SecondsNoEntryBeginsWithAreKept)
{
    // Mode 0 steps by seconds, so the list of seconds is enabled and the tree and the reverse box
    // are not; mode 1 steps by a source and turns list and tree round.
    dialog.m_mode = 0;
    dialog.m_stepSeconds = 4;
    dialog.show();
    EXPECT_EQ(Seconds()->currentIndex(), -1);
    EXPECT_TRUE(Seconds()->isEnabled());
    EXPECT_FALSE(Tree()->isEnabled());
    EXPECT_FALSE(Reverse()->isEnabled());
    EXPECT_FALSE(dialog.Item<QPushButton>(CDlgStepModeStart::kHelpId)->isVisible());
    dialog.accept();
    EXPECT_EQ(dialog.result(), IDOK);
    // With no entry selected, accept leaves the number as it was instead of taking one from the
    // list.
    EXPECT_EQ(dialog.m_stepSeconds, 4);

    CDlgStepModeStart again;
    again.m_mode = 0;
    again.m_stepSeconds = 20;
    again.show();
    auto* seconds = again.Item<QComboBox>(CDlgStepModeStart::kSecondsId);
    EXPECT_EQ(seconds->currentText(), "20");
    // Place 4 holds 10, and a selected entry does replace the number at accept.
    seconds->setCurrentIndex(4);
    again.accept();
    EXPECT_EQ(again.m_stepSeconds, 10);
}

TEST_F(StepModeDialog, AnAudioSourceIsNeitherPreselectedNorSelectable)
{
    dialog.m_mode = 1;
    // An audio source given as the initial one is dropped when the dialog opens, leaving no
    // current item.
    dialog.SetInitialSource(root.audio);
    dialog.show();
    EXPECT_EQ(dialog.GetSelectedSource(), nullptr);
    EXPECT_EQ(Tree()->currentItem(), nullptr);
    EXPECT_FALSE(Seconds()->isEnabled());
    EXPECT_TRUE(Tree()->isEnabled());

    // The counter is chosen first so that a refused choice has something to return to: after the
    // audio source and after a main source the current item must be the counter again.
    Tree()->setCurrentItem(FindSourceItem(*Tree(), root.counter));
    Tree()->setCurrentItem(FindSourceItem(*Tree(), root.audio));
    EXPECT_EQ(ItemSource(*Tree()->currentItem()), root.counter);
    Tree()->setCurrentItem(Tree()->topLevelItem(0)); // a main source
    EXPECT_EQ(ItemSource(*Tree()->currentItem()), root.counter);
    dialog.accept();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.GetSelectedSource(), root.counter);
}

TEST_F(StepModeDialog, SourceModeWithoutASelectionEndsAsCancel)
{
    dialog.m_mode = 0;
    dialog.show();
    // The click changes m_mode at once, before any accept, and swaps which of the two controls is
    // enabled.
    dialog.Item<QRadioButton>(CDlgStepModeStart::kSourceBasedId)->click();
    EXPECT_EQ(dialog.m_mode, 1);
    EXPECT_TRUE(Tree()->isEnabled());
    EXPECT_FALSE(Seconds()->isEnabled());
    // Source mode needs a source, so accept without one ends with the result of a cancel.
    dialog.accept();
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

TEST_F(StepModeDialog, ReversingNarrowsTheTreeToGenericSourcesAndKeepsTheChoice)
{
    dialog.m_mode = 1;
    dialog.SetInitialSource(root.generic);
    dialog.show();
    const Sources every = TreeSources(*Tree());
    EXPECT_EQ(every.size(), 6u);
    EXPECT_EQ(ItemSource(*Tree()->currentItem()), root.generic);

    // Of the six sources just the generic one is left, and since it was the current item it has to
    // stay selected while the tree changes.
    Reverse()->click();
    EXPECT_EQ(dialog.m_reverse, 1);
    EXPECT_EQ(TreeSources(*Tree()), Sources{root.generic});
    EXPECT_EQ(ItemSource(*Tree()->currentItem()), root.generic);
    Reverse()->click();
    // Clearing the box does not bring the other five sources back.
    EXPECT_EQ(TreeSources(*Tree()), Sources{root.generic});
    dialog.accept();
    EXPECT_EQ(dialog.GetSelectedSource(), root.generic);
}

// Gives the graph dialog the whole data range and a visible part from 10 to 20 seconds. The root
// is declared first so that it outlives the dialog, whose tree lists its sources.
class StaticModeDialog : public testing::Test
{
protected:
    CCheckedSourceTree* Tree() { return dialog.Item<CCheckedSourceTree>(CDlgStaticModeStart::kTreeId); }
    QCheckBox* Reverse() { return dialog.Item<QCheckBox>(CDlgStaticModeStart::kReverseId); }
    bool Enabled(int id) { return dialog.GetDlgItem(id)->isEnabled(); }
    // Flips the tick, so a second call for the same source clears it. The ASSERT leaves just this
    // helper, not the test that called it.
    void Tick(const CESrc* source)
    {
        QTreeWidgetItem* item = FindSourceItem(*Tree(), source);
        ASSERT_NE(item, nullptr);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    // The source must be in the tree as it stands, because FindSourceItem gives null for one that
    // is not listed, such as the text source in the reversed tree.
    Qt::CheckState TickOf(const CESrc* source) { return FindSourceItem(*Tree(), source)->checkState(0); }

    PlaybackDialogRoot root;
    CDlgStaticModeStart dialog{kStart, kEnd, At(10), At(20)};
};

TEST_F(StaticModeDialog, OpensReversedWithValueSourcesAndTicksSurviveTheToggle)
{
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Graph window setup");
    EXPECT_TRUE(Reverse()->isChecked());
    EXPECT_TRUE(Tree()->Model().IsReversed());
    EXPECT_FALSE(Enabled(kIdOk));
    EXPECT_FALSE(Enabled(CDlgStaticModeStart::kClearId));
    EXPECT_EQ(FindSourceItem(*Tree(), root.text), nullptr);

    Reverse()->click();
    EXPECT_FALSE(Tree()->Model().IsReversed());
    // The alarm is ticked in the normal tree and the heading in the reversed one, so both
    // directions of the toggle have a tick to carry over.
    Tick(root.alarm);
    EXPECT_TRUE(Enabled(kIdOk));
    EXPECT_TRUE(Enabled(CDlgStaticModeStart::kClearId));
    Reverse()->click();
    EXPECT_EQ(TickOf(root.alarm), Qt::Checked);
    Tick(root.heading);
    Reverse()->click();
    EXPECT_EQ(TickOf(root.alarm), Qt::Checked);
    EXPECT_EQ(TickOf(root.heading), Qt::Checked);

    // Only the end of the visible range is changed here; accept must hand it back in m_visibleEnd.
    dialog.Item<CExtDateTimeCtrl>(CDlgStaticModeStart::kRangeEndId)->SetTime(At(90));
    dialog.accept();
    EXPECT_EQ(dialog.result(), IDOK);
    EXPECT_EQ(dialog.m_events, (std::vector<CESrc*>{root.alarm, root.heading})); // tree order
    EXPECT_EQ(dialog.m_visibleEnd, At(90));
}

TEST_F(StaticModeDialog, ClearingDisablesOkAndClear)
{
    // Sources already in m_events when the dialog opens come up ticked, which is why OK is enabled
    // without a click.
    dialog.m_events = {root.counter};
    dialog.show();
    EXPECT_EQ(TickOf(root.counter), Qt::Checked);
    EXPECT_TRUE(Enabled(kIdOk));
    dialog.Item<QPushButton>(CDlgStaticModeStart::kClearId)->click();
    EXPECT_EQ(TickOf(root.counter), Qt::Unchecked);
    EXPECT_FALSE(Enabled(kIdOk));
    EXPECT_FALSE(Enabled(CDlgStaticModeStart::kClearId));
    // With nothing ticked, accept ends as a cancel even when it is called past the disabled
    // button.
    dialog.accept();
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

} // namespace
