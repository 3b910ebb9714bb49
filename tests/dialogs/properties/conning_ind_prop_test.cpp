/*
 * Checks the dialogs that edit a conning indicator's properties, from the plain selection lists up
 * to the dialogs with their buttons. The first two tests drive the event type and index name
 * selections directly, by row number and returned row. The later ones build indicators in a
 * ConningKindWorld, open CConningIndProp on them, find its widgets by numeric object name and
 * compare the fields or the indicator afterwards. The order of steps matters there: a modal script
 * has to be set up before the click that opens the selector, and the indicator is read after
 * Apply, OK or Cancel.
 */
#include "dialogs/properties/conning_ind_prop.h"

#include "channels/channel.h"
#include "conning/ui/conning_indicators.h"
#include "dialogs/modal_script.h"
#include "dialogs/properties/event_index_selection.h"
#include "dialogs/properties/event_type_dlg.h"
#include "dialogs/properties/event_type_selection.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"
#include "support/ui/conning_kind_world.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Flattens each event to "type|index text", so one vector comparison covers order, type and index
// text together. An event without index text ends in the bar, as in "HDT_TH|".
std::vector<std::string> TypeNames(const IndEventList& list, const IEventTypes& types)
{
    std::vector<std::string> names;
    for (const IndEvent& event : list) {
        names.push_back(types.GetName(event.GetEventType()) + std::string("|") + event.GetIndexText());
    }
    return names;
}

// The event-type selector's list: each type chosen once, moved within its ends, and on OK written back
// without the types the registry no longer knows.
TEST(EventTypeSelection, ChoosesEachTypeOnceAndDropsUnknownTypes)
{
    ConningKindWorld world;
    CEventTypeSelection selection(world.root.eventTypes);
    EXPECT_EQ(selection.GetTabCount(), 8);
    std::vector<std::string> tabs;
    for (int tab = 0; tab < selection.GetTabCount(); ++tab) {
        tabs.push_back(selection.GetTabText(tab));
    }
    EXPECT_EQ(tabs, (std::vector<std::string>{"UND", "INT", "DBL", "LOG", "CHR", "STR", "TIM", "All"}));
    EXPECT_EQ(selection.TypesOfTab(2), std::vector<int>{world.Type("HDT_TH")});
    // The expected size is taken from the registry, one below its count, so registering another
    // type in the world does not break this line.
    EXPECT_EQ(selection.TypesOfTab(7).size(), std::size_t(world.root.eventTypes.GetCount() - 1));

    IndEventList list;
    // The blank after the comma is deliberate input: the stored text at the end of the test is
    // "GYRO1,GYRO2".
    list.Add(world.Type("HDT_TH"), "GYRO1, GYRO2");
    list.Add(world.Type("RPM_I"), "");
    selection.Load(list);
    // Add returns the new row, or -1 for a type already chosen. The rows are now HDT_TH, RPM_I,
    // ALR_L, GONE_X, and GONE_X is accepted here although the registry does not know it.
    EXPECT_EQ(selection.Add("HDT_TH"), -1);
    EXPECT_EQ(selection.Add("ALR_L"), 2);
    EXPECT_EQ(selection.Add("GONE_X"), 3);
    EXPECT_EQ(selection.MoveUp(0), 0);
    EXPECT_EQ(selection.MoveDown(3), 3);
    // ALR_L moves from row 2 to row 1 and pushes RPM_I down to row 2. The next two calls depend on
    // this: the index text goes to ALR_L and Remove(2) takes out RPM_I. GONE_X is still in the
    // list until Store leaves it out.
    EXPECT_EQ(selection.MoveUp(2), 1);
    selection.SetIndexText(1, "ALARM");
    selection.Remove(2);
    IndEventList stored;
    selection.Store(stored);
    EXPECT_EQ(TypeNames(stored, world.root.eventTypes),
              (std::vector<std::string>{"HDT_TH|GYRO1,GYRO2", "ALR_L|ALARM"}));
}

// Index names: blanks and empty names are dropped on opening, a name may be chosen twice, a moved
// duplicate selects the first equal row, and the text goes back joined without blanks.
TEST(EventIndexSelection, KeepsDuplicateNamesAndWritesThemWithoutBlanks)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> names;
        // The row selected on opening, -1 when there are no names. It does not follow from the
        // count alone: two names give row 1 for "A", "B" but row 0 for "AB", "A".
        int initial;
    };
    for (const Case& c :
         {Case{" A , ,B ,,", {"A", "B"}, 1}, Case{"", {}, -1}, Case{"AB,A", {"AB", "A"}, 0}}) {
        const CEventIndexSelection selection(c.text);
        EXPECT_EQ(selection.Names(), c.names) << c.text;
        EXPECT_EQ(selection.InitialSelection(), c.initial) << c.text;
    }
    CEventIndexSelection selection(" A , ,B ,,");
    // The name is appended as row 2, yet the result is 0, the first row with an equal name.
    EXPECT_EQ(selection.Add("A"), 0);
    EXPECT_EQ(selection.Names(), (std::vector<std::string>{"A", "B", "A"}));
    // The duplicate moves from row 2 to row 1, and again the first equal row, 0, is returned
    // instead of the row it moved to.
    EXPECT_EQ(selection.MoveUp(2), 0);
    EXPECT_EQ(selection.Names(), (std::vector<std::string>{"A", "A", "B"}));
    EXPECT_EQ(selection.MoveUp(0), 0);
    EXPECT_EQ(selection.Add("C D"), 3);
    EXPECT_EQ(selection.GetText(), "A,A,B,CD");
    // Removal goes by row, so one "A" of the two stays.
    selection.Remove(0);
    EXPECT_EQ(selection.GetText(), "A,B,CD");
}

// The indicator dialog over a display of the program's kinds and a channel without a display.
class ConningIndPropTest : public testing::Test
{
protected:
    // Widgets carry their numeric id as object name. The id must belong to a line edit of this
    // dialog, since the found pointer is dereferenced at once.
    QLineEdit& Edit(QDialog& dialog, int id) { return *dialog.findChild<QLineEdit*>(QString::number(id)); }
    bool Enabled(QDialog& dialog, int id)
    {
        // Looked up as a plain QWidget so that the same helper serves line edits and the button.
        return dialog.findChild<QWidget*>(QString::number(id))->isEnabled();
    }

    ConningKindWorld world;
    CChannel channel;
};

TEST_F(ConningIndPropTest, ScaleFieldsOnlyForABarEventTypesNotForAGroup)
{
    auto* digital =
        world.Add<CConningIndicators>("Heading", {0, 0, 40, 20}, DIGITAL_PROPERTIES{}, {"HDT_TH", "RPM_I"});
    // Four different values, so that two fields mixed up in the dialog would show.
    BAR_PROPERTIES scale;
    scale.scaleRangeMax = 360;
    scale.scaleRangeMin = -20;
    scale.scaleCenter = 10;
    scale.scaleSteps = 12;
    auto* bar = world.Add<CConningIndicators>("Speed", {50, 0, 20, 60}, scale, {"RPM_I"});
    world.display.AddGroup("Engines", 0);
    // The group was added last, so it stands at the back of the display's list.
    CConningIndicators* group = world.display.Indicators().back().get();
    ASSERT_TRUE(digital && bar && group);
    // The order must match the scale texts in the cases below, because both are read with the same
    // index.
    const int fields[] = {CConningIndProp::kScaleMaximumId, CConningIndProp::kScaleMinimumId,
                          CConningIndProp::kScaleCenterId, CConningIndProp::kScaleStepsId};
    struct Case
    {
        CConningIndicators* indicator;
        const char* title;
        const char* types;
        bool typed;
        std::vector<QString> scale;
    };
    for (const Case& c : {Case{digital, "DIGITAL INDICATOR", "HDT_TH, RPM_I", true, {"", "", "", ""}},
                          Case{bar, "", "RPM_I", true, {"360", "-20", "10", "12"}},
                          Case{group, "GROUP INDICATOR", "", false, {"", "", "", ""}}}) {
        CConningIndProp dialog(c.indicator, &channel);
        dialog.show();
        EXPECT_EQ(Edit(dialog, CConningIndProp::kNameId).text().toStdString(), c.indicator->GetName());
        // An empty title means the case does not check it, as for the bar.
        if (*c.title) {
            EXPECT_EQ(dialog.windowTitle().toStdString(), c.title);
        }
        EXPECT_EQ(Edit(dialog, CConningIndProp::kEventTypesId).text().toStdString(), c.types);
        EXPECT_EQ(Enabled(dialog, CConningIndProp::kEventTypesId), c.typed) << c.indicator->GetName();
        EXPECT_EQ(Enabled(dialog, CConningIndProp::kEventTypesButtonId), c.typed) << c.indicator->GetName();
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(Edit(dialog, fields[i]).text(), c.scale[i]) << c.indicator->GetName() << " " << i;
            // One text decides two things: an empty one expects a blank and disabled field, a
            // number expects that number in an enabled field.
            EXPECT_EQ(Enabled(dialog, fields[i]), !c.scale[i].isEmpty())
                << c.indicator->GetName() << " " << i;
        }
        EXPECT_FALSE(dialog.findChild<QTabWidget*>()->tabBar()->isVisible());
        dialog.reject();
    }
}

// Apply writes a valid scale into the bar; an invalid one shows its message and leaves the bar as it
// was, and OK still closes the dialog.
TEST_F(ConningIndPropTest, ApplyChecksTheScaleFieldsInOrder)
{
    FakeUserInterface boxes;
    const ExpectMessageBoxes expectBoxes;
    auto* bar = world.Add<CConningIndicators>("Speed", {50, 0, 20, 60}, BAR_PROPERTIES{}, {"RPM_I"});
    ASSERT_NE(bar, nullptr);
    struct Case
    {
        const char* max;
        const char* min;
        const char* center;
        const char* steps;
        const char* message; // empty: accepted
    };
    // A centre of 101 lies outside 0 to 100 and is refused, while -200 on the end of its range is
    // accepted. Equal ends, 50 and 50, are reported as a wrong maximum, but a reversed range from
    // 10 down to -10 is valid. Steps run from 1 to 16384, so 16385 is the first refused above.
    const Case cases[] = {
        {"x", "0", "0", "5", "Incorrect 'Scale Maximum' value."},
        {"100", "", "0", "5", "Incorrect 'Scale Minimum' value."},
        {"100", "0", "1.5", "5", "Incorrect 'Scale Center' value."},
        {"100", "0", "101", "5", "Incorrect 'Scale Center' value."},
        {"50", "50", "50", "5", "Incorrect 'Scale Maximum' value."},
        {"100", "0", "50", "0", "Incorrect 'Scale Steps' value."},
        {"100", "0", "50", "-3", "Incorrect 'Scale Steps' value."},
        {"100", "0", "50", "16385", "Incorrect 'Scale Steps' value."},
        {"100", "0", "50", "2000000000", "Incorrect 'Scale Steps' value."},
        {"100", "0", "50", "16384", ""},
        {"-10", "10", "0", "4", ""},
        {"200", "-200", "-200", "1", ""},
    };
    for (const Case& c : cases) {
        // The bar is shared by the cases and keeps what an accepted one wrote, so the values to
        // compare with are read anew each time.
        const BAR_PROPERTIES before = std::get<BAR_PROPERTIES>(bar->GetProperties());
        // Emptied so that the count of one below refers to this case's message alone.
        boxes.boxes.clear();
        CConningIndProp dialog(bar, &channel);
        dialog.show();
        Edit(dialog, CConningIndProp::kScaleMaximumId).setText(c.max);
        Edit(dialog, CConningIndProp::kScaleMinimumId).setText(c.min);
        Edit(dialog, CConningIndProp::kScaleCenterId).setText(c.center);
        Edit(dialog, CConningIndProp::kScaleStepsId).setText(c.steps);
        dialog.findChild<QPushButton*>("3")->click();
        const BAR_PROPERTIES after = std::get<BAR_PROPERTIES>(bar->GetProperties());
        if (*c.message) {
            ASSERT_EQ(boxes.boxes.size(), 1u) << c.max << " " << c.steps;
            EXPECT_EQ(boxes.boxes[0].text, c.message);
            EXPECT_EQ(after.scaleRangeMax, before.scaleRangeMax);
            EXPECT_EQ(after.scaleSteps, before.scaleSteps);
        } else {
            EXPECT_TRUE(boxes.boxes.empty()) << c.max;
            EXPECT_EQ(after.scaleRangeMax, std::stoi(c.max));
            EXPECT_EQ(after.scaleRangeMin, std::stoi(c.min));
            EXPECT_EQ(after.scaleCenter, std::stoi(c.center));
            EXPECT_EQ(after.scaleSteps, std::stoi(c.steps));
        }
        dialog.reject();
    }
    // The bar still holds the last accepted scale, 200, -200, -200 and 1, so the steps field is
    // the one made invalid here.
    CConningIndProp dialog(bar, &channel);
    dialog.show();
    Edit(dialog, CConningIndProp::kScaleStepsId).setText("0");
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(boxes.boxes.back().text, "Incorrect 'Scale Steps' value.");
}

// "..." opens the selector on its "DBL" tab; its OK writes the chosen types into the indicator at
// once, so that cancelling the indicator dialog keeps them.
TEST_F(ConningIndPropTest, TheSelectorsTypesStayWhenTheDialogIsCancelled)
{
    auto* digital =
        world.Add<CConningIndicators>("Heading", {0, 0, 40, 20}, DIGITAL_PROPERTIES{}, {"HDT_TH"});
    ASSERT_NE(digital, nullptr);
    CConningIndProp dialog(digital, &channel);
    dialog.show();
    CModalScript script;
    // Registered ahead of the click on "1016", because the selector is modal and the script has to
    // work it before that click returns.
    script.Then("135", [&](QDialog& d) {
        auto* tabs = d.findChild<QTabBar*>("1043");
        ASSERT_EQ(tabs->count(), 8);
        EXPECT_EQ(tabs->tabText(tabs->currentIndex()), "DBL");
        auto* registered = d.findChild<QTreeWidget*>("1015");
        EXPECT_EQ(registered->currentItem()->text(0), "HDT_TH");
        // HDT_TH is current and already chosen, so this click must add nothing; the count of 2
        // further down would be 3 otherwise.
        d.findChild<QPushButton*>("1017")->click(); // chosen already
        // RPM_I is not on the "DBL" tab, so the test changes to "All" before looking it up.
        tabs->setCurrentIndex(7);
        registered->setCurrentItem(registered->findItems("RPM_I", Qt::MatchExactly).value(0));
        d.findChild<QPushButton*>("1017")->click();
        auto* chosen = d.findChild<QTreeWidget*>("1016");
        EXPECT_EQ(chosen->topLevelItemCount(), 2);
        EXPECT_EQ(chosen->currentItem()->text(0), "RPM_I");
        d.findChild<QPushButton*>("1")->click();
    });
    // Ids are unique within one dialog only: here "1016" is the "..." button, while in the
    // selector it was the list of chosen types.
    dialog.findChild<QPushButton*>("1016")->click();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(Edit(dialog, CConningIndProp::kEventTypesId).text(), "HDT_TH, RPM_I");
    dialog.findChild<QPushButton*>("2")->click();
    EXPECT_EQ(dialog.result(), kIdCancel);
    EXPECT_EQ(TypeNames(digital->GetEvents(), world.root.eventTypes),
              (std::vector<std::string>{"HDT_TH|", "RPM_I|"}));
}

} // namespace
