#pragma once

struct SrcTreeItem;
class QTreeWidget;
class QTreeWidgetItem;
class CDispEl;
class CESrc;

// Shows a tree the dispatcher's fillers made: texts, check states, expansion and selection; each
// item carries its element.
void FillTreeWidget(QTreeWidget& view, const SrcTreeItem& tree);
// The element an item stands for.
CDispEl* TreeItemElement(const QTreeWidgetItem& item);
// The event source an element of a source tree stands for: the source itself in a plain tree, the
// member's source in a reversed one; null for any other element and for none.
CESrc* ElementSource(CDispEl* element, bool reversed = false);
// The event source an item stands for, as ElementSource tells it; null for no item.
CESrc* TreeItemSource(const QTreeWidgetItem* item, bool reversed = false);
