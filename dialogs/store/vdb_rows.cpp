/*
 * Lists the known databases in a tree control, one row each, and ties a chosen row back to its
 * database. A dialog first adds the control with AddVdbList, then fills it through OpenOverVdbList
 * or ListVdbs. Each row carries its database's identifier as item data and RowIdentifier reads it
 * back, so a selection does not depend on names or row numbers.
 */
#include "dialogs/store/vdb_rows.h"

#include "core/ivdb_list.h"
#include "core/izennorith.h"
#include "dialogs/znr_dialog.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/path_text.h"
#include "shell/controls/ext_list_ctrl.h"

#include <QBoxLayout>
#include <QHeaderView>

namespace {

constexpr int kIdentityColumn = 4;

// "Name", "Description", "Location" and "Data Location" (and, with the identity, a hidden "UUID"),
// sized to the list's width.
void SetVdbColumns(CExtListCtrl& list, bool withIdentity)
{
    // Clearing first lets the list be filled again without doubling its rows.
    list.clear();
    QStringList titles = {"Name", "Description", "Location", "Data Location"};
    if (withIdentity) {
        titles << "UUID";
    }
    list.setColumnCount(int(titles.size()));
    list.setHeaderLabels(titles);
    // A stretched last column would take the remaining space whatever width is set below.
    list.header()->setStretchLastSection(false);
    // The frame's inside: the viewport takes its size only once the list is shown.
    const int width = list.contentsRect().width();
    // A width of 540 gives 180, 180, 90 and 90; whole-number division may leave a few pixels over.
    // The identifier's 0 keeps that column hidden.
    const int widths[] = {width / 3, width / 3, width / 6, width / 6, 0};
    for (int column = 0; column < list.columnCount(); ++column) {
        list.setColumnWidth(column, widths[column]);
    }
    list.header()->setSectionHidden(kIdentityColumn, !withIdentity || widths[kIdentityColumn] == 0);
}

// One item a row, in list order, each carrying its row's identifier.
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
        // The raw bytes are kept beside the texts shown, so that RowIdentifier returns the
        // identifier without a trip through a code page.
        item->setData(0, Qt::UserRole, QByteArray::fromStdString(row->identifier));
    }
}

} // namespace

CExtListCtrl* AddVdbList(CZnrDialog& dialog, QBoxLayout& layout, int id,
                         QAbstractItemView::SelectionMode selection)
{
    auto* list = new CExtListCtrl(&dialog);
    list->setObjectName(QString::number(id));
    list->setSelectionMode(selection);
    list->setMinimumSize(540, 220);
    layout.addWidget(list);
    return list;
}

bool OpenOverVdbList(CZnrDialog& dialog, CExtListCtrl& list, bool withIdentity, IVdbList*& vdbs)
{
    IZennorith* root = GetZennorith();
    // Set before the list is tested, so the caller's pointer may be non-null, with an empty list
    // behind it, when this returns false.
    vdbs = root ? root->GetVdbList() : nullptr;
    dialog.resize(dialog.sizeHint());
    dialog.layout()->activate();
    if (!ListVdbs(list, vdbs, withIdentity)) {
        AppMessageBox("No available databases to be opened", MessageIcon::Error);
        dialog.EndDialog(kIdCancel);
        return false;
    }
    return true;
}

bool ListVdbs(CExtListCtrl& list, const IVdbList* vdbs, bool withIdentity)
{
    SetVdbColumns(list, withIdentity);
    if (!vdbs) {
        return false;
    }
    FillVdbRows(list, *vdbs, withIdentity);
    return vdbs->GetCount() > 0;
}

std::string RowIdentifier(const QTreeWidgetItem& item)
{
    return item.data(0, Qt::UserRole).toByteArray().toStdString();
}
