#pragma once

#include <QAbstractItemView>
#include <string>

class CExtListCtrl;
class CZnrDialog;
class IVdbList;
struct CVdbInfo;
class QBoxLayout;
class QTreeWidgetItem;

// The database dialogs' list of VDBs, named by its identifier, added to the dialog's layout.
CExtListCtrl* AddVdbList(CZnrDialog& dialog, QBoxLayout& layout, int id,
                         QAbstractItemView::SelectionMode selection);
// Opens a database dialog over the root's VDB list: lays the dialog out first, so that the columns
// take the list's width, then lists the VDBs. Where there is none, says "No available databases to
// be opened" and ends the dialog with Cancel; false then.
bool OpenOverVdbList(CZnrDialog& dialog, CExtListCtrl& list, bool withIdentity, IVdbList*& vdbs);
// The list's columns ("Name", "Description", "Location", "Data Location" and, with the identity, a
// hidden "UUID", sized to the list's width) and one row a VDB, in list order, each carrying its
// identifier; false where there is no VDB.
bool ListVdbs(CExtListCtrl& list, const IVdbList* vdbs, bool withIdentity);

// The identifier an item carries.
std::string RowIdentifier(const QTreeWidgetItem& item);
