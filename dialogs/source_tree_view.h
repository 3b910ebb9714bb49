#pragma once

struct SrcTreeItem;
class QTreeWidget;
class QTreeWidgetItem;
class CDispEl;

// Shows a tree the dispatcher's fillers made: texts, check states, expansion and selection; each
// item carries its element.
void FillTreeWidget(QTreeWidget& view, const SrcTreeItem& tree);
// The element an item stands for.
CDispEl* TreeItemElement(const QTreeWidgetItem& item);
