/*
 * Drives the Find dialog of playback against a fake loader and a fake user interface, then checks
 * how the program creates such dialogs. The fixture shows the dialog over a prepared root; tests
 * pick a source, choose a relation, type bounds and call accept. That fills the dialog's condition
 * and passes the search to the loader, whose recorded operations and the user interface's recorded
 * calls are then compared. The same condition is also run against hand-made events, so its meaning
 * is tested without a recording.
 */
#include "dialogs/app_dialogs.h"
#include "dialogs/playback/dlg_find.h"
#include "dialogs/playback_dialog_root.h"
#include "events/event.h"
#include "support/expect_message_boxes.h"
#include "support/fake_event_loader.h"
#include "support/fake_user_interface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The members are destroyed in reverse order, so the dialog goes before the root and the fakes it
// was run with.
class FindDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        root.eventLoader = &loader;
        root.userInterface = &boxes;
        // The dialog must be shown before the tests ask which controls are visible: in Qt a child
        // of a hidden window reports itself as not visible.
        dialog.show();
        tree = dialog.Item<QTreeWidget>(CDlgFind::kTreeId);
    }
    void Select(const CESrc* source) { tree->setCurrentItem(FindSourceItem(*tree, source)); }
    void Choose(int listId, int index)
    {
        auto* list = dialog.Item<QComboBox>(listId);
        list->setCurrentIndex(index);
        // Qt sends activated for a user's choice, not for setCurrentIndex, so the signal is sent
        // by hand to have the dialog react as to a click.
        emit list->activated(index);
    }
    void Type(int id, const char* text) { dialog.Item<QLineEdit>(id)->setText(text); }
    // The condition controls shown, by identifier.
    std::vector<int> Shown()
    {
        std::vector<int> shown;
        // The result follows the order of this list, not the layout, and the expected vectors must
        // be written in the same order.
        for (const int id : {CDlgFind::kRealListId, CDlgFind::kRealAId, CDlgFind::kRealBId,
                             CDlgFind::kIntegerListId, CDlgFind::kIntegerAId, CDlgFind::kIntegerBId,
                             CDlgFind::kLogicListId, CDlgFind::kALabelId, CDlgFind::kBLabelId}) {
            if (dialog.GetDlgItem(id)->isVisible()) {
                shown.push_back(id);
            }
        }
        return shown;
    }
    // Puts the value into a new event in the form the source's value kind calls for, and asks
    // whether the dialog's condition stops there. A source must have been selected first, because
    // it is dereferenced.
    bool Matches(double value)
    {
        CEvent event("");
        const int kind = root.types.types.GetRecordIntB(dialog.m_condition.source->GetEventType());
        if (kind == 2) {
            event.SetValueDouble(value);
        } else if (kind == 1) {
            // Going through the signed type keeps negative values defined: -3 becomes 4294967293,
            // the bit pattern of the 32-bit integer -3, whereas converting a negative double
            // straight to unsigned is undefined.
            event.SetValuePointer(std::uint32_t(std::int32_t(value)));
        } else {
            event.SetValueUChar(std::uint8_t(value));
        }
        return MatchFindCondition(dialog.m_condition, event, kind);
    }

    PlaybackDialogRoot root;
    FakeEventLoader loader;
    FakeUserInterface boxes;
    CDlgFind dialog;
    QTreeWidget* tree = nullptr;
};

TEST_F(FindDialog, ControlsFollowTheValueKindOfTheChosenSource)
{
    EXPECT_EQ(dialog.windowTitle(), "Find");
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(dialog.GetDlgItem(kIdOk)->isEnabled());
    // The text source has no item in the tree, so it cannot be chosen for a search.
    EXPECT_EQ(FindSourceItem(*tree, root.text), nullptr);
    EXPECT_EQ(FindSourceItem(*tree, root.heading) != nullptr, true);
    EXPECT_TRUE(dialog.Item<QRadioButton>(CDlgFind::kForwardId)->isChecked());

    Select(root.counter);
    EXPECT_EQ(Shown(),
              (std::vector<int>{CDlgFind::kIntegerListId, CDlgFind::kIntegerAId, CDlgFind::kALabelId}));
    // Relation 5 compares with two bounds, so the second field and its label appear beside the
    // first.
    Choose(CDlgFind::kIntegerListId, 5);
    EXPECT_EQ(Shown(), (std::vector<int>{CDlgFind::kIntegerListId, CDlgFind::kIntegerAId,
                                         CDlgFind::kIntegerBId, CDlgFind::kALabelId, CDlgFind::kBLabelId}));
    Select(root.heading);
    EXPECT_EQ(Shown(), (std::vector<int>{CDlgFind::kRealListId, CDlgFind::kRealAId, CDlgFind::kALabelId}));
    Select(root.alarm);
    EXPECT_EQ(Shown(), std::vector<int>{CDlgFind::kLogicListId});
    EXPECT_TRUE(dialog.GetDlgItem(kIdOk)->isEnabled());

    // A main source hides the conditions and disables Search but keeps the source.
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(dialog.GetDlgItem(kIdOk)->isEnabled());
    EXPECT_EQ(dialog.m_condition.source, root.alarm);
}

TEST_F(FindDialog, TheConditionsAsRecordsWithBothOrdersOfTheBounds)
{
    struct Case
    {
        const CESrc* source;
        int relation;
        const char* a;
        const char* b;
        std::vector<double> matching;
        std::vector<double> failing;
    };
    // Relation 5 matches outside the bounds and relation 6 strictly between them. With 10 and 20,
    // relation 5 accepts 9 and 21 but refuses 10, 15 and 20; with 1.5 and 2.5, relation 6 accepts
    // 2 and refuses both bounds. The rows with swapped bounds expect the same results.
    const Case cases[] = {
        {root.heading, 0, "10.5", "0", {10.5}, {10, 11}},
        {root.heading, 2, "10", "0", {10.5, 200}, {10, -1}},
        {root.counter, 3, "7", "0", {7, -3}, {8}},
        {root.counter, 5, "10", "20", {9, 21}, {10, 15, 20}},
        {root.counter, 5, "20", "10", {9, 21}, {10, 15, 20}},
        {root.heading, 6, "1.5", "2.5", {2, 1.6}, {1.5, 2.5, 3}},
        {root.heading, 6, "2.5", "1.5", {2, 1.6}, {1.5, 2.5, 3}},
    };
    for (const Case& c : cases) {
        Select(c.source);
        const bool real = c.source == root.heading;
        Choose(real ? CDlgFind::kRealListId : CDlgFind::kIntegerListId, c.relation);
        Type(real ? CDlgFind::kRealAId : CDlgFind::kIntegerAId, c.a);
        Type(real ? CDlgFind::kRealBId : CDlgFind::kIntegerBId, c.b);
        dialog.accept();
        const CFindCondition& condition = dialog.m_condition;
        EXPECT_EQ(condition.source, c.source);
        EXPECT_EQ(real ? condition.realRelation : condition.intRelation, c.relation);
        // The bounds are stored as typed: for "20" and "10" intA is 20 and intB is 10. Reversed
        // bounds are therefore sorted out when matching, not by accept.
        EXPECT_EQ(real ? condition.realA : condition.intA, std::stod(c.a));
        EXPECT_EQ(real ? condition.realB : condition.intB, std::stod(c.b));
        for (const double v : c.matching) {
            EXPECT_TRUE(Matches(v)) << c.relation << " " << c.a << " " << c.b << " " << v;
        }
        for (const double v : c.failing) {
            EXPECT_FALSE(Matches(v)) << c.relation << " " << c.a << " " << c.b << " " << v;
        }
    }
    // Each accept leaves exactly one operation in the loader.
    EXPECT_EQ(loader.Operations().size(), std::size(cases));
    EXPECT_TRUE(dialog.isVisible()); // Search keeps it open
}

TEST_F(FindDialog, ASwitchSearchStopsAtEachChangeOfTheLogicValue)
{
    Select(root.alarm);
    Choose(CDlgFind::kLogicListId, 2);
    dialog.accept();
    EXPECT_EQ(dialog.m_condition.logicRelation, 2);
    std::vector<bool> stops;
    // The events are new for each value, so the previous value is remembered outside them. The
    // first 0 has nothing to differ from and gives no stop; the third value, 1, differs from the 0
    // before it and does.
    for (const double value : {0, 0, 1, 1, 1, 0, 1}) {
        stops.push_back(Matches(value));
    }
    EXPECT_EQ(stops, (std::vector<bool>{false, false, true, false, false, true, true}));
}

TEST_F(FindDialog, SearchGoesToTheLoaderBackwardAndCloseOnlyHides)
{
    Select(root.counter);
    dialog.Item<QRadioButton>(CDlgFind::kBackwardId)->setChecked(true);
    loader.time = CTimeValue(2021, 6, 1, 12, 1, 30, 0);
    loader.findResult = 1;
    dialog.accept();
    EXPECT_EQ(loader.Operations(),
              std::vector<std::string>{"Find(" + std::to_string(root.types.count) + ",1)"});
    // A successful search ends with an empty status text, after the wait state is switched off.
    EXPECT_EQ(boxes.calls, (std::vector<std::string>{"wait:on", "wait:off", "status:"}));
    // One that finds nothing says so, with the way and the time it searched from.
    boxes.calls.clear();
    loader.findResult = 0;
    dialog.accept();
    EXPECT_EQ(boxes.calls,
              (std::vector<std::string>{
                  "wait:on", "wait:off",
                  "status:No event meets the condition, searching backward from 2021.06.01 - 12:01:30."}));
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
    // Closing keeps the direction, and showing the dialog again finds the source still chosen.
    EXPECT_EQ(dialog.m_direction, 1);
    dialog.show();
    EXPECT_EQ(dialog.m_condition.source, root.counter);
}

TEST_F(FindDialog, ABoundThatIsNoNumberWarnsAndSearchesNothing)
{
    const ExpectMessageBoxes expected;
    struct Case
    {
        const CESrc* source;
        int field;
        const char* typed;
        const char* warning;
    };
    // The second bound is checked even while the initial relation hides it. "7.5" is a number but
    // no integer, and 99999999999 exceeds the 32-bit maximum of 2147483647.
    const Case cases[] = {
        {root.heading, CDlgFind::kRealAId, "12,5", "Please enter a number."},
        {root.heading, CDlgFind::kRealBId, "inf", "Please enter a number."},
        {root.counter, CDlgFind::kIntegerAId, "7.5", "Please enter an integer."},
        {root.counter, CDlgFind::kIntegerBId, "99999999999", "Please enter an integer."},
    };
    for (const Case& c : cases) {
        boxes.boxes.clear();
        Select(c.source);
        Type(c.field, c.typed);
        dialog.accept();
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.typed;
        EXPECT_EQ(boxes.boxes[0].text, c.warning);
        // A bad text left in one field could raise the same warning in the next case and hide a
        // missing check of the other field.
        Type(c.field, "0");
    }
    EXPECT_TRUE(loader.Operations().empty());
}

TEST_F(FindDialog, ReversingKeepsTheSourceSelected)
{
    Select(root.heading);
    // A click also sends the clicked signal, which setChecked would not.
    dialog.Item<QCheckBox>(CDlgFind::kReverseId)->click();
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(ItemSource(*tree->currentItem()), root.heading);
    EXPECT_EQ(FindSourceItem(*tree, root.text), nullptr);
}

TEST(FindDialogMaking, TheProgramMakesOneHiddenPerCall)
{
    CAppDialogs dialogs;
    QWidget owner;
    // The dialog has both a parent and a unique_ptr. Declared after the owner, it is deleted first
    // and leaves the owner's children, so it is not deleted twice.
    std::unique_ptr<QWidget> find = dialogs.CreateFind(&owner);
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->objectName(), "225");
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(find->parentWidget(), &owner);
    EXPECT_NE(dialogs.CreateFind(&owner), find);
}

TEST(FindDialogMaking, EveryPlaybackSetUpDialogIsAvailable)
{
    CAppDialogs dialogs;
    for (const int dialog : {191, 192, 193, 197, 198, 225, 228}) {
        EXPECT_TRUE(dialogs.IsAvailable(dialog)) << dialog;
    }
}

} // namespace
