#pragma once

#include <string>

class CExtListCtrl;
class IVdbList;
struct CVdbInfo;
class QTreeWidgetItem;

// The VDB lists of the database dialogs: "Name", "Description", "Location" and "Data Location"
// (and, with the identity, a hidden "UUID"), sized to the list's width.
void SetVdbColumns(CExtListCtrl& list, bool withIdentity);
// One item per row of the VDB list, in list order; each carries its row's identifier.
void FillVdbRows(CExtListCtrl& list, const IVdbList& vdbs, bool withIdentity);
// The identifier an item carries.
std::string RowIdentifier(const QTreeWidgetItem& item);
