#include "dialogs/store/vdb_rows.h"

#include "core/ivdb_list.h"
#include "dialogs/znr_dialog.h"
#include "platform/codepage.h"
#include "shell/controls/ext_list_ctrl.h"

#include <QHeaderView>

namespace {

constexpr int kIdentityColumn = 4;

} // namespace

void SetVdbColumns(CExtListCtrl& list, bool withIdentity)
{
    list.clear();
    QStringList titles = {"Name", "Description", "Location", "Data Location"};
    if (withIdentity) {
        titles << "UUID";
    }
    list.setColumnCount(int(titles.size()));
    list.setHeaderLabels(titles);
    list.header()->setStretchLastSection(false);
    // The frame's inside: the viewport takes its size only once the list is shown.
    const int width = list.contentsRect().width();
    const int widths[] = {width / 3, width / 3, width / 6, width / 6, 0};
    for (int column = 0; column < list.columnCount(); ++column) {
        list.setColumnWidth(column, widths[column]);
    }
    list.header()->setSectionHidden(kIdentityColumn, !withIdentity || widths[kIdentityColumn] == 0);
}

void FillVdbRows(CExtListCtrl& list, const IVdbList& vdbs, bool withIdentity)
{
    for (VdbPosition row = vdbs.GetHeadPosition(); row; vdbs.GetNext(row)) {
        auto* item = new QTreeWidgetItem(&list);
        item->setText(0, FromCp1252(row->name));
        item->setText(1, FromCp1252(row->description));
        item->setText(2, PathText(row->directory));
        item->setText(3, PathText(row->dataDirectory));
        if (withIdentity) {
            item->setText(kIdentityColumn, FromCp1252(row->identifier));
        }
        item->setData(0, Qt::UserRole, QByteArray::fromStdString(row->identifier));
    }
}

std::string RowIdentifier(const QTreeWidgetItem& item)
{
    return item.data(0, Qt::UserRole).toByteArray().toStdString();
}
