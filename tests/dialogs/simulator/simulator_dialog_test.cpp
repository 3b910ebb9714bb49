/*
 * Drives the simulator dialog through its controls, without a modal loop, and checks what reaches
 * its settings and which message boxes it raises. Values travel both ways: a page loads its
 * controls from the settings when it is first shown, and UpdateData(true) reads the fields back,
 * refusing a bad one with a box. A page that has never been shown has no controls, so a test must
 * show it before touching them. The fake user interface collects the boxes, and the tests compare
 * their number and text.
 */
#include "dialogs/app_dialogs.h"
#include "dialogs/modal_script.h"
#include "dialogs/simulator/simulate_vdr_files.h"
#include "dialogs/simulator/simulator_page.h"
#include "shell/controls/ext_date_time_ctrl.h"
#include "support/expect_message_boxes.h"
#include "support/fake_user_interface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// The negative value stands for fields on the dialog itself; the others name a page for GetPage.
// Their order is not that of the tabs, where "DBK - ZDA" comes before "RPM", so a value must not
// be used as a tab index.
enum Page
{
    kDialogFields = -1,
    kAlarms,
    kRpm,
    kXdrg,
    kXdrs,
    kErrors,
    kNavigation,
    kProprietary
};

// Every kind flag "Use All" sets.
std::vector<bool*> KindFlags(SimulatorSettings& s)
{
    SimNavigationPage& n = s.navigation;
    SimXdrgPage& g = s.xdrg;
    SimErrorEventPage& e = s.errors;
    // The pointers lead into the settings passed in, so a list must not outlive them. "multi XDR"
    // is left out because the two buttons do not change it.
    return {&s.alarms.use,  &s.rpm.use, &s.xdrs.use,    &s.proprietary.use,
            &e.alarmEvents, &e.use,     &e.errorEvents, &e.systemEvents,
            &n.dbk,         &n.dbs,     &n.dbt,         &n.dpt,
            &n.gga,         &n.gll,     &n.gns,         &n.hdg,
            &n.hdt,         &n.htc,     &n.htd,         &n.mwv,
            &n.rsa,         &n.vbw,     &n.vtg,         &n.zda,
            &g.generic,     &g.angle,   &g.temperature, &g.displacement,
            &g.freq,        &g.hum,     &g.current,     &g.force,
            &g.pressure,    &g.xdrr,    &g.tacho,       &g.xdru,
            &g.voltage};
}

// The check boxes of every page: a "Use It" or a kind, by page.
const std::vector<std::pair<Page, std::vector<int>>>& KindBoxes()
{
    // An id has a meaning only together with its page: 1099 occurs on five of them. The ids add up
    // to 37, one for each flag in KindFlags, and a new kind needs an entry in both lists.
    static const std::vector<std::pair<Page, std::vector<int>>> boxes{
        {kAlarms, {1047}},
        {kRpm, {1099}},
        {kXdrs, {1099}},
        {kProprietary, {1099}},
        {kErrors, {1171, 1099, 1170, 1172}},
        {kNavigation,
         {1176, 1100, 1101, 1102, 1104, 1103, 1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112, 1113, 1114}},
        {kXdrg, {1175, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1112, 1111}}};
    return boxes;
}

class SimulatorDialog : public testing::Test
{
protected:
    // A failed ASSERT here makes googletest skip the test body, which would otherwise work on a
    // dialog that is not up.
    void SetUp() override
    {
        dialog.show();
        ASSERT_TRUE(dialog.isVisible());
    }
    CSimulatorPage& PageOf(Page page) { return *dialog.GetPage(page); }
    // Selecting the tab is what gives a page its window, so this comes before the first Item call
    // on any page but the alarms, which is in front from the start.
    void ShowPage(Page page) { dialog.GetSheet()->setCurrentWidget(&PageOf(page)); }
    QLineEdit* Edit(int id) { return dialog.Item<QLineEdit>(id); }

    // Declared before the dialog, so it is constructed first and destroyed last, and is there for
    // the dialog's whole life.
    FakeUserInterface boxes;
    CSimulateVDRFiles dialog;
};

TEST_F(SimulatorDialog, OpensOnItsDefaultsWithTheTabsInOrder)
{
    EXPECT_EQ(dialog.windowTitle(), "Create ZNR Database");
    QStringList tabs;
    for (int i = 0; i < dialog.GetSheet()->count(); ++i) {
        tabs << dialog.GetSheet()->tabText(i);
    }
    EXPECT_EQ(tabs, QStringList({"ALR", "DBK - ZDA", "RPM", "XDRG", "XDRS", "Errors", "PXOVQ, PABB"}));
    EXPECT_EQ(dialog.GetProgress()->minimum(), 0);
    EXPECT_EQ(dialog.GetProgress()->maximum(), 100);
    EXPECT_EQ(dialog.GetProgress()->value(), 0);
    EXPECT_EQ(Edit(1081)->text(), "Simulated#");
    EXPECT_EQ(Edit(1087)->text(), "100");
    EXPECT_EQ(Edit(1088)->text(), "0");
    EXPECT_EQ(dialog.Item<CExtDateTimeCtrl>(1083)->text(), "1999.09.30 - 18:00:00");
    EXPECT_EQ(dialog.Item<CExtDateTimeCtrl>(1085)->text(), "1999.09.30 - 18:20:25");
    EXPECT_FALSE(dialog.GetDlgItem(1054)->isVisible());
    // Only the front page has its window at opening; RPM's waits until its tab is selected.
    EXPECT_TRUE(PageOf(kAlarms).HasWindow());
    EXPECT_FALSE(PageOf(kRpm).HasWindow());
    EXPECT_TRUE(PageOf(kAlarms).Item<QCheckBox>(1047)->isChecked());
    EXPECT_EQ(PageOf(kAlarms).Item<QComboBox>(1049)->currentText(), "Random");
    EXPECT_EQ(PageOf(kAlarms).Item<QLineEdit>(1091)->text(), "4");
}

// "Use All" sets the 37 kind flags, also of pages never shown; "Unuse All" clears them; neither
// touches a count, the data style or "multi XDR".
TEST_F(SimulatorDialog, UseAllAndUnuseAllSetTheThirtySevenKindFlags)
{
    // The loops below prove something only for the flags listed, so a list that has lost one must
    // fail here.
    ASSERT_EQ(KindFlags(dialog.m_settings).size(), 37u);
    // Set before the XDRG page is first shown, so its box is loaded ticked from the setting.
    dialog.m_settings.xdrg.multiXdr = true;
    PageOf(kAlarms).Item<QComboBox>(1049)->setCurrentIndex(2);
    ShowPage(kXdrg);
    // This changes only the field. The button has to read the fields before it refreshes the
    // pages, or the typed 2 would be lost to the old setting.
    PageOf(kXdrg).Item<QLineEdit>(1090)->setText("2");
    dialog.findChild<QPushButton*>("1010")->click();
    for (bool* flag : KindFlags(dialog.m_settings)) {
        EXPECT_TRUE(*flag);
    }
    EXPECT_EQ(dialog.m_settings.xdrg.channels, 2) << "typed values are taken first";
    EXPECT_EQ(dialog.m_settings.rpm.engines, 3);
    EXPECT_EQ(dialog.m_settings.alarms.dataStyle, 2);
    EXPECT_TRUE(dialog.m_settings.xdrg.multiXdr);
    for (const auto& [page, ids] : KindBoxes()) {
        // Pages shown here for the first time load their boxes from the flags just set; the alarm
        // and XDRG pages had windows before the click, so theirs must have been refreshed by it.
        ShowPage(page);
        for (const int id : ids) {
            EXPECT_TRUE(PageOf(page).Item<QCheckBox>(id)->isChecked()) << page << " " << id;
        }
    }
    EXPECT_TRUE(PageOf(kXdrg).Item<QCheckBox>(1177)->isChecked()) << "multi XDR as it was";

    // The setting is still true at this point; it becomes false only when the button reads the
    // boxes before clearing the kinds.
    PageOf(kXdrg).Item<QCheckBox>(1177)->setChecked(false);
    dialog.findChild<QPushButton*>("1009")->click();
    for (bool* flag : KindFlags(dialog.m_settings)) {
        EXPECT_FALSE(*flag);
    }
    EXPECT_FALSE(dialog.m_settings.xdrg.multiXdr) << "taken from its box, not cleared";
    // No page is brought to the front this time: all of them have windows by now, and the clearing
    // must reach those behind as well.
    for (const auto& [page, ids] : KindBoxes()) {
        for (const int id : ids) {
            EXPECT_FALSE(PageOf(page).Item<QCheckBox>(id)->isChecked()) << page << " " << id;
        }
    }
}

TEST_F(SimulatorDialog, APageNeverShownIsNeitherReadNorValidated)
{
    // 50 is beyond the 1 to 9 this field allows, yet it passes while the page has no window to
    // read it from.
    dialog.m_settings.rpm.channels = 50;
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.m_settings.rpm.channels, 50);

    ExpectMessageBoxes expected;
    // Once shown, the page takes part in every later UpdateData, even with another tab in front:
    // the 50 it loaded is refused after the switch back to the alarms.
    ShowPage(kRpm);
    EXPECT_EQ(PageOf(kRpm).Item<QLineEdit>(1090)->text(), "50");
    ShowPage(kAlarms);
    EXPECT_FALSE(dialog.UpdateData(true));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Please enter an integer between 1 and 9.");
    EXPECT_EQ(dialog.GetSheet()->currentWidget(), &PageOf(kRpm)) << "the refused field's page comes up";
}

// Each field at and beyond its bounds.
TEST_F(SimulatorDialog, FieldsTakeTheirRanges)
{
    ExpectMessageBoxes expected;
    struct Case
    {
        Page page;
        int id;
        const char* text;
        bool taken;
    };
    // Most limits come as a pair, the last value taken and the first refused, such as 100000 and
    // 100001; "x" covers text that is no number.
    const Case cases[] = {
        {kDialogFields, 1087, "1", true},   {kDialogFields, 1087, "100000", true},
        {kDialogFields, 1087, "0", false},  {kDialogFields, 1087, "100001", false},
        {kDialogFields, 1088, "0", true},   {kDialogFields, 1088, "99999999", true},
        {kDialogFields, 1088, "-1", false}, {kDialogFields, 1088, "100000000", false},
        {kDialogFields, 1088, "x", false},  {kAlarms, 1091, "4", true},
        {kAlarms, 1091, "5", false},        {kRpm, 1089, "99", true},
        {kRpm, 1089, "100", false},         {kRpm, 1092, "10", true},
        {kRpm, 1092, "11", false},          {kXdrs, 1089, "32", true},
        {kXdrs, 1089, "33", false},         {kXdrs, 1089, "1", true},
        {kXdrs, 1089, "0", false},          {kNavigation, 1089, "4", true},
        {kNavigation, 1089, "5", false},    {kProprietary, 1090, "2", true},
        {kProprietary, 1090, "3", false},
    };
    for (const Case& c : cases) {
        // The comma expression shows the page before asking for its field, which does not exist
        // until then.
        QLineEdit* edit = c.page < 0 ? Edit(c.id) : (ShowPage(c.page), PageOf(c.page).Item<QLineEdit>(c.id));
        const QString before = edit->text();
        edit->setText(c.text);
        const std::size_t shown = boxes.boxes.size();
        EXPECT_EQ(dialog.UpdateData(true), c.taken) << c.id << " " << c.text;
        // The boxes pile up over the cases, so the count is compared with the one before: a
        // refusal adds exactly one, a taken value none.
        EXPECT_EQ(boxes.boxes.size(), shown + (c.taken ? 0 : 1)) << c.id << " " << c.text;
        // Each check reads all the fields, so a refused text left behind would fail the next case
        // too: 100001 in 1087 would make the valid 0 in 1088 look refused.
        edit->setText(before);
    }
}

TEST_F(SimulatorDialog, ThePeriodLiesWithinTheAllowedTimes)
{
    ExpectMessageBoxes expected;
    auto& start = *dialog.Item<CExtDateTimeCtrl>(1083);
    auto& end = *dialog.Item<CExtDateTimeCtrl>(1085);
    // Both limits are themselves allowed; one second past the end is refused.
    start.SetTime(CTimeValue(1999, 1, 1, 0, 0, 0, 0));
    end.SetTime(CTimeValue(2002, 1, 1, 0, 0, 0, 0));
    EXPECT_TRUE(dialog.UpdateData(true));
    end.SetTime(CTimeValue(2002, 1, 1, 0, 0, 1, 0));
    EXPECT_FALSE(dialog.UpdateData(true));
    // The end is still one second too late here, so both times are out of range. The second box
    // names the start: it is checked first, and one refusal shows one box.
    start.SetTime(CTimeValue(1998, 12, 31, 23, 59, 59, 0));
    EXPECT_FALSE(dialog.UpdateData(true));
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text,
              "Date&time value 1998.12.31 - 23:59:59 is invalid.\nPlease type date&time from "
              "1999.01.01 - 00:00:00 to 2002.01.01 - 00:00:00");
}

// A period that ends before or where it starts holds no time: refused where it is typed, naming both
// times, before anything is made.
TEST_F(SimulatorDialog, APeriodThatHoldsNoTimeIsRefusedWhereItIsTyped)
{
    ExpectMessageBoxes expected;
    auto& start = *dialog.Item<CExtDateTimeCtrl>(1083);
    auto& end = *dialog.Item<CExtDateTimeCtrl>(1085);
    // The start is at second 1, so 0 gives an end before it and 1 an end equal to it. The digit
    // also completes the end time in the expected text.
    for (const int endSecond : {0, 1}) {
        SCOPED_TRACE(endSecond);
        boxes.boxes.clear();
        start.SetTime(CTimeValue(2000, 1, 1, 0, 0, 1, 0));
        end.SetTime(CTimeValue(2000, 1, 1, 0, 0, endSecond, 0));
        EXPECT_FALSE(dialog.UpdateData(true));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "The time range from 2000.01.01 - 00:00:01 to 2000.01.01 - 00:00:0" +
                                           std::to_string(endSecond) +
                                           " is empty.\nPlease type a start before its end.");
    }
    // With the same start, an end one second later is enough to be taken.
    end.SetTime(CTimeValue(2000, 1, 1, 0, 0, 2, 0));
    EXPECT_TRUE(dialog.UpdateData(true));
}

} // namespace
