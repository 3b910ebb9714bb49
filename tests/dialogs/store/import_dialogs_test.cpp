/*
 * Checks two smaller dialogs of the import: one lists newly found event sources as a tree, the
 * other lets the user pick a session and a range of its minutes. The first needs a root with names
 * and event types, which a fixture installs globally and takes away again. The second gets its
 * sessions through a pointer set before it is shown, and its labels, slider and results follow the
 * selected row.
 */
#include "dialogs/store/dlg_import_range_selection.h"
#include "dialogs/store/dlg_new_events.h"
#include "shell/controls/range_slider.h"
#include "support/fake_root.h"
#include "support/fake_vdb.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

CTimeValue Ms(std::int64_t ms)
{
    return CTimeValue::FromMilliseconds(ms);
}

// Flattens the first column depth first, parents before children, with two spaces per level, so
// that a whole tree compares as one list. A heading at level 2 becomes "    Heading".
std::vector<std::string> TreeLines(const QTreeWidget& tree)
{
    std::vector<std::string> lines;
    // A std::function rather than auto, since the lambda calls itself and captures its own name by
    // reference.
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int level) {
        lines.push_back(std::string(size_t(level) * 2, ' ') + item->text(0).toStdString());
        for (int i = 0; i < item->childCount(); ++i) {
            walk(item->child(i), level + 1);
        }
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        walk(tree.topLevelItem(i), 0);
    }
    return lines;
}

class DlgNewEvents : public testing::Test
{
protected:
    DlgNewEvents()
    {
        CEventTypeRecord record;
        record.name = "HDG_TH";
        record.description = "Heading";
        record.valueKind = 2;
        // The id given at registration is what the sources refer to; the dialog turns it back into
        // "Heading".
        heading = root.eventTypes.Register(record, false);
        root.eventTypes.Finalise();
        root.vdb = &vdb;
        root.dispatcher.SetMainName(20, "Radar");
        root.dispatcher.SetSubName(20, 1, "RA");
        root.dispatcher.SetSubName(20, 2, "RB");
        // Installed last, once the names and types are in place. The destructor takes it away
        // before the members are destroyed, so the global pointer does not outlive the root.
        SetZennorith(&root);
    }
    ~DlgNewEvents() override { SetZennorith(nullptr); }

    FakeRoot root;
    FakeVdb vdb;
    int heading = 0;
};

TEST_F(DlgNewEvents, NamesTheNewSourcesAsTheVdbDoes)
{
    CDlgNewEvents dialog;
    // Sub 1 of 20 has a name, sub 3 has none, and 31 is unknown altogether. Missing names leave
    // the text after the number empty, and RB is not listed because no source uses it.
    dialog.m_sources.AddTail({20, 1, 0, heading});
    dialog.m_sources.AddTail({20, 3, 0, heading});
    dialog.m_sources.AddTail({31, 2, 0, heading});
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "New events were found");
    const std::vector<std::string> expected = {"[20] Radar",  "  [1] RA", "    Heading", "  [3] ",
                                               "    Heading", "[31] ",    "  [2] ",      "    Heading"};
    EXPECT_EQ(TreeLines(*dialog.Item<QTreeWidget>(CDlgNewEvents::kTreeId)), expected);
    // The VDB's own tree is left as it was.
    EXPECT_EQ(root.dispatcher.FindSub(20, 3), nullptr);
    dialog.Item<QPushButton>(kIdOk)->click();
    EXPECT_EQ(dialog.result(), kIdOk);
}

TEST_F(DlgNewEvents, CancelSaysNo)
{
    CDlgNewEvents dialog;
    dialog.show();
    dialog.Item<QPushButton>(kIdCancel)->click();
    EXPECT_EQ(dialog.result(), kIdCancel);
}

// The end shows its date only when its day of the month differs from the start's. From 14:02:07,
// twelve hours reach 02:02:07 the next day, so the date appears; five hours and seven minutes give
// just 19:09:07. Full days are split off the hours, with "day" for one and "days" for more, and
// the start's 500 ms are not shown.
TEST(ImportRangeSelection, SessionLines)
{
    const CTimeValue start(2007, 3, 15, 14, 2, 7, 500);
    struct Case
    {
        std::int64_t length;
        int zipped;
        const char* text;
    };
    for (const Case& c : {
             Case{60000, 0, "2007.03.15 - 14:02:07  ...  14:03:07 (0h:01m)"},
             Case{5 * 3600000 + 7 * 60000, 0, "2007.03.15 - 14:02:07  ...  19:09:07 (5h:07m)"},
             Case{12 * 3600000, 3,
                  "2007.03.15 - 14:02:07  ...  2007.03.16 - 02:02:07 (12h:00m)    Zipped minutes: 3"},
             Case{86400000, 0, "2007.03.15 - 14:02:07  ...  2007.03.16 - 14:02:07 (1 day 0h:00m)"},
             Case{2 * 86400000 + 3 * 3600000 + 60000, 0,
                  "2007.03.15 - 14:02:07  ...  2007.03.17 - 17:03:07 (2 days 3h:01m)"},
             // A month later on the same day of the month shows only the end's time.
             Case{31LL * 86400000, 0, "2007.03.15 - 14:02:07  ...  14:02:07 (31 days 0h:00m)"},
         }) {
        VdrSessionData session{0, 0, start, start + Ms(c.length), c.zipped};
        EXPECT_EQ(CDlgImportRangeSelection::SessionText(session), c.text);
    }
}

TEST(ImportRangeSelection, TheSliderChoosesMinutesOfTheSelectedSession)
{
    // Minutes 100 to 159 are 60 minutes with both ends counted, which matches the hour between
    // start and end.
    const CTimeValue start(2007, 3, 15, 14, 2, 7, 0);
    const std::vector<VdrSessionData> sessions = {
        {100, 159, start, start + Ms(60 * 60000), 0},
        {300, 302, start + Ms(3600000 * 5), start + Ms(3600000 * 5 + 180000), 2}};
    CDlgImportRangeSelection dialog(nullptr);
    // The dialog keeps a pointer, so the vector must outlive it, and it is set before show because
    // the list is read right after.
    dialog.m_sessions = &sessions;
    dialog.show();
    auto text = [&](int id) { return dialog.Item<QLabel>(id)->text().toStdString(); };
    auto* list = dialog.Item<QListWidget>(CDlgImportRangeSelection::kListId);
    auto* slider = dialog.findChild<CRangeSlider*>("1006");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(text(1397), "2007.03.15 - 14:02");
    EXPECT_EQ(text(1398), "2007.03.15 - 15:02");
    EXPECT_EQ(text(1399), "1h:00m");
    EXPECT_EQ(slider->GetMin(), 100);
    EXPECT_EQ(slider->GetRight(), 159);

    list->setCurrentRow(1);
    EXPECT_EQ(slider->GetMin(), 300);
    EXPECT_EQ(slider->Model().GetMax(), 302);
    EXPECT_EQ(text(1399), "0h:03m");

    list->setCurrentRow(0);
    // Fractions are cut off: 110.7 gives minute 110 and 129.2 gives 129. Minute 110 starts ten
    // minutes in, at 14:12; minute 129 counts to its end, thirty minutes in, at 14:32, so the
    // length is 20 minutes.
    slider->SetRange(110.7, 129.2);
    // Sent by hand with the slider's id, so that the labels are brought up to date before they are
    // read.
    emit slider->RangeChanged(2, 1006);
    EXPECT_EQ(text(1397), "2007.03.15 - 14:12");
    EXPECT_EQ(text(1398), "2007.03.15 - 14:32");
    EXPECT_EQ(text(1399), "0h:20m");
    dialog.Item<QPushButton>(kIdOk)->click();
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(dialog.m_first, 110u);
    EXPECT_EQ(dialog.m_last, 129u);
}

TEST(ImportRangeSelection, WithoutSessionsItEndsAsCancel)
{
    CDlgImportRangeSelection dialog(nullptr);
    // No script step is queued, so the dialog has to end by itself; if it waited for the user,
    // this call would not return.
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
}

} // namespace
