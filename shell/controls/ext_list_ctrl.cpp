#include "shell/controls/ext_list_ctrl.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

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
    if (isHeaderHidden()) {
        const QModelIndex under = indexAt(point);
        return under.isValid() ? under.row() : -1;
    }
    if (count == 0) {
        return -1;
    }
    const QModelIndex top = indexAt(QPoint(0, 0));
    const int first = top.isValid() ? top.row() : 0;
    const int rowHeight = std::max(1, visualRect(model()->index(first, 0)).height());
    const int perPage = viewport()->height() / rowHeight;
    const int last = std::min(first + perPage, count - 1);
    for (int row = first; row <= last; ++row) {
        const QRect cell = visualRect(model()->index(row, 0));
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
