/*
 * Drives several small settings dialogs through scripted modal steps and checks the values they
 * open with, how they refuse bad input and what they hand back on OK or cancel. Each step is
 * queued before the call that opens its dialog, because that call returns once the step has closed
 * it. Edit finds a field by its number and TypeAndAccept makes one attempt at OK, leaving a
 * refused dialog open for the step to correct or reject. A cancelled dialog must leave the
 * caller's data as it was.
 */
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/properties/dlg_layer_properties.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The widgets carry their decimal ids as object names. An id without a line edit gives null, which
// the callers do not check.
QLineEdit* Edit(QDialog& dialog, int id)
{
    return dialog.findChild<QLineEdit*>(QString::number(id));
}

// Types the text into the field and presses OK: true when the dialog closed, false when it stayed
// open with the focus on the field after one warning.
bool TypeAndAccept(QDialog& dialog, int id, const QString& text, FakeUserInterface& boxes)
{
    // Counted beforehand so that a refusal must add exactly one box, however many earlier attempts
    // have left.
    const std::size_t shown = boxes.boxes.size();
    Edit(dialog, id)->setText(text);
    dialog.accept();
    // A successful accept hides the dialog, so visibility tells the two outcomes apart while the
    // modal call is still running.
    if (!dialog.isVisible()) {
        return true;
    }
    EXPECT_EQ(boxes.boxes.size(), shown + 1) << text.toStdString();
    EXPECT_EQ(dialog.focusWidget(), Edit(dialog, id));
    return false;
}

} // namespace

TEST(WindowDialogs, TheBufferSizeTakesFiveToAMillion)
{
    FakeUserInterface boxes;
    ExpectMessageBoxes expected;
    CAppDialogs dialogs;
    CModalScript script;
    // The pairs 4 and 5, and 1000000 and 1000001, sit on either side of the limits, and " 250 "
    // shows that surrounding blanks are allowed. Keep the first two rows in front: their warnings
    // are boxes 0 and 1, which are read after the loop.
    const struct
    {
        const char* text;
        bool accepted;
    } cases[] = {{"4", false},   {"1000001", false}, {"", false},       {"12a", false}, {"-5", false},
                 {"2.5", false}, {"5", true},        {"1000000", true}, {" 250 ", true}};
    for (const auto& c : cases) {
        // Made afresh in each round, so that an accepted value cannot become the next round's
        // starting 100.
        DlgBuffSizeData size{"", 100};
        script.Then("183", [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Strings buffer size"); // an empty title keeps the template's
            EXPECT_EQ(Edit(d, 1036)->text(), "100");
            if (!TypeAndAccept(d, 1036, c.text, boxes)) {
                EXPECT_EQ(boxes.boxes.back().icon, MessageIcon::Warning);
                // A refused dialog is still open, and without this the modal call below would not
                // return.
                d.reject();
            }
        });
        const int result = dialogs.BuffSize(size);
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << c.text;
        // stoi skips the leading blank and stops at the trailing one, so " 250 " gives 250. It
        // runs for accepted rows alone; the empty text would make it throw.
        EXPECT_EQ(size.value, c.accepted ? std::stoi(c.text) : 100) << c.text;
    }
    EXPECT_NE(boxes.boxes.front().text.find("integer"), std::string::npos);
    const std::string& range = boxes.boxes.at(1).text;
    EXPECT_NE(range.find("5"), std::string::npos);
    EXPECT_NE(range.find("1000000"), std::string::npos);
}

TEST(WindowDialogs, TheBufferSizeTakesItsTitle)
{
    CAppDialogs dialogs;
    CModalScript script;
    DlgBuffSizeData size{"Graph values buffer size", 300};
    script.Then("183", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Graph values buffer size");
        EXPECT_EQ(Edit(d, 1036)->text(), "300");
        d.reject();
    });
    EXPECT_EQ(dialogs.BuffSize(size), IDCANCEL);
}

TEST(WindowDialogs, TheYRangeIsPassedOnAsTyped)
{
    FakeUserInterface boxes;
    ExpectMessageBoxes expected;
    CAppDialogs dialogs;
    CModalScript script;
    DlgYAxeRangeData range{-1.5, 2.25};
    script.Then("166", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Y-axe range");
        EXPECT_EQ(Edit(d, 1036)->text(), "-1.5");
        EXPECT_EQ(Edit(d, 1039)->text(), "2.25");
        // Text that is no number is refused at its own field, here the high end.
        EXPECT_FALSE(TypeAndAccept(d, 1039, "high", boxes));
        // A range that holds no value is refused at its low end, naming both ends.
        Edit(d, 1039)->setText("-100000");
        EXPECT_FALSE(TypeAndAccept(d, 1036, "100000.5", boxes));
        EXPECT_EQ(
            boxes.boxes.back().text,
            "The range from 100000.5 to -100000 is empty.\nPlease type a low value below the high value.");
        // Equal ends count as empty too: -100000 to -100000 is refused, while half a unit lower,
        // -100000.5, is accepted next.
        EXPECT_FALSE(TypeAndAccept(d, 1036, "-100000", boxes));
        EXPECT_TRUE(TypeAndAccept(d, 1036, "-100000.5", boxes));
    });
    ASSERT_EQ(dialogs.YAxeRange(range), IDOK);
    // Exact comparison works because both numbers have an exact binary form.
    EXPECT_EQ(range.low, -100000.5);
    EXPECT_EQ(range.high, -100000);

    script.Then("166", [](QDialog& d) {
        Edit(d, 1036)->setText("7");
        d.reject();
    });
    EXPECT_EQ(dialogs.YAxeRange(range), IDCANCEL);
    // The 7 typed before the reject must not get through, so the low end from the accepted run
    // stays.
    EXPECT_EQ(range.low, -100000.5);
}

TEST(WindowDialogs, TheMapRangeOpensOnTheCurrentRange)
{
    CAppDialogs dialogs;
    CModalScript script;
    DlgMapScaleData scale{3};
    script.Then("1379", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Range");
        // The dialog and its combo box share the number 1379.
        auto* list = d.findChild<QComboBox*>("1379");
        ASSERT_EQ(list->count(), 9);
        EXPECT_EQ(list->itemText(0), "0.1 mile");
        EXPECT_EQ(list->itemText(2), "0.5 mile ");
        EXPECT_EQ(list->itemText(8), "40 miles");
        EXPECT_EQ(list->currentIndex(), 3);
        // The choice is moved before the reject, so an index still at 3 afterwards shows that
        // cancelling discards it.
        list->setCurrentIndex(8);
        d.reject();
    });
    EXPECT_EQ(dialogs.MapScale(scale), IDCANCEL);
    EXPECT_EQ(scale.index, 3);
    script.Then("1379", [](QDialog& d) {
        d.findChild<QComboBox*>("1379")->setCurrentIndex(0);
        d.accept();
    });
    EXPECT_EQ(dialogs.MapScale(scale), IDOK);
    EXPECT_EQ(scale.index, 0);
}

TEST(WindowDialogs, TheLayerFlagsGoInAndOut)
{
    CAppDialogs dialogs;
    CModalScript script;
    // Each flag is toggled in the dialog and must come back reversed, border from 1 to 0 and
    // xLabels from 0 to 1, so a field that is not written back fails its check.
    DlgLayerData flags{1, 0, 1, 0, 1, 0};
    script.Then("255", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Layer properties");
        const auto box = [&d](int id) { return d.findChild<QCheckBox*>(QString::number(id)); };
        EXPECT_EQ(box(1242)->text(), "Border");
        EXPECT_TRUE(box(1242)->isChecked());
        EXPECT_FALSE(box(1247)->isChecked());
        EXPECT_TRUE(box(1245)->isChecked());
        EXPECT_FALSE(box(1246)->isChecked());
        EXPECT_TRUE(box(1244)->isChecked());
        EXPECT_FALSE(box(1243)->isChecked());
        for (int id : {1242, 1243, 1244, 1245, 1246, 1247}) {
            box(id)->toggle();
        }
        d.accept();
    });
    ASSERT_EQ(dialogs.Layer(flags), IDOK);
    EXPECT_EQ(flags.border, 0);
    EXPECT_EQ(flags.xLabels, 1);
    EXPECT_EQ(flags.leftLabels, 0);
    EXPECT_EQ(flags.rightLabels, 1);
    EXPECT_EQ(flags.xGrid, 0);
    EXPECT_EQ(flags.yGrid, 1);
    for (int dialog : {166, 183, 255, 1379}) {
        EXPECT_TRUE(dialogs.IsAvailable(dialog)) << dialog;
    }
}

TEST(WindowDialogs, TheLayerTableHasOneXLabelLayer)
{
    CModalScript script;
    CDlgLayerProperties table;
    table.m_xLabelLayer = 2;
    table.m_yLabels[10] = 1;
    script.Then("254", [](QDialog& d) {
        // The radio button for a layer is 1037 plus its index: layer 2 is 1039 and layer 9 is
        // 1046. The check boxes run likewise from 1241, so index 10 is 1251.
        const auto x = [&d](int layer) { return d.findChild<QRadioButton*>(QString::number(1037 + layer)); };
        EXPECT_EQ(x(0)->text(), "X  label");
        EXPECT_TRUE(x(2)->isChecked());
        EXPECT_TRUE(d.findChild<QCheckBox*>("1251")->isChecked());
        x(9)->click();
        // The buttons exclude one another, which is what keeps the table to a single X label
        // layer.
        EXPECT_FALSE(x(2)->isChecked());
        d.findChild<QCheckBox*>("1241")->click();
        d.accept();
    });
    ASSERT_EQ(table.DoModal(), IDOK);
    EXPECT_EQ(table.m_xLabelLayer, 9);
    EXPECT_EQ(table.m_yLabels[0], 1);
    // This box was not clicked, so its value must pass through the dialog unchanged.
    EXPECT_EQ(table.m_yLabels[10], 1);

    CDlgLayerProperties none;
    script.Then("254", [](QDialog& d) { d.accept(); });
    ASSERT_EQ(none.DoModal(), IDOK);
    // With no layer chosen, accepting must keep -1 and not fall back to layer 0.
    EXPECT_EQ(none.m_xLabelLayer, -1);
}
