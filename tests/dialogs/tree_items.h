#pragma once

#include "dialogs/source_tree_view.h"

#include <QTreeWidget>
#include <vector>

class CDispEl;

// The item of a source tree that stands for the element, anywhere in the tree; null when none does.
inline QTreeWidgetItem* FindTreeItem(QTreeWidget& tree, const CDispEl* element)
{
    std::vector<QTreeWidgetItem*> items;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        items.push_back(tree.topLevelItem(i));
    }
    while (!items.empty()) {
        QTreeWidgetItem* item = items.back();
        items.pop_back();
        if (TreeItemElement(*item) == element) {
            return item;
        }
        for (int i = 0; i < item->childCount(); ++i) {
            items.push_back(item->child(i));
        }
    }
    return nullptr;
}
