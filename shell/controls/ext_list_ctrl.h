#pragma once

#include <QTreeWidget>
#include <vector>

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

    // From now on the columns share the list's width in the proportions of their present widths, each
    // at least as wide as its heading and cells, and the list is kept wide enough for them all. Called
    // again after the rows change.
    void KeepColumnProportions();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int ContentsWidth(int column) const;
    void ShareWidth();

    std::vector<int> m_parts;
};
