// The report dialogs: the order of the report's columns, its mode, and the automatic report's settings.
#include "dialogs/dialog_world.h"
#include "dialogs/playback/dlg_report_mode_continue.h"
#include "dialogs/playback/dlg_reporting.h"
#include "events/src_event.h"
#include "support/expect_message_boxes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Sources = std::vector<CESrc*>;

// Opens the dialog on three columns in machine mode. The members are initialised in the order they
// are declared, so world has to stay ahead of a, b and c, which the constructor fills from it.
class ReportFormatting : public testing::Test
{
protected:
    ReportFormatting()
        : a(world.Source(1, 0, 0, "HDG_TH")), b(world.Source(1, 1, 0, "TEXT")),
          c(world.Source(1, 1, 4, "HDG_TH"))
    {
        // Columns and mode are set before show; the tests expect them in the list and the radio
        // buttons once the dialog is open.
        dialog.m_events = {a, b, c};
        dialog.m_mode = 1;
        dialog.show();
    }
    QListWidget& List() { return *dialog.Item<QListWidget>(CDlgReportModeContinue::kListId); }
    void Click(int id) { dialog.Item<QPushButton>(id)->click(); }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < List().count(); ++i) {
            lines.push_back(List().item(i)->text().toStdString());
        }
        return lines;
    }
    // A line of the list is the source's full name with all six parts switched on, so comparing
    // Lines with Names checks the texts and their order together.
    std::vector<std::string> Names(const Sources& sources)
    {
        std::vector<std::string> names;
        for (const CESrc* source : sources) {
            names.push_back(source->GetFullName(true, true, true, true, true, true));
        }
        return names;
    }

    DialogWorld world;
    CESrc* a;
    CESrc* b;
    CESrc* c;
    CDlgReportModeContinue dialog;
};

TEST_F(ReportFormatting, UpDownAndRemoveDoNothingAtTheListsEndsOrWithoutASelection)
{
    EXPECT_EQ(Lines(), Names({a, b, c}));
    EXPECT_TRUE(dialog.Item<QRadioButton>(CDlgReportModeContinue::kMachineId)->isChecked());
    // No row has been selected yet. If the dialog opened with row 0 current, Remove would take a
    // away and the check below would fail.
    for (const int id : {CDlgReportModeContinue::kUpId, CDlgReportModeContinue::kDownId,
                         CDlgReportModeContinue::kRemoveId}) {
        Click(id);
    }
    EXPECT_EQ(dialog.m_events, (Sources{a, b, c}));

    // Row 0 has no place above it and row 2, the last of three, none below.
    List().setCurrentRow(0);
    Click(CDlgReportModeContinue::kUpId);
    EXPECT_EQ(dialog.m_events, (Sources{a, b, c}));
    List().setCurrentRow(2);
    Click(CDlgReportModeContinue::kDownId);
    EXPECT_EQ(dialog.m_events, (Sources{a, b, c}));
    EXPECT_EQ(Lines(), Names({a, b, c}));
}

TEST_F(ReportFormatting, ColumnsMoveOnePlaceAndStaySelected)
{
    // The row is selected once and the clicks then follow on each other, so the selection has to
    // travel with the column. From a, b, c the source c goes up to a, c, b and c, a, b, then down
    // again to a, c, b. Had the selection stayed on row 2, the second Up would have moved b.
    List().setCurrentRow(2);
    Click(CDlgReportModeContinue::kUpId);
    EXPECT_EQ(dialog.m_events, (Sources{a, c, b}));
    EXPECT_EQ(List().currentRow(), 1);
    Click(CDlgReportModeContinue::kUpId);
    EXPECT_EQ(dialog.m_events, (Sources{c, a, b}));
    Click(CDlgReportModeContinue::kDownId);
    EXPECT_EQ(dialog.m_events, (Sources{a, c, b}));
    EXPECT_EQ(List().currentRow(), 1);
    EXPECT_EQ(Lines(), Names({a, c, b}));

    // The human button stands for mode 0 and the machine button, checked at the start, for mode 1.
    dialog.Item<QRadioButton>(CDlgReportModeContinue::kHumanId)->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.m_mode, 0);
}

TEST_F(ReportFormatting, RemovingEveryColumnLeavesAnEmptyReport)
{
    for (int i = 0; i < 3; ++i) {
        // Row 0 is selected afresh in each pass, so a, b and c go in turn whatever the dialog
        // selects after a removal.
        List().setCurrentRow(0);
        Click(CDlgReportModeContinue::kRemoveId);
    }
    EXPECT_TRUE(dialog.m_events.empty());
    EXPECT_EQ(List().count(), 0);
    // The event sources stay in the tree.
    EXPECT_EQ(world.Source(1, 1, 0, "TEXT"), b);
    // A report without columns is a valid choice and ends with OK.
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);
}

TEST(ReportFormattingMode, NoModeChosenChecksNoButton)
{
    CDlgReportModeContinue dialog;
    dialog.show();
    EXPECT_FALSE(dialog.Item<QRadioButton>(CDlgReportModeContinue::kHumanId)->isChecked());
    EXPECT_FALSE(dialog.Item<QRadioButton>(CDlgReportModeContinue::kMachineId)->isChecked());
    // Accept keeps the mode at -1, which stays distinct from 0, the human mode.
    dialog.accept();
    EXPECT_EQ(dialog.m_mode, -1);
}

TEST(Reporting, TheIntervalCountsOnlyWithBothBoxesTicked)
{
    CDlgReporting dialog;
    dialog.show();
    const auto enabled = [&dialog](int id) { return dialog.GetDlgItem(id)->isEnabled(); };
    EXPECT_FALSE(enabled(CDlgReporting::kAutomaticId));
    EXPECT_FALSE(enabled(CDlgReporting::kFileId));
    EXPECT_FALSE(enabled(CDlgReporting::kBrowseId));
    EXPECT_FALSE(enabled(CDlgReporting::kIntervalId));
    // Off, the interval field keeps its value and is not checked.
    dialog.accept();
    EXPECT_EQ(dialog.result(), kIdOk);

    // A second dialog starts from the unticked state again. The first tick enables the automatic
    // box and the file, the second one the interval.
    CDlgReporting on;
    on.show();
    on.Item<QCheckBox>(CDlgReporting::kEnabledId)->click();
    EXPECT_TRUE(on.GetDlgItem(CDlgReporting::kAutomaticId)->isEnabled());
    EXPECT_TRUE(on.GetDlgItem(CDlgReporting::kFileId)->isEnabled());
    EXPECT_FALSE(on.GetDlgItem(CDlgReporting::kIntervalId)->isEnabled());
    on.Item<QCheckBox>(CDlgReporting::kAutomaticId)->click();
    ASSERT_TRUE(on.GetDlgItem(CDlgReporting::kIntervalId)->isEnabled());

    struct Case
    {
        const char* text;
        bool accepted;
    };
    // 9 lies just under the accepted 10, 601 is too large and "ten" is no number. The accepted
    // text has to come last, because accept then closes the dialog, while a refusal leaves it open
    // for the next text.
    for (const Case& typed : {Case{"9", false}, Case{"601", false}, Case{"ten", false}, Case{"10", true}}) {
        on.Item<QLineEdit>(CDlgReporting::kIntervalId)->setText(typed.text);
        // The guard is made for refused texts alone and ends with its pass, so the accepted 10
        // runs without it.
        std::optional<ExpectMessageBoxes> boxes;
        if (!typed.accepted) {
            boxes.emplace();
        }
        on.accept();
        EXPECT_EQ(on.isVisible(), !typed.accepted) << typed.text;
    }
    EXPECT_EQ(on.m_interval, 10);
    EXPECT_EQ(on.m_enabled, 1);
    EXPECT_EQ(on.m_automatic, 1);
}

} // namespace
