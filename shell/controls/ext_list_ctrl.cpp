/*
 * Finds the row and column under a point, and shares the list's width among its columns. The
 * sharing starts with KeepColumnProportions, which records the present column widths as weights;
 * until then there are none, and a resize leaves the columns alone. Later resizes divide the width
 * anew from the same weights, so rounding does not add up and a narrow spell does not spoil the
 * proportions.
 */
#include "shell/controls/ext_list_ctrl.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <numeric>

namespace {

// A focus frame on a row that is not chosen reads as a choice; only chosen rows show it.
class CChosenFocusDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected)) {
            option->state &= ~QStyle::State_HasFocus;
        }
    }
};

} // namespace

CExtListCtrl::CExtListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemDelegate(new CChosenFocusDelegate(this));
}

int CExtListCtrl::HitTestEx(QPoint point, int* column) const
{
    if (column) {
        *column = 0;
    }
    const int count = topLevelItemCount();
    // Without a header no column is looked for, and the answer for it stays 0.
    if (isHeaderHidden()) {
        const QModelIndex under = indexAt(point);
        return under.isValid() ? under.row() : -1;
    }
    if (count == 0) {
        return -1;
    }
    const QModelIndex top = indexAt(QPoint(0, 0));
    const int first = top.isValid() ? top.row() : 0;
    // At least 1, because the page size is divided by it.
    const int rowHeight = std::max(1, visualRect(model()->index(first, 0)).height());
    const int perPage = viewport()->height() / rowHeight;
    // One row more than fits whole, to reach a row cut off at the bottom: from row 10 with 8 to a
    // page, rows 10 to 18 are tried.
    const int last = std::min(first + perPage, count - 1);
    for (int row = first; row <= last; ++row) {
        const QRect cell = visualRect(model()->index(row, 0));
        // As wide as all the columns and moved by the horizontal scrolling, so a point right of
        // the last column hits no row.
        const QRect bounds(-horizontalOffset(), cell.top(), header()->length(), cell.height());
        if (!bounds.contains(point)) {
            continue;
        }
        int left = bounds.left();
        for (int c = 0; c < header()->count(); ++c) {
            const int width = header()->isSectionHidden(c) ? 0 : header()->sectionSize(c);
            if (left <= point.x() && point.x() <= left + width) {
                if (column) {
                    *column = c;
                }
                return row;
            }
            left += width;
        }
    }
    return -1;
}

int CExtListCtrl::ContentsWidth(int column) const
{
    // The heading counts too, so a list without rows still keeps room for its headings.
    return std::max(header()->sectionSizeHint(column), sizeHintForColumn(column));
}

void CExtListCtrl::KeepColumnProportions()
{
    // Recorded once per column count: a repeated call keeps the first proportions instead of
    // taking over the widths ShareWidth has set. The 1 keeps the sum of the weights above zero.
    if (m_parts.size() != std::size_t(columnCount())) {
        m_parts.clear();
        for (int column = 0; column < columnCount(); ++column) {
            m_parts.push_back(std::max(1, columnWidth(column)));
        }
    }
    // Room for the vertical scroll bar is reserved even while it is not shown.
    int least = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < columnCount(); ++column) {
        least += ContentsWidth(column);
    }
    // The minimum only grows; a call after rows have become narrower does not lower it.
    setMinimumWidth(std::max(minimumWidth(), least));
    ShareWidth();
}

void CExtListCtrl::ShareWidth()
{
    const int whole = std::accumulate(m_parts.begin(), m_parts.end(), 0);
    if (whole <= 0) {
        return;
    }
    const int width = viewport()->width();
    std::vector<int> least;
    std::vector<int> shares;
    for (int column = 0; column < int(m_parts.size()); ++column) {
        least.push_back(ContentsWidth(column));
        shares.push_back(std::max(least.back(), width * m_parts[std::size_t(column)] / whole));
    }
    // Where the shares do not fit beside the widest cells, only the width the cells leave is shared.
    if (std::accumulate(shares.begin(), shares.end(), 0) > width) {
        // With weights 100 and 300, a width of 200 and contents of 80 and 60, the shares 80 and
        // 150 do not fit; the spare 60 splits into 15 and 45, giving 95 and 105. Without any spare
        // each column gets just its contents' width.
        const int spare = std::max(0, width - std::accumulate(least.begin(), least.end(), 0));
        for (std::size_t column = 0; column < shares.size(); ++column) {
            shares[column] = least[column] + spare * m_parts[column] / whole;
        }
    }
    for (int column = 0; column < int(shares.size()); ++column) {
        setColumnWidth(column, shares[std::size_t(column)]);
    }
}

void CExtListCtrl::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    ShareWidth();
}
