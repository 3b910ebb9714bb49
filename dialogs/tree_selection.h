#pragma once

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// Lets the tree select only the items `allowed` accepts: a refused selection leaves the old one.
void RestrictTreeSelection(QTreeWidget& tree, std::function<bool(const QTreeWidgetItem&)> allowed);
// The item the user selected (the tree's current one); null for none.
QTreeWidgetItem* SelectedTreeItem(const QTreeWidget& tree);
// The kind (CDispEl::GetKind) of the element the item stands for; 0 for none.
int TreeItemKind(const QTreeWidgetItem& item);
