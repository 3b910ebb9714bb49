#pragma once

#include <QTreeWidget>

// A list of rows of the dialogs; in report view (header shown) it also tells which column of a row
// lies under a point. Only a selected row shows the focus frame.
class CExtListCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CExtListCtrl(QWidget* parent = nullptr);

    // The row under a point of the viewport, or -1; the column, 0 when none was found, goes to
    // `column` when given. A point on the border of two columns belongs to the left one.
    int HitTestEx(QPoint point, int* column = nullptr) const;
};
