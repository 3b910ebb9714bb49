/*
 * Guards which tree items can become current, and reads the current one and its kind. The guard
 * lets the change happen first and then, in the signal's handler, puts the previous item back.
 */
#include "dialogs/tree_selection.h"

#include "dialogs/source_tree_view.h"
#include "events/src_disp_el.h"

#include <QSignalBlocker>
#include <QTreeWidget>

void RestrictTreeSelection(QTreeWidget& tree, std::function<bool(const QTreeWidgetItem&)> allowed)
{
    QObject::connect(
        &tree, &QTreeWidget::currentItemChanged, &tree,
        [&tree, allowed = std::move(allowed)](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
            if (!current || allowed(*current)) {
                return;
            }
            // Without the block, going back would raise the signal again and run this handler
            // inside itself.
            const QSignalBlocker block(tree);
            tree.setCurrentItem(previous);
            // With no earlier item there is nothing to return to, so the selection is emptied.
            if (!previous) {
                tree.clearSelection();
            }
        });
}

int TreeItemKind(const QTreeWidgetItem& item)
{
    const CDispEl* element = TreeItemElement(item);
    return element ? element->GetKind() : 0;
}

QTreeWidgetItem* SelectedTreeItem(const QTreeWidget& tree)
{
    return tree.currentItem();
}
