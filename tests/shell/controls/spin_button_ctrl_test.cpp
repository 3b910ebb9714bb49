#include "shell/controls/spin_button_ctrl.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// The arrows step the buddy's number and keep it in the range; a text that is no number steps from
// the range's nearer end, and what is typed is left for the data exchange to check.
TEST(SpinButtonCtrl, StepsTheBuddyWithinItsRange)
{
    struct Case
    {
        const char* shown;
        int delta;
        const char* after;
    };
    const Case cases[] = {
        {"3", 1, "4"}, {"9", 1, "9"}, {"1", -1, "1"}, {"12", -1, "9"},
        {"0", 1, "1"}, {"", 1, "1"},  {"x", -1, "9"}, {" 5 ", -1, "4"},
    };
    for (const Case& c : cases) {
        QLineEdit edit;
        CSpinButtonCtrl spin;
        spin.SetBuddy(&edit);
        spin.SetRange32(9, 1);
        EXPECT_EQ(spin.GetLowest(), 1);
        EXPECT_EQ(spin.GetHighest(), 9);
        edit.setText(c.shown);
        spin.Step(c.delta);
        EXPECT_EQ(edit.text().toStdString(), c.after) << c.shown << " " << c.delta;
    }
}

} // namespace
