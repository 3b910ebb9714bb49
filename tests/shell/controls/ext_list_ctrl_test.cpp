/*
 * Checks which row and column the list reports for a point. The fixture builds 20 rows under three
 * columns of fixed width, so the expected columns follow from plain sums, while the row height is
 * measured from the shown list. The tests then probe column borders, a scrolled list, the space
 * below the last row, and a list whose header is hidden.
 */
#include "shell/control_test_support.h"
#include "shell/controls/ext_list_ctrl.h"

#include <QHeaderView>

namespace {

class ExtListCtrl : public FixedDesktopTest
{
protected:
    ExtListCtrl()
    {
        list.setColumnCount(3);
        list.setHeaderLabels({"Name", "Type", "Value"});
        // A stretched last column would fill the view and take in the point at x 175, which has to
        // lie right of every column.
        list.header()->setStretchLastSection(false);
        list.header()->resizeSection(0, 60);
        list.header()->resizeSection(1, 40);
        list.header()->resizeSection(2, 50);
        for (int row = 0; row < 20; ++row) {
            list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(row), "t", "v"}));
        }
        list.resize(200, 120);
        list.show();
        rowHeight = list.visualItemRect(list.topLevelItem(0)).height();
    }

    CExtListCtrl list;
    int rowHeight = 0;
};

TEST_F(ExtListCtrl, ReportViewGivesRowAndColumn)
{
    // The columns end at 60, 100 and 150.
    const struct
    {
        QPoint point;
        int row;
        int column;
    } cases[] = {
        {{5, 1}, 0, 0},  {{60, 1}, 0, 0}, // the border of two columns belongs to the left one
        {{61, 1}, 0, 1}, {{100, 1}, 0, 1}, {{149, 1}, 0, 2}, {{175, 1}, -1, 0}, // right of every column
    };
    for (const auto& c : cases) {
        int column = -1;
        // Three rows down, so a hit must give row 3.
        const QPoint point(c.point.x(), c.point.y() + 3 * rowHeight);
        EXPECT_EQ(list.HitTestEx(point, &column), c.row < 0 ? -1 : 3) << c.point.x();
        EXPECT_EQ(column, c.column) << c.point.x();
    }
    // Scrolled, the rows from the first shown on count.
    list.scrollToBottom();
    const int lastTop = list.visualItemRect(list.topLevelItem(19)).top();
    EXPECT_EQ(list.HitTestEx(QPoint(5, lastTop + 1)), 19);
    EXPECT_EQ(list.HitTestEx(QPoint(5, 1)), list.indexAt(QPoint(5, 1)).row());
    // A point below the last row is in none.
    while (list.topLevelItemCount() > 3) {
        delete list.takeTopLevelItem(3);
    }
    EXPECT_EQ(list.HitTestEx(QPoint(5, 2 * rowHeight + 1)), 2);
    EXPECT_EQ(list.HitTestEx(QPoint(5, 3 * rowHeight + 1)), -1);
}

TEST_F(ExtListCtrl, OtherViewsGiveThePlainRowAndColumnZero)
{
    // Without its header the list counts as another view: x 100 now gives column 0.
    list.setHeaderHidden(true);
    int column = -1;
    EXPECT_EQ(list.HitTestEx(QPoint(100, 2 * rowHeight + 1), &column), 2);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(list.HitTestEx(QPoint(100, 50 * rowHeight)), -1);
}

} // namespace
